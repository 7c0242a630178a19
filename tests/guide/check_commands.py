#!/usr/bin/env python3
"""Runs the command lines that the README, the reference pages of docs/ beside it, the manual page
and the author's guide show, on the bundled example helps, and checks what they claim.

    check_commands.py LEAFWRIGHT EXAMPLES README MANUAL_SOURCE GUIDE_SOURCE

A session is one shown block: its commands ("$ leafwright ...", "leafwright ...", "cd myhelp &&
leafwright ...", "cp -R .../examples myhelp", "$ echo $?") and the lines they are shown to print.
Each session runs in a fresh copy of the bundled examples (the guide's first page: in a folder
made of the files that page shows), headless and without a display. Where the block shows what
the commands print, the run prints exactly that ("..." stands for any lines, a path to an entry
page matches the same file in the copy); where it shows nothing, the commands succeed without a
warning. Sessions that never end (--watch, --serve) and Windows commands are left to their own
tests.
"""
import glob
import html
import os
import re
import shlex
import shutil
import subprocess
import sys
import tempfile

COMMAND = re.compile(r'^(?:\$ )?(?:cd (\S+) && )?(leafwright( .*)?|cp -R \S+/examples myhelp|echo \$\?|cd \S+|man leafwright)$')
SKIPPED = ('--watch', '--serve', '%USERPROFILE%', '\\', '[OPTION]')

failures = []


def readme_sessions(path):
    sessions, block = [], []
    with open(path, encoding='utf-8') as f:
        lines = f.read().split('\n')
    for number, line in enumerate(lines + [''], 1):
        if line.startswith('    '):
            block.append(line[4:])
        else:
            if block:
                sessions.append((f'{os.path.basename(path)}:{number - len(block)}', block, None))
            block = []
    return sessions


def manual_sessions(path):
    sessions, block, start = [], None, 0
    with open(path, encoding='utf-8') as f:
        lines = f.read().split('\n')
    for number, line in enumerate(lines, 1):
        if line == '```':
            if block is None:
                block, start = [], number + 1
            else:
                sessions.append((f'{os.path.basename(path)}:{start}', block, None))
                block = None
        elif block is not None:
            block.append(line.replace('@CMAKE_INSTALL_FULL_DOCDIR@', '/usr/share/doc/leafwright'))
    return sessions


GUIDE_TABLE = re.compile(r'^#<TABLE BORDER=0 [^>]*><TR><TD [^>]*><FONT SIZE="-1" COLOR="#505070">(.*?)</FONT><PRE[^>]*>$')


def guide_sessions(path):
    """The guide's terminal blocks, with the files that the blocks of the same page show under a
    file name (the first help of the guide), outside the warning pages, which check_guide.py runs."""
    sessions, page, files, block, caption = [], None, {}, None, None
    with open(path, encoding='latin-1') as f:
        lines = f.read().split('\n')
    pending = []
    for number, line in enumerate(lines, 1):
        if block is not None:
            if line.startswith('#</PRE>'):
                if caption == 'In a terminal':
                    pending.append((f'guide.txt:{number - len(block)}', block, files))
                elif re.fullmatch(r'[\w.-]+/[\w.-]+', caption):
                    files[caption] = block
                block = None
            else:
                block.append(html.unescape(line[1:]))
            continue
        if line.startswith('['):
            sessions += pending
            pending, files = [], {}
            page = line[1:].split()[0] if line[1:].split() else ''
        match = GUIDE_TABLE.match(line)
        if match and not page.startswith('w-'):
            block, caption = [], match.group(1)
    return sessions + pending


def output_matches(expected, actual):
    if not expected:
        return not actual
    if expected[0] == '...':
        return any(output_matches(expected[1:], actual[i:]) for i in range(len(actual) + 1))
    if not actual:
        return False
    first, got = expected[0], actual[0]
    same = first == got or (first.startswith('/') and first.endswith('Help.html') and
                            got.endswith('/'.join([''] + first.split('/')[-2:])))
    return same and output_matches(expected[1:], actual[1:])


def run_session(program, examples, where, block, files):
    commands = [line for line in block if COMMAND.match(line)]
    if not any('leafwright' in line for line in commands) or any(s in line for line in block for s in SKIPPED):
        return False
    expected = [line for line in block if line and not COMMAND.match(line)]
    with tempfile.TemporaryDirectory() as work:
        root = os.path.join(work, 'myhelp')
        if files:
            for name, text in files.items():
                os.makedirs(os.path.dirname(os.path.join(root, name)), exist_ok=True)
                with open(os.path.join(root, name), 'w', encoding='latin-1', newline='') as f:
                    f.write('\r\n'.join(text) + '\r\n')
        copies = any(c.startswith('cp -R') for c in commands)
        if not files and not copies:
            shutil.copytree(examples, root)
        cwd, status, output, warned = work if copies else root, 0, [], False
        env = {k: v for k, v in os.environ.items() if k not in ('DISPLAY', 'WAYLAND_DISPLAY')}
        env['LC_ALL'] = 'C'
        for line in commands:
            line = line.removeprefix('$ ')
            match = re.match(r'cd (\S+)(?: && (.*))?$', line)
            if match:
                cwd = root if match.group(1) == 'myhelp' else os.path.join(cwd, match.group(1))
                line = match.group(2) or ''
            if line.startswith('cp -R'):
                shutil.copytree(examples, root)
            elif line == 'echo $?':
                output.append(str(status))
            elif line.startswith('leafwright'):
                echo = line.endswith('; echo $?')
                words = shlex.split(line.removesuffix('; echo $?'))[1:]
                words = [w.replace('/opt/quoravel', root) for w in words]
                result = subprocess.run([program] + words, cwd=cwd, env=env, capture_output=True, timeout=60)
                status = result.returncode
                lines = (result.stderr + result.stdout).decode('latin-1').splitlines()
                output += lines
                warned = warned or any(': warning: ' in text for text in lines)
                if echo:
                    output.append(str(status))
        if expected:
            if not output_matches(expected, output):
                failures.append(f'{where}: the block shows\n    ' + '\n    '.join(expected) +
                                '\n  the commands print\n    ' + '\n    '.join(output))
        elif status != 0 or warned:
            failures.append(f'{where}: {commands} ended with status {status}:\n    ' + '\n    '.join(output))
    return True


def main():
    program, examples, readme, manual, guide = (os.path.abspath(a) for a in sys.argv[1:6])
    pages = [readme] + sorted(glob.glob(os.path.join(os.path.dirname(readme), 'docs', '*.md')))
    sessions = [s for page in pages for s in readme_sessions(page)]
    sessions += manual_sessions(manual) + guide_sessions(guide)
    ran = sum(run_session(program, examples, where, block, files) for where, block, files in sessions)
    print(f'{ran} command blocks run')
    for failure in failures:
        print(f'FAIL {failure}')
    return 1 if failures or ran == 0 else 0


if __name__ == '__main__':
    sys.exit(main())
