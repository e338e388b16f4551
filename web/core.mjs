// Loads the core (pelworth.wasm) in a browser, a worker or node, with the few WASI calls it
// makes: the clock, and writes to standard error, which only a broken invariant ever uses.
// No emscripten and no framework: the core's C interface (src/web/core_abi.cpp) takes and
// gives UTF-8, JSON where there is a structure.
//
// What the core refuses (a sheet's options, a records file) comes back as a value, and the
// call ends with a CoreError holding the core's own one line: for options, `message` in
// Japanese for the page, `english` the command line's line, `option` the option it is
// about, `usage` true. Nothing else changes: the core goes on as it was.
//
// Each part of the app (ドリル, プリント, 練習, 提示, the records) has an instance of the core of
// its own. A broken invariant stops the instance in the middle of a call: only that part's
// instance is dropped, the call ends with a CoreError whose `restarted` names the part, and
// the part's next call gets a fresh instance. The other parts keep their state.

const encoder = new TextEncoder();
const decoder = new TextDecoder();

export class CoreError extends Error {
  // `details`: {usage, english, option, restarted}; a boolean is `usage` alone.
  constructor(message, details = {}) {
    super(message);
    const { usage = false, english = message, option = '', restarted = null } =
      typeof details === 'boolean' ? { usage: details } : details;
    this.name = 'CoreError';
    this.usage = usage;
    this.english = english;
    this.option = option;
    this.restarted = restarted;
  }
}

// Which part of the app each of the core's calls belongs to: a part's instance holds its own
// state, which a failure elsewhere cannot touch.
const PART_OF_CALL = [
  [/^pelworth_drill_/, 'drill'],
  [/^pelworth_practice_/, 'practice'],
  [/^pelworth_records_/, 'records'],
  [/^pelworth_present_/, 'present'],
  [/./, 'print'],
];
const INSTANCE_NAMES = { drill: 'ドリル', practice: '練習', records: '記録', present: '提示', print: 'プリント' };

// A seed for the core: 64 random bits from the platform's cryptographic source.
export function freshSeed() {
  const words = crypto.getRandomValues(new Uint32Array(2));
  return (BigInt(words[0]) << 32n) | BigInt(words[1]);
}

// The core from a URL, a Response, bytes or a compiled module.
export async function loadCore(source) {
  let module = source;
  if (!(source instanceof WebAssembly.Module)) {
    if (typeof source === 'string' || source instanceof URL) source = await fetch(source);
    module =
      typeof Response !== 'undefined' && source instanceof Response
        ? await compileResponse(source)
        : await WebAssembly.compile(source);
  }
  return new Core(module);
}

async function compileResponse(response) {
  if (!response.ok) throw new CoreError(`pelworth.wasm: ${response.status} ${response.statusText}`);
  // A file:// or a server without the wasm type cannot stream; the bytes serve as well.
  return WebAssembly.compile(await response.arrayBuffer());
}

const ERRNO_SUCCESS = 0;
const ERRNO_BADF = 8;
const ERRNO_SPIPE = 70;

// A command line for the core: each argument as its size in four bytes (little-endian) and
// its UTF-8, so that no byte of a value can begin another argument.
class ArgumentList {
  constructor(args) {
    const encoded = args.map((arg) => encoder.encode(String(arg)));
    this.bytes = new Uint8Array(encoded.reduce((total, arg) => total + 4 + arg.length, 0));
    const view = new DataView(this.bytes.buffer);
    let at = 0;
    for (const arg of encoded) {
      view.setUint32(at, arg.length, true);
      this.bytes.set(arg, at + 4);
      at += 4 + arg.length;
    }
  }
}

export class Core {
  #module;
  #instances = new Map();
  #progress = null;
  #stderr = '';

  constructor(module) {
    this.#module = module;
  }

  // A sheet in any format but PDF, from pelworth-sheet's options: its bytes.
  sheet(args, onProgress = null) {
    return this.#withProgress(onProgress, () => this.#options('pelworth_sheet', new ArgumentList(args)));
  }

