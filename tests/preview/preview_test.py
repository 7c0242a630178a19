#!/usr/bin/env python3
"""The live preview end to end: `leafwright --serve` on a copy of the example helps.

Usage: preview_test.py LEAFWRIGHT EXAMPLES http
       preview_test.py LEAFWRIGHT EXAMPLES browser [PICTURE]
       preview_test.py LEAFWRIGHT.EXE EXAMPLES windows WINDOW_TOOL

"http" talks plain HTTP to the server (what it serves and what it refuses, the event stream, the
files on disk, the end on SIGINT); "windows" takes the steps of these that matter on Windows with
the Windows program under Wine, started in a console of WINDOW_TOOL's that presses Ctrl+C to end
it; "browser" drives headless Chromium through the DevTools protocol (live reload of
one frame, the warnings panel, a Shift_JIS help) and, given PICTURE, saves a picture of the
warnings panel there. Prints one line per check and "N passed, N failed" at the end. Every wait
is bounded.
"""

import http.client
import json
import os
import pathlib
import re
import shutil
import signal
import socket
import subprocess
import sys
import tempfile
import time

sys.path.insert(0, str(pathlib.Path(__file__).resolve().parent.parent / "browser"))
from browser_test import Browser, Checks, Timeout, wait_until  # noqa: E402

SCRIPT_MARK = b"leafwright live preview"
HOST_FILE = b"[Shortcuts]"  # what leaks if the host's INI file is served
ENGLISH = ("--codepage", "1252", "other/macros.txt", "help/help.txt")  # a clean help


def free_port():
    with socket.socket() as probe:
        probe.bind(("127.0.0.1", 0))
        return probe.getsockname()[1]


class Linux:
    """Runs the program as it is and ends it by SIGINT."""

    def __init__(self, leafwright):
        self.leafwright = leafwright

    def command(self, arguments):
        return [self.leafwright, *arguments]

    def interrupt(self, process):
        process.send_signal(signal.SIGINT)


class WineConsole:
    """Runs the Windows program under Wine in a console of the window tool's, with Windows paths,
    and ends it by Ctrl+C in that console, which the tool presses once its stop file is there."""

    def __init__(self, leafwright, tool, stop_file):
        self.leafwright = leafwright
        self.tool = tool
        self.stop_file = stop_file

    def command(self, arguments):
        return ["wine", self.tool, "console", windows_path(self.stop_file),
                windows_path(self.leafwright), *map(self.windows_argument, arguments)]

    @staticmethod
    def windows_argument(argument):
        if argument.startswith("/"):
            return windows_path(argument)
        return argument if argument.startswith("-") else argument.replace("/", "\\")

    def interrupt(self, process):
        self.stop_file.touch()


def windows_path(path):
    """The path on Wine's drive Z:, which is the root of the Linux files."""
    return "Z:" + str(path).replace("/", "\\")


class Server:
    """`leafwright --serve --no-viewer` on sources below FOLDER, ended by SIGINT or Ctrl+C."""

    def __init__(self, runner, folder, *arguments, port=0):
        """Port 0: a free one; None: none asked for."""
        self.runner = runner
        self.folder = folder
        asked = [] if port is None else ["--port", str(port or free_port())]
        self.err = tempfile.TemporaryFile()
        self.process = subprocess.Popen(
            runner.command(["--serve", "--no-viewer", "--headless", *asked,
                            "--program-folder", str(folder), *arguments]),
            stdin=subprocess.DEVNULL, stdout=subprocess.PIPE, stderr=self.err, cwd=folder)
        line = self.process.stdout.readline().decode()
        match = re.fullmatch(r"serving (http://127\.0\.0\.1:(\d+)/\S+)\r?\n", line)
        if not match or (asked and match[2] != asked[1]):
            self.stop()
            raise RuntimeError(f"the server printed {line!r}: {self.stderr()}")
        self.url = match[1]
        self.port = int(match[2])

    def stderr(self):
        self.err.seek(0)
        return self.err.read().decode(errors="replace")

    def rebuilds(self):
        return self.stderr().count(" changed: ")

    def stop(self):
        """SIGINT or Ctrl+C, then the status it ends with."""
        if self.process.poll() is None:
            self.runner.interrupt(self.process)
        try:
            return self.process.wait(timeout=30)
        except subprocess.TimeoutExpired:
            self.process.kill()
            return self.process.wait()

    def __enter__(self):
        return self

    def __exit__(self, *exception):
        self.stop()


