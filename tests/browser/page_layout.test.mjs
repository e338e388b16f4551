// The web app's layout and small manners in Debian's Chromium (puppeteer-core), over the built
// app (build-web/web/) from a local server: every equation whole inside its box from 320 px to
// 1024 px and at 200 % zoom (the widest problem of each level, found among many seeds), 練習
// with a phone's keyboard up, the saved files' names, keeping the records, and the small faults
// of ドリル, プリント, 練習 and 成績. A core of the same build runs in node, so that the test
// knows the problems. Skipped (status 77) without a wasm build.

import assert from 'node:assert/strict';
import { existsSync, readFileSync } from 'node:fs';
import { createServer } from 'node:http';
import { extname, join, normalize } from 'node:path';
import { after, before, describe, test } from 'node:test';

const webBuild = process.env.PELWORTH_WEB_BUILD;
const appFolder = `${webBuild}/web`;
if (!existsSync(`${appFolder}/index.html`)) {
  console.log(`no web app in ${webBuild} (scripts/build-web makes it)`);
  process.exit(77);
}
const { default: puppeteer } = await import('puppeteer-core');
const { loadCore } = await import('../../web/core.mjs');
const core = await loadCore(readFileSync(`${appFolder}/pelworth.wasm`));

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
// Offline: the server drops every connection, as a cut network would, service workers' too.
let offline = false;
const server = createServer((request, response) => {
  if (offline) {
    request.socket.destroy();
    return;
  }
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
  browser = await puppeteer.launch({
    executablePath: process.env.PELWORTH_CHROMIUM || '/usr/bin/chromium',
    headless: true,
    args: ['--no-sandbox', '--disable-gpu', '--disable-quic', '--no-first-run', '--disable-background-networking', '--disable-component-update', '--disable-sync'],
  });
});
after(async () => {
  await browser?.close();
  server.close();
});

// A tab of its own (nothing stored), at `width` CSS pixels times `zoom` device pixels; console
// errors and page errors are kept, and dialogs accepted.
async function open(url, { width = 1024, height = 800, zoom = 1, touch = false, setup = null, timezone = null } = {}) {
  const context = await browser.createBrowserContext();
  const tab = await context.newPage();
  tab.problems = [];
  tab.dialogs = [];
  tab.on('console', (message) => message.type() === 'error' && tab.problems.push(`console: ${message.text()}`));
  tab.on('pageerror', (error) => tab.problems.push(`page: ${error.message}`));
  tab.on('dialog', async (dialog) => {
    tab.dialogs.push(dialog.message());
    await dialog.accept();
  });
  if (timezone) await tab.emulateTimezone(timezone);
  if (setup) await tab.evaluateOnNewDocument(setup);
  await tab.setViewport({ width: Math.round(width / zoom), height: Math.round(height / zoom), deviceScaleFactor: zoom, hasTouch: touch, isMobile: touch });
  await tab.goto(url);
  return tab;
}
async function close(tab) {
  const context = tab.browserContext();
  assert.deepEqual(tab.problems, [], tab.problems.join('\n'));
  await context.close();
}
const ready = (tab) => tab.waitForSelector('body[data-ready="true"]');
const practiceReady = (tab) => tab.waitForSelector('#practice [data-role="problem"][data-equation]');

// The levels, as the drill's ring goes through them: each position's problem says its level.
function levels() {
  const found = [];
  let state = core.drillStart(1n, 1);
  for (let step = 0; step < 100; step++) {
    const level = core.drillSet().problem.level;
    if (found.includes(level) && level === found[0]) break;
    if (!found.includes(level)) found.push(level);
    state = core.drillLevel();
    if (/ランダム/.test(state.caption)) state = core.drillLevel();
  }
  return found;
}
const LEVELS = levels();
const SEEDS = 80;

// Among SEEDS seeds per level, the one whose first problem is widest as the browser sets it.
async function widest(tab, problemOf) {
  const candidates = [];
  for (const level of LEVELS) {
    for (let seed = 0; seed < SEEDS; seed++) candidates.push({ level, seed, mathml: problemOf(level, BigInt(seed)).mathml });
  }
  const widths = await tab.evaluate((all) => {
    const scratch = document.createElement('div');
    scratch.style.position = 'absolute';
    scratch.style.left = '0';
    scratch.style.top = '0';
    scratch.style.fontSize = '50px';
    scratch.style.whiteSpace = 'nowrap';
    document.body.append(scratch);
    const measured = all.map((mathml) => {
      const template = document.createElement('template');
      template.innerHTML = mathml;
      const math = template.content.firstElementChild;
      scratch.replaceChildren(math);
      return math.getBoundingClientRect().width;
    });
    scratch.remove();
    return measured;
  }, candidates.map((candidate) => candidate.mathml));
  const chosen = new Map();
  candidates.forEach((candidate, i) => {
    if (!chosen.has(candidate.level) || widths[i] > chosen.get(candidate.level).width) chosen.set(candidate.level, { ...candidate, width: widths[i] });
  });
  return [...chosen.values()];
}

