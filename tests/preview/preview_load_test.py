#!/usr/bin/env python3
"""The live preview's server under load and abuse, on loopback only: what a hostile page or a
careless client may send must neither reach the help's files nor stop the pages being served.

Usage: preview_load_test.py LEAFWRIGHT EXAMPLES

Runs `leafwright --serve` on a copy of the example helps with a stack of 1 MB (the Windows
default), then: a table of Host values, methods, pipelining and bodies, byte ranges, header counts
and sizes, a long path, hundreds of held and dropped event streams and slow clients while pages
are asked for, memory, and SIGTERM with clients connected. Every loop is bounded in count and
time. Prints one line per check, the figures measured, and "N passed, N failed" at the end.
"""

import os
import pathlib
import selectors
import signal
import socket
import statistics
import sys
import tempfile
import time

sys.path.insert(0, str(pathlib.Path(__file__).resolve().parent))
from preview_test import ENGLISH, Checks, Server, copy_examples, edit  # noqa: E402

STACK_BYTES = 1024 * 1024
HELD_STREAMS = 300
DROPPED_STREAMS = 48
SLOW_CLIENTS = 48
PAGE = "/help/files.html"
# A page must be answered within this, whatever else the server holds.
PAGE_SECONDS = 1.0


class SmallStack:
    """Runs the program with the stack that Windows gives a program by default."""

    def __init__(self, leafwright):
        self.leafwright = leafwright

    def command(self, arguments):
        start = ("import os, resource, sys; "
                 f"resource.setrlimit(resource.RLIMIT_STACK, ({STACK_BYTES}, {STACK_BYTES})); "
                 "os.execv(sys.argv[1], sys.argv[1:])")
        return [sys.executable, "-c", start, self.leafwright, *arguments]

    def interrupt(self, process):
        process.send_signal(signal.SIGTERM)


def connect(port):
    return socket.create_connection(("127.0.0.1", port), timeout=10)


def exchange(port, data, wait=10):
    """Sends DATA on a connection of its own and reads until the server closes it or WAIT
    seconds pass; the bytes answered."""
    with connect(port) as connection:
        connection.sendall(data)
        connection.settimeout(wait)
        answer = b""
        deadline = time.monotonic() + wait
        try:
            while time.monotonic() < deadline and (chunk := connection.recv(65536)):
                answer += chunk
        except (socket.timeout, ConnectionResetError):
            pass
    return answer


def get(target, host="127.0.0.1", method="GET", headers="", version="HTTP/1.1"):
    host_line = "" if host is None else f"Host: {host}\r\n"
    return (f"{method} {target} {version}\r\n{host_line}{headers}Connection: close\r\n\r\n"
            .encode("latin-1"))


def status_of(answer):
    parts = answer.split(b" ", 2)
    return int(parts[1]) if len(parts) > 2 and parts[1].isdigit() else None


def statuses(answer):
    return [int(line.split(b" ")[1]) for line in answer.split(b"\r\n")
            if line.startswith(b"HTTP/1.")]


def page_seconds(port):
    """How long a page takes, asked on a new connection."""
    start = time.monotonic()
    answer = exchange(port, get(PAGE), wait=5)
    elapsed = time.monotonic() - start
    return elapsed if status_of(answer) == 200 else float("inf")


def pages_in_time(port, count, figures, what):
    times = [page_seconds(port) for _ in range(count)]
    figures.append(f"{what}: pages answered in {statistics.median(times) * 1000:.1f} ms median, "
                   f"{max(times) * 1000:.1f} ms at most ({count} pages)")
    slow = [t for t in times if t > PAGE_SECONDS]
    return [f"{len(slow)} of {count} pages took longer than {PAGE_SECONDS} s {what}"] if slow else []


def rss_kib(pid):
    with open(f"/proc/{pid}/status") as status:
        for line in status:
            if line.startswith("VmRSS:"):
                return int(line.split()[1])
    return 0


def open_fds(pid):
    return len(os.listdir(f"/proc/{pid}/fd"))


