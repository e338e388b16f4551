// The web app: ドリル (#drill), プリント (#print) and 練習 (#practice, web/practice/) over the
// core. The page only shows and collects: every problem, sheet, caption, check and reading
// comes from the C++ core (core.mjs), and the options are read by the command line's own parser.
import { CoreError, freshSeed, loadCore } from './core.mjs';
import { fitEquations } from './practice/fit.mjs';
import { mountPractice } from './practice/practice.mjs';
import { PresentPart } from './present/present.mjs';

const $ = (selector, root = document) => root.querySelector(selector);
const $$ = (selector, root = document) => [...root.querySelectorAll(selector)];

// One line for anything that went wrong, at the top of the page; `also` keeps what it says
// already, before the new words.
function say(message, { also = false } = {}) {
  const note = $('#note');
  note.textContent = also && !note.hidden && note.textContent ? `${note.textContent} ${message}` : message;
  note.hidden = false;
}
function unsay() {
  $('#note').hidden = true;
}
window.addEventListener('error', (event) => say(`エラー: ${event.message}`));
window.addEventListener('unhandledrejection', (event) =>
  say(`エラー: ${event.reason?.message ?? event.reason}`),
);

// Enter or a shortcut typed while an input method composes belongs to the input method.
function composing(event) {
  return event.isComposing || event.keyCode === 229;
}

// ---- The core, and a worker that makes sheets away from the page ----

async function compileCore() {
  const embedded = document.getElementById('pelworth-core');
  if (embedded) {
    const text = atob(embedded.textContent.trim());
    const bytes = new Uint8Array(text.length);
    for (let i = 0; i < text.length; i++) bytes[i] = text.charCodeAt(i);
    return WebAssembly.compile(bytes);
  }
  const response = await fetch('pelworth.wasm', { credentials: 'same-origin' });
  if (!response.ok) throw new Error(`pelworth.wasm: ${response.status}`);
  // Compiled as it arrives where the server names its type; from the bytes where it does not.
  if (WebAssembly.compileStreaming && response.headers.get('content-type') === 'application/wasm') {
    return WebAssembly.compileStreaming(response);
  }
  return WebAssembly.compile(await response.arrayBuffer());
}

function startWorker(module) {
  const embedded = document.getElementById('pelworth-worker');
  const worker = embedded
    ? new Worker(URL.createObjectURL(new Blob([embedded.textContent], { type: 'text/javascript' })))
    : new Worker('worker.mjs', { type: 'module' });
  worker.postMessage({ module });
  return worker;
}

class Jobs {
  #core;
  #worker = null;
  #next = 1;
  #waiting = new Map();

  constructor(core, module) {
    this.#core = core;
    try {
      this.#worker = startWorker(module);
      this.#worker.onmessage = ({ data }) => this.#answer(data);
      this.#worker.onerror = (event) => {
        event.preventDefault();
        this.#workerFailed();
      };
    } catch {
      this.#workerFailed();
    }
  }

  // 'sheet' (bytes) or 'print' (the printed sheet), made in the worker where there is one.
  run(kind, args, onProgress = null) {
    if (!this.#worker) return Promise.resolve().then(() => this.#here(kind, args));
    const id = this.#next++;
    return new Promise((resolve, reject) => {
      this.#waiting.set(id, { resolve, reject, onProgress, kind, args });
      this.#worker.postMessage({ id, kind, args, pdfName: PDF_NAME });
    });
  }

  #here(kind, args) {
    return kind === 'sheet' ? this.#core.sheet(args) : this.#core.print(args, PDF_NAME);
  }

  #answer({ id, progress, result, error, details }) {
    const job = this.#waiting.get(id);
    if (!job) return;
    if (progress) {
      job.onProgress?.(...progress);
      return;
    }
    this.#waiting.delete(id);
    if (error !== undefined) job.reject(new CoreError(error, details));
    else job.resolve(result);
  }

  // Sheets are then made in the page itself, which waits for a large one.
  #workerFailed() {
    this.#worker?.terminate();
    this.#worker = null;
    say('バックグラウンドで作業できないため、大きなプリントの間は画面が止まります。');
    for (const [id, job] of this.#waiting) {
      this.#waiting.delete(id);
      try {
        job.resolve(this.#here(job.kind, job.args));
      } catch (error) {
        job.reject(error);
      }
    }
  }
}

