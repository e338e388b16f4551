// 練習: the practice window's job in a browser. The course (what Return does, what counts,
// which problem comes back, 合格, おまかせ), the answer grammar, the records' file, CSV and
// 成績 are the core's (src/practice through pelworth.wasm); this module shows what the core
// says, times each problem, and keeps the answers in IndexedDB (records.mjs).
//
// mountPractice(container, core, address) builds the part inside `container`; `address` is
// what follows `#practice?` in the address: level=N (1–18, 19 ランダム, 20 おまかせ) and
// seed=S (0 to 2^64−1), so that a script or a test gets the same problems each time.

import { CoreError, freshSeed } from '../core.mjs';
import { shareChart } from './chart.mjs';
import { fitEquations } from './fit.mjs';
import { StorageError, openRecords, withOffset } from './records.mjs';

const RANDOM = 19;
const AUTOMATIC = 20;
const NO_NAME = '名前なし';
const SAVED_PUPIL = 'pelworth.practice.pupil';
const SAVED_LEVEL = 'pelworth.practice.level';
// When 記録を書き出す last saved the records (milliseconds since 1970), for the reminder.
const SAVED_EXPORT = 'pelworth.practice.exported';
// A pupil whose records were last written out longer ago than this is reminded to do it.
const EXPORT_REMINDER_DAYS = 14;
const MAX_SEED = (1n << 64n) - 1n;

// The answer field takes the phone's full keyboard (inputmode "text"): the number pads of
// iPhones and iPads have no minus sign, and half the answers are negative; the full keyboard
// has digits, − and the x＝ that the answer grammar also reads. 答え合わせ and 次へ do what
// Return does, for a touch screen whose keyboard has no Return key.
const TEMPLATE = `
<h1 class="practice-title">練習</h1>
<div class="choices">
  <label class="choice">名前 <input data-role="pupil" list="practice-pupils" autocomplete="off"></label>
  <datalist id="practice-pupils"></datalist>
  <label class="choice">レベル <select data-role="level"></select></label>
  <button type="button" data-action="progress" aria-expanded="false" aria-controls="practice-records">成績</button>
</div>
<section class="exercise" aria-label="問題">
  <div class="problem" data-role="problem"></div>
  <div class="answer-row">
    <label for="practice-answer" class="x-equals">x ＝</label>
    <input id="practice-answer" data-role="answer" inputmode="text" autocomplete="off" autocapitalize="off" autocorrect="off" spellcheck="false" enterkeyhint="done" aria-describedby="practice-verdict">
    <button type="button" data-action="steps" disabled>解き方</button>
  </div>
  <p id="practice-verdict" class="verdict" data-role="verdict" role="status" aria-live="polite"></p>
  <div class="answer-buttons">
    <button type="button" data-action="check">答え合わせ</button>
    <button type="button" data-action="next" disabled>次へ</button>
  </div>
  <ol class="steps" data-role="steps" hidden aria-label="解き方" tabindex="0"></ol>
  <p class="status"><span data-role="progress"></span> <span data-role="seconds"></span></p>
</section>
<p class="notice" data-role="notice" role="status" hidden></p>
<p class="keeping" data-role="keeping"></p>
<section id="practice-records" class="records" data-role="records" hidden aria-labelledby="practice-records-title">
  <h2 id="practice-records-title">成績</h2>
  <div class="table-scroll" tabindex="0" role="region" aria-label="成績の表">
    <table data-role="stats">
      <thead><tr><th scope="col">名前</th><th scope="col">レベル</th><th scope="col">解答数</th><th scope="col">正答率</th><th scope="col">合格</th><th scope="col">最後に練習した日</th></tr></thead>
      <tbody></tbody>
    </table>
  </div>
  <div class="choices">
    <label class="choice">グラフの名前 <select data-role="chart-pupil"></select></label>
    <label class="choice">グラフのレベル <select data-role="chart-level"></select></label>
  </div>
  <figure class="chart-box" data-role="chart"></figure>
  <div class="buttons">
    <button type="button" data-action="csv">CSV で保存</button>
    <button type="button" data-action="export">記録を書き出す</button>
    <button type="button" data-action="import">記録を読み込む</button>
    <input type="file" data-role="import-file" accept=".jsonl,.txt,application/json,text/plain" hidden>
    <button type="button" data-action="delete">この名前の記録を消す</button>
  </div>
  <p class="records-status" data-role="records-status" role="status"></p>
</section>`;

