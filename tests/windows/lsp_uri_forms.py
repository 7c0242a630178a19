#!/usr/bin/env python3
"""The Windows language server under Wine, on a help in a folder whose name the ANSI code page
cannot write ("Łukasz"), named by each form of URI that editors on Windows send: every answer
names a document by the very URI the editor sent for it, and a file the editor never named by the
one form of VS Code. Completion, hover and definition work there as anywhere.

Usage: lsp_uri_forms.py LEAFWRIGHT.EXE"""
import shutil
import sys
import tempfile
import threading
import unittest
import urllib.parse
from pathlib import Path

sys.path.insert(0, str(Path(__file__).resolve().parent.parent / "lsp"))
from lsp_client import Client  # noqa: E402

BINARY = sys.argv.pop(1)

HELP = "[p.html\r\n:top Top\r\n!include chapter.txt\r\nSee %top% and %other% and %nowhere%.\r\n"
CHAPTER = ":other Other\r\nSee %missing%.\r\n"


def vs_code_uri(path):
    """VS Code's form, which the server gives the files that the editor never named."""
    return "file:///z%3A" + urllib.parse.quote(str(path))


# The forms of one path on Wine's drive Z: (/) that editors send.
FORMS = {
    "VS Code": vs_code_uri,
    "upper-case drive, colon as it is": lambda path: "file:///Z:" + urllib.parse.quote(str(path)),
    "unescaped name": lambda path: "file:///Z:" + str(path),
    "localhost": lambda path: "file://localhost/z:" + urllib.parse.quote(str(path)),
}


class UriForms(unittest.TestCase):
    def setUp(self):
        self.temporary = Path(tempfile.mkdtemp())
        self.root = self.temporary / "\u0141ukasz"  # "Łukasz": no character of code page 1252
        (self.root / "help").mkdir(parents=True)
        self.source = self.root / "help" / "help.txt"
        self.chapter = self.root / "help" / "chapter.txt"
        self.source.write_bytes(HELP.encode())
        self.chapter.write_bytes(CHAPTER.encode())

    def tearDown(self):
        shutil.rmtree(self.temporary)

    def converse(self, uri_of):
        client = Client(BINARY, self.temporary, runner=["wine"])
        # An answer under another URI would be waited for without end: the server is ended
        # instead, and the wait fails.
        deadline = threading.Timer(120, client.process.kill)
        deadline.start()
        try:
            source = uri_of(self.source)
            client.request("initialize", {"processId": None, "rootUri": uri_of(self.root),
                                          "capabilities": {}})
            client.notify("initialized", {})
            client.notify("textDocument/didOpen", {"textDocument": {
                "uri": source, "languageId": "leafwright", "version": 1, "text": HELP}})
            for uri, name in [(source, "%nowhere%"), (vs_code_uri(self.chapter), "%missing%")]:
                messages = [d["message"] for d in client.diagnostics(uri)]
                self.assertTrue(any(name in message for message in messages), messages)

            def at(method, line, character):
                return client.request(method, {"textDocument": {"uri": source},
                                               "position": {"line": line,
                                                            "character": character}})["result"]
            self.assertEqual(at("textDocument/definition", 3, 6)["uri"], source)
            self.assertEqual(at("textDocument/definition", 3, 16)["uri"],
                             vs_code_uri(self.chapter))
            topics = {item["label"] for item in at("textDocument/completion", 3, 5)}
            self.assertTrue({"top", "other"} <= topics, topics)
            self.assertIn("page: p.html", at("textDocument/hover", 3, 6)["contents"]["value"])
            self.assertEqual(client.close(), 0)
        finally:
            deadline.cancel()
            client.process.kill()
            client.process.wait()
            client.process.stdin.close()
            client.process.stdout.close()

    def test_each_form(self):
        for form, uri_of in FORMS.items():
            with self.subTest(form=form):
                self.converse(uri_of)


if __name__ == "__main__":
    unittest.main()
