// The full-text search of a help. Plain script that browsers of many years run: no modules, no
// fetch (refused from file://); the index comes from the script that the page loads before this
// one, as "leafwrightIndex": pages as file and title pairs, sections as page number, heading
// anchor, heading and visible text.

// Half-width katakana and punctuation from U+FF61 on, as their full-width forms.
var leafwrightHalfKana =
    "\u3002\u300C\u300D\u3001\u30FB\u30F2\u30A1\u30A3\u30A5\u30A7\u30A9\u30E3\u30E5\u30E7\u30C3" +
    "\u30FC\u30A2\u30A4\u30A6\u30A8\u30AA\u30AB\u30AD\u30AF\u30B1\u30B3\u30B5\u30B7\u30B9\u30BB" +
    "\u30BD\u30BF\u30C1\u30C4\u30C6\u30C8\u30CA\u30CB\u30CC\u30CD\u30CE\u30CF\u30D2\u30D5\u30D8" +
    "\u30DB\u30DE\u30DF\u30E0\u30E1\u30E2\u30E4\u30E6\u30E8\u30E9\u30EA\u30EB\u30EC\u30ED\u30EF" +
    "\u30F3\u309B\u309C";
// The kana that a following half-width voiced or semi-voiced mark joins.
var leafwrightVoiced = "\u30AB\u30AD\u30AF\u30B1\u30B3\u30B5\u30B7\u30B9\u30BB\u30BD\u30BF" +
    "\u30C1\u30C4\u30C6\u30C8\u30CF\u30D2\u30D5\u30D8\u30DB";
var leafwrightSemiVoiced = "\u30CF\u30D2\u30D5\u30D8\u30DB";

// The text as the search compares it: ASCII letters in lower case, full-width ASCII as
// half-width, half-width katakana as full-width (a voiced mark joined to its kana).
function leafwrightFold(text) {
  // Runs of the characters that change, folded one run at a time: most of a text stays as it is.
  return text.replace(/[A-Z\uFF01-\uFF5E\u3000\uFF61-\uFF9F]+/g, leafwrightFoldRun);
}

function leafwrightFoldRun(run) {
  var out = "", i = 0, n = run.length, c, k, next;
  while (i < n) {
    c = run.charCodeAt(i++);
    if (c >= 0xFF01 && c <= 0xFF5E) c -= 0xFEE0;
    else if (c == 0x3000) c = 32;
    if (c >= 65 && c <= 90) {
      c += 32;
    } else if (c >= 0xFF61 && c <= 0xFF9F) {
      k = leafwrightHalfKana.charAt(c - 0xFF61);
      next = i < n ? run.charCodeAt(i) : 0;
      if (next == 0xFF9E && k == "\u30A6") {
        k = "\u30F4";
        i++;
      } else if (next == 0xFF9E && leafwrightVoiced.indexOf(k) >= 0) {
        k = String.fromCharCode(k.charCodeAt(0) + 1);
        i++;
      } else if (next == 0xFF9F && leafwrightSemiVoiced.indexOf(k) >= 0) {
        k = String.fromCharCode(k.charCodeAt(0) + 2);
        i++;
      }
      c = k.charCodeAt(0);
    }
    out += String.fromCharCode(c);
  }
  return out;
}

// The folded words of a query, split at blanks.
function leafwrightWords(query) {
  var parts = leafwrightFold(query).split(/[\s]+/), words = [], i;
  for (i = 0; i < parts.length; i++) {
    if (parts[i] != "") words[words.length] = parts[i];
  }
  return words;
}

function leafwrightCode(c) {
  var hex = "000" + c.toString(16);
  return "\\u" + hex.substring(hex.length - 4);
}

// The pattern of a folded character: every form of it that folds to it. A half-width kana that a
// voiced mark follows is another character.
function leafwrightForms(c) {
  var k = String.fromCharCode(c), forms = [leafwrightCode(c)], half = leafwrightHalfKana.indexOf(k);
  if (c > 32 && c < 127) {
    forms[1] = leafwrightCode(c + 0xFEE0);
    if (c >= 97 && c <= 122) forms = forms.concat([leafwrightCode(c - 32), leafwrightCode(c + 0xFEC0)]);
    return "[" + forms.join("") + "]";
  }
  if (half >= 0) {
    var marks = leafwrightSemiVoiced.indexOf(k) >= 0 ? "[\\uFF9E\\uFF9F]" :
        leafwrightVoiced.indexOf(k) >= 0 || c == 0x30A6 ? "\\uFF9E" : "";
    forms[1] = leafwrightCode(0xFF61 + half) + (marks != "" ? "(?!" + marks + ")" : "");
  }
  var base = String.fromCharCode(c - 1), semiBase = String.fromCharCode(c - 2);
  if (c == 0x30F4) base = "\u30A6";
  if (c == 0x30F4 || leafwrightVoiced.indexOf(base) >= 0) {
    forms[forms.length] = leafwrightCode(0xFF61 + leafwrightHalfKana.indexOf(base)) + "\\uFF9E";
  } else if (leafwrightSemiVoiced.indexOf(semiBase) >= 0) {
    forms[forms.length] = leafwrightCode(0xFF61 + leafwrightHalfKana.indexOf(semiBase)) +
        "\\uFF9F";
  }
  return forms.length == 1 ? forms[0] : "(?:" + forms.join("|") + ")";
}