# --- the checks -----------------------------------------------------------------------------------

def answers_only_own_names(server):
    port = server.port
    (server.folder / "help" / ".git").mkdir(exist_ok=True)
    (server.folder / "help" / ".git" / "config").write_text("[core]\n")
    rows = [
        ("127.0.0.1", 200), (f"127.0.0.1:{port}", 200), (f"localhost:{port}", 200),
        ("localhost", 200), (f"[::1]:{port}", 200), ("LOCALHOST", 200),
        ("evil.example", 421), (f"evil.example:{port}", 421), (f"127.0.0.1.nip.io:{port}", 421),
        (f"localhost.evil.example:{port}", 421), ("127.0.0.1:1", 421), ("", 421),
        ("10.1.2.3", 421), (None, 421),
    ]
    faults = []
    for host, expected in rows:
        for target in (PAGE, "/help/.git/config", "/.leafwright/events"):
            expected_here = 404 if expected == 200 and ".git" in target else expected
            answer = exchange(port, get(target, host), wait=0.5 if "events" in target else 5)
            if status_of(answer) != expected_here:
                faults.append(f"Host {host!r} {target}: {status_of(answer)}, not {expected_here}")
            if expected_here != 200 and (b"[core]" in answer or b"event:" in answer):
                faults.append(f"Host {host!r} {target}: the content was sent")
    # HTTP/1.0 knows no Host: a request without one is this machine's client.
    answer = exchange(port, get(PAGE, None, version="HTTP/1.0"))
    if status_of(answer) != 200:
        faults.append(f"HTTP/1.0 without Host: {status_of(answer)}")
    return faults


def refuses_other_methods(server):
    faults = []
    for method in ("PROPFIND", "get", "Get", "POST", "PUT", "DELETE", "OPTIONS", "TRACE",
                   "CONNECT"):
        answer = exchange(server.port, get(PAGE, method=method))
        if status_of(answer) != 405 or b"Allow: GET, HEAD" not in answer:
            faults.append(f"{method}: {status_of(answer)}, not 405 with Allow")
    return faults


def pipelines_and_bodies(server):
    faults = []
    one = f"GET {PAGE} HTTP/1.1\r\nHost: 127.0.0.1\r\n\r\n"
    last = "GET /help/nothing.html HTTP/1.1\r\nHost: 127.0.0.1\r\nConnection: close\r\n\r\n"
    answer = exchange(server.port, (one * 3 + last).encode())
    if statuses(answer) != [200, 200, 200, 404]:
        faults.append(f"4 pipelined requests: {statuses(answer)}")
    # A body is never taken for a request of its own, sent at once or after the answer.
    smuggled = f"GET {PAGE} HTTP/1.1\r\nHost: 127.0.0.1\r\n\r\n"
    for method in ("POST", "GET"):
        request = (f"{method} /help/Help.html HTTP/1.1\r\nHost: 127.0.0.1\r\n"
                   f"Content-Length: {len(smuggled)}\r\n\r\n{smuggled}")
        answer = exchange(server.port, request.encode(), wait=3)
        expected = [405] if method == "POST" else [200]
        if statuses(answer) != expected:
            faults.append(f"{method} with a request as its body: {statuses(answer)}, not {expected}")
    return faults


def bounds_ranges(server):
    logo = (server.folder / "HelpImg" / "logo.png").read_bytes()
    size = len(logo)
    faults = []
    rows = [
        ("bytes=0-9", 206, logo[:10]),
        (f"bytes={size - 5}-", 206, logo[-5:]),
        ("bytes=-3", 206, logo[-3:]),
        (f"bytes={size}-", 416, None),
        ("bytes=0-0,2-2", 200, logo),
        ("bytes=0-" + ",0-" * 2600, 200, logo),
        ("pages=1-2", 200, logo),
    ]
    for value, expected, body in rows:
        answer = exchange(server.port, get("/HelpImg/logo.png", headers=f"Range: {value}\r\n"))
        rest = answer.partition(b"\r\n\r\n")[2]
        if status_of(answer) != expected or (body is not None and rest != body):
            faults.append(f"Range {value[:30]}: {status_of(answer)}, {len(rest)} bytes")
    return faults