// The choices of the address, or why they were not used.
export function readAddress(query) {
  const params = new URLSearchParams(query ?? '');
  const choice = { level: null, seed: null, note: '' };
  const level = params.get('level');
  if (level !== null) {
    if (/^[0-9]{1,2}$/.test(level) && Number(level) >= 1 && Number(level) <= AUTOMATIC) choice.level = Number(level);
    else choice.note = 'アドレスのレベルは 1 から 18 です。';
  }
  const seed = params.get('seed');
  if (seed !== null) {
    if (/^[0-9]{1,20}$/.test(seed) && BigInt(seed) <= MAX_SEED) choice.seed = BigInt(seed);
    else choice.note += 'アドレスの seed は 0 から 18446744073709551615 です。';
  }
  return choice;
}

// What went wrong, in the page's one Japanese line: the stores' and the core's own lines, and
// never the raw text of an exception nobody wrote for a pupil.
function reasonOf(error) {
  if (error instanceof StorageError || error instanceof CoreError) return error.message;
  return 'ブラウザの中で思わぬエラーが起きました';
}

function remembered(key) {
  try {
    return localStorage.getItem(key);
  } catch {
    return null;
  }
}
function remember(key, value) {
  try {
    localStorage.setItem(key, value);
  } catch {
    // A browser that keeps nothing still practises; the name is typed again next time.
  }
}

function today() {
  return withOffset(new Date()).slice(0, 10).replaceAll('-', '');
}

// Saves bytes as a file through the browser's download.
function download(name, bytes, type) {
  const url = URL.createObjectURL(new Blob([bytes], { type }));
  const link = document.createElement('a');
  link.href = url;
  link.download = name;
  link.hidden = true;
  document.body.append(link);
  link.click();
  link.remove();
  setTimeout(() => URL.revokeObjectURL(url), 60_000);
}

// A name or file name inside a message, isolated so that its own direction (a right-to-left
// name, or a U+202E in it) cannot turn the words around it.
function isolate(text) {
  return `\u2068${text}\u2069`;
}

function mathOf(mathml, reading) {
  const box = document.createElement('span');
  box.className = 'math';
  box.innerHTML = mathml; // the core's own MathML writer: no text of the user's
  const math = box.firstElementChild;
  math?.setAttribute('aria-label', reading);
  return box;
}

