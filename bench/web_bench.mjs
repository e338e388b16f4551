// The browser's core beside the native build, and the web app in Debian's Chromium. Not run
// by ctest; figures in bench/README.md.
//   node bench/web_bench.mjs build-release/pelworth-sheet build-web [runs]
// Prints, per level, problems per second of a 10,000-problem JSON Lines sheet made by
// pelworth.wasm under node and by the native pelworth-sheet (the process's whole run, the
// best of the runs, less the time a run of one problem takes); then the app's size, gzip-compressed file by file as a server sends it;
// the time from opening the app on a local server to its first problem on screen; and the
// time to lay out the preview of a 1,000-problem sheet.

import { execFileSync } from 'node:child_process';
import { readFileSync, readdirSync } from 'node:fs';
import { createServer } from 'node:http';
import { createRequire } from 'node:module';
import { extname, join } from 'node:path';
import { gzipSync } from 'node:zlib';

import { loadCore } from '../web/core.mjs';

const require = createRequire(new URL('../tests/browser/package.json', import.meta.url));
const puppeteer = require('puppeteer-core');

const [program, webBuild, runs = '3'] = process.argv.slice(2);
const count = Number(process.env.PELWORTH_BENCH_COUNT || 10000);
const best = (times) => Math.min(...times);
function timed(work) {
  const times = [];
  for (let run = 0; run < Number(runs); run++) {
    const start = process.hrtime.bigint();
    work();
    times.push(Number(process.hrtime.bigint() - start) / 1e9);
  }
  return best(times);
}

const core = await loadCore(readFileSync(join(webBuild, 'pelworth.wasm')));
console.log('| level | wasm problems/s | native problems/s | native / wasm |');
console.log('|---|---|---|---|');
for (let level = 1; level <= 18; level++) {
  const args = ['--level', String(level), '--count', String(count), '--seed', '1', '--format', 'json'];
  const wasm = count / timed(() => core.sheet(args));
  // The native program's own start (its libraries, Qt's among them) is taken away: a run of
  // one problem measures it.
  const start = timed(() => execFileSync(program, [...args.slice(0, 2), '--count', '1', ...args.slice(4)]));
  const native = (count - 1) / Math.max(timed(() => execFileSync(program, args, { maxBuffer: 1 << 28 })) - start, 1e-6);
  console.log(`| ${level} | ${Math.round(wasm)} | ${Math.round(native)} | ${(native / wasm).toFixed(2)} |`);
}

const app = join(webBuild, 'web');
let compressed = 0;
for (const file of readdirSync(app)) compressed += gzipSync(readFileSync(join(app, file)), { level: 9 }).length;
console.log(`\napp: ${Math.round(compressed / 1024)} KB gzip-compressed; pelworth.html: ${Math.round(gzipSync(readFileSync(join(webBuild, 'pelworth.html'))).length / 1024)} KB`);

const types = { '.html': 'text/html', '.mjs': 'text/javascript', '.css': 'text/css', '.wasm': 'application/wasm', '.js': 'text/javascript' };
const server = createServer((request, response) => {
  const path = new URL(request.url, 'http://x').pathname.replace(/\/$/, '/index.html');
  try {
    const body = readFileSync(join(app, path.replace(/\.\./g, '')));
    response.writeHead(200, { 'content-type': types[extname(path)] ?? 'application/octet-stream' }).end(body);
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
try {
  const first = [];
  const preview = [];
  for (let run = 0; run < Number(runs); run++) {
    const context = await browser.createBrowserContext();
    const tab = await context.newPage();
    let start = Date.now();
    await tab.goto(`${origin}/#drill?level=18&seed=${run}`);
    await tab.waitForSelector('#drill [data-role="problem"] math');
    first.push(Date.now() - start);
    start = Date.now();
    await tab.goto(`${origin}/#print?level=random&count=1000&seed=${run}`);
    await tab.waitForFunction(() => document.querySelectorAll('.preview li.problem').length === 1000);
    await tab.evaluate(() => new Promise((done) => requestAnimationFrame(() => requestAnimationFrame(done))));
    preview.push(Date.now() - start);
    await context.close();
  }
  console.log(`first problem on screen: ${best(first)} ms; 1,000-problem preview laid out: ${best(preview)} ms (best of ${runs})`);
} finally {
  await browser.close();
  server.close();
}