def bounds_headers(server, figures):
    faults = []
    # With Host and Connection: 100 lines, 101 lines.
    rows = [
        ("".join(f"X-{i}: {i}\r\n" for i in range(98)), 200),
        ("".join(f"X-{i}: {i}\r\n" for i in range(99)), 431),
        ("X-Large: " + "x" * 20000 + "\r\n", 431),
        ("a:\r\n" * 5000, 431),
    ]
    for headers, expected in rows:
        answer = exchange(server.port, get(PAGE, headers=headers))
        if status_of(answer) != expected:
            faults.append(f"{headers.count(chr(10))} header lines, {len(headers)} bytes: "
                          f"{status_of(answer)}, not {expected}")
    # A million headers in parallel: each connection is refused once its head passes the bound.
    before = rss_kib(server.process.pid)
    flood = b"GET / HTTP/1.1\r\nHost: 127.0.0.1\r\n" + b"X: y\r\n" * 1000000
    clients = [connect(server.port) for _ in range(8)]
    for client in clients:
        try:
            client.sendall(flood)
        except (BrokenPipeError, ConnectionResetError):
            pass
        client.close()
    grown = (rss_kib(server.process.pid) - before) / 1024
    figures.append(f"8 requests of 1,000,000 headers: RSS grew {grown:.1f} MB")
    if grown > 64:
        faults.append(f"the header flood took {grown:.0f} MB")
    return faults


def long_path_on_small_stack(server):
    faults = []
    for target in ("/help/" + "a" * 6000, "/" + "a/" * 3000, "/help/" + "%2e" * 2000):
        answer = exchange(server.port, get(target))
        if status_of(answer) not in (404, 414, 431):
            faults.append(f"a path of {len(target)} characters: {status_of(answer)}")
    if server.process.poll() is not None:
        faults.append(f"the server ended with {server.process.returncode}")
    elif status_of(exchange(server.port, get(PAGE))) != 200:
        faults.append("no page after the long paths")
    return faults


def serves_no_temporary_files(server):
    left = server.folder / "help" / "navi1313.html.~0.tmp"
    left.write_bytes(b"<html>half written</html>")
    answer = exchange(server.port, get("/help/navi1313.html.~0.tmp"))
    left.unlink()
    return [] if status_of(answer) == 404 else [f"a writer's temporary file: {status_of(answer)}"]


def http10_stream_is_not_chunked(server):
    answer = exchange(server.port, b"GET /.leafwright/events HTTP/1.0\r\n\r\n", wait=1)
    head, _, body = answer.partition(b"\r\n\r\n")
    faults = []
    if status_of(answer) != 200 or b"chunked" in head.lower() or not body.startswith(b"retry:"):
        faults.append(f"an HTTP/1.0 event stream: {head!r} {body[:20]!r}")
    return faults


class Streams:
    """Event streams held open, read together."""

    def __init__(self, port, count):
        self.selector = selectors.DefaultSelector()
        self.received = {}
        for _ in range(count):
            client = connect(port)
            client.sendall(b"GET /.leafwright/events HTTP/1.1\r\nHost: 127.0.0.1\r\n\r\n")
            client.setblocking(False)
            self.selector.register(client, selectors.EVENT_READ)
            self.received[client] = b""

    def read_until(self, done, seconds):
        """Reads until done(bytes) holds for every stream or SECONDS pass; how many it holds for."""
        deadline = time.monotonic() + seconds
        while time.monotonic() < deadline:
            if all(done(data) for data in self.received.values()):
                break
            for key, _ in self.selector.select(timeout=0.1):
                try:
                    self.received[key.fileobj] += key.fileobj.recv(65536)
                except (BlockingIOError, ConnectionResetError):
                    pass
        return sum(1 for data in self.received.values() if done(data))

    def close(self):
        for client in self.received:
            self.selector.unregister(client)
            client.close()
        self.selector.close()


