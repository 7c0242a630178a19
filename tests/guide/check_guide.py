#!/usr/bin/env python3
"""Checks that the author's guide tells the truth about the program it documents.

    check_guide.py LEAFWRIGHT EXAMPLES [--bless]

The guide shows source in boxed blocks: each block is a raw-line table whose caption says what it
holds ("You write", "Wrong", "Right", "Leafwright says", "In a terminal", ...) and whose lines are
the source escaped as HTML. This script reads those blocks from the guide's sources and checks:

- every shown source decodes to the bytes a reader types (no U+00A0 from a blank written as
  &nbsp;, which a browser copies as such);
- every "You write" block with an "It shows" part holds exactly the live lines that make that part,
  and the HTML the built program writes for them is the one recorded in shown.html beside this
  script (--bless records it anew after a deliberate change: read the guide's words around every
  changed block first);
- every warning page (w-KIND.html): its "Wrong" example, written as help/help.txt of the bundled
  example folder and run with the command its page shows (else `leafwright --headless
  help/help.txt`), prints exactly the lines of "Leafwright says" of the kinds that block names, at
  the lines and columns it states; its "Right" example prints none of them.

A warning page's example stands in a help of its own: its lines keep their order, and lines that
the stated line numbers leave free (or a "..." line) hold blank lines, the last of them a page
marker when the example's first text or heading would otherwise stand above any page.
"""
import html
import itertools
import os
import re
import shutil
import subprocess
import sys
import tempfile

TABLE = re.compile(r'^#<TABLE BORDER=0 [^>]*><TR><TD [^>]*><FONT SIZE="-1" COLOR="#505070">(.*?)</FONT><PRE[^>]*>$')
SHOWS = '#</PRE></TD></TR><TR><TD BGCOLOR="#fbfbf3"><FONT SIZE="-1" COLOR="#505070">It shows</FONT><BR>'
SHOWN_END = '#</TD></TR></TABLE><P>'
DIAGNOSTIC = re.compile(r'^(?:(?P<file>[^:\s]+):(?P<line>\d+)(?::(?P<column>\d+))?|leafwright): '
                        r'(?P<severity>warning|error|note): .*?(?: \[-W(?:error=)?(?P<kind>[a-z-]+)\])?$')
EXAMPLE_SOURCE = 'help/help.txt'

failures = []


def fail(where, message):
    failures.append(f'{where}: {message}')


class Block:
    def __init__(self, file, line, page, caption):
        self.file, self.line, self.page, self.caption = file, line, page, caption
        self.written = []  # the block's lines as the reader sees them
        self.live = None  # the source lines of its "It shows" part, when it has one

    def where(self):
        return f'{self.file}:{self.line}'


def read_blocks(path):
    """The boxed blocks of one guide source, in order, with the page each stands on."""
    blocks, page, block = [], None, None
    with open(path, encoding='latin-1') as f:
        lines = f.read().split('\n')
    name = os.path.basename(path)
    for number, line in enumerate(lines, 1):
        if block is not None:
            if block.live is not None:
                if line == SHOWN_END:
                    block = None
                else:
                    block.live.append(line)
            elif line == SHOWS:
                block.live = []
            elif line.startswith('#</PRE>'):
                block = None
            else:
                block.written.append(html.unescape(line[1:]))
            continue
        if line.startswith('['):
            page = line[1:].split()[0] if line[1:].split() else None
        match = TABLE.match(line)
        if match:
            block = Block(name, number, page, match.group(1))
            blocks.append(block)
    return blocks


def run(program, args, folder):
    result = subprocess.run([program] + args, cwd=folder, capture_output=True, timeout=60,
                            env=dict(os.environ, LC_ALL='C'))
    return result.stderr.decode('latin-1').splitlines()


def check_copyable(blocks):
    for block in blocks:
        for text in block.written:
            if '\xa0' in text:
                fail(block.where(), f'{block.caption!r} shows a no-break space, which a browser copies '
                                    f'as such: write an empty line as a bare "#" ({text!r})')


# The "It shows" parts --------------------------------------------------------------------------

def shown_parts(page_html):
    """The HTML of each "It shows" part of a converted page, in order."""
    lines = page_html.split('\r\n')
    parts, part = [], None
    for line in lines:
        if part is not None:
            if line == SHOWN_END[1:]:
                parts.append('\n'.join(part))
                part = None
            else:
                part.append(line)
        elif line == SHOWS[1:]:
            part = []
    return parts


def anchor_names(guide_out):
    """The topic of each heading's anchor, by page and number, from the guide's Index.lst."""
    names = {}
    with open(os.path.join(guide_out, 'Index.lst'), encoding='latin-1') as f:
        for record in f.read().splitlines():
            topic, _, rest = record.partition('=')
            page, _, number = rest.split(';')[0].partition('#')
            names[(page, number)] = topic
    return names


