// The answer page's script against the table of cases the C++ grammar is tested with too
// (tests/answer_grammar_test.cpp). The script is run as the page runs it: as a plain script
// whose function lands on the global object, in a context of its own with nothing of node's.

import assert from 'node:assert/strict';
import { readFileSync } from 'node:fs';
import test from 'node:test';
import vm from 'node:vm';

const scriptPath = new URL('../../src/worksheet/page/answer.js', import.meta.url);
const script = readFileSync(scriptPath, 'utf8');
const rows = JSON.parse(readFileSync(new URL('../data/answers.json', import.meta.url), 'utf8'));

const page = vm.createContext({});
vm.runInContext(script, page, { filename: scriptPath.pathname });

test('the table has rows', () => {
  assert.ok(rows.length > 0);
});

for (const row of rows) {
  test(row.name, () => {
    const answer = page.readAnswer(row.typed);
    // The result comes from another context, so its fields are compared, not its prototype.
    assert.equal(answer.kind, row.kind);
    assert.equal(answer.value, row.value ?? '');
  });
}

// The page inlines the script in its <script> element, which the first </script would end,
// and an XHTML reader's CDATA section the first ]]>.
test('the script can be inlined in the page', () => {
  assert.doesNotMatch(script, /<\/script/i);
  assert.ok(!script.includes(']]>'));
});