// What finds a folded word in a text as it is written, without folding the text.
function leafwrightPattern(word) {
  var pattern = "", i;
  for (i = 0; i < word.length; i++) pattern += leafwrightForms(word.charCodeAt(i));
  return new RegExp(pattern, "g");
}

function leafwrightPatterns(words) {
  var patterns = [], i;
  for (i = 0; i < words.length; i++) patterns[i] = leafwrightPattern(words[i]);
  return patterns;
}

function leafwrightHolds(text, pattern) {
  pattern.lastIndex = 0;
  return pattern.test(text);
}

// The heading that a section shows: its own, or its page's title above the first heading.
function leafwrightHeading(index, section) {
  var heading = index.sections[section * 4 + 2];
  return heading != "" ? heading : index.pages[index.sections[section * 4] * 2 + 1];
}

// The sections where every word of the query stands in the heading or the text, in the help's
// order, those whose heading holds every word first.
function leafwrightFind(index, query) {
  var patterns = leafwrightPatterns(leafwrightWords(query)), top = [], rest = [], i, w;
  if (patterns.length == 0) return top;
  var sections = index.sections, count = sections.length / 4;
  for (i = 0; i < count; i++) {
    var heading = leafwrightHeading(index, i), all = true, inHeading = true;
    for (w = 0; w < patterns.length && all; w++) {
      if (leafwrightHolds(heading, patterns[w])) continue;
      inHeading = false;
      all = leafwrightHolds(sections[i * 4 + 3], patterns[w]);
    }
    if (!all) continue;
    if (inHeading) top[top.length] = i;
    else rest[rest.length] = i;
  }
  return top.concat(rest);
}

function leafwrightEscape(text) {
  return text.replace(/&/g, "&amp;").replace(/</g, "&lt;").replace(/>/g, "&gt;")
      .replace(/"/g, "&quot;");
}

// The part of `text` from `from` to `to` as HTML, every place where a word stands marked.
function leafwrightMarked(text, patterns, from, to) {
  var marks = [], w, match, i;
  for (w = 0; w < patterns.length; w++) {
    patterns[w].lastIndex = from;
    while ((match = patterns[w].exec(text)) != null && match.index < to) {
      for (i = match.index; i < match.index + match[0].length; i++) marks[i] = true;
    }
  }
  var html = "", open = false;
  for (i = from; i < to; i++) {
    if (marks[i] && !open) html += "<B CLASS=\"hit\">";
    if (!marks[i] && open) html += "</B>";
    open = marks[i] == true;
    html += leafwrightEscape(text.charAt(i));
  }
  return open ? html + "</B>" : html;
}

// Some words of the text around the first place where a word of the query stands.
function leafwrightSnippet(text, patterns) {
  var first = -1, w, match;
  for (w = 0; w < patterns.length; w++) {
    patterns[w].lastIndex = 0;
    match = patterns[w].exec(text);
    if (match != null && (first < 0 || match.index < first)) first = match.index;
  }
  var start = first < 0 ? 0 : Math.max(0, first - 40);
  var end = Math.min(text.length, start + 160);
  return (start > 0 ? "..." : "") + leafwrightMarked(text, patterns, start, end) +
      (end < text.length ? "..." : "");
}

// The results as HTML: each the heading linked to its anchor, the page's title and a snippet.
function leafwrightResultsHtml(index, found, patterns, limit) {
  var html = "", i;
  for (i = 0; i < found.length && i < limit; i++) {
    var s = found[i], page = index.sections[s * 4], anchor = index.sections[s * 4 + 1];
    var heading = leafwrightHeading(index, s), text = index.sections[s * 4 + 3];
    var address = index.pages[page * 2] + (anchor != "" ? "#" + anchor : "");
    html += "<DT><A HREF=\"" + leafwrightEscape(address) + "\">" +
        leafwrightMarked(heading, patterns, 0, heading.length) + "</A> <FONT SIZE=\"-1\">- " +
        leafwrightEscape(index.pages[page * 2 + 1]) + "</FONT></DT><DD>" +
        leafwrightSnippet(text, patterns) + "</DD>";
  }
  return html == "" ? "" : "<DL>" + html + "</DL>";
}

// The results shown at once; a query that finds more should be narrowed.
var leafwrightShown = 100;

function leafwrightRun(query) {
  var found = leafwrightFind(leafwrightIndex, query);
  var patterns = leafwrightPatterns(leafwrightWords(query));
  document.getElementById("leafwright-results").innerHTML =
      leafwrightResultsHtml(leafwrightIndex, found, patterns, leafwrightShown);
  document.getElementById("leafwright-none").style.display =
      patterns.length > 0 && found.length == 0 ? "" : "none";
  return false;
}

// The value of "q" in the page's address: "search.html?q=save" opens a search.
function leafwrightQueryOf(address) {
  var match = /[?&]q=([^&#]*)/.exec(address);
  if (!match) return "";
  var value = match[1].replace(/\+/g, " ");
  try {
    return decodeURIComponent(value);
  } catch (e) {
    return unescape(value);
  }
}

function leafwrightStart() {
  var query = leafwrightQueryOf(window.location.search), form = document.forms["leafwright"];
  form.onsubmit = function () { return leafwrightRun(form.q.value); };
  if (query != "") {
    form.q.value = query;
    leafwrightRun(query);
  }
  form.q.focus();
}

if (typeof window != "undefined") window.onload = leafwrightStart;
