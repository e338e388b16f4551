// The practice part as a page of its own: loads the core and mounts 練習 in <main>, with the
// choices of the address (#practice?level=N&seed=S). The app's shell mounts the same module.

import { loadCore } from '../core.mjs';
import { mountPractice } from './practice.mjs';

const main = document.getElementById('practice');
try {
  const core = await loadCore(new URL('../pelworth.wasm', import.meta.url));
  const hash = location.hash.replace(/^#/, '');
  const [part, query] = hash.split('?');
  await mountPractice(main, core, part === 'practice' ? query : '');
} catch (error) {
  const line = document.createElement('p');
  line.className = 'notice';
  line.setAttribute('role', 'alert');
  line.textContent = `練習を始められません: ${error.message}`;
  main.replaceChildren(line);
}
