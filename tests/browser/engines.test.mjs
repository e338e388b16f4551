// The web app's core checks in the engine PELWORTH_ENGINE names (engines.mjs): CTest runs this
// file once for Firefox ESR and once for WebKitGTK, beside the Chromium suites (web_app.test.mjs,
// practice_page.test.mjs), so that the app docs/web.md promises for Safari and Firefox is seen
// working there: it loads, ドリル, プリント and 練習 by keyboard, an input method's Enter checks
// nothing, the saved files are byte for byte pelworth-sheet's, the app works offline and from the
// single file, axe-core finds nothing. A check an engine's driver cannot make is skipped with the
// reason. Skipped (status 77) without a wasm build.

import assert from 'node:assert/strict';
import { spawnSync } from 'node:child_process';
import { existsSync, mkdtempSync, readFileSync, readdirSync, rmSync, statSync } from 'node:fs';
import { createServer } from 'node:http';
import { createRequire } from 'node:module';
import { tmpdir } from 'node:os';
import { extname, join, normalize } from 'node:path';
import { after, before, describe, test } from 'node:test';

import { engine, lacks, launch } from './engines.mjs';

const sheet = process.env.PELWORTH_SHEET;
const webBuild = process.env.PELWORTH_WEB_BUILD;
const appFolder = `${webBuild}/web`;
const singleFile = `${webBuild}/pelworth.html`;
if (!existsSync(`${appFolder}/index.html`) || !existsSync(singleFile) || !existsSync(`${webBuild}/pelworth.wasm`)) {
  console.log(`no web app in ${webBuild} (scripts/build-web makes it)`);
  process.exit(77);
}
const { loadCore } = await import('../../web/core.mjs');
const core = await loadCore(readFileSync(`${webBuild}/pelworth.wasm`));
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
// A static server of the app's folder, as a school's would be; stopping one is the network cut
// off, in every engine alike.
async function serve() {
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
  return { server, origin: `http://127.0.0.1:${server.address().port}` };
}
const { server, origin } = await serve();

let browser;
before(async () => {
  browser = await launch();
});
after(async () => {
  await browser?.close();
  server.close();
});

async function open(url, options) {
  const tab = await browser.open(url, options);
  await tab.waitFor('body[data-ready="true"]');
  return tab;
}
async function close(tab) {
  try {
    assert.deepEqual(tab.problems, [], tab.problems.join('\n'));
  } finally {
    await tab.close();
  }
}

const shown = (tab) =>
  tab.evaluate(() => {
    const problem = document.querySelector('#drill [data-role="problem"]');
    return {
      level: problem.dataset.level,
      equation: problem.dataset.equation,
      answer: document.querySelector('#drill [data-role="answer"]').textContent,
      caption: document.querySelector('[data-action="level"] .caption').textContent,
      reading: problem.querySelector('math')?.getAttribute('aria-label'),
    };
  });
function nativeJson(args) {
  const made = spawnSync(sheet, [...args, '--format', 'json']);
  return made.stdout.toString().trim().split('\n').map((line) => JSON.parse(line));
}
// The keydowns an input method sends while it composes: the flag, and the old key code.
const composing = [{ isComposing: true }, { keyCode: 229 }];

test(`console errors and requests outside the app are checked in every test (${engine})`, { skip: lacks.console }, () => {});

