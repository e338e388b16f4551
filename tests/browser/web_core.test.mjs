// The browser's core (build-web/pelworth.wasm through web/core.mjs, and pelworth-sheet.wasm
// under node's WASI) beside the native pelworth-sheet of the same sources: the same bytes for
// every format but PDF over a table of option sets, the same messages for bad options, the
// drill's ring, and the answer grammar's table of cases. Skipped (status 77) when there is
// no wasm build.

import assert from 'node:assert/strict';
import { execFileSync, spawnSync } from 'node:child_process';
import { existsSync, readFileSync } from 'node:fs';
import test from 'node:test';

const sheet = process.env.PELWORTH_SHEET;
const webBuild = process.env.PELWORTH_WEB_BUILD;
const coreWasm = `${webBuild}/pelworth.wasm`;
const commandWasm = `${webBuild}/pelworth-sheet.wasm`;
if (!existsSync(coreWasm) || !existsSync(commandWasm)) {
  console.log(`no wasm build in ${webBuild} (scripts/build-web makes it)`);
  process.exit(77);
}

const { loadCore, CoreError } = await import('../../web/core.mjs');
const core = await loadCore(readFileSync(coreWasm));
const runner = new URL('wasi_sheet.mjs', import.meta.url).pathname;

function native(args) {
  return spawnSync(sheet, args, { maxBuffer: 1 << 28 });
}
// As docs/web.md runs it: node's own warnings would reach its standard error.
function command(args) {
  return spawnSync(process.execPath, [runner, commandWasm, ...args], {
    maxBuffer: 1 << 28,
  });
}

const formats = ['text', 'json', 'html', 'gift', 'moodle', 'anki', 'forms'];
const seeds = ['0', '1', '18446744073709551615', '12345'];
// Each set with each format: levels, counts, versions, keys, columns, question types, titles
// that a writer must escape or that lie outside the BMP, and random levels.
const sets = [
  ['--level', '1-18', '--count', '3'],
  ['--level', '1', '--count', '1'],
  ['--level', 'random', '--count', '12'],
  ['--level', '15-18', '--count', '4', '--answers'],
  ['--level', '9-14', '--count', '5', '--steps'],
  ['--level', '3,1,17', '--count', '2', '--versions', '3', '--answers'],
  ['--level', '12-14', '--count', '6', '--columns', '3'],
  ['--level', '4-8', '--count', '2', '--question-type', 'shortanswer', '--steps'],
  ['--level', '16', '--count', '3', '--title', '<b>"式" & \'x\'</b>]]>{}~=#:\\'],
  ['--level', '2', '--count', '3', '--title', '𝑥 の練習 😀 \u202eabc'],
  ['--level', 'random', '--count', '5', '--versions', '2', '--steps', '--columns', '2'],
  ['--level', '18', '--count', '2', '--versions', '27', '--title', 'tab\there\nline'],
  ['--level', '1-18', '--count', '1', '--versions', '2', '--steps', '--question-type', 'shortanswer'],
  ['--level', '10,10,10', '--count', '3', '--columns', '4', '--answers'],
  ['--level', '7-8', '--count', '8', '--title', ''],
  ['--level', '17', '--count', '6', '--steps', '--title', 'ＡＢＣ＆＜＞'],
  ['--level', 'random', '--count', '30', '--answers', '--question-type', 'numerical'],
  ['--level', '13', '--count', '4', '--versions', '40'],
  ['--level', '5-6,15', '--count', '3', '--title', '$x$ \\frac{1}{2} {{c1::x}} ; "tab"'],
  ['--level', '11', '--count', '9', '--steps', '--columns', '1'],
  ['--level', '1-4', '--count', '2', '--space', 'large', '--size', 'large'],
  ['--level', '14', '--count', '5', '--title', 'a'.repeat(300)],
  ['--level', '18', '--count', '1', '--answers', '--versions', '3', '--question-type', 'shortanswer'],
  ['--level', '2-3', '--count', '4', '--title', '\u0000\u001b[31m\u2028\u2066'.slice(1)],
  ['--level', '16-17', '--count', '2', '--steps', '--versions', '2', '--columns', '2'],
  ['--level', '9', '--count', '1'],
  ['--level', 'random', '--count', '1', '--steps'],
  ['--level', '12', '--count', '15', '--answers', '--columns', '2', '--title', 'プリント'],
];
const cases = [];
for (const set of sets) {
  for (const format of formats) {
    cases.push([...set, '--format', format, '--seed', seeds[cases.length % seeds.length]]);
  }
}
for (const seed of seeds) cases.push(['--level', '1-18', '--count', '2', '--seed', seed]);
for (const format of formats) {
  cases.push(['--format', format, '--seed', seeds[2], '--level', '1-18', '--steps', '--count', '7']);
  cases.push([`--format=${format}`, '--seed=7', '--level=5', '--count=3', '--answers']);
}
for (let level = 1; level <= 18; level++) {
  cases.push(['--level', String(level), '--count', '20', '--seed', String(level * 7919), '--steps', '--format', 'json']);
}

