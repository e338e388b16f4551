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
