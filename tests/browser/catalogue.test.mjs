// The catalogue as the browser's core answers it (pelworth_catalogue in build-web/pelworth.wasm,
// under node's WASI): byte for byte the native core's, and a document the web app can build
// its lists from. Skipped (status 77) when there is no wasm build.

import assert from 'node:assert/strict';
import { execFileSync } from 'node:child_process';
import { existsSync, readFileSync } from 'node:fs';
import test from 'node:test';
import { WASI } from 'node:wasi';

const coreWasm = `${process.env.PELWORTH_WEB_BUILD}/pelworth.wasm`;
if (!existsSync(coreWasm)) {
  console.log(`no wasm build in ${process.env.PELWORTH_WEB_BUILD} (scripts/build-web makes it)`);
  process.exit(77);
}

async function wasmCatalogue() {
  const wasi = new WASI({ version: 'preview1', returnOnExit: true });
  const instance = await WebAssembly.instantiate(await WebAssembly.compile(readFileSync(coreWasm)), {
    ...wasi.getImportObject(),
    pelworth: {
      fail: () => {
        throw new Error('the catalogue failed');
      },
      progress: () => {},
    },
  });
  wasi.initialize(instance);
  const { exports } = instance;
  exports.pelworth_catalogue();
  return Buffer.from(
    new Uint8Array(exports.memory.buffer, exports.pelworth_result(), exports.pelworth_result_size()),
  );
}

const native = execFileSync(process.env.PELWORTH_CATALOGUE_TOOL);
const wasm = await wasmCatalogue();

test('the browser core answers the native catalogue, byte for byte', () => {
  assert.equal(wasm.toString('utf8'), native.toString('utf8'));
});

test('the catalogue holds what the web app lists', () => {
  const catalogue = JSON.parse(wasm.toString('utf8'));
  const { levels, practiceModes, formats, choices } = catalogue;
  assert.equal(levels.ring.length, levels.count + 1);
  assert.deepEqual(
    levels.ring.filter((position) => position.level !== null).map((position) => position.level),
    Array.from({ length: levels.count }, (_, i) => i + 1),
  );
  // ランダム and おまかせ by name, after every level.
  assert.deepEqual(practiceModes.slice(levels.count).map((mode) => mode.name), ['random', 'automatic']);
  // The browser writes every format but PDF, each to a file of its own extension.
  const textual = formats.filter((format) => format.textual);
  assert.deepEqual(formats.filter((format) => !format.textual).map((format) => format.name), ['pdf']);
  assert.equal(new Set(textual.map((format) => format.extension)).size, textual.length);
  for (const [name, choice] of Object.entries(choices)) {
    assert.ok(choice.values.some((value) => value.name === choice.default), name);
  }
});