  // The printed sheet of the same options (--format and --output are the PDF's) as an object:
  // {sheets: [{title, version, command, seed, problems}], key, columns, space, size}.
  print(args, pdfName = 'pelworth.pdf', onProgress = null) {
    return this.#withProgress(onProgress, () =>
      this.#json(this.#options('pelworth_print', new ArgumentList(args), pdfName)),
    );
  }

  // What the options describe, read by the command line's parser: {levels, levelText, random,
  // count, problemCount, versions, key, title, shownTitle, columns, space, size, questionType, seed, format}.
  describe(args) {
    return this.#json(this.#options('pelworth_describe', new ArgumentList(args)));
  }

  // A whole number typed in a form field as the core reads every such field (full-width
  // digits and spaces an input method leaves): the text to give as the option's value.
  fieldWhole(text) {
    this.#call('pelworth_field_whole', String(text));
    return decoder.decode(this.#resultBytes());
  }

  // One problem of a level from its own seed (a BigInt): {level, equation, lines, answer, x,
  // text, html, mathml, reading}.
  problem(level, seed) {
    this.#call('pelworth_problem', level, BigInt.asUintN(64, seed));
    return this.#resultJson();
  }

  // The worked steps of that problem: [{do, eq, mathml, reading}].
  steps(level, seed) {
    this.#call('pelworth_steps', level, BigInt.asUintN(64, seed));
    return this.#resultJson();
  }

  // What a typed answer to x is: 'correct', 'wrong', 'invalid' (no whole number) or 'empty'.
  check(x, typed) {
    this.#call('pelworth_check', x, typed);
    return this.#resultJson().result;
  }

  // The drill window's ring and commands: each gives {levelSentaku, mondaiLevel, caption,
  // problem}.
  drillStart(seed, levelSentaku = 1) {
    this.#call('pelworth_drill_start', BigInt.asUintN(64, seed), levelSentaku);
    return this.#resultJson();
  }
  drillLevel() {
    this.#call('pelworth_drill_level');
    return this.#resultJson();
  }
  drillSet() {
    this.#call('pelworth_drill_set');
    return this.#resultJson();
  }
  drillSteps() {
    this.#call('pelworth_drill_steps');
    return this.#resultJson();
  }

  // Practice: the desktop's course (src/practice) driven from the page. `choice` is a level
  // 1–18, 19 for ランダム or 20 for おまかせ; `answers` are the pupil's stored records, from
  // which passing goes on. Each call gives the state: {problem, repeat, reaction, result,
  // feedback, stepsOffered, typedIsOld, progress, level, streak, lastTen, passed, checked}.
  practiceStart(seed, choice, pupil, answers = []) {
    this.#call(
      'pelworth_practice_start',
      BigInt.asUintN(64, seed),
      choice,
      pupil,
      answerLines(answers),
    );
    return this.#resultJson();
  }
  practiceEnter(typed) {
    this.#call('pelworth_practice_enter', typed);
    return this.#resultJson();
  }
  practiceMode(choice) {
    this.#call('pelworth_practice_mode', choice);
    return this.#resultJson();
  }
  practiceState() {
    this.#call('pelworth_practice_state');
    return this.#resultJson();
  }
  practiceSteps() {
    this.#call('pelworth_practice_steps');
    return this.#resultJson();
  }

  // The records' rules over stored answers (objects with the records' column names): the
  // exchange file's bytes, a file read back into answers, the CSV's bytes (byte-order mark
  // first), and 成績 {pupils, levels, days}. A bad file or record throws a CoreError with
  // the core's one line; the core itself goes on.
  recordsFile(answers) {
    return this.#records(this.#call('pelworth_records_file', answerLines(answers)));
  }
  // The records' limits: {fileBytes, textBytes}, the largest records file the core reads and
  // the longest name or typed answer it keeps, each in bytes.
  recordsLimits() {
    return {
      fileBytes: this.#call('pelworth_records_max_file_bytes') >>> 0,
      textBytes: this.#call('pelworth_records_max_text_bytes') >>> 0,
    };
  }
  recordsRead(bytes) {
    return JSON.parse(decoder.decode(this.#records(this.#call('pelworth_records_read', bytes)))).answers;
  }
  recordsCsv(answers) {
    return this.#records(this.#call('pelworth_records_csv', answerLines(answers)));
  }
  recordsSummary(answers, pupil = '', level = 1) {
    const ok = this.#call('pelworth_records_summary', answerLines(answers), pupil, level);
    return JSON.parse(decoder.decode(this.#records(ok)));
  }

  // 提示 (src/web/present_abi.cpp): a presentation from its options, then the teacher's
  // commands ('next', 'prev', 'first', 'reveal', 'steps', 'time-up', 'state'); each gives its
  // state {index, count, revealed, stepsShown, seconds, reveal, seed, levelText, levels,
  // random, sheetArgs, presentArgs, problem, steps}.
  // A refused option throws a CoreError with the core's line, and the presentation shown before
  // stays.
  presentStart(args) {
    return this.#json(this.#options('pelworth_present_start', new ArgumentList(args)));
  }
  present(command) {
    this.#call('pelworth_present_command', command);
    return this.#resultJson();
  }

  #records(ok) {
    const bytes = this.#resultBytes();
    if (!ok) throw new CoreError(JSON.parse(decoder.decode(bytes)).error);
    return bytes;
  }

  // A call over a sheet's options: its bytes, or a CoreError with the core's refusal.
  #options(name, ...args) {
    if (this.#call(name, ...args)) return this.#resultBytes();
    const refusal = JSON.parse(decoder.decode(this.#resultBytes()));
    throw new CoreError(refusal.message, { usage: true, english: refusal.error, option: refusal.option });
  }

  #json(bytes) {
    return JSON.parse(decoder.decode(bytes));
  }

  // The instance of a part, made when the part first calls.
  #instanceOf(part) {
    let instance = this.#instances.get(part);
    if (!instance) {
      const holder = {};
      instance = new WebAssembly.Instance(this.#module, this.#imports(holder));
      holder.instance = instance;
      instance.exports._initialize();
      this.#instances.set(part, instance);
    }
    return instance;
  }

  #imports(holder) {
    const memory = () => holder.instance.exports.memory;
    const view = () => new DataView(memory().buffer);
    return {
      pelworth: {
        fail: (kind, pointer, size) => {
          const message = decoder.decode(new Uint8Array(memory().buffer, pointer >>> 0, size >>> 0));
          throw new Stopped(message);
        },
        progress: (made, total) => this.#progress?.(made, total),
      },
      wasi_snapshot_preview1: {
        clock_time_get: (id, precision, out) => {
          view().setBigUint64(out >>> 0, BigInt(Date.now()) * 1000000n, true);
          return ERRNO_SUCCESS;
        },
        fd_write: (fd, iovs, count, written) => {
          const data = view();
          let total = 0;
          for (let i = 0; i < count >>> 0; i++) {
            const pointer = data.getUint32((iovs >>> 0) + i * 8, true);
            const size = data.getUint32((iovs >>> 0) + i * 8 + 4, true);
            if (fd === 2) this.#stderr += decoder.decode(new Uint8Array(memory().buffer, pointer, size));
            total += size;
          }
          data.setUint32(written >>> 0, total, true);
          return fd === 1 || fd === 2 ? ERRNO_SUCCESS : ERRNO_BADF;
        },
        fd_close: () => ERRNO_SUCCESS,
        fd_seek: () => ERRNO_SPIPE,
      },
    };
  }

  // Calls the export `name` of its part's instance. Text (a string), bytes (a Uint8Array) and
  // an ArgumentList are copied into the instance's memory as a pointer and a size, and freed
  // as soon as the call returns; numbers and BigInts are passed as they are. The result is
  // copied out at once; the call's status is returned.
  #call(name, ...args) {
    const part = PART_OF_CALL.find(([pattern]) => pattern.test(name))[1];
    const instance = this.#instanceOf(part);
    const exports = instance.exports;
    const inputs = [];
    try {
      const values = [];
      for (const arg of args) {
        if (typeof arg === 'number' || typeof arg === 'bigint') {
          values.push(arg);
          continue;
        }
        const bytes = arg instanceof ArgumentList ? arg.bytes : typeof arg === 'string' ? encoder.encode(arg) : arg;
        const pointer = exports.pelworth_alloc(bytes.length) >>> 0;
        inputs.push(pointer);
        new Uint8Array(exports.memory.buffer, pointer, bytes.length).set(bytes);
        values.push(pointer, bytes.length);
      }
      const status = exports[name](...values);
      const pointer = exports.pelworth_result() >>> 0;
      this.#result = new Uint8Array(exports.memory.buffer, pointer, exports.pelworth_result_size() >>> 0).slice();
      for (const pointer of inputs.splice(0)) exports.pelworth_free(pointer);
      return status;
    } catch (error) {
      // The instance stopped in the middle of a call: what it holds can no longer be trusted,
      // and only this part starts again.
      this.#instances.delete(part);
      const said = error instanceof Stopped ? error.message : this.#stderr.trim().split('\n').pop() || error.message;
      this.#stderr = '';
      throw new CoreError(`${INSTANCE_NAMES[part]}の中でエラーが起きたため、${INSTANCE_NAMES[part]}は初めからになります (${said})`, {
        english: said,
        restarted: part,
      });
    }
  }

  #result = new Uint8Array(0);

  #withProgress(onProgress, work) {
    this.#progress = onProgress;
    try {
      return work();
    } finally {
      this.#progress = null;
    }
  }

  #resultBytes() {
    return this.#result;
  }

  #resultJson() {
    return JSON.parse(decoder.decode(this.#result));
  }
}

// A broken invariant inside the core, which stops its instance.
class Stopped extends Error {}

// The records' columns, in the exchange file's order.
export const ANSWER_COLUMNS = ['pupil', 'level', 'equation', 'typed', 'correct', 'seconds', 'answered_at', 'attempt'];

// Stored answers as the exchange file's answer lines: each object with the records' column
// names, one JSON line each. The core reads them by the file's rules.
function answerLines(answers) {
  let lines = '';
  for (const answer of answers) {
    const row = {};
    for (const column of ANSWER_COLUMNS) row[column] = answer[column];
    lines += `${JSON.stringify(row)}\n`;
  }
  return lines;
}