def edit(path, old, new):
    text = path.read_bytes()
    assert old in text, f"{old!r} not in {path}"
    path.write_bytes(text.replace(old, new, 1))


def request(port, method, target, headers=None, connection=None):
    """One request; the status, the headers (lower-case names) and the body."""
    own = connection is None
    connection = connection or http.client.HTTPConnection("127.0.0.1", port, timeout=10)
    connection.request(method, target, headers=headers or {})
    response = connection.getresponse()
    body = response.read()
    if own:
        connection.close()
    return response.status, {k.lower(): v for k, v in response.getheaders()}, body


def raw_status(port, target, host="127.0.0.1"):
    """The status of a GET whose target goes out exactly as written, unnormalized."""
    with socket.create_connection(("127.0.0.1", port), timeout=10) as connection:
        connection.sendall(f"GET {target} HTTP/1.1\r\nHost: {host}\r\nConnection: close\r\n\r\n"
                           .encode("latin-1"))
        answer = b""
        while chunk := connection.recv(65536):
            answer += chunk
    status = int(answer.split(b" ", 2)[1])
    return status, answer


def copy_examples(examples, work, links):
    shutil.copytree(examples, work, symlinks=True)
    if not links:
        return
    # Ways out of the help folder that must stay shut.
    (work / "help" / "out.html").symlink_to("../host/Quoravel.ini")
    (work / "help" / "hostlink").symlink_to("../host")
    (work / "help" / "null.html").symlink_to("/dev/null")


# --- plain HTTP ---------------------------------------------------------------------------------

def serves_pages_with_the_script(server):
    faults = []
    status, headers, body = request(server.port, "GET", "/help/Help.html")
    on_disk = (server.folder / "help" / "Help.html").read_bytes()
    if status != 200 or headers.get("content-type") != "text/html; charset=windows-1252":
        faults.append(f"Help.html: {status} {headers.get('content-type')}")
    if SCRIPT_MARK not in body or body.replace(body[body.find(b"<script>"):
                                                   body.find(b"</script>\n") + 10], b"") != on_disk:
        faults.append("Help.html is not the file with the script added")
    for target, media_type in (("/HelpImg/logo.png", "image/png"),
                               ("/help/Index.lst", "text/plain"),
                               ("/other/macros.html", "text/html; charset=windows-1252")):
        status, headers, body = request(server.port, "GET", target)
        if status != 200 or headers.get("content-type") != media_type:
            faults.append(f"{target}: {status} {headers.get('content-type')}, not {media_type}")
        if not media_type.startswith("text/html") and SCRIPT_MARK in body:
            faults.append(f"{target} got the script")
    return faults


def answers_head_and_conditional_get(server):
    faults = []
    connection = http.client.HTTPConnection("127.0.0.1", server.port, timeout=10)
    _, full, body = request(server.port, "GET", "/help/files.html", connection=connection)
    first_socket = connection.sock
    status, head, empty = request(server.port, "HEAD", "/help/files.html", connection=connection)
    if status != 200 or empty or head.get("content-length") != str(len(body)):
        faults.append(f"HEAD: {status}, {len(empty)} bytes, length {head.get('content-length')}")
    for name, value in (("If-None-Match", full.get("etag")),
                        ("If-Modified-Since", full.get("last-modified"))):
        status, _, rest = request(server.port, "GET", "/help/files.html", {name: value or "-"},
                                  connection=connection)
        if status != 304 or rest:
            faults.append(f"GET with {name}: {value}: {status}, not 304")
    status, _, _ = request(server.port, "GET", "/help/files.html", {"If-None-Match": '"other"'},
                           connection=connection)
    if status != 200:
        faults.append(f"GET with another entity tag: {status}, not 200")
    if connection.sock is not first_socket:
        faults.append("the connection was not kept alive")
    connection.close()
    return faults


