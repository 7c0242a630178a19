#!/usr/bin/env python3
"""Drives `leafwright --lsp` over stdio through an editor's conversation on copies of the English
and the Japanese example help and on a Shift_JIS help, and checks each answer; the code page comes
from the command line or from the help's settings file. With --windows first, the server is the
Windows program under Wine and the URIs are those an editor on Windows sends, on Wine's drive Z: (/)."""
import functools
import os
import shutil
import sys
import tempfile
import unittest
from unittest import mock
import urllib.parse
from pathlib import Path

from lsp_client import Client

WINDOWS = len(sys.argv) > 1 and sys.argv[1] == "--windows"
if WINDOWS:
    sys.argv.pop(1)
BINARY = sys.argv.pop(1)
EXAMPLES = Path(sys.argv.pop(1))
RUNNER = ["wine"] if WINDOWS else []
Client = functools.partial(Client, runner=RUNNER)


def uri_of(path):
    if WINDOWS:
        return "file:///z%3A" + urllib.parse.quote(str(path))
    return path.as_uri()


def position_params(uri, line, character):
    return {"textDocument": {"uri": uri}, "position": {"line": line, "character": character}}


def labels(answer):
    return {item["label"]: item.get("detail", "") for item in answer["result"]}


class ExampleConversation(unittest.TestCase):
    def setUp(self):
        self.folder = Path(tempfile.mkdtemp())
        shutil.copytree(EXAMPLES, self.folder / "examples")
        self.root = self.folder / "examples"
        self.source = (self.root / "help" / "help.txt")
        self.chapter = (self.root / "help" / "chapter.txt")
        # The help's association links to the other help's pages: they stand as its conversion
        # writes them.
        shutil.copytree(Path(__file__).parent.parent / "fixtures" / "example" / "expected" / "other",
                        self.root / "other", dirs_exist_ok=True)
        self.client = Client(BINARY, self.folder)
        answer = self.client.request("initialize", {"processId": None,
                                                    "rootUri": uri_of(self.root),
                                                    "capabilities": {}})
        self.assertTrue(answer["result"]["capabilities"]["definitionProvider"])
        self.client.notify("initialized", {})

    def tearDown(self):
        shutil.rmtree(self.folder)

    def test_files_outside_the_help(self):
        # With a settings file that names the sources, a text file beside them that nothing
        # includes is no source: no warnings, unless the editor opens it as one.
        self.assertEqual(self.client.close(), 0)
        (self.root / "leafwright.ini").write_text("[leafwright]\nsource = other/macros.txt\n"
                                                  "source = help/help.txt\n")
        notes = self.root / "help" / "notes.txt"
        notes.write_text("Things to write about.\nMore of them.\n")
        self.client = Client(BINARY, self.folder)
        self.client.request("initialize", {"processId": None, "rootUri": uri_of(self.root),
                                           "capabilities": {}})
        for language, warned in (("plaintext", False), ("leafwright", True)):
            with self.subTest(language=language):
                self.client.notify("textDocument/didOpen", {"textDocument": {
                    "uri": uri_of(notes), "languageId": language, "version": 1,
                    "text": notes.read_text()}})
                kinds = {d["code"] for d in self.client.diagnostics(uri_of(notes))}
                self.assertEqual(kinds, {"outside-page"} if warned else set())
                self.client.notify("textDocument/didClose",
                                   {"textDocument": {"uri": uri_of(notes)}})
                self.client.diagnostics(uri_of(notes))  # the publish that the close brings
        self.open(self.source)
        self.assertEqual(self.client.diagnostics(uri_of(self.source)), [])
        self.assertEqual(self.client.close(), 0)

    def open(self, path):
        self.client.notify("textDocument/didOpen", {"textDocument": {
            "uri": uri_of(path), "languageId": "leafwright", "version": 1,
            "text": path.read_text(encoding="cp1252")}})

    def test_conversation(self):
        client, source, chapter = self.client, uri_of(self.source), uri_of(self.chapter)
        before = sorted(p for p in self.root.rglob("*"))
        self.open(self.source)
        self.open(self.chapter)
        self.assertEqual(client.diagnostics(source), [])

        # A typo in the included file's name ends the conversion there.
        lines = self.source.read_text().splitlines()
        include = lines.index("!include chapter.txt")
        client.notify("textDocument/didChange", {
            "textDocument": {"uri": source, "version": 2},
            "contentChanges": [{"range": {"start": {"line": include, "character": 16},
                                          "end": {"line": include, "character": 16}},
                                "text": "x"}]})
        diagnostics = client.diagnostics(source)
        self.assertEqual(len(diagnostics), 1)
        self.assertIn("chapterx.txt", diagnostics[0]["message"])
        self.assertEqual(diagnostics[0]["range"]["start"]["line"], include)

        # Mended again by a full change; then the features.
        client.notify("textDocument/didChange", {
            "textDocument": {"uri": source, "version": 3},
            "contentChanges": [{"text": self.source.read_text()}]})
        self.assertEqual(client.diagnostics(source), [])

        # A typo in a reference of the included file: a warning there with the name meant, whose
        # quick fix replaces just the name; applied, it leaves an empty publish.
        client.notifications.clear()  # the publishes of the changes above, all received
        find = self.chapter.read_text().splitlines().index(
            "The search is %EditFind%: type a word and press the keys of %find%.")
        client.notify("textDocument/didChange", {
            "textDocument": {"uri": chapter, "version": 2},
            "contentChanges": [{"range": {"start": {"line": find, "character": 65},
                                          "end": {"line": find, "character": 65}},
                                "text": "d"}]})
        name = {"start": {"line": find, "character": 61}, "end": {"line": find, "character": 66}}
        [diagnostic] = client.diagnostics(chapter)
        # The kind's code links to its page in the installed author's guide.
        href = diagnostic.pop("codeDescription")["href"]
        self.assertRegex(href, r"^file:///.*/examples/guide/w-reference\.html$")
        self.assertEqual(diagnostic, {
            "range": name, "severity": 2, "code": "reference", "source": "leafwright",
            "message": "unresolved reference '%findd%'; did you mean 'find'?"})
        actions = client.request("textDocument/codeAction", {
            "textDocument": {"uri": chapter},
            "range": {"start": {"line": find, "character": 63},
                      "end": {"line": find, "character": 63}},
            "context": {"diagnostics": []}})["result"]
        self.assertEqual([(a["title"], a["kind"], a["edit"]) for a in actions], [
            ("replace with 'find'", "quickfix",
             {"changes": {chapter: [{"range": name, "newText": "find"}]}})])
        client.notify("textDocument/didChange", {
            "textDocument": {"uri": chapter, "version": 3},
            "contentChanges": [{"range": edit["range"], "text": edit["newText"]}
                               for edit in actions[0]["edit"]["changes"][chapter]]})
        self.assertEqual(client.diagnostics(chapter), [])
        elsewhere = {"start": {"line": 0, "character": 0}, "end": {"line": 0, "character": 3}}
        self.assertEqual(client.request("textDocument/codeAction", {
            "textDocument": {"uri": chapter}, "range": elsewhere,
            "context": {"diagnostics": []}})["result"], [])

        welcome = lines.index("Back to the %top% of this page, or on with @next@.")
        topics = labels(client.request("textDocument/completion",
                                       position_params(source, welcome, 13)))
        self.assertIn("top", topics)
        self.assertIn("find", topics)  # a topic of the included file
        self.assertIn("macros", topics)  # a topic of the associated help
        variables = labels(client.request("textDocument/completion",
                                          position_params(source, welcome, 44)))
        self.assertEqual(variables["product"], "Quoravel")
        self.assertIn("page", variables)
        directives = labels(client.request("textDocument/completion",
                                           position_params(source, include, 1)))
        self.assertEqual(len(directives), 12)
        files = labels(client.request("textDocument/completion",
                                      position_params(source, include, 9)))
        self.assertIn("chapter.txt", files)
        # Neither the entry page nor the source itself nor a list of records is a source to include.
        for other in ("Help.html", "help.txt", "other.lst"):
            self.assertNotIn(other, files)
        associate = lines.index("!associate other.lst ../other/")
        self.assertEqual(set(labels(client.request("textDocument/completion",
                                                   position_params(source, associate, 11)))),
                         {"other.lst"})

        # %top% goes to the "*top" heading, @next@ to its "!def", the include to its file, a
        # heading's command to its line in the host's INI file.
        save = lines.index(":save Save_a_file FileSave save.png")
        ini = self.root / "host" / "Quoravel.ini"
        cases = [
            (welcome, 14, source, lines.index("*top"), 1),
            (welcome, 45, source, lines.index("!def next Forward"), 5),
            (include, 11, chapter, 0, 0),
            (save, 20, uri_of(ini), ini.read_text().splitlines().index("Act1.Name=FileSave"), 10),
            # A topic of the associated help: its record in the list that "!associate" names.
            (lines.index("For macros see %+macros% in the other help."), 18,
             uri_of(self.source.parent / "other.lst"), 0, 0),
        ]
        for line, character, uri, target_line, target_character in cases:
            with self.subTest(line=line, character=character):
                answer = client.request("textDocument/definition",
                                        position_params(source, line, character))["result"]
                self.assertEqual(answer["uri"], uri)
                self.assertEqual(answer["range"]["start"],
                                 {"line": target_line, "character": target_character})

        # Hover: the index record of a topic, the value of a definition, the host's command.
        cases = [
            (welcome, 14, "page: welcome.html\nanchor: 1\ntitle: top"),
            (save + 1, 14, "page: files.html\nanchor: 4\ntitle: Save file\n"
                           "command: (Ctrl+S)\nicon: save.png"),
            (welcome, 45, "value: Forward"),
            (save, 20, "shortcut: Ctrl+S\ncaption: Save_file"),
        ]
        for line, character, text in cases:
            with self.subTest(hover=(line, character)):
                answer = client.request("textDocument/hover",
                                        position_params(source, line, character))["result"]
                self.assertEqual(answer["contents"]["value"], text)

        # @next@ across both files, with and without its "!def" line.
        for declaration, expected in [(True, 4), (False, 3)]:
            places = client.request("textDocument/references", {
                **position_params(source, welcome, 45),
                "context": {"includeDeclaration": declaration}})["result"]
            self.assertEqual(len(places), expected)
        self.assertIn(chapter, {place["uri"] for place in places})

        # Renaming "save" from a use edits its heading and its three marked uses; a name that is
        # already a topic (in any case) is refused.
        edit = client.request("textDocument/rename", {**position_params(source, save + 1, 14),
                                                      "newName": "keep"})["result"]
        self.assertEqual(
            sorted((e["range"]["start"]["line"], e["range"]["start"]["character"], e["newText"])
                   for e in edit["changes"][source]),
            [(save, 1, "keep"), (save + 1, 13, "keep"), (save + 1, 30, "keep"),
             (save + 1, 62, "keep")])
        refused = client.request("textDocument/rename", {**position_params(source, save, 2),
                                                         "newName": "TOP"})
        self.assertEqual(refused["error"]["code"], -32803)

        symbols = client.request("textDocument/documentSymbol",
                                 {"textDocument": {"uri": chapter}})["result"]
        self.assertEqual([s["name"] for s in symbols], ["search.html", "about.html"])
        section = symbols[0]["children"][0]
        self.assertEqual((section["name"], section["detail"]), ("search", "Searching"))
        self.assertEqual([c["name"] for c in section["children"]], ["find"])

        self.assertEqual(client.close(), 0)
        self.assertEqual(sorted(p for p in self.root.rglob("*")), before)  # nothing written

    def test_sources_above_the_workspace_own_nothing(self):
        (self.folder / "outside.txt").write_text(
            "[p.html\n:outsider Outside\n!include examples/orphan.txt\n")
        orphan = self.root / "orphan.txt"
        orphan.write_text("[o.html\n:insider Inside\nSee %\n")
        self.open(orphan)
        topics = labels(self.client.request("textDocument/completion",
                                            position_params(uri_of(orphan), 2, 5)))
        self.assertIn("insider", topics)
        self.assertNotIn("outsider", topics)
        self.assertEqual(self.client.close(), 0)

    def test_a_saved_include_gives_the_file_its_help(self):
        folder = self.root / "later"
        folder.mkdir()
        part = folder / "part.txt"
        part.write_text("[q.html\nSee %\n")
        self.open(part)
        position = position_params(uri_of(part), 1, 5)
        self.assertNotIn("whole", labels(self.client.request("textDocument/completion", position)))
        # The author writes the source that includes the file, and saves it.
        source = folder / "help.txt"
        source.write_text("[p.html\n:whole Whole\n!include part.txt\n")
        self.client.notify("textDocument/didSave", {"textDocument": {"uri": uri_of(source)}})
        self.assertIn("whole", labels(self.client.request("textDocument/completion", position)))
        self.assertEqual(self.client.close(), 0)

    def test_diagnostics_for_each_included_file(self):
        folder = self.root / "included"
        folder.mkdir()
        for name in "abcde":
            (folder / (name + ".txt")).write_text("plain text\n")
        # Lines broken by CR alone; only a line that starts with "!" (blanks aside) includes.
        source = folder / "z.txt"
        source.write_bytes(b"[p.html\r  !include a.txt\rtext ! !include b.txt\r\t!INCLUDE c.txt"
                           b"\r'!include d.txt'\r'!include' e.txt\r")
        self.client.notify("textDocument/didOpen", {"textDocument": {
            "uri": uri_of(source), "languageId": "leafwright", "version": 1,
            "text": source.read_bytes().decode()}})
        # The help's files are published in the order of their paths, the source last here.
        self.client.diagnostics(uri_of(source))
        published = [m["params"]["uri"] for m in self.client.notifications
                     if m.get("method") == "textDocument/publishDiagnostics"]
        self.assertEqual(published, [uri_of(folder / "a.txt"), uri_of(folder / "c.txt")])
        self.assertEqual(self.client.close(), 0)

    def test_messages_keep_quotes_backslashes_and_tabs(self):
        source = self.root / "quotes.txt"
        name = 'a"b\\c\td'
        source.write_text("[p.html\nsee %" + name + "%\n")
        self.open(source)
        [diagnostic] = self.client.diagnostics(uri_of(source))
        self.assertIn("'%" + name + "%'", diagnostic["message"])
        self.assertEqual(self.client.close(), 0)

    def test_malformed_messages_get_errors(self):
        client = self.client
        client.send_raw(b"Content-Length: 9\r\n\r\n{not json")
        self.assertEqual(client.receive()["error"]["code"], -32700)
        client.send_raw(b"Content-Length: 2\r\n\r\n[]")
        self.assertEqual(client.receive()["error"]["code"], -32600)
        answer = client.request("textDocument/definition", {"textDocument": {}})
        self.assertEqual(answer["error"]["code"], -32602)
        answer = client.request("textDocument/codeAction", {
            "textDocument": {"uri": uri_of(self.source)}, "range": {}, "context": {}})
        self.assertEqual(answer["error"]["code"], -32602)
        answer = client.request("no/such/method", {})
        self.assertEqual(answer["error"]["code"], -32601)
        self.assertEqual(client.close(), 0)

    def test_exit_without_shutdown_fails(self):
        self.client.notify("exit", None)
        self.assertEqual(self.client.process.wait(timeout=30), 1)


