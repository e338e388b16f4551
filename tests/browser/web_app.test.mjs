// The web app (build-web/web/ from a local server, and build-web/pelworth.html from file://)
// in Debian's Chromium driven by puppeteer-core: the drill and the print part by keyboard,
// the clipboard's two forms, the printed sheet's layout, downloads byte for byte against the
// native pelworth-sheet, offline through the service worker (練習 too), axe-core at full
// width, at 360 px and at 200 % zoom, no request outside the app's origin and no console
// error. Skipped (status 77) when there is no wasm build.

import assert from 'node:assert/strict';
import { spawnSync } from 'node:child_process';
import { existsSync, mkdirSync, mkdtempSync, readFileSync, readdirSync, rmSync } from 'node:fs';
import { createServer } from 'node:http';
import { createRequire } from 'node:module';
import { tmpdir } from 'node:os';
import { extname, join, normalize } from 'node:path';
import { after, before, describe, test } from 'node:test';

const sheet = process.env.PELWORTH_SHEET;
const webBuild = process.env.PELWORTH_WEB_BUILD;
const appFolder = `${webBuild}/web`;
const singleFile = `${webBuild}/pelworth.html`;
if (!existsSync(`${appFolder}/index.html`) || !existsSync(singleFile)) {
  console.log(`no web app in ${webBuild} (scripts/build-web makes it)`);
  process.exit(77);
}

const { launchPuppeteer } = await import('./engines.mjs');
const axeSource = readFileSync(createRequire(import.meta.url).resolve('axe-core/axe.min.js'), 'utf8');
const downloads = mkdtempSync(join(tmpdir(), 'pelworth-web-'));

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
// A static server of the app's folder, as a school's would be.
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
  rmSync(downloads, { recursive: true, force: true });
});

// A tab that records console errors, failed scripts and every request that leaves the
// app's origin.
async function open(url, { width = 1024, zoom = 1 } = {}) {
  const context = await browser.createBrowserContext();
  const tab = await context.newPage();
  tab.problems = [];
  tab.on('console', (message) => message.type() === 'error' && tab.problems.push(`console: ${message.text()}`));
  tab.on('pageerror', (error) => tab.problems.push(`page: ${error.message}`));
  tab.on('request', (request) => {
    const target = new URL(request.url());
    const allowed = ['data:', 'blob:'].includes(target.protocol) || (url.startsWith('file:') ? target.protocol === 'file:' : target.origin === origin);
    if (!allowed) tab.problems.push(`request: ${request.url()}`);
  });
  // 200 % zoom of a 1280-pixel-wide window: 640 CSS pixels, each two device pixels.
  await tab.setViewport({ width: Math.round(width / zoom), height: 800, deviceScaleFactor: zoom });
  await tab.goto(url);
  await tab.waitForSelector('body[data-ready="true"]');
  return tab;
}
async function close(tab) {
  const context = tab.browserContext();
  assert.deepEqual(tab.problems, [], tab.problems.join('\n'));
  await context.close();
}

async function axeViolations(tab) {
  await tab.evaluate(axeSource);
  return tab.evaluate(async () => {
    const { violations } = await window.axe.run(document, { resultTypes: ['violations'] });
    return violations.map((rule) => `${rule.id}: ${rule.nodes.map((node) => node.target.join(' ')).join(', ')}`);
  });
}
const fitsWidth = (tab) => tab.evaluate(() => document.documentElement.scrollWidth <= window.innerWidth);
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

