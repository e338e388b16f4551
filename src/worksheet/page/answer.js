// What a pupil typed as the answer to "x = ?", read by the same grammar as the C++ readAnswer
// (src/generator/answer_grammar.h); both are checked against tests/data/answers.json.
// A plain script, inlined into the offline answer page: it defines the one global readAnswer.
//
// readAnswer(text) gives {kind, value}:
//   'empty'  nothing but spaces: the field is left unmarked;
//   'hint'   something that is no whole number: 整数で答えましょう, and not counted wrong;
//   'whole'  a whole number; value is its decimal text with no plus sign and no leading
//            zeros ('-4', '0', '123'), kept as text so that a number of any length fits.
// value is '' unless the kind is 'whole'.
function readAnswer(text) {
  // The characters a pupil may type for one of the grammar's ASCII characters.
  const aliases = {
    '\uFF10': '0', '\uFF11': '1', '\uFF12': '2', '\uFF13': '3', '\uFF14': '4',
    '\uFF15': '5', '\uFF16': '6', '\uFF17': '7', '\uFF18': '8', '\uFF19': '9', // ０-９
    '\u2212': '-', // − minus sign
    '\uFF0D': '-', // － full-width hyphen-minus
    '\u2010': '-', // ‐ hyphen
    '\u2012': '-', // ‒ figure dash
    '\u2013': '-', // – en dash
    '\u2014': '-', // — em dash
    '\u2015': '-', // ― horizontal bar: what some input methods give for the minus key
    '\u30FC': '-', // ー katakana long mark: what a Japanese IME gives for the minus key
    '\uFF70': '-', // ｰ half-width katakana long mark: the same from a half-width mode
    '\uFE63': '-', // ﹣ small hyphen-minus
    '\uFF0B': '+', // ＋
    'X': 'x', '\uFF58': 'x', '\uFF38': 'x', // X ｘ Ｘ
    '\uFF1D': '=', // ＝
    '\t': ' ', '\u3000': ' ' // tab, ideographic space
  };
  let ascii = '';
  // for…of walks code points, so a character beyond U+FFFF is one character here as in C++;
  // a lone surrogate is, like text that is no UTF-8 there, a hint.
  for (const ch of String(text)) {
    if (Object.prototype.hasOwnProperty.call(aliases, ch)) ascii += aliases[ch];
    else if (ch.charCodeAt(0) < 0x80) ascii += ch;
    else return { kind: 'hint', value: '' };
  }

  if (/^ *$/.test(ascii)) return { kind: 'empty', value: '' };
  // [x =] [sign] digits, with spaces around each part.
  const match = /^ *(?:x *= *)?([-+]?) *([0-9]+) *$/.exec(ascii);
  if (!match) return { kind: 'hint', value: '' };
  const digits = match[2].replace(/^0+(?=[0-9])/, '');
  const minusSign = match[1] === '-' && digits !== '0';
  return { kind: 'whole', value: (minusSign ? '-' : '') + digits };
}
