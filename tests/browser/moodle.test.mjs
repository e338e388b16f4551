// Moodle's two import formats, read back by real consumers: GIFT by gift-pegjs, a parser of
// the GIFT grammar, and Moodle XML by xmllint (libxml2). Each file is checked against the
// JSON Lines of the same options, which tell each problem's lines, x and steps.
// PELWORTH_SHEET names the program; XMLLINT xmllint (default: the one on the PATH).

import assert from 'node:assert/strict';
import { execFileSync } from 'node:child_process';
import { mkdtempSync, readFileSync, rmSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { join } from 'node:path';
import { after, describe, test } from 'node:test';
import vm from 'node:vm';

import giftPegjs from 'gift-pegjs';

const sheetProgram = process.env.PELWORTH_SHEET;
const xmllint = process.env.XMLLINT ?? 'xmllint';
const folder = mkdtempSync(join(tmpdir(), 'pelworth-moodle-'));
after(() => rmSync(folder, { recursive: true, force: true }));

// Every level, twice, with a level 17 whose fractions put braces in the TeX.
const allLevels = ['--level', '1-18', '--count', '2', '--seed', '20260402'];
const hostileTitle = 'a{b}:c#d~e=f ]]>\tsay "hi"\nin C:\\new\\ \\"); x(); //';
// The title as a category holds it: on one line, without the spaces around it.
const hostileOnOneLine = 'a{b}:c#d~e=f ]]> say "hi" in C:\\new\\ \\"); x(); //';

// The answer page's grammar of a typed answer, as the page runs it.
const page = vm.createContext({});
vm.runInContext(
  readFileSync(new URL('../../src/worksheet/page/answer.js', import.meta.url), 'utf8'),
  page,
);

function sheet(...args) {
  return execFileSync(sheetProgram, args, { encoding: 'utf8' });
}

function problemsOf(args) {
  return sheet(...args, '--format', 'json', '--steps')
    .trim()
    .split('\n')
    .map((line) => JSON.parse(line));
}

// The equation's signs as TeX writes them.
function asciiSigns(text) {
  return text.replaceAll('＝', '=').replaceAll('－', '-').replaceAll('＋', '+').trim();
}

// What the TeX of a problem must be, read off its lines: the one line with ASCII signs; for
// stacked fractions each \frac's numerator and denominator, in order, those of the lines
// above and below the bars.
function assertTexOfLines(texText, problem) {
  assert.match(texText, /^\\\(.*\\\)$/, 'the equation stands between \\( and \\)');
  const tex = texText.slice(2, -2);
  assert.equal(tex.split('=').length, 2, `one equals sign in ${tex}`);
  let depth = 0;
  for (const ch of tex) {
    depth += ch === '{' ? 1 : ch === '}' ? -1 : 0;
    assert.ok(depth >= 0, `balanced braces in ${tex}`);
  }
  assert.equal(depth, 0, `balanced braces in ${tex}`);
  if (problem.lines.length === 1) {
    assert.equal(tex, asciiSigns(problem.lines[0]));
    return;
  }
  const fractions = [...tex.matchAll(/\\frac\{([^{}]*)\}\{([^{}]*)\}/g)];
  const words = (line) => line.trim().split(/ +/).map(asciiSigns);
  assert.deepEqual(fractions.map((f) => f[1]), words(problem.lines[0]), tex);
  assert.deepEqual(fractions.map((f) => f[2]), words(problem.lines[2]), tex);
}

// The worked steps as general feedback: one a line, each the step's equation and its note.
function assertStepsFeedback(feedback, problem) {
  const lines = feedback.split('<br>');
  assert.equal(lines.length, problem.steps.length, feedback);
  lines.forEach((line, i) => {
    assert.equal(line, `\\(${asciiSigns(problem.steps[i].eq)}\\)\u3000${problem.steps[i].do}`);
  });
}

// Short answers: every way of writing x that the page's grammar reads as x, and no other;
// the plain ASCII one first, then full-width digits, "x=" and "ｘ＝", "x = " with spaces and
// "x=" before full-width digits, each minus for a negative x and each plus for a positive one,
// so that what the page takes Moodle takes too.
function assertTypedForms(answers, x) {
  for (const answer of answers) {
    assert.equal(page.readAnswer(answer).kind, 'whole', answer);
    assert.equal(page.readAnswer(answer).value, String(x), answer);
  }
  assert.equal(answers[0], String(x));
  const digits = String(Math.abs(x));
  const fullWidth = [...digits].map((d) => String.fromCharCode(0xff10 + Number(d))).join('');
  const minuses = x < 0 ? ['-', '－', '−', 'ー'] : [''];
  for (const minus of minuses) {
    for (const form of [minus + digits, minus + fullWidth, `x=${minus}${digits}`]) {
      assert.ok(answers.includes(form), `${form} among ${answers}`);
    }
    assert.ok(answers.includes(`ｘ＝${minus}${fullWidth}`), `ｘ＝${minus}${fullWidth}`);
    for (const form of [`x = ${minus}${digits}`, `x=${minus}${fullWidth}`]) {
      assert.ok(answers.includes(form), `${form} among ${answers}`);
    }
  }
  if (x > 0) {
    for (const form of [`+${digits}`, `＋${fullWidth}`]) {
      assert.ok(answers.includes(form), `${form} among ${answers}`);
    }
  }
  assert.equal(new Set(answers).size, answers.length, 'no answer twice');
}

// A category path's names as Moodle reads them: split at each lone "/", "//" being a "/" of a
// name, each name trimmed.
function categoryNames(path) {
  return path.split(/(?<!\/)\/(?!\/)/).map((name) => name.replaceAll('//', '/').trim());
}

// --- GIFT ---------------------------------------------------------------------------------

function gift(args) {
  const text = sheet(...args, '--format', 'gift');
  return { text, items: giftPegjs.parse(text) };
}

// What stands between a question's braces, found as Moodle finds it: the first brace and the
// first closing brace that no backslash escapes.
function answerBlocks(text) {
  const blocks = [];
  for (const line of text.split('\n').filter((l) => l.startsWith('::'))) {
    let open = -1;
    for (let i = 0; i < line.length; i++) {
      if (line[i] === '\\') {
        i++;
      } else if (line[i] === '{' && open < 0) {
        open = i;
      } else if (line[i] === '}' && open >= 0) {
        blocks.push(line.slice(open + 1, i));
        break;
      }
    }
  }
  return blocks;
}

// The category of a $CATEGORY: line as Moodle's importer reads it. It stands a placeholder
// for each escape sequence of the whole question (\\, \:, \#, \=, \{, \}, \~ and \n), the
// doubled backslash's being "&&092;", and after $CATEGORY: turns back only that placeholder,
// wherever it stands: any other escape is lost.
function giftCategory(line) {
  return line
    .replaceAll('\\\\', '&&092;')
    .replace(/\\[:#={}~n]/g, '\ufffd')
    .replaceAll('&&092;', '\\');
}

// A category's name as Moodle stores it: PHP's strip_tags removes what looks like a tag, from
// a "<" before anything but white space to the next ">", or to the end.
function stripTags(name) {
  return name.replace(/<(?!\s)[^>]*(?:>|$)/g, '');
}

describe('GIFT read by gift-pegjs', () => {
  const problems = problemsOf(allLevels);

  test('every problem is one numerical question whose answer is x in ASCII digits', () => {
    const { text, items } = gift(allLevels);
    assert.equal(items[0].type, 'Category');
    assert.deepEqual(categoryNames(items[0].title), ['１次方程式 練習プリント（レベル 1-18）']);
    const questions = items.slice(1);
    assert.equal(questions.length, problems.length);
    questions.forEach((question, i) => {
      assert.equal(question.type, 'Numerical');
      assert.equal(question.title, String(i + 1));
      assert.equal(question.stem.format, 'html');
      assertTexOfLines(question.stem.text, problems[i]);
      // One answer, without a range or a tolerance.
      assert.deepEqual(question.choices, { type: 'simple', number: problems[i].x });
      assert.equal(question.globalFeedback, null);
    });
    // Moodle takes an answer it cannot read as a number for "any answer is right".
    const blocks = answerBlocks(text);
    assert.equal(blocks.length, problems.length);
    blocks.forEach((block, i) => {
      assert.match(block, /^#-?[0-9]+(:0)?$/);
      assert.equal(block, `#${problems[i].x}`);
    });
  });

  // Moodle's importer reads the answer "0" as no answer at all and refuses the whole file: a
  // level-2 sheet holds x = 0 about once in thirty problems.
  test('an answer of 0 is written with its tolerance, which reads as zero', () => {
    const args = ['--level', '2', '--count', '60', '--seed', '1'];
    const { text, items } = gift(args);
    const zeros = problemsOf(args).flatMap((problem, i) => (problem.x === 0 ? [i] : []));
    assert.ok(zeros.length > 0);
    const blocks = answerBlocks(text);
    for (const i of zeros) {
      assert.equal(blocks[i], '#0:0');
      assert.deepEqual(items[1 + i].choices, { type: 'range', number: 0, range: 0 });
    }
    assert.ok(!blocks.includes('#0'));
  });

  test('a short-answer question takes every way a pupil writes x', () => {
    const { items } = gift([...allLevels, '--question-type', 'shortanswer']);
    const questions = items.slice(1);
    assert.equal(questions.length, problems.length);
    questions.forEach((question, i) => {
      assert.equal(question.type, 'Short');
      assertTexOfLines(question.stem.text, problems[i]);
      assert.ok(question.choices.every((choice) => choice.isCorrect && choice.weight === null));
      assertTypedForms(
        question.choices.map((choice) => choice.text.text),
        problems[i].x,
      );
    });
  });

  test('with --steps each question has its worked steps as general feedback', () => {
    for (const type of ['numerical', 'shortanswer']) {
      const { items } = gift([...allLevels, '--steps', '--question-type', type]);
      items.slice(1).forEach((question, i) => {
        assert.equal(question.globalFeedback.format, 'html');
        assertStepsFeedback(question.globalFeedback.text, problems[i]);
      });
    }
  });

  test('versions are categories of their own, their questions named by their letter', () => {
    const args = ['--level', '3,17', '--count', '2', '--seed', '5', '--versions', '3'];
    const { items } = gift(args);
    const categories = items.filter((item) => item.type === 'Category');
    assert.deepEqual(
      categories.map((category) => categoryNames(category.title)),
      ['A', 'B', 'C'].map((letter) => [`１次方程式 練習プリント（レベル 3,17）［${letter}］`]),
    );
    assert.deepEqual(
      items.filter((item) => item.type !== 'Category').map((question) => question.title),
      ['A', 'B', 'C'].flatMap((letter) => [1, 2, 3, 4].map((n) => `${letter}-${n}`)),
    );
  });

  test('a hostile title is the category, unchanged, and adds no question', () => {
    const args = ['--level', '17', '--count', '3', '--seed', '9', '--title', hostileTitle];
    const { items } = gift([...args, '--steps']);
    assert.equal(items.length, 4);
    assert.equal(items[0].type, 'Category');
    assert.deepEqual(categoryNames(giftCategory(items[0].title)), [
      `${hostileOnOneLine}（レベル 17）`,
    ]);
    assert.deepEqual(
      items.slice(1).map((question) => [question.type, question.title]),
      [['Numerical', '1'], ['Numerical', '2'], ['Numerical', '3']],
    );
  });
});

// Moodle's database keeps at most 255 characters of a category's name: a longer one fails the
// whole import. A long title loses its middle to "…", as on the printed sheet, and a long list
// of levels shows its first entries.
const longTitle = `${'長い題名'.repeat(40)}/${'end'.repeat(30)}`;
const longLevels = Array(200).fill('1').join(',');
function assertShortCategory(name, levelsShown) {
  assert.ok([...name].length <= 255, `${[...name].length} characters`);
  assert.ok(name.startsWith('長い題名長い題名'), name);
  assert.ok(name.includes('…'), name);
  assert.ok(name.endsWith(`endend（レベル ${levelsShown}）`), name);
}

test('a long title or list of levels keeps the category within 255 characters', () => {
  for (const [levels, shown] of [['1', '1'], [longLevels, '1,1,1,1,1,1,1,1,1,1,…（200 個）']]) {
    const args = ['--level', levels, '--count', '1', '--seed', '1', '--title', longTitle];
    const { items } = gift(args);
    assert.equal(items[0].type, 'Category');
    const [giftName] = categoryNames(items[0].title);
    assertShortCategory(giftName, shown);
    const { questions } = moodle(`long-${levels.length}.xml`, args);
    assert.deepEqual(categoryNames(questions[0].category), [giftName]);
  }
});

// A "<" made Moodle drop the rest of the name, levels and version included, so that versions
// merged into one category; "&&092;" was a backslash in GIFT and not in XML.
test('a "<" or "&&092;" in a title keeps the whole title, one category a version, in both files', () => {
  for (const title of ['a<b の練習', '<b>Week 1</b>', 'a <', 'x&&092;y', 'C:\\new']) {
    const args = ['--level', '01-3', '--count', '1', '--seed', '2', '--versions', '2'];
    const { items } = gift([...args, '--title', title]);
    const { questions } = moodle('tags.xml', [...args, '--title', title]);
    const fromGift = items
      .filter((item) => item.type === 'Category')
      .map((category) => categoryNames(giftCategory(category.title)).map(stripTags));
    const fromXml = questions
      .filter((question) => question.type === 'category')
      .map((category) => categoryNames(category.category).map(stripTags));
    assert.deepEqual(fromGift, fromXml, title);
    assert.deepEqual(
      fromXml.map((names) => names.length === 1 && names[0].endsWith(`（レベル 1-3）［${names[0].at(-2)}］`)),
      [true, true],
      `${title}: ${fromXml}`,
    );
    assert.deepEqual(fromXml.map((names) => names[0].at(-2)), ['A', 'B']);
    // Every character of the title but "<" is there, and none stands for a backslash.
    const kept = title.replaceAll('<', '');
    assert.ok(fromXml[0][0].replaceAll('＜', '').startsWith(kept.replaceAll('&&092;', '&＆092;')), fromXml[0][0]);
  }
});

// --- Moodle XML ----------------------------------------------------------------------------

function xpath(file, expression) {
  return execFileSync(xmllint, ['--xpath', expression, file], { encoding: 'utf8' }).replace(
    /\n$/,
    '',
  );
}

// The string values of the XPath `expressions`, from one run of xmllint.
function strings(file, expressions) {
  return xpath(file, `concat(${expressions.join(", '\t', ")}, '')`).split('\t');
}

// The file, checked well-formed by xmllint, and its questions as xmllint reads them.
function moodle(name, args) {
  const file = join(folder, name);
  sheet(...args, '--format', 'moodle', '--output', file);
  execFileSync(xmllint, ['--noout', file]);
  const questions = [];
  const count = Number(xpath(file, 'count(/quiz/question)'));
  for (let n = 1; n <= count; n++) {
    const q = `/quiz/question[${n}]`;
    const [type, name, category, info, textFormat, text, feedbackFormat, feedback, answers] =
      strings(file, [
        `${q}/@type`,
        `${q}/name/text`,
        `${q}/category/text`,
        `${q}/info/text`,
        `${q}/questiontext/@format`,
        `${q}/questiontext/text`,
        `${q}/generalfeedback/@format`,
        `${q}/generalfeedback/text`,
        `count(${q}/answer)`,
      ]);
    const answerFields = [];
    for (let a = 1; a <= Number(answers); a++) {
      answerFields.push(`${q}/answer[${a}]/text`, `${q}/answer[${a}]/@fraction`);
      answerFields.push(`${q}/answer[${a}]/tolerance`);
    }
    const values = answerFields.length > 0 ? strings(file, answerFields) : [];
    const answerList = [];
    for (let a = 0; a < values.length; a += 3) {
      answerList.push({ text: values[a], fraction: values[a + 1], tolerance: values[a + 2] });
    }
    questions.push({ type, name, category, info, textFormat, text, feedbackFormat, feedback });
    questions.at(-1).answers = answerList;
  }
  return { bytes: readFileSync(file, 'utf8'), questions };
}

describe('Moodle XML read by xmllint', () => {
  const problems = problemsOf(allLevels);

  test('the declaration comes first, then a category and one numerical question a problem', () => {
    const { bytes, questions } = moodle('numerical.xml', allLevels);
    assert.ok(bytes.startsWith('<?xml version="1.0" encoding="UTF-8"?>\n<quiz>\n'));
    assert.equal(questions[0].type, 'category');
    assert.deepEqual(categoryNames(questions[0].category), [
      '１次方程式 練習プリント（レベル 1-18）',
    ]);
    assert.match(questions[0].info, /^pelworth-sheet --level 1-18 .*--format moodle/);
    // The file's name, not the teacher's folders, which every teacher of the course would see.
    assert.match(questions[0].info, / --output numerical\.xml$/);
    assert.equal(questions.length, 1 + problems.length);
    questions.slice(1).forEach((question, i) => {
      assert.equal(question.type, 'numerical');
      assert.equal(question.name, String(i + 1));
      assert.equal(question.textFormat, 'html');
      assertTexOfLines(question.text, problems[i]);
      assert.equal(question.feedback, '');
      assert.equal(question.answers.length, 1);
      assert.match(question.answers[0].text, /^-?[0-9]+$/);
      assert.deepEqual(question.answers[0], {
        text: String(problems[i].x),
        fraction: '100',
        tolerance: '0',
      });
    });
  });

  test('a short-answer question takes every way a pupil writes x, each for full marks', () => {
    const args = [...allLevels, '--question-type', 'shortanswer'];
    const { questions } = moodle('short.xml', args);
    assert.equal(questions.length, 1 + problems.length);
    questions.slice(1).forEach((question, i) => {
      assert.equal(question.type, 'shortanswer');
      assertTexOfLines(question.text, problems[i]);
      assert.ok(question.answers.every((answer) => answer.fraction === '100'));
      assertTypedForms(
        question.answers.map((answer) => answer.text),
        problems[i].x,
      );
    });
  });

  test('with --steps each question has its worked steps as general feedback', () => {
    const { questions } = moodle('steps.xml', [...allLevels, '--steps']);
    questions.slice(1).forEach((question, i) => {
      assert.equal(question.feedbackFormat, 'html');
      assertStepsFeedback(question.feedback, problems[i]);
    });
  });

  test('the GIFT and XML files of the same options ask the same questions', () => {
    const { items } = gift([...allLevels, '--steps']);
    const { questions } = moodle('same.xml', [...allLevels, '--steps']);
    assert.deepEqual(
      questions.slice(1).map((q) => [q.name, q.text, q.feedback]),
      items.slice(1).map((q) => [q.title, q.stem.text, q.globalFeedback.text]),
    );
  });

  test('a hostile title is the category, unchanged, and adds no question', () => {
    const args = ['--level', '17', '--count', '3', '--seed', '9', '--title', hostileTitle];
    const { questions } = moodle('hostile.xml', [...args, '--steps']);
    assert.deepEqual(
      questions.map((question) => question.type),
      ['category', 'numerical', 'numerical', 'numerical'],
    );
    assert.deepEqual(categoryNames(questions[0].category), [`${hostileOnOneLine}（レベル 17）`]);
  });

  test('only characters of the Basic Multilingual Plane, U+FFFD for the others', () => {
    const title = 'テスト 😀 𠮷野家 \uffff';
    const { bytes, questions } = moodle('planes.xml', ['--count', '2', '--title', title]);
    assert.doesNotMatch(bytes, /[\u{10000}-\u{10ffff}\uffff]/u);
    assert.deepEqual(categoryNames(questions[0].category), [
      'テスト \ufffd \ufffd野家 \ufffd（レベル 1）',
    ]);
  });
});
