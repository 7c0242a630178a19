#!/usr/bin/env python3
"""Measures Leafwright side by side with its yardsticks and prints one table of the speed and
memory goals with the ratios. Started by bench/compare.sh, which builds what it needs.

Runs that are compared are alternated, each figure is the median of the repeats, and every run
is measured by the kernel's own accounting of the child (wait4), on a warm cache.
"""

import argparse
import os
import shutil
import signal
import statistics
import sys
import tempfile
import time

import generate_source

HOST_FILES = {"help.txt", "help.md", "keys.ini", "forms.txt"}
# The lines that once made the conversion quadratic, as the tests know them.
ADVERSARIAL_LINES = {'"%"': b"%", '"@"': b"@", '"$"': b"$", "lead bytes": b"\x81"}
ADVERSARIAL_SMALL_MB = 1
ADVERSARIAL_LARGE_MB = 10
ADVERSARIAL_TIMEOUT_SECONDS = 120
STARTUP_RUNS = 21
# A small help with a large pane: every navigation page repeats the pane of 3,000 sections.
PANE_SECTIONS = 3000
PANE_HELP_MB = 2.1
# The line of one page that a rebuild finds changed, and the two texts it takes in turn.
CHANGED_LINE = b"Plain prose of the help, "
CHANGED_TEXTS = (b" percent of it", b" per cent of it")


class Run:
    """One finished child: user and system CPU seconds, wall seconds, peak resident bytes."""

    def __init__(self, user, system, wall, peak):
        self.user = user
        self.system = system
        self.wall = wall
        self.peak = peak

    @property
    def cpu(self):
        return self.user + self.system


def run(argv, timeout=None, peak=True):
    """Runs argv without a shell and measures it; None when it outlives the timeout.

    The peak comes from /usr/bin/time, which forks the program from its own small process: a
    child spawned from here would start its peak at this interpreter's size. Without peak the
    program runs bare, for the start-up time.
    """
    peak_file = os.path.join(tempfile.gettempdir(), "leafwright-peak-%d" % os.getpid())
    if peak:
        argv = ["/usr/bin/time", "-f", "%M", "-o", peak_file] + argv
    null = os.open(os.devnull, os.O_RDWR)
    actions = [(os.POSIX_SPAWN_DUP2, null, 0), (os.POSIX_SPAWN_DUP2, null, 1)]
    start = time.perf_counter()
    # A group of its own, so that a timeout ends the program and not only /usr/bin/time.
    pid = os.posix_spawn(argv[0], argv, os.environ, file_actions=actions, setpgroup=0)
    os.close(null)
    while True:
        done, status, usage = os.wait4(pid, os.WNOHANG if timeout else 0)
        if done:
            break
        if time.perf_counter() - start > timeout:
            os.killpg(pid, signal.SIGKILL)
            os.wait4(pid, 0)
            return None
        time.sleep(0.01)
    wall = time.perf_counter() - start
    if os.waitstatus_to_exitcode(status) != 0:
        sys.exit("compare: %s ended with status %d" % (" ".join(argv),
                                                        os.waitstatus_to_exitcode(status)))
    peak_kb = 0
    if peak:
        with open(peak_file) as lines:
            peak_kb = int(lines.read().split()[-1])
        os.remove(peak_file)
    return Run(usage.ru_utime, usage.ru_stime, wall, peak_kb * 1024)


def median(runs, field):
    return statistics.median(getattr(r, field) for r in runs)


