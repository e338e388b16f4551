// 練習 in Debian's Chromium (puppeteer-core): a pupil's session by keyboard alone, each answer
// in IndexedDB before its verdict shows, a reload and a killed browser losing nothing, storage
// refused, 成績 with its chart and CSV, the records' file taken to the desktop's records and
// back without duplicates, axe-core at 360 px and 200 % zoom, and 練習 as the app's third
// part. A core of the same build runs beside the page in node, so the test knows each problem's answer without the page
// telling it. Skipped (status 77) without a wasm build.

import assert from 'node:assert/strict';
import { execFileSync } from 'node:child_process';
import { existsSync, mkdtempSync, readFileSync, rmSync, writeFileSync } from 'node:fs';
import { createServer } from 'node:http';
import { createRequire } from 'node:module';
import { tmpdir } from 'node:os';
import { extname, join, normalize } from 'node:path';
import { after, before, describe, test } from 'node:test';

const webBuild = process.env.PELWORTH_WEB_BUILD;
const coreWasm = `${webBuild}/pelworth.wasm`;
if (!existsSync(coreWasm)) {
  console.log(`no wasm build at ${coreWasm} (scripts/build-web makes it)`);
  process.exit(77);
}
const { launchPuppeteer } = await import('./engines.mjs');
const { loadCore } = await import('../../web/core.mjs');
const core = await loadCore(readFileSync(coreWasm));
const recordsTool = process.env.PELWORTH_RECORDS_TOOL;
const axeSource = readFileSync(createRequire(import.meta.url).resolve('axe-core/axe.min.js'), 'utf8');
const webFolder = new URL('../../web/', import.meta.url).pathname;
const folder = mkdtempSync(join(tmpdir(), 'pelworth-practice-'));

// The app's files as a school's static server gives them, the core beside them; under /app/
// the built app, whose shell mounts 練習 beside ドリル and プリント.
const appFolder = `${webBuild}/web/`;
const types = { '.html': 'text/html', '.mjs': 'text/javascript', '.js': 'text/javascript', '.css': 'text/css', '.wasm': 'application/wasm' };
const server = createServer((request, response) => {
  const path = normalize(decodeURIComponent(new URL(request.url, 'http://x').pathname));
  const file = path === '/pelworth.wasm' ? coreWasm : path.startsWith('/app/') ? join(appFolder, path.slice('/app/'.length)) : join(webFolder, path);
  if (!file.startsWith(webFolder) && !file.startsWith(appFolder) && file !== coreWasm) {
    response.writeHead(403).end();
    return;
  }
  try {
    const body = readFileSync(file);
    response.writeHead(200, { 'content-type': types[extname(file)] ?? 'application/octet-stream' }).end(body);
  } catch {
    response.writeHead(404).end();
  }
});
await new Promise((done) => server.listen(0, '127.0.0.1', done));
const origin = `http://127.0.0.1:${server.address().port}`;
const page = (query = '') => `${origin}/practice/index.html${query ? `#practice?${query}` : ''}`;

let browser;

before(async () => {
  browser = await launchPuppeteer();
});
after(async () => {
  await browser?.close();
  server.close();
  rmSync(folder, { recursive: true, force: true });
});

// A tab in a browser context of its own (nothing stored) unless `context` is given; every
// request outside the origin, console error and dialog is noted, and downloads are kept.
async function open(url, { context, setup, within = browser, confirm = true } = {}) {
  const tabContext = context ?? (await within.createBrowserContext());
  const tab = await tabContext.newPage();
  const seen = { errors: [], dialogs: [], foreign: [] };
  await tab.evaluateOnNewDocument(() => {
    // What a download saves, taken from its Blob (the page's policy lets it fetch nothing).
    window.downloads = [];
    const blobs = new Map();
    const createObjectURL = URL.createObjectURL;
    URL.createObjectURL = (blob) => {
      const url = createObjectURL(blob);
      blobs.set(url, blob);
      return url;
    };
    const click = HTMLAnchorElement.prototype.click;
    HTMLAnchorElement.prototype.click = function () {
      if (!this.download) return click.call(this);
      const name = this.download;
      window.downloads.push(blobs.get(this.href).arrayBuffer().then((bytes) => ({ name, bytes: [...new Uint8Array(bytes)] })));
    };
  });
  if (setup) await tab.evaluateOnNewDocument(setup);
  tab.on('request', (request) => {
    if (!request.url().startsWith(origin) && !request.url().startsWith('blob:') && !request.url().startsWith('data:')) seen.foreign.push(request.url());
  });
  tab.on('console', (message) => {
    if (message.type() === 'error') seen.errors.push(message.text());
  });
  tab.on('pageerror', (error) => seen.errors.push(String(error)));
  tab.on('dialog', async (dialog) => {
    seen.dialogs.push(dialog.message());
    await (confirm ? dialog.accept() : dialog.dismiss());
  });
  await tab.goto(url, { waitUntil: 'load' });
  await tab.waitForSelector('[data-role="problem"][data-equation]');
  return { tab, seen, context: tabContext };
}

