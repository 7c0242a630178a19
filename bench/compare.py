#!/usr/bin/env python3
"""Measures Leafwright side by side with its yardsticks and prints one table of the speed and
memory goals with the ratios; given a second program (--before), measures both in the same run
and shows each goal's ratio before and after. Started by bench/compare.sh, which builds what it
needs.

Runs that are compared are alternated (the programs too, each in a folder of its own), each
figure is the median of the repeats, and every run is measured by the kernel's own accounting of
the child (wait4), on a warm cache.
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
# The record of written outputs that a run keeps beside them: no output, but a first write has none.
OUTPUT_RECORD = ".leafwright-outputs"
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
    # The warnings are written as a run writes them, but not kept: the adversarial lines alone
    # give gigabytes of them.
    actions = [(os.POSIX_SPAWN_DUP2, null, 0), (os.POSIX_SPAWN_DUP2, null, 1),
               (os.POSIX_SPAWN_DUP2, null, 2)]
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
        self.changes = 0

    def convert(self, timeout=None, peak=True, options=()):
        return run(
            [self.leafwright, "--headless", "--no-viewer", "--quiet", "--codepage", "932",
             *options, "--program-folder", self.path + "/", "help.txt"],
            timeout,
            peak,
        )

    def change_one_page(self):
        """Changes one text line of a page in the middle of the source, a different text each
        time, so that the page's output changes and no other's."""
        turn = self.changes
        self.changes += 1
        path = os.path.join(self.path, "help.txt")
        with open(path, "rb") as source:
            text = source.read()
        line = text.index(CHANGED_LINE, len(text) // 2)
        old, new = CHANGED_TEXTS[turn % 2], CHANGED_TEXTS[(turn + 1) % 2]
        place = text.index(old, line)
        with open(path, "wb") as source:
            source.write(text[:place] + new + text[place + len(old):])

    def evict_outputs(self):
        """Takes the outputs out of the page cache, as time and other programs would: a rebuild
        that reads them back then waits for the disk."""
        for name in self.outputs():
            descriptor = os.open(os.path.join(self.path, name), os.O_RDONLY)
            os.fdatasync(descriptor)
            os.posix_fadvise(descriptor, 0, 0, os.POSIX_FADV_DONTNEED)
            os.close(descriptor)

    def output_times(self):
        return {name: os.stat(os.path.join(self.path, name)).st_mtime_ns
                for name in self.outputs()}

    def outputs(self):
        return [name for name in os.listdir(self.path)
                if name not in HOST_FILES and name != OUTPUT_RECORD]

    def remove_outputs(self):
        for name in self.outputs() + [OUTPUT_RECORD]:
            if os.path.exists(os.path.join(self.path, name)):
                os.remove(os.path.join(self.path, name))

    def source_bytes(self):
        return os.path.getsize(os.path.join(self.path, "help.txt"))


class Table:
    """Rows of ratios against limits, one column for each program measured."""

    def __init__(self, programs):
        self.programs = programs
        self.rows = []

    def add(self, goal, measure, cells, limit):
        """cells: for each program its (ratio, figure) or None when it did not finish; a row is
        met when the last program's ratio is within the limit."""
        last = cells[self.programs[-1]]
        met = last is not None and last[0] <= limit
        shown = ["%.2fx (%s)" % cell if cell else "did not finish"
                 for cell in (cells[name] for name in self.programs)]
        self.rows.append((goal, measure, shown, "%.2fx" % limit, met))

    def compare(self, goal, measure, figures, yardsticks, unit, limit):
        """A row whose ratio is each program's figure over its yardstick."""
        self.add(goal, measure,
                 {name: (figures[name] / yardsticks[name],
                         "%.3f / %.3f %s" % (figures[name], yardsticks[name], unit))
                  for name in self.programs},
                 limit)

    def print(self):
        header = ("goal", "measure", *self.programs, "limit", "met")
        # Rows come in the order they were measured; the table lists them by goal.
        rows = sorted(self.rows, key=lambda row: row[0])
        lines = [header] + [(row[0], row[1], *row[2], row[3], "yes" if row[4] else "NO")
                            for row in rows]
        widths = [max(len(line[i]) for line in lines) for i in range(len(header))]
        for line in lines:
            print("  ".join(cell.ljust(width) for cell, width in zip(line, widths)).rstrip())
        met = sum(1 for row in self.rows if row[4])
        print("%d of %d rows met (%s)" % (met, len(self.rows), self.programs[-1]))


def log(message):
    print(message, file=sys.stderr, flush=True)


def program_folders(args, name):
    """A folder of its own for each program, so that what one leaves never helps another."""
    return {program: Folder(path, os.path.join(args.work, program, name))
            for program, path in args.programs.items()}


def copy_source(source, folder):
    """The source folder and the images that its pages look for beside it."""
    shutil.copytree(source, folder.path)
    images = os.path.join(os.path.dirname(source), "HelpImg")
    beside = os.path.join(os.path.dirname(folder.path), "HelpImg")
    if os.path.isdir(images) and not os.path.isdir(beside):
        shutil.copytree(images, beside)