// Whether each <math> inside the boxes `selector` finds lies whole inside its box and the
// window, its first and last characters too, with nothing to scroll sideways.
function cutEquations(tab, selector) {
  return tab.evaluate((selector) => {
    const faults = [];
    const inside = (rect, box) => rect.left >= box.left - 0.5 && rect.right <= box.right + 0.5;
    const view = { left: 0, right: document.documentElement.clientWidth };
    if (document.documentElement.scrollWidth > document.documentElement.clientWidth) faults.push(`the page scrolls sideways by ${document.documentElement.scrollWidth - document.documentElement.clientWidth}`);
    for (const box of document.querySelectorAll(selector)) {
      if (box.scrollWidth > box.clientWidth) faults.push(`${selector} scrolls by ${box.scrollWidth - box.clientWidth}`);
      const boxRect = box.getBoundingClientRect();
      for (const math of box.querySelectorAll('math')) {
        const rect = math.getBoundingClientRect();
        if (!inside(rect, boxRect) || !inside(rect, view)) faults.push(`${math.getAttribute('aria-label')}: ${rect.left}–${rect.right} outside ${boxRect.left}–${boxRect.right}`);
        const texts = [];
        const walker = document.createTreeWalker(math, NodeFilter.SHOW_TEXT);
        while (walker.nextNode()) if (walker.currentNode.data.trim()) texts.push(walker.currentNode);
        for (const [node, at] of [[texts[0], 0], [texts.at(-1), texts.at(-1).data.length - 1]]) {
          const range = document.createRange();
          range.setStart(node, at);
          range.setEnd(node, at + 1);
          const char = range.getBoundingClientRect();
          if (!inside(char, boxRect) || !inside(char, view)) faults.push(`「${node.data[at]}」 of ${math.getAttribute('aria-label')} is cut`);
        }
      }
    }
    return faults;
  }, selector);
}

const SIZES = [
  { width: 320 },
  { width: 360 },
  { width: 400 },
  { width: 520 },
  { width: 768 },
  { width: 1024 },
  { width: 720, zoom: 2 },
  { width: 1024, zoom: 2 },
];
const viewport = ({ width, zoom = 1 }) => ({ width: Math.round(width / zoom), height: 700, deviceScaleFactor: zoom });
// A new size, and two frames for the boxes' observers to fit their equations again.
async function resize(tab, size) {
  await tab.setViewport(viewport(size));
  for (let frame = 0; frame < 2; frame++) await tab.evaluate(() => new Promise((done) => requestAnimationFrame(() => done())));
}
const sizeName = ({ width, zoom = 1 }) => (zoom === 1 ? `${width} px` : `${width} px at ${zoom * 100} %`);