const equationOf = (tab) => tab.$eval('[data-role="problem"]', (problem) => problem.dataset.equation);
const resultOf = (tab) => tab.$eval('[data-role="verdict"]', (verdict) => verdict.dataset.result ?? 'none');
const verdictOf = (tab) => tab.$eval('[data-role="verdict"]', (verdict) => verdict.textContent);
const focused = (tab) => tab.evaluate(() => document.activeElement?.dataset.role ?? document.activeElement?.dataset.action ?? document.activeElement?.tagName);

// The stored answers, read from IndexedDB as another script of the origin would.
function storedAnswers(tab) {
  return tab.evaluate(
    () =>
      new Promise((resolve, reject) => {
        const request = indexedDB.open('pelworth');
        request.onerror = () => reject(request.error);
        request.onsuccess = () => {
          const all = request.result.transaction('answers').objectStore('answers').getAll();
          all.onsuccess = () => {
            request.result.close();
            resolve(all.result);
          };
        };
      }),
  );
}

// Types `text` by keyboard into the focused field (over what it holds) and presses Return.
async function answer(tab, text) {
  assert.equal(await focused(tab), 'answer');
  await tab.keyboard.down('Control');
  await tab.keyboard.press('KeyA');
  await tab.keyboard.up('Control');
  await tab.keyboard.type(text);
  await tab.keyboard.press('Enter');
  await tab.waitForFunction(() => document.querySelector('[data-role="verdict"]').dataset.result !== undefined || document.querySelector('[data-role="answer"]').value === '');
}
async function goOn(tab) {
  const before = await tab.$eval('[data-role="problem"]', (problem) => problem.innerHTML);
  await tab.keyboard.press('Enter');
  await tab.waitForFunction((html) => document.querySelector('[data-role="problem"]').innerHTML !== html || document.querySelector('[data-role="verdict"]').dataset.result === undefined, {}, before);
}

async function downloads(tab) {
  await tab.waitForFunction(() => window.downloads.length > 0);
  return tab.evaluate(async () => {
    const all = await Promise.all(window.downloads);
    window.downloads = [];
    return all;
  });
}

async function axeViolations(tab) {
  await tab.evaluate(axeSource);
  return tab.evaluate(async () => {
    const { violations } = await window.axe.run(document, { resultTypes: ['violations'] });
    return violations.map((rule) => `${rule.id}: ${rule.nodes.map((node) => node.target.join(' ')).join(', ')}`);
  });
}

const fullWidth = (x) => String(x).replace('-', '－').replace(/[0-9]/g, (d) => String.fromCharCode(0xff10 + Number(d)));