def each_turn(args, turn):
    """The programs in the order of this turn: they take turns at going first."""
    names = list(args.programs)
    return names[turn % len(names):] + names[:turn % len(names)]


def medians(runs, field):
    return {name: median(program_runs, field) for name, program_runs in runs.items()}


def measure_size(args, size, table, first):
    """CPU against md4c and peak memory at this size; at the first size also the wall time
    against the copy of the output folder, with the outputs there and not there, the rebuild
    after one page changed and the cost of the warnings."""
    source = os.path.join(args.work, "source-%g" % size)
    log("compare: %g MB: generating the help source and its CommonMark twin" % size)
    generate_source.write(source, size, commonmark=True)
    folders = program_folders(args, "%g" % size)
    for folder in folders.values():
        copy_source(source, folder)
    markdown = os.path.join(source, "help.md")
    markdown_html = os.path.join(args.work, "md4c.html")
    floor = os.path.join(args.work, "floor")
    copy = os.path.join(args.work, "copy")

    for folder in folders.values():
        folder.convert()  # warms the cache and leaves the outputs there
    if first:
        reference = next(iter(folders.values()))
        os.makedirs(floor)
        for name in reference.outputs():
            shutil.copy(os.path.join(reference.path, name), floor)
    md4c = [args.md4c, markdown, markdown_html]
    run(md4c)
    log("compare: %g MB: %d repeats" % (size, args.repeat))
    programs = list(args.programs)
    kept, quiet, fresh, rebuilt, replaced, uncached = (
        {name: [] for name in programs} for _ in range(6))
    md4c_runs, copy_kept, copy_fresh = [], [], []
    for turn in range(args.repeat):
        md4c_runs.append(run(md4c))
        for name in each_turn(args, turn):
            kept[name].append(folders[name].convert())
            if first:
                quiet[name].append(folders[name].convert(options=["--no-warnings"]))
        if not first:
            continue
        copy_kept.append(run(["/bin/cp", "-rT", floor, copy]))
        shutil.rmtree(copy)
        copy_fresh.append(run(["/bin/cp", "-rT", floor, copy]))
        for name in each_turn(args, turn):
            folder = folders[name]
            folder.remove_outputs()
            fresh[name].append(folder.convert())
            times = folder.output_times()
            folder.change_one_page()
            rebuilt[name].append(folder.convert())
            replaced[name].append(sum(1 for output, time in folder.output_times().items()
                                      if times.get(output) != time))
            folder.evict_outputs()
            folder.change_one_page()
            uncached[name].append(folder.convert())

    source_mb = folders[programs[0]].source_bytes() / 1e6
    markdown_mb = os.path.getsize(markdown) / 1e6
    md4c_user = median(md4c_runs, "user")
    table.compare("1 CPU", "user s / md4c's, %.1f MB help vs %.1f MB" % (source_mb, markdown_mb),
                  medians(kept, "user"), dict.fromkeys(programs, md4c_user), "s", 1.5)
    if first:
        kept_copy, fresh_copy = median(copy_kept, "wall"), median(copy_fresh, "wall")
        table.compare("2 wall", "/ cp -r, %.1f MB, outputs there" % source_mb,
                      medians(kept, "wall"), dict.fromkeys(programs, kept_copy), "s", 1.5)
        table.compare("2 wall", "/ cp -r, %.1f MB, first write (no outputs)" % source_mb,
                      medians(fresh, "wall"), dict.fromkeys(programs, fresh_copy), "s", 1.5)
        table.compare("2 wall", "rebuild after one page changed / its CPU, %.1f MB (%s of %d "
                      "files written)" % (source_mb, " and ".join(
                          "%g" % statistics.median(replaced[name]) for name in programs),
                          len(folders[programs[0]].outputs())),
                      medians(rebuilt, "wall"), medians(rebuilt, "cpu"), "s", 1.5)
        table.compare("2 wall", "the same, outputs out of the page cache / its CPU, %.1f MB"
                      % source_mb, medians(uncached, "wall"), medians(uncached, "cpu"), "s", 1.5)
        table.compare("6 checks", "wall with warnings / --no-warnings, %.1f MB" % source_mb,
                      medians(kept, "wall"), medians(quiet, "wall"), "s", 1.1)
        shutil.rmtree(floor)
        shutil.rmtree(copy)
    peaks = medians(kept, "peak")
    source_bytes = folders[programs[0]].source_bytes()
    table.add("3 memory", "peak RSS / %.1f MB source" % source_mb,
              {name: (peaks[name] / source_bytes, "%.1f MB" % (peaks[name] / 1e6))
               for name in programs}, 2.0)
    for folder in folders.values():
        shutil.rmtree(folder.path)
    shutil.rmtree(source)
    os.remove(markdown_html)
    return medians(kept, "cpu")


