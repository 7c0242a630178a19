#!/usr/bin/env python3
"""Opens the converted example helps in headless Chromium through the DevTools protocol.

Usage: browser_test.py EXAMPLES SCREENSHOTS

EXAMPLES is a converted copy of examples/ (tools/convert_examples.sh); a picture of each help's
Help.html, and one of a page of the author's guide, goes to SCREENSHOTS. Prints one line per check
and "N passed, N failed" at the end.
"""

import base64
import json
import os
import pathlib
import re
import signal
import subprocess
import sys
import tempfile
import time
import urllib.parse
import urllib.request

import websocket

WAIT_SECONDS = 10
VIEWPORT = (880, 400)
GUIDE_VIEWPORT = (880, 560)
WARNINGS_REFERENCE = pathlib.Path(__file__).resolve().parents[2] / "docs" / "warnings.md"
BROWSER_FLAGS = [
    "--headless", "--no-sandbox", "--disable-gpu", "--disable-quic", "--no-first-run",
    "--disable-background-networking", "--disable-component-update", "--disable-sync",
    "--remote-debugging-address=127.0.0.1", "--remote-debugging-port=0",
    "--hide-scrollbars",
]

# Each help: its folder, the name of the picture of its Help.html (or None), the page that frame2
# starts with and its number of images, and clicks through the help: (frame, text of the link, the
# frame that must navigate, where it must end up).
HELPS = [
    ("help", "example-en.png", "welcome.html", 1, [
        ("frame2", "Writing macros", "frame2", "../other/macros.html#0"),
        ("frame1", "Working with files", "frame2", "files.html#3"),
        ("frame1", "[+]\u00a0", "frame1", "navi1.html#1"),
        ("frame1", "Open a file...", "frame2", "files.html#5"),
    ]),
    ("help-ja", "example-ja.png", "welcome.html", 1, [
        ("frame1", "ファイルの操作", "frame2", "files.html#1"),
        ("frame1", "[+]\u00a0", "frame1", "navi1.html#1"),
        ("frame1", "ポップアップ表示(P)", "frame2", "files.html#4"),
    ]),
    ("other", None, "macros.html", 0, [
        ("frame1", "[+]\u00a0", "frame1", "navi0.html#0"),
        ("frame1", "Recording a macro", "frame2", "macros.html#1"),
    ]),
    ("guide", None, "first.html", 0, [
        ("frame2", "Forward", "frame2", "pages.html"),
    ]),
]

# The guide's section whose open pane lists a page per warning kind, and the page of its picture.
GUIDE_WARNINGS_SECTION = "Warnings"
GUIDE_PICTURE = ("guide.png", "References")

# The text of Japanese pages as the browser reads it back: the characters whose second byte looks
# like markup ("ソ", "表", "能" end in "\", "機" and "ァ" in "@", "ポ" in "|") come through whole.
JAPANESE_TEXT = {
    "help-ja/Navi.html": "\n".join([
        "クオラベル ヘルプ", "", "全文検索", "", "", "クオラベルへようこそ", "",
        "\u00a0\u00a0\u00a0\u00a0ファイルの操作",
        "[+]\u00a0上書き保存(S)",
        "[+]\u00a0検索", "",
    ]),
    "help-ja/navi1.html": "\n".join([
        "クオラベル ヘルプ", "", "全文検索", "", "", "クオラベルへようこそ", "",
        "\u00a0\u00a0\u00a0\u00a0ファイルの操作",
        "[-]\u00a0上書き保存(S)", "",
        "\u00a0\u00a0\u00a0\u00a0\u00a0\u00a0ファイルを開く(O)...",
        "\u00a0\u00a0\u00a0\u00a0\u00a0\u00a0ポップアップ表示(P)", "",
        "[+]\u00a0検索", "",
    ]),
    "help-ja/welcome.html": "\n".join([
        "", "クオラベルへようこそ",
        "これはクオラベルのヘルプです。 ソフトの表示機能はポップアップ表示(P)で説明します。"
        " マクロについては別のヘルプのマクロの書き方を見てください。  続きは次へ。",
    ]),
}

PAGE_FACTS = """JSON.stringify({
  charset: document.characterSet,
  text: document.body ? document.body.innerText : "",
  ids: [...document.querySelectorAll("[id]")].map(e => e.id),
  links: [...document.querySelectorAll("a[href]")].map(a => a.href),
  sources: [...document.querySelectorAll("img, frame")].map(e => e.src),
  undrawn: [...document.images].filter(i => !i.complete || i.naturalWidth === 0).map(i => i.src),
})"""


