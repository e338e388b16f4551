// The practice through the browser's core (build-web/pelworth.wasm): the table of sessions
// that the native course runs (tests/data/practice_sessions.json, checked by the practice
// tests in C++) gives the same problems, reactions, marks and progress, and the records' file
// and CSV are read and written by the same rules. Skipped (status 77) without a wasm build.

import assert from 'node:assert/strict';
import { existsSync, readFileSync } from 'node:fs';
import test from 'node:test';

const coreWasm = `${process.env.PELWORTH_WEB_BUILD}/pelworth.wasm`;
if (!existsSync(coreWasm)) {
  console.log(`no wasm build at ${coreWasm} (scripts/build-web makes it)`);
  process.exit(77);
}
const { loadCore, CoreError } = await import('../../web/core.mjs');
const core = await loadCore(readFileSync(coreWasm));
const sessions = JSON.parse(readFileSync(new URL('../data/practice_sessions.json', import.meta.url), 'utf8'));

// What a key of the table types for the answer x (as the C++ test types it).
function typedFor(key, x) {
  switch (key) {
    case 'R':
      return String(x);
    case 'W':
      return String(x + 1);
    case 'V':
      return String(x + 2);
    case 'H':
      return '1.5';
    case 'E':
      return '　 ';
    default:
      return `ｘ＝${String(x).replace('-', '－').replace(/[0-9]/g, (d) => String.fromCharCode(0xff10 + Number(d)))}`;
  }
}

const stepOf = (state) => ({
  equation: state.problem.equation,
  level: state.level,
  repeat: state.repeat,
  reaction: state.reaction,
  mark: { correct: 'right', wrong: 'wrong', invalid: 'hint', '': 'nothing' }[state.result],
  feedback: state.feedback,
  stepsOffered: state.stepsOffered,
  progress: state.progress,
  attempt: state.checked?.attempt ?? 0,
});

test('the sessions of the native course, step by step', () => {
  assert.ok(sessions.length >= 10);
  for (const session of sessions) {
    let state = core.practiceStart(BigInt(session.seed), session.choice, session.pupil ?? '', session.history ?? []);
    const made = [stepOf(state)];
    for (const key of session.keys) {
      if (key.startsWith('mode:')) state = core.practiceMode(Number(key.slice(5)));
      else state = core.practiceEnter(typedFor(key, state.problem.x));
      made.push(stepOf(state));
    }
    assert.deepEqual(made, session.steps, session.name);
  }
});

test('a checked answer is what the records keep, and data-result names the verdict', () => {
  let state = core.practiceStart(4n, 3, 'さくら');
  const x = state.problem.x;
  state = core.practiceEnter(String(x + 1));
  assert.equal(state.result, 'wrong');
  assert.deepEqual(state.checked, { level: 3, equation: state.problem.equation, typed: String(x + 1), correct: 0, attempt: 1 });
  state = core.practiceEnter('0.5');
  assert.equal(state.result, 'invalid');
  assert.equal(state.checked, null);
  state = core.practiceEnter(` ${x} `);
  assert.equal(state.result, 'correct');
  assert.equal(state.checked.attempt, 2);
  assert.ok(core.practiceSteps().length > 0);
  assert.throws(() => core.practiceStart(1n, 21, ''), CoreError);
});

const answers = [
  { pupil: 'さくら', level: 3, equation: '3x＝12', typed: '4', correct: 1, seconds: 4.5, answered_at: '2025-04-10T09:15:02+09:00', attempt: 1 },
  { pupil: '=HYPERLINK("x")', level: 15, equation: '(5x＋3)/4＝2', typed: '－１', correct: 0, seconds: 12, answered_at: '2025-04-11T10:00:00-04:00', attempt: 2 },
];

test('the records file and CSV by the core\'s rules', () => {
  const file = core.recordsFile(answers);
  const text = new TextDecoder().decode(file);
  assert.equal(text.split('\n')[0], '{"format":"pelworth-answers","version":1,"answers":2}');
  assert.deepEqual(core.recordsRead(file), answers);
  assert.throws(() => core.recordsRead(file.slice(0, file.length - 5)), (error) => error instanceof CoreError && /途中で切れて/.test(error.message));
  // A stored answer the file cannot hold is left out, counted, and keeps none of the others out.
  const withBad = [answers[0], { ...answers[0], level: 19 }, answers[1]];
  assert.deepEqual(core.recordsRead(core.recordsFile(withBad)), answers);
  assert.deepEqual(Buffer.from(core.recordsCsv(withBad)), Buffer.from(core.recordsCsv(answers)));
  assert.equal(core.recordsSummary(withBad).unreadable, 1);
  assert.equal(core.recordsSummary(answers).unreadable, 0);
  const csv = Buffer.from(core.recordsCsv(answers));
  assert.equal(
    csv.toString('utf8'),
    '\ufeff名前,レベル,問題,答え,正解,秒,日時,回目\r\n' +
      'さくら,3,3x＝12,4,1,4.5,2025-04-10T09:15:02+09:00,1\r\n' +
      '"\'=HYPERLINK(""x"")",15,(5x＋3)/4＝2,－１,0,12.0,2025-04-11T10:00:00-04:00,2\r\n',
  );
  const summary = core.recordsSummary(answers, 'さくら', 3);
  assert.deepEqual(summary.pupils, ['=HYPERLINK("x")', 'さくら']);
  assert.deepEqual(summary.days, [{ day: '2025-04-10', answers: 1, right: 1 }]);
  assert.equal(summary.chartPupil, 'さくら');
  assert.equal(core.recordsSummary(answers, 'だれか', 15).chartPupil, '=HYPERLINK("x")', 'the one who answered last');
  assert.equal(summary.levels.length, 2);
});

