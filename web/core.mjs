// Loads the core (pelworth.wasm) in a browser, a worker or node, with the few WASI calls it
// makes: the clock, and writes to standard error, which only a broken invariant ever uses.
// No emscripten and no framework: the core's C interface (src/web/core_abi.cpp) takes and
// gives UTF-8, JSON where there is a structure.
//
// A failure inside the core ends the call with a CoreError holding the core's own one-line
// message; `usage` is true for options a sheet cannot have (the command line's message).
// The instance that failed is dropped and the next call gets a fresh one.

const encoder = new TextEncoder();
const decoder = new TextDecoder();

export class CoreError extends Error {
  constructor(message, usage = false) {
    super(message);
    this.name = 'CoreError';
    this.usage = usage;
  }
}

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

export class Core {
  #module;
  #instance = null;
  #progress = null;
  #stderr = '';

  constructor(module) {
    this.#module = module;
  }

  // A sheet in any format but PDF, from pelworth-sheet's options: its bytes.
  sheet(args, onProgress = null) {
    return this.#withProgress(onProgress, () => {
      this.#call('pelworth_sheet', ...this.#args(args));
      return this.#resultBytes();
    });
  }

  // The printed sheet of the same options (--format and --output are the PDF's) as an object:
  // {sheets: [{title, version, command, seed, problems}], key, columns, space, size}.
  print(args, pdfName = 'pelworth.pdf', onProgress = null) {
    return this.#withProgress(onProgress, () => {
      this.#call('pelworth_print', ...this.#args(args), ...this.#text(pdfName));
      return this.#resultJson();
    });
  }

  // What the options describe, read by the command line's parser: {levels, levelText, random,
  // count, problemCount, versions, key, title, shownTitle, columns, space, size, questionType, seed, format}.
  describe(args) {
    this.#call('pelworth_describe', ...this.#args(args));
    return this.#resultJson();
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
    this.#call('pelworth_check', x, ...this.#text(typed));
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
      ...this.#text(pupil),
      ...this.#text(answerLines(answers)),
    );
    return this.#resultJson();
  }
  practiceEnter(typed) {
    this.#call('pelworth_practice_enter', ...this.#text(typed));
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
    return this.#records(this.#call('pelworth_records_file', ...this.#text(answerLines(answers))));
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
    return JSON.parse(decoder.decode(this.#records(this.#call('pelworth_records_read', ...this.#bytes(bytes))))).answers;
  }
  recordsCsv(answers) {
    return this.#records(this.#call('pelworth_records_csv', ...this.#text(answerLines(answers))));
  }
  recordsSummary(answers, pupil = '', level = 1) {
    const ok = this.#call('pelworth_records_summary', ...this.#text(answerLines(answers)), ...this.#text(pupil), level);
    return JSON.parse(decoder.decode(this.#records(ok)));
  }

  // 提示 (src/web/present_abi.cpp): a presentation from its options, then the teacher's
  // commands ('next', 'prev', 'first', 'reveal', 'steps', 'time-up', 'state'); each gives its
  // state {index, count, revealed, stepsShown, seconds, reveal, seed, levelText, levels,
  // random, sheetArgs, presentArgs, problem, steps}.
  presentStart(args) {
    this.#call('pelworth_present_start', ...this.#args(args));
    return this.#presentState();
  }
  present(command) {
    this.#call('pelworth_present_command', ...this.#text(command));
    return this.#presentState();
  }
  #presentState() {
    const exports = this.#exports;
    const bytes = new Uint8Array(exports.memory.buffer, exports.pelworth_present_result(), exports.pelworth_present_result_size());
    return JSON.parse(decoder.decode(bytes));
  }

  #records(ok) {
    const bytes = this.#resultBytes();
    if (!ok) throw new CoreError(JSON.parse(decoder.decode(bytes)).error);
    return bytes;
  }

  get #exports() {
    if (this.#instance === null) {
      this.#instance = new WebAssembly.Instance(this.#module, this.#imports());
      this.#instance.exports._initialize();
    }
    return this.#instance.exports;
  }

  #imports() {
    const memory = () => this.#instance.exports.memory;
    const view = () => new DataView(memory().buffer);
    return {
      pelworth: {
        fail: (kind, pointer, size) => {
          const message = decoder.decode(new Uint8Array(memory().buffer, pointer, size));
          throw new CoreError(message, kind === 2);
        },
        progress: (made, total) => this.#progress?.(made, total),
      },
      wasi_snapshot_preview1: {
        clock_time_get: (id, precision, out) => {
          view().setBigUint64(out, BigInt(Date.now()) * 1000000n, true);
          return ERRNO_SUCCESS;
        },
        fd_write: (fd, iovs, count, written) => {
          const data = view();
          let total = 0;
          for (let i = 0; i < count; i++) {
            const pointer = data.getUint32(iovs + i * 8, true);
            const size = data.getUint32(iovs + i * 8 + 4, true);
            if (fd === 2) this.#stderr += decoder.decode(new Uint8Array(memory().buffer, pointer, size));
            total += size;
          }
          data.setUint32(written, total, true);
          return fd === 1 || fd === 2 ? ERRNO_SUCCESS : ERRNO_BADF;
        },
        fd_close: () => ERRNO_SUCCESS,
        fd_seek: () => ERRNO_SPIPE,
      },
    };
  }

  #call(name, ...args) {
    const exports = this.#exports;
    try {
      return exports[name](...args);
    } catch (error) {
      // The instance stopped in the middle of a call: what it holds can no longer be trusted.
      this.#instance = null;
      if (error instanceof CoreError) throw error;
      const said = this.#stderr.trim().split('\n').pop();
      this.#stderr = '';
      throw new CoreError(said || `the core stopped: ${error.message}`);
    }
  }

  #withProgress(onProgress, work) {
    this.#progress = onProgress;
    try {
      return work();
    } finally {
      this.#progress = null;
    }
  }

  // Bytes copied into the core's memory for one call, freed when the call is over: the
  // pointer and the size, as the C interface takes them.
  #bytes(bytes) {
    const exports = this.#exports;
    const pointer = exports.pelworth_alloc(bytes.length);
    new Uint8Array(exports.memory.buffer, pointer, bytes.length).set(bytes);
    queueFree(() => exports.pelworth_free(pointer));
    return [pointer, bytes.length];
  }

  #text(text) {
    return this.#bytes(encoder.encode(text));
  }

  // A command line: each argument ended by a NUL.
  #args(args) {
    return this.#text(args.map((arg) => `${arg}\0`).join(''));
  }

  #resultBytes() {
    const exports = this.#exports;
    const pointer = exports.pelworth_result();
    return new Uint8Array(exports.memory.buffer, pointer, exports.pelworth_result_size()).slice();
  }

  #resultJson() {
    return JSON.parse(decoder.decode(this.#resultBytes()));
  }
}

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

// Inputs are freed after the call that reads them, and only from the instance that made
// them (a failed instance is dropped whole).
let pendingFrees = [];
function queueFree(free) {
  pendingFrees.push(free);
  if (pendingFrees.length === 1) {
    queueMicrotask(() => {
      const frees = pendingFrees;
      pendingFrees = [];
      for (const each of frees) {
        try {
          each();
        } catch {
          // The instance is gone, and its memory with it.
        }
      }
    });
  }
}