class Timeout(Exception):
    pass


def wait_until(what, probe):
    """Polls probe() until it gives a true value, for at most WAIT_SECONDS."""
    deadline = time.monotonic() + WAIT_SECONDS
    while True:
        value = probe()
        if value:
            return value
        if time.monotonic() > deadline:
            raise Timeout(f"timed out waiting for {what}")
        time.sleep(0.05)


class Browser:
    """A headless Chromium of its own, with a temporary profile, stopped by its process id."""

    def __enter__(self):
        self.profile = tempfile.TemporaryDirectory(prefix="leafwright-browser-")
        self.process = subprocess.Popen(
            ["chromium", *BROWSER_FLAGS, f"--user-data-dir={self.profile.name}", "about:blank"],
            stdin=subprocess.DEVNULL, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL,
            start_new_session=True)
        try:
            port = wait_until("the DevTools port", self._port)
            # Straight to the local port, whatever proxy the environment names.
            direct = urllib.request.build_opener(urllib.request.ProxyHandler({}))
            targets = json.load(direct.open(f"http://127.0.0.1:{port}/json/list",
                                            timeout=WAIT_SECONDS))
            page = next(t for t in targets if t["type"] == "page")
            self.socket = websocket.create_connection(
                page["webSocketDebuggerUrl"], timeout=WAIT_SECONDS, suppress_origin=True)
        except BaseException:
            self._stop()
            raise
        self.next_id = 0
        self.resize(VIEWPORT)
        return self

    def resize(self, size):
        # The same picture whatever the window of the headless browser measures.
        self.call("Emulation.setDeviceMetricsOverride", width=size[0], height=size[1],
                  deviceScaleFactor=1, mobile=False)

    def __exit__(self, *exception):
        self.socket.close()
        self._stop()

    def _port(self):
        if self.process.poll() is not None:
            raise RuntimeError(f"chromium ended with status {self.process.returncode}")
        port_file = pathlib.Path(self.profile.name) / "DevToolsActivePort"
        lines = port_file.read_text().splitlines() if port_file.exists() else []
        return lines[0] if len(lines) == 2 else None

    def _stop(self):
        # The browser's helper processes share its session, so its process group ends them too.
        for sent in (signal.SIGTERM, signal.SIGKILL):
            try:
                os.killpg(self.process.pid, sent)
                self.process.wait(timeout=5)
                break
            except subprocess.TimeoutExpired:
                continue
            except ProcessLookupError:
                break
        self.profile.cleanup()

    def call(self, method, **params):
        self.next_id += 1
        self.socket.send(json.dumps({"id": self.next_id, "method": method, "params": params}))
        deadline = time.monotonic() + WAIT_SECONDS
        while True:
            self.socket.settimeout(max(0.1, deadline - time.monotonic()))
            try:
                message = json.loads(self.socket.recv())
            except websocket.WebSocketTimeoutException:
                raise Timeout(f"no answer to {method}") from None
            if message.get("id") == self.next_id:
                if "error" in message:
                    raise RuntimeError(f"{method}: {message['error']['message']}")
                return message["result"]

    def frames(self):
        """Frame name -> frame id; the top frame is ""."""
        tree = self.call("Page.getFrameTree")["frameTree"]
        found = {"": tree["frame"]["id"]}
        for child in tree.get("childFrames", []):
            found[child["frame"].get("name", "")] = child["frame"]["id"]
        return found

    def evaluate(self, expression, frame="", by_value=True):
        world = self.call("Page.createIsolatedWorld", frameId=self.frames()[frame],
                          worldName="leafwright-test")
        result = self.call("Runtime.evaluate", expression=expression, returnByValue=by_value,
                           contextId=world["executionContextId"])
        if "exceptionDetails" in result:
            raise RuntimeError(f"{expression}: {result['exceptionDetails']['text']}")
        return result["result"]

    def value(self, expression, frame=""):
        return self.evaluate(expression, frame).get("value")

    def loaded_location(self, frame=""):
        """The address of the frame's document once it has loaded, else None."""
        try:
            return self.value(
                "document.readyState === 'complete' ? location.href : null", frame)
        except (KeyError, RuntimeError):
            return None  # the frame is not there yet, or between two documents

    def open(self, url, frames=()):
        self.call("Page.navigate", url=url)
        wait_until(f"{url} to load", lambda: self.loaded_location() == url and all(
            self.loaded_location(frame) for frame in frames))

    def click(self, frame, text):
        """Clicks the middle of the link with this text with real mouse events."""
        self.click_found(frame, f"[...document.links].find(a => a.textContent === "
                         f"{json.dumps(text)})", f"no link {text!r} in {frame}")

    def click_found(self, frame, finder, missing):
        """Clicks the middle of the element that the expression finder gives."""
        link = self.evaluate(finder, frame, by_value=False)
        if "objectId" not in link:
            raise RuntimeError(missing)
        # A long pane holds links below the window's edge, where no mouse can reach them.
        self.call("Runtime.callFunctionOn", objectId=link["objectId"],
                  functionDeclaration="function() { this.scrollIntoView({block: 'center'}); }")
        quad = self.call("DOM.getContentQuads", objectId=link["objectId"])["quads"][0]
        x, y = sum(quad[0::2]) / 4, sum(quad[1::2]) / 4
        self.call("Input.dispatchMouseEvent", type="mouseMoved", x=x, y=y)
        for kind in ("mousePressed", "mouseReleased"):
            self.call("Input.dispatchMouseEvent", type=kind, x=x, y=y, button="left",
                      clickCount=1)

    def screenshot(self, path):
        picture = self.call("Page.captureScreenshot", format="png")["data"]
        path.write_bytes(base64.b64decode(picture))


