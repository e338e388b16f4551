// Runs pelworth-sheet.wasm under node's WASI with the arguments after its path, on this
// process's standard streams: node tests/browser/wasi_sheet.mjs build-web/pelworth-sheet.wasm --level 3
import { readFileSync } from 'node:fs';
import { WASI } from 'node:wasi';

const [wasmPath, ...args] = process.argv.slice(2);
const wasi = new WASI({ version: 'preview1', args: ['pelworth-sheet', ...args], returnOnExit: true });
const instance = await WebAssembly.instantiate(
  await WebAssembly.compile(readFileSync(wasmPath)),
  wasi.getImportObject(),
);
process.exitCode = wasi.start(instance);