class Folder:
    """A source folder that Leafwright converts in place."""

    def __init__(self, leafwright, path):
        self.leafwright = leafwright
        self.path = path

    def convert(self, timeout=None, peak=True, options=()):
        return run(
            [self.leafwright, "--headless", "--no-viewer", "--quiet", "--codepage", "932",
             *options, "--program-folder", self.path + "/", "help.txt"],
            timeout,
            peak,
        )

    def change_one_page(self, turn):
        """Changes one text line of a page in the middle of the source, a different text each
        turn, so that the page's output changes and no other's."""
        path = os.path.join(self.path, "help.txt")
        with open(path, "rb") as source:
            text = source.read()
        line = text.index(CHANGED_LINE, len(text) // 2)
        old, new = CHANGED_TEXTS[turn % 2], CHANGED_TEXTS[(turn + 1) % 2]
        place = text.index(old, line)
        with open(path, "wb") as source:
            source.write(text[:place] + new + text[place + len(old):])

    def output_times(self):
        return {name: os.stat(os.path.join(self.path, name)).st_mtime_ns
                for name in self.outputs()}

    def outputs(self):
        return [name for name in os.listdir(self.path) if name not in HOST_FILES]

    def remove_outputs(self):
        for name in self.outputs():
            os.remove(os.path.join(self.path, name))

    def source_bytes(self):
        return os.path.getsize(os.path.join(self.path, "help.txt"))


class Table:
    def __init__(self):
        self.rows = []

    def add(self, goal, measure, leafwright, yardstick, ratio, limit, met):
        self.rows.append((goal, measure, leafwright, yardstick, ratio, limit, met))

    def compare(self, goal, measure, leafwright, yardstick, unit, limit):
        """A row whose ratio is Leafwright's figure over the yardstick's."""
        ratio = leafwright / yardstick
        self.add(goal, measure, "%.3f %s" % (leafwright, unit), "%.3f %s" % (yardstick, unit),
                 "%.2fx" % ratio, "%.2fx" % limit, ratio <= limit)

    def print(self):
        header = ("goal", "measure", "leafwright", "yardstick", "ratio", "limit", "met")
        # Rows come in the order they were measured; the table lists them by goal.
        rows = sorted(self.rows, key=lambda row: row[0])
        lines = [header] + [row[:6] + ("yes" if row[6] else "NO",) for row in rows]
        widths = [max(len(line[i]) for line in lines) for i in range(len(header))]
        for line in lines:
            print("  ".join(cell.ljust(width) for cell, width in zip(line, widths)).rstrip())
        met = sum(1 for row in self.rows if row[6])
        print("%d of %d rows met" % (met, len(self.rows)))


def log(message):
    print(message, file=sys.stderr, flush=True)


def measure_size(args, size, table, first):
    """CPU against md4c and peak memory at this size; at the first size also the wall time
    against the copy of the output folder, with the outputs there and not there."""
    folder = Folder(args.leafwright, os.path.join(args.work, "%g" % size))
    log("compare: %g MB: generating the help source and its CommonMark twin" % size)
    generate_source.write(folder.path, size, commonmark=True)
    markdown = os.path.join(folder.path, "help.md")
    markdown_html = os.path.join(args.work, "md4c.html")
    floor = os.path.join(args.work, "floor")
    copy = os.path.join(args.work, "copy")

    folder.convert()  # warms the cache and leaves the outputs there
    if first:
        os.makedirs(floor)
        for name in folder.outputs():
            shutil.copy(os.path.join(folder.path, name), floor)
    md4c = [args.md4c, markdown, markdown_html]
    run(md4c)
    log("compare: %g MB: %d repeats" % (size, args.repeat))
    kept, fresh, md4c_runs, copy_kept, copy_fresh, rebuilt = [], [], [], [], [], []
    replaced = []
    for turn in range(args.repeat):
        kept.append(folder.convert())
        md4c_runs.append(run(md4c))
        if first:
            copy_kept.append(run(["/bin/cp", "-rT", floor, copy]))
            folder.remove_outputs()
            fresh.append(folder.convert())
            shutil.rmtree(copy)
            copy_fresh.append(run(["/bin/cp", "-rT", floor, copy]))
            times = folder.output_times()
            folder.change_one_page(turn)
            rebuilt.append(folder.convert())
            replaced.append(sum(1 for name, time in folder.output_times().items()
                                if times.get(name) != time))

    source_mb = folder.source_bytes() / 1e6
    markdown_mb = os.path.getsize(markdown) / 1e6
    table.compare("1 CPU", "user s, %.1f MB help vs %.1f MB md4c" % (source_mb, markdown_mb),
                  median(kept, "user"), median(md4c_runs, "user"), "s", 1.0)
    if first:
        table.compare("2 wall", "%.1f MB, outputs there vs cp -r" % source_mb,
                      median(kept, "wall"), median(copy_kept, "wall"), "s", 1.3)
        table.compare("2 wall", "%.1f MB, no outputs vs cp -r" % source_mb,
                      median(fresh, "wall"), median(copy_fresh, "wall"), "s", 1.3)
        table.compare("2 wall", "%.1f MB, one page changed (%d of %d files written) vs its CPU"
                      % (source_mb, statistics.median(replaced), len(folder.outputs())),
                      median(rebuilt, "wall"), median(rebuilt, "cpu"), "s", 1.0)
        shutil.rmtree(floor)
        shutil.rmtree(copy)
    peak = median(kept, "peak")
    ratio = peak / folder.source_bytes()
    table.add("3 memory", "peak RSS / %.1f MB source" % source_mb, "%.1f MB" % (peak / 1e6),
              "%.1f MB" % source_mb, "%.2fx" % ratio, "3.00x", ratio <= 3.0)
    shutil.rmtree(folder.path)
    os.remove(markdown_html)
    return median(kept, "cpu")


def measure_check_memory(args, table):
    """The peak of a check against that of a run that writes, on a help whose navigation pages
    each repeat a pane of 3,000 sections."""
    folder = Folder(args.leafwright, os.path.join(args.work, "pane"))
    log("compare: %g MB help with %d sections: --check" % (PANE_HELP_MB, PANE_SECTIONS))
    generate_source.write(folder.path, PANE_HELP_MB, sections=PANE_SECTIONS)
    folder.convert()
    written, checked = [], []
    for _ in range(args.repeat):
        written.append(folder.convert())
        checked.append(folder.convert(options=["--check"]))
    source_mb = folder.source_bytes() / 1e6
    table.compare("3 memory", "--check peak vs writing run's, %.1f MB, %d sections"
                  % (source_mb, PANE_SECTIONS),
                  median(checked, "peak") / 1e6, median(written, "peak") / 1e6, "MB", 1.0)
    shutil.rmtree(folder.path)


def measure_growth(sizes, cpu_by_size, table):
    """CPU time of the largest source over the smallest, against the ratio of their sizes."""
    small, large = min(sizes), max(sizes)
    if small == large:
        return
    ratio = cpu_by_size[large] / cpu_by_size[small]
    limit = 1.05 * large / small
    table.add("4 linear", "cpu s, %g MB / %g MB" % (large, small), "%.3f s" % cpu_by_size[large],
              "%.3f s" % cpu_by_size[small], "%.2fx" % ratio, "%.2fx" % limit, ratio <= limit)


def measure_adversarial(args, table):
    """One very long line of a single mark at two sizes: the time must grow with the line."""
    for name, mark in ADVERSARIAL_LINES.items():
        log("compare: a line of %s" % name)
        folders = {}
        for size in (ADVERSARIAL_SMALL_MB, ADVERSARIAL_LARGE_MB):
            folder = Folder(args.leafwright, os.path.join(args.work, "line%d" % size))
            os.makedirs(folder.path)
            with open(os.path.join(folder.path, "help.txt"), "wb") as source:
                source.write(b"[p.html\r\n" + mark * (size * 1_000_000) + b"\r\n")
            folders[size] = folder
        times = {size: [] for size in folders}
        for _ in range(args.repeat):
            for size, folder in folders.items():
                finished = folder.convert(ADVERSARIAL_TIMEOUT_SECONDS)
                times[size].append(finished.cpu if finished else None)
        for folder in folders.values():
            shutil.rmtree(folder.path)
        measure = "cpu s, %d MB line of %s / %d MB" % (
            ADVERSARIAL_LARGE_MB, name, ADVERSARIAL_SMALL_MB)
        limit = 1.05 * ADVERSARIAL_LARGE_MB / ADVERSARIAL_SMALL_MB
        if None in times[ADVERSARIAL_LARGE_MB] + times[ADVERSARIAL_SMALL_MB]:
            table.add("4 linear", measure, "> %d s" % ADVERSARIAL_TIMEOUT_SECONDS, "", "",
                      "%.2fx" % limit, False)
            continue
        large = statistics.median(times[ADVERSARIAL_LARGE_MB])
        small = statistics.median(times[ADVERSARIAL_SMALL_MB])
        ratio = large / small
        table.add("4 linear", measure, "%.3f s" % large, "%.3f s" % small, "%.2fx" % ratio,
                  "%.2fx" % limit, ratio <= limit)


def measure_startup(args, table):
    log("compare: start-up")
    folder = Folder(args.leafwright, os.path.join(args.work, "empty"))
    os.makedirs(folder.path)
    open(os.path.join(folder.path, "help.txt"), "wb").close()
    folder.convert()
    wall = statistics.median(folder.convert(peak=False).wall for _ in range(STARTUP_RUNS))
    table.add("5 start-up", "wall ms, empty source", "%.2f ms" % (wall * 1e3), "", "", "5 ms",
              wall < 0.005)
    shutil.rmtree(folder.path)


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--leafwright", required=True)
    parser.add_argument("--md4c", required=True)
    parser.add_argument("--work", required=True, help="an empty folder for the sources")
    parser.add_argument("--sizes", default="10 50 100", help="source sizes in MB")
    parser.add_argument("--repeat", type=int, default=3)
    args = parser.parse_args()
    sizes = sorted(float(size) for size in args.sizes.split())

    table = Table()
    cpu_by_size = {}
    for size in sizes:
        cpu_by_size[size] = measure_size(args, size, table, first=size == sizes[0])
    measure_growth(sizes, cpu_by_size, table)
    measure_check_memory(args, table)
    measure_adversarial(args, table)
    measure_startup(args, table)
    print("leafwright: %s" % args.leafwright)
    table.print()


if __name__ == "__main__":
    main()
