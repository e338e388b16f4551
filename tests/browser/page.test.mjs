// The pupil's page in a real browser: Debian's Chromium, driven by puppeteer-core, opens
// pages that pelworth-sheet writes, as a pupil would open a file handed out by a teacher.
// PELWORTH_SHEET names the program; PELWORTH_CHROMIUM the browser (default /usr/bin/chromium).

import assert from 'node:assert/strict';
import { execFileSync } from 'node:child_process';
import { mkdtempSync, readFileSync, rmSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { join } from 'node:path';
import { after, before, describe, test } from 'node:test';
import { pathToFileURL } from 'node:url';

import puppeteer from 'puppeteer-core';

const sheetProgram = process.env.PELWORTH_SHEET;
const rows = JSON.parse(readFileSync(new URL('../data/answers.json', import.meta.url), 'utf8'));
const folder = mkdtempSync(join(tmpdir(), 'pelworth-page-'));
let browser;

function sheet(...args) {
  return execFileSync(sheetProgram, args, { encoding: 'utf8' });
}

// A page of the options, and the answers of the same sheet as JSON Lines tell them.
function makePage(name, args) {
  const path = join(folder, name);
  sheet(...args, '--format', 'html', '--output', path);
  const answers = sheet(...args, '--format', 'json')
    .trim()
    .split('\n')
    .map((line) => JSON.parse(line));
  return { path, url: pathToFileURL(path).href, answers, text: readFileSync(path, 'utf8') };
}

// A fresh tab on `url` that records every request, console message, error and dialog.
async function open(url) {
  const tab = await browser.newPage();
  const seen = { requests: [], errors: [], dialogs: [] };
  await tab.setRequestInterception(true);
  tab.on('request', (request) => {
    seen.requests.push(request.url());
    request.continue();
  });
  tab.on('console', (message) => {
    if (message.type() === 'error') seen.errors.push(message.text());
  });
  tab.on('pageerror', (error) => seen.errors.push(String(error)));
  tab.on('dialog', async (dialog) => {
    seen.dialogs.push(dialog.message());
    await dialog.dismiss();
  });
  await tab.goto(url, { waitUntil: 'load' });
  return { tab, seen };
}

// Types `text` into problem N's field as a pupil's keyboard would leave it, then presses
// Enter; the result the page gives the problem.
async function answer(tab, number, text) {
  const field = await tab.$(`.sheet:not([hidden]) [data-problem="${number}"] input`);
  await field.evaluate((input, value) => {
    input.value = value;
  }, text);
  await field.press('Enter');
  return field.evaluate((input) => input.closest('[data-problem]').dataset.result ?? 'none');
}

before(async () => {
  browser = await puppeteer.launch({
    executablePath: process.env.PELWORTH_CHROMIUM || '/usr/bin/chromium',
    headless: true,
    // The sandbox needs user namespaces, which a container or root may not have.
    args: ['--no-sandbox', '--disable-gpu'],
  });
});

after(async () => {
  await browser?.close();
  rmSync(folder, { recursive: true, force: true });
});

describe('a page with steps', () => {
  let page;
  before(() => {
    page = makePage('steps.html', ['--level', '1-3,9,15-18', '--count', '2', '--seed', '7', '--steps']);
  });

  test('asks for nothing beyond its own file and logs no error', async () => {
    const { tab, seen } = await open(page.url);
    assert.deepEqual(seen.requests, [page.url]);
    assert.deepEqual(seen.errors, []);
    assert.equal(await tab.$$eval('.problem', (problems) => problems.length), 16);
    await tab.close();
  });

  test('sets every numerator above its denominator', async () => {
    const { tab } = await open(page.url);
    const fractions = await tab.$$eval('mfrac', (all) =>
      all.map((fraction) => {
        const [top, bottom] = [...fraction.children].map((part) => part.getBoundingClientRect());
        return { numeratorBottom: top.bottom, denominatorTop: bottom.top, height: top.height };
      }),
    );
    assert.ok(fractions.length >= 8, `only ${fractions.length} fractions`);
    for (const fraction of fractions) {
      assert.ok(fraction.height > 0);
      assert.ok(fraction.numeratorBottom <= fraction.denominatorTop + 0.5, JSON.stringify(fraction));
    }
    await tab.close();
  });

  test('reads every typed answer as the table says', async () => {
    const { tab } = await open(page.url);
    const x = page.answers[0].x;
    for (const row of rows) {
      const expected =
        row.kind === 'empty' ? 'none' : row.kind === 'hint' ? 'invalid' : row.value === String(x) ? 'correct' : 'wrong';
      assert.equal(await answer(tab, 1, row.typed), expected, `${row.name}: ${JSON.stringify(row.typed)}`);
    }
    await tab.close();
  });

  test('takes the right answer however a Japanese keyboard writes it', async () => {
    const { tab } = await open(page.url);
    const fullWidth = (n) =>
      String(Math.abs(n)).replace(/[0-9]/g, (d) => String.fromCharCode(0xff10 + Number(d)));
    for (const [index, problem] of page.answers.entries()) {
      const x = problem.x;
      const minus = x < 0 ? 'ー' : '';
      for (const typed of [String(x), `ｘ＝${x < 0 ? '－' : ''}${fullWidth(x)}`, ` X = ${minus}${Math.abs(x)} `]) {
        assert.equal(await answer(tab, index + 1, typed), 'correct', `(${index + 1}) ${typed}`);
      }
      assert.equal(await answer(tab, index + 1, String(x + 1)), 'wrong');
    }
    await tab.close();
  });

  test('checks nothing on an Enter that confirms an input method', async () => {
    const { tab } = await open(page.url);
    const results = await tab.$eval('[data-problem="1"] input', (input) => {
      input.value = '1';
      const outcomes = [];
      for (const init of [{ isComposing: true }, { keyCode: 229 }]) {
        input.dispatchEvent(new KeyboardEvent('keydown', { key: 'Enter', bubbles: true, ...init }));
        outcomes.push(input.closest('[data-problem]').dataset.result ?? 'none');
      }
      return outcomes;
    });
    assert.deepEqual(results, ['none', 'none']);
    await tab.close();
  });

  test('after a wrong try shows the worked steps, typeset, ending in the answer', async () => {
    const { tab } = await open(page.url);
    const x = page.answers[0].x;
    assert.equal(await answer(tab, 1, String(x + 1)), 'wrong');
    const [stepsButton] = await tab.$$('[data-problem="1"] .help button');
    assert.equal(await stepsButton.evaluate((button) => button.textContent), '解き方');
    await stepsButton.click();
    const steps = await tab.$$eval('[data-problem="1"] .steps li', (items) =>
      items.map((item) => ({ math: item.querySelectorAll('math').length, text: item.textContent })),
    );
    assert.ok(steps.length > 0);
    for (const step of steps) assert.equal(step.math, 1);
    assert.match(steps.at(-1).text.replace(/\s/g, ''), new RegExp(`^x=${x < 0 ? '\u2212' : ''}${Math.abs(x)}`));
    await tab.close();
  });

  test('counts the score and copies a result to hand in', async () => {
    const { tab } = await open(page.url);
    await tab.type('#name', '山田 花子');
    await answer(tab, 1, String(page.answers[0].x));
    await answer(tab, 2, String(page.answers[1].x + 1));
    await answer(tab, 3, '4.5');
    assert.equal(await tab.$eval('#score', (score) => score.textContent), '正解数 1 / 16');
    await tab.evaluate(() => {
      navigator.clipboard.writeText = async (text) => {
        window.copiedResult = text;
      };
    });
    await tab.click('#copy');
    await tab.waitForFunction(() => window.copiedResult !== undefined);
    const lines = (await tab.evaluate(() => window.copiedResult)).split('\n');
    assert.equal(lines[0], '名前: 山田 花子');
    assert.equal(lines[1], '題名: １次方程式 練習プリント（レベル 1-3,9,15-18）');
    assert.equal(lines[2], 'シード: 7');
    assert.match(lines[3], /^日時: \d{4}-\d\d-\d\d \d\d:\d\d$/);
    assert.ok(lines.includes('正解数 1 / 16'));
    assert.ok(lines.includes(`(1) ${page.answers[0].x} ○`));
    assert.ok(lines.includes(`(2) ${page.answers[1].x + 1} ×`));
    assert.ok(lines.includes('(3) 4.5 未'));
    assert.ok(lines.includes('(4) 未'));
    await tab.close();
  });

  test('prints equations and answer lines without fields or buttons', async () => {
    const { tab } = await open(page.url);
    await tab.emulateMediaType('print');
    const shown = await tab.evaluate(() =>
      [...document.querySelectorAll('.problem input, button, .mark')].filter(
        (element) => getComputedStyle(element).display !== 'none',
      ).length,
    );
    assert.equal(shown, 0);
    assert.ok(await tab.$$eval('math', (all) => all.every((math) => math.getBoundingClientRect().width > 0)));
    await tab.close();
  });

  test('holds no answer in plain sight', () => {
    for (const problem of page.answers) {
      const x = problem.x;
      for (const plain of [`x＝${x < 0 ? '－' : ''}${Math.abs(x)}`, `x=${x}`]) {
        assert.ok(!page.text.includes(plain), `the page holds ${plain}`);
      }
    }
    // Neither an answer nor the last line of a solution is read aloud as "x = …".
    assert.ok(!page.text.includes('aria-label="エックス イコール'));
  });
});

describe('a page of several versions', () => {
  let page;
  before(() => {
    page = makePage('versions.html', ['--level', '5', '--count', '3', '--seed', '40', '--versions', '3', '--answers']);
  });

  test('opens the version its address names, and the chooser changes it', async () => {
    const visible = (tab) => tab.$$eval('.sheet', (all) => all.filter((s) => !s.hidden).map((s) => s.dataset.version));
    const { tab, seen } = await open(`${page.url}#B`);
    assert.deepEqual(await visible(tab), ['B']);
    assert.equal(await tab.$eval('nav.versions [aria-current="page"]', (link) => link.textContent), 'B');
    // Version B's first answer is the fourth object of the JSON Lines (A has three).
    assert.equal(await answer(tab, 1, String(page.answers[3].x)), 'correct');
    await tab.click('nav.versions a[href="#C"]');
    await tab.waitForFunction(() => location.hash === '#C');
    assert.deepEqual(await visible(tab), ['C']);
    assert.deepEqual(seen.errors, []);
    await tab.close();
  });

  test('shows the answer after a wrong try', async () => {
    const { tab } = await open(page.url);
    const x = page.answers[0].x;
    assert.equal(await answer(tab, 1, String(x + 1)), 'wrong');
    const buttons = await tab.$$eval('[data-problem="1"] .help button', (all) => all.map((b) => b.textContent));
    assert.deepEqual(buttons, ['答えを見る']);
    await tab.click('[data-problem="1"] .help button');
    const shown = await tab.$eval('[data-problem="1"] .help math', (math) => math.textContent.replace(/\s/g, ''));
    assert.equal(shown, `x=${x < 0 ? '\u2212' : ''}${Math.abs(x)}`);
    await tab.close();
  });
});

describe('a page without a key', () => {
  test('marks ○ and × only', async () => {
    const page = makePage('plain.html', ['--level', '12', '--count', '2', '--seed', '3']);
    const { tab } = await open(page.url);
    assert.equal(await answer(tab, 1, String(page.answers[0].x + 1)), 'wrong');
    assert.equal(await tab.$$eval('.help', (all) => all.length), 0);
    assert.equal(await tab.$eval('[data-problem="1"] .mark', (mark) => mark.textContent), '× ちがいます');
    await tab.close();
  });
});

describe('a hostile title', () => {
  test('shows as text and runs nothing', async () => {
    const title = '</title><script>alert(1)</script><img src=x onerror="alert(2)">"\'&';
    const page = makePage('hostile.html', ['--level', '1', '--count', '1', '--seed', '1', '--title', title]);
    const { tab, seen } = await open(page.url);
    assert.deepEqual(seen.dialogs, []);
    assert.equal(await tab.$$eval('img', (all) => all.length), 0);
    assert.equal(await tab.$$eval('script', (all) => all.length), 2);
    assert.equal(await tab.$eval('h1 bdi', (bdi) => bdi.textContent), title);
    assert.equal(await tab.title(), `${title}（レベル 1）`);
    assert.deepEqual(seen.requests, [page.url]);
    await tab.close();
  });
});
