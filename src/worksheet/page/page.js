// The pupil's page: checks each answer as it is given, keeps the score and the time, and
// copies a result to hand in. Works offline from a file: nothing is fetched.
(function () {
  'use strict';

  const data = JSON.parse(document.getElementById('page-data').textContent);
  const started = Date.now();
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
  const score = document.getElementById('score');
  const time = document.getElementById('time');
  const copied = document.getElementById('copied');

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
        if (!shown.hasChildNodes()) shown.innerHTML = content();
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

  // Marks one problem: nothing for an empty field, a hint for what is not a whole number,
  // ○ or × for a whole number, in words as well as colour.
  function check(problem) {
    const sheet = problem.closest('.sheet');
    const number = Number(problem.dataset.problem);
    const mark = problem.querySelector('.mark');
    const read = readAnswer(problem.querySelector('input').value);
    if (read.kind === 'empty') {
      delete problem.dataset.result;
      mark.textContent = '';
    } else if (read.kind === 'hint') {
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

  for (const problem of document.querySelectorAll('.problem')) {
    const input = problem.querySelector('input');
    // No correction, capitals or suggestions: a tablet's keyboard would change the answer.
    input.autocomplete = 'off';
    input.setAttribute('autocapitalize', 'off');
    input.spellcheck = false;
    const mark = document.createElement('span');
    mark.className = 'mark';
    mark.setAttribute('role', 'status');
    problem.append(mark);
    input.addEventListener('keydown', (event) => {
      // An Enter that confirms a Japanese input method's conversion is not an answer.
      if (event.key !== 'Enter' || event.isComposing || event.keyCode === 229) return;
      event.preventDefault();
      check(problem);
    });
  }

  document.getElementById('check-all').addEventListener('click', () => {
    for (const problem of currentSheet().querySelectorAll('.problem')) check(problem);
  });

  function showVersion() {
    const wanted = decodeURIComponent(location.hash.slice(1));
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
    const seconds = Math.floor((Date.now() - started) / 1000);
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
      '名前: ' + document.getElementById('name').value.trim(),
      '題名: ' + data.title,
    ];
    if (sheet.dataset.version) lines.push('版: ' + sheet.dataset.version);
    lines.push('シード: ' + sheetData(sheet).seed);
    lines.push('日時: ' + now.getFullYear() + '-' + two(now.getMonth() + 1) + '-' +
               two(now.getDate()) + ' ' + two(now.getHours()) + ':' + two(now.getMinutes()));
    lines.push('時間: ' + elapsed());
    lines.push(score.textContent);
    for (const problem of sheet.querySelectorAll('.problem')) {
      const typed = problem.querySelector('input').value.trim();
      const result = problem.dataset.result;
      const mark = result === 'correct' ? '○' : result === 'wrong' ? '×' : '未';
      lines.push('(' + problem.dataset.problem + ') ' + (typed ? typed + ' ' : '') + mark);
    }
    return lines.join('\n') + '\n';
  }

  document.getElementById('copy').addEventListener('click', async () => {
    const text = resultText();
    try {
      await navigator.clipboard.writeText(text);
    } catch (error) {
      // Without the clipboard API (an older browser, a page from a file where it is not
      // allowed), a selected text area copies as a keyboard shortcut would.
      const area = document.createElement('textarea');
      area.value = text;
      document.body.append(area);
      area.select();
      document.execCommand('copy');
      area.remove();
    }
    copied.textContent = 'コピーしました';
  });
})();