describe('a session by keyboard alone', () => {
  test('right, wrong, 解き方, a full-width second try by an input method, the wrong one back as the third after', async () => {
    const { tab, seen } = await open(page('level=3&seed=4'));
    // The same course in node: the page must show what it shows.
    let mirror = core.practiceStart(4n, 3, '名前なし', []);
    assert.equal(await equationOf(tab), mirror.problem.equation);
    assert.equal(await focused(tab), 'answer');
    assert.match(await tab.$eval('[data-role="problem"] math', (math) => math.getAttribute('aria-label')), /エックス/);

    await answer(tab, String(mirror.problem.x));
    mirror = core.practiceEnter(String(mirror.problem.x));
    assert.equal(await resultOf(tab), 'correct');
    assert.equal(await verdictOf(tab), '○ 正解');
    assert.equal((await storedAnswers(tab)).length, 1, 'stored before the verdict showed');
    await goOn(tab);
    mirror = core.practiceEnter(String(mirror.problem.x));
    assert.equal(await equationOf(tab), mirror.problem.equation);

    const wrongOne = mirror.problem.equation;
    const x = mirror.problem.x;
    await answer(tab, String(x + 1));
    mirror = core.practiceEnter(String(x + 1));
    assert.equal(await resultOf(tab), 'wrong');
    assert.equal(await verdictOf(tab), '× ちがいます');
    assert.equal((await storedAnswers(tab)).length, 2);

    // 解き方 by Tab and Space; the field has the focus again.
    await tab.keyboard.press('Tab');
    assert.equal(await focused(tab), 'steps');
    await tab.keyboard.press('Space');
    await tab.waitForSelector('[data-role="steps"]:not([hidden]) li math');
    assert.equal(await focused(tab), 'answer');

    // A hint is not counted: nothing stored.
    await answer(tab, '1.5');
    assert.equal(await resultOf(tab), 'invalid');
    assert.equal(await verdictOf(tab), '整数で答えましょう');
    assert.equal((await storedAnswers(tab)).length, 2);
    mirror = core.practiceEnter('1.5');

    // The input method's Enter settles its text and checks nothing.
    const typed = `ｘ＝${fullWidth(x)}`;
    await tab.$eval('[data-role="answer"]', (input) => input.select());
    const cdp = await tab.createCDPSession();
    await cdp.send('Input.imeSetComposition', { text: typed, selectionStart: typed.length, selectionEnd: typed.length });
    await cdp.send('Input.dispatchKeyEvent', { type: 'rawKeyDown', key: 'Enter', code: 'Enter', windowsVirtualKeyCode: 229 });
    await cdp.send('Input.insertText', { text: typed });
    await cdp.send('Input.dispatchKeyEvent', { type: 'keyUp', key: 'Enter', code: 'Enter', windowsVirtualKeyCode: 13 });
    for (const init of [{ isComposing: true }, { keyCode: 229 }]) {
      await tab.$eval('[data-role="answer"]', (input, init) => input.dispatchEvent(new KeyboardEvent('keydown', { key: 'Enter', bubbles: true, ...init })), init);
    }
    assert.equal(await resultOf(tab), 'invalid', 'still the last verdict');
    await tab.keyboard.press('Enter');
    await tab.waitForFunction(() => document.querySelector('[data-role="verdict"]').dataset.result === 'correct');
    mirror = core.practiceEnter(typed);
    const stored = await storedAnswers(tab);
    assert.equal(stored.length, 3);
    const last = stored.at(-1);
    assert.deepEqual(
      { pupil: last.pupil, level: last.level, equation: last.equation, typed: last.typed, correct: last.correct, attempt: last.attempt },
      { pupil: '名前なし', level: 3, equation: wrongOne, typed, correct: 1, attempt: 2 },
    );
    assert.match(last.answered_at, /^\d{4}-\d\d-\d\dT\d\d:\d\d:\d\d[+-]\d\d:\d\d$/);
    assert.ok(last.seconds >= 0);
    assert.deepEqual(Object.keys(last).sort(), ['answered_at', 'attempt', 'correct', 'equation', 'id', 'level', 'pupil', 'seconds', 'typed']);

    // Two problems, then the wrong one comes back.
    for (let i = 0; i < 3; i++) {
      await goOn(tab);
      mirror = core.practiceEnter(String(mirror.problem.x));
      assert.equal(await equationOf(tab), mirror.problem.equation);
      if (i < 2) {
        await answer(tab, String(mirror.problem.x));
        mirror = core.practiceEnter(String(mirror.problem.x));
      }
    }
    assert.equal(await equationOf(tab), wrongOne);
    assert.equal(mirror.repeat, true);
    assert.match(await tab.$eval('[data-role="progress"]', (line) => line.textContent), /^レベル 3　連続正解 \d+　最近の10問 [○×]+/);
    assert.deepEqual(seen.errors, []);
    assert.deepEqual(seen.foreign, []);
    await tab.close();
  });

  test('a reload and a killed browser lose nothing answered', async () => {
    const profile = join(folder, 'profile');
    let own = await launchPuppeteer({ userDataDir: profile });
    let { tab } = await open(page('level=1&seed=9'), { context: own.defaultBrowserContext() });
    let mirror = core.practiceStart(9n, 1, '名前なし', []);
    for (let i = 0; i < 3; i++) {
      await answer(tab, String(mirror.problem.x));
      mirror = core.practiceEnter(String(mirror.problem.x));
      await goOn(tab);
      mirror = core.practiceEnter('');
    }
    await tab.reload({ waitUntil: 'load' });
    await tab.waitForSelector('[data-role="problem"][data-equation]');
    assert.equal((await storedAnswers(tab)).length, 3);
    await answer(tab, '0');
    assert.equal((await storedAnswers(tab)).length, 4);
    own.process().kill('SIGKILL');
    await new Promise((done) => own.process().once('exit', done));
    own = await launchPuppeteer({ userDataDir: profile });
    ({ tab } = await open(page(), { context: own.defaultBrowserContext() }));
    assert.equal((await storedAnswers(tab)).length, 4);
    await own.close();
  });

  test('storage refused: one line, and practice goes on', async () => {
    const { tab, seen } = await open(page('level=2&seed=3'), {
      setup: () => {
        Object.defineProperty(window, 'indexedDB', {
          get() {
            throw new DOMException('storage is blocked', 'SecurityError');
          },
        });
      },
    });
    const notice = await tab.$eval('[data-role="notice"]', (line) => (line.hidden ? '' : line.textContent));
    assert.match(notice, /^この画面では保存が許可されていません。答えは記録されません（練習は続けられます）。$/);
    const mirror = core.practiceStart(3n, 2, '名前なし', []);
    await answer(tab, String(mirror.problem.x));
    assert.equal(await resultOf(tab), 'correct');
    assert.deepEqual(seen.errors, []);
    await tab.close();
  });

  test('the address\'s choices are read, a broken one opens the defaults with a note', async () => {
    const { tab } = await open(page('level=99&seed=-1'));
    assert.match(await tab.$eval('[data-role="notice"]', (line) => line.textContent), /アドレス/);
    assert.equal(await tab.$eval('[data-role="level"]', (select) => select.value), '20');
    await tab.close();
  });
});

