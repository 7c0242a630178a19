#!/usr/bin/env python3
"""Measures how long the language server takes to publish diagnostics after a pause in typing.

Opens a synthetic help source of each size, then types a character into it several times; each
figure is the time from the end of the pause (the server's 200 ms) to the diagnostics. Then types
into a document outside the help and asks for a hover in the help after each change: the time of
that answer. A benchmark, run by hand through bench/lsp_latency.sh; not part of the tests.

    lsp_latency.py LEAFWRIGHT SIZE_MB...
"""
import os
import sys
import tempfile
import time
from pathlib import Path

from lsp_bench_help import server_on_generated_help

PAUSE = 0.2
EDITS = 5


def cpu_seconds(pid):
    fields = Path("/proc/%d/stat" % pid).read_text().rpartition(")")[2].split()
    return (int(fields[11]) + int(fields[12])) / os.sysconf("SC_CLK_TCK")


def latency(server, send, uri):
    """Seconds from the end of the pause after `send` to the diagnostics of `uri`, and the
    server's processor seconds meanwhile (the machine may be busy with other work)."""
    cpu = cpu_seconds(server.process.pid)
    send()
    sent = time.monotonic()
    server.diagnostics(uri)
    return time.monotonic() - sent - PAUSE, cpu_seconds(server.process.pid) - cpu


def measure(binary, size, work):
    server, uri, text = server_on_generated_help(binary, size, work / str(size))
    opened = latency(server, lambda: server.notify("textDocument/didOpen", {
        "textDocument": {"uri": uri, "languageId": "leafwright", "version": 1, "text": text}}),
        uri)
    edits = []
    for version in range(2, 2 + EDITS):
        change = {"range": {"start": {"line": 3, "character": 0},
                            "end": {"line": 3, "character": 0}}, "text": "x"}
        edits.append(latency(server, lambda: server.notify("textDocument/didChange", {
            "textDocument": {"uri": uri, "version": version},
            "contentChanges": [change]}), uri))
    elsewhere = hovers_after_edits_elsewhere(server, uri, work / ("notes%d" % size))
    server.close()
    edits.sort()
    print("%6d MB  open %6.0f ms (cpu %6.0f)   edit median %6.0f ms (cpu %6.0f), worst %6.0f ms"
          "   hover after an edit elsewhere %6.0f ms (cpu %6.0f)" % (
              size, opened[0] * 1000, opened[1] * 1000, edits[len(edits) // 2][0] * 1000,
              edits[len(edits) // 2][1] * 1000, edits[-1][0] * 1000,
              elsewhere[len(elsewhere) // 2][0] * 1000, elsewhere[len(elsewhere) // 2][1] * 1000))


def hovers_after_edits_elsewhere(server, uri, folder):
    """(seconds, processor seconds) of a hover in the help after each edit of a document that is
    no file of the help, sorted."""
    folder.mkdir()
    notes = (folder / "notes.txt").as_uri()
    server.notify("textDocument/didOpen", {
        "textDocument": {"uri": notes, "languageId": "plaintext", "version": 1, "text": "notes"}})
    hover = {"textDocument": {"uri": uri}, "position": {"line": 3, "character": 1}}
    server.request("textDocument/hover", hover)  # the help read again after the open
    times = []
    for version in range(2, 2 + EDITS):
        server.notify("textDocument/didChange", {
            "textDocument": {"uri": notes, "version": version},
            "contentChanges": [{"text": "notes %d" % version}]})
        cpu = cpu_seconds(server.process.pid)
        asked = time.monotonic()
        server.request("textDocument/hover", hover)
        times.append((time.monotonic() - asked, cpu_seconds(server.process.pid) - cpu))
    return sorted(times)


def main():
    binary = sys.argv[1]
    with tempfile.TemporaryDirectory() as work:
        for size in sys.argv[2:]:
            measure(binary, int(size), Path(work))


if __name__ == "__main__":
    main()