describe(`ドリル (${engine})`, () => {
  test('the address opens its problem; L, N and H by keyboard; a key an input method composes is no shortcut', async () => {
    const tab = await open(`${origin}/#drill?level=3&seed=42`);
    const [expected] = nativeJson(['--level', '3', '--count', '1', '--seed', '42']);
    let now = await shown(tab);
    assert.equal(now.caption, 'レベル【 3 】(最大18)');
    assert.equal(now.equation, expected.lines[0].trim());
    assert.equal(now.answer, expected.answer);
    assert.ok(now.reading.length > 0);

    await tab.press('l');
    now = await tab.waitFor(() => document.querySelector('#drill [data-role="problem"]').dataset.level === '4' && document.querySelector('[data-action="level"] .caption').textContent);
    assert.equal(now, 'レベル【 4 】(最大18)');
    const before = (await shown(tab)).equation;
    await tab.press('n');
    await tab.waitFor((before) => document.querySelector('#drill [data-role="problem"]').dataset.equation !== before, before);
    await tab.press('h');
    await tab.waitFor(() => !document.querySelector('#drill-steps').hidden && document.querySelectorAll('#drill-steps li math').length > 0);
    const during = await shown(tab);
    await tab.evaluate((composing) => {
      for (const init of composing) document.body.dispatchEvent(new KeyboardEvent('keydown', { key: 'n', bubbles: true, ...init }));
    }, composing);
    assert.deepEqual(await shown(tab), during);
    await close(tab);
  });

  test('the level ring by Tab and Enter', async () => {
    const tab = await open(`${origin}/#drill`);
    await tab.focus('[data-action="level"]');
    for (let n = 2; n <= 18; n++) await tab.press('Enter');
    assert.equal((await shown(tab)).caption, 'レベル【 18 】(最大18)');
    await tab.press('Enter');
    assert.equal((await shown(tab)).caption, 'レベル【 ランダム 】');
    await tab.press('Tab');
    assert.equal(await tab.evaluate(() => document.activeElement.dataset.action), 'set');
    await close(tab);
  });
});

// The page's own arguments for a sheet, as its form writes them.
function formArgs(extra) {
  return ['--level', '1-3,16', '--count', '4', '--versions', '2', '--answers', '--columns', '2', '--space', 'small', '--size', 'normal', '--question-type', 'numerical', '--seed', '18446744073709551615', ...extra];
}
const printAddress = '#print?level=1-3,16&count=4&versions=2&answers&seed=18446744073709551615';

// What the page hands the browser to save, taken from its Blob as the link is clicked.
const catchDownloads = (tab) =>
  tab.evaluate(() => {
    window.downloads = [];
    const blobs = new Map();
    const createObjectURL = URL.createObjectURL;
    URL.createObjectURL = (blob) => {
      const url = createObjectURL(blob);
      blobs.set(url, blob);
      return url;
    };
    HTMLAnchorElement.prototype.click = function () {
      window.downloads.push(blobs.get(this.href).arrayBuffer().then((bytes) => [...new Uint8Array(bytes)]));
    };
  });
async function nextDownload(tab) {
  await tab.waitFor(() => window.downloads.length > 0);
  return Buffer.from(await tab.evaluate(() => window.downloads.shift()));
}

