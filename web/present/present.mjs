// 提示 (#present): a sheet's problems on the classroom's big screen, one at a time. The set,
// the order, the moves and when the answer shows are the core's (src/present); the page only
// lays each problem out as large as the screen allows and passes the teacher's keys on.
import { fitEquations } from '../practice/fit.mjs';

const THEME_KEY = 'pelworth.present.theme';
// The address's names are the options of the core's presentation.
const PRESENT_OPTIONS = ['level', 'count', 'seed', 'seconds', 'reveal'];
// The size the equation is measured at before it is scaled to the screen.
const MEASURED_PX = 100;

// The keys of the screen, as a presenter's remote and a keyboard send them.
const KEYS = {
  ArrowRight: 'next', PageDown: 'next', ' ': 'next', Enter: 'next',
  ArrowLeft: 'prev', PageUp: 'prev',
  a: 'reveal', h: 'steps', Home: 'first', f: 'fullscreen', b: 'blank', '.': 'blank',
  Escape: 'leave',
};

export class PresentPart {
  #core;
  #root;
  #form;
  #stage;
  #shared; // the shell's helpers: say, composing, mathElement, stepItem
  #state = null;
  #timer = 0;
  #shownKey = '';

  // `levels`: the levels the page offers (the print part's, from the core); `printArgs`:
  // プリント's options as they stand, for 提示する there.
  constructor(root, core, shared) {
    this.#root = root;
    this.#core = core;
    this.#shared = shared;
    this.#form = root.querySelector('form');
    this.#stage = root.querySelector('.stage');
    const boxes = this.#form.querySelector('.level-boxes');
    for (const level of shared.levels()) {
      const label = document.createElement('label');
      const box = document.createElement('input');
      box.type = 'checkbox';
      box.name = 'level';
      box.value = level;
      label.append(box, ` ${level}`);
      boxes.append(label);
    }
    this.#form.elements.random.addEventListener('change', () => this.#followRandom());
    this.#form.addEventListener('submit', (event) => {
      event.preventDefault();
      this.start();
    });
    const theme = this.#form.elements.chalkboard;
    theme.checked = readTheme() === 'chalkboard';
    theme.addEventListener('change', () => {
      writeTheme(theme.checked ? 'chalkboard' : 'plain');
      this.#applyTheme();
    });
    this.#applyTheme();
    for (const button of root.querySelectorAll('[data-action]')) {
      button.addEventListener('click', (event) => {
        event.stopPropagation();
        this.command(button.dataset.action);
      });
    }
    // A tap on the screen itself: the right half on, the left half back.
    this.#stage.querySelector('.screen').addEventListener('click', (event) => {
      const box = event.currentTarget.getBoundingClientRect();
      this.command(event.clientX >= box.left + box.width / 2 ? 'next' : 'prev');
    });
    document.addEventListener('keydown', (event) => this.#key(event));
    document.addEventListener('fullscreenchange', () => this.#fill());
    new ResizeObserver(() => this.#fill()).observe(this.#stage);
    // プリント's 提示する: the same levels, count and seed on the screen.
    document.querySelector('#print [data-action="present"]')?.addEventListener('click', () => {
      const args = shared.printArgs();
      if (!args) return;
      const params = new URLSearchParams();
      for (const name of ['level', 'count', 'seed']) {
        const at = args.indexOf(`--${name}`);
        if (at >= 0) params.set(name, args[at + 1]);
      }
      location.hash = `#present?${params}`;
    });
  }

  // The address's options start the presentation at once; without any, the choices show.
  open(params) {
    this.#close();
    const args = [];
    const unknown = [];
    for (const [name, value] of params) {
      if (PRESENT_OPTIONS.includes(name)) args.push(`--${name}`, value);
      else unknown.push(name);
    }
    if (unknown.length) {
      this.#shared.say(`アドレスの「${unknown.join('」「').slice(0, 60)}」は使えません。`);
      return;
    }
    if (args.length) this.#begin(args);
  }

  // The choices as the presentation's options.
  start() {
    const fields = this.#form.elements;
    const random = fields.random.checked;
    const levels = [...this.#form.querySelectorAll('input[name=level]:checked')].map((box) => box.value);
    if (!random && levels.length === 0) return this.#status('レベルを選んでください。');
    const args = ['--level', random ? 'random' : levels.join(','), '--count', fields.count.value];
    if (fields.seed.value.trim() !== '') args.push('--seed', fields.seed.value.trim());
    args.push('--seconds', fields.seconds.value || '0', '--reveal', fields.reveal.value);
    return this.#begin(args);
  }

  #begin(args) {
    let state;
    try {
      state = this.#core.presentStart(args);
    } catch (error) {
      return this.#status(`提示できません: ${error.message}`);
    }
    this.#status('');
    this.#fillForm(state);
    const params = new URLSearchParams();
    for (let i = 0; i < state.presentArgs.length; i += 2) params.set(state.presentArgs[i].slice(2), state.presentArgs[i + 1]);
    history.replaceState(null, '', `#present?${params}`);
    this.#stage.hidden = false;
    document.body.classList.add('presenting');
    this.#show(state);
    this.#stage.focus();
    return state;
  }

  command(action) {
    if (!this.#state && action !== 'print-these') return;
    switch (action) {
      case 'next':
      case 'prev':
      case 'first':
      case 'reveal':
      case 'steps':
        this.#show(this.#core.present(action));
        break;
      case 'fullscreen':
        this.#toggleFullscreen();
        break;
      case 'blank':
        this.#stage.querySelector('.blank').hidden = !this.#stage.querySelector('.blank').hidden;
        break;
      case 'leave':
        if (!this.#stage.querySelector('.blank').hidden) this.#stage.querySelector('.blank').hidden = true;
        else if (document.fullscreenElement) document.exitFullscreen().catch(() => {});
        else this.#close();
        break;
      case 'print-these':
        this.#printThese();
        break;
      case 'close':
        this.#close();
        break;
      default:
    }
  }

  #key(event) {
    if (this.#root.hidden || this.#stage.hidden) return;
    if (this.#shared.composing(event) || event.ctrlKey || event.metaKey || event.altKey) return;
    const action = KEYS[event.key] ?? KEYS[event.key.toLowerCase()];
    if (!action) return;
    // Return and Space on a focused button press that button, as everywhere else.
    if ((event.key === 'Enter' || event.key === ' ') && event.target.closest('button, input, select')) return;
    event.preventDefault();
    this.command(action);
  }

  // The same levels, count and seed in プリント: the sheet holds the problems shown.
  #printThese() {
    const args = this.#state?.sheetArgs ?? [];
    const params = new URLSearchParams();
    for (let i = 0; i < args.length; i += 2) params.set(args[i].slice(2), args[i + 1]);
    this.#close();
    location.hash = `#print?${params}`;
  }

  #show(state) {
    this.#state = state;
    const problem = state.problem;
    const shown = this.#stage.querySelector('[data-role="problem"]');
    const answer = this.#stage.querySelector('[data-role="answer"]');
    const steps = this.#stage.querySelector('[data-action="steps"]');
    this.#stage.querySelector('.counter').textContent = `${state.index} / ${state.count}`;
    shown.dataset.index = String(state.index);
    shown.dataset.equation = problem.equation;
    shown.dataset.level = String(problem.level);
    const fill = shown.querySelector('.fill');
    if (state.stepsShown) {
      const list = document.createElement('ol');
      list.className = 'steps-list';
      for (const step of state.steps) list.append(this.#shared.stepItem(step));
      fill.replaceChildren(list);
    } else {
      fill.replaceChildren(this.#shared.mathElement(problem.mathml, problem.reading));
    }
    steps.setAttribute('aria-pressed', String(state.stepsShown));
    answer.textContent = problem.answer.trim();
    answer.hidden = !state.revealed;
    this.#fill();
    const key = `${state.index}/${state.revealed}`;
    if (key !== this.#shownKey) {
      this.#shownKey = key;
      this.#restartTimer();
    }
  }

  // The equation (or the steps) as large as the screen's width or height allows.
  #fill() {
    if (this.#stage.hidden) return;
    const box = this.#stage.querySelector('.screen');
    const fill = box.querySelector('.fill');
    fill.style.fontSize = `${MEASURED_PX}px`;
    const measured = fill.getBoundingClientRect();
    const room = box.getBoundingClientRect();
    if (measured.width === 0 || measured.height === 0) return;
    const scale = Math.min(room.width / Math.max(measured.width, fill.scrollWidth), room.height / Math.max(measured.height, fill.scrollHeight));
    let size = MEASURED_PX * scale * 0.94;
    fill.style.fontSize = `${size.toFixed(1)}px`;
    // Type does not scale exactly with its size: a few smaller steps until it is whole.
    for (let step = 0; step < 6; step++) {
      const now = fill.getBoundingClientRect();
      if (now.width <= room.width && now.height <= room.height && fill.scrollWidth <= room.width + 1) break;
      size *= 0.95;
      fill.style.fontSize = `${size.toFixed(1)}px`;
    }
    fitEquations(box);
  }

  #restartTimer() {
    clearTimeout(this.#timer);
    const bar = this.#stage.querySelector('.timer');
    const seconds = this.#state?.seconds ?? 0;
    bar.hidden = seconds === 0;
    if (seconds === 0) return;
    const fill = bar.firstElementChild;
    fill.style.transition = 'none';
    fill.style.transform = 'scaleX(1)';
    // The bar empties over the seconds; the next frame starts it from full.
    requestAnimationFrame(() => {
      fill.style.transition = `transform ${seconds}s linear`;
      fill.style.transform = 'scaleX(0)';
    });
    this.#timer = setTimeout(() => {
      if (this.#stage.hidden) return;
      const before = this.#shownKey;
      this.#show(this.#core.present('time-up'));
      if (this.#shownKey === before) bar.hidden = true; // the end of the set
    }, seconds * 1000);
  }

  #toggleFullscreen() {
    if (document.fullscreenElement) document.exitFullscreen().catch(() => {});
    else this.#stage.requestFullscreen?.().catch((error) => this.#shared.say(`全画面にできません: ${error.message}`));
  }

  #close() {
    clearTimeout(this.#timer);
    this.#shownKey = '';
    if (document.fullscreenElement) document.exitFullscreen().catch(() => {});
    this.#stage.hidden = true;
    this.#stage.querySelector('.blank').hidden = true;
    document.body.classList.remove('presenting');
  }

  #fillForm(state) {
    const fields = this.#form.elements;
    for (const box of this.#form.querySelectorAll('input[name=level]')) box.checked = state.levels.includes(box.value);
    fields.random.checked = state.random;
    this.#followRandom();
    fields.count.value = state.sheetArgs[3];
    fields.seed.value = state.seed;
    fields.seconds.value = String(state.seconds);
    fields.reveal.value = state.reveal;
  }

  #followRandom() {
    const random = this.#form.elements.random.checked;
    for (const box of this.#form.querySelectorAll('input[name=level]')) box.disabled = random;
  }

  #applyTheme() {
    this.#stage.classList.toggle('chalkboard', this.#form.elements.chalkboard.checked);
  }

  #status(message) {
    this.#root.querySelector('.status').textContent = message;
    return null;
  }
}

function readTheme() {
  try {
    return localStorage.getItem(THEME_KEY);
  } catch {
    return null;
  }
}
function writeTheme(theme) {
  try {
    localStorage.setItem(THEME_KEY, theme);
  } catch {
    // Without storage the theme holds for this visit only.
  }
}