describe('ドリル', () => {
  test('the address opens a ring position with its seed; L, N and H by keyboard', async () => {
    const tab = await open(`${origin}/#drill?level=3&seed=42`);
    const [expected] = nativeJson(['--level', '3', '--count', '1', '--seed', '42']);
    let now = await shown(tab);
    assert.equal(now.caption, 'レベル【 3 】(最大18)');
    assert.equal(now.level, '3');
    assert.equal(now.equation, expected.lines[0].trim());
    assert.equal(now.answer, expected.answer);
    assert.ok(now.reading.length > 0);

    await tab.keyboard.press('l');
    now = await shown(tab);
    assert.equal(now.caption, 'レベル【 4 】(最大18)');
    assert.equal(now.level, '4');
    const before = now.equation;
    await tab.keyboard.press('n');
    now = await shown(tab);
    assert.equal(now.level, '4');
    assert.notEqual(now.equation + now.answer, before + 'x');
    await tab.keyboard.press('h');
    assert.ok(await tab.$eval('#drill-steps', (list) => !list.hidden && list.querySelectorAll('li math').length > 0));
    // Keys an input method is composing with are not shortcuts.
    const during = await shown(tab);
    await tab.evaluate(() => {
      document.body.dispatchEvent(new KeyboardEvent('keydown', { key: 'n', isComposing: true, bubbles: true }));
      document.body.dispatchEvent(new KeyboardEvent('keydown', { key: 'n', keyCode: 229, bubbles: true }));
    });
    assert.deepEqual(await shown(tab), during);
    await close(tab);
  });

  test('the ring by Tab and Enter: 18 steps to ランダム, one more back to 1', async () => {
    const tab = await open(`${origin}/#drill`);
    assert.equal((await shown(tab)).equation, undefined, 'no problem before the first command');
    await tab.focus('[data-action="level"]');
    for (let n = 2; n <= 18; n++) await tab.keyboard.press('Enter');
    assert.equal((await shown(tab)).caption, 'レベル【 18 】(最大18)');
    await tab.keyboard.press('Enter');
    const random = await shown(tab);
    assert.equal(random.caption, 'レベル【 ランダム 】');
    assert.match(random.level, /^([1-9]|1[0-8])$/);
    await tab.keyboard.press('Tab');
    assert.equal(await tab.evaluate(() => document.activeElement.dataset.action), 'set');
    await tab.keyboard.press('Enter');
    assert.equal((await shown(tab)).caption, 'レベル【 ランダム 】');
    await tab.focus('[data-action="level"]');
    await tab.keyboard.press('Enter');
    const one = await shown(tab);
    assert.equal(one.caption, 'レベル【 1 】(最大18)');
    assert.equal(one.level, '1');
    await close(tab);
  });

  test('式をコピー puts the plain text and the HTML fraction on the clipboard', async () => {
    const tab = await open(`${origin}/#drill?level=16&seed=9`);
    await browser.defaultBrowserContext().overridePermissions(origin, ['clipboard-read', 'clipboard-write', 'clipboard-sanitized-write']);
    await tab.browserContext().overridePermissions(origin, ['clipboard-read', 'clipboard-write', 'clipboard-sanitized-write']);
    await tab.bringToFront();
    await tab.keyboard.press('c');
    await tab.waitForFunction(() => document.querySelector('#drill .status').textContent !== '');
    const copied = await tab.evaluate(async () => {
      const [item] = await navigator.clipboard.read();
      return {
        types: item.types,
        text: await (await item.getType('text/plain')).text(),
        html: await (await item.getType('text/html')).text(),
      };
    });
    const [expected] = nativeJson(['--level', '16', '--count', '1', '--seed', '9']);
    assert.ok(copied.types.includes('text/plain') && copied.types.includes('text/html'));
    assert.equal(copied.text, expected.lines.join('\n'));
    assert.match(copied.html, /<table/);
    await close(tab);
  });

  test('a broken address opens the defaults with one note', async () => {
    const tab = await open(`${origin}/#drill?level=%3Cscript%3E&seed=-5`);
    assert.equal((await shown(tab)).caption, 'レベル【 1 】(最大18)');
    assert.equal(await tab.$eval('#note', (note) => !note.hidden && note.textContent.includes('アドレス')), true);
    assert.equal(await tab.$('script:not([src]):not([type])'), null);
    await close(tab);
  });
});

// The page's own arguments for a sheet, as its form writes them.
function formArgs(extra) {
  return ['--level', '1-3,16', '--count', '4', '--versions', '2', '--answers', '--columns', '2', '--space', 'small', '--size', 'normal', '--question-type', 'numerical', '--seed', '18446744073709551615', ...extra];
}
const printAddress = '#print?level=1-3,16&count=4&versions=2&answers&seed=18446744073709551615';

