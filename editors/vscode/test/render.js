// Renders a help source as the grammar colours it, into an HTML page (for a picture of the
// colours): node test/render.js SOURCE-IN-UTF-8 OUTPUT.html
const fs = require('fs');
const path = require('path');
const textmate = require('vscode-textmate');
const oniguruma = require('vscode-oniguruma');

// Colours in the manner of a light theme, by the first scope that starts with a key.
const colours = [
  ['invalid', '#cd3131'],
  ['comment', '#008000'],
  ['punctuation.definition.page', '#800000'],
  ['entity.name.type.page', '#800000'],
  ['punctuation.definition.heading', '#0000ff'],
  ['entity.name.section', '#0000ff'],
  ['string.unquoted.title', '#a31515'],
  ['support.function.command', '#795e26'],
  ['keyword.operator.accelerator', '#795e26'],
  ['string.other.icon', '#267f99'],
  ['punctuation.definition.directive', '#af00db'],
  ['keyword.control.directive', '#af00db'],
  ['variable.other.definition', '#001080'],
  ['string.unquoted', '#a31515'],
  ['punctuation.definition.raw', '#808080'],
  ['entity.name.tag', '#800000'],
  ['punctuation.definition.tag', '#800000'],
  ['meta.attribute', '#e50000'],
  ['meta.embedded.line.html', '#444444'],
  ['punctuation.definition.reference', '#098658'],
  ['storage.modifier.reference', '#098658'],
  ['entity.name.function.reference', '#098658'],
  ['keyword.operator.image', '#267f99'],
  ['markup.underline.link.image', '#267f99'],
  ['punctuation.definition.variable', '#001080'],
  ['variable', '#001080'],
  ['constant.character.escape', '#ee0000'],
];

function colourOf(scopes) {
  for (let i = scopes.length - 1; i >= 0; i--) {
    const found = colours.find(([key]) => scopes[i].startsWith(key));
    if (found) return found[1];
  }
  return '#000000';
}

const escape = (text) => text.replace(/&/g, '&amp;').replace(/</g, '&lt;').replace(/>/g, '&gt;');

async function main() {
  const [source, output] = process.argv.slice(2);
  const wasm = fs.readFileSync(require.resolve('vscode-oniguruma/release/onig.wasm')).buffer;
  await oniguruma.loadWASM(wasm);
  const registry = new textmate.Registry({
    onigLib: Promise.resolve({
      createOnigScanner: (patterns) => new oniguruma.OnigScanner(patterns),
      createOnigString: (text) => new oniguruma.OnigString(text),
    }),
    loadGrammar: async (scope) => {
      const file = {
        'source.leafwright': '../syntaxes/leafwright.tmLanguage.json',
        'text.html.basic': 'html-stand-in.tmLanguage.json',
      }[scope];
      if (!file) return null;
      const grammarPath = path.join(__dirname, file);
      return textmate.parseRawGrammar(fs.readFileSync(grammarPath, 'utf8'), grammarPath);
    },
  });
  const grammar = await registry.loadGrammar('source.leafwright');
  let state = textmate.INITIAL;
  const rows = [];
  for (const line of fs.readFileSync(source, 'utf8').split(/\r?\n/)) {
    const result = grammar.tokenizeLine(line, state);
    state = result.ruleStack;
    rows.push(result.tokens.map((token) =>
      `<span style="color:${colourOf(token.scopes)}">` +
      `${escape(line.slice(token.startIndex, token.endIndex))}</span>`).join(''));
  }
  fs.writeFileSync(output, `<!DOCTYPE html><html><head><meta charset="utf-8"><style>
body{margin:0;background:#fff}pre{margin:12px;font:15px/1.45 "Noto Sans Mono CJK JP","DejaVu Sans Mono",monospace}
</style></head><body><pre>${rows.join('\n')}</pre></body></html>\n`);
}

main().catch((error) => { console.error(error); process.exit(1); });