describe('練習 in the app', () => {
  // The shell's top bar reaches 練習 as it reaches ドリル and プリント, and the address's
  // choices are the page's own; going to another part and back keeps the pupil's place.
  test('#practice?level=N&seed=S mounts the same course, its answers stored, kept across the parts', { skip: !existsSync(`${appFolder}index.html`) }, async () => {
    const context = await browser.createBrowserContext();
    const tab = await context.newPage();
    const errors = [];
    tab.on('pageerror', (error) => errors.push(String(error)));
    tab.on('console', (message) => message.type() === 'error' && errors.push(message.text()));
    await tab.goto(`${origin}/app/index.html#practice?level=3&seed=4`);
    await tab.waitForSelector('#practice [data-role="problem"][data-equation]');
    const mirror = core.practiceStart(4n, 3, '名前なし', []);
    const equation = () => tab.$eval('#practice [data-role="problem"]', (problem) => problem.dataset.equation);
    assert.equal(await equation(), mirror.problem.equation);
    assert.equal(await tab.$eval('nav a[aria-current="page"]', (link) => link.textContent), '練習');
    assert.equal(await tab.$eval('#drill', (part) => part.hidden), true);
    assert.match(await tab.title(), /^練習/);

    await answer(tab, String(mirror.problem.x));
    assert.equal(await tab.$eval('#practice [data-role="verdict"]', (verdict) => verdict.dataset.result), 'correct');
    assert.equal((await storedAnswers(tab)).length, 1);

    await tab.click('nav a[data-part="drill"]');
    await tab.waitForSelector('#drill:not([hidden])');
    assert.equal(await tab.$eval('#practice', (part) => part.hidden), true);
    await tab.click('nav a[data-part="practice"]');
    await tab.waitForSelector('#practice:not([hidden])');
    assert.equal(await equation(), mirror.problem.equation);
    assert.equal(await tab.$eval('#practice [data-role="verdict"]', (verdict) => verdict.dataset.result), 'correct');
    assert.deepEqual(await axeViolations(tab), []);
    assert.deepEqual(errors, []);
    await context.close();
  });
});