def with_topics(part, page, names):
    """The part with anchor numbers written as their topics, so that a heading added elsewhere in
    the guide changes no recorded part, while a link that leads to another heading still does."""
    part = re.sub(r'ID="(\d+)"', lambda m: f'ID="{names.get((page, m.group(1)), m.group(1))}"', part)
    return re.sub(r'HREF="(\./)?([^"#]+)#(\d+)"',
                  lambda m: f'HREF="{m.group(1) or ""}{m.group(2)}#'
                            f'{names.get((m.group(2), m.group(3)), m.group(3))}"', part)


def check_shown(blocks, guide_out, record_path, bless):
    pairs = [b for b in blocks if b.live is not None]
    names = anchor_names(guide_out)
    recorded = {}
    if os.path.exists(record_path):
        with open(record_path, encoding='latin-1') as f:
            for section in ('\n' + f.read()).split('\n== ')[1:]:
                key, _, body = section.partition('\n')
                recorded[key] = body.rstrip('\n')
    made, seen = {}, {}
    for block in pairs:
        if block.caption not in ('You write', 'Right'):
            fail(block.where(), f'an "It shows" part follows {block.caption!r}')
        if block.written != block.live:
            fail(block.where(), 'the shown source differs from the lines that make "It shows":\n'
                                f'  written: {block.written}\n  live:    {block.live}')
        index = seen.get(block.page, 0)
        seen[block.page] = index + 1
        with open(os.path.join(guide_out, block.page), encoding='latin-1', newline='') as f:
            parts = [with_topics(part, block.page, names) for part in shown_parts(f.read())]
        key = f'{block.page} {index + 1}'
        if index >= len(parts):
            fail(block.where(), f'{block.page} has no "It shows" part number {index + 1}')
            continue
        made[key] = parts[index]
        if not bless and recorded.get(key) != parts[index]:
            fail(block.where(), f'"It shows" of {key} is now:\n{parts[index]}\n'
                                f'recorded in {os.path.basename(record_path)}:\n{recorded.get(key)}\n'
                                '(read the guide around it, then record it with --bless)')
    if bless:
        with open(record_path, 'w', encoding='latin-1') as f:
            for key, body in made.items():
                f.write(f'== {key}\n{body}\n')
    elif set(recorded) - set(made):
        fail(os.path.basename(record_path), f'records parts the guide no longer has: {sorted(set(recorded) - set(made))}')


# The warning pages -----------------------------------------------------------------------------

def command_of(block):
    """The words of the first "$ leafwright" line of a block, after the program's name; None
    without a block or such a line."""
    for text in block.written if block else []:
        words = text.split()
        if words[:2] == ['$', 'leafwright']:
            return words[2:]
    return None


def diagnostics(stderr, kinds):
    """The diagnostic lines of the kinds asked for, each with the notes that follow it."""
    kept, keep = [], False
    for text in stderr:
        match = DIAGNOSTIC.match(text)
        if not match:
            continue
        if match.group('severity') != 'note':
            keep = match.group('kind') in kinds
        if keep:
            kept.append(text)
    return kept


def stated_lines(expected):
    """The lines of the example's source that the expected diagnostics name."""
    lines = set()
    for text in expected:
        match = DIAGNOSTIC.match(text)
        if match and match.group('file') == EXAMPLE_SOURCE:
            lines.add(int(match.group('line')))
    return sorted(lines)


def placements(example, pinned):
    """Every way to place the example's lines so that some of them stand at the pinned lines: a
    list of line numbers, one per example line, in order."""
    count = len(example)
    if not pinned:
        yield list(range(1, count + 1))
        return
    for chosen in itertools.combinations(range(count), len(pinned)):
        at = dict(zip(chosen, pinned))
        lines, ok = [], True
        for i in range(count):
            if i in at:
                if lines and at[i] <= lines[-1]:
                    ok = False
                    break
                lines.append(at[i])
            elif lines:
                lines.append(lines[-1] + 1)
            else:
                following = min(at)  # lines before the first pin end right above it
                lines.append(at[following] - (following - i))
        if ok and lines[0] >= 1 and all(b > a for a, b in zip(lines, lines[1:])):
            # Unpinned lines follow the line before them; one that reaches a pin fails above.
            yield lines


