// Runs pelworth-sheet.wasm under node's WASI with the arguments after its path, on this
// process's standard streams: node tests/browser/wasi_sheet.mjs build-web/pelworth-sheet.wasm --level 3
// Its standard error is the program's alone, as the native program's is: node's warning that
// WASI is experimental is not printed. Runs on node 18 (Debian 12's) as on later ones.
import { readFileSync } from 'node:fs';

// The warning is emitted when node:wasi is first loaded, so the module is loaded after this.
const emitWarning = process.emitWarning.bind(process);
process.emitWarning = (warning, ...rest) => {
  const type = typeof rest[0] === 'string' ? rest[0] : rest[0]?.type;
  if (type === 'ExperimentalWarning' && /WASI/.test(String(warning))) return;
  emitWarning(warning, ...rest);
};
const { WASI } = await import('node:wasi');

const [wasmPath, ...args] = process.argv.slice(2);
const wasi = new WASI({ version: 'preview1', args: ['pelworth-sheet', ...args], returnOnExit: true });
// What getImportObject() gives on node 20, which node 18 lacks; each call through a plain
// function of our own. Called straight from wasm, node 20's WASI functions take V8's fast
// path for calls into C++, after which a long run (the page of 100,000 problems, some
// 250 MB of wasm memory) ends in SIGSEGV once its last byte is written.
const imports = {};
for (const [name, call] of Object.entries(wasi.wasiImport)) imports[name] = (...values) => call(...values);
const instance = await WebAssembly.instantiate(await WebAssembly.compile(readFileSync(wasmPath)), {
  wasi_snapshot_preview1: imports,
});
process.exitCode = wasi.start(instance);