def next_message(stream, deadline):
    """The next message of an event stream: its event name and its data, read as JSON."""
    event, data = None, None
    while time.monotonic() < deadline:
        line = stream.readline()
        if not line:
            raise ConnectionError("the event stream ended")
        line = line.decode().rstrip("\r\n")
        if line.startswith("event: "):
            event = line[len("event: "):]
        elif line.startswith("data: "):
            data = line[len("data: "):]
        elif not line and data is not None:
            return event, json.loads(data)
    raise Timeout("a message of the event stream")


def events_tell_what_changed(server):
    """A new stream hears the state at once, then the pages each save changed."""
    deadline = time.monotonic() + 60
    connection = http.client.HTTPConnection("127.0.0.1", server.port, timeout=60)
    connection.request("GET", "/.leafwright/events")
    stream = connection.getresponse()
    faults = []
    if stream.status != 200 or stream.getheader("content-type") != "text/event-stream":
        faults.append(f"the stream: {stream.status} {stream.getheader('content-type')}")
    event, state = next_message(stream, deadline)
    if event != "state" or state.get("changed") != [] or state.get("warnings") != []:
        faults.append(f"the first message: {event} {state}")
    edit(server.folder / "help" / "help.txt", b"Save often", b"Save it often")
    event, news = next_message(stream, deadline)
    if event != "state" or "/help/files.html" not in news.get("changed", []):
        faults.append(f"after a save of help.txt: {event} {news}")
    if news.get("server") != state.get("server"):
        faults.append(f"the server's name changed: {state.get('server')}, {news.get('server')}")
    connection.close()
    return faults


def refuses_what_lies_outside(server):
    faults = []
    for target in ("/help/../host/Quoravel.ini", "/help/%2e%2e/host/Quoravel.ini",
                   "/help/%2E%2E%2Fhost%2FQuoravel.ini", "/help/..%5chost%5cQuoravel.ini",
                   "/help\\..\\host\\Quoravel.ini", "/host/Quoravel.ini",
                   str(server.folder / "host" / "Quoravel.ini"), "//etc/passwd",
                   "/help/out.html", "/help/hostlink/Quoravel.ini", "/help/null.html",
                   "/help/", "/help", "/", "/help/Help.html/..", "/help/..%20/host/Quoravel.ini",
                   "/help/NUL", "/help/con.html"):
        status, answer = raw_status(server.port, target)
        if status != 404 or HOST_FILE in answer:
            faults.append(f"{target}: {status}, not 404")
    for method in ("POST", "PUT", "DELETE", "OPTIONS", "PATCH"):
        status, headers, _ = request(server.port, method, "/help/Help.html")
        if status != 405 or headers.get("allow") != "GET, HEAD":
            faults.append(f"{method}: {status}, not 405")
    return faults


def refuses_foreign_hosts(server):
    """A page whose name was rebound to this machine reads nothing."""
    faults = []
    for host in ("evil.example", f"evil.example:{server.port}", "127.0.0.1.evil.example"):
        for target in ("/help/Help.html", "/help/help.txt", "/.leafwright/events"):
            status, answer = raw_status(server.port, target, host)
            if status != 421 or b"Quoravel" in answer or b"event:" in answer:
                faults.append(f"Host {host} {target}: {status}, not 421")
    status, _ = raw_status(server.port, "/help/Help.html", f"localhost:{server.port}")
    return faults + ([] if status == 200 else [f"Host localhost: {status}, not 200"])


