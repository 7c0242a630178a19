#!/usr/bin/env python3
"""Writes a large synthetic help source with the host files and images it names.

The source is a clean help: every reference, variable and image resolves, so that it measures
the conversion and not the reporting of mistakes. It has many pages, text lines dense with references, variables, images, line breaks and
Shift_JIS text, a heading every ten lines (sections with sub-items, large, boxed and anchor-only
headings) that name host commands, and the directives that fill the tables. The number of sections
is fixed (100 unless --sections says otherwise), so the navigation pane, which every navigation
file repeats whole, stays the same size and the output grows linearly with the source.

With --commonmark the same content, drawn from the same random stream, is written once more as
CommonMark (pages and headings as ATX headings, references as links, commands in bold, images,
hard line breaks, UTF-8 text), so that a markdown converter can be measured on the same document.

    generate_source.py --size-mb 10 --out DIR      writes DIR/help.txt, DIR/keys.ini, DIR/forms.txt
                                                   and the images in DIR/../HelpImg
    generate_source.py --size-mb 10 --out DIR --commonmark     writes DIR/help.md as well
    generate_source.py --size-mb 2 --sections 3000 --out DIR  a small help with a large pane
"""

import argparse
import contextlib
import os
import random

SECTIONS = 100
BLOCKS_PER_PAGE = 5
COMMANDS = 40
SECTION_IMAGES = 7
ICONS = 13
# A transparent GIF of one pixel.
TINY_GIF = (b"GIF89a\x01\x00\x01\x00\x80\x00\x00\x00\x00\x00\xff\xff\xff!\xf9\x04\x01\x00"
            b"\x00\x00\x00,\x00\x00\x00\x00\x01\x00\x01\x00\x00\x02\x02D\x01\x00;")

# ァ 表 ゼ ゾ ポ 漢 字: trail bytes 0x40 "@", 0x5C, 0x5B, 0x5D, 0x7C among them.
JAPANESE = b"\x83\x40\x95\x5c\x83\x5b\x83\x5d\x83\x7c\x8a\xbf\x8e\x9a"
UTF8_JAPANESE = JAPANESE.decode("cp932").encode("utf-8")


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


def images(folder):
    """The images the pages show, where they look for them: in "../HelpImg/", in lower case."""
    image_folder = os.path.join(folder, os.pardir, "HelpImg")
    os.makedirs(image_folder, exist_ok=True)
    names = ["sec%d.gif" % n for n in range(SECTION_IMAGES)]
    names += ["icon%d.gif" % n for n in range(ICONS)]
    for name in names:
        with open(os.path.join(image_folder, name), "wb") as image:
            image.write(TINY_GIF)


def preamble():
    return (
        b"!shortcut keys.ini Keys\r\n"
        b"!actionstring forms.txt\r\n"
        b"!def prev Previous\r\n"
        b"!def next Next\r\n"
        b"!def num x\r\n"
        b"!def numrest x\r\n"
        b"!def page x\r\n"
        b"!def product Quoravel\r\n"
        b"!def sig 'Quoravel$Help " + JAPANESE + b"'\r\n"
        b"!def sub_open <UL>\r\n"
        b"!def sub_close </UL>\r\n"
        b"!def sub_item <LI>\r\n"
        b"##<HTML><BODY>\r\n"
    )


class Twin:
    """Writes each line of the document twice: as help source and as CommonMark."""

    def __init__(self, help_file, markdown_file):
        self.help = help_file
        self.markdown = markdown_file

    def line(self, help_line, markdown_line):
        self.help.write(help_line + b"\r\n")
        if self.markdown is not None and markdown_line is not None:
            self.markdown.write(markdown_line + b"\n")


def link(topic):
    return b"[%s](#%s)" % (topic, topic)


def bold(text):
    return b"**" + text + b"**"


def caption(command):
    return b"Command " + command[len(b"Cmd"):]


