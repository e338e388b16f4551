// The README's pictures of the web app, from the built app (build-web/web/) in Debian's
// Chromium through puppeteer-core (installed beside the browser tests): ドリル with a problem
// and its steps, プリント with its preview, and 練習 after a right answer, each at a tablet's
// width. The same problems on every run, so that a picture changes only when the app does.
//   node scripts/web-screenshots.mjs WEB_BUILD IMAGES_FOLDER
import { existsSync, readFileSync } from 'node:fs';
import { createServer } from 'node:http';
import { createRequire } from 'node:module';
import { extname, join, normalize } from 'node:path';

const [webBuild, images] = process.argv.slice(2);
const appFolder = join(webBuild, 'web');
if (!existsSync(join(appFolder, 'index.html'))) {
  console.error(`web-screenshots: no web app in ${webBuild} (scripts/build-web makes it)`);
  process.exit(1);
}
const fromTests = createRequire(new URL('../tests/browser/package.json', import.meta.url));
let puppeteer;
try {
  puppeteer = (await import(fromTests.resolve('puppeteer-core'))).default;
} catch {
  console.error('web-screenshots: puppeteer-core is missing (npm ci in tests/browser)');
  process.exit(1);
}

const TYPES = { '.html': 'text/html; charset=utf-8', '.mjs': 'text/javascript', '.js': 'text/javascript', '.css': 'text/css', '.wasm': 'application/wasm', '.svg': 'image/svg+xml', '.png': 'image/png', '.webmanifest': 'application/manifest+json' };
const server = createServer((request, response) => {
  const path = normalize(decodeURIComponent(new URL(request.url, 'http://x').pathname)).replace(/^(\.\.[/\\])+/, '');
  const file = join(appFolder, path.endsWith('/') ? `${path}index.html` : path);
  if (!existsSync(file)) {
    response.writeHead(404).end();
    return;
  }
  response.writeHead(200, { 'content-type': TYPES[extname(file)] ?? 'application/octet-stream' }).end(readFileSync(file));
});
await new Promise((done) => server.listen(0, '127.0.0.1', done));
const origin = `http://127.0.0.1:${server.address().port}`;

const browser = await puppeteer.launch({
  executablePath: process.env.PELWORTH_CHROMIUM || '/usr/bin/chromium',
  headless: true,
  args: ['--no-sandbox', '--disable-gpu', '--no-first-run', '--disable-background-networking', '--disable-component-update', '--disable-sync', '--hide-scrollbars'],
});
try {
  const tab = await browser.newPage();
  await tab.setViewport({ width: 800, height: 640 });

  await tab.goto(`${origin}/#drill?level=11&seed=20261213`);
  await tab.waitForSelector('body[data-ready="true"]');
  await tab.click('#drill [data-action="steps"]');
  await tab.waitForSelector('#drill-steps:not([hidden]) li math');
  await tab.screenshot({ path: join(images, 'web-drill.png') });

  // Tall enough to show the options and the top of the preview.
  await tab.setViewport({ width: 800, height: 1280 });
  await tab.goto(`${origin}/#print?level=1,9,15&count=2&seed=20261213&title=１次方程式の練習`);
  await tab.waitForSelector('#print .preview .sheet');
  await tab.screenshot({ path: join(images, 'web-print.png') });
  await tab.setViewport({ width: 800, height: 640 });

  await tab.goto(`${origin}/#practice?level=5&seed=20261213`);
  await tab.waitForSelector('#practice [data-role="problem"][data-equation]');
  const x = await tab.evaluate(async () => {
    // The answer, from the core the page itself loaded, so that the picture shows a right one.
    const { loadCore } = await import('./core.mjs');
    const core = await loadCore(new URL('pelworth.wasm', location.href));
    return core.practiceStart(20261213n, 5, '名前なし', []).problem.x;
  });
  await tab.type('#practice [data-role="answer"]', String(x));
  await tab.keyboard.press('Enter');
  await tab.waitForSelector('#practice [data-role="verdict"][data-result]');
  await tab.evaluate(() => window.scrollTo(0, 0));
  await tab.screenshot({ path: join(images, 'web-practice.png') });
} finally {
  await browser.close();
  server.close();
}
