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
const instance = await WebAssembly.instantiate(await WebAssembly.compile(readFileSync(wasmPath)), {
  // What getImportObject() gives on node 20, which node 18 lacks.
  wasi_snapshot_preview1: wasi.wasiImport,
});
process.exitCode = wasi.start(instance);