describe('プリント', () => {
  test('downloads are byte for byte what pelworth-sheet writes', async () => {
    const tab = await open(`${origin}/${printAddress}`);
    const session = await browser.target().createCDPSession();
    await session.send('Browser.setDownloadBehavior', {
      behavior: 'allow',
      downloadPath: downloads,
      browserContextId: tab.browserContext().id,
    });
    await tab.waitForSelector('.preview .sheet');
    for (const format of ['html', 'text', 'json', 'gift', 'moodle', 'anki', 'forms']) {
      const before = new Set(readdirSync(downloads));
      await tab.focus(`[data-download="${format}"]`);
      await tab.keyboard.press('Enter');
      let name;
      for (let wait = 0; wait < 100 && !name; wait++) {
        await new Promise((done) => setTimeout(done, 100));
        name = readdirSync(downloads).find((file) => !before.has(file) && !file.endsWith('.crdownload'));
      }
      assert.ok(name, `${format}: nothing was saved`);
      const expected = spawnSync(sheet, formArgs(['--format', format])).stdout;
      assert.ok(readFileSync(join(downloads, name)).equals(expected), `${format} differs`);
    }
    await close(tab);
  });

  test('a sheet of 99,990 problems is made in the worker with its progress, the page answering meanwhile', async () => {
    const tab = await open(`${origin}/#print?level=1-18&count=5555&seed=3`);
    await tab.waitForFunction(() => /2,000/.test(document.querySelector('#print .status').textContent));
    assert.equal(await tab.$('.preview .sheet'), null, 'no preview of a sheet that large');
    const folder = join(downloads, 'large');
    mkdirSync(folder);
    const session = await browser.target().createCDPSession();
    await session.send('Browser.setDownloadBehavior', {
      behavior: 'allow',
      downloadPath: folder,
      browserContextId: tab.browserContext().id,
    });
    await tab.click('[data-download="json"]');
    await tab.waitForSelector('#print .progress:not([hidden])');
    // The page answers while the worker makes the sheet, and shows how far it has come.
    await tab.waitForFunction(() => document.querySelector('#print .progress').value > 0);
    let name;
    for (let wait = 0; wait < 600 && !name; wait++) {
      await new Promise((done) => setTimeout(done, 100));
      name = readdirSync(folder).find((file) => !file.endsWith('.crdownload'));
    }
    assert.ok(name, 'nothing was saved');
    const args = ['--level', '1-18', '--count', '5555', '--versions', '1', '--columns', '2', '--space', 'small', '--size', 'normal', '--question-type', 'numerical', '--seed', '3', '--format', 'json'];
    assert.ok(readFileSync(join(folder, name)).equals(spawnSync(sheet, args, { maxBuffer: 1 << 28 }).stdout));
    await close(tab);
  });

  test('the preview prints on A4: fractions stacked, one type size, the key on its own pages', async () => {
    const tab = await open(`${origin}/#print?level=15-18&count=5&seed=3&steps`);
    await tab.waitForSelector('.preview .sheet.key');
    await tab.emulateMediaType('print');
    const layout = await tab.evaluate(() => {
      const stacked = [...document.querySelectorAll('.preview mfrac')].every((fraction) => {
        const [top, bottom] = [...fraction.children].map((part) => part.getBoundingClientRect());
        return top.bottom <= bottom.top + 1;
      });
      const sizes = new Set([...document.querySelectorAll('.preview .sheet:not(.key) li.problem math')].map((math) => getComputedStyle(math).fontSize));
      const key = getComputedStyle(document.querySelector('.preview .key')).breakBefore;
      const hidden = getComputedStyle(document.querySelector('.options')).display;
      return { stacked, sizes: sizes.size, key, hidden, fractions: document.querySelectorAll('.preview mfrac').length };
    });
    assert.ok(layout.fractions > 0);
    assert.equal(layout.stacked, true);
    assert.equal(layout.sizes, 1);
    assert.equal(layout.key, 'page');
    assert.equal(layout.hidden, 'none');
    const pdf = await tab.pdf({ format: 'A4' });
    assert.ok(pdf.length > 1000);
    const footer = await tab.$eval('.preview .command', (node) => node.textContent);
    assert.match(footer, /^pelworth-sheet --level 15-18 .*--seed 3/);
    await close(tab);
  });

  test('the seed field refuses what is no seed, with the note', async () => {
    const tab = await open(`${origin}/#print`);
    await tab.waitForSelector('.preview .sheet');
    const seed = await tab.$eval('[name=seed]', (field) => field.value);
    assert.match(seed, /^\d+$/, 'an empty seed gets a fresh one, shown');
    await tab.click('[name=seed]', { clickCount: 3 });
    await tab.keyboard.type('18446744073709551616');
    await tab.keyboard.press('Enter');
    await tab.waitForSelector('#seed-note:not([hidden])');
    assert.equal(await tab.$eval('[name=seed]', (field) => field.getAttribute('aria-invalid')), 'true');
    await close(tab);
  });

  test('Enter in a field takes the options at once, but not while an input method composes', async () => {
    const tab = await open(`${origin}/#print?level=1&count=3&seed=5`);
    await tab.waitForFunction(() => document.querySelectorAll('.preview li.problem').length === 3);
    const problems = () => tab.evaluate(() => document.querySelectorAll('.preview li.problem').length);
    // The value is set without an input event, so that only the Enter can take it.
    const enter = (init) =>
      tab.evaluate((init) => {
        const field = document.querySelector('[name=count]');
        field.value = '6';
        field.dispatchEvent(new KeyboardEvent('keydown', { key: 'Enter', bubbles: true, cancelable: true, ...init }));
      }, init);
    await enter({ isComposing: true });
    await enter({ keyCode: 229 });
    await new Promise((done) => setTimeout(done, 800));
    assert.equal(await problems(), 3);
    await enter({});
    await tab.waitForFunction(() => document.querySelectorAll('.preview li.problem').length === 6);
    await close(tab);
  });

  test('the link button puts the options in the address, the seed only when asked', async () => {
    const tab = await open(`${origin}/${printAddress}`);
    await tab.waitForSelector('.preview .sheet');
    await tab.click('[data-action="link"]');
    let hash = decodeURIComponent(await tab.evaluate(() => location.hash));
    assert.match(hash, /^#print\?level=1-3,16&count=4&versions=2&answers=&/);
    assert.doesNotMatch(hash, /seed=/);
    await tab.click('[name=link-seed]');
    await tab.click('[data-action="link"]');
    hash = decodeURIComponent(await tab.evaluate(() => location.hash));
    assert.match(hash, /seed=18446744073709551615/);
    await close(tab);
  });

  test('a hostile address opens the defaults with one note, the title as text', async () => {
    const tab = await open(`${origin}/#print?level=1&title=%3Cimg%20src=x%20onerror=alert(1)%3E&count=99999`);
    assert.equal(await tab.$eval('#note', (note) => !note.hidden), true);
    await tab.waitForSelector('.preview .sheet');
    assert.equal(await tab.$('.preview img'), null);
    const tab2 = await open(`${origin}/#print?level=2&title=%3Cimg%20src=x%3E`);
    await tab2.waitForSelector('.preview .sheet');
    assert.equal(await tab2.$('.preview img'), null);
    assert.match(await tab2.$eval('.preview .title', (title) => title.textContent), /<img src=x>/);
    await close(tab2);
    await close(tab);
  });
});

// What the address holds, read once and by one rule in every part; anything it cannot use
// is one note, the rest opens, and the page around it works: shortcuts, the service worker.
describe('the address', () => {
  const grant = async (tab) => {
    await tab.browserContext().overridePermissions(origin, ['clipboard-read', 'clipboard-write', 'clipboard-sanitized-write']);
    await tab.bringToFront();
  };
  const fields = (tab) =>
    tab.evaluate(() => {
      const form = document.querySelector('#print form').elements;
      return {
        title: form.title.value,
        count: form.count.value,
        levels: [...document.querySelectorAll('input[name=level]:checked')].map((box) => box.value).join(','),
      };
    });
  const note = (tab) => tab.$eval('#note', (shown) => (shown.hidden ? '' : shown.textContent));

  test('a copied link opens the options it was copied from, each title as typed', async () => {
    const tab = await open(`${origin}/#print?level=2,5&count=3`);
    await grant(tab);
    await tab.waitForSelector('.preview .sheet');
    for (const title of ['国語&数学', '1+1=2', '%AB', 'a=b&c=d#e?f', ' 前 後 ', '%E3%81']) {
      await tab.bringToFront();
      const before = await tab.evaluate(() => navigator.clipboard.readText().catch(() => ''));
      await tab.evaluate((title) => {
        const field = document.querySelector('[name=title]');
        field.value = title;
        field.dispatchEvent(new Event('input', { bubbles: true }));
      }, title);
      await tab.click('[data-action="link"]');
      await tab.waitForFunction(async (before) => (await navigator.clipboard.readText()) !== before, {}, before);
      const link = await tab.evaluate(() => navigator.clipboard.readText());
      const copy = await open(link);
      await copy.waitForSelector('.preview .sheet');
      assert.deepEqual(await fields(copy), { title, count: '3', levels: '2,5' }, link);
      assert.equal(await note(copy), '', link);
      await close(copy);
    }
    await close(tab);
  });

  for (const [address, expected, said] of [
    ['#print?title=%E3%81&count=3', { title: '', count: '10', levels: '1' }, /%/],
    ['#print?level=4&count=%ZZ', { title: '', count: '10', levels: '1' }, /%/],
    ['#print?title=a%00--count%009999', { title: '', count: '10', levels: '1' }, /NUL/],
    ['#print?level=2&title=x%00&count=4', { title: '', count: '4', levels: '2' }, /NUL/],
    ['#print?count=3&count=7&level=6', { title: '', count: '3', levels: '6' }, /2 回/],
  ]) {
    test(`${address}: one note, the rest as given, the page working`, async () => {
      const tab = await open(`${origin}/${address}`);
      await tab.waitForSelector('.preview .sheet');
      assert.deepEqual(await fields(tab), expected);
      assert.match(await note(tab), said);
      assert.doesNotMatch(await note(tab), /URI|malformed/);
      // The shortcuts and the service worker were set up after the address was read.
      await tab.evaluate(() => {
        location.hash = '#drill';
      });
      await tab.waitForSelector('#drill:not([hidden])');
      const caption = () => tab.$eval('[data-action="level"] .caption', (shown) => shown.textContent);
      const first = await caption();
      await tab.keyboard.press('l');
      await tab.waitForFunction((first) => document.querySelector('[data-action="level"] .caption').textContent !== first, {}, first);
      await tab.waitForFunction(async () => Boolean(await navigator.serviceWorker.getRegistration()));
      await close(tab);
    });
  }

  for (const [address, caption, said] of [
    ['#drill?level=%ZZ', 'レベル【 1 】(最大18)', /%/],
    ['#drill?level=5&level=7', 'レベル【 5 】(最大18)', /2 回/],
    ['#drill?seed=%00', 'レベル【 1 】(最大18)', /NUL/],
  ]) {
    test(`${address}: one note, the drill at its level`, async () => {
      const tab = await open(`${origin}/${address}`);
      assert.equal((await shown(tab)).caption, caption);
      assert.match(await note(tab), said);
      await tab.keyboard.press('l');
      await tab.waitForFunction((caption) => document.querySelector('[data-action="level"] .caption').textContent !== caption, {}, caption);
      await close(tab);
    });
  }

  test('#practice reads a repeated key as the other parts do', async () => {
    const tab = await open(`${origin}/#practice?level=4&level=9`);
    await tab.waitForFunction(() => /2 回/.test(document.querySelector('#note').textContent));
    await close(tab);
  });
});

// Refusals from the core's own Japanese; the same reading of whole numbers in every field;
// and a refusal in プリント leaves ドリル as it was.
describe('refusals', () => {
  test('a refused field is said in Japanese, the drill keeps its problem', async () => {
    const tab = await open(`${origin}/#drill?level=7&seed=3`);
    const problem = (await shown(tab)).equation;
    await tab.evaluate(() => {
      location.hash = '#print?level=1&count=3&seed=5';
    });
    await tab.waitForFunction(() => document.querySelectorAll('.preview li.problem').length === 3);
    const set = (name, value) =>
      tab.evaluate(
        (name, value) => {
          const field = document.querySelector(`[name=${name}]`);
          field.value = value;
          field.dispatchEvent(new Event('input', { bubbles: true }));
        },
        name,
        value,
      );
    const status = () => tab.$eval('#print .status', (line) => line.textContent);
    await set('count', '');
    await tab.waitForFunction(() => /問題数/.test(document.querySelector('#print .status').textContent));
    assert.doesNotMatch(await status(), /expected|--/);
    assert.equal(await tab.$$eval('.preview li.problem', (items) => items.length), 0, 'no preview of other options');
    await set('count', '4');
    await tab.waitForFunction(() => document.querySelectorAll('.preview li.problem').length === 4);
    await set('seed', '　１２３４５　');
    await tab.waitForFunction(() => /12345/.test(document.querySelector('.preview footer')?.textContent ?? ''));
    assert.equal(await tab.$eval('#seed-note', (shown) => shown.hidden), true);
    await set('seed', 'abc');
    await tab.waitForFunction(() => /シード/.test(document.querySelector('#print .status').textContent));
    assert.equal(await tab.$eval('#seed-note', (shown) => shown.hidden), false);
    await tab.evaluate(() => {
      location.hash = '#drill';
    });
    assert.equal((await shown(tab)).equation, problem);
    await close(tab);
  });
});

describe('every screen', () => {
  for (const [name, options] of [['full width', {}], ['360 px', { width: 360 }], ['200 % zoom', { width: 1280, zoom: 2 }]]) {
    test(`axe finds nothing and nothing overflows: ${name}`, async () => {
      for (const address of ['#drill?level=17&seed=1', `${printAddress}`, '#practice?level=18&seed=2']) {
        const tab = await open(`${origin}/${address}`, options);
        if (address.startsWith('#print')) await tab.waitForSelector('.preview .sheet');
        if (address.startsWith('#practice')) await tab.waitForSelector('#practice [data-role="problem"][data-equation]');
        assert.deepEqual(await axeViolations(tab), [], `${address}: ${(await axeViolations(tab)).join('; ')}`);
        assert.equal(await fitsWidth(tab), true, `${address} is wider than the screen`);
        await close(tab);
      }
    });
  }
});

test('the service worker serves the app with the network cut off', async () => {
  const tab = await open(`${origin}/#drill`);
  await tab.evaluate(async () => {
    await navigator.serviceWorker.ready;
    if (!navigator.serviceWorker.controller) {
      await new Promise((done) => navigator.serviceWorker.addEventListener('controllerchange', done));
    }
  });
  await tab.setOfflineMode(true);
  await tab.goto(`${origin}/#drill?level=5&seed=2`);
  await tab.waitForSelector('body[data-ready="true"]');
  assert.equal((await shown(tab)).level, '5');
  // 練習's modules come from the store too: a reload at its address while offline.
  await tab.goto(`${origin}/#practice?level=4&seed=3`);
  await tab.reload();
  await tab.waitForSelector('#practice [data-role="problem"][data-equation]');
  await tab.setOfflineMode(false);
  await close(tab);
});

test('the single file works from file://, its sheets made in a worker', async () => {
  const tab = await open(`file://${singleFile}#drill?level=15&seed=8`);
  const [expected] = nativeJson(['--level', '15', '--count', '1', '--seed', '8']);
  assert.equal((await shown(tab)).answer, expected.answer);
  await tab.goto(`file://${singleFile}#print?level=4&count=3&seed=1`);
  await tab.waitForSelector('.preview .sheet');
  assert.equal(await tab.$eval('#note', (note) => note.hidden), true, 'the worker started');
  await tab.goto(`file://${singleFile}#practice?level=4&seed=3`);
  await tab.waitForSelector('#practice [data-role="problem"][data-equation]');
  await close(tab);
});