def measure_check_memory(args, table):
    """The peak of a check against that of a run that writes, on a help whose navigation pages
    each repeat a pane of 3,000 sections."""
    log("compare: %g MB help with %d sections: --check" % (PANE_HELP_MB, PANE_SECTIONS))
    source = os.path.join(args.work, "source-pane")
    generate_source.write(source, PANE_HELP_MB, sections=PANE_SECTIONS)
    folders = program_folders(args, "pane")
    for folder in folders.values():
        copy_source(source, folder)
        folder.convert()
    written, checked = ({name: [] for name in args.programs} for _ in range(2))
    for turn in range(args.repeat):
        for name in each_turn(args, turn):
            written[name].append(folders[name].convert())
            checked[name].append(folders[name].convert(options=["--check"]))
    source_mb = os.path.getsize(os.path.join(source, "help.txt")) / 1e6
    table.compare("3 memory", "--check peak / writing run's, %.1f MB, %d sections"
                  % (source_mb, PANE_SECTIONS),
                  {name: peak / 1e6 for name, peak in medians(checked, "peak").items()},
                  {name: peak / 1e6 for name, peak in medians(written, "peak").items()}, "MB",
                  1.0)
    for folder in folders.values():
        shutil.rmtree(folder.path)
    shutil.rmtree(source)


def measure_growth(args, sizes, cpu_by_size, table):
    """CPU time of the largest source over the smallest, against the ratio of their sizes."""
    small, large = min(sizes), max(sizes)
    if small == large:
        return
    table.compare("4 linear", "cpu s, %g MB / %g MB" % (large, small),
                  {name: cpu_by_size[large][name] for name in args.programs},
                  {name: cpu_by_size[small][name] for name in args.programs}, "s",
                  1.05 * large / small)


def measure_adversarial(args, table):
    """One very long line of a single mark at two sizes: the time must grow with the line."""
    for mark_name, mark in ADVERSARIAL_LINES.items():
        log("compare: a line of %s" % mark_name)
        sizes = (ADVERSARIAL_SMALL_MB, ADVERSARIAL_LARGE_MB)
        folders = {}
        for size in sizes:
            folders[size] = program_folders(args, "line%d" % size)
            for folder in folders[size].values():
                os.makedirs(folder.path)
                with open(os.path.join(folder.path, "help.txt"), "wb") as source:
                    source.write(b"[p.html\r\n" + mark * (size * 1_000_000) + b"\r\n")
        times = {size: {name: [] for name in args.programs} for size in sizes}
        for turn in range(args.repeat):
            for name in each_turn(args, turn):
                for size in sizes:
                    finished = folders[size][name].convert(ADVERSARIAL_TIMEOUT_SECONDS)
                    times[size][name].append(finished.cpu if finished else None)
        cells = {}
        for name in args.programs:
            large, small = times[ADVERSARIAL_LARGE_MB][name], times[ADVERSARIAL_SMALL_MB][name]
            if None in large + small:
                cells[name] = None
                continue
            large, small = statistics.median(large), statistics.median(small)
            cells[name] = (large / small, "%.3f / %.3f s" % (large, small))
        table.add("4 linear", "cpu s, %d MB line of %s / %d MB" % (
            ADVERSARIAL_LARGE_MB, mark_name, ADVERSARIAL_SMALL_MB), cells,
            1.05 * ADVERSARIAL_LARGE_MB / ADVERSARIAL_SMALL_MB)
        for size_folders in folders.values():
            for folder in size_folders.values():
                shutil.rmtree(folder.path)


def measure_startup(args, table):
    log("compare: start-up")
    folders = program_folders(args, "empty")
    walls = {name: [] for name in args.programs}
    for folder in folders.values():
        os.makedirs(folder.path)
        open(os.path.join(folder.path, "help.txt"), "wb").close()
        folder.convert()
    for turn in range(STARTUP_RUNS):
        for name in each_turn(args, turn):
            walls[name].append(folders[name].convert(peak=False).wall)
    # The ratio is to the limit of 5 ms, which is a time and not another program's.
    table.add("5 start-up", "wall ms, empty source / 5 ms",
              {name: (statistics.median(wall) / 0.005, "%.2f ms" % (statistics.median(wall) * 1e3))
               for name, wall in walls.items()}, 1.0)
    for folder in folders.values():
        shutil.rmtree(folder.path)


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--leafwright", required=True)
    parser.add_argument("--before", help="another program, measured in the same run")
    parser.add_argument("--md4c", required=True)
    parser.add_argument("--work", required=True, help="an empty folder for the sources")
    parser.add_argument("--sizes", default="10 50 100", help="source sizes in MB")
    parser.add_argument("--repeat", type=int, default=3)
    parser.add_argument("--goals-only", action="store_true",
                        help="only the rows of the speed and memory goals: no --check, "
                             "adversarial lines or start-up")
    args = parser.parse_args()
    args.programs = ({"before": args.before, "after": args.leafwright} if args.before
                     else {"leafwright": args.leafwright})
    sizes = sorted(float(size) for size in args.sizes.split())

    table = Table(list(args.programs))
    cpu_by_size = {}
    for size in sizes:
        cpu_by_size[size] = measure_size(args, size, table, first=size == sizes[0])
    measure_growth(args, sizes, cpu_by_size, table)
    if not args.goals_only:
        measure_check_memory(args, table)
        measure_adversarial(args, table)
        measure_startup(args, table)
    for name, path in args.programs.items():
        print("%s: %s" % (name, path))
    table.print()


if __name__ == "__main__":
    main()
