// The pupil's page in a real browser: Debian's Chromium, driven by puppeteer-core, opens
// pages that pelworth-sheet writes, as a pupil would open a file handed out by a teacher.
// PELWORTH_SHEET names the program; PELWORTH_CHROMIUM the browser (default /usr/bin/chromium).
// axe-core judges what a screen reader is given.

import assert from 'node:assert/strict';
import { execFileSync } from 'node:child_process';
import { mkdtempSync, readFileSync, rmSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { createRequire } from 'node:module';
import { join } from 'node:path';
import { after, before, describe, test } from 'node:test';
import { pathToFileURL } from 'node:url';

import puppeteer from 'puppeteer-core';

const sheetProgram = process.env.PELWORTH_SHEET;
const rows = JSON.parse(readFileSync(new URL('../data/answers.json', import.meta.url), 'utf8'));
const axeSource = readFileSync(createRequire(import.meta.url).resolve('axe-core/axe.min.js'), 'utf8');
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

// A fresh tab on `url` that records every request, console message, error and dialog, and
// accepts what asks to be confirmed. Each tab is a browser of its own, with nothing stored,
// unless it is opened in the `context` of another; `setup` runs before the page's script.
async function open(url, { context, setup } = {}) {
  const within = context ?? (await browser.createBrowserContext());
  const tab = await within.newPage();
  if (setup) await tab.evaluateOnNewDocument(setup);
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
    await (dialog.type() === 'confirm' ? dialog.accept() : dialog.dismiss());
  });
  await tab.goto(url, { waitUntil: 'load' });
  return { tab, seen, context: within };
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

// Types `text` key by key into problem N's field, over what it held, as a pupil does; the field.
async function typeInto(tab, number, text) {
  const field = await tab.$(`.sheet:not([hidden]) [data-problem="${number}"] input`);
  await field.evaluate((input) => {
    input.focus();
    input.select();
  });
  await field.type(text);
  return field;
}

// What the page shows of problem N: its result, and its mark.
function resultOf(tab, number) {
  return tab.$eval(`.sheet:not([hidden]) [data-problem="${number}"]`, (problem) => problem.dataset.result ?? 'none');
}
function markOf(tab, number) {
  return tab.$eval(`.sheet:not([hidden]) [data-problem="${number}"] .mark`, (mark) => mark.textContent);
}
function scoreOf(tab) {
  return tab.$eval('#score', (score) => score.textContent);
}

// 結果をコピー pressed with a clipboard that works: the lines it copied.
async function copyResult(tab) {
  await tab.evaluate(() => {
    window.copiedResult = undefined;
    navigator.clipboard.writeText = async (text) => {
      window.copiedResult = text;
    };
  });
  await tab.click('#copy');
  await tab.waitForFunction(() => window.copiedResult !== undefined);
  return (await tab.evaluate(() => window.copiedResult)).split('\n');
}

// Every wrong answer given and all that the page then offers shown: its longest layout, as
// the next frame draws it.
async function showEverything(tab) {
  await tab.evaluate(() => {
    for (const input of document.querySelectorAll('.sheet:not([hidden]) .problem input')) input.value = '99999';
    document.getElementById('check-all').click();
    for (const button of document.querySelectorAll('.help button')) button.click();
  });
  await nextFrames(tab);
}
function nextFrames(tab) {
  return tab.evaluate(() => new Promise((done) => requestAnimationFrame(() => requestAnimationFrame(done))));
}

// What axe-core finds wrong, a line a rule.
async function axeViolations(tab) {
  await tab.evaluate(axeSource);
  return tab.evaluate(async () => {
    // A width that changed is seen by the page's resize observers after the next layout: let
    // two frames pass, so that a region that now scrolls has been made reachable by Tab.
    for (let frame = 0; frame < 2; frame += 1) await new Promise((done) => requestAnimationFrame(done));
    const { violations } = await window.axe.run(document, { resultTypes: ['violations'] });
    return violations.map((rule) => `${rule.id}: ${rule.nodes.map((node) => node.target.join(' ')).join(', ')}`);
  });
}