describe('every equation shows whole, without scrolling', () => {
  test('ドリル: the widest problem of each level and its steps, at every width', async () => {
    const tab = await open(`${origin}/#drill`);
    await ready(tab);
    const chosen = await widest(tab, (level, seed) => {
      core.drillStart(seed, level);
      return core.drillSet().problem;
    });
    const faults = [];
    for (const { level, seed } of chosen) {
      await tab.setViewport(viewport(SIZES[0]));
      await tab.evaluate((hash) => (location.hash = hash), `#drill?level=${level}&seed=${seed}`);
      await tab.waitForFunction((level) => document.querySelector('#drill [data-role="problem"]').dataset.level === String(level) && document.querySelector('#drill [data-role="problem"] math'), {}, level);
      await tab.click('#drill [data-action="steps"]');
      await tab.waitForSelector('#drill-steps:not([hidden]) li math');
      // The window made wider and narrower again, as a turned tablet or a zoom does.
      for (const size of [...SIZES, SIZES[0]]) {
        await resize(tab, size);
        for (const fault of await cutEquations(tab, '#drill [data-role="problem"]')) faults.push(`${sizeName(size)} level ${level} seed ${seed}: ${fault}`);
        for (const fault of await cutEquations(tab, '#drill-steps li')) faults.push(`${sizeName(size)} level ${level} seed ${seed} steps: ${fault}`);
      }
    }
    assert.deepEqual(faults, []);
    await close(tab);
  });

  test('練習 in the app and on its own page: the widest first problem of each level, at every width', async () => {
    const tab = await open(`${origin}/#practice`);
    await practiceReady(tab);
    const chosen = await widest(tab, (level, seed) => core.practiceStart(seed, level, '名前なし', []).problem);
    const faults = [];
    for (const { level, seed } of chosen) {
      await tab.setViewport(viewport(SIZES[0]));
      await tab.evaluate((hash) => (location.hash = hash), `#practice?level=${level}&seed=${seed}`);
      const equation = core.practiceStart(BigInt(seed), level, '名前なし', []).problem.equation;
      await tab.waitForFunction((equation) => document.querySelector('#practice [data-role="problem"]')?.dataset.equation === equation, {}, equation);
      for (const size of [...SIZES, SIZES[0]]) {
        await resize(tab, size);
        for (const fault of await cutEquations(tab, '#practice [data-role="problem"]')) faults.push(`app ${sizeName(size)} level ${level} seed ${seed}: ${fault}`);
      }
    }
    await close(tab);
    // The page of its own has 練習's style only; a phone's width.
    for (const width of [320]) {
      for (const { level, seed } of chosen) {
        const own = await open(`${origin}/practice/index.html#practice?level=${level}&seed=${seed}`, { width });
        await practiceReady(own);
        for (const fault of await cutEquations(own, '#practice [data-role="problem"]')) faults.push(`own page ${width} px level ${level} seed ${seed}: ${fault}`);
        await close(own);
      }
    }
    assert.deepEqual(faults, []);
  });

  test('練習: 解き方 after a wrong answer to the widest last-level problem, at 320 px', async () => {
    const level = LEVELS.at(-1);
    const chosen = [];
    for (let seed = 0; seed < SEEDS; seed++) chosen.push({ seed, length: core.practiceStart(BigInt(seed), level, '名前なし', []).problem.equation.length });
    const { seed } = chosen.sort((a, b) => b.length - a.length)[0];
    const problem = core.practiceStart(BigInt(seed), level, '名前なし', []).problem;
    const tab = await open(`${origin}/#practice?level=${level}&seed=${seed}`, { width: 320 });
    await practiceReady(tab);
    await tab.type('#practice [data-role="answer"]', String(problem.x + 1));
    await tab.keyboard.press('Enter');
    await tab.waitForSelector('#practice [data-action="steps"]:not([disabled])');
    await tab.click('#practice [data-action="steps"]');
    await tab.waitForSelector('#practice [data-role="steps"]:not([hidden]) li math');
    assert.deepEqual(await cutEquations(tab, '#practice [data-role="steps"] li'), []);
    // Each step says what is done, then the equation it gives, in the list's own colours.
    const step = await tab.$eval('#practice [data-role="steps"] li', (item) => ({
      first: item.firstElementChild.className,
      background: getComputedStyle(item.firstElementChild).backgroundColor,
      border: getComputedStyle(item.firstElementChild).borderBottomStyle,
    }));
    assert.deepEqual(step, { first: 'step-note', background: 'rgba(0, 0, 0, 0)', border: 'none' });
    await close(tab);
  });
});