def holds_streams_and_serves_pages(server, figures):
    faults = []
    start = time.monotonic()
    streams = Streams(server.port, HELD_STREAMS)
    opened = streams.read_until(lambda data: data.count(b"event: state") >= 1, 20)
    figures.append(f"{opened} of {HELD_STREAMS} event streams told the state in "
                   f"{time.monotonic() - start:.2f} s")
    if opened != HELD_STREAMS:
        faults.append(f"{HELD_STREAMS - opened} streams heard nothing")
    faults += pages_in_time(server.port, 20, figures, f"with {HELD_STREAMS} streams open")
    start = time.monotonic()
    edit(server.folder / "help" / "help.txt", b"Save often", b"Save it often")
    told = streams.read_until(lambda data: data.count(b"event: state") >= 2, 30)
    figures.append(f"{told} of {HELD_STREAMS} streams told of a change "
                   f"{time.monotonic() - start:.2f} s after the save")
    if told != HELD_STREAMS:
        faults.append(f"{HELD_STREAMS - told} streams were not told of the change")
    streams.close()
    return faults


def notices_dropped_streams(server, figures):
    faults = []
    pid = server.process.pid
    idle = open_fds(pid)
    for _ in range(DROPPED_STREAMS):
        with connect(server.port) as client:
            client.sendall(b"GET /.leafwright/events HTTP/1.1\r\nHost: 127.0.0.1\r\n\r\n")
    faults += pages_in_time(server.port, 10, figures, f"after {DROPPED_STREAMS} dropped streams")
    start = time.monotonic()
    while open_fds(pid) > idle and time.monotonic() - start < 5:
        time.sleep(0.02)
    figures.append(f"{DROPPED_STREAMS} dropped streams closed by the server within "
                   f"{time.monotonic() - start:.2f} s")
    if open_fds(pid) > idle:
        faults.append(f"{open_fds(pid) - idle} connections still open 5 s after the streams ended")
    return faults


def drops_slow_clients(server, figures):
    """Clients that send a header byte every 0.25 s are dropped once the time for a request is
    up, and pages are answered meanwhile."""
    request = b"GET /help/Help.html HTTP/1.1\r\nHost: 127.0.0.1\r\nX-Slow: " + b"x" * 100
    clients = [connect(server.port) for _ in range(SLOW_CLIENTS)]
    faults = []
    dropped = set()
    start = time.monotonic()
    times = []
    position = 0
    while len(dropped) < SLOW_CLIENTS and time.monotonic() - start < 9:
        for number, client in enumerate(clients):
            if number in dropped:
                continue
            try:
                client.sendall(request[position:position + 1])
                client.settimeout(0.001)
                if client.recv(1024) == b"":
                    dropped.add(number)
            except socket.timeout:
                pass
            except OSError:
                dropped.add(number)
        position = min(position + 1, len(request) - 1)
        times.append(page_seconds(server.port))
        time.sleep(0.25)
    elapsed = time.monotonic() - start
    for client in clients:
        client.close()
    figures.append(f"{len(dropped)} of {SLOW_CLIENTS} slow clients dropped within {elapsed:.1f} s; "
                   f"pages meanwhile in {max(times) * 1000:.1f} ms at most")
    if len(dropped) != SLOW_CLIENTS:
        faults.append(f"{SLOW_CLIENTS - len(dropped)} slow clients kept after {elapsed:.1f} s")
    if max(times) > PAGE_SECONDS:
        faults.append(f"a page took {max(times):.2f} s among slow clients")
    return faults