describe(`プリント (${engine})`, () => {
  test('each format saved by keyboard is byte for byte what pelworth-sheet writes', async () => {
    const tab = await open(`${origin}/${printAddress}`);
    await tab.waitFor('.preview .sheet');
    await catchDownloads(tab);
    for (const format of ['html', 'text', 'json', 'gift', 'moodle', 'anki', 'forms']) {
      await tab.focus(`[data-download="${format}"]`);
      await tab.press('Enter');
      const expected = spawnSync(sheet, formArgs(['--format', format])).stdout;
      assert.ok((await nextDownload(tab)).equals(expected), `${format} differs`);
    }
    await close(tab);
  });

  test('a download is saved by the browser itself, its bytes pelworth-sheet\'s', { skip: lacks.downloads }, async () => {
    const folder = mkdtempSync(join(tmpdir(), 'pelworth-engines-'));
    try {
      const tab = await open(`${origin}/${printAddress}`, { downloads: folder });
      await tab.waitFor('.preview .sheet');
      await tab.click('[data-download="json"]');
      // Chromium and Firefox write a partial file first (Firefox beside an empty one of the
      // final name): the download is done when no partial one is left and the size holds.
      let saved;
      let size = -1;
      for (let wait = 0; wait < 600; wait++) {
        await new Promise((done) => setTimeout(done, 100));
        const names = readdirSync(folder);
        const done = names.length === 1 && !/\.(crdownload|part)$/.test(names[0]) ? names[0] : undefined;
        const now = done ? statSync(join(folder, done)).size : -1;
        if (now > 0 && now === size) {
          saved = done;
          break;
        }
        size = now;
      }
      assert.ok(saved, 'nothing was saved');
      assert.match(saved, /\.jsonl?$/);
      assert.ok(readFileSync(join(folder, saved)).equals(spawnSync(sheet, formArgs(['--format', 'json'])).stdout));
      await close(tab);
    } finally {
      rmSync(folder, { recursive: true, force: true });
    }
  });

  test('Enter in a field takes the options at once, but not while an input method composes', async () => {
    const tab = await open(`${origin}/#print?level=1&count=3&seed=5`);
    await tab.waitFor(() => document.querySelectorAll('.preview li.problem').length === 3);
    // The value is set without an input event, so that only the Enter can take it.
    const enter = (init) =>
      tab.evaluate((init) => {
        const field = document.querySelector('[name=count]');
        field.value = '6';
        field.dispatchEvent(new KeyboardEvent('keydown', { key: 'Enter', bubbles: true, cancelable: true, ...init }));
      }, init);
    for (const init of composing) await enter(init);
    await new Promise((done) => setTimeout(done, 800));
    assert.equal(await tab.evaluate(() => document.querySelectorAll('.preview li.problem').length), 3);
    await enter({});
    await tab.waitFor(() => document.querySelectorAll('.preview li.problem').length === 6);
    await close(tab);
  });
});

// 練習's answer field and verdict in the app.
const answerField = '#practice [data-role="answer"]';
const verdict = () => document.querySelector('#practice [data-role="verdict"]').dataset.result;
const storedCount = () =>
  new Promise((resolve, reject) => {
    const request = indexedDB.open('pelworth');
    request.onerror = () => reject(request.error);
    request.onsuccess = () => {
      const count = request.result.transaction('answers').objectStore('answers').count();
      count.onsuccess = () => {
        request.result.close();
        resolve(count.result);
      };
    };
  });

describe(`練習 (${engine})`, () => {
  test('a session by keyboard: right, wrong, 解き方, each answer stored before its verdict; an input method\'s Enter checks nothing', async () => {
    const tab = await open(`${origin}/#practice?level=3&seed=4`);
    await tab.waitFor('#practice [data-role="problem"][data-equation]');
    // The same course in node: the page must show what it shows.
    let mirror = core.practiceStart(4n, 3, '名前なし', []);
    const equation = () => tab.evaluate(() => document.querySelector('#practice [data-role="problem"]').dataset.equation);
    const answer = async (text) => {
      await tab.evaluate((selector) => document.querySelector(selector).select(), answerField);
      await tab.type(text);
      await tab.press('Enter');
      return tab.waitFor(() => document.querySelector('#practice [data-role="verdict"]').dataset.result);
    };
    assert.equal(await equation(), mirror.problem.equation);
    assert.equal(await tab.evaluate(() => document.activeElement.dataset.role), 'answer');

    assert.equal(await answer(String(mirror.problem.x)), 'correct');
    mirror = core.practiceEnter(String(mirror.problem.x));
    assert.equal(await tab.evaluate(storedCount), 1, 'stored before the verdict showed');
    await tab.press('Enter');
    mirror = core.practiceEnter('');
    await tab.waitFor((equation) => document.querySelector('#practice [data-role="problem"]').dataset.equation === equation, mirror.problem.equation);

    const x = mirror.problem.x;
    assert.equal(await answer(String(x + 1)), 'wrong');
    assert.equal(await tab.evaluate(storedCount), 2);
    await tab.press('Tab');
    assert.equal(await tab.evaluate(() => document.activeElement.dataset.action ?? document.activeElement.dataset.role), 'steps');
    await tab.press(' ');
    await tab.waitFor('#practice [data-role="steps"]:not([hidden]) li math');

    // Enter while an input method composes: the verdict stays the last one, nothing stored.
    await tab.evaluate(
      (selector, composing, typed) => {
        const field = document.querySelector(selector);
        field.value = typed;
        for (const init of composing) field.dispatchEvent(new KeyboardEvent('keydown', { key: 'Enter', bubbles: true, cancelable: true, ...init }));
      },
      answerField,
      composing,
      `ｘ＝${x}`,
    );
    await new Promise((done) => setTimeout(done, 500));
    assert.equal(await tab.evaluate(verdict), 'wrong');
    assert.equal(await tab.evaluate(storedCount), 2);
    await close(tab);
  });
});

