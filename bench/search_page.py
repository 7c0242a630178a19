#!/usr/bin/env python3
"""Measures the search page on a large help: the size of its index script against the visible
text of the help's pages, and the time headless Chromium takes to load the page from file://
and answer a query.

    bench/search_page.py LEAFWRIGHT [SIZE_MB]     (default 3 MB, the benchmark help)

Writes the benchmark help (generate_source.py) with "!search search.html" into a temporary
folder, converts it with --codepage 932, and prints the figures. The visible text is what an
HTML parser leaves of every written page (no tags, scripts, styles or title; character references
decoded; blanks collapsed), counted in bytes of the help's code page as the index holds it. Each
query is loaded five times as "search.html?q=WORD" in a fresh browser: the first load compiles
the index script, the later ones (medians) find it in the browser's code cache. A load is timed
from the start of the navigation to the end of the load event, which runs the query, with the CPU
time of the page's main thread in that load (the wall time of a loaded machine is mostly waiting
for a core); the query alone is timed once more after each load.
"""

import html.parser
import json
import pathlib
import statistics
import subprocess
import sys
import tempfile
import urllib.parse

ROOT = pathlib.Path(__file__).resolve().parents[1]
sys.path.insert(0, str(ROOT / "tests" / "browser"))
from browser_test import Browser, wait_until  # noqa: E402

QUERIES = ["Command 7", "large heading ctrl+r", "\u30bc\u30be\u30dd\u6f22", "nowhere"]  # ゼゾポ漢
LOADS = 5


class VisibleText(html.parser.HTMLParser):
    def __init__(self):
        super().__init__(convert_charrefs=True)
        self.parts = []
        self.hidden = 0

    def handle_starttag(self, tag, attrs):
        if tag in ("script", "style", "title"):
            self.hidden += 1

    def handle_endtag(self, tag):
        if tag in ("script", "style", "title"):
            self.hidden = max(0, self.hidden - 1)

    def handle_data(self, data):
        if not self.hidden:
            self.parts.append(data)

    def text(self):
        return " ".join("".join(self.parts).split())


def visible_bytes(folder, skip):
    total = 0
    for page in folder.glob("*.html"):
        if page.name in skip or page.name.lower().startswith("navi"):
            continue
        parser = VisibleText()
        parser.feed(page.read_bytes().decode("cp932", errors="replace"))
        total += len(parser.text().encode("cp932", errors="replace"))
    return total


def thread_time(browser):
    """The CPU time of the page's main thread so far, in milliseconds."""
    metrics = browser.call("Performance.getMetrics")["metrics"]
    return next(m["value"] for m in metrics if m["name"] == "ThreadTime") * 1000


def main():
    leafwright = pathlib.Path(sys.argv[1]).resolve()
    size = sys.argv[2] if len(sys.argv) > 2 else "3"
    with tempfile.TemporaryDirectory(prefix="leafwright-search-") as work:
        folder = pathlib.Path(work) / "help"
        folder.mkdir()
        subprocess.run([sys.executable, str(ROOT / "bench" / "generate_source.py"), "--size-mb",
                        size, "--out", str(folder)], check=True, stdout=subprocess.DEVNULL)
        source = folder / "help.txt"
        source.write_bytes(b"!search search.html\r\n" + source.read_bytes())
        subprocess.run([str(leafwright), "--headless", "--no-viewer", "--quiet", "--no-warnings",
                        "--codepage", "932", "--program-folder", str(folder) + "/", "help.txt"],
                       check=True, cwd=folder, stdout=subprocess.DEVNULL)
        index = (folder / "search_index.js").stat().st_size
        text = visible_bytes(folder, {"search.html", "Help.html"})
        print(f"source {source.stat().st_size:,} bytes, index script {index:,} bytes, "
              f"visible text of the pages {text:,} bytes: {index / text:.3f} of the text")
        page = (folder / "search.html").as_uri()
        for query in QUERIES:
            with Browser() as browser:
                browser.call("Performance.enable")
                loads, cpu, queries, found = [], [], [], 0
                for _ in range(LOADS):
                    browser.open("about:blank")
                    before = thread_time(browser)
                    browser.open(f"{page}?q={urllib.parse.quote(query)}")
                    wait_until("the load event", lambda: browser.value(
                        "performance.getEntriesByType('navigation')[0].loadEventEnd > 0"))
                    loads.append(browser.value(
                        "performance.getEntriesByType('navigation')[0].loadEventEnd"))
                    cpu.append(thread_time(browser) - before)
                    facts = json.loads(browser.call("Runtime.evaluate", returnByValue=True,
                        expression="(() => { const t = performance.now(); leafwrightRun("
                                   f"{json.dumps(query)}); const ms = performance.now() - t; "
                                   "return JSON.stringify([ms, document.querySelectorAll("
                                   "'#leafwright-results dt').length]); })()")["result"]["value"])
                    queries.append(facts[0])
                    found = facts[1]
            print(f"query {query!r}: first load and query {loads[0]:.0f} ms (main thread CPU "
                  f"{cpu[0]:.0f} ms); later loads {statistics.median(loads[1:]):.0f} ms (CPU "
                  f"{statistics.median(cpu[1:]):.0f} ms); the query alone "
                  f"{statistics.median(queries):.1f} ms; {found} results shown")


if __name__ == "__main__":
    main()