describe('練習 with a phone keyboard up (360 × 400)', () => {
  const inView = (tab, selectors) =>
    tab.evaluate((selectors) => {
      const height = window.visualViewport.height;
      return selectors.filter((selector) => {
        const rect = document.querySelector(selector).getBoundingClientRect();
        return rect.top < 0 || rect.bottom > height;
      });
    }, selectors);

  for (const [name, url] of [
    ['in the app', (query) => `${origin}/#practice?${query}`],
    ['on its own page', (query) => `${origin}/practice/index.html#practice?${query}`],
  ]) {
    test(`${name}: the field, the verdict and 次へ stay in view; 答え合わせ and 次へ by touch`, async () => {
      const tab = await open(url('level=3&seed=4'), { width: 360, height: 400, touch: true });
      await practiceReady(tab);
      let mirror = core.practiceStart(4n, 3, '名前なし', []);
      const field = '#practice [data-role="answer"]';
      assert.equal(await tab.$eval(field, (input) => input.inputMode), 'text');
      // Wrong by Return: the verdict, the field and the way on are in view.
      await tab.type(field, String(mirror.problem.x + 1));
      await tab.keyboard.press('Enter');
      mirror = core.practiceEnter(String(mirror.problem.x + 1));
      await tab.waitForSelector('#practice [data-role="verdict"][data-result="wrong"]');
      assert.deepEqual(await inView(tab, [field, '#practice [data-role="verdict"]', '#practice [data-action="next"]', '#practice [data-action="check"]']), []);
      // Right by touch: 答え合わせ.
      await tab.$eval(field, (input) => input.select());
      await tab.type(field, String(mirror.problem.x));
      await tab.tap('#practice [data-action="check"]');
      mirror = core.practiceEnter(String(mirror.problem.x));
      await tab.waitForSelector('#practice [data-role="verdict"][data-result="correct"]');
      assert.deepEqual(await inView(tab, [field, '#practice [data-role="verdict"]', '#practice [data-action="next"]']), []);
      // 次へ: the next problem, the course's own.
      await tab.tap('#practice [data-action="next"]');
      mirror = core.practiceEnter(String(mirror.problem.x));
      await tab.waitForFunction((equation) => document.querySelector('#practice [data-role="problem"]').dataset.equation === equation, {}, mirror.problem.equation);
      assert.equal(await tab.$eval('#practice [data-action="next"]', (button) => button.disabled), true);
      await close(tab);
    });
  }
});

describe('ドリル and プリント', () => {
  test('C without a problem keeps the clipboard; C then L leaves no word about the old problem', async () => {
    const tab = await open(`${origin}/#drill`, {
      setup: () => {
        window.copies = 0;
        document.addEventListener('copy', () => window.copies++, true);
      },
    });
    await ready(tab);
    const status = () => tab.$eval('#drill .status', (line) => line.textContent);
    // No problem before 出題: nothing to copy.
    assert.equal(await tab.$eval('#drill [data-role="problem"]', (box) => box.childElementCount), 0);
    await tab.keyboard.press('c');
    await tab.waitForFunction(() => document.querySelector('#drill .status').textContent !== '');
    assert.equal(await tab.evaluate(() => window.copies), 0);
    assert.doesNotMatch(await status(), /コピーしました/);

    await tab.evaluate(() => (location.hash = '#drill?level=2&seed=5'));
    await tab.waitForSelector('#drill [data-role="problem"] math');
    await tab.keyboard.press('c');
    await tab.waitForFunction(() => document.querySelector('#drill .status').textContent === 'コピーしました。');
    assert.equal(await tab.evaluate(() => window.copies), 1);
    await tab.keyboard.press('l');
    assert.equal(await status(), '');
    await close(tab);
  });

  test('a level box takes a click at once when ランダム is unticked', async () => {
    const tab = await open(`${origin}/#print?level=random&count=2&seed=1`);
    await tab.waitForSelector('#print .preview .sheet');
    // Unticked, and a box clicked in the same moment, before any preview is made.
    const box = await tab.evaluate(() => {
      document.querySelector('#print input[name="random"]').click();
      const five = document.querySelector('#print input[name="level"][value="5"]');
      five.click();
      return { disabled: five.disabled, checked: five.checked };
    });
    assert.deepEqual(box, { disabled: false, checked: true });
    await close(tab);
  });

  test('saved sheets are named for what they hold, on the local date', async () => {
    const setup = () => {
      window.saved = [];
      const click = HTMLAnchorElement.prototype.click;
      HTMLAnchorElement.prototype.click = function () {
        if (!this.download) return click.call(this);
        window.saved.push(this.download);
      };
    };
    // 08:00 in Tokyo is still yesterday in UTC.
    const tab = await open(`${origin}/#print?level=1-3,7&versions=2&count=2&seed=1`, { setup, timezone: 'Asia/Tokyo' });
    await tab.waitForSelector('#print .preview .sheet');
    const local = await tab.evaluate(() => {
      const now = new Date();
      return `${now.getFullYear()}${String(now.getMonth() + 1).padStart(2, '0')}${String(now.getDate()).padStart(2, '0')}`;
    });
    for (const format of ['html', 'gift']) {
      await tab.click(`[data-download="${format}"]`);
    }
    await tab.evaluate((hash) => (location.hash = hash), '#print?level=9&count=2&seed=1');
    await tab.waitForFunction(() => document.querySelector('#print input[name="level"][value="9"]').checked);
    await tab.click('[data-download="html"]');
    await tab.waitForFunction(() => window.saved.length === 3);
    const saved = await tab.evaluate(() => window.saved);
    assert.match(saved[0], new RegExp(`^プリント_レベル1-3,7_2版_${local}-\\d{4}\\.html$`));
    assert.match(saved[1], new RegExp(`^プリント_レベル1-3,7_2版_${local}-\\d{4}\\.gift\\.txt$`));
    assert.match(saved[2], new RegExp(`^プリント_レベル9_${local}-\\d{4}\\.html$`));
    await close(tab);
  });
});

