// pelworth-sheet --format forms: the Apps Script a teacher pastes into script.google.com.
// Node checks its syntax, then runs it against a recording stand-in of FormApp, whose objects
// answer only to the method names of the Apps Script reference
// (developers.google.com/apps-script/reference/forms) and throw on anything else: the real
// service cannot be reached from here, and a misspelt or invented call must not pass unseen.
// The answers are checked against the JSON Lines of the same sheet. PELWORTH_SHEET names the
// program.

import assert from 'node:assert/strict';
import { execFileSync } from 'node:child_process';
import { mkdtempSync, readFileSync, rmSync, writeFileSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { join } from 'node:path';
import { after, describe, test } from 'node:test';
import vm from 'node:vm';

const sheetProgram = process.env.PELWORTH_SHEET;
const folder = mkdtempSync(join(tmpdir(), 'pelworth-forms-'));
after(() => rmSync(folder, { recursive: true, force: true }));

function sheet(...args) {
  return execFileSync(sheetProgram, args, { encoding: 'utf8' });
}

function jsonLines(args) {
  return sheet(...args, '--format', 'json')
    .trim()
    .split('\n')
    .map((line) => JSON.parse(line));
}

// The methods of each class as the reference lists them (a builder's inherited ones
// included); of FormApp and Form, those a script that builds a quiz may reasonably call.
const documented = {
  FormApp: [
    'create', 'createCheckboxGridValidation', 'createCheckboxValidation', 'createFeedback',
    'createGridValidation', 'createParagraphTextValidation', 'createTextValidation',
    'getActiveForm', 'getUi', 'openById', 'openByUrl',
  ],
  Form: [
    'addPageBreakItem', 'addSectionHeaderItem', 'addTextItem', 'getEditUrl', 'getId', 'getItems',
    'getPublishedUrl', 'getTitle', 'isQuiz', 'setConfirmationMessage', 'setDescription',
    'setIsQuiz', 'setProgressBar', 'setShuffleQuestions', 'setTitle',
  ],
  TextItem: [
    'clearValidation', 'createResponse', 'duplicate', 'getGeneralFeedback', 'getHelpText',
    'getId', 'getIndex', 'getPoints', 'getTitle', 'getType', 'isRequired', 'setGeneralFeedback',
    'setHelpText', 'setPoints', 'setRequired', 'setTitle', 'setValidation',
  ],
  TextValidationBuilder: [
    'requireNumber', 'requireNumberBetween', 'requireNumberEqualTo', 'requireNumberGreaterThan',
    'requireNumberGreaterThanOrEqualTo', 'requireNumberLessThan', 'requireNumberLessThanOrEqualTo',
    'requireNumberNotBetween', 'requireNumberNotEqualTo', 'requireTextContainsPattern',
    'requireTextDoesNotContainPattern', 'requireTextDoesNotMatchPattern', 'requireTextIsEmail',
    'requireTextIsUrl', 'requireTextLengthGreaterThanOrEqualTo',
    'requireTextLengthLessThanOrEqualTo', 'requireTextMatchesPattern', 'requireWholeNumber',
    'build', 'copy', 'setHelpText',
  ],
  TextValidation: ['getHelpText'],
  QuizFeedbackBuilder: ['addLink', 'build', 'copy', 'setText'],
  QuizFeedback: ['getLinkUrls', 'getText'],
  Logger: ['clear', 'getLog', 'log'],
};

// An object of Apps Script class `className` that records each call in `calls` and answers
// with `methods`; a name the reference does not list throws, as one it lists but this stand-in
// does not model. What the script cannot see is kept in `hidden`.
function standIn(className, calls, methods, hidden = {}) {
  const object = new Proxy(
    {},
    {
      get(_, name) {
        if (typeof name !== 'string') return undefined;
        if (!documented[className].includes(name)) {
          throw new TypeError(`${className}.${name} is not in the Apps Script reference`);
        }
        if (!(name in methods)) throw new TypeError(`${className}.${name} is not modelled here`);
        return (...args) => {
          calls.push(`${className}.${name}`);
          return methods[name](...args);
        };
      },
      set(_, name) {
        throw new TypeError(`${className}.${String(name)} cannot be set`);
      },
    },
  );
  recorded.set(object, hidden);
  return object;
}
const recorded = new WeakMap();

// Runs the script's createQuizzes against the stand-in: the forms it made, with their items,
// every call, what it logged, and whether anything but the script's own code ran.
function runScript(script) {
  const calls = [];
  const forms = [];
  const logs = [];
  const injected = [];
  const FormApp = standIn('FormApp', calls, {
    create(title, isPublished) {
      assert.equal(typeof title, 'string');
      const form = { title, isPublished, isQuiz: false, items: [] };
      forms.push(form);
      return standIn('Form', calls, {
        setIsQuiz(enabled) {
          form.isQuiz = enabled;
        },
        addTextItem() {
          const item = { title: null, points: 0, validation: null, feedback: null };
          form.items.push(item);
          const textItem = standIn('TextItem', calls, {
            setTitle(text) {
              item.title = text;
              return textItem;
            },
            setPoints(points) {
              item.points = points;
              return textItem;
            },
            setValidation(validation) {
              item.validation = recorded.get(validation);
              return textItem;
            },
            setGeneralFeedback(feedback) {
              item.feedback = recorded.get(feedback).text;
              return textItem;
            },
          });
          return textItem;
        },
        getEditUrl: () => `https://docs.google.com/forms/d/${forms.length}/edit`,
        getPublishedUrl: () => `https://docs.google.com/forms/d/e/${forms.length}/viewform`,
      });
    },
    createTextValidation() {
      const rule = { pattern: null, helpText: null };
      const builder = standIn('TextValidationBuilder', calls, {
        requireTextMatchesPattern(pattern) {
          rule.pattern = pattern;
          return builder;
        },
        setHelpText(text) {
          rule.helpText = text;
          return builder;
        },
        build: () => standIn('TextValidation', calls, {}, { ...rule }),
      });
      return builder;
    },
    createFeedback() {
      const feedback = { text: null };
      const builder = standIn('QuizFeedbackBuilder', calls, {
        setText(text) {
          feedback.text = text;
          return builder;
        },
        build: () => standIn('QuizFeedback', calls, {}, { ...feedback }),
      });
      return builder;
    },
  });
  const Logger = standIn('Logger', calls, { log: (text) => logs.push(text) });
  // A title that escaped its string would call this.
  const x = (...args) => injected.push(args);
  const context = vm.createContext({ FormApp, Logger, x });
  vm.runInContext(script, context, { filename: 'quiz.gs' });
  vm.runInContext('createQuizzes()', context);
  return { forms, calls, logs, injected };
}

const fullWidth = (text) => text.replace(/[0-9]/g, (d) => String.fromCharCode(0xff10 + Number(d)));

// What a pupil may type for x, and near misses that must not pass.
function typedForms(x) {
  const digits = String(Math.abs(x));
  const minuses = x < 0 ? ['-', '－', '−', 'ー'] : [''];
  return minuses.flatMap((minus) => [
    minus + digits,
    minus + fullWidth(digits),
    `x=${minus}${digits}`,
    `ｘ＝${minus}${fullWidth(digits)}`,
    ` ${minus}${digits}　`,
  ]);
}
const nearMisses = (x) => ['', 'x', String(x + 1), `${x}0`, `x=${x}x`, ...(x ? [String(-x)] : [])];

// The script written for `args`, checked by node as JavaScript, and what it made.
function quizzesOf(args) {
  const script = sheet(...args, '--format', 'forms');
  const file = join(folder, 'quiz.js');
  writeFileSync(file, script);
  execFileSync(process.execPath, ['--check', file]);
  return { script, ...runScript(script) };
}

const rows = [
  {
    name: 'every level, two versions, steps',
    args: ['--level', '1-18', '--count', '2', '--seed', '11', '--versions', '2', '--steps'],
    key: 'steps',
  },
  {
    name: 'answers',
    args: ['--level', '9-18', '--count', '2', '--seed', '4', '--answers'],
    key: 'answers',
  },
  { name: 'no key', args: ['--level', 'random', '--count', '15', '--seed', '9'], key: 'none' },
];

describe('the Forms script makes one quiz a version', () => {
  for (const row of rows) {
    test(row.name, () => {
      const { forms, logs, injected } = quizzesOf(row.args);
      const problems = jsonLines(row.args);
      const versions = [...new Set(problems.map((problem) => problem.version))];
      assert.equal(forms.length, versions.length);
      assert.equal(logs.length, forms.length);
      assert.deepEqual(injected, []);
      forms.forEach((form, v) => {
        const label = versions[v] ? `［${versions[v]}］` : '';
        assert.match(form.title, new RegExp(`^１次方程式 練習プリント（レベル .+）${label}$`));
        assert.equal(form.isQuiz, true);
        // A form made through the API may start unpublished, which pupils cannot open.
        assert.equal(form.isPublished, true);
        assert.ok(logs[v].includes(form.title) && logs[v].includes('/edit'));
        const own = problems.filter((problem) => problem.version === versions[v]);
        assert.equal(form.items.length, own.length);
        form.items.forEach((item, i) => {
          const problem = own[i];
          const equation = problem.lines.length === 1 ? problem.lines[0].trim() : null;
          if (equation) assert.equal(item.title, `(${i + 1}) ${equation}`);
          else assert.match(item.title, new RegExp(`^\\(${i + 1}\\) \\S*/\\S*＝\\S+$`));
          // A fraction times x is bracketed: "5/18x" reads as 5/(18x) to many pupils.
          assert.doesNotMatch(item.title, /\/[0-9]+x/);
          assert.equal(item.points, 1);
          // Google's patterns are RE2; these use nothing that RE2 and JavaScript read apart.
          const answer = new RegExp(item.validation.pattern);
          for (const typed of typedForms(problem.x)) assert.match(typed, answer);
          for (const typed of nearMisses(problem.x)) assert.doesNotMatch(typed, answer);
          assert.ok(item.validation.helpText);
          if (row.key === 'none') {
            assert.equal(item.feedback, null);
          } else {
            assert.ok(item.feedback.startsWith(`答え ${problem.answer.trim()}`), item.feedback);
          }
          if (row.key === 'steps') {
            for (const step of problem.steps) {
              assert.ok(item.feedback.includes(`${step.eq}　（${step.do}）`), item.feedback);
            }
          } else if (item.feedback) {
            assert.ok(!item.feedback.includes('解き方'));
          }
        });
      });
    });
  }
});

// Every row of the answer grammar's table of cases, tried against the pattern of each answer x
// by JavaScript's own RegExp, which the form runs: a row is taken exactly when the program's
// grammar reads it as x.
test('the validation takes exactly what the answer grammar reads as the answer', () => {
  const rows = JSON.parse(readFileSync(new URL('../data/answers.json', import.meta.url), 'utf8'));
  // Every answer from -20 to 19 occurs in this sheet of 396 problems.
  const args = ['--level', '1-18', '--count', '22', '--seed', '2'];
  const { forms } = quizzesOf(args);
  const patterns = new Map();
  jsonLines(args).forEach((problem, i) => {
    patterns.set(problem.x, new RegExp(forms[0].items[i].validation.pattern));
  });
  assert.equal(patterns.size, 40);
  const wrong = [];
  for (const row of rows) {
    for (const [x, pattern] of patterns) {
      const right = row.kind === 'whole' && row.value === String(x);
      if (pattern.test(row.typed) !== right) wrong.push(`${row.name} for ${x}`);
    }
  }
  assert.deepEqual(wrong, []);
});

describe('a hostile title stays one string', () => {
  const titles = [
    'a{b}:c#d~e=f',
    ']]>',
    'tab\there',
    'a "quoted" title',
    'two\nlines',
    '\\"); x(); //',
    "'); x(); //",
    '</script><script>x()</script>',
    'line\u2028separator',
  ];
  for (const title of titles) {
    test(JSON.stringify(title), () => {
      const args = ['--level', '1', '--count', '2', '--seed', '1', '--versions', '2'];
      args.push('--title', title);
      const { forms, calls, injected } = quizzesOf(args);
      assert.deepEqual(injected, []);
      const shown = title.replace(/[\u0000-\u001f\u007f\u2028\u2029]/g, ' ');
      assert.deepEqual(
        forms.map((form) => form.title),
        [`${shown}（レベル 1）［A］`, `${shown}（レベル 1）［B］`],
      );
      // Nothing but the calls that make two quizzes of two problems each.
      assert.equal(calls.filter((call) => call === 'FormApp.create').length, 2);
      assert.equal(calls.filter((call) => call === 'Form.addTextItem').length, 4);
      assert.equal(calls.length, 2 * (2 + 2 * 8 + 3));
    });
  }
});

test('the golden sheet is unchanged', () => {
  // After an intended change, write it again with this command and "> file" (not --output,
  // which the recorded command would name).
  const args = ['--level', '1,15,17', '--count', '1', '--seed', '3', '--steps'];
  const script = sheet(...args, '--format', 'forms');
  assert.equal(script, readFileSync(new URL('../golden/sheet.forms.gs', import.meta.url), 'utf8'));
});
