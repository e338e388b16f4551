// Lays the web app out for serving, and makes the single file that works without a server.
//   node web/build.mjs --core pelworth.wasm --icon pelworth.svg --out build-web/web --single build-web/pelworth.html
// The served app: the files below as they are (練習's in practice/), pelworth.wasm, icons
// drawn from the project's icon, and a service worker that stores exactly these files. The
// single file: the same page with its style, its scripts, the worker's script and the core
// (base64) inside it, under a Content-Security-Policy that allows just these by their digests.
import { execFileSync } from 'node:child_process';
import { createHash } from 'node:crypto';
import { copyFileSync, mkdirSync, readFileSync, writeFileSync } from 'node:fs';
import { dirname, join } from 'node:path';
import { parseArgs } from 'node:util';

const { values: options } = parseArgs({
  options: {
    core: { type: 'string' },
    icon: { type: 'string' },
    out: { type: 'string' },
    single: { type: 'string' },
  },
});
const source = dirname(new URL(import.meta.url).pathname);
const read = (name) => readFileSync(join(source, name), 'utf8');
const out = options.out;
mkdirSync(out, { recursive: true });

// 練習's and 提示's modules, in the order the single file declares them: each after what it imports.
const PRACTICE = ['practice/records.mjs', 'practice/chart.mjs', 'practice/fit.mjs', 'practice/practice.mjs', 'present/present.mjs'];
// practice/index.html and main.mjs: the part as a page of its own, as before the shell had it.
const COPIED = ['app.mjs', 'core.mjs', 'worker.mjs', 'app.css', 'manifest.webmanifest', 'practice/practice.css', 'present/present.css', ...PRACTICE, 'practice/main.mjs', 'practice/index.html'];
mkdirSync(join(out, 'practice'), { recursive: true });
mkdirSync(join(out, 'present'), { recursive: true });
for (const name of COPIED) copyFileSync(join(source, name), join(out, name));
copyFileSync(options.core, join(out, 'pelworth.wasm'));
copyFileSync(options.icon, join(out, 'icon.svg'));
for (const size of [192, 512]) {
  execFileSync('rsvg-convert', ['-w', String(size), '-h', String(size), '-o', join(out, `icon-${size}.png`), options.icon]);
}

const page = read('index.html');
const fill = (text, values) => text.replace(/@([A-Z]+)@/g, (_, name) => values[name]);

const servedPolicy = [
  "default-src 'self'",
  "script-src 'self' 'wasm-unsafe-eval'",
  "style-src 'self'",
  "img-src 'self'",
  "worker-src 'self'",
  "connect-src 'self'",
  "object-src 'none'",
  "base-uri 'none'",
  "form-action 'none'",
].join('; ');
writeFileSync(
  join(out, 'index.html'),
  fill(page, {
    CSP: servedPolicy,
    // The modules are asked for at once, not one after the other as the imports would find
    // them: the first problem shows sooner. The core is not preloaded: WebKit does not match
    // such a preload to the page's fetch, and fetched the core again for it. default-src
    // covers the manifest: WebKit reports manifest-src as an error.
    HEAD: [
      '<link rel="stylesheet" href="app.css">',
      '<link rel="stylesheet" href="practice/practice.css">',
      '<link rel="stylesheet" href="present/present.css">',
      '<link rel="modulepreload" href="app.mjs">',
      '<link rel="modulepreload" href="core.mjs">',
      ...PRACTICE.map((name) => `<link rel="modulepreload" href="${name}">`),
      '<link rel="manifest" href="manifest.webmanifest">',
      '<link rel="icon" href="icon.svg" type="image/svg+xml">',
    ].join('\n'),
    ICON: 'icon.svg',
    SCRIPTS: '<script type="module" src="app.mjs"></script>',
  }),
);

const stored = ['./', 'index.html', ...COPIED, 'pelworth.wasm', 'icon.svg', 'icon-192.png', 'icon-512.png'];
const version = createHash('sha256');
for (const name of stored.slice(1)) version.update(readFileSync(join(out, name)));
writeFileSync(
  join(out, 'sw.js'),
  read('sw.js')
    .replace('@VERSION@', version.digest('hex').slice(0, 16))
    .replace("'@FILES@'", stored.map((name) => `'${name}'`).join(', ')),
);

// One script from modules that import from each other: their import lines go, and what
// they exported is declared at the top level of the one script. A module `wrapped` keeps its
// own names to itself (練習's and the shell's helpers share some) and declares only its exports.
function joined(...names) {
  return names.map((name) => withoutModuleLines(read(name))).join('\n');
}
function withoutModuleLines(text) {
  return text.replace(/^import .* from '\.\.?\/[a-z/]+\.mjs';\n/gm, '').replace(/^export /gm, '');
}
function wrapped(name) {
  const text = read(name);
  const exported = [...text.matchAll(/^export (?:async )?(?:function|class|const|let) ([A-Za-z_$][\w$]*)/gm)].map((match) => match[1]);
  return `const { ${exported.join(', ')} } = (() => {\n${withoutModuleLines(text)}\nreturn { ${exported.join(', ')} };\n})();`;
}
const digest = (text) => `'sha256-${createHash('sha256').update(text).digest('base64')}'`;
function inline(text) {
  if (/<\/script|<!--/i.test(text)) throw new Error('a script cannot be put inside the page');
  return text;
}
const appScript = inline([joined('core.mjs'), ...PRACTICE.map(wrapped), joined('app.mjs')].join('\n'));
const workerScript = inline(joined('core.mjs', 'worker.mjs'));
const style = `${read('app.css')}\n${read('practice/practice.css')}\n${read('present/present.css')}`;
const icon = `data:image/svg+xml;base64,${readFileSync(options.icon).toString('base64')}`;
const singlePolicy = [
  "default-src 'none'",
  `script-src ${digest(appScript)} 'wasm-unsafe-eval'`,
  `style-src ${digest(style)}`,
  'img-src data:',
  'worker-src blob:',
  "base-uri 'none'",
  "form-action 'none'",
].join('; ');
writeFileSync(
  options.single,
  fill(page, {
    CSP: singlePolicy,
    HEAD: `<style>${style}</style>\n<link rel="icon" href="${icon}">`,
    ICON: icon,
    SCRIPTS: [
      `<script type="application/octet-stream" id="pelworth-core">${readFileSync(options.core).toString('base64')}</script>`,
      `<script type="text/plain" id="pelworth-worker">${workerScript}</script>`,
      `<script type="module">${appScript}</script>`,
    ].join('\n'),
  }),
);
