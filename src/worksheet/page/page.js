// The pupil's page: checks each answer as it is given, keeps the score and the time, and
// copies a result to hand in. Works offline from a file: nothing is fetched.
(function () {
  'use strict';

  const dataText = document.getElementById('page-data').textContent;
  const data = JSON.parse(dataText);
  const encoder = new TextEncoder();

  // FNV-1a over the UTF-8 bytes: the same hash the page was written with.
  function hash(text) {
    let h = 0x811c9dc5;
    for (const byte of encoder.encode(text)) {
      h = Math.imul(h ^ byte, 0x01000193) >>> 0;
    }
    return h.toString(16).padStart(8, '0');
  }

  // Answers and steps are kept out of plain sight: each printable ASCII character is turned
  // forward through the 95 of them by a byte of the problem's key, in turn; the rest (the
  // Japanese of the notes) stands as it is.
  function decode(encoded, key) {
    const mask = encoder.encode(key);
    let turned = 0;
    let out = '';
    for (const character of encoded) {
      const code = character.charCodeAt(0);
      if (code < 0x20 || code > 0x7e) {
        out += character;
        continue;
      }
      const shift = mask[turned++ % mask.length] % 95;
      out += String.fromCharCode(0x20 + ((code - 0x20 - shift + 95) % 95));
    }
    return out;
  }

  const sheets = Array.from(document.querySelectorAll('.sheet'));
  const nameField = document.getElementById('name');
  const score = document.getElementById('score');
  const time = document.getElementById('time');
  const copied = document.getElementById('copied');

  // What the pupil has done on this sheet (the name, each field, each mark, the time it was
  // first opened) is kept in the browser, so that a reload or a closed tab loses nothing. The
  // key is the sheet's own data: pages opened from files all share one origin. A browser
  // that keeps nothing (storage turned off or full) leaves the page working as before.
  const storageKey = 'pelworth-page:' + hash(dataText);
  function stored() {
    try {
      const saved = JSON.parse(localStorage.getItem(storageKey));
      return saved !== null && typeof saved === 'object' ? saved : {};
    } catch (error) {
      return {};
    }
  }
  const saved = stored();
  let started = Number.isFinite(saved.started) && saved.started <= Date.now() ? saved.started : Date.now();

  // Only the problems that hold something, by "version index:problem number": a long sheet
  // costs no more to keep than what was done on it.
  let fields = {};
  function save() {
    try {
      localStorage.setItem(storageKey, JSON.stringify({ started, name: nameField.value, fields }));
    } catch (error) {
      // Kept for as long as the page is open, then.
    }
  }
  function remember(problem) {
    const id = sheets.indexOf(problem.closest('.sheet')) + ':' + problem.dataset.problem;
    const typed = problem.querySelector('input').value;
    const marked = problem.dataset.result !== undefined;
    const help = problem.querySelector('.help') !== null;
    if (typed || marked || help) fields[id] = { typed, marked, help };
    else delete fields[id];
  }

  function problemsOf(sheet) {
    return Array.from(sheet.querySelectorAll('.problem'));
  }

  function currentSheet() {
    return sheets.find((sheet) => !sheet.hidden) || sheets[0];
  }
  function sheetData(sheet) {
    return data.sheets[sheets.indexOf(sheet)];
  }
  function keyOf(sheet, number) {
    return sheetData(sheet).seed + ':' + number;
  }

  function updateScore() {
    const sheet = currentSheet();
    const problems = sheet.querySelectorAll('.problem');
    const right = sheet.querySelectorAll('.problem[data-result="correct"]').length;
    score.textContent = '正解数 ' + right + ' / ' + problems.length;
  }

  // An equation wider than its row scrolls sideways; one that does is reached by Tab, so that
  // a keyboard can scroll it too.
  const overflowing = new ResizeObserver((entries) => {
    for (const { target } of entries) {
      if (target.scrollWidth > target.clientWidth + 1) target.tabIndex = 0;
      else target.removeAttribute('tabindex');
    }
  });
  function watchWidths(element) {
    for (const math of element.querySelectorAll('math')) overflowing.observe(math);
  }

  function showHelp(problem, sheet, number) {
    if (problem.querySelector('.help') || data.key === 'none') return;
    const index = number - 1;
    const key = keyOf(sheet, number);
    const help = document.createElement('div');
    help.className = 'help';
    const buttons = [];
    const shownParts = [];
    if (data.key === 'steps') buttons.push(['解き方', () => decode(sheetData(sheet).steps[index], key)]);
    buttons.push(['答えを見る', () => decode(sheetData(sheet).answers[index], key)]);
    for (const [label, content] of buttons) {
      const button = document.createElement('button');
      button.type = 'button';
      button.textContent = label;
      button.setAttribute('aria-expanded', 'false');
      const shown = document.createElement('div');
      shown.hidden = true;
      button.addEventListener('click', () => {
        if (!shown.hasChildNodes()) {
          shown.innerHTML = content();
          watchWidths(shown);
        }
        shown.hidden = !shown.hidden;
        button.setAttribute('aria-expanded', String(!shown.hidden));
      });
      help.append(button);
      shown.dataset.for = label;
      shownParts.push(shown);
    }
    // The buttons on one line, what they show below them.
    help.append(...shownParts);
    problem.append(help);
  }

  // A mark is of the answer it was given for: a changed field has none until it is checked.
  function unmark(problem) {
    delete problem.dataset.result;
    problem.querySelector('.mark').textContent = '';
    updateScore();
  }

  // Marks one problem by what is in its field: nothing for an empty field, a hint for what is
  // not a whole number, ○ or × for a whole number, in words as well as colour.
  function check(problem) {
    const sheet = problem.closest('.sheet');
    const number = Number(problem.dataset.problem);
    const mark = problem.querySelector('.mark');
    const read = readAnswer(problem.querySelector('input').value);
    if (read.kind === 'empty') {
      unmark(problem);
      return;
    }
    if (read.kind === 'hint') {
      problem.dataset.result = 'invalid';
      mark.textContent = '整数で答えましょう';
    } else if (hash(keyOf(sheet, number) + ':' + read.value) ===
               sheetData(sheet).hashes[number - 1]) {
      problem.dataset.result = 'correct';
      mark.textContent = '○ 正解';
    } else {
      problem.dataset.result = 'wrong';
      mark.textContent = '× ちがいます';
      showHelp(problem, sheet, number);
    }
    updateScore();
  }

  function checkAll() {
    for (const problem of problemsOf(currentSheet())) {
      check(problem);
      remember(problem);
    }
    save();
  }

  for (const problem of document.querySelectorAll('.problem')) {
    const input = problem.querySelector('input');
    // No correction, capitals or suggestions: a tablet's keyboard would change the answer.
    input.autocomplete = 'off';
    input.setAttribute('autocapitalize', 'off');
    input.spellcheck = false;
    // Heard as "(3) 2x + 1 = 7, x =", not as one "x =" of many.
    const reading = problem.querySelector('math').getAttribute('aria-label');
    input.setAttribute('aria-label', '(' + problem.dataset.problem + ') ' +
                       (reading ? reading + '、' : '') + 'x ＝');
    const mark = document.createElement('span');
    mark.className = 'mark';
    mark.setAttribute('role', 'status');
    problem.append(mark);
    input.addEventListener('keydown', (event) => {
      // An Enter that confirms a Japanese input method's conversion is not an answer.
      if (event.key !== 'Enter' || event.isComposing || event.keyCode === 229) return;
      event.preventDefault();
      check(problem);
      remember(problem);
      save();
    });
    input.addEventListener('input', () => {
      unmark(problem);
      remember(problem);
      save();
    });
  }
  watchWidths(document);

  // What was kept of this sheet, put back: each field, the mark it had, the help it showed.
  if (typeof saved.name === 'string') nameField.value = saved.name;
  const kept = saved.fields !== null && typeof saved.fields === 'object' ? saved.fields : {};
  for (const [id, field] of Object.entries(kept)) {
    const [version, number] = id.split(':').map(Number);
    const sheet = sheets[version];
    const problem = sheet?.querySelector(`.problem[data-problem="${number}"]`);
    if (!problem || field === null || typeof field !== 'object') continue;
    if (typeof field.typed === 'string') problem.querySelector('input').value = field.typed;
    if (field.marked === true) check(problem);
    if (field.help === true) showHelp(problem, sheet, number);
    remember(problem);
  }
  save();
  nameField.addEventListener('input', save);

  document.getElementById('check-all').addEventListener('click', checkAll);

  // The version the address names: any text may follow the '#', and what names no version
  // (or is no valid escape) opens the first.
  function wantedVersion() {
    const fragment = location.hash.slice(1);
    try {
      return decodeURIComponent(fragment);
    } catch (error) {
      return fragment;
    }
  }
  function showVersion() {
    const wanted = wantedVersion();
    const chosen = sheets.find((sheet) => sheet.dataset.version === wanted) || sheets[0];
    for (const sheet of sheets) sheet.hidden = sheet !== chosen;
    for (const link of document.querySelectorAll('nav.versions a')) {
      if (link.getAttribute('href') === '#' + chosen.dataset.version) {
        link.setAttribute('aria-current', 'page');
      } else {
        link.removeAttribute('aria-current');
      }
    }
    updateScore();
  }
  window.addEventListener('hashchange', showVersion);
  showVersion();

  function elapsed() {
    const seconds = Math.max(0, Math.floor((Date.now() - started) / 1000));
    return Math.floor(seconds / 60) + ':' + String(seconds % 60).padStart(2, '0');
  }
  function tick() {
    time.textContent = '経過 ' + elapsed();
  }
  tick();
  setInterval(tick, 1000);

  function two(n) {
    return String(n).padStart(2, '0');
  }

  // The result as plain text, for pasting into a class service or a form.
  function resultText() {
    const sheet = currentSheet();
    const now = new Date();
    const lines = [
      '名前: ' + nameField.value.trim(),
      '題名: ' + data.title,
    ];
    if (sheet.dataset.version) lines.push('版: ' + sheet.dataset.version);
    lines.push('シード: ' + sheetData(sheet).seed);
    lines.push('日時: ' + now.getFullYear() + '-' + two(now.getMonth() + 1) + '-' +
               two(now.getDate()) + ' ' + two(now.getHours()) + ':' + two(now.getMinutes()));
    lines.push('時間: ' + elapsed());
    lines.push(score.textContent);
    for (const problem of problemsOf(sheet)) {
      const typed = problem.querySelector('input').value.trim();
      const result = problem.dataset.result;
      const mark = result === 'correct' ? '○' : result === 'wrong' ? '×' : '未';
      lines.push('(' + problem.dataset.problem + ') ' + (typed ? typed + ' ' : '') + mark);
    }
    return lines.join('\n') + '\n';
  }

  // The result in a selected text area, as a keyboard shortcut copies it.
  let manualCopy = null;
  function selectedText(text) {
    if (!manualCopy) {
      manualCopy = document.createElement('textarea');
      manualCopy.readOnly = true;
      manualCopy.setAttribute('aria-label', '結果');
      copied.parentElement.append(manualCopy);
    }
    manualCopy.value = text;
    manualCopy.rows = text.split('\n').length;
    manualCopy.focus();
    manualCopy.select();
    return manualCopy;
  }
  function copiedByShortcut(text) {
    selectedText(text);
    try {
      return document.execCommand('copy');
    } catch (error) {
      return false;
    }
  }

  const copyButton = document.getElementById('copy');
  copyButton.addEventListener('click', async () => {
    checkAll();
    const text = resultText();
    let done = false;
    try {
      await navigator.clipboard.writeText(text);
      done = true;
    } catch (error) {
      // Without the clipboard API (an older browser, a page from a file where it is not
      // allowed), a selected text area copies as a keyboard shortcut would.
      done = copiedByShortcut(text);
    }
    if (done) {
      manualCopy?.remove();
      manualCopy = null;
      copyButton.focus();
      copied.textContent = 'コピーしました';
    } else {
      // The text stays there, selected, for the pupil to copy by hand.
      copied.textContent = 'コピーできませんでした。下の文を選んでコピーしてください';
    }
  });

  // Starts the sheet again: every field, mark and shown answer goes, and the time starts now.
  document.getElementById('restart').addEventListener('click', () => {
    if (!window.confirm('答えと時間を消して、はじめからやり直しますか？')) return;
    for (const problem of document.querySelectorAll('.problem')) {
      problem.querySelector('input').value = '';
      problem.querySelector('.help')?.remove();
      unmark(problem);
    }
    fields = {};
    manualCopy?.remove();
    manualCopy = null;
    copied.textContent = '';
    started = Date.now();
    tick();
    save();
  });
})();