test('the table holds at least 200 option sets', () => {
  assert.ok(cases.length >= 200, `${cases.length}`);
});

test('pelworth.wasm writes every sheet byte for byte as pelworth-sheet', () => {
  for (const args of cases) {
    const expected = native(args);
    assert.equal(expected.status, 0, `${args.join(' ')}: ${expected.stderr}`);
    const made = core.sheet(args);
    assert.ok(Buffer.from(made).equals(expected.stdout), `differs: pelworth-sheet ${args.join(' ')}`);
  }
});

test('pelworth-sheet.wasm writes the same bytes on standard output', () => {
  // Every third set: each run starts a process of its own.
  for (const args of cases.filter((_, i) => i % 3 === 0)) {
    const made = command(args);
    assert.equal(made.status, 0, `${args.join(' ')}: ${made.stderr}`);
    assert.ok(made.stdout.equals(native(args).stdout), `differs: ${args.join(' ')}`);
  }
});

test('a sheet of 100,000 problems, the most a run makes', () => {
  const args = ['--level', '1-18', '--count', '5555', '--seed', '3', '--format', 'json'];
  const args2 = ['--level', '1-10', '--count', '10000', '--seed', '3', '--format', 'text'];
  for (const each of [args, args2]) {
    let calls = 0;
    const made = core.sheet(each, () => calls++);
    assert.ok(Buffer.from(made).equals(native(each).stdout), each.join(' '));
    assert.ok(calls > 10, 'progress is told as the sheet is made');
  }
});

// Bad options end as the command line ends them: one line, status 2; the library gives the
// same line as a usage CoreError, and its next call works.
const refusals = [
  ['--level', '99'],
  ['--count', ''],
  ['--versions', '41'],
  ['--columns', 'two'],
  ['--question-type', 'essay'],
  ['--level', '1-18', '--count', '30', '--format', 'forms'],
  ['--level', '1-18', '--count', '1000', '--versions', '6'],
  ['--count', '0'],
  ['--seed', '18446744073709551616'],
  ['--seed', '-1'],
  ['--format', 'docx'],
  ['--level', '1-18', '--count', '10000'],
  ['--bogus'],
  ['--answers=yes'],
  ['--count'],
];

test('bad options: the same one line and status 2', () => {
  for (const args of refusals) {
    const expected = native(args);
    assert.equal(expected.status, 2, args.join(' '));
    const made = command(args);
    assert.equal(made.status, 2, args.join(' '));
    assert.equal(made.stderr.toString(), expected.stderr.toString());
    assert.equal(made.stdout.length, 0);
    assert.throws(
      () => core.sheet(args),
      (error) =>
        error instanceof CoreError &&
        error.usage &&
        `pelworth-sheet: ${error.english}\n` === expected.stderr.toString() &&
        // The page's line is Japanese, and names no option of the command line.
        /[\u3040-\u30ff]/.test(error.message) &&
        !/^--|expected|, got/.test(error.message),
    );
    assert.equal(core.check(4, '4'), 'correct');
  }
});