class Checks:
    def __init__(self):
        self.passed = 0
        self.failed = 0

    def check(self, name, test):
        """Runs test(), which returns a list of faults; none means the check passed."""
        try:
            faults = test()
        except (Timeout, RuntimeError) as error:
            faults = [str(error)]
        if faults:
            self.failed += 1
            print(f"FAIL {name}")
            for fault in faults:
                print(f"     {fault}")
        else:
            self.passed += 1
            print(f"ok   {name}")


def file_url(path):
    return pathlib.Path(path).resolve().as_uri()


def location(browser, frame):
    return browser.value("location.href", frame)


def frames_loaded(browser, folder, start):
    browser.open(file_url(folder / "Help.html"), ("frame1", "frame2"))
    faults = []
    for frame, page in (("frame1", "Navi.html"), ("frame2", start)):
        if location(browser, frame) != file_url(folder / page):
            faults.append(f"{frame} shows {location(browser, frame)}, not {page}")
    return faults


def images_drawn(browser, count):
    undrawn = json.loads(browser.value(
        "JSON.stringify([...document.images].filter(i => i.naturalWidth === 0).map(i => i.src))",
        "frame2"))
    faults = [f"image not drawn: {source}" for source in undrawn]
    images = browser.value("document.images.length", "frame2")
    if images != count:
        faults.append(f"{images} images, not {count}")
    return faults


def click_through(browser, frame, text, target, expected):
    browser.click(frame, text)
    wait_until(f"{target} to show {expected}",
               lambda: browser.loaded_location(target) == expected)
    return []


def page_facts(browser, examples):
    """Page path below EXAMPLES -> what the browser sees in it, for every page of the helps."""
    facts = {}
    for page in sorted(examples.glob("*/*.html")):
        browser.open(file_url(page))
        facts[page.relative_to(examples).as_posix()] = json.loads(browser.value(PAGE_FACTS))
    return facts


def unresolved(facts, examples, folder):
    faults = []
    for page, seen in facts.items():
        if not page.startswith(folder + "/"):
            continue
        for url in seen["links"] + seen["sources"]:
            parts = urllib.parse.urlsplit(url)
            path = pathlib.Path(urllib.parse.unquote(parts.path)).resolve()
            target = path.relative_to(examples).as_posix() if path.is_relative_to(examples) else ""
            if parts.scheme != "file" or not path.is_file():
                faults.append(f"{page}: {url} leads nowhere")
            elif parts.fragment and parts.fragment not in facts.get(target, {}).get("ids", []):
                faults.append(f"{page}: {url} has no anchor {parts.fragment}")
        faults += [f"{page}: image not drawn: {source}" for source in seen["undrawn"]]
    return faults