export async function mountPractice(container, core, address = '') {
  container.innerHTML = TEMPLATE;
  const $ = (selector) => container.querySelector(selector);
  const ui = {
    pupil: $('[data-role="pupil"]'),
    pupils: $('#practice-pupils'),
    level: $('[data-role="level"]'),
    notice: $('[data-role="notice"]'),
    problem: $('[data-role="problem"]'),
    answer: $('[data-role="answer"]'),
    checkButton: $('[data-action="check"]'),
    nextButton: $('[data-action="next"]'),
    keeping: $('[data-role="keeping"]'),
    exercise: $('.exercise'),
    stepsButton: $('[data-action="steps"]'),
    verdict: $('[data-role="verdict"]'),
    steps: $('[data-role="steps"]'),
    progress: $('[data-role="progress"]'),
    seconds: $('[data-role="seconds"]'),
    progressButton: $('[data-action="progress"]'),
    records: $('[data-role="records"]'),
    stats: $('[data-role="stats"] tbody'),
    chartPupil: $('[data-role="chart-pupil"]'),
    chartLevel: $('[data-role="chart-level"]'),
    chart: $('[data-role="chart"]'),
    recordsStatus: $('[data-role="records-status"]'),
    importFile: $('[data-role="import-file"]'),
  };
  for (let level = 1; level <= 18; level++) {
    ui.level.add(new Option(`レベル ${level}`, String(level)));
    ui.chartLevel.add(new Option(`レベル ${level}`, String(level)));
  }
  ui.level.add(new Option('ランダム', String(RANDOM)));
  ui.level.add(new Option('おまかせ', String(AUTOMATIC)));

  const choice = readAddress(address);
  const notes = [choice.note];
  ui.pupil.value = remembered(SAVED_PUPIL) ?? '';
  ui.level.value = String(choice.level ?? (Number(remembered(SAVED_LEVEL)) || AUTOMATIC));
  if (!ui.level.value) ui.level.value = String(AUTOMATIC);

  let records = null;
  try {
    records = await openRecords();
  } catch (error) {
    notes.push(`${reasonOf(error)}。答えは記録されません（練習は続けられます）。`);
  }
  const showNotes = () => {
    const text = notes.filter(Boolean).join(' ');
    ui.notice.textContent = text;
    ui.notice.hidden = text === '';
  };
  showNotes();

  // A write that failed: said once, and practice goes on without records.
  const storageFailed = (error) => {
    records = null;
    notes.push(`${reasonOf(error)}。これからの答えは記録されません（練習は続けられます）。`);
    showNotes();
  };

  // Every stored answer. A read that fails throws its one line: it is never taken for no
  // records (成績 empty, a CSV of headers, a file of 0 answers), and writing goes on, since
  // a failed read says nothing of it.
  const stored = async () => (records ? records.all() : []);

  const pupil = () => ui.pupil.value.trim() || NO_NAME;
  let state = null;
  let shownAt = 0;
  let busy = false;
  let lastChecked = null;

  // The problem, the field, the verdict and the buttons in view together where they fit (a
  // phone with its keyboard up has some 400 pixels): after each check and as the keyboard opens.
  const keepInView = () => {
    if (container.hidden || !ui.exercise.isConnected) return;
    const height = window.visualViewport?.height ?? window.innerHeight;
    const top = ui.problem.getBoundingClientRect().top;
    const bottom = ui.nextButton.parentElement.getBoundingClientRect().bottom;
    const fits = bottom - top + 8 <= height;
    // The problem stays in view too where there is room for it; the field and the verdict first.
    if (bottom > height) window.scrollBy(0, fits ? Math.min(bottom - height + 8, top) : bottom - height + 8);
    else if (top < 0 && fits) window.scrollBy(0, top);
  };
  window.visualViewport?.addEventListener('resize', () => {
    if (document.activeElement === ui.answer) keepInView();
  });

  const showProblem = ({ focus = true } = {}) => {
    const problem = state.problem;
    ui.problem.replaceChildren(mathOf(problem.mathml, problem.reading));
    fitEquations(ui.problem);
    ui.problem.dataset.equation = problem.equation;
    ui.problem.dataset.level = String(problem.level);
    ui.answer.value = '';
    ui.verdict.textContent = '';
    delete ui.verdict.dataset.result;
    ui.verdict.className = 'verdict';
    ui.steps.replaceChildren();
    ui.steps.hidden = true;
    ui.stepsButton.disabled = true;
    ui.nextButton.disabled = true;
    lastChecked = null;
    ui.seconds.textContent = '';
    ui.progress.textContent = state.progress;
    shownAt = performance.now();
    if (focus) {
      ui.answer.focus({ preventScroll: true });
      keepInView();
    }
  };

  const showVerdict = () => {
    ui.verdict.textContent = state.feedback;
    ui.verdict.dataset.result = state.result;
    ui.verdict.className = `verdict ${state.result}`;
    ui.stepsButton.disabled = !state.stepsOffered;
    ui.progress.textContent = state.progress;
    ui.nextButton.disabled = lastChecked === null;
    if (state.typedIsOld) ui.answer.select();
    keepInView();
  };

  const start = async () => {
    const seed = choice.seed ?? freshSeed();
    // The pupil's own answers: the core reads their history from them.
    let own = [];
    try {
      own = (await stored()).filter((answer) => answer.pupil === pupil());
    } catch (error) {
      const note = `${reasonOf(error)}。これまでの答えを数えずに始めます。`;
      if (!notes.includes(note)) notes.push(note);
      showNotes();
    }
    state = core.practiceStart(seed, Number(ui.level.value), pupil(), own);
    // The fields take what the records can hold, as the core says.
    ui.pupil.maxLength = state.fieldLength;
    ui.answer.maxLength = state.fieldLength;
    showProblem();
  };

  // Return in the field, or 答え合わせ; 次へ gives the answer just checked again, which the
  // course takes as going on.
  const check = async (typed = ui.answer.value) => {
    if (busy) return;
    busy = true;
    try {
      const seconds = (performance.now() - shownAt) / 1000;
      state = core.practiceEnter(typed);
      if (state.reaction === 'nextProblem') {
        showProblem();
        return;
      }
      if (state.reaction === 'nothing') return;
      if (state.checked) {
        ui.seconds.textContent = `この問題 ${Math.round(seconds)} 秒`;
        // Stored, and the transaction completed, before the verdict shows.
        if (records) {
          try {
            await records.add({ pupil: pupil(), ...state.checked, typed, seconds, answered_at: withOffset(new Date()) });
          } catch (error) {
            storageFailed(error);
          }
        }
        lastChecked = typed;
        keepForGood();
      }
      showVerdict();
    } finally {
      busy = false;
    }
  };

  ui.answer.addEventListener('keydown', (event) => {
    // The Enter that settles an input method's text checks nothing.
    if (event.key !== 'Enter' || event.isComposing || event.keyCode === 229) return;
    event.preventDefault();
    check();
  });
  ui.checkButton.addEventListener('click', () => check());
  ui.nextButton.addEventListener('click', () => {
    if (lastChecked !== null) check(lastChecked);
  });

  ui.stepsButton.addEventListener('click', () => {
    ui.steps.replaceChildren(
      ...core.practiceSteps().map((step) => {
        const item = document.createElement('li');
        const note = document.createElement('span');
        note.className = 'step-note';
        note.textContent = step.do;
        // What is done, then the equation it gives, as ドリル and the desktop show them.
        item.append(note, mathOf(step.mathml, step.reading));
        return item;
      }),
    );
    ui.steps.hidden = false;
    fitEquations(ui.steps);
    ui.answer.focus();
  });

  ui.level.addEventListener('change', () => {
    remember(SAVED_LEVEL, ui.level.value);
    state = core.practiceMode(Number(ui.level.value));
    // The focus stays on レベル, so that its arrow keys go on choosing.
    showProblem({ focus: false });
  });

  let sessionPupil = pupil();
  ui.pupil.addEventListener('change', async () => {
    if (pupil() === sessionPupil) return;
    sessionPupil = pupil();
    remember(SAVED_PUPIL, ui.pupil.value.trim());
    await start();
  });
  // Return in the name goes on to the answer.
  ui.pupil.addEventListener('keydown', (event) => {
    if (event.key !== 'Enter' || event.isComposing || event.keyCode === 229) return;
    event.preventDefault();
    ui.answer.focus();
  });

  // ---- Keeping the records ----
  // A browser may delete a site's data: Safari after some days without use, unless the app is
  // on the Home Screen. The page asks to keep it for good, says whether it is kept, and
  // reminds a pupil whose records have not been written out for a while.
  let kept = null;
  let asked = false;
  const showKeeping = async () => {
    if (!records) {
      ui.keeping.textContent = '';
      return;
    }
    try {
      kept = kept || ((await navigator.storage?.persisted?.()) ?? null);
    } catch {
      kept = null;
    }
    const lines = [];
    if (kept) lines.push('記録はこのブラウザにずっと保存されます。');
    else {
      lines.push('記録は、しばらく使わないとブラウザに消されることがあります。ホーム画面に追加するか、「成績」の「記録を書き出す」でファイルに保存してください。');
    }
    // Counted from the last 記録を書き出す, or, never written out, from the oldest answer.
    let answers = [];
    try {
      answers = await stored();
    } catch {
      // Records that cannot be read are said by start() and 成績; the line on keeping stays.
    }
    const exported = Number(remembered(SAVED_EXPORT)) || 0;
    const oldest = Math.min(...answers.map((answer) => Date.parse(answer.answered_at)).filter(Number.isFinite));
    const days = Math.floor((Date.now() - (exported || oldest)) / (24 * 60 * 60 * 1000));
    if (answers.length > 0 && days >= EXPORT_REMINDER_DAYS) {
      lines.push(exported ? `記録を最後に書き出してから ${days} 日たちました。「記録を書き出す」で保存しましょう。` : `${days} 日前からの記録を、まだ書き出していません。「記録を書き出す」で保存しましょう。`);
    }
    ui.keeping.textContent = lines.join(' ');
    ui.keeping.dataset.kept = String(Boolean(kept));
  };
  // Asked once there is something to keep: a browser that asks the user does so then.
  const keepForGood = async () => {
    if (asked || kept || !records || !navigator.storage?.persist) return;
    asked = true;
    try {
      kept = await navigator.storage.persist();
    } catch {
      kept = false;
    }
    await showKeeping();
  };

  // ---- 成績 ----

  const say = (text) => {
    ui.recordsStatus.textContent = text;
  };

  // Answers that cannot be read are said, and keep none of the others out.
  const leftOut = (summary) => (summary.unreadable > 0 ? `（読めない答え ${summary.unreadable} 件は入れていません）` : '');

  const refresh = async () => {
    let answers = [];
    let failure = '';
    try {
      answers = await stored();
    } catch (error) {
      failure = reasonOf(error);
    }
    const chosen = ui.chartPupil.value || pupil();
    const summary = core.recordsSummary(answers, chosen, Number(ui.chartLevel.value));
    ui.pupils.replaceChildren(...summary.pupils.map((name) => new Option(name)));
    // A pupil whose answers cannot be read can still be chosen, and their records deleted.
    const names = [...summary.pupils];
    for (const answer of answers) if (!names.includes(answer.pupil)) names.push(answer.pupil);
    ui.chartPupil.replaceChildren(...names.map((name) => new Option(name, name)));
    ui.chartPupil.value = summary.pupils.includes(chosen) || !names.includes(chosen) ? summary.chartPupil : chosen;
    ui.stats.replaceChildren(
      ...summary.levels.map((row) => {
        const tr = document.createElement('tr');
        const percent = row.answers === 0 ? '－' : `${Math.round((100 * row.right) / row.answers)}%`;
        for (const [text, number] of [
          [row.pupil, false],
          [String(row.level), true],
          [String(row.answers), true],
          [percent, true],
          [row.passed ? '合格' : '', false],
          [row.lastPractised, false],
        ]) {
          const cell = document.createElement('td');
          cell.textContent = text;
          if (number) cell.className = 'number';
          tr.append(cell);
        }
        return tr;
      }),
    );
    const title = ui.chartPupil.value ? `${isolate(ui.chartPupil.value)} レベル ${ui.chartLevel.value} の日ごとの正答率` : '日ごとの正答率';
    ui.chart.replaceChildren(shareChart(ui.chartPupil.value ? summary.days : [], title));
    container.querySelector('[data-action="delete"]').disabled = names.length === 0;
    if (failure) say(failure);
    else if (summary.unreadable > 0) say(`読めない答えが ${summary.unreadable} 件あります。成績・CSV・書き出しには入りません。`);
    return answers;
  };

  ui.progressButton.addEventListener('click', async () => {
    const opening = ui.records.hidden;
    ui.records.hidden = !opening;
    ui.progressButton.setAttribute('aria-expanded', String(opening));
    if (!opening) return;
    // The chart opens on the pupil and the level being practised.
    ui.chartPupil.value = '';
    if (state?.problem) ui.chartLevel.value = String(state.problem.level);
    await refresh();
  });
  // Esc closes 成績 and gives the focus back to its button.
  container.addEventListener('keydown', (event) => {
    if (event.key !== 'Escape' || ui.records.hidden || !ui.records.contains(event.target)) return;
    if (event.isComposing || event.keyCode === 229) return;
    ui.records.hidden = true;
    ui.progressButton.setAttribute('aria-expanded', 'false');
    ui.progressButton.focus();
  });
  ui.chartPupil.addEventListener('change', refresh);
  ui.chartLevel.addEventListener('change', refresh);

  container.querySelector('[data-action="csv"]').addEventListener('click', async () => {
    try {
      const answers = await stored();
      download(`成績_${today()}.csv`, core.recordsCsv(answers), 'text/csv');
      say(`CSV を保存しました${leftOut(core.recordsSummary(answers))}`);
    } catch (error) {
      say(`保存できません: ${reasonOf(error)}`);
    }
  });
  container.querySelector('[data-action="export"]').addEventListener('click', async () => {
    try {
      const answers = await stored();
      download(`Pelworth記録_${today()}.jsonl`, core.recordsFile(answers), 'application/jsonl');
      say(`記録を書き出しました${leftOut(core.recordsSummary(answers))}`);
      remember(SAVED_EXPORT, String(Date.now()));
      showKeeping();
    } catch (error) {
      say(`記録を書き出せません: ${reasonOf(error)}`);
    }
  });
  container.querySelector('[data-action="import"]').addEventListener('click', () => ui.importFile.click());
  ui.importFile.addEventListener('change', async () => {
    const file = ui.importFile.files[0];
    ui.importFile.value = '';
    if (!file) return;
    const reading = `記録のファイル ${isolate(file.name)} を読めません: `;
    if (!records) {
      say(`${reading}この画面では保存できません`);
      return;
    }
    try {
      // No more than one byte past the core's limit is copied into it (its memory never
      // shrinks): a larger file is refused by the core's own line without being read whole.
      const bytes = await file.slice(0, core.recordsLimits().fileBytes + 1).arrayBuffer();
      const answers = core.recordsRead(new Uint8Array(bytes));
      const added = await records.merge(answers);
      // Said after 成績 is read again, which says only what went wrong in its reading.
      await refresh();
      say(`記録を読み込みました: ${answers.length} 件のうち ${added} 件を加えました（${answers.length - added} 件はもうありました）`);
      if (added > 0) await start();
    } catch (error) {
      say(reading + reasonOf(error));
    }
  });
  container.querySelector('[data-action="delete"]').addEventListener('click', async () => {
    const name = ui.chartPupil.value;
    if (!name || !records) return;
    if (!window.confirm(`「${isolate(name)}」の記録をすべて消します。元に戻せません。よろしいですか？`)) return;
    try {
      await records.deletePupil(name);
      ui.chartPupil.value = '';
      await refresh();
      say(`「${isolate(name)}」の記録を消しました`);
      await start();
    } catch (error) {
      say(`記録を消せません: ${reasonOf(error)}`);
    }
  });

  await start();
  await showKeeping();
  // The names in this browser's records, offered for 名前 (start() has said already when
  // they cannot be read).
  try {
    core.recordsSummary(await stored()).pupils.forEach((name) => ui.pupils.append(new Option(name)));
  } catch {
    // Said by start().
  }
  return { refresh };
}