describe('練習 and 成績', () => {
  test('the arrow keys on レベル go on choosing; 成績 opens on the level practised and closes with Esc', async () => {
    const tab = await open(`${origin}/#practice?level=3&seed=4`);
    await practiceReady(tab);
    await tab.focus('#practice [data-role="level"]');
    await tab.keyboard.press('ArrowDown');
    await tab.keyboard.press('ArrowDown');
    const now = await tab.evaluate(() => ({ focus: document.activeElement.dataset.role, level: document.querySelector('#practice [data-role="level"]').value }));
    assert.deepEqual(now, { focus: 'level', level: '5' });
    await tab.click('#practice [data-action="progress"]');
    await tab.waitForSelector('#practice [data-role="records"]:not([hidden]) svg');
    assert.equal(await tab.$eval('#practice [data-role="chart-level"]', (select) => select.value), '5');
    await tab.focus('#practice [data-role="chart-level"]');
    await tab.keyboard.press('Escape');
    const closed = await tab.evaluate(() => ({ hidden: document.querySelector('#practice [data-role="records"]').hidden, focus: document.activeElement.dataset.action }));
    assert.deepEqual(closed, { hidden: true, focus: 'progress' });
    await close(tab);
  });

  test('a name written right to left leaves the words around it in their order', async () => {
    const tab = await open(`${origin}/practice/index.html#practice?level=1&seed=2`);
    await practiceReady(tab);
    const name = '\u202Eあいう';
    await tab.$eval('#practice [data-role="pupil"]', (input, name) => {
      input.value = name;
      input.dispatchEvent(new Event('change'));
    }, name);
    await practiceReady(tab);
    const x = await tab.$eval('#practice [data-role="problem"]', (box) => box.dataset.equation);
    assert.ok(x);
    await tab.type('#practice [data-role="answer"]', '1');
    await tab.keyboard.press('Enter');
    await tab.waitForSelector('#practice [data-role="verdict"][data-result]');
    await tab.click('#practice [data-action="progress"]');
    await tab.waitForSelector('#practice [data-role="chart-pupil"] option');
    await tab.click('#practice [data-action="delete"]');
    await tab.waitForFunction(() => /消しました/.test(document.querySelector('#practice [data-role="records-status"]').textContent));
    // 」 stands left of 消, as it is written, whatever the name holds.
    const order = await tab.$eval('#practice [data-role="records-status"]', (line) => {
      const text = line.firstChild;
      const at = (i) => {
        const range = document.createRange();
        range.setStart(text, i);
        range.setEnd(text, i + 1);
        return range.getBoundingClientRect().left;
      };
      return { quote: at(text.data.indexOf('」')), word: at(text.data.indexOf('消')) };
    });
    assert.ok(order.quote < order.word, JSON.stringify(order));
    await close(tab);
  });

  test('the chart keeps its date labels inside it', async () => {
    const tab = await open(`${origin}/practice/index.html`, { width: 360 });
    await practiceReady(tab);
    const spill = await tab.evaluate(async () => {
      const { shareChart } = await import('./chart.mjs');
      const days = [
        { day: '2026-11-30', answers: 10, right: 5 },
        { day: '2026-12-05', answers: 10, right: 7 },
        { day: '2026-12-31', answers: 10, right: 9 },
      ];
      const svg = shareChart(days, 'test');
      document.querySelector('#practice').append(svg);
      const box = svg.getBoundingClientRect();
      return [...svg.querySelectorAll('text')]
        .map((text) => ({ text: text.textContent, rect: text.getBoundingClientRect() }))
        .filter(({ rect }) => rect.left < box.left - 0.5 || rect.right > box.right + 0.5)
        .map(({ text }) => text);
    });
    assert.deepEqual(spill, []);
    await close(tab);
  });

  test('a notice that comes late leaves the exercise where it was', async () => {
    const tab = await open(`${origin}/#practice?level=2&seed=3`);
    await practiceReady(tab);
    const top = () => tab.$eval('#practice [data-role="problem"]', (box) => box.getBoundingClientRect().top);
    const before = await top();
    // Writing fails from now on: the page says so.
    await tab.evaluate(() => {
      IDBObjectStore.prototype.add = () => {
        throw new DOMException('refused', 'QuotaExceededError');
      };
      IDBObjectStore.prototype.put = IDBObjectStore.prototype.add;
    });
    await tab.type('#practice [data-role="answer"]', '1');
    await tab.keyboard.press('Enter');
    await tab.waitForSelector('#practice [data-role="notice"]:not([hidden])');
    assert.equal(await top(), before);
    await close(tab);
  });
});