// A refusal is a value the core returns: the drill's ring and the practice go on as if it
// had not happened, against a second core that never saw it.
test('a refused option changes nothing in the drill or the practice', async () => {
  const witness = await loadCore(readFileSync(coreWasm));
  const both = [core, witness];
  for (const each of both) {
    each.drillStart(31n, 4);
    each.drillSet();
    each.practiceStart(8n, 5, 'さくら');
  }
  const refused = [['--count', ''], ['--seed', 'x'], ['--level', '1-18', '--count', '9999'], ['--format', 'forms', '--count', '401'], ['--output', 'a.txt']];
  for (const args of refused) {
    for (const call of [() => core.describe(args), () => core.print(args), () => core.sheet(args)]) {
      assert.throws(call, (error) => error instanceof CoreError && error.usage && error.restarted === null, args.join(' '));
    }
  }
  for (let i = 0; i < 5; i++) assert.deepEqual(core.drillSet(), witness.drillSet());
  assert.deepEqual(core.drillLevel(), witness.drillLevel());
  const x = witness.practiceState().problem.x;
  assert.deepEqual(core.practiceEnter(String(x)), witness.practiceEnter(String(x)));
});

// A broken invariant (here the page asking for a practice mode that does not exist) stops
// the instance of the part that called; the other parts keep their state.
test('a failure inside the core starts only its own part again, and says which', async () => {
  const witness = await loadCore(readFileSync(coreWasm));
  for (const each of [core, witness]) {
    each.drillStart(12n, 9);
    each.drillSet();
  }
  core.practiceStart(3n, 2, 'たろう');
  assert.throws(
    () => core.practiceMode(99),
    (error) => error instanceof CoreError && error.restarted === 'practice' && /練習/.test(error.message) && /no such level/.test(error.english),
  );
  assert.throws(() => core.practiceState(), (error) => error.restarted === 'practice' && /no practice has been started/.test(error.english));
  assert.deepEqual(core.drillSet(), witness.drillSet());
  assert.equal(core.practiceStart(3n, 2, 'たろう').problem.level, 2);
  assert.equal(core.check(4, '４'), 'correct');
});

// The page passes a list: a NUL inside a value is no second argument, and is refused.
test('arguments cross as a list; a NUL in a value is refused, not split', () => {
  assert.throws(
    () => core.describe(['--title', 'a\0--count\x009999']),
    (error) => error.usage && /NUL/.test(error.message) && /NUL/.test(error.english),
  );
  const title = 'a b\tc --count 9 "\'';
  assert.equal(core.describe(['--title', title]).title, title);
  assert.equal(core.describe(['--title', title]).count, 10);
  assert.equal(core.describe(['--title=', '--count=7']).count, 7);
  assert.equal(core.describe([]).count, 10);
});

// One reading of whole numbers for every field: what an input method leaves.
test('form fields read whole numbers one way', () => {
  const fields = [
    ['１２３', '123'],
    ['　12 ', '12'],
    ['－５', '-5'],
    ['18446744073709551615', '18446744073709551615'],
    ['1 2', '1 2'],
    ['abc', 'abc'],
    ['', ''],
    ['＋3', '＋3'],
  ];
  for (const [typed, read] of fields) assert.equal(core.fieldWhole(typed), read, typed);
  assert.equal(core.describe(['--seed', core.fieldWhole('　４２　')]).seed, '42');
});

test('what the browser cannot do is refused in one line', () => {
  for (const args of [
    ['--format', 'pdf', '--output', 'a.pdf'],
    ['--output', 'a.txt'],
    ['--uniforms', '-'],
  ]) {
    const made = command(args);
    assert.equal(made.status, 2);
    assert.match(made.stderr.toString(), /^pelworth-sheet: --[a-z]+: [^\n]+\n$/);
    assert.throws(() => core.sheet(args), (error) => error.usage);
  }
});