// Answers at two levels over several days, as a file from the desktop would bring them.
function history() {
  const answers = [];
  for (const [day, rights] of [['2025-04-01', [1, 0, 1]], ['2025-04-03', [1, 1, 1, 0]], ['2025-04-10', [1, 1]]]) {
    rights.forEach((correct, i) => {
      answers.push({ pupil: 'ゆき', level: 2, equation: `${i + 2}x＝${2 * (i + 2)}`, typed: correct ? '2' : '3', correct, seconds: 3 + i, answered_at: `${day}T09:0${i}:00+09:00`, attempt: 1 });
    });
  }
  answers.push({ pupil: '=cmd', level: 5, equation: 'x＋1＝3', typed: '2', correct: 1, seconds: 1.25, answered_at: '2025-04-02T10:00:00-04:00', attempt: 1 });
  return answers;
}

describe('成績 and the records\' file', () => {
  test('the table, the chart on a time axis, the CSV\'s bytes, and deleting after one confirmation', async () => {
    const file = join(folder, 'history.jsonl');
    writeFileSync(file, core.recordsFile(history()));
    const { tab, seen } = await open(page('level=2&seed=5'));
    await tab.$eval('[data-role="pupil"]', (input) => {
      input.value = 'ゆき';
      input.dispatchEvent(new Event('change'));
    });
    await tab.click('[data-action="progress"]');
    const input = await tab.$('[data-role="import-file"]');
    await input.uploadFile(file);
    await tab.waitForFunction(() => /読み込みました/.test(document.querySelector('[data-role="records-status"]').textContent));
    assert.equal(await tab.$eval('[data-role="records-status"]', (line) => line.textContent), '記録を読み込みました: 10 件のうち 10 件を加えました（0 件はもうありました）');
    await tab.select('[data-role="chart-pupil"]', 'ゆき');
    await tab.select('[data-role="chart-level"]', '2');
    await tab.waitForFunction(() => document.querySelectorAll('[data-role="chart"] circle').length === 3);
    const rows = await tab.$$eval('[data-role="stats"] tbody tr', (trs) => trs.map((tr) => [...tr.cells].map((td) => td.textContent)));
    assert.deepEqual(rows, [
      ['=cmd', '5', '1', '100%', '', '2025-04-02'],
      ['ゆき', '2', '9', '78%', '', '2025-04-10'],
    ]);
    // Days stand at their dates: 1st, 3rd and 10th of April.
    const xs = await tab.$$eval('[data-role="chart"] circle', (dots) => dots.map((dot) => Number(dot.getAttribute('cx'))));
    assert.ok(Math.abs((xs[1] - xs[0]) / (xs[2] - xs[0]) - 2 / 9) < 0.01, `${xs}`);
    assert.match(await tab.$eval('[data-role="chart"] desc', (desc) => desc.textContent), /4月1日 67%.*4月3日 75%.*4月10日 100%/);

    await tab.click('[data-action="csv"]');
    const [csv] = await downloads(tab);
    assert.match(csv.name, /^成績_\d{8}\.csv$/);
    assert.deepEqual(Buffer.from(csv.bytes), Buffer.from(core.recordsCsv(await storedAnswers(tab))));
    assert.ok(Buffer.from(csv.bytes).toString().includes("\r\n'=cmd,5,x＋1＝3,2,1,1.2,2025-04-02T10:00:00-04:00,1\r\n"));

    assert.deepEqual(await axeViolations(tab), []);

    await tab.select('[data-role="chart-pupil"]', '=cmd');
    await tab.click('[data-action="delete"]');
    await tab.waitForFunction(() => /消しました/.test(document.querySelector('[data-role="records-status"]').textContent));
    // The name isolated from the words around it (FSI … PDI).
    assert.deepEqual(seen.dialogs, ['「\u2068=cmd\u2069」の記録をすべて消します。元に戻せません。よろしいですか？']);
    assert.equal((await storedAnswers(tab)).length, 9);
    assert.deepEqual(seen.errors, []);
    await tab.close();
  });

  test('browser → desktop → browser: the same answers, no duplicates; a bad file changes nothing', { skip: !recordsTool }, async () => {
    const { tab } = await open(page('level=4&seed=12'));
    await tab.$eval('[data-role="pupil"]', (input) => {
      input.value = 'さくら';
      input.dispatchEvent(new Event('change'));
    });
    await tab.waitForFunction(() => document.querySelector('[data-role="verdict"]').dataset.result === undefined);
    let mirror = core.practiceStart(12n, 4, 'さくら', []);
    for (let i = 0; i < 3; i++) {
      await tab.focus('[data-role="answer"]');
      await answer(tab, String(mirror.problem.x + (i === 1 ? 1 : 0)));
      mirror = core.practiceEnter(String(mirror.problem.x + (i === 1 ? 1 : 0)));
      await goOn(tab);
      mirror = core.practiceEnter(String(mirror.problem.x + (i === 1 ? 1 : 0)));
    }
    await tab.click('[data-action="progress"]');
    await tab.click('[data-action="export"]');
    const [exported] = await downloads(tab);
    assert.match(exported.name, /^Pelworth記録_\d{8}\.jsonl$/);
    const there = join(folder, 'there.jsonl');
    writeFileSync(there, Buffer.from(exported.bytes));

    // The desktop has an answer of its own, and one of the browser's already.
    const records = join(folder, 'desktop.sqlite');
    const own = join(folder, 'own.jsonl');
    const browserAnswers = await storedAnswers(tab);
    writeFileSync(own, core.recordsFile([browserAnswers[0], { ...browserAnswers[0], typed: '99', answered_at: '2025-01-01T08:00:00+09:00' }]));
    const tool = (...args) => execFileSync(recordsTool, [records, ...args], { encoding: 'utf8' }).trim();
    assert.equal(tool('import', own), '2 2');
    assert.equal(tool('import', there), '3 2');
    assert.equal(tool('import', there), '3 0');
    assert.equal(tool('count'), '4');
    const back = join(folder, 'back.jsonl');
    tool('export', back);

    const input = await tab.$('[data-role="import-file"]');
    await input.uploadFile(back);
    await tab.waitForFunction(() => /読み込みました/.test(document.querySelector('[data-role="records-status"]').textContent));
    assert.equal(await tab.$eval('[data-role="records-status"]', (line) => line.textContent), '記録を読み込みました: 4 件のうち 1 件を加えました（3 件はもうありました）');
    const merged = await storedAnswers(tab);
    assert.equal(merged.length, 4);
    const key = (a) => [a.pupil, a.equation, a.typed, a.answered_at].join('|');
    assert.equal(new Set(merged.map(key)).size, 4);

    for (const [name, bytes, says] of [
      ['cut.jsonl', readFileSync(back).subarray(0, 150), /途中で切れて|件のはずが/],
      ['hostile.jsonl', Buffer.from('{"format":"pelworth-answers","version":1,"answers":1}\n{"pupil":"<img src=x onerror=alert(1)>","level":1}\n'), /2 行目/],
      ['newer.jsonl', Buffer.from('{"format":"pelworth-answers","version":9,"answers":0}\n'), /新しい版/],
    ]) {
      const path = join(folder, name);
      writeFileSync(path, bytes);
      await input.uploadFile(path);
      await tab.waitForFunction((name) => document.querySelector('[data-role="records-status"]').textContent.includes(name), {}, name);
      assert.match(await tab.$eval('[data-role="records-status"]', (line) => line.textContent), says);
      assert.equal((await storedAnswers(tab)).length, 4);
    }
    await tab.close();
  });
});