const PDF_NAME = 'プリント.pdf';
const PREVIEW_LIMIT = 2000;

// ---- The address: #drill?level=N&seed=S, #print?level=…&count=…&…, #practice?level=N&seed=S

const PART_NAMES = { drill: 'ドリル', print: 'プリント', practice: '練習', present: '提示' };

// The part and its options as the address holds them, each value decoded once (as
// URLSearchParams wrote it: + for a space, %XX for UTF-8). One rule for every part: a key
// given twice counts once, the first time; a value with a NUL is not used; an address whose
// escapes are not UTF-8 opens the part with its defaults. Each such case adds a note.
function parseAddress(hash = location.hash) {
  const [rawPart, query = ''] = hash.slice(1).split(/\?(.*)/s);
  const part = rawPart in PART_NAMES ? rawPart : 'drill';
  const params = new URLSearchParams();
  const notes = [];
  const decode = (text) => decodeURIComponent(text.replaceAll('+', ' '));
  try {
    for (const pair of query.split('&')) {
      if (pair === '') continue;
      const [name, value = ''] = pair.split(/=(.*)/s);
      const [key, text] = [decode(name), decode(value)];
      const shown = key.replaceAll('\0', '\\0').slice(0, 40);
      if (params.has(key)) notes.push(`アドレスに「${shown}」が 2 回あるため、初めのものを使います。`);
      else if (text.includes('\0') || key.includes('\0')) notes.push(`アドレスの「${shown}」には NUL 文字があるため使いません。`);
      else params.append(key, text);
    }
  } catch {
    return { part, params: new URLSearchParams(), notes: ['アドレスの % の書き方が正しくないため、初めの設定で開きます。'] };
  }
  return { part, params, notes: [...new Set(notes)] };
}

function showPart(part) {
  for (const section of $$('.part')) section.hidden = section.id !== part;
  for (const link of $$('nav a')) {
    if (link.dataset.part === part) link.setAttribute('aria-current', 'page');
    else link.removeAttribute('aria-current');
  }
  document.title = `${PART_NAMES[part]} - Pelworth １次方程式`;
}

// ---- ドリル ----

class DrillPart {
  #core;
  #state = null;
  #root = $('#drill');

  constructor(core) {
    this.#core = core;
    this.#button('level').addEventListener('click', () => this.level());
    this.#button('set').addEventListener('click', () => this.set());
    this.#button('copy').addEventListener('click', () => this.copy());
    this.#button('steps').addEventListener('click', () => this.toggleSteps());
  }

