#!/usr/bin/env bash
# Writes the seed corpora of the fuzz targets into the folder given (one sub-folder per target),
# made from the end-to-end fixtures and the bundled example help, in each target's input format
# (see entry_points.h).
set -euo pipefail
cd "$(dirname "$0")/.."
out=$1
rm -rf "$out"
mkdir -p "$out"/{inline,convert,ini,captions,format}

# The file, with a line break after its last line when it has none.
ended() {
  cat "$1"
  if [[ -s $1 && $(tail -c 1 "$1" | od -An -tx1) != *0a* ]]; then echo; fi
}

# One help tree as a bundle: the source, the code page and start topic of its command line, then
# every other text file, named from the source's folder when it lies there, else from in/.
bundle() {
  local in=$1 source=$2 codepage=$3 topic=$4 file name
  ended "$in/$source"
  [[ -n $codepage ]] && printf '=== --codepage %s\n' "$codepage"
  [[ -n $topic ]] && printf '=== %s\n' "$topic"
  local folder
  folder=$(dirname "$source")
  while IFS= read -r -d '' file; do
    name=${file#"$in"/}
    [[ $name == "$source" ]] && continue
    [[ $folder != . && $name == "$folder"/* ]] && name=${name#"$folder"/}
    printf '=== %s\n' "$name"
    ended "$file"
  done < <(find -L "$in" -type f ! -name '*.png' -size -64k -print0 | sort -z)
}

for fixture in tests/fixtures/*/; do
  fixture=${fixture%/}
  codepage='' topic='' source='' previous=''
  while IFS= read -r line; do
    if [[ $previous == --codepage ]]; then
      codepage=$line
    elif [[ -n $source && -z $topic && $line == -* && $line != --* ]]; then
      topic=$line
      break
    elif [[ -n $source ]]; then
      break
    elif [[ -n $line && $line != -* && -f $fixture/in/$line ]]; then
      source=$line
    fi
    previous=$line
  done < "$fixture/cmdline"
  [[ -z $source ]] && continue
  bundle "$fixture/in" "$source" "$codepage" "$topic" > "$out/convert/$(basename "$fixture")"
done

# Every source line, converted the first time in 1252 and the second time in 932 with image
# names fixed; every host file in two code pages.
n=0
while IFS= read -r -d '' file; do
  while IFS= read -r line; do
    n=$((n + 1))
    printf '0%s' "$line" > "$out/inline/$n-first"
    printf '7%s' "$line" > "$out/inline/$n-second"
  done < <(tr -d '\r' < "$file" | sort -u)
  while IFS= read -r format; do
    n=$((n + 1))
    printf '%s\0Title\0001' "$format" > "$out/format/$n"
  done < <(tr -d '\r' < "$file" | sed -n 's/^!index[12] //p')
done < <(find -L tests/fixtures examples -name '*.txt' -print0)
while IFS= read -r -d '' file; do
  { printf 1; cat "$file"; } > "$out/ini/$(basename "$file")-1252"
  { printf 2; cat "$file"; } > "$out/ini/$(basename "$file")-932"
done < <(find -L tests/fixtures examples -name '*.ini' -print0)
while IFS= read -r -d '' file; do
  cp "$file" "$out/captions/$n-$(basename "$file")"
  n=$((n + 1))
done < <(find -L tests/fixtures examples -name '*.def' -print0)
printf '%s\0x\0-5\0yz' '%s %d %1:s %-8.3x %*d %% %u %X' > "$out/format/templates"

# Sessions with the language server: framed messages, over the help that the target serves.
mkdir -p "$out/lsp"
frame() {
  LC_ALL=C printf 'Content-Length: %d\r\n\r\n%s' "${#1}" "$1"
}
request() {
  frame "{\"jsonrpc\":\"2.0\",\"id\":$1,\"method\":\"$2\",\"params\":$3}"
}
notify() {
  frame "{\"jsonrpc\":\"2.0\",\"method\":\"$1\",\"params\":$2}"
}
at() {
  printf '{"textDocument":{"uri":"file:///p/help/%s"},"position":{"line":%d,"character":%d}%s}' \
    "$1" "$2" "$3" "${4:-}"
}
start() {
  request 0 initialize '{"rootUri":"file:///p/","capabilities":{}}'
  notify initialized '{}'
}
end() {
  request 99 shutdown null
  notify exit null
}
{
  start
  notify textDocument/didOpen '{"textDocument":{"uri":"file:///p/help/help.txt","text":"[p.html\n:top Top\nSee %top% and @x@,\n!def x 1\n"}}'
  request 1 textDocument/completion "$(at help.txt 2 5)"
  request 2 textDocument/hover "$(at help.txt 2 6)"
  request 3 textDocument/definition "$(at help.txt 2 16)"
  request 4 textDocument/references "$(at help.txt 2 6 ',"context":{"includeDeclaration":true}')"
  request 5 textDocument/rename "$(at help.txt 2 6 ',"newName":"start"')"
  request 6 textDocument/documentSymbol '{"textDocument":{"uri":"file:///p/help/help.txt"}}'
  end
} > "$out/lsp/features"
{
  start
  for i in 1 2 3; do
    notify textDocument/didChange "{\"textDocument\":{\"uri\":\"file:///p/help/help.txt\",\"version\":$i},\"contentChanges\":[{\"range\":{\"start\":{\"line\":10,\"character\":4},\"end\":{\"line\":10,\"character\":4}},\"text\":\"x\"}]}"
    request "$i" textDocument/completion "$(at help.txt 10 5)"
  done
  request 4 textDocument/codeAction '{"textDocument":{"uri":"file:///p/help/help.txt"},"range":{"start":{"line":10,"character":0},"end":{"line":10,"character":9}},"context":{"diagnostics":[]}}'
  request 5 textDocument/hover "$(at chapter.txt 2 6)"
  request 6 textDocument/completion "$(at chapter.txt 2 5)"
  notify textDocument/didClose '{"textDocument":{"uri":"file:///p/help/help.txt"}}'
  end
} > "$out/lsp/typing"
{
  start
  request 1 x "$(printf '%*s' 5000 '' | tr ' ' '[')$(printf '%*s' 5000 '' | tr ' ' ']')"
  end
} > "$out/lsp/deep-params"