def refuses_what_one_request_may_not_take(server):
    """The bounds of one request, which the Windows program keeps as well: a long path, too many
    headers, many ranges, a method other than GET and HEAD."""
    faults = []
    status, _ = raw_status(server.port, "/help/" + "a" * 6000)
    if status != 404:
        faults.append(f"a path of 6,000 characters: {status}")
    status, _, _ = request(server.port, "GET", "/help/Help.html",
                           {f"X-{i}": "y" for i in range(120)})
    if status != 431:
        faults.append(f"120 headers: {status}, not 431")
    logo = (server.folder / "HelpImg" / "logo.png").read_bytes()
    status, _, body = request(server.port, "GET", "/HelpImg/logo.png",
                              {"Range": "bytes=0-" + ",0-" * 2600})
    if status != 200 or body != logo:
        faults.append(f"2,600 ranges: {status}, {len(body)} bytes, not the file once")
    status, _, body = request(server.port, "GET", "/HelpImg/logo.png", {"Range": "bytes=1-2"})
    if status != 206 or body != logo[1:3]:
        faults.append(f"one range: {status}, {body!r}")
    for method in ("PROPFIND", "get"):
        status, _, _ = request(server.port, method, "/help/Help.html")
        if status != 405:
            faults.append(f"{method}: {status}, not 405")
    status, _, _ = request(server.port, "GET", "/help/Help.html")
    return faults + ([] if status == 200 else [f"a page after these: {status}"])


def bounds_requests(server):
    faults = []
    try:
        status, _, _ = request(server.port, "GET", "/help/Help.html", {"X-Large": "x" * 100000})
        if status < 400:
            faults.append(f"a 100 kB header: {status}")
    except (ConnectionError, http.client.HTTPException):
        pass  # closed without an answer: refused as well
    # More silent clients than the server has threads: the rebuild goes on, and so does serving
    # once their time is up.
    silent = [socket.create_connection(("127.0.0.1", server.port), timeout=10) for _ in range(40)]
    for client in silent[:20]:
        client.sendall(b"GET /help/Help.html HTTP/1.1\r\nHost: 127.0.0.1\r\n")
    rebuilds = server.rebuilds()
    edit(server.folder / "help" / "help.txt", b"Quoravel keeps your work", b"Quoravel keeps work")
    try:
        wait_until("the rebuild", lambda: server.rebuilds() > rebuilds)
    except Timeout as error:
        faults.append(f"slow clients held up the rebuild: {error}")
    status, _, body = request(server.port, "GET", "/help/files.html")
    if status != 200 or b"Quoravel keeps work" not in body:
        faults.append(f"files.html after the rebuild: {status}")
    for client in silent:
        client.close()
    return faults


def files_on_disk_carry_no_script(server):
    faults = []
    for path in sorted(server.folder.rglob("*")):
        if path.is_file() and not path.is_symlink():
            if SCRIPT_MARK in path.read_bytes():
                faults.append(f"{path.relative_to(server.folder)} carries the script")
            if path.name.endswith(".tmp"):
                faults.append(f"{path.relative_to(server.folder)} is left behind")
    return faults


def ends_on_interrupt(server):
    # In the middle of a rebuild, if the timing allows: the run finishes, then the program ends.
    edit(server.folder / "help" / "help.txt", b"Three steps", b"Four steps")
    time.sleep(0.15)
    status = server.stop()
    faults = [] if status == 0 else [f"status {status}: {server.stderr()}"]
    return faults + files_on_disk_carry_no_script(server)


def port_taken(runner, folder, port):
    try:
        process = subprocess.run(
            runner.command(["--serve", "--no-viewer", "--headless", "--port", str(port),
                            "--program-folder", str(folder), "help/help.txt"]),
            stdin=subprocess.DEVNULL, capture_output=True, timeout=30)
    except subprocess.TimeoutExpired:
        return [f"a second server on port {port} started"]
    message = process.stderr.decode()
    if process.returncode != 1 or f"port {port}" not in message or "taken" not in message:
        return [f"status {process.returncode}: {message!r}"]
    return []


def next_free_port(runner, folder):
    """Two servers without --port: the second takes a port above the first's."""
    first = Server(runner, folder, "help/help.txt", port=None)
    try:
        second = Server(runner, folder, "help/help.txt", port=None)
        second.stop()
    finally:
        first.stop()
    return [] if second.port > first.port >= 8080 else [f"ports {first.port}, {second.port}"]


