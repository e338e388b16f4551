// 提示 (#present) in Debian's Chromium driven by puppeteer-core: the widest problem of every
// level as large as the screen allows and whole at a projector's, a monitor's and a TV's size;
// a timed set by keyboard alone; the answer hidden until it is asked for; and the printed
// sheet of この問題をプリント holding the problems shown, in their order, as pelworth-sheet
// --format json makes them. Skipped (status 77) when there is no wasm build.

import assert from 'node:assert/strict';
import { spawnSync } from 'node:child_process';
import { existsSync, readFileSync } from 'node:fs';
import { createServer } from 'node:http';
import { createRequire } from 'node:module';
import { extname, join, normalize } from 'node:path';
import { after, before, describe, test } from 'node:test';

const sheet = process.env.PELWORTH_SHEET;
const webBuild = process.env.PELWORTH_WEB_BUILD;
const appFolder = `${webBuild}/web`;
if (!existsSync(`${appFolder}/index.html`)) {
  console.log(`no web app in ${webBuild} (scripts/build-web makes it)`);
  process.exit(77);
}

const { launchPuppeteer } = await import('./engines.mjs');
const axeSource = readFileSync(createRequire(import.meta.url).resolve('axe-core/axe.min.js'), 'utf8');

const TYPES = {
  '.html': 'text/html; charset=utf-8',
  '.mjs': 'text/javascript; charset=utf-8',
  '.js': 'text/javascript; charset=utf-8',
  '.css': 'text/css; charset=utf-8',
  '.wasm': 'application/wasm',
  '.webmanifest': 'application/manifest+json',
  '.svg': 'image/svg+xml',
  '.png': 'image/png',
};
const server = createServer((request, response) => {
  const path = normalize(decodeURIComponent(new URL(request.url, 'http://x').pathname)).replace(/^(\.\.[/\\])+/, '');
  const file = join(appFolder, path.endsWith('/') ? `${path}index.html` : path);
  if (!existsSync(file)) {
    response.writeHead(404).end();
    return;
  }
  response.writeHead(200, { 'content-type': TYPES[extname(file)] ?? 'application/octet-stream' });
  response.end(readFileSync(file));
});
await new Promise((done) => server.listen(0, '127.0.0.1', done));
const origin = `http://127.0.0.1:${server.address().port}`;

let browser;
before(async () => {
  browser = await launchPuppeteer();
});
after(async () => {
  await browser?.close();
  server.close();
});

async function open(url, { width = 1024, height = 768 } = {}) {
  const context = await browser.createBrowserContext();
  const tab = await context.newPage();
  tab.problems = [];
  tab.on('console', (message) => message.type() === 'error' && tab.problems.push(`console: ${message.text()}`));
  tab.on('pageerror', (error) => tab.problems.push(`page: ${error.message}`));
  await tab.setViewport({ width, height, deviceScaleFactor: 1 });
  await tab.goto(url);
  await tab.waitForSelector('body[data-ready="true"]');
  return tab;
}
async function close(tab) {
  assert.deepEqual(tab.problems, [], tab.problems.join('\n'));
  await tab.browserContext().close();
}

function nativeJson(args) {
  const made = spawnSync(sheet, [...args, '--format', 'json']);
  assert.equal(made.status, 0, made.stderr.toString());
  return made.stdout.toString().trim().split('\n').map((line) => JSON.parse(line));
}

// What the screen shows now.
const shown = (tab) =>
  tab.evaluate(() => {
    const stage = document.querySelector('#present .stage');
    const problem = stage.querySelector('[data-role="problem"]');
    const answer = stage.querySelector('[data-role="answer"]');
    return {
      stage: !stage.hidden,
      index: Number(problem.dataset.index),
      equation: problem.dataset.equation,
      level: problem.dataset.level,
      reading: problem.querySelector('math')?.getAttribute('aria-label'),
      answerHidden: answer.hidden,
      answer: answer.textContent,
      counter: stage.querySelector('.counter').textContent,
      steps: stage.querySelectorAll('.steps-list li math').length,
      timer: !stage.querySelector('.timer').hidden,
      blank: !stage.querySelector('.blank').hidden,
    };
  });
const atIndex = (tab, index) =>
  tab.waitForFunction((n) => document.querySelector('#present [data-role="problem"]').dataset.index === String(n), {}, index);

// The screen's problem against a sheet's json line: its level, and its one line where the
// sheet has one (a stacked problem's three lines are the same equation on a window's cells).
function assertSame(now, expected, where) {
  assert.equal(now.level, String(expected.level), where);
  if (expected.lines.length === 1) assert.equal(now.equation, expected.lines[0].trim(), where);
  else assert.ok(now.equation.includes('/'), `${where}: ${now.equation}`);
}