class JapaneseExample(unittest.TestCase):
    """The Shift_JIS example help: names, values and places after double-byte text."""

    def test_features(self):
        folder = Path(tempfile.mkdtemp())
        try:
            shutil.copytree(EXAMPLES, folder / "examples")
            root = folder / "examples"
            path = root / "help-ja" / "help.txt"
            lines = path.read_text(encoding="cp932").splitlines()
            client = Client(BINARY, root, "--codepage", "932")
            client.request("initialize", {"processId": None, "rootUri": uri_of(root),
                                          "capabilities": {}})
            client.notify("textDocument/didOpen", {"textDocument": {
                "uri": uri_of(path), "languageId": "leafwright", "version": 1,
                "text": "\n".join(lines) + "\n"}})
            uri = uri_of(path)
            # "ソフトの表示機能は%" is ten units before the name.
            use = lines.index("ソフトの表示機能は%表示%で説明します。")
            answer = client.request("textDocument/definition",
                                    position_params(uri, use, 11))["result"]
            self.assertEqual(answer["range"]["start"],
                             {"line": lines.index("|表示 表示 ポップアップ表示"), "character": 1})
            answer = client.request("textDocument/hover", position_params(
                uri, lines.index("これは@製品@のヘルプです。"), 5))["result"]
            self.assertEqual(answer["contents"]["value"], "value: クオラベル")
            symbols = client.request("textDocument/documentSymbol",
                                     {"textDocument": {"uri": uri}})["result"]
            self.assertEqual([s["name"] for s in symbols][:2], ["welcome.html", "files.html"])
            self.assertEqual((symbols[1]["children"][0]["name"],
                              symbols[1]["children"][0]["detail"]), ("ファイル", "ファイルの操作"))
            self.assertEqual(client.close(), 0)
        finally:
            shutil.rmtree(folder)


