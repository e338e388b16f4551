// The pupil's page at its size limit: 1,000 problems, opened from a file in Debian's
// Chromium. Prints the file's size and, over several runs, the time from navigation to the
// first full layout. Not run by ctest; figures in bench/README.md.
// Usage: node bench/page_bench.mjs build/pelworth-sheet [runs]

import { execFileSync } from 'node:child_process';
import { mkdtempSync, rmSync, statSync } from 'node:fs';
import { createRequire } from 'node:module';
import { tmpdir } from 'node:os';
import { join } from 'node:path';
import { pathToFileURL } from 'node:url';

// puppeteer-core as the browser tests install it.
const require = createRequire(new URL('../tests/browser/package.json', import.meta.url));
const puppeteer = require('puppeteer-core');

const [program, runs = '5'] = process.argv.slice(2);
const folder = mkdtempSync(join(tmpdir(), 'pelworth-page-bench-'));
const browser = await puppeteer.launch({
  executablePath: process.env.PELWORTH_CHROMIUM || '/usr/bin/chromium',
  headless: true,
  args: ['--no-sandbox', '--disable-gpu'],
});
try {
  for (const key of ['--answers', '--steps']) {
    const path = join(folder, `page${key}.html`);
    execFileSync(program, ['--level', 'random', '--count', '1000', '--seed', '1', key,
                           '--format', 'html', '--output', path]);
    const times = [];
    for (let run = 0; run < Number(runs); run++) {
      const tab = await browser.newPage();
      const start = performance.now();
      await tab.goto(pathToFileURL(path).href, { waitUntil: 'load' });
      // A forced layout of the whole page: every fraction and field placed.
      await tab.evaluate(() => document.body.getBoundingClientRect().height);
      times.push(performance.now() - start);
      await tab.close();
    }
    times.sort((a, b) => a - b);
    const size = statSync(path).size;
    console.log(`1000 problems ${key}: ${(size / 1e6).toFixed(2)} MB, ` +
                `load and layout median ${times[Math.floor(times.length / 2)].toFixed(0)} ms ` +
                `(min ${times[0].toFixed(0)}, max ${times.at(-1).toFixed(0)})`);
  }
} finally {
  await browser.close();
  rmSync(folder, { recursive: true, force: true });
}