# The HTTP checks: each name, the check, and whether the Windows program runs it too. The
# browser's part of the preview is the same on both systems and stays with the Linux tests.
def http_checks(runner, work, server):
    return [
        ("pages are served with the live script and their charset, other files with their media "
         "type", lambda: serves_pages_with_the_script(server), True),
        ("HEAD, conditional GET and keep-alive",
         lambda: answers_head_and_conditional_get(server), False),
        ("the event stream tells the state, then the pages a save changed",
         lambda: events_tell_what_changed(server), True),
        ("paths out of the served folders, links out, devices, listings and other methods are "
         "refused", lambda: refuses_what_lies_outside(server), True),
        ("a Host other than this machine's names is refused",
         lambda: refuses_foreign_hosts(server), True),
        ("a long path, too many headers, many ranges and other methods are refused or bounded",
         lambda: refuses_what_one_request_may_not_take(server), True),
        ("a port that is taken is a clear error",
         lambda: port_taken(runner, work, server.port), True),
        ("without --port the next free port is taken", lambda: next_free_port(runner, work), False),
        ("requests are bounded; silent clients never hold up a rebuild",
         lambda: bounds_requests(server), False),
        ("SIGINT (Ctrl+C on Windows) ends the server with status 0, no temporary file left, no "
         "script on disk", lambda: ends_on_interrupt(server), True),
    ]


def run_http(checks, runner, work, windows=False):
    with Server(runner, work, *ENGLISH) as server:
        for name, test, on_windows in http_checks(runner, work, server):
            if on_windows or not windows:
                checks.check(("Windows: " if windows else "") + name, test)


# --- the browser --------------------------------------------------------------------------------

PANEL = ("(() => { const p = document.getElementById('leafwright-warnings');"
         " return p ? p.innerText : ''; })()")


def panel_text(browser, frame):
    """The text of the frame's warnings panel ("" when there is none), or None between two
    documents, when a reload has just taken the one asked."""
    try:
        return browser.value(PANEL, frame)
    except (KeyError, RuntimeError):
        return None


def mark(browser, frame):
    """Marks the frame's document, so that a reload shows as the mark's loss."""
    browser.value("document.documentElement.dataset.kept = 'yes'", frame)


def marked(browser, frame):
    try:
        return browser.value("document.documentElement.dataset.kept || ''", frame) == "yes"
    except (KeyError, RuntimeError):
        return False


def frame_text(browser, frame):
    try:
        return browser.value("document.readyState === 'complete' ? document.body.innerText : ''",
                             frame)
    except (KeyError, RuntimeError):
        return ""


def reloads_the_changed_frame_only(browser, server):
    browser.open(server.url, ("frame1", "frame2"))
    base = server.url.rsplit("/", 1)[0]
    target = base + "/files.html#3"
    browser.value(f"location.assign({json.dumps(target)})", "frame2")
    wait_until("frame2 to show files.html#3", lambda: browser.loaded_location("frame2") == target)
    scrolled = browser.value("scrollY", "frame2")
    mark(browser, "frame1")
    mark(browser, "frame2")
    edit(server.folder / "help" / "help.txt", b"Three steps:$", b"Three easy steps:$")
    wait_until("frame2 to show the new text",
               lambda: "Three easy steps" in frame_text(browser, "frame2"))
    faults = []
    if browser.loaded_location("frame2") != target:
        faults.append(f"frame2 shows {browser.loaded_location('frame2')}, not {target}")
    if marked(browser, "frame2"):
        faults.append("frame2 was not reloaded")
    if not marked(browser, "frame1"):
        faults.append("frame1 was reloaded, though Navi.html did not change")
    if browser.value("scrollY", "frame2") != scrolled:
        faults.append(f"frame2 scrolled to {browser.value('scrollY', 'frame2')}, not {scrolled}")
    return faults


def reloads_the_frame_that_shows_a_saved_image(browser, server):
    browser.open(server.url, ("frame1", "frame2"))
    mark(browser, "frame1")
    mark(browser, "frame2")
    image = server.folder / "HelpImg" / "logo.png"
    image.write_bytes(image.read_bytes())
    wait_until("frame2 to reload", lambda: browser.loaded_location("frame2") and
               not marked(browser, "frame2"))
    return [] if marked(browser, "frame1") else ["frame1 was reloaded, though it shows no image"]