class ShiftJisPositions(unittest.TestCase):
    """Columns after double-byte characters count UTF-16 units, and a byte without a character
    shows as one U+FFFD; the code page comes from the command line or from the help's settings
    file."""

    RAW = "[p.html\n:save 保存\n日本語の%save%と@x@\n!def x 値\n".encode("cp932") + \
        b"\x85\x40%save%\n" + ":save 二\n保存の%sabe%\n".encode("cp932")

    def setUp(self):
        self.folder = Path(tempfile.mkdtemp())
        self.path = self.folder / "help.txt"
        self.path.write_bytes(self.RAW)

    def tearDown(self):
        shutil.rmtree(self.folder)

    def start(self, options, initialization):
        client = Client(BINARY, self.folder, *options)
        client.request("initialize", {"processId": None, "rootUri": uri_of(self.folder),
                                      "capabilities": {},
                                      "initializationOptions": initialization})
        return client

    def check_positions(self, client):
        # Read from the disk: the editor's own text could not carry the stray byte.
        uri = uri_of(self.path)
        # "日本語の%" is five units before "save"; "と@" puts "x" at unit 12.
        cases = [((2, 6), (1, 1)), ((2, 12), (3, 5)), ((4, 3), (1, 1))]
        for (line, character), target in cases:
            with self.subTest(line=line, character=character):
                answer = client.request("textDocument/definition",
                                        position_params(uri, line, character))["result"]
                self.assertEqual(answer["range"]["start"],
                                 {"line": target[0], "character": target[1]})
        symbols = client.request("textDocument/documentSymbol",
                                 {"textDocument": {"uri": uri}})["result"]
        heading = symbols[0]["children"][0]
        self.assertEqual((heading["name"], heading["detail"]), ("save", "保存"))
        client.notify("textDocument/didSave", {"textDocument": {"uri": uri}})
        return [(d["code"], d["severity"], d["range"], d.get("relatedInformation"))
                for d in client.diagnostics(uri)]

    def test_positions(self):
        client = self.start(["--codepage", "932"], {})
        # Warnings as the file on disk has them: the misspelt name after "保存の%" starts at
        # unit 4; the repeated heading points at the first; the last section, which holds text,
        # waits in vain for its pane entry.
        uri = uri_of(self.path)
        first = {"start": {"line": 1, "character": 0}, "end": {"line": 1, "character": 5}}
        self.assertEqual(self.check_positions(client), [
            ("duplicate-topic", 2,
             {"start": {"line": 5, "character": 0}, "end": {"line": 5, "character": 5}},
             [{"location": {"uri": uri, "range": first}, "message": "first defined here"}]),
            ("navigation", 2,
             {"start": {"line": 5, "character": 0}, "end": {"line": 5, "character": 5}}, None),
            ("reference", 2,
             {"start": {"line": 6, "character": 4}, "end": {"line": 6, "character": 8}}, None)])
        self.assertEqual(client.close(), 0)

    def test_settings_file(self):
        # The code page and the kinds turned off come from the settings file; the editor's
        # warning options come after them and win.
        (self.folder / "leafwright.ini").write_text(
            "[leafwright]\ncodepage = 932\nwarnings = -Wno-duplicate-topic -Wno-reference\n")
        with mock.patch.dict(os.environ, {"LC_ALL": "C"}):  # no lead bytes by default
            client = self.start([], {"warnings": ["-Werror=reference"]})
        self.assertEqual(self.check_positions(client), [
            ("navigation", 2,
             {"start": {"line": 5, "character": 0}, "end": {"line": 5, "character": 5}}, None),
            ("reference", 1,
             {"start": {"line": 6, "character": 4}, "end": {"line": 6, "character": 8}}, None)])
        self.assertEqual(client.close(), 0)


if __name__ == "__main__":
    unittest.main()