def warning_kinds():
    """Kind -> the address that the table of docs/warnings.md links it to."""
    table = WARNINGS_REFERENCE.read_text(encoding="utf-8").split("\n## The kinds\n", 1)[1]
    rows = re.findall(r"^\| (\S.*?) \|", table, re.MULTILINE)
    kinds = {}
    for cell in rows:
        linked = re.fullmatch(r"\[`([a-z-]+)`\]\(([^)]*)\)", cell)
        plain = re.fullmatch(r"`([a-z-]+)`", cell)
        if linked:
            kinds[linked[1]] = linked[2]
        elif plain:
            kinds[plain[1]] = None
    return kinds


def index_records(folder):
    """Topic -> "page#anchor" from the help's Index.lst."""
    records = {}
    for line in (folder / "Index.lst").read_text(encoding="latin-1").splitlines():
        topic, _, value = line.partition("=")
        records.setdefault(topic.lower(), value.split(";")[0])
    return records


def reference_links_guide(kinds):
    faults = [] if kinds else ["no warning kind found in the table of docs/warnings.md"]
    for kind, address in kinds.items():
        if address != f"../examples/guide/w-{kind}.html":
            faults.append(f"{kind}: linked to {address}, not ../examples/guide/w-{kind}.html")
    return faults


def open_section(browser, title):
    """Clicks the mark that opens the pane's section of this title; returns the pane's address."""
    finder = ("[...document.links].find(a => a.nextElementSibling && "
              f"a.nextElementSibling.textContent === {json.dumps(title)})")
    address = browser.value(f"({finder} || {{}}).href || null", "frame1")
    browser.click_found("frame1", finder, f"no mark that opens {title!r} in the pane")
    wait_until(f"the pane to open {title}", lambda: browser.loaded_location("frame1") == address)
    return address


def guide_checks(checks, browser, guide, screenshots):
    """Every warning kind of docs/warnings.md has its page in the guide, reached from the pane."""
    kinds = warning_kinds()
    checks.check("docs/warnings.md: every warning kind links to its page of the guide",
                 lambda: reference_links_guide(kinds))
    records = index_records(guide)
    def open_warnings():
        faults = frames_loaded(browser, guide, "first.html")
        if not faults:
            open_section(browser, GUIDE_WARNINGS_SECTION)
        return faults

    checks.check(f"guide: the pane opens its section {GUIDE_WARNINGS_SECTION!r}", open_warnings)
    for kind in kinds:
        expected = urllib.parse.urljoin(file_url(guide / "Help.html"),
                                        records.get(f"w-{kind}", f"w-{kind}.html"))
        checks.check(f"guide: the pane leads to the page of -W{kind}", lambda: click_through(
            browser, "frame1", f"-W{kind}", "frame2", expected))
    picture, section = GUIDE_PICTURE
    browser.resize(GUIDE_VIEWPORT)
    try:
        frames_loaded(browser, guide, "first.html")
        browser.click("frame1", section)
        wait_until(f"{section} to show", lambda: browser.loaded_location("frame2") not in (
            None, file_url(guide / "first.html")))
        open_section(browser, section)
        for frame in ("frame1", "frame2"):
            browser.value("window.scrollTo(0, 0)", frame)
        browser.screenshot(screenshots / picture)
    finally:
        browser.resize(VIEWPORT)


# The Japanese help's search page, reached from its pane: each query typed into it, the headings of
# the results in order, the marked words, and the result whose click must open its page at the
# heading's anchor in frame2. English words and half-width katakana find the text as written.
SEARCH_PAGE = ("help-ja", "全文検索", "fulltext.html")
SEARCHES = [
    ("保存", ["上書き保存(S)", "ファイルの操作"], ["保存"] * 3, "上書き保存(S)", "files.html#2"),
    ("ctrl+O", ["ファイルを開く(O)..."], ["Ctrl+O"], "ファイルを開く(O)...", "files.html#3"),
    ("ﾌｧｲﾙ 保存", ["ファイルの操作"], ["ファイル", "保存"], None, None),
    ("見つからない語", [], [], None, None),
]
SEARCH_RESULTS = """JSON.stringify({
  headings: [...document.querySelectorAll("#leafwright-results dt a")].map(a => a.textContent),
  marks: [...document.querySelectorAll("#leafwright-results dd b.hit")].map(b => b.textContent),
  none: document.getElementById("leafwright-none").style.display !== "none",
})"""