# Mistakes made in help/help.txt and what the panel must show for each: a warning, an error.
MISTAKES = [
    (b"Change it.$", b"Change it with %nosuchtopic%.$",
     ["help/help.txt:48:", "nosuchtopic", "[-Wreference]"]),
    (b"!include chapter.txt", b"!include nochapter.txt",
     ["leafwright: ", "help/help.txt:", "Cannot open file", "nochapter.txt"]),
]


def panel_shows_and_goes(browser, server, picture):
    source = server.folder / "help" / "help.txt"
    faults = []
    if panel_text(browser, "frame2"):
        faults.append("a panel shows while the help is clean")
    for right, wrong, shown_parts in MISTAKES:
        edit(source, right, wrong)
        shown = wait_until(f"the panel for {wrong!r}", lambda: panel_text(browser, "frame2"))
        if not all(part in shown for part in shown_parts):
            faults.append(f"the panel reads {shown!r}")
        if panel_text(browser, "frame1"):
            faults.append("the panel shows in the navigation frame too")
        if picture:
            browser.screenshot(pathlib.Path(picture))
            picture = None
        edit(source, wrong, right)
        wait_until("the panel to go", lambda: panel_text(browser, "frame2") == "")
    return faults


def keeps_shift_jis(browser, server):
    browser.open(server.url, ("frame1", "frame2"))
    faults = []
    for frame in ("", "frame1", "frame2"):
        charset = browser.value("document.characterSet", frame)
        if charset != "Shift_JIS":
            faults.append(f"{frame or 'Help.html'} is read as {charset}")
    if "クオラベルへようこそ" not in frame_text(browser, "frame2"):
        faults.append(f"frame2 reads {frame_text(browser, 'frame2')!r}")
    return faults


def reconnects_after_a_restart(browser, runner, server):
    """The page of a stopped server listens again once a new one serves on the same port."""
    server.stop()
    with Server(runner, server.folder, *ENGLISH, port=server.port) as again:
        edit(server.folder / "help" / "help.txt", b"Three easy steps:$", b"Three short steps:$")
        wait_until("frame2 to show the new text",
                   lambda: "Three short steps" in frame_text(browser, "frame2"))
        return [] if again.stop() == 0 else [f"status {again.process.returncode}"]


def run_browser(checks, runner, work, picture):
    with Browser() as browser:
        with Server(runner, work, *ENGLISH) as server:
            checks.check("a saved image reloads the frame that shows it, the other frame stays",
                         lambda: reloads_the_frame_that_shows_a_saved_image(browser, server))
            checks.check("a changed page reloads in its frame at its anchor, the other frame "
                         "stays", lambda: reloads_the_changed_frame_only(browser, server))
            checks.check("the warnings panel shows a warning and an error and goes when they are mended",
                         lambda: panel_shows_and_goes(browser, server, picture))
            checks.check("the page listens again to a server started anew, which ends with "
                         "status 0", lambda: reconnects_after_a_restart(browser, runner, server))
        with Server(runner, work, "--codepage", "932", "help-ja/help.txt") as server:
            checks.check("the Japanese help stays Shift_JIS",
                         lambda: keeps_shift_jis(browser, server))


def main():
    leafwright, examples, mode = sys.argv[1:4]
    leafwright = os.path.abspath(leafwright)
    checks = Checks()
    with tempfile.TemporaryDirectory(prefix="leafwright-preview-") as temp:
        work = pathlib.Path(temp).resolve() / "examples"
        if mode == "windows":
            runner = WineConsole(leafwright, os.path.abspath(sys.argv[4]), pathlib.Path(temp) / "stop")
            run = lambda *a: run_http(*a, windows=True)
        else:
            runner = Linux(leafwright)
            picture = sys.argv[4] if len(sys.argv) > 4 else None
            run = run_http if mode == "http" else lambda *a: run_browser(*a, picture)
        # Wine follows symbolic links as plain files do: the links out are Linux's concern.
        copy_examples(pathlib.Path(examples), work, links=mode != "windows")
        # A server that does not start still ends in a summary line.
        checks.check(f"the {mode} checks run to the end", lambda: run(checks, runner, work) or [])
    print(f"{checks.passed} passed, {checks.failed} failed")
    return 0 if checks.failed == 0 else 1


if __name__ == "__main__":
    sys.exit(main())
