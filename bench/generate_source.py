#!/usr/bin/env python3
"""Writes a large synthetic help source with the host files it names.

The source has many pages, text lines dense with references, variables, images, line breaks and
Shift_JIS text, a heading every ten lines (sections with sub-items, large, boxed and anchor-only
headings) that name host commands, and the directives that fill the tables. The number of sections
is fixed, so the navigation pane, which every navigation file repeats whole, stays the same size
and the output grows linearly with the source.

    generate_source.py --size-mb 10 --out DIR      writes DIR/help.txt, DIR/keys.ini, DIR/forms.txt
"""

import argparse
import os
import random

SECTIONS = 100
BLOCKS_PER_PAGE = 5
COMMANDS = 40

# ァ 表 ゼ ゾ ポ 漢 字: trail bytes 0x40 "@", 0x5C, 0x5B, 0x5D, 0x7C among them.
JAPANESE = b"\x83\x40\x95\x5c\x83\x5b\x83\x5d\x83\x7c\x8a\xbf\x8e\x9a"


def host_files(folder):
    with open(os.path.join(folder, "keys.ini"), "wb") as ini:
        ini.write(b"[Keys]\r\nCount=%d\r\n" % COMMANDS)
        for k in range(COMMANDS):
            code = b"C__%03d" % (65 + k % 26) if k % 3 else b"_S_%03d" % (112 + k % 12)
            ini.write(b"Act%d.Name=Cmd%d\r\nAct%d.Shortcut=%s\r\n" % (k + 1, k, k + 1, code))
    with open(os.path.join(folder, "forms.txt"), "wb") as forms:
        forms.write(b"form {\r\n")
        for k in range(COMMANDS):
            forms.write(b'  item Cmd%d "&Command %d"\r\n' % (k, k))
        forms.write(b"}\r\n")


def preamble():
    return (
        b"!shortcut keys.ini Keys\r\n"
        b"!actionstring forms.txt\r\n"
        b"!def prev Previous\r\n"
        b"!def next Next\r\n"
        b"!def num x\r\n"
        b"!def numrest x\r\n"
        b"!def page x\r\n"
        b"!def sig 'Quoravel$Help " + JAPANESE + b"'\r\n"
        b"!def sub_open <UL>\r\n"
        b"!def sub_close </UL>\r\n"
        b"!def sub_item <LI>\r\n"
        b"##<HTML><BODY>\r\n"
    )


class Writer:
    def __init__(self, estimated_headings):
        self.rng = random.Random(1)
        self.estimated = max(estimated_headings, 1)
        self.heading = 0
        self.block = 0
        self.page = 0
        self.section = 0
        self.blocks_per_section = max(1, estimated_headings // SECTIONS)

    def topic(self):
        return b"t%d" % self.rng.randrange(self.estimated)

    def command(self):
        return b"Cmd%d" % self.rng.randrange(COMMANDS)

    def heading_line(self):
        n = self.heading
        self.heading += 1
        if self.block % self.blocks_per_section == 0 and self.section < SECTIONS:
            self.section += 1
            return b":t%d Section_%d %s sec%d.gif" % (n, self.section, self.command(), n % 7)
        kind = self.block % self.blocks_per_section
        if kind == 1:
            return b"\\t%d Large_heading_%d" % (n, n)
        if kind % 7 == 3:
            return b"]]t%d Boxed_%d %s" % (n, n, self.command())
        if kind % 11 == 5:
            return b"*t%d" % n
        return b"|t%d Item_%d %s Icon%d.GIF" % (n, n, self.command(), n % 13)

    def text_line(self, i):
        r = self.rng.randrange
        lines = [
            b"See %" + self.topic() + b"% and %@" + self.topic() + b"% for details, then press %"
            + self.command() + b"% $",
            JAPANESE + b" text with @sig@, item @num@ of the list and %#" + self.topic() + b"% "
            + JAPANESE,
            b"Go @prev@ or @next@ from page @page@; the image @#Icon" + b"%d" % r(13)
            + b".GIF@ shows %" + self.topic() + b"%.",
            b"Plain prose of the help, " + b"%d" % r(100) + b"% of it without marks, about %"
            + self.command() + b"% and @undefined@.",
            b"@numrest@Steps: @num@ open, @num@ edit, @num@ save " + JAPANESE + b" $ done",
        ]
        return lines[i % len(lines)]

    def write_block(self, out):
        if self.block % BLOCKS_PER_PAGE == 0:
            out.write(b"[p%d.html\r\n" % self.page)
            if self.page == 0:
                out.write(b"!main\r\n")
            self.page += 1
        out.write(self.heading_line() + b"\r\n")
        for i in range(9):
            if i == 4 and self.block % 3 == 0:
                out.write(b"#<HR>\r\n")
            else:
                out.write(self.text_line(self.block + i) + b"\r\n")
        self.block += 1


def block_bytes():
    """The size of a typical block, to space the sections over the whole source."""

    class Counter:
        size = 0

        def write(self, data):
            self.size += len(data)

    counter = Counter()
    sample = Writer(1000)
    for _ in range(100):
        sample.write_block(counter)
    return counter.size / 100


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--size-mb", type=float, required=True)
    parser.add_argument("--out", required=True)
    args = parser.parse_args()

    os.makedirs(args.out, exist_ok=True)
    host_files(args.out)
    target = int(args.size_mb * 1_000_000)
    writer = Writer(int(target / block_bytes()))
    with open(os.path.join(args.out, "help.txt"), "wb") as out:
        out.write(preamble())
        while out.tell() < target:
            writer.write_block(out)
        out.write(b"##</BODY></HTML>\r\n")


if __name__ == "__main__":
    main()