before(async () => {
  browser = await puppeteer.launch({
    executablePath: process.env.PELWORTH_CHROMIUM || '/usr/bin/chromium',
    headless: true,
    // The sandbox needs user namespaces, which a container or root may not have; the machine
    // may have no network, so the browser is not to look for one.
    args: [
      '--no-sandbox',
      '--disable-gpu',
      '--disable-quic',
      '--no-first-run',
      '--disable-background-networking',
      '--disable-component-update',
      '--disable-sync',
    ],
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

  test('checks an answer typed through an input method only at the Enter after it', async () => {
    const { tab } = await open(page.url);
    const x = page.answers[0].x;
    const typed = (x < 0 ? 'ー' : '') + String(Math.abs(x)).replace(/[0-9]/g, (d) => String.fromCharCode(0xff10 + Number(d)));
    await tab.focus('[data-problem="1"] input');
    const cdp = await tab.createCDPSession();
    // The browser's own composition, confirmed by an Enter that the input method takes.
    await cdp.send('Input.imeSetComposition', { text: typed, selectionStart: typed.length, selectionEnd: typed.length });
    await cdp.send('Input.dispatchKeyEvent', { type: 'rawKeyDown', key: 'Enter', code: 'Enter', windowsVirtualKeyCode: 229 });
    await cdp.send('Input.insertText', { text: typed });
    await cdp.send('Input.dispatchKeyEvent', { type: 'keyUp', key: 'Enter', code: 'Enter', windowsVirtualKeyCode: 13 });
    assert.equal(await tab.$eval('[data-problem="1"] input', (input) => input.value), typed);
    assert.equal(await resultOf(tab, 1), 'none');
    // After the conversion, a composing Enter with the key's own code (as Safari sends it).
    await tab.$eval('[data-problem="1"] input', (input) =>
      input.dispatchEvent(new KeyboardEvent('keydown', { key: 'Enter', keyCode: 229, bubbles: true })),
    );
    assert.equal(await resultOf(tab, 1), 'none');
    await tab.keyboard.press('Enter');
    assert.equal(await resultOf(tab, 1), 'correct');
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
    assert.equal(await scoreOf(tab), '正解数 1 / 16');
    const lines = await copyResult(tab);
    assert.equal(lines[0], '名前: 山田 花子');
    assert.equal(lines[1], '題名: \u2068１次方程式 練習プリント\u2069（レベル 1-3,9,15-18）');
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
  test('drops a mark when its answer changes, and checks what the fields hold', async () => {
    const { tab } = await open(page.url);
    const xs = page.answers.map((problem) => problem.x);
    const field = await typeInto(tab, 1, String(xs[0]));
    await field.press('Enter');
    assert.equal(await resultOf(tab, 1), 'correct');
    await field.type('9');
    assert.equal(await resultOf(tab, 1), 'none');
    assert.equal(await markOf(tab, 1), '');
    assert.equal(await scoreOf(tab), '正解数 0 / 16');
    // Every answer typed and Tab pressed, no Enter: what is handed in is what was typed.
    for (const [index, x] of xs.entries()) {
      await typeInto(tab, index + 1, String(x));
      await tab.keyboard.press('Tab');
    }
    const lines = await copyResult(tab);
    assert.ok(lines.includes('正解数 16 / 16'), lines.join('\n'));
    for (const [index, x] of xs.entries()) assert.ok(lines.includes(`(${index + 1}) ${x} ○`), lines.join('\n'));
    await typeInto(tab, 2, String(xs[1] + 1));
    assert.equal(await resultOf(tab, 2), 'none');
    await tab.click('#check-all');
    assert.equal(await resultOf(tab, 2), 'wrong');
    assert.equal(await scoreOf(tab), '正解数 15 / 16');
    await tab.close();
  });

  test('says when the copy failed, and leaves the result selected to copy by hand', async () => {
    const x = page.answers[0].x;
    for (const shortcut of ['refuses', 'throws']) {
      const { tab, seen } = await open(page.url);
      await answer(tab, 1, String(x));
      await tab.evaluate((how) => {
        navigator.clipboard.writeText = async () => {
          throw new DOMException('Write permission denied.', 'NotAllowedError');
        };
        document.execCommand = () => {
          if (how === 'throws') throw new Error('not allowed');
          return false;
        };
      }, shortcut);
      await tab.click('#copy');
      await tab.waitForFunction(() => document.getElementById('copied').textContent !== '');
      assert.match(await tab.$eval('#copied', (status) => status.textContent), /^コピーできませんでした/, shortcut);
      const area = await tab.evaluate(() => {
        const focused = document.activeElement;
        return {
          tag: focused.tagName,
          value: focused.value,
          selected: [focused.selectionStart, focused.selectionEnd],
          height: focused.getBoundingClientRect().height,
        };
      });
      assert.equal(area.tag, 'TEXTAREA');
      assert.match(area.value, /^名前: \n題名: /);
      assert.ok(area.value.includes(`(1) ${x} ○`), area.value);
      assert.deepEqual(area.selected, [0, area.value.length]);
      assert.ok(area.height > 0);
      // Copied at the next try: said so, and the text area goes.
      await copyResult(tab);
      assert.equal(await tab.$eval('#copied', (status) => status.textContent), 'コピーしました');
      assert.equal(await tab.$$eval('textarea', (all) => all.length), 0);
      assert.deepEqual(seen.errors, []);
      await tab.close();
    }
  });

  test('keeps the name, answers, marks and time over a reload, until やり直す', async () => {
    const { tab, context } = await open(page.url);
    const xs = page.answers.map((problem) => problem.x);
    await tab.type('#name', '山田 花子');
    await answer(tab, 1, String(xs[0]));
    await answer(tab, 2, String(xs[1] + 1));
    await typeInto(tab, 3, '12');
    const fields = () => tab.$$eval('.problem input', (all) => all.slice(0, 4).map((input) => input.value));
    const results = async () => [await resultOf(tab, 1), await resultOf(tab, 2), await resultOf(tab, 3)];
    // Opened again five minutes later.
    await tab.evaluateOnNewDocument(() => {
      const now = Date.now;
      Date.now = () => now() + 5 * 60 * 1000;
    });
    await tab.reload({ waitUntil: 'load' });
    assert.equal(await tab.$eval('#name', (name) => name.value), '山田 花子');
    assert.deepEqual(await fields(), [String(xs[0]), String(xs[1] + 1), '12', '']);
    assert.deepEqual(await results(), ['correct', 'wrong', 'none']);
    assert.equal(await markOf(tab, 2), '× ちがいます');
    assert.equal(await tab.$$eval('[data-problem="2"] .help button', (all) => all.length), 2);
    assert.equal(await scoreOf(tab), '正解数 1 / 16');
    assert.match(await tab.$eval('#time', (time) => time.textContent), /^経過 5:0\d$/);

    // Another sheet opened in the same browser starts empty.
    const other = makePage('other.html', ['--level', '1-3,9,15-18', '--count', '2', '--seed', '8', '--steps']);
    const { tab: otherTab } = await open(other.url, { context });
    assert.equal(await otherTab.$eval('#name', (name) => name.value), '');
    assert.equal(await otherTab.$eval('[data-problem="1"] input', (input) => input.value), '');
    await otherTab.close();

    await tab.click('#restart');
    const emptied = async () => {
      assert.deepEqual(await fields(), ['', '', '', '']);
      assert.deepEqual(await results(), ['none', 'none', 'none']);
      assert.equal(await tab.$$eval('.help', (all) => all.length), 0);
      assert.equal(await scoreOf(tab), '正解数 0 / 16');
      assert.match(await tab.$eval('#time', (time) => time.textContent), /^経過 0:0\d$/);
      assert.equal(await tab.$eval('#name', (name) => name.value), '山田 花子');
    };
    await emptied();
    await tab.reload({ waitUntil: 'load' });
    await emptied();
    await tab.close();
  });

  test('works as before where the browser keeps nothing', async () => {
    const x = page.answers[0].x;
    const refusals = [
      () => {
        Object.defineProperty(window, 'localStorage', {
          get() {
            throw new DOMException('The operation is insecure.', 'SecurityError');
          },
        });
      },
      () => {
        Storage.prototype.setItem = () => {
          throw new DOMException('The quota has been exceeded.', 'QuotaExceededError');
        };
        Storage.prototype.getItem = () =>
          '{"started":"soon","name":7,"fields":{"0:1":{"typed":3,"marked":"yes"},"9:1":{},"x":null,"0:99":{"typed":"1"},"__proto__":{}}}';
      },
    ];
    for (const setup of refusals) {
      const { tab, seen } = await open(page.url, { setup });
      await tab.type('#name', '山田');
      assert.equal(await answer(tab, 1, String(x)), 'correct');
      assert.equal(await scoreOf(tab), '正解数 1 / 16');
      assert.match(await tab.$eval('#time', (time) => time.textContent), /^経過 0:0\d$/);
      const lines = await copyResult(tab);
      assert.equal(lines[0], '名前: 山田');
      assert.ok(lines.includes(`(1) ${x} ○`));
      assert.deepEqual(seen.errors, []);
      await tab.close();
    }
  });

  test('names each answer field by its problem, and gives axe nothing to find', async () => {
    const { tab } = await open(page.url);
    const readings = await tab.$$eval('.problem > math', (all) => all.map((math) => math.getAttribute('aria-label')));
    const snapshot = await tab.accessibility.snapshot({ interestingOnly: true });
    const fields = [];
    const walk = (node) => {
      if (node.role === 'textbox') fields.push(node.name);
      for (const child of node.children ?? []) walk(child);
    };
    walk(snapshot);
    assert.equal(fields.length, 17);
    assert.equal(fields[0], '名前');
    for (const [index, name] of fields.slice(1).entries()) {
      assert.ok(name.startsWith(`(${index + 1}) `) && name.includes(readings[index]) && name.endsWith('x ＝'), name);
    }
    assert.deepEqual(await axeViolations(tab), []);
    // With every answer wrong and all help shown, on a phone.
    await tab.setViewport({ width: 360, height: 740 });
    await showEverything(tab);
    // A problem off the screen is laid out only when it comes into view, and only then can the
    // page see that an equation of it scrolls: pass over every problem as a reader would.
    await tab.evaluate(async () => {
      const frame = () => new Promise((done) => requestAnimationFrame(done));
      for (const problem of document.querySelectorAll('.problem')) {
        problem.scrollIntoView();
        await frame();
        await frame();
      }
    });
    assert.deepEqual(await axeViolations(tab), []);
    await tab.close();
  });

  test('is used by keyboard alone', async () => {
    const { tab } = await open(page.url);
    const xs = page.answers.map((problem) => problem.x);
    const focused = () =>
      tab.evaluate(() => {
        const element = document.activeElement;
        const problem = element.closest('[data-problem]');
        return (problem ? `(${problem.dataset.problem}) ` : '') + (element.id || element.textContent || element.tagName);
      });
    await tab.keyboard.press('Tab');
    assert.equal(await focused(), 'name');
    await tab.keyboard.type('Yamada');
    await tab.keyboard.press('Tab');
    assert.equal(await focused(), '(1) INPUT');
    await tab.keyboard.type(String(xs[0] + 1));
    await tab.keyboard.press('Enter');
    assert.equal(await resultOf(tab, 1), 'wrong');
    await tab.keyboard.press('Tab');
    assert.equal(await focused(), '(1) 解き方');
    await tab.keyboard.press('Enter');
    assert.ok((await tab.$$eval('[data-problem="1"] .steps li', (all) => all.length)) > 0);
    await tab.keyboard.press('Tab');
    assert.equal(await focused(), '(1) 答えを見る');
    await tab.keyboard.press('Space');
    assert.equal(await tab.$eval('[data-problem="1"] [data-for="答えを見る"]', (shown) => shown.hidden), false);
    const order = [];
    for (let number = 2; number <= xs.length; ++number) {
      await tab.keyboard.press('Tab');
      order.push(await focused());
      await tab.keyboard.type(String(xs[number - 1]));
    }
    assert.deepEqual(order, xs.slice(1).map((x, index) => `(${index + 2}) INPUT`));
    for (const expected of ['check-all', 'copy', 'restart']) {
      await tab.keyboard.press('Tab');
      assert.equal(await focused(), expected);
    }
    await tab.keyboard.down('Shift');
    await tab.keyboard.press('Tab');
    await tab.keyboard.press('Tab');
    await tab.keyboard.up('Shift');
    assert.equal(await focused(), 'check-all');
    await tab.keyboard.press('Enter');
    assert.equal(await scoreOf(tab), '正解数 15 / 16');
    await tab.close();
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
    assert.deepEqual(await axeViolations(tab), []);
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

describe('any address', () => {
  test('opens a whole page whatever follows the #', async () => {
    const page = makePage('fragments.html', ['--level', '5', '--count', '2', '--seed', '40', '--versions', '2']);
    const fragments = { '%': 'A', '%E0%A4%A': 'A', '%ZZ': 'A', 'B%': 'A', '%42': 'B', '<img src=x onerror=alert(1)>': 'A', '%00': 'A', '#B': 'A' };
    const { tab, seen } = await open('about:blank');
    for (const [fragment, version] of Object.entries(fragments)) {
      await tab.goto('about:blank');
      await tab.goto(`${page.url}#${fragment}`, { waitUntil: 'load' });
      const shown = await tab.$$eval('.sheet', (all) => all.filter((sheet) => !sheet.hidden).map((sheet) => sheet.dataset.version));
      assert.deepEqual(shown, [version], fragment);
      assert.equal(await tab.$eval('nav.versions [aria-current="page"]', (link) => link.textContent), version);
      assert.match(await tab.$eval('#time', (time) => time.textContent), /^経過 0:0\d$/);
      assert.equal(await scoreOf(tab), '正解数 0 / 2');
      assert.ok((await copyResult(tab)).includes(`版: ${version}`), fragment);
      assert.deepEqual(seen.errors, [], fragment);
      assert.deepEqual(seen.dialogs, [], fragment);
    }
    await tab.close();
  });
});

// A phone held upright (360 and 412 px), and 200 % zoom of a phone and of a 1280 px screen.
describe('a narrow screen', () => {
  const screens = [
    { width: 360, deviceScaleFactor: 3 },
    { width: 412, deviceScaleFactor: 2.625 },
    { width: 180, deviceScaleFactor: 6 },
    { width: 640, deviceScaleFactor: 2 },
  ];
  let page;
  before(() => {
    page = makePage('narrow.html', ['--level', '15-18', '--count', '3', '--seed', '11', '--steps', '--versions', '2']);
  });

  // The parts of the page that no box lets anyone see: each clipping box around a part must
  // hold it whole, unless that box scrolls, when the box itself must be seen; and the page
  // itself must not be wider than the screen.
  function unreachable() {
    const style = (element) => getComputedStyle(element);
    const scrolls = (element) => ['auto', 'scroll'].includes(style(element).overflowX);
    const clips = (element) =>
      style(element).overflowX !== 'visible' ||
      style(element).contentVisibility === 'auto' ||
      /paint|content|strict/.test(style(element).contain);
    const holds = (outer, inner) => inner.left >= outer.left - 0.5 && inner.right <= outer.right + 0.5;
    const name = (element) => element.tagName + (element.className ? '.' + element.className : '') +
      ' of ' + (element.closest('[data-problem]')?.dataset.problem ?? 'the page');
    const found = [];
    const parts = document.querySelectorAll(
      'h1, .bar > *, nav, .problem > *, .answer > *, .help > *, .steps li > *, .actions > *, footer',
    );
    for (const part of parts) {
      let box = part.getBoundingClientRect();
      for (let around = part.parentElement; around !== document.body; around = around.parentElement) {
        const aroundBox = around.getBoundingClientRect();
        if (scrolls(around)) box = aroundBox;
        else if (clips(around) && !holds(aroundBox, box)) found.push(`${name(part)} clipped by ${name(around)}`);
      }
      if (!holds({ left: 0, right: document.documentElement.clientWidth }, box)) found.push(`${name(part)} off the screen`);
    }
    if (document.documentElement.scrollWidth > document.documentElement.clientWidth) found.push('the page scrolls sideways');
    return found;
  }

  for (const screen of screens) {
    test(`shows every equation and step whole or in a scroll at ${screen.width} px`, async () => {
      const { tab } = await open(page.url);
      await tab.setViewport({ ...screen, height: 700 });
      await showEverything(tab);
      assert.deepEqual(await tab.evaluate(unreachable), []);
      // Each equation that scrolls is reached by Tab, to scroll by keyboard.
      const height = await tab.evaluate(() => document.documentElement.scrollHeight);
      await tab.setViewport({ ...screen, height });
      await nextFrames(tab);
      const scrolling = await tab.$$eval('math', (all) =>
        all.filter((math) => math.scrollWidth > math.clientWidth + 1).map((math) => math.tabIndex),
      );
      assert.ok(scrolling.every((tabIndex) => tabIndex === 0), JSON.stringify(scrolling));
      assert.deepEqual(await tab.evaluate(unreachable), []);
      assert.deepEqual(await axeViolations(tab), []);
      await tab.close();
    });
  }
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
    assert.equal(await tab.title(), `\u2068${title}\u2069（レベル 1）`);
    assert.deepEqual(seen.requests, [page.url]);
    await tab.close();
  });

  test('keeps a direction override inside the title, in the tab and in the result', async () => {
    const title = 'abc\u202Edef';
    const page = makePage('override.html', ['--level', '1', '--count', '1', '--seed', '1', '--title', title]);
    const { tab } = await open(page.url);
    assert.equal(await tab.title(), `\u2068${title}\u2069（レベル 1）`);
    assert.equal(await tab.$eval('h1 bdi', (bdi) => bdi.textContent), title);
    assert.equal((await copyResult(tab))[1], `題名: \u2068${title}\u2069（レベル 1）`);
    await tab.close();
  });
});