test("--output - is standard output, as on the command line", () => {
  const args = ['--level', '3', '--count', '4', '--seed', '9', '--output', '-'];
  const made = command(args);
  assert.equal(made.status, 0, made.stderr.toString());
  assert.ok(made.stdout.equals(native(args).stdout));
  assert.ok(Buffer.from(core.sheet(args)).equals(native(args).stdout));
});

// Under node's WASI, as docs/web.md runs it: the whole sheet, status 0 and nothing on
// standard error, also for the largest sheets.
test('pelworth-sheet.wasm ends cleanly after a large sheet', () => {
  const args = ['--level', '1-18', '--count', '5555', '--format', 'html', '--seed', '1'];
  const made = command(args);
  assert.equal(made.signal, null);
  assert.equal(made.status, 0, made.stderr.toString());
  assert.equal(made.stderr.length, 0, made.stderr.toString());
  assert.ok(made.stdout.equals(native(args).stdout));
});

test('a problem of a level is the sheet\'s problem of the same seed', () => {
  for (let level = 1; level <= 18; level++) {
    for (const seed of [0n, 1n, 18446744073709551615n, 99n]) {
      const problem = core.problem(level, seed);
      const line = execFileSync(sheet, ['--level', String(level), '--count', '1', '--seed', String(seed), '--format', 'json', '--steps']);
      const expected = JSON.parse(line);
      assert.deepEqual(problem.lines, expected.lines);
      assert.equal(problem.answer, expected.answer);
      assert.equal(problem.x, expected.x);
      assert.equal(problem.level, level);
      assert.equal(problem.text, expected.lines.join('\n'));
      assert.match(problem.mathml, /^<math display="block">.*<\/math>$/s);
      assert.ok(problem.reading.length > 0);
      const steps = core.steps(level, seed);
      assert.deepEqual(steps.map((s) => ({ do: s.do, eq: s.eq })), expected.steps);
    }
  }
});

test('the drill ring: 1 → … → 18 → ランダム → 1, a new problem at each step', () => {
  let state = core.drillStart(5n);
  assert.equal(state.caption, 'レベル【 1 】(最大18)');
  assert.equal(state.problem, null);
  for (let n = 2; n <= 18; n++) {
    state = core.drillLevel();
    assert.equal(state.caption, `レベル【 ${n} 】(最大18)`);
    assert.equal(state.problem.level, n);
  }
  state = core.drillLevel();
  assert.equal(state.caption, 'レベル【 ランダム 】');
  assert.equal(state.levelSentaku, 19);
  assert.equal(state.problem.level, state.mondaiLevel);
  const levels = new Set();
  for (let i = 0; i < 40; i++) levels.add(core.drillSet().problem.level);
  assert.ok(levels.size > 5, 'each 出題 at random picks a level');
  state = core.drillLevel();
  assert.equal(state.caption, 'レベル【 1 】(最大18)');
  assert.equal(state.problem.level, 1);
  // One seed, one sequence: the same clicks make the same problems.
  core.drillStart(77n, 7);
  const first = [core.drillSet(), core.drillLevel()].map((s) => s.problem.equation);
  core.drillStart(77n, 7);
  assert.deepEqual([core.drillSet(), core.drillLevel()].map((s) => s.problem.equation), first);
});

test('the answer check reads the answer grammar\'s table of cases', () => {
  const rows = JSON.parse(readFileSync(new URL('../data/answers.json', import.meta.url), 'utf8'));
  for (const row of rows) {
    if (row.kind !== 'whole') {
      assert.equal(core.check(3, row.typed), row.kind === 'empty' ? 'empty' : 'invalid', row.name);
      continue;
    }
    const x = Number(row.value);
    if (Number.isSafeInteger(x) && Math.abs(x) < 2 ** 31 - 1) {
      assert.equal(core.check(x, row.typed), 'correct', row.name);
      assert.equal(core.check(x + 1, row.typed), 'wrong', row.name);
    } else {
      assert.equal(core.check(3, row.typed), 'wrong', row.name);
    }
  }
});
