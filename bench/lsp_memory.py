#!/usr/bin/env python3
"""Measures the language server's memory while an author types: a help source of SIZE MB is
opened, then KEYSTROKES characters are typed into it one at a time, one every INTERVAL seconds, each
followed by a completion request (as editors ask after every keystroke). Prints the server's
resident memory before the help is opened, the peak of its first analysis, the peak over the session
and after the pause that ends the burst. A benchmark, run by hand through bench/lsp_memory.sh; not
part of the tests.

    lsp_memory.py LEAFWRIGHT SIZE_MB KEYSTROKES INTERVAL
"""
import sys
import tempfile
import time
from pathlib import Path

from lsp_bench_help import server_on_generated_help


def memory_mb(pid, field):
    """VmRSS (resident now) or VmHWM (resident at its peak) of a process, in MB."""
    for line in Path("/proc/%d/status" % pid).read_text().splitlines():
        if line.startswith(field + ":"):
            return int(line.split()[1]) / 1024
    raise KeyError(field)


def main():
    binary, size, keystrokes, interval = sys.argv[1], int(sys.argv[2]), int(sys.argv[3]), \
        float(sys.argv[4])
    with tempfile.TemporaryDirectory() as work:
        server, uri, text = server_on_generated_help(binary, size, Path(work))
        pid = server.process.pid
        before = memory_mb(pid, "VmRSS")
        server.notify("textDocument/didOpen", {"textDocument": {
            "uri": uri, "languageId": "leafwright", "version": 1, "text": text}})
        server.diagnostics(uri)
        # What one analysis takes at its peak: building it, then publishing its diagnostics.
        one = memory_mb(pid, "VmHWM") - before
        # Typed on the fourth line; the cursor stands after a "%", where completion lists topics.
        server.notify("textDocument/didChange", {
            "textDocument": {"uri": uri, "version": 2},
            "contentChanges": [{"range": {"start": {"line": 3, "character": 0},
                                          "end": {"line": 3, "character": 0}}, "text": "%"}]})
        for n in range(keystrokes):
            typed = time.monotonic()
            server.notify("textDocument/didChange", {
                "textDocument": {"uri": uri, "version": n + 3},
                "contentChanges": [{"range": {"start": {"line": 3, "character": n + 1},
                                              "end": {"line": 3, "character": n + 1}},
                                    "text": "x"}]})
            server.request("textDocument/completion", {
                "textDocument": {"uri": uri}, "position": {"line": 3, "character": n + 2}})
            # Keystrokes come every INTERVAL seconds however long the answer took.
            time.sleep(max(0.0, interval - (time.monotonic() - typed)))
        server.diagnostics(uri)
        time.sleep(2)  # the server gives memory back half a second after its last publish
        peak = memory_mb(pid, "VmHWM")
        after = memory_mb(pid, "VmRSS")
        server.close()
    print("%d MB help, %d keystrokes with completion, %.0f ms apart" % (
        size, keystrokes, interval * 1000))
    print("  resident before opening  %7.1f MB" % before)
    print("  one analysis             %7.1f MB" % one)
    print("  peak over the session    %7.1f MB  (%.2f analyses above the start)" % (
        peak, (peak - before) / one))
    print("  after the burst          %7.1f MB" % after)


if __name__ == "__main__":
    main()