def source_text(example, lines):
    """The help that holds the example's lines at the given line numbers."""
    out = [''] * lines[-1]
    for text, line in zip(example, lines):
        out[line - 1] = text
    # Text or a heading of the example that no page marker of its own precedes stands on a page.
    for text, line in zip(example, lines):
        if text.startswith('['):
            break
        if not text.startswith(('!', '##')):
            free = [n for n in range(1, line) if n not in lines]
            if free:
                out[free[-1] - 1] = '[page.html'
            break
    return '\r\n'.join(out) + '\r\n'


def try_example(program, prepared, example, lines, command):
    folder = tempfile.mkdtemp(dir=os.path.dirname(prepared))
    try:
        shutil.copytree(prepared, folder, dirs_exist_ok=True)
        if example is not None:
            with open(os.path.join(folder, EXAMPLE_SOURCE), 'w', encoding='latin-1', newline='') as f:
                f.write(source_text(example, lines))
        return run(program, ['--no-viewer'] + command, folder)
    finally:
        shutil.rmtree(folder)


def check_warning_page(program, prepared, page, blocks):
    kind = page[len('w-'):-len('.html')]
    by_caption = {}
    for block in blocks:
        by_caption.setdefault(block.caption, block)
    says = by_caption.get('Leafwright says')
    wrong = by_caption.get('Wrong')
    right = by_caption.get('Right')
    wrong_command = command_of(by_caption.get('Wrong, in a terminal') or by_caption.get('In a terminal')) \
        or ['--headless', EXAMPLE_SOURCE]
    right_command = command_of(by_caption.get('Right, in a terminal')) or wrong_command
    where = f'{blocks[0].file} {page}'
    if says is None:
        fail(where, 'no "Leafwright says" block')
        return
    expected = [text for text in says.written if text]
    kinds = {kind} | {m.group('kind') for m in map(DIAGNOSTIC.match, expected) if m and m.group('kind')}
    unknown = [text for text in expected if not DIAGNOSTIC.match(text)]
    if unknown:
        fail(says.where(), f'lines that are no diagnostic: {unknown}')
    if wrong is not None or 'Wrong, in a terminal' in by_caption:
        example = [t for t in wrong.written if t != '...'] if wrong else None
        first = None
        for lines in placements(example, stated_lines(expected)) if example else [None]:
            got = diagnostics(try_example(program, prepared, example, lines, wrong_command), kinds)
            if got == expected:
                break
            first = first or got
        else:
            fail(wrong.where() if wrong else where,
                 f'the wrong example does not print what its page says:\n  page says: {expected}\n'
                 f'  program:   {first}')
    if right is not None or 'Right, in a terminal' in by_caption:
        example = [t for t in right.written if t != '...'] if right else None
        # From line 2, so that the first line is free for a page marker.
        lines = list(range(2, len(example) + 2)) if example else None
        got = diagnostics(try_example(program, prepared, example, lines, right_command), kinds)
        if got:
            fail(right.where() if right else where, f'the right example still warns: {got}')


def main():
    program, examples = os.path.abspath(sys.argv[1]), os.path.abspath(sys.argv[2])
    bless = '--bless' in sys.argv[3:]
    record = os.path.join(os.path.dirname(os.path.abspath(__file__)), 'shown.html')
    sources = [os.path.join(examples, 'guide', name) for name in ('guide.txt', 'warnings.txt')]
    blocks = [block for path in sources for block in read_blocks(path)]
    with tempfile.TemporaryDirectory() as work:
        guide_copy = os.path.join(work, 'guide-run')
        shutil.copytree(examples, guide_copy)
        stderr = run(program, ['--headless', '--no-viewer', '--quiet', '--strict', 'guide/guide.txt'], guide_copy)
        if stderr:
            fail('guide', 'the guide does not convert cleanly:\n  ' + '\n  '.join(stderr))
        check_copyable(blocks)
        check_shown(blocks, os.path.join(guide_copy, 'guide'), record, bless)
        # Warning examples are written into the bundled example's folder, with its pages on disk.
        prepared = os.path.join(work, 'examples')
        shutil.copytree(examples, prepared)
        run(program, ['--headless', '--no-viewer', '--quiet', 'other/macros.txt', 'help/help.txt'], prepared)
        pages = {}
        for block in blocks:
            if block.page and re.fullmatch(r'w-[a-z-]+\.html', block.page):
                pages.setdefault((block.file, block.page), []).append(block)
        for (file, page), page_blocks in pages.items():
            check_warning_page(program, prepared, page, page_blocks)
        shown = len([b for b in blocks if b.live is not None])
        print(f'{shown} shown examples, {len(pages)} warning pages')
        if not shown or not pages:
            fail('guide', 'no shown examples or no warning pages found: has the blocks\' form changed?')
    for failure in failures:
        print(f'FAIL {failure}')
    return 1 if failures else 0


if __name__ == '__main__':
    sys.exit(main())