def type_query(browser, query):
    """Types the query into the search box of frame2 and presses Enter, as a reader does."""
    browser.value("(f => { f.q.value = ''; f.q.focus(); })(document.forms.leafwright)", "frame2")
    browser.call("Input.insertText", text=query)
    for kind in ("keyDown", "keyUp"):
        browser.call("Input.dispatchKeyEvent", type=kind, key="Enter", code="Enter",
                     windowsVirtualKeyCode=13, text="\r" if kind == "keyDown" else "")


def search_results(browser, headings, marks):
    """The results once they show what is expected, else the last ones seen."""
    seen = {}
    def probe():
        seen.update(json.loads(browser.value(SEARCH_RESULTS, "frame2")))
        return seen["headings"] == headings and seen["marks"][:len(marks)] == marks and (
            seen["none"] == (not headings))
    try:
        wait_until("the results", probe)
        return []
    except Timeout:
        return [f"results {seen}", f"not {headings} marked {marks}"]


def search_checks(checks, browser, examples):
    folder, link, page = SEARCH_PAGE
    help_folder = examples / folder
    url = file_url(help_folder / page)
    def open_search():
        faults = frames_loaded(browser, help_folder, "welcome.html")
        return faults or click_through(browser, "frame1", link, "frame2", url)

    checks.check(f"{folder}: the pane opens the search page {page}", open_search)
    for query, headings, marks, result, expected in SEARCHES:
        def search():
            if browser.loaded_location("frame2") != url:
                open_search()
            type_query(browser, query)
            faults = search_results(browser, headings, marks)
            if faults or not result:
                return faults
            return click_through(browser, "frame2", result, "frame2",
                                 urllib.parse.urljoin(url, expected))
        checks.check(f"{folder}: searching {query!r} finds {headings}", search)
    address = url + "?q=" + urllib.parse.quote("保存 ＣＴＲＬ")
    def query_in_address():
        browser.open(address)
        found = json.loads(browser.value(SEARCH_RESULTS))
        return [] if found["headings"] == ["上書き保存(S)"] else [f"found {found}"]

    checks.check(f"{folder}: {page}?q= searches at once", query_in_address)


def run_checks(checks, examples, screenshots):
    with Browser() as browser:
        for folder, picture, start, images, clicks in HELPS:
            help_folder = examples / folder
            checks.check(f"{folder}: Help.html shows Navi.html and {start} in its frames",
                         lambda: frames_loaded(browser, help_folder, start))
            checks.check(f"{folder}: every image of {start} is drawn",
                         lambda: images_drawn(browser, images))
            if picture:
                browser.screenshot(screenshots / picture)
            for frame, text, target, expected in clicks:
                url = urllib.parse.urljoin(file_url(help_folder / "Help.html"), expected)
                checks.check(f"{folder}: a click on {text.strip()!r} in {frame} opens "
                             f"{expected} in {target}",
                             lambda: click_through(browser, frame, text, target, url))
        guide_checks(checks, browser, examples / "guide", screenshots)
        search_checks(checks, browser, examples)

        facts = page_facts(browser, examples)
    for folder, *_ in HELPS:
        checks.check(f"{folder}: every link, frame and image of every page resolves",
                     lambda: unresolved(facts, examples, folder))
    checks.check("help-ja: every page is read as Shift_JIS", lambda: [
        f"{page}: {seen['charset']}" for page, seen in facts.items()
        if page.startswith("help-ja/") and seen["charset"] != "Shift_JIS"])
    for page, text in JAPANESE_TEXT.items():
        checks.check(f"{page}: the Japanese text reads back whole", lambda: [] if facts[page][
            "text"] == text else [f"read {facts[page]['text']!r}", f"not  {text!r}"])


def main():
    examples = pathlib.Path(sys.argv[1]).resolve()
    screenshots = pathlib.Path(sys.argv[2])
    screenshots.mkdir(parents=True, exist_ok=True)
    checks = Checks()
    # A browser that cannot start, or a page that never loads, still ends in a summary line.
    checks.check("the browser runs the checks to the end",
                 lambda: run_checks(checks, examples, screenshots) or [])
    print(f"{checks.passed} passed, {checks.failed} failed")
    return 0 if checks.failed == 0 else 1


if __name__ == "__main__":
    sys.exit(main())
