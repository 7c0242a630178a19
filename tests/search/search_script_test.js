// The folding and matching rules of the search page's script, run in Node on the script as the
// page runs it: node search_script_test.js SCRIPT
"use strict";
const fs = require("fs");
const vm = require("vm");

const context = {};
vm.createContext(context);
vm.runInContext(fs.readFileSync(process.argv[2], "utf8"), context);
const { leafwrightFold, leafwrightFind, leafwrightSnippet, leafwrightWords, leafwrightQueryOf,
        leafwrightResultsHtml, leafwrightPatterns } = context;

let failed = 0;
function expect(what, actual, expected) {
  const a = JSON.stringify(actual), e = JSON.stringify(expected);
  if (a === e) return;
  failed++;
  console.log(`FAIL ${what}\n  got      ${a}\n  expected ${e}`);
}

// Folding: ASCII case, full-width ASCII, the ideographic space, half-width katakana with its
// voiced marks; nothing else changes.
const folds = [
  ["Save FILE", "save file"],
  ["\uFF21\uFF22\uFF23\uFF41\uFF10\uFF01", "abca0!"],   // ＡＢＣａ０！
  ["a\u3000b", "a b"],                                  // ideographic space
  ["\uFF76\uFF80\uFF76\uFF85", "カタカナ"],             // ｶﾀｶﾅ
  ["\uFF76\uFF9E\uFF8A\uFF9F\uFF73\uFF9E", "ガパヴ"],   // ｶﾞﾊﾟｳﾞ
  ["\uFF71\uFF9E", "ア\u309B"],                         // ｱﾞ: no voiced form, the mark stays
  ["\uFF9E", "\u309B"],
  ["\uFF61\uFF62\uFF63\uFF64\uFF65\uFF70", "。「」、・ー"],
  ["カタカナ 保存 ÄÉ", "カタカナ 保存 ÄÉ"],           // full-width kana, kanji, non-ASCII letters
];
for (const [text, folded] of folds) expect(`fold ${text}`, leafwrightFold(text), folded);

expect("words", leafwrightWords("  Save\u3000\uFF26\uFF29\uFF2C\uFF25  now "), ["save", "file", "now"]);

// Matching: every word as a substring of the heading or the text, heading hits first, then the
// help's order.
const index = {
  pages: ["a.html", "First page", "b.html", "ファイル"],
  sections: [
    0, "", "", "Intro about saving files.",
    0, "0", "Opening", "Open a FILE to save it later.",
    0, "1", "Saving", "Keeps your work.",
    1, "2", "保存", "作業をファイルに保存します。",
    1, "3", "カタカナ", "ﾊﾝｶｸ text",
    1, "4", "", "ｶﾞｲﾄﾞ ﾊﾟｽ ｳﾞｨ (Ｃｔｒｌ+Ｓ)",
  ],
};
const finds = [
  ["sav", [2, 0, 1]],            // the heading hit first
  ["SAV file", [0, 1]],          // every word, in any case
  ["save nowhere", []],
  ["保存", [3]],
  ["ファイル 保存", [3]],
  ["ｶﾀｶﾅ", [4]],                 // half-width query, full-width heading
  ["はんかく", []],              // no kana folding between hiragana and katakana
  ["ハンカク", [4]],             // full-width query, half-width text
  ["ＳＡＶＩＮＧ", [2, 0]],
  ["first page", [0]],          // above the first heading, the page's title is the heading
  ["ガイド", [5]],               // a voiced mark joins its half-width kana
  ["カイト", []],                // so the kana alone is another character
  ["パス", [5]],
  ["ハス", []],
  ["ヴィ", [5]],
  ["ctrl+s", [5]],
  ["Ctrl+Ｓ", [5]],
  ["", []],
  ["   ", []],
];
for (const [query, found] of finds) expect(`find ${query}`, leafwrightFind(index, query), found);

// Snippets: the text around the first hit, every hit marked, HTML escaped.
const long = "x".repeat(100) + " Save <here> and SAVE there " + "y".repeat(200);
const snippets = [
  ["Keeps your work.", ["work"], "Keeps your <B CLASS=\"hit\">work</B>."],
  ["a < b & save", ["save"], "a &lt; b &amp; <B CLASS=\"hit\">save</B>"],
  ["ﾊﾝｶｸ text", ["ハンカク"], "<B CLASS=\"hit\">ﾊﾝｶｸ</B> text"],
  [long, ["save"], "..." + "x".repeat(39) + " <B CLASS=\"hit\">Save</B> &lt;here&gt; and " +
      "<B CLASS=\"hit\">SAVE</B> there " + "y".repeat(160 - 39 - 28) + "..."],
];
for (const [text, words, html] of snippets) {
  expect(`snippet ${text.slice(0, 20)}`, leafwrightSnippet(text, leafwrightPatterns(words)), html);
}

// A result links to its page at the heading's anchor, the page alone above the first heading.
const results = leafwrightResultsHtml(index, [2, 0], leafwrightPatterns(["saving"]), 100);
expect("result links", results.match(/HREF="[^"]*"/g), ["HREF=\"a.html#1\"", "HREF=\"a.html\""]);
expect("result limit", leafwrightResultsHtml(index, [2, 0, 1], leafwrightPatterns(["s"]), 2).split("<DT>").length - 1, 2);

// The query of the address: UTF-8 percent-encoding, "+" for a blank, another parameter around it.
const queries = [
  ["?q=%E4%BF%9D%E5%AD%98", "保存"],
  ["?x=1&q=save+file&y=2", "save file"],
  ["?q=100%", "100%"],
  ["?query=x", ""],
  ["", ""],
];
for (const [search, query] of queries) expect(`query ${search}`, leafwrightQueryOf(search), query);

console.log(failed === 0 ? "search script: all rules hold" : `search script: ${failed} failed`);
process.exit(failed === 0 ? 0 : 1);