describe(`every screen (${engine})`, () => {
  for (const [name, options, skip] of [
    ['full width', {}],
    ['360 px', { width: 360 }, lacks.narrow],
    ['200 % zoom', { width: 1280, zoom: 2 }],
  ]) {
    test(`axe finds nothing and nothing overflows: ${name}`, { skip }, async () => {
      for (const address of ['#drill?level=17&seed=1', printAddress, '#practice?level=18&seed=2']) {
        const tab = await open(`${origin}/${address}`, options);
        if (address.startsWith('#print')) await tab.waitFor('.preview .sheet');
        if (address.startsWith('#practice')) await tab.waitFor('#practice [data-role="problem"][data-equation]');
        assert.equal(await tab.evaluate(() => innerWidth), Math.round((options.width ?? 1024) / (options.zoom ?? 1)));
        await tab.evaluate(axeSource);
        const violations = await tab.evaluate(async () => {
          const { violations } = await window.axe.run(document, { resultTypes: ['violations'] });
          return violations.map((rule) => `${rule.id}: ${rule.nodes.map((node) => node.target.join(' ')).join(', ')}`);
        });
        assert.deepEqual(violations, [], `${address}: ${violations.join('; ')}`);
        assert.equal(await tab.evaluate(() => document.documentElement.scrollWidth <= innerWidth), true, `${address} is wider than the screen`);
        await close(tab);
      }
    });
  }
});

test(`the service worker serves the app and 練習 with the server stopped (${engine})`, async () => {
  const own = await serve();
  const tab = await open(`${own.origin}/#drill`);
  await tab.evaluate(async () => {
    await navigator.serviceWorker.ready;
    if (!navigator.serviceWorker.controller) {
      await new Promise((done) => navigator.serviceWorker.addEventListener('controllerchange', done));
    }
  });
  own.server.close();
  own.server.closeAllConnections();
  await tab.goto(`${own.origin}/#drill?level=5&seed=2`);
  await tab.reload();
  await tab.waitFor(() => document.querySelector('#drill [data-role="problem"]')?.dataset.level === '5');
  await tab.goto(`${own.origin}/#practice?level=4&seed=3`);
  await tab.reload();
  await tab.waitFor('#practice [data-role="problem"][data-equation]');
  await close(tab);
});

test(`the single file works from file://, its sheets made in a worker (${engine})`, async () => {
  const tab = await open(`file://${singleFile}#drill?level=15&seed=8`);
  const [expected] = nativeJson(['--level', '15', '--count', '1', '--seed', '8']);
  assert.equal((await shown(tab)).answer, expected.answer);
  await tab.goto(`file://${singleFile}#print?level=4&count=3&seed=1`);
  await tab.reload();
  await tab.waitFor('.preview .sheet');
  assert.equal(await tab.evaluate(() => document.querySelector('#note').hidden), true, 'the worker started');
  await tab.goto(`file://${singleFile}#practice?level=4&seed=3`);
  await tab.reload();
  await tab.waitFor('#practice [data-role="problem"][data-equation]');
  await close(tab);
});