// Records files as editors, earlier releases and hostile hands leave them, read by the same
// rules as the desktop's (tests/practice/answers_file_test.cpp holds the full tables).
const header = (count) => `{"format":"pelworth-answers","version":1,"answers":${count}}`;
const lineOf = (answer) => {
  const text = new TextDecoder().decode(core.recordsFile([answer]));
  return text.slice(text.indexOf('\n') + 1, -1);
};
const bom = '\ufeff';
const encoded = (text) => new TextEncoder().encode(text);

const readCases = [
  { name: 'a byte-order mark before the first line', text: `${bom}${header(1)}\n${lineOf(answers[0])}\n`, answer: answers[0] },
  { name: 'a last line without its line end', text: `${header(1)}\n${lineOf(answers[0])}`, answer: answers[0] },
  { name: 'both, with CRLF line ends', text: `${bom}${header(1)}\r\n${lineOf(answers[0])}\r`, answer: answers[0] },
  {
    name: 'a time without an offset, as earlier releases wrote it',
    text: `${header(1)}\n${lineOf(answers[0]).replace('+09:00', '')}\n`,
    answer: { ...answers[0], answered_at: '2025-04-10T09:15:02' },
  },
  {
    name: 'a name at the records\' limit of bytes',
    text: `${header(1)}\n${lineOf({ ...answers[0], pupil: 'n'.repeat(1000) })}\n`,
    answer: { ...answers[0], pupil: 'n'.repeat(1000) },
  },
];
for (const { name, text, answer } of readCases) {
  test(`the records file is read with ${name}`, () => {
    assert.deepEqual(core.recordsRead(encoded(text)), [answer]);
  });
}

const line = lineOf(answers[0]);
const refusedCases = [
  { name: 'a name past the limit', text: `${header(1)}\n${line.replace('さくら', 'n'.repeat(1001))}\n`, says: /pupil が長すぎます（1000 バイトまで）/ },
  { name: 'a leading U+FEFF in a name', text: `${header(1)}\n${line.replace('さくら', '\ufeffさくら')}\n`, says: /pupil に U\+FEFF は使えません/ },
  { name: 'U+FFFE in a typed answer', text: `${header(1)}\n${line.replace('"4"', '"4\\ufffe"')}\n`, says: /typed に U\+FFFE は使えません/ },
  { name: 'the year 0000', text: `${header(1)}\n${line.replace('2025-04-10', '0000-04-10')}\n`, says: /0000 年はありません/ },
  { name: 'an attempt past the ceiling', text: `${header(1)}\n${line.replace('"attempt":1', '"attempt":1000001')}\n`, says: /attempt は 1000000 までです/ },
  { name: 'a last line cut in the middle', text: `${header(1)}\n${line.slice(0, 40)}`, says: /途中で切れて/ },
];
for (const { name, text, says } of refusedCases) {
  test(`the records file is refused with ${name}, saying why`, () => {
    assert.throws(() => core.recordsRead(encoded(text)), (error) => error instanceof CoreError && says.test(error.message));
  });
}

// What the core would not read back, it does not write: the page's stored answers pass the
// same rules (and the page keeps to the limit as it stores them); one stored otherwise is left
// out of the file and counted, and the file still reads back whole.
test('the records file writes only what its reader reads', () => {
  for (const refused of [{ ...answers[0], pupil: 'n'.repeat(1001) }, { ...answers[0], typed: '\uffff' }]) {
    const text = Buffer.from(core.recordsFile([refused, answers[1]])).toString('utf8');
    assert.equal(text.split('\n')[0], '{"format":"pelworth-answers","version":1,"answers":1}');
    assert.deepEqual(core.recordsRead(core.recordsFile([refused, answers[1]])), [answers[1]]);
    assert.equal(core.recordsSummary([refused, answers[1]]).unreadable, 1);
  }
  const old = { ...answers[0], answered_at: '2019-06-01T10:00:00' };
  assert.deepEqual(core.recordsRead(core.recordsFile([old])), [old]);
});

// The largest file allowed, claiming as many answers as it has (empty) lines: read before
// anything is set aside for them, and refused with the desktop's line, not a trap.
test('a header claiming millions of answers is read, not reserved for', () => {
  const first = header(67108800);
  const bytes = new Uint8Array(67108800 + first.length + 1).fill(0x0a);
  bytes.set(encoded(first));
  assert.ok(bytes.length <= 64 * 1024 * 1024);
  assert.throws(() => core.recordsRead(bytes), (error) => error instanceof CoreError && error.message === '2 行目: JSON の形がちがいます');
  assert.deepEqual(core.recordsRead(core.recordsFile(answers)), answers, 'the core still works');
});

// The page copies no more than one byte past the core's limit into it (web/practice/practice.mjs
// slices the file): that much is refused by the core's own line, and a name at the text limit
// is what the core keeps.
test('the core publishes its records limits and keeps to them', () => {
  const { fileBytes, textBytes } = core.recordsLimits();
  assert.throws(() => core.recordsRead(new Uint8Array(fileBytes + 1)), (error) => error instanceof CoreError && /大きすぎます/.test(error.message));
  const longest = { ...answers[0], pupil: 'n'.repeat(textBytes) };
  assert.deepEqual(core.recordsRead(core.recordsFile([longest])), [longest]);
  const tooLong = { ...longest, pupil: `${longest.pupil}n` };
  assert.deepEqual(core.recordsRead(core.recordsFile([tooLong, longest])), [longest]);
  assert.equal(core.recordsSummary([tooLong, longest]).unreadable, 1);
});