  // The ring at the address's level (1–18, or random) with problems from its seed; with a
  // seed, its first problem at once, so that a shared address shows the same problem.
  open(params) {
    let levelSentaku = 1;
    let seed = null;
    const level = params.get('level');
    if (level !== null) {
      levelSentaku = level === 'random' ? 19 : Number(level);
      if (!/^(random|[1-9]|1[0-8])$/.test(level)) {
        say(`アドレスのレベル「${level.slice(0, 40)}」は使えないため、レベル 1 で始めます。`, { also: true });
        levelSentaku = 1;
      }
    }
    if (params.has('seed')) {
      try {
        seed = BigInt(this.#core.describe(['--seed', params.get('seed')]).seed);
      } catch (error) {
        say(`アドレスのシードは使えないため、新しい問題で始めます。(${error.message})`, { also: true });
      }
    }
    this.#show(this.#core.drillStart(seed ?? freshSeed(), levelSentaku));
    if (seed !== null) this.#show(this.#core.drillSet());
  }

  level() {
    this.#run(() => this.#core.drillLevel());
  }

  // 出題: a new problem, copied as the window copies it.
  set() {
    if (this.#run(() => this.#core.drillSet())) this.copy(true);
  }

  // A command of the ring. Should the drill's core stop, the drill starts again at level 1
  // and says so; the other parts go on as they were.
  #run(command) {
    try {
      this.#show(command());
      return true;
    } catch (error) {
      if (!(error instanceof CoreError)) throw error;
      say(error.message);
      this.#show(this.#core.drillStart(freshSeed(), 1));
      return false;
    }
  }

  async copy(quiet = false) {
    const problem = this.#state?.problem;
    const status = $('.status', this.#root);
    // Without a problem the teacher's clipboard is left as it is.
    if (!problem) {
      if (!quiet) status.textContent = 'コピーする式がありません。出題 (N) で式を出してください。';
      return;
    }
    try {
      await putOnClipboard(problem.text, problem.html ?? '');
      if (!quiet) status.textContent = 'コピーしました。';
    } catch {
      status.textContent = 'コピーできませんでした。式を選んでコピーしてください。';
    }
  }

  toggleSteps() {
    const button = this.#button('steps');
    const list = $('#drill-steps');
    const open = button.getAttribute('aria-expanded') !== 'true';
    button.setAttribute('aria-expanded', String(open));
    list.hidden = !open;
    if (open && list.childElementCount === 0) {
      let steps = [];
      try {
        steps = this.#core.drillSteps();
      } catch (error) {
        if (!(error instanceof CoreError)) throw error;
        say(error.message);
        this.#show(this.#core.drillStart(freshSeed(), 1));
        return;
      }
      for (const step of steps) list.append(stepItem(step));
    }
    if (open) fitEquations(list);
  }

  // Keys that work anywhere in the drill but in a field: L, N, C, H.
  key(event) {
    const action = { l: 'level', n: 'set', c: 'copy', h: 'steps' }[event.key.toLowerCase()];
    if (!action) return false;
    this.#button(action).click();
    return true;
  }

  #button(action) {
    return $(`[data-action="${action}"]`, this.#root);
  }

  #show(state) {
    this.#state = state;
    $('.caption', this.#button('level')).textContent = state.caption;
    const shown = $('[data-role="problem"]', this.#root);
    const answer = $('[data-role="answer"]', this.#root);
    const problem = state.problem;
    // What the status said was about the problem before.
    $('.status', this.#root).textContent = '';
    $('#drill-steps').replaceChildren();
    $('#drill-steps').hidden = true;
    this.#button('steps').setAttribute('aria-expanded', 'false');
    this.#button('steps').disabled = !problem;
    if (!problem) {
      shown.replaceChildren();
      answer.textContent = '';
      return;
    }
    shown.dataset.level = problem.level;
    shown.dataset.equation = problem.equation;
    shown.replaceChildren(mathElement(problem.mathml, problem.reading));
    fitEquations(shown);
    answer.textContent = problem.answer;
  }
}

// The core's <math> with its Japanese reading as the name screen readers say.
function mathElement(mathml, reading) {
  const template = document.createElement('template');
  template.innerHTML = mathml;
  const math = template.content.firstElementChild;
  math.setAttribute('aria-label', reading);
  return math;
}

function stepItem(step) {
  const item = document.createElement('li');
  const note = document.createElement('span');
  note.className = 'step-note';
  note.textContent = step.do;
  item.append(note, mathElement(step.mathml, step.reading));
  return item;
}

// Plain text and, beside it, the same equation as HTML, as the desktop puts them there. The
// copy command is given both forms as they are; the asynchronous clipboard, where the command
// is refused, rewrites the HTML with inline styles, which the page's policy forbids.
async function putOnClipboard(text, html) {
  let given = false;
  const give = (event) => {
    event.clipboardData.setData('text/plain', text);
    if (html) event.clipboardData.setData('text/html', html);
    event.preventDefault();
    given = true;
  };
  document.addEventListener('copy', give);
  try {
    document.execCommand('copy');
  } finally {
    document.removeEventListener('copy', give);
  }
  if (given) return;
  if (!navigator.clipboard?.writeText) throw new Error('no clipboard');
  await navigator.clipboard.writeText(text);
}

// ---- プリント ----

const FORMAT_FILES = {
  html: ['html', 'text/html'],
  text: ['txt', 'text/plain'],
  json: ['jsonl', 'application/jsonl'],
  gift: ['gift.txt', 'text/plain'],
  moodle: ['xml', 'application/xml'],
  anki: ['anki.txt', 'text/plain'],
  forms: ['gs', 'text/plain'],
};
// The address's names are the command line's options.
const ADDRESS_OPTIONS = ['level', 'count', 'versions', 'title', 'columns', 'space', 'size', 'question-type', 'seed'];
const ADDRESS_FLAGS = ['answers', 'steps'];

class PrintPart {
  #core;
  #jobs;
  #root = $('#print');
  #form = $('#print form');
  #made = 0;
  #shown = null; // the arguments of the preview shown
  #timer = 0;

  constructor(core, jobs) {
    this.#core = core;
    this.#jobs = jobs;
    const boxes = $('.level-boxes', this.#form);
    for (let level = 1; level <= 18; level++) {
      const label = document.createElement('label');
      const box = document.createElement('input');
      box.type = 'checkbox';
      box.name = 'level';
      box.value = String(level);
      label.append(box, ` ${level}`);
      boxes.append(label);
    }
    // The level boxes follow ランダム at once, not when the preview is made.
    this.#form.elements.random.addEventListener('change', () => this.#followRandom());
    this.#form.addEventListener('input', () => this.#changed());
    this.#form.addEventListener('change', () => this.#changed());
    this.#form.addEventListener('submit', (event) => event.preventDefault());
    this.#form.addEventListener('keydown', (event) => {
      // Enter in a field takes the options now; not while an input method composes.
      if (event.key === 'Enter' && event.target.matches('input:not([type=checkbox])')) {
        event.preventDefault();
        if (!composing(event)) this.preview();
      }
    });
    $('[data-action="print"]', this.#root).addEventListener('click', () => this.print());
    $('[data-action="new-seed"]', this.#root).addEventListener('click', () => {
      this.#form.elements.seed.value = '';
      this.#changed();
    });
    $('[data-action="link"]', this.#root).addEventListener('click', () => this.link());
    for (const button of $$('[data-download]', this.#root)) {
      button.addEventListener('click', () => this.download(button.dataset.download));
    }
  }

  // The options of the address, read by the command line's parser; anything it refuses opens
  // the defaults with one note.
  open(params) {
    const args = [];
    const unknown = [];
    for (const [name, value] of params) {
      if (ADDRESS_OPTIONS.includes(name)) args.push(`--${name}`, value);
      else if (ADDRESS_FLAGS.includes(name) && ['', '1', 'true'].includes(value)) args.push(`--${name}`);
      else unknown.push(name);
    }
    let described;
    try {
      if (unknown.length) throw new Error(`「${unknown.join('」「').slice(0, 60)}」は使えません`);
      described = this.#core.describe(args);
    } catch (error) {
      say(`アドレスの指定を読めないため、初めの設定で開きます。(${error.message})`, { also: true });
      described = this.#core.describe([]);
    }
    this.#fill(described);
    this.preview();
  }

  #fill(options) {
    const fields = this.#form.elements;
    for (const box of $$('input[name=level]', this.#form)) {
      box.checked = options.levels.includes(Number(box.value));
      box.disabled = options.random;
    }
    fields.random.checked = options.random;
    fields.count.value = options.count;
    fields.versions.value = options.versions;
    fields.key.value = options.key;
    fields.title.value = options.title ?? '';
    fields.columns.value = options.columns ?? 2;
    fields.space.value = options.space;
    fields.size.value = options.size;
    fields['question-type'].value = options.questionType;
    fields.seed.value = options.seed ?? '';
  }

  #followRandom() {
    const random = this.#form.elements.random.checked;
    for (const box of $$('input[name=level]', this.#form)) box.disabled = random;
  }

  // The options as pelworth-sheet's arguments; nothing (and a note) while they are not a sheet.
  args({ withSeed = true } = {}) {
    const fields = this.#form.elements;
    const random = fields.random.checked;
    this.#followRandom();
    const levels = $$('input[name=level]:checked', this.#form).map((box) => box.value);
    if (!random && levels.length === 0) return this.#refuse('レベルを選んでください。');
    const seedField = fields.seed;
    if (seedField.value === '' && withSeed) seedField.value = String(freshSeed());
    // Every number the same way, by the core's reader of fields.
    const whole = (field) => this.#core.fieldWhole(field.value);
    const args = ['--level', random ? 'random' : levels.join(','), '--count', whole(fields.count), '--versions', whole(fields.versions)];
    if (fields.key.value !== 'none') args.push(`--${fields.key.value}`);
    if (fields.title.value !== '') args.push('--title', fields.title.value);
    args.push('--columns', whole(fields.columns), '--space', fields.space.value, '--size', fields.size.value);
    args.push('--question-type', fields['question-type'].value);
    const seed = whole(seedField);
    const seedArgs = seed === '' ? [] : ['--seed', seed];
    let described;
    try {
      described = this.#core.describe([...args, ...seedArgs]);
    } catch (error) {
      if (!(error instanceof CoreError)) throw error;
      if (error.usage && error.option === '--seed') {
        $('#seed-note').hidden = false;
        seedField.setAttribute('aria-invalid', 'true');
      }
      return this.#refuse(error.message);
    }
    $('#seed-note').hidden = true;
    seedField.removeAttribute('aria-invalid');
    this.problemCount = described.problemCount;
    // The shortest list, as the desktop's dialog writes it: 1-3,7.
    if (!random) args[1] = described.levelText;
    return withSeed ? [...args, ...seedArgs] : args;
  }

  // What stops the options from being a sheet: said, and no preview of other options left.
  #refuse(message) {
    $('.status', this.#root).textContent = message;
    ++this.#made;
    this.#shown = null;
    $('.preview', this.#root).replaceChildren();
    return null;
  }

  #changed() {
    clearTimeout(this.#timer);
    this.#timer = setTimeout(() => this.preview(), 250);
  }

  // The preview of the options as they stand, laid out as they print.
  async preview() {
    clearTimeout(this.#timer);
    const args = this.args();
    if (!args) return null;
    const key = JSON.stringify(args);
    if (key === this.#shown) return args;
    // A browser lays out a few thousand typeset problems at once, not a hundred thousand: a
    // larger sheet is saved, not previewed or printed.
    if (this.problemCount > PREVIEW_LIMIT) {
      this.#refuse(`プレビューと印刷は ${PREVIEW_LIMIT.toLocaleString('ja-JP')} 問までです (このプリントは ${this.problemCount.toLocaleString('ja-JP')} 問)。保存はできます。`);
      return null;
    }
    const made = ++this.#made;
    const sheet = await this.#withProgress((onProgress) => this.#jobs.run('print', args, onProgress));
    if (!sheet || made !== this.#made) return null;
    $('.preview', this.#root).replaceChildren(...renderSheets(sheet));
    this.#shown = key;
    $('.status', this.#root).textContent = '';
    return args;
  }

  async print() {
    if (await this.preview()) window.print();
  }

  async download(format) {
    const args = this.args();
    if (!args) return;
    const bytes = await this.#withProgress((onProgress) =>
      this.#jobs.run('sheet', [...args, '--format', format], onProgress),
    );
    if (!bytes) return;
    const [extension, type] = FORMAT_FILES[format];
    const link = document.createElement('a');
    link.href = URL.createObjectURL(new Blob([bytes], { type }));
    link.download = this.#fileName(args, extension);
    document.body.append(link);
    link.click();
    link.remove();
    setTimeout(() => URL.revokeObjectURL(link.href), 60_000);
    $('.status', this.#root).textContent = `${link.download} を保存しました。`;
  }

  // What the file holds, so that the sheets of a day have names of their own: the levels, the
  // number of versions, the local date and time, and the format's own extension.
  #fileName(args, extension) {
    const levels = args[args.indexOf('--level') + 1];
    const versions = Number(args[args.indexOf('--versions') + 1]);
    const now = new Date();
    const two = (number) => String(number).padStart(2, '0');
    const date = `${now.getFullYear()}${two(now.getMonth() + 1)}${two(now.getDate())}`;
    const time = `${two(now.getHours())}${two(now.getMinutes())}`;
    const parts = ['プリント', levels === 'random' ? 'ランダム' : `レベル${levels}`];
    if (versions > 1) parts.push(`${versions}版`);
    parts.push(`${date}-${time}`);
    return `${parts.join('_')}.${extension}`;
  }

  // The options in the address (the seed only when asked), copied for a colleague.
  async link() {
    const args = this.args({ withSeed: this.#form.elements['link-seed'].checked });
    if (!args) return;
    const params = new URLSearchParams();
    for (let i = 0; i < args.length; i++) {
      const name = args[i].slice(2);
      if (ADDRESS_FLAGS.includes(name)) params.append(name, '');
      else params.append(name, args[++i]);
    }
    history.replaceState(null, '', `#print?${params}`);
    try {
      await putOnClipboard(location.href, '');
      $('.status', this.#root).textContent = 'このプリントのリンクをコピーしました。';
    } catch {
      $('.status', this.#root).textContent = 'リンクをアドレス欄に入れました。そこからコピーしてください。';
    }
  }

  async #withProgress(work) {
    const bar = $('.progress', this.#root);
    const onProgress = (made, total) => {
      bar.hidden = false;
      bar.max = total;
      bar.value = made;
    };
    try {
      return await work(onProgress);
    } catch (error) {
      if (!(error instanceof CoreError)) throw error;
      this.#refuse(error.message);
      if (!error.usage) say(error.message);
      return null;
    } finally {
      bar.hidden = true;
    }
  }
}

// The printed sheet: each version's page of problems, its footer with the command that makes
// it, then the keys of all versions, each on pages of its own.
function renderSheets(printed) {
  const layout = [`columns-${printed.columns}`, `space-${printed.space}`, `size-${printed.size}`];
  const pages = printed.sheets.map((sheet) => {
    const page = element('article', ['sheet', ...layout]);
    const heading = element('h2', ['title'], sheet.title);
    const list = element('ol', ['problems']);
    sheet.problems.forEach((problem, i) => {
      const item = element('li', ['problem']);
      item.append(element('span', ['number'], `(${i + 1})`), mathElement(problem.mathml, problem.reading));
      list.append(item);
    });
    page.append(heading, list, element('footer', ['command'], `${sheet.command}`));
    return page;
  });
  if (printed.key !== 'none') {
    for (const sheet of printed.sheets) {
      const page = element('article', ['sheet', 'key', `size-${printed.size}`]);
      const list = element('ol', ['answers']);
      sheet.problems.forEach((problem, i) => {
        const item = element('li', ['answer']);
        item.append(element('span', ['number'], `(${i + 1})`), element('span', ['answer-line'], problem.answer));
        if (problem.steps) {
          const steps = element('ol', ['steps']);
          for (const step of problem.steps) steps.append(stepItem(step));
          item.append(steps);
        }
        list.append(item);
      });
      page.append(element('h2', ['title'], `${sheet.title} 解答`), list);
      pages.push(page);
    }
  }
  return pages;
}

function element(name, classes, text) {
  const made = document.createElement(name);
  made.classList.add(...classes);
  if (text !== undefined) made.textContent = text;
  return made;
}

// ---- Start ----

async function start() {
  const module = await compileCore();
  const core = await loadCore(module);
  const drill = new DrillPart(core);
  const print = new PrintPart(core, new Jobs(core, module));
  const present = new PresentPart($('#present'), core, {
    say, composing, mathElement, stepItem,
    levels: () => $$('#print input[name=level]').map((box) => box.value),
    printArgs: () => print.args(),
  });
  const opened = new Set();
  // 練習 is built afresh for its address; one still opening is let finish first.
  let practiceOpening = Promise.resolve();
  const openPractice = (params) => {
    practiceOpening = practiceOpening
      .then(() => mountPractice($('#practice'), core, params.toString()))
      .catch((error) => say(`練習を始められません: ${error.message}`));
  };
  const route = () => {
    const { part, params, notes } = parseAddress();
    showPart(part);
    // A part opens once, and again only for an address with options: going back to it from
    // the top bar keeps what it shows.
    if (opened.has(part) && [...params].length === 0 && notes.length === 0) return;
    opened.add(part);
    unsay();
    for (const note of notes) say(note, { also: true });
    // Whatever a part does with its address, the page around it goes on working.
    try {
      if (part === 'drill') drill.open(params);
      else if (part === 'print') print.open(params);
      else if (part === 'present') present.open(params);
      else openPractice(params);
    } catch (error) {
      say(`${PART_NAMES[part]}を開けませんでした: ${error.message}`, { also: true });
    }
  };
  window.addEventListener('hashchange', route);
  route();
  document.addEventListener('keydown', (event) => {
    // Ctrl+P in the print part prints the sheet as the options stand, its preview brought up to date first.
    if ((event.ctrlKey || event.metaKey) && event.key === 'p' && !$('#print').hidden) {
      event.preventDefault();
      print.print();
      return;
    }
    if (composing(event) || event.ctrlKey || event.metaKey || event.altKey) return;
    if (event.target.closest('input, select, textarea')) return;
    if (!$('#drill').hidden && drill.key(event)) event.preventDefault();
  });
  document.body.dataset.ready = 'true';
  if ('serviceWorker' in navigator && location.protocol.startsWith('http') && !document.getElementById('pelworth-core')) {
    navigator.serviceWorker.register('sw.js').catch((error) => say(`オフライン用の保存ができませんでした: ${error.message}`));
  }
}

start().catch((error) => say(`Pelworth を始められませんでした: ${error.message}`));
