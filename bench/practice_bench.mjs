// 練習 in Debian's Chromium, served as a school's static server would: the time from Return to
// the verdict of an answer checked by the core and stored in IndexedDB (median of 200), and
// the time 成績 takes to open over 10,000 stored answers. Not run by ctest; figures in
// bench/README.md.
// Usage: node bench/practice_bench.mjs build-web

import { readFileSync } from 'node:fs';
import { createServer } from 'node:http';
import { createRequire } from 'node:module';
import { extname, join, normalize } from 'node:path';

const require = createRequire(new URL('../tests/browser/package.json', import.meta.url));
const puppeteer = require('puppeteer-core');
const { loadCore } = await import('../web/core.mjs');

const [webBuild = 'build-web'] = process.argv.slice(2);
const coreWasm = join(webBuild, 'pelworth.wasm');
const webFolder = new URL('../web/', import.meta.url).pathname;
const types = { '.html': 'text/html', '.mjs': 'text/javascript', '.css': 'text/css', '.wasm': 'application/wasm' };
const server = createServer((request, response) => {
  const path = normalize(decodeURIComponent(new URL(request.url, 'http://x').pathname));
  const file = path === '/pelworth.wasm' ? coreWasm : join(webFolder, path);
  try {
    response.writeHead(200, { 'content-type': types[extname(file)] ?? 'application/octet-stream' }).end(readFileSync(file));
  } catch {
    response.writeHead(404).end();
  }
});
await new Promise((done) => server.listen(0, '127.0.0.1', done));
const origin = `http://127.0.0.1:${server.address().port}`;
const browser = await puppeteer.launch({
  executablePath: process.env.PELWORTH_CHROMIUM || '/usr/bin/chromium',
  headless: true,
  args: ['--no-sandbox', '--disable-gpu'],
});
const median = (times) => times.sort((a, b) => a - b)[Math.floor(times.length / 2)];

try {
  const context = await browser.createBrowserContext();
  const tab = await context.newPage();
  await tab.goto(`${origin}/practice/index.html#practice?level=9&seed=1`, { waitUntil: 'load' });
  await tab.waitForSelector('[data-role="problem"][data-equation]');
  // Each answer wrong (so each is checked, stored and marked), then Return goes on.
  const times = await tab.evaluate(async () => {
    const field = document.querySelector('[data-role="answer"]');
    const verdict = document.querySelector('[data-role="verdict"]');
    const marked = () =>
      new Promise((done) => {
        const observer = new MutationObserver(() => {
          if (verdict.dataset.result) {
            observer.disconnect();
            done();
          }
        });
        observer.observe(verdict, { attributes: true });
      });
    const enter = () => field.dispatchEvent(new KeyboardEvent('keydown', { key: 'Enter', bubbles: true }));
    const all = [];
    for (let i = 0; i < 200; i++) {
      field.value = '99999';
      const start = performance.now();
      const shown = marked();
      enter();
      await shown;
      all.push(performance.now() - start);
      enter();
    }
    return all;
  });
  console.log(`an answer checked and stored: median ${median(times).toFixed(1)} ms (min ${times[0].toFixed(1)}, max ${times.at(-1).toFixed(1)})`);

  // 10,000 answers from a file, then 成績 opened.
  const core = await loadCore(readFileSync(coreWasm));
  const answers = [];
  for (let i = 0; i < 10000; i++) {
    const day = String(1 + (i % 28)).padStart(2, '0');
    answers.push({ pupil: `生徒${i % 30}`, level: 1 + (i % 18), equation: `${i}x＝${2 * i}`, typed: '2', correct: i % 3 ? 1 : 0, seconds: 3.5, answered_at: `2025-04-${day}T09:00:00+09:00`, attempt: 1 });
  }
  await tab.evaluate(async (bytes) => {
    const input = document.querySelector('[data-role="import-file"]');
    const transfer = new DataTransfer();
    transfer.items.add(new File([new Uint8Array(bytes)], 'many.jsonl'));
    input.files = transfer.files;
    input.dispatchEvent(new Event('change'));
  }, [...core.recordsFile(answers)]);
  await tab.waitForFunction(() => /読み込みました/.test(document.querySelector('[data-role="records-status"]').textContent), { timeout: 120000 });
  const opens = [];
  for (let run = 0; run < 5; run++) {
    opens.push(
      await tab.evaluate(async () => {
        const button = document.querySelector('[data-action="progress"]');
        if (button.getAttribute('aria-expanded') === 'true') button.click();
        const rows = document.querySelector('[data-role="stats"] tbody');
        rows.replaceChildren();
        const start = performance.now();
        button.click();
        while (rows.children.length === 0) await new Promise((done) => setTimeout(done, 1));
        await new Promise((done) => requestAnimationFrame(done));
        return performance.now() - start;
      }),
    );
  }
  console.log(`成績 over 10,000 answers: median ${median(opens).toFixed(0)} ms (min ${opens[0].toFixed(0)}, max ${opens.at(-1).toFixed(0)})`);
} finally {
  await browser.close();
  server.close();
}