// Adds `rows` to the page's records as another script of the origin would, past the page's
// own rules (as an earlier release or a damaged store might have kept them).
function storeDirectly(tab, rows) {
  return tab.evaluate(
    (rows) =>
      new Promise((resolve, reject) => {
        const request = indexedDB.open('pelworth');
        request.onerror = () => reject(request.error);
        request.onsuccess = () => {
          const transaction = request.result.transaction('answers', 'readwrite');
          for (const row of rows) transaction.objectStore('answers').add(row);
          transaction.oncomplete = () => {
            request.result.close();
            resolve();
          };
          transaction.onabort = () => reject(transaction.error);
        };
      }),
    rows,
  );
}

const statusOf = (tab) => tab.$eval('[data-role="records-status"]', (line) => line.textContent);
async function clickForStatus(tab, action) {
  await tab.$eval('[data-role="records-status"]', (line) => {
    line.textContent = '';
  });
  await tab.click(`[data-action="${action}"]`);
  await tab.waitForFunction(() => document.querySelector('[data-role="records-status"]').textContent !== '');
  return statusOf(tab);
}

describe('the records\' store', () => {
  test('a read that fails is said in one Japanese line, saves nothing, and answers are still stored', async () => {
    const { tab, seen } = await open(page('level=1&seed=4'), {
      setup: () => {
        window.failReads = false;
        const getAll = IDBObjectStore.prototype.getAll;
        IDBObjectStore.prototype.getAll = function (...args) {
          if (window.failReads) throw new DOMException('disk I/O error', 'UnknownError');
          return getAll.apply(this, args);
        };
      },
    });
    let mirror = core.practiceStart(4n, 1, '名前なし', []);
    await answer(tab, String(mirror.problem.x));
    mirror = core.practiceEnter(String(mirror.problem.x));
    await tab.evaluate(() => {
      window.failReads = true;
    });
    await tab.click('[data-action="progress"]');
    await tab.waitForFunction(() => document.querySelector('[data-role="records-status"]').textContent !== '');
    const failed = '記録を読めません: ブラウザから読み出せません';
    assert.equal(await statusOf(tab), failed);
    assert.equal(await clickForStatus(tab, 'csv'), `保存できません: ${failed}`);
    assert.equal(await clickForStatus(tab, 'export'), `記録を書き出せません: ${failed}`);
    assert.equal(await tab.evaluate(() => window.downloads.length), 0);
    // Writing goes on: the next answer is stored, and nothing says it is not.
    await tab.focus('[data-role="answer"]');
    await goOn(tab);
    mirror = core.practiceEnter('');
    await answer(tab, String(mirror.problem.x));
    await tab.evaluate(() => {
      window.failReads = false;
    });
    assert.equal((await storedAnswers(tab)).length, 2);
    const notice = await tab.$eval('[data-role="notice"]', (line) => (line.hidden ? '' : line.textContent));
    assert.doesNotMatch(notice, /記録されません/);
    assert.doesNotMatch(await tab.evaluate(() => document.body.innerText), /disk I\/O/);
    assert.deepEqual(seen.errors, []);
    await tab.close();
  });

  test('an answer the records\' file cannot hold keeps none of the others from 合格, 成績, the CSV or the file; its pupil can be deleted', async () => {
    const { tab } = await open(page('level=2&seed=6'));
    const good = [];
    for (let i = 0; i < 8; i++) {
      good.push({ pupil: 'ゆき', level: 2, equation: `${i + 2}x＝${2 * (i + 2)}`, typed: '2', correct: 1, seconds: 2 + i / 3, answered_at: `2025-04-0${i + 1}T09:00:00+09:00`, attempt: 1 });
    }
    const longName = 'な'.repeat(400);
    const bad = [
      { ...good[0], typed: 'あ'.repeat(400), seconds: 99 },
      { ...good[1], pupil: longName },
    ];
    await storeDirectly(tab, [...good.slice(0, 4), ...bad, ...good.slice(4)]);
    await tab.$eval('[data-role="pupil"]', (input) => {
      input.value = 'ゆき';
      input.dispatchEvent(new Event('change'));
    });
    const passing = core.practiceStart(6n, 2, 'ゆき', good);
    assert.match(passing.progress, /合格/);
    await tab.waitForFunction((line) => document.querySelector('[data-role="progress"]').textContent === line, {}, passing.progress);

    await tab.click('[data-action="progress"]');
    await tab.waitForFunction(() => document.querySelectorAll('[data-role="stats"] tbody tr').length > 0);
    const rows = await tab.$$eval('[data-role="stats"] tbody tr', (trs) => trs.map((tr) => [...tr.cells].map((td) => td.textContent)));
    assert.deepEqual(rows, [['ゆき', '2', '8', '100%', '合格', '2025-04-08']]);
    assert.equal(await statusOf(tab), '読めない答えが 2 件あります。成績・CSV・書き出しには入りません。');

    assert.equal(await clickForStatus(tab, 'csv'), 'CSV を保存しました（読めない答え 2 件は入れていません）');
    const [csv] = await downloads(tab);
    assert.deepEqual(Buffer.from(csv.bytes), Buffer.from(core.recordsCsv(good)));
    assert.equal(await clickForStatus(tab, 'export'), '記録を書き出しました（読めない答え 2 件は入れていません）');
    const [exported] = await downloads(tab);
    assert.equal(core.recordsRead(new Uint8Array(exported.bytes)).length, 8);

    await tab.select('[data-role="chart-pupil"]', longName);
    await tab.waitForFunction((name) => document.querySelector('[data-role="chart-pupil"]').value === name && !document.querySelector('[data-action="delete"]').disabled, {}, longName);
    await tab.click('[data-action="delete"]');
    await tab.waitForFunction(() => /消しました/.test(document.querySelector('[data-role="records-status"]').textContent));
    assert.equal((await storedAnswers(tab)).filter((row) => row.pupil === longName).length, 0);

    // The fields take no more than the records hold, as the core says.
    const limits = await tab.evaluate(() => [document.querySelector('[data-role="pupil"]').maxLength, document.querySelector('[data-role="answer"]').maxLength]);
    assert.deepEqual(limits, [passing.fieldLength, passing.fieldLength]);
    assert.ok(passing.fieldLength > 0);
    await tab.close();
  });

  test('records of the first version stay; two answers alike in the same second are both stored, and once', async () => {
    const context = await browser.createBrowserContext();
    const first = await context.newPage();
    await first.goto(`${origin}/practice/chart.mjs`, { waitUntil: 'domcontentloaded' });
    const old = { pupil: 'ゆき', level: 1, equation: 'x＋1＝3', typed: '2', correct: 1, seconds: 1.5, answered_at: '2025-04-01T09:00:00+09:00', attempt: 1 };
    await first.evaluate(
      (old) =>
        new Promise((resolve, reject) => {
          indexedDB.deleteDatabase('pelworth');
          const request = indexedDB.open('pelworth', 1);
          request.onupgradeneeded = () => {
            const store = request.result.createObjectStore('answers', { keyPath: 'id', autoIncrement: true });
            store.createIndex('same', ['pupil', 'equation', 'typed', 'answered_at'], { unique: true });
            store.createIndex('pupil', 'pupil');
            store.add(old);
            store.add({ ...old, level: 2, answered_at: '2025-04-02T09:00:00+09:00' });
          };
          request.onsuccess = () => {
            request.result.close();
            resolve();
          };
          request.onerror = () => reject(request.error);
        }),
      old,
    );
    await first.close();
    const { tab } = await open(page('level=1&seed=7'), { context });
    assert.equal((await storedAnswers(tab)).length, 2);

    // Typed alike to the same equation in the same second, after another time: two answers.
    const file = join(folder, 'same-second.jsonl');
    writeFileSync(file, core.recordsFile([old, { ...old, seconds: 2.125 }, { ...old, seconds: 2.125, attempt: 2 }]));
    await tab.click('[data-action="progress"]');
    const input = await tab.$('[data-role="import-file"]');
    await input.uploadFile(file);
    await tab.waitForFunction(() => /読み込みました/.test(document.querySelector('[data-role="records-status"]').textContent));
    assert.equal(await statusOf(tab), '記録を読み込みました: 3 件のうち 2 件を加えました（1 件はもうありました）');
    await tab.$eval('[data-role="records-status"]', (line) => {
      line.textContent = '';
    });
    await input.uploadFile(file);
    await tab.waitForFunction(() => /読み込みました/.test(document.querySelector('[data-role="records-status"]').textContent));
    assert.equal(await statusOf(tab), '記録を読み込みました: 3 件のうち 0 件を加えました（3 件はもうありました）');
    assert.equal((await storedAnswers(tab)).length, 4);
    await tab.close();
    await context.close();
  });
});

describe('pupils\' screens', () => {
  for (const { width, deviceScaleFactor } of [
    { width: 360, deviceScaleFactor: 3 },
    { width: 640, deviceScaleFactor: 2 },
  ]) {
    test(`${width} px at ${deviceScaleFactor}×: nothing wider than the screen, no axe violation`, async () => {
      const { tab } = await open(page('level=18&seed=2'));
      await tab.setViewport({ width, height: 720, deviceScaleFactor });
      const mirror = core.practiceStart(2n, 18, '名前なし', []);
      await tab.focus('[data-role="answer"]');
      await answer(tab, String(mirror.problem.x + 1));
      await tab.click('[data-action="steps"]');
      await tab.click('[data-action="progress"]');
      await tab.waitForSelector('[data-role="chart"] svg');
      const overflow = await tab.evaluate(() => document.documentElement.scrollWidth - document.documentElement.clientWidth);
      assert.ok(overflow <= 0, `${overflow} px too wide`);
      assert.deepEqual(await axeViolations(tab), []);
      await tab.close();
    });
  }
});