def ends_at_once_with_clients(runner, work, figures):
    """SIGTERM while streams are open and slow clients go on dripping their requests."""
    with Server(runner, work, *ENGLISH) as server:
        streams = Streams(server.port, 100)
        streams.read_until(lambda data: b"event: state" in data, 10)
        slow = [connect(server.port) for _ in range(20)]
        for client in slow:
            client.sendall(b"GET /help/Help.html HTTP/1.1\r\n")
        start = time.monotonic()
        server.process.send_signal(signal.SIGTERM)
        while server.process.poll() is None and time.monotonic() - start < 5:
            for client in slow:
                try:
                    client.sendall(b"X")
                except OSError:
                    pass
            time.sleep(0.05)
        elapsed = time.monotonic() - start
        status = server.process.poll()
        streams.close()
        for client in slow:
            client.close()
    figures.append(f"SIGTERM with 100 streams and 20 dripping clients: ended in {elapsed:.2f} s")
    if status is None:
        return [f"still running {elapsed:.0f} s after SIGTERM"]
    faults = [] if status == 0 else [f"status {status}"]
    return faults + ([f"it took {elapsed:.2f} s"] if elapsed > 1 else [])


def main():
    leafwright, examples = map(os.path.abspath, sys.argv[1:3])
    checks = Checks()
    figures = []

    def check(name, test):
        def guarded():
            try:
                return test()
            except OSError as error:
                return [f"{type(error).__name__}: {error}"]
        checks.check(name, guarded)

    runner = SmallStack(leafwright)
    with tempfile.TemporaryDirectory(prefix="leafwright-load-") as temp:
        work = pathlib.Path(temp).resolve() / "examples"
        copy_examples(pathlib.Path(examples), work, links=False)
        with Server(runner, work, *ENGLISH) as server:
            pid = server.process.pid
            start_rss = rss_kib(pid)
            check("only this machine's names are answered; a foreign Host gets 421",
                  lambda: answers_only_own_names(server))
            check("methods other than GET and HEAD, lower-case ones too, get 405",
                  lambda: refuses_other_methods(server))
            check("pipelined requests are answered in order; a body is never a request",
                  lambda: pipelines_and_bodies(server))
            check("one byte range or the whole file, or 416", lambda: bounds_ranges(server))
            check("the count and size of the headers are bounded (431)",
                  lambda: bounds_headers(server, figures))
            check("long paths on a 1 MB stack are refused without a crash",
                  lambda: long_path_on_small_stack(server))
            check("a writer's temporary file is never served",
                  lambda: serves_no_temporary_files(server))
            check("an HTTP/1.0 event stream is not chunked",
                  lambda: http10_stream_is_not_chunked(server))
            check(f"{HELD_STREAMS} open event streams: pages answered, every stream told of a "
                  "change", lambda: holds_streams_and_serves_pages(server, figures))
            check(f"{DROPPED_STREAMS} dropped event streams: pages answered, the streams closed",
                  lambda: notices_dropped_streams(server, figures))
            check(f"{SLOW_CLIENTS} slow clients: pages answered, the clients dropped",
                  lambda: drops_slow_clients(server, figures))
            peak = 0
            with open(f"/proc/{pid}/status") as status:
                for line in status:
                    if line.startswith("VmHWM:"):
                        peak = int(line.split()[1])
            end_rss = rss_kib(pid)
            figures.append(f"RSS {start_rss / 1024:.1f} MB at the start, {end_rss / 1024:.1f} MB "
                           f"after the load, {peak / 1024:.1f} MB at the peak")
            alive = server.process.poll() is None
            check("the server lives through it all, and its memory returns within 64 MB of the "
                  "start", lambda: ([] if alive else ["the server ended"]) +
                  ([] if end_rss - start_rss < 64 * 1024 else
                   [f"{(end_rss - start_rss) / 1024:.0f} MB more than at the start"]))
        check("SIGTERM ends the server within a second with clients connected",
              lambda: ends_at_once_with_clients(runner, work, figures))
    for figure in figures:
        print(f"     figure: {figure}")
    print(f"{checks.passed} passed, {checks.failed} failed")
    return 0 if checks.failed == 0 else 1


if __name__ == "__main__":
    sys.exit(main())