describe('提示', () => {
  test('the widest problem of each level fills the screen and stays whole', async () => {
    const tab = await open(`${origin}/#present`);
    // The levels the page offers, which it has from the core.
    const levels = await tab.$$eval('#present input[name=level]', (boxes) => boxes.map((box) => box.value));
    assert.ok(levels.length > 0);
    await close(tab);
    const count = 150;
    const widest = levels.map((level) => {
      const problems = nativeJson(['--level', level, '--count', String(count), '--seed', '1']);
      let at = 0;
      const width = (problem) => Math.max(...problem.lines.map((line) => line.length));
      problems.forEach((problem, i) => {
        if (width(problem) > width(problems[at])) at = i;
      });
      return { level, index: at + 1, equation: problems[at] };
    });
    for (const [width, height] of [[1024, 768], [1920, 1080], [3840, 2160]]) {
      const screen = await open(`${origin}/#present`, { width, height });
      for (const { level, index } of widest) {
        await screen.evaluate((hash) => {
          location.hash = hash;
        }, `#present?level=${level}&count=${count}&seed=1`);
        await atIndex(screen, 1);
        await screen.evaluate((steps) => {
          const next = document.querySelector('#present [data-action="next"]');
          for (let i = 0; i < steps; i++) next.click();
        }, index - 1);
        await atIndex(screen, index);
        for (const reveal of [false, true]) {
          if (reveal) await screen.keyboard.press('a');
          const box = await screen.$eval('#present [data-role="problem"] math', (math) => {
            const { left, top, right, bottom, width, height } = math.getBoundingClientRect();
            return { left, top, right, bottom, width, height, scrolls: document.documentElement.scrollWidth > innerWidth };
          });
          const where = `level ${level} (${index}) at ${width}×${height}${reveal ? ' with its answer' : ''}`;
          assert.ok(box.left >= 0 && box.top >= 0 && box.right <= width && box.bottom <= height, `${where}: ${JSON.stringify(box)}`);
          assert.ok(box.width >= 0.6 * width || box.height >= 0.5 * height, `${where} is small: ${JSON.stringify(box)}`);
          assert.ok(!box.scrolls, where);
        }
      }
      await close(screen);
    }
  });

  test('a timed set of 20 by keyboard alone, each answer hidden until A', async () => {
    const expected = nativeJson(['--level', 'random', '--count', '20', '--seed', '2024']);
    const tab = await open(`${origin}/#present`, { width: 1920, height: 1080 });
    // The choices by keyboard: ランダム, 20 problems, the seed, 600 seconds, then 始める.
    await tab.focus('#present input[name=random]');
    await tab.keyboard.press('Space');
    await tab.focus('#present input[name=count]');
    await tab.keyboard.down('Control');
    await tab.keyboard.press('a');
    await tab.keyboard.up('Control');
    await tab.keyboard.type('20');
    await tab.keyboard.press('Tab');
    await tab.keyboard.type('2024');
    await tab.keyboard.press('Tab');
    await tab.keyboard.down('Control');
    await tab.keyboard.press('a');
    await tab.keyboard.up('Control');
    await tab.keyboard.type('600');
    await tab.keyboard.press('Enter');
    await atIndex(tab, 1);
    assert.match(tab.url(), /#present\?level=random&count=20&seed=2024&seconds=600&reveal=key$/);

    const readings = [];
    for (let i = 1; i <= 20; i++) {
      let now = await shown(tab);
      assert.equal(now.index, i);
      assert.equal(now.counter, `${i} / 20`);
      assertSame(now, expected[i - 1], `problem ${i}`);
      assert.ok(now.timer, 'the timer bar shows');
      assert.ok(now.answerHidden, `answer ${i} is hidden before A`);
      assert.ok(now.reading.length > 0);
      readings.push(now.reading);
      await tab.keyboard.press('a');
      now = await shown(tab);
      assert.ok(!now.answerHidden);
      assert.equal(now.answer, expected[i - 1].answer.trim());
      if (i === 3) {
        await tab.keyboard.press('h');
        assert.ok((await shown(tab)).steps > 0, 'H shows the steps');
        await tab.keyboard.press('h');
        assert.equal((await shown(tab)).steps, 0);
      }
      await tab.keyboard.press(['ArrowRight', 'PageDown', 'Space', 'Enter'][i % 4]);
    }
    // Past the last problem the set stays at its end; back, then first.
    assert.equal((await shown(tab)).index, 20);
    await tab.keyboard.press('PageUp');
    await atIndex(tab, 19);
    assert.ok((await shown(tab)).answerHidden, 'moving hides the answer');
    await tab.keyboard.press('ArrowLeft');
    await atIndex(tab, 18);
    await tab.keyboard.press('Home');
    await atIndex(tab, 1);
    // A key typed while an input method composes is the input method's.
    await tab.evaluate(() => {
      document.dispatchEvent(new KeyboardEvent('keydown', { key: 'ArrowRight', isComposing: true, bubbles: true }));
      document.dispatchEvent(new KeyboardEvent('keydown', { key: 'a', keyCode: 229, bubbles: true }));
    });
    let now = await shown(tab);
    assert.equal(now.index, 1);
    assert.ok(now.answerHidden);
    // Return on a focused button presses that button, not 次.
    await tab.focus('#present [data-action="reveal"]');
    await tab.keyboard.press('Enter');
    now = await shown(tab);
    assert.equal(now.index, 1);
    assert.ok(!now.answerHidden);
    // B blanks the screen and brings it back; so does the full stop.
    await tab.keyboard.press('b');
    assert.ok((await shown(tab)).blank);
    await tab.keyboard.press('.');
    assert.ok(!(await shown(tab)).blank);

    // F puts the screen in full screen; Esc leaves it, and only then the screen.
    await tab.keyboard.press('f');
    await tab.waitForFunction(() => document.fullscreenElement === document.querySelector('#present .stage'));
    await tab.keyboard.press('Escape');
    await tab.waitForFunction(() => document.fullscreenElement === null);
    assert.ok((await shown(tab)).stage);

    // Both themes, with the answer and with the steps.
    await tab.evaluate(axeSource);
    const axe = () =>
      tab.evaluate(async () => {
        const { violations } = await window.axe.run(document, { resultTypes: ['violations'] });
        return violations.map((rule) => `${rule.id}: ${rule.nodes.map((node) => node.target.join(' ')).join(', ')}`);
      });
    await tab.keyboard.press('h');
    assert.deepEqual(await axe(), []);
    await tab.$eval('#present input[name=chalkboard]', (box) => box.click());
    assert.ok(await tab.$eval('#present .stage', (stage) => stage.classList.contains('chalkboard')));
    assert.deepEqual(await axe(), []);

    // Esc leaves the screen for the choices, which hold the set's options.
    await tab.keyboard.press('Escape');
    now = await shown(tab);
    assert.ok(!now.stage);
    assert.equal(await tab.$eval('#present input[name=seed]', (field) => field.value), '2024');
    await close(tab);
  });

  test('the answer shows by itself after the seconds, then the next problem comes', async () => {
    const tab = await open(`${origin}/#present?level=4&count=2&seed=9&seconds=1&reveal=auto`);
    await atIndex(tab, 1);
    assert.ok((await shown(tab)).answerHidden);
    await tab.waitForFunction(() => !document.querySelector('#present [data-role="answer"]').hidden, { timeout: 30000 });
    await tab.waitForFunction(() => document.querySelector('#present [data-role="problem"]').dataset.index === '2', { timeout: 30000 });
    assert.ok((await shown(tab)).answerHidden);
    await close(tab);
  });

  test('the single file and the offline store have 提示 too', async () => {
    const stored = readFileSync(`${appFolder}/sw.js`, 'utf8');
    for (const name of ['present/present.mjs', 'present/present.css']) assert.ok(stored.includes(`'${name}'`), name);
    const expected = nativeJson(['--level', '5', '--count', '3', '--seed', '11']);
    const tab = await open(`file://${webBuild}/pelworth.html#present?level=5&count=3&seed=11`);
    await atIndex(tab, 1);
    assertSame(await shown(tab), expected[0], 'the first problem');
    await tab.keyboard.press('ArrowRight');
    await atIndex(tab, 2);
    assertSame(await shown(tab), expected[1], 'the second problem');
    await close(tab);
  });

  test('a tap on the right half goes on, on the left half back', async () => {
    const tab = await open(`${origin}/#present?level=2&count=5&seed=3`, { width: 1024, height: 768 });
    await atIndex(tab, 1);
    await tab.mouse.click(900, 300);
    await atIndex(tab, 2);
    await tab.mouse.click(100, 300);
    await atIndex(tab, 1);
    await close(tab);
  });

  test('この問題をプリント prints the problems shown, in order; 提示する shows a sheet', async () => {
    const args = ['--level', '1,7,16', '--count', '4', '--seed', '77'];
    const expected = nativeJson(args);
    const tab = await open(`${origin}/#present?level=1,7,16&count=4&seed=77`);
    const readings = [];
    for (let i = 1; i <= expected.length; i++) {
      await atIndex(tab, i);
      const now = await shown(tab);
      assertSame(now, expected[i - 1], `problem ${i}`);
      readings.push(now.reading);
      await tab.keyboard.press('ArrowRight');
    }
    await tab.click('#present [data-action="print-these"]');
    await tab.waitForFunction(
      (n) => !document.querySelector('#print').hidden && document.querySelectorAll('.preview .sheet:not(.key) li.problem math').length === n,
      {},
      expected.length,
    );
    const printed = await tab.$$eval('.preview .sheet:not(.key) li.problem math', (maths) => maths.map((math) => math.getAttribute('aria-label')));
    assert.deepEqual(printed, readings);
    // And back: プリント's 提示する shows the sheet's problems.
    await tab.click('#print [data-action="present"]');
    await atIndex(tab, 1);
    assert.match(tab.url(), /#present\?level=1%2C7%2C16&count=4&seed=77/);
    assertSame(await shown(tab), expected[0], 'the first problem');
    await close(tab);
  });
});