class Writer:
    def __init__(self, estimated_headings, sections=SECTIONS):
        self.rng = random.Random(1)
        self.estimated = max(estimated_headings, 1)
        self.heading = 0
        self.block = 0
        self.page = 0
        self.section = 0
        self.sections = sections
        self.blocks_per_section = max(1, estimated_headings // sections)

    def topic(self):
        return b"t%d" % self.rng.randrange(self.estimated)

    def command(self):
        return b"Cmd%d" % self.rng.randrange(COMMANDS)

    def heading_line(self):
        """The heading as help source and as CommonMark."""
        n = self.heading
        self.heading += 1
        if self.block % self.blocks_per_section == 0 and self.section < self.sections:
            self.section += 1
            command = self.command()
            return (
                b":t%d Section_%d %s sec%d.gif" % (n, self.section, command, n % SECTION_IMAGES),
                b"## ![](sec%d.gif) Section_%d %s" % (n % SECTION_IMAGES, self.section, caption(command)),
            )
        kind = self.block % self.blocks_per_section
        if kind == 1:
            return b"\\t%d Large_heading_%d" % (n, n), b"## Large_heading_%d" % n
        if kind % 7 == 3:
            command = self.command()
            return (
                b"]]t%d Boxed_%d %s" % (n, n, command),
                b"### Boxed_%d %s" % (n, caption(command)),
            )
        if kind % 11 == 5:
            return b"*t%d" % n, b'<a id="t%d"></a>' % n
        command = self.command()
        return (
            b"|t%d Item_%d %s Icon%d.GIF" % (n, n, command, n % ICONS),
            b"### ![](Icon%d.GIF) Item_%d %s" % (n % ICONS, n, caption(command)),
        )

    def text_lines(self):
        """The five kinds of text line as help source and as CommonMark, each drawing from the
        random stream in turn."""
        r = self.rng.randrange
        marked = [self.topic(), self.topic(), self.command()]
        see = (
            b"See %" + marked[0] + b"% and %@" + marked[1] + b"% for details, then press %"
            + marked[2] + b"% $",
            b"See " + bold(link(marked[0])) + b" and " + link(marked[1])
            + b" for details, then press " + bold(caption(marked[2])) + b" \\",
        )
        listed = self.topic()
        signed = (
            JAPANESE + b" text with @sig@, item @num@ of the list and %#" + listed + b"% "
            + JAPANESE,
            UTF8_JAPANESE + b" text with Quoravel\\\nHelp " + UTF8_JAPANESE
            + b", item %d of the list and " % (self.block + 1) + bold(link(listed)) + b" "
            + UTF8_JAPANESE,
        )
        icon = b"Icon%d.GIF" % r(ICONS)
        shown = self.topic()
        page = self.page - 1
        going = (
            b"Go @prev@ or @next@ from page @page@; the image @#" + icon + b"@ shows %" + shown
            + b"%.",
            b"Go [Previous](p%d.html) or [Next](p%d.html) from page %d; the image ![]("
            % (page - 1, page + 1, page) + icon + b") shows " + bold(link(shown)) + b".",
        )
        percent = b"%d" % r(100)
        about = self.command()
        plain = (
            b"Plain prose of the help, " + percent + b" percent of it without marks, about %"
            + about + b"% and @product@.",
            b"Plain prose of the help, " + percent + b" percent of it without marks, about "
            + bold(caption(about)) + b" and Quoravel.",
        )
        steps = (
            b"@numrest@Steps: @num@ open, @num@ edit, @num@ save " + JAPANESE + b" $ done",
            b"Steps: 1 open, 2 edit, 3 save " + UTF8_JAPANESE + b" \\\ndone",
        )
        return [see, signed, going, plain, steps]

    def write_block(self, out):
        if self.block % BLOCKS_PER_PAGE == 0:
            out.line(b"[p%d.html" % self.page, b"# p%d" % self.page)
            if self.page == 0:
                out.line(b"!main", None)
            self.page += 1
        help_heading, markdown_heading = self.heading_line()
        out.line(help_heading, markdown_heading)
        for i in range(9):
            if i == 4 and self.block % 3 == 0:
                out.line(b"#<HR>", b"***")
            else:
                help_line, markdown_line = self.text_lines()[(self.block + i) % 5]
                out.line(help_line, markdown_line)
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
        sample.write_block(Twin(counter, None))
    return counter.size / 100


def write(folder, size_mb, commonmark=False, sections=SECTIONS):
    """Writes the help source of about size_mb megabytes and its host files into folder, its
    images beside it, and with commonmark its CommonMark twin as well. Each section has at
    least one heading, so a small source has fewer sections than asked for."""
    os.makedirs(folder, exist_ok=True)
    host_files(folder)
    images(folder)
    target = int(size_mb * 1_000_000)
    writer = Writer(int(target / block_bytes()), sections)
    markdown_path = os.path.join(folder, "help.md")
    with open(os.path.join(folder, "help.txt"), "wb") as help_file, (
        open(markdown_path, "wb") if commonmark else contextlib.nullcontext()
    ) as markdown_file:
        out = Twin(help_file, markdown_file)
        help_file.write(preamble())
        # One heading per block, as many as the references draw their topics from.
        while writer.heading < writer.estimated:
            writer.write_block(out)
        # A closing section without sub-items, so that the last one is reachable from the pane.
        out.line(b":end End_of_the_help", b"## End of the help")
        help_file.write(b"##</BODY></HTML>\r\n")


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--size-mb", type=float, required=True)
    parser.add_argument("--out", required=True)
    parser.add_argument("--commonmark", action="store_true", help="write DIR/help.md as well")
    parser.add_argument("--sections", type=int, default=SECTIONS)
    args = parser.parse_args()
    write(args.out, args.size_mb, args.commonmark, args.sections)


if __name__ == "__main__":
    main()