describe('keeping the records', () => {
  const storage = (persisted) => `(() => {
    window.persistAsked = 0;
    const storage = navigator.storage;
    storage.persisted = async () => window.persistAsked > 0 && ${persisted};
    storage.persist = async () => { window.persistAsked++; return ${persisted}; };
  })()`;
  for (const [persisted, words] of [
    [false, /ホーム画面に追加/],
    [true, /ずっと保存されます/],
  ]) {
    test(`storage ${persisted ? 'kept for good' : 'not kept for good'}: asked after the first answer, and said`, async () => {
      const tab = await open(`${origin}/#practice?level=1&seed=1`, { setup: storage(persisted) });
      await practiceReady(tab);
      await tab.type('#practice [data-role="answer"]', '0');
      await tab.keyboard.press('Enter');
      await tab.waitForSelector('#practice [data-role="verdict"][data-result]');
      await tab.waitForFunction(() => window.persistAsked === 1);
      await tab.waitForFunction((words) => new RegExp(words).test(document.querySelector('#practice [data-role="keeping"]').textContent), {}, words.source);
      // Answers of today only: no reminder to write them out yet.
      assert.doesNotMatch(await tab.$eval('#practice [data-role="keeping"]', (line) => line.textContent), /書き出していません|日たちました/);
      await close(tab);
    });
  }

  test('a pupil whose records were written out long ago is reminded until they are written out', async () => {
    const tab = await open(`${origin}/#practice?level=1&seed=1`, { setup: storage(false) });
    await practiceReady(tab);
    await tab.type('#practice [data-role="answer"]', '0');
    await tab.keyboard.press('Enter');
    await tab.waitForSelector('#practice [data-role="verdict"][data-result]');
    // Last written out 30 days ago.
    await tab.evaluate(() => localStorage.setItem('pelworth.practice.exported', String(Date.now() - 30 * 24 * 60 * 60 * 1000)));
    await tab.reload();
    await practiceReady(tab);
    const keeping = () => tab.$eval('#practice [data-role="keeping"]', (line) => line.textContent);
    await tab.waitForFunction(() => /30 日/.test(document.querySelector('#practice [data-role="keeping"]').textContent));
    await tab.click('#practice [data-action="progress"]');
    await tab.click('#practice [data-action="export"]');
    await tab.waitForFunction(() => !/日たちました/.test(document.querySelector('#practice [data-role="keeping"]').textContent));
    assert.match(await keeping(), /ホーム画面/);
    await close(tab);
  });
});

describe('offline and the page policy', () => {
  test('…/practice/ opens offline, as …/practice/index.html does', async () => {
    const tab = await open(`${origin}/`);
    await ready(tab);
    await tab.evaluate(() => navigator.serviceWorker.ready);
    await tab.reload();
    await ready(tab);
    await tab.waitForFunction(() => navigator.serviceWorker.controller !== null);
    await tab.setOfflineMode(true);
    offline = true;
    try {
      await tab.goto(`${origin}/practice/`);
      await practiceReady(tab);
    } finally {
      offline = false;
      await tab.setOfflineMode(false);
    }
    await close(tab);
  });

  test('the served page names only directives every engine knows, and fetches the core once', async () => {
    const context = await browser.createBrowserContext();
    const fresh = await context.newPage();
    const cores = [];
    fresh.on('request', (request) => request.url().endsWith('/pelworth.wasm') && cores.push(request.resourceType()));
    await fresh.goto(`${origin}/`);
    await ready(fresh);
    const policy = await fresh.$eval('meta[http-equiv="Content-Security-Policy"]', (meta) => meta.content);
    assert.doesNotMatch(policy, /manifest-src/);
    assert.equal(cores.length, 1, cores.join(', '));
    await context.close();
  });
});
