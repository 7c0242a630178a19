#include "lsp/language_server.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <nlohmann/json.hpp>
#include <sstream>
#include <thread>
#include <vector>

#include "lsp/message_framing.h"
#include "platform/memory_file_interface.h"
#include "platform/system_code_page.h"

namespace {

using Json = nlohmann::json;

constexpr const char* kHelp = "/h/help.txt";
constexpr const char* kHelpUri = "file:///h/help.txt";

std::string Frame(const std::string& body) {
  return "Content-Length: " + std::to_string(body.size()) + "\r\n\r\n" + body;
}

std::string Request(int id, const std::string& method, const Json& params) {
  return Frame(Json{{"jsonrpc", "2.0"}, {"id", id}, {"method", method}, {"params", params}}.dump());
}

std::string Notification(const std::string& method, const Json& params) {
  return Frame(Json{{"jsonrpc", "2.0"}, {"method", method}, {"params", params}}.dump());
}

const std::string kInitialize = Request(0, "initialize", {{"rootUri", "file:///h/"}});
const std::string kShutDownAndExit =
    Request(999, "shutdown", nullptr) + Notification("exit", nullptr);

Json Position(const std::string& uri, int line, int character) {
  return {{"textDocument", {{"uri", uri}}},
          {"position", {{"line", line}, {"character", character}}}};
}

Json With(Json object, const std::string& key, const Json& value) {
  object[key] = value;
  return object;
}

struct Session {
  int Status = 0;
  std::vector<Json> Messages;
  std::string Errors;

  // The answer to a request.
  const Json& Answer(int id) const {
    for (const Json& message : Messages) {
      if (message.contains("id") && message["id"] == id && !message.contains("method"))
        return message;
    }
    static const Json kNone;
    ADD_FAILURE() << "no answer to request " << id;
    return kNone;
  }
  int ErrorCode(int id) const {
    const Json& answer = Answer(id);
    return answer.contains("error") ? answer["error"]["code"].get<int>() : 0;
  }
};

class LanguageServerTest : public ::testing::Test {
 protected:
  LanguageServerTest() {
    files_.Put(kHelp, "[p.html\n:top Top\n!def version 1.0\nSee %top% and @version@.\n");
  }

  // Runs the server on the bytes; the diagnostics are published as soon as they are due.
  Session Run(const std::string& bytes) {
    std::istringstream input(bytes);
    std::ostringstream output;
    std::ostringstream errors;
    Session session;
    session.Status =
        RunLanguageServer(input, output, errors, files_, {"/h/", std::chrono::milliseconds(0)});
    std::istringstream written(output.str());
    while (const auto content = ReadMessage(written))
      session.Messages.push_back(Json::parse(*content));
    session.Errors = errors.str();
    return session;
  }

  platform::MemoryFileInterface files_;
};

// Editors send documents that are no file of this machine (a new unsaved buffer is
// "untitled:Untitled-1"): they are left alone, and the session goes on.
TEST_F(LanguageServerTest, DocumentsWithoutAFilePathAreLeftAlone) {
  const std::string uris[] = {"untitled:Untitled-1", "http://x/a.txt", "file://",
                              "file://host/h/help.txt", "file:///h/help%00.txt"};
  std::string bytes = kInitialize;
  int id = 0;
  for (const std::string& uri : uris) {
    const Json document = {{"uri", uri}};
    const int hover = ++id;
    const int symbols = ++id;
    bytes += Notification("textDocument/didOpen",
                          {{"textDocument", {{"uri", uri}, {"text", "[p.html\nSee %x%\n"}}}}) +
             Notification("textDocument/didChange",
                          {{"textDocument", document}, {"contentChanges", {{{"text", "y"}}}}}) +
             Notification("textDocument/didSave", {{"textDocument", document}}) +
             Request(hover, "textDocument/hover", Position(uri, 1, 5)) +
             Request(symbols, "textDocument/documentSymbol", {{"textDocument", document}}) +
             Notification("textDocument/didClose", {{"textDocument", document}});
  }
  const Session session = Run(
      bytes + Request(100, "textDocument/documentSymbol", {{"textDocument", {{"uri", kHelpUri}}}}) +
      kShutDownAndExit);
  EXPECT_EQ(session.Status, 0);
  for (int i = 1; i <= id; ++i) EXPECT_EQ(session.Answer(i)["result"], nullptr) << i;
  EXPECT_EQ(session.Answer(100)["result"][0]["name"], "p.html");
}

// An editor keys its documents by the URI it sent: each form comes back as it was sent, and a
// file the editor never named gets the one form of its path.
TEST_F(LanguageServerTest, DocumentsAreAnsweredByTheUrisTheEditorSent) {
  files_.Put(kHelp, "[p.html\n:top Top\n!include inc.txt\nSee %top% and %other%.\n");
  files_.Put("/h/inc.txt", ":other Other\n");
  const std::string forms[] = {kHelpUri, "file://localhost/h/help.txt", "file:///h/%68elp.txt",
                               "file:///h/help%2Etxt"};
  for (const std::string& uri : forms) {
    SCOPED_TRACE(uri);
    const Session session =
        Run(kInitialize + Request(1, "textDocument/definition", Position(uri, 3, 5)) +
            Request(2, "textDocument/definition", Position(uri, 3, 16)) +
            Request(3, "textDocument/references",
                    With(Position(uri, 1, 2), "context", {{"includeDeclaration", true}})) +
            Request(4, "textDocument/rename", With(Position(uri, 3, 5), "newName", "start")) +
            kShutDownAndExit);
    EXPECT_EQ(session.Answer(1)["result"]["uri"], uri);
    EXPECT_EQ(session.Answer(2)["result"]["uri"], "file:///h/inc.txt");
    for (const Json& place : session.Answer(3)["result"]) EXPECT_EQ(place["uri"], uri);
    EXPECT_EQ(session.Answer(3)["result"].size(), 2u);
    EXPECT_EQ(session.Answer(4)["result"]["changes"][uri].size(), 2u);
  }
}

// Copying or writing a deeply nested value recurses once per level: such a message is refused
// before it is parsed, and so is an id that cannot be given back.
TEST_F(LanguageServerTest, DeepOrOddMessagesAreRefused) {
  const std::string deepParams = R"({"jsonrpc":"2.0","id":1,"method":"x","params":)" +
                                 std::string(200000, '[') + std::string(200000, ']') + "}";
  const std::string deepId = R"({"jsonrpc":"2.0","method":"x","id":)" + std::string(80000, '[') +
                             std::string(80000, ']') + "}";
  const std::string cases[] = {deepParams, deepId, R"({"jsonrpc":"2.0","id":{"a":1},"method":"x"})",
                               R"({"jsonrpc":"2.0","id":true,"method":"x"})",
                               R"({"jsonrpc":"2.0","id":[1],"method":"x"})"};
  for (const std::string& body : cases) {
    SCOPED_TRACE(body.substr(0, 60));
    const Session session = Run(kInitialize + Frame(body) + Request(7, "shutdown", nullptr));
    const Json& refusal = session.Messages.at(1);
    EXPECT_EQ(refusal["id"], nullptr);
    EXPECT_EQ(refusal["error"]["code"], -32600);
    EXPECT_EQ(session.Answer(7)["result"], nullptr);  // answered on
  }
}

// Each field a request or a notification reads is checked; a missing one is named.
TEST_F(LanguageServerTest, MissingFieldsAreNamed) {
  const Json document = {{"uri", kHelpUri}};
  const Json range = {{"start", {{"line", 0}, {"character", 0}}}, {"end", {{"line", 0}}}};
  const struct {
    const char* method;
    Json params;
    const char* field;
  } cases[] = {
      {"textDocument/hover", {{"textDocument", document}}, "position"},
      {"textDocument/hover",
       {{"textDocument", document}, {"position", {{"line", 1}}}},
       "character"},
      {"textDocument/hover",
       {{"textDocument", document}, {"position", {{"line", "1"}, {"character", 1}}}},
       "line"},
      {"textDocument/definition", {{"textDocument", Json::object()}}, "uri"},
      {"textDocument/completion", {{"position", {{"line", 1}, {"character", 1}}}}, "textDocument"},
      {"textDocument/rename", Position(kHelpUri, 3, 5), "newName"},
      {"textDocument/references", Position(kHelpUri, 3, 5), "context"},
      {"textDocument/references", With(Position(kHelpUri, 3, 5), "context", Json::object()),
       "includeDeclaration"},
      {"textDocument/codeAction", {{"textDocument", document}, {"range", range}}, "character"},
      {"textDocument/codeAction", {{"textDocument", document}}, "range"},
      {"textDocument/hover", Json::array(), "textDocument"},
  };
  std::string bytes = kInitialize;
  int id = 0;
  for (const auto& c : cases) bytes += Request(++id, c.method, c.params);
  const Session session = Run(bytes + kShutDownAndExit);
  id = 0;
  for (const auto& c : cases) {
    const Json& answer = session.Answer(++id);
    SCOPED_TRACE(answer.dump());
    EXPECT_EQ(answer["error"]["code"], -32602);
    EXPECT_NE(answer["error"]["message"].get<std::string>().find(std::string("'") + c.field + "'"),
              std::string::npos);
  }
  EXPECT_EQ(session.Status, 0);
}

// A notification that lacks a field is dropped whole; the document stays as it was.
TEST_F(LanguageServerTest, MalformedChangesLeaveTheDocumentAlone) {
  const Json document = {{"uri", kHelpUri}};
  const char* changes[] = {
      R"({})",
      R"({"contentChanges": [{"range": {}, "text": "x"}]})",
      R"({"contentChanges": [{"range": {"start": {"line": 0}, "end": {"line": 0}}, "text": "x"}]})",
      R"({"contentChanges": [{"range": {"start": {"line": 0, "character": 0},
                                        "end": {"line": 0, "character": 0}}}]})",
      R"({"contentChanges": [7]})",
  };
  std::string bytes =
      kInitialize +
      Notification("textDocument/didOpen",
                   {{"textDocument", {{"uri", kHelpUri}, {"text", "[p.html\n:top Top\n"}}}});
  for (const char* change : changes) {
    bytes +=
        Notification("textDocument/didChange", With(Json::parse(change), "textDocument", document));
  }
  bytes += Notification("textDocument/didOpen", {{"textDocument", document}});
  const Session session =
      Run(bytes + Request(1, "textDocument/documentSymbol", {{"textDocument", document}}) +
          kShutDownAndExit);
  EXPECT_EQ(session.Answer(1)["result"][0]["name"], "p.html");
  // Each one dropped is said on the error stream, which the editor keeps in its log.
  std::istringstream errors(session.Errors);
  std::vector<std::string> dropped;
  for (std::string line; std::getline(errors, line);) {
    dropped.push_back(line.substr(0, line.find(": ", line.find("dropped"))));
  }
  std::vector<std::string> expected(5, "leafwright: dropped textDocument/didChange");
  expected.push_back("leafwright: dropped textDocument/didOpen");
  EXPECT_EQ(dropped, expected);
}

// The settings file's code page is read as "--codepage" is, and one that names none is shown.
TEST_F(LanguageServerTest, SettingsCodePageIsCheckedAsTheCommandLineChecksIt) {
  files_.Put("/h/leafwright.ini", "[leafwright]\ncodepage = 932x\n");
  const Session session = Run(kInitialize + kShutDownAndExit);
  ASSERT_FALSE(session.Messages.empty());
  const auto shown = std::find_if(
      session.Messages.begin(), session.Messages.end(),
      [](const Json& message) { return message.value("method", "") == "window/showMessage"; });
  ASSERT_NE(shown, session.Messages.end());
  EXPECT_EQ((*shown)["params"]["message"],
            "/h/leafwright.ini: --codepage must be one of 932, 936, 949, 950, 65001, 1252, not "
            "'932x'");
}

TEST_F(LanguageServerTest, SessionRules) {
  const Json symbols = {{"textDocument", {{"uri", kHelpUri}}}};
  const Session session =
      Run(Request(1, "textDocument/documentSymbol", symbols) + Request(2, "shutdown", nullptr) +
          kInitialize + Request(3, "initialize", Json::object()) +
          Request(4, "textDocument/documentSymbol", symbols) +
          Notification("textDocument/didOpen",
                       {{"textDocument", {{"uri", kHelpUri}, {"text", "[p.html\n%x%\n"}}}}) +
          Request(5, "shutdown", nullptr) + Request(6, "textDocument/documentSymbol", symbols) +
          Notification("textDocument/didChange", {{"textDocument", {{"uri", kHelpUri}}},
                                                  {"contentChanges", {{{"text", "%y%"}}}}}) +
          Notification("exit", nullptr));
  EXPECT_EQ(session.ErrorCode(1), -32002);
  EXPECT_EQ(session.ErrorCode(2), -32002);
  EXPECT_EQ(session.ErrorCode(3), -32600);
  EXPECT_EQ(session.Answer(4)["result"][0]["name"], "p.html");
  EXPECT_EQ(session.ErrorCode(6), -32600);
  EXPECT_EQ(session.Status, 0);
  // Nothing is published after the answer to "shutdown".
  const auto shutDown =
      std::find_if(session.Messages.begin(), session.Messages.end(),
                   [](const Json& message) { return message.value("id", Json()) == 5; });
  ASSERT_NE(shutDown, session.Messages.end());
  for (auto message = shutDown; message != session.Messages.end(); ++message) {
    EXPECT_FALSE(message->contains("method")) << message->dump();
  }
}

// A frame that cannot be read ends the session with status 1 and says why; no later message is
// taken for a request.
TEST_F(LanguageServerTest, UnreadableFrameEndsTheSession) {
  const Session session =
      Run(kInitialize + "Content-Length: abc\r\n\r\n{}" + Request(1, "shutdown", nullptr));
  EXPECT_EQ(session.Status, 1);
  EXPECT_EQ(session.Messages.size(), 1u);  // the answer to "initialize"
  EXPECT_NE(session.Errors.find("leafwright: cannot read the editor's messages: "),
            std::string::npos)
      << session.Errors;
}

// A new name must leave the help as it was but for the name: no line of its own, no heading mark,
// nothing the code page cannot write.
TEST_F(LanguageServerTest, RenameRefusesNamesThatBreakTheHelp) {
  const std::string names[] = {"a\n[evil.html", "a\rb",  std::string("a\0b", 3),     "#top2",
                               "+top2",         "]top2", "\xE5\x90\x8D\xE5\x89\x8D", ""};
  std::string bytes = kInitialize;
  int id = 0;
  for (const std::string& name : names) {
    bytes += Request(++id, "textDocument/rename", With(Position(kHelpUri, 3, 5), "newName", name));
  }
  bytes += Request(100, "textDocument/rename", With(Position(kHelpUri, 3, 5), "newName", "start"));
  const Session session = Run(bytes + kShutDownAndExit);
  for (int i = 1; i <= id; ++i) EXPECT_EQ(session.ErrorCode(i), -32803) << names[i - 1];
  EXPECT_EQ(session.Answer(100)["result"]["changes"][kHelpUri].size(), 2u);
}

// Completion shows each name once, as the host's files write it; hover tells a command's keys as
// a heading shows them, in a heading and in a reference alike.
TEST_F(LanguageServerTest, HostCommandsAsTheHostWritesThem) {
  files_.Put(kHelp,
             "!shortcut host.ini Keys\n!actionstring host.def\n!def prev Back\n[p.html\n"
             ":top Top EditCut\nSee %top% and %EditCut% @prev@ %\n@\n");
  files_.Put("/h/host.ini", "[Keys]\nCount=1\nAct1.Name=EditCut\nAct1.Shortcut=C__088\n");
  files_.Put("/h/host.def",
             "object M {\r\n  form {\r\n    action EditCut \"Cu&t\"\r\n"
             "    action FilePrint \"&Print\"\r\n  }\r\n}\r\n");
  const Session session =
      Run(kInitialize + Request(1, "textDocument/completion", Position(kHelpUri, 5, 32)) +
          Request(2, "textDocument/completion", Position(kHelpUri, 6, 1)) +
          Request(3, "textDocument/hover", Position(kHelpUri, 4, 10)) +
          Request(4, "textDocument/hover", Position(kHelpUri, 5, 16)) + kShutDownAndExit);
  const auto labels = [&](int id) {
    std::vector<std::string> labels;
    for (const Json& item : session.Answer(id)["result"]) labels.push_back(item["label"]);
    return labels;
  };
  // FilePrint has no shortcut: only its caption file spells it.
  EXPECT_EQ(labels(1), (std::vector<std::string>{"top", "EditCut", "FilePrint"}));
  EXPECT_EQ(labels(2), (std::vector<std::string>{"prev", "next", "page", "num"}));
  for (int id : {3, 4}) {
    const Json& hover = session.Answer(id)["result"];
    ASSERT_TRUE(hover.is_object()) << id;
    EXPECT_TRUE(
        hover["contents"]["value"].get<std::string>().starts_with("shortcut: Ctrl+X\ncaption: "))
        << hover.dump();
  }
}

// A server reads its workspace in one code page, the command line's or the settings file's, and
// keeps it to itself: two servers of different code pages in one process, on two threads, each
// answer as they answer alone.
TEST(LanguageServerCodePages, TwoServersOnTwoThreadsKeepTheirOwnCodePage) {
  // "保存" in Shift_JIS; code page 1252 reads its four bytes as four characters.
  const std::string source = "[p.html\n:\x95\xDB\x91\xB6 Save\nSee %\x95\xDB\x91\xB6%.\n";
  const auto symbolOf = [&](int codePage) {
    platform::MemoryFileInterface files;
    files.Put(kHelp, source);
    std::istringstream input(
        kInitialize +
        Request(1, "textDocument/documentSymbol", {{"textDocument", {{"uri", kHelpUri}}}}) +
        kShutDownAndExit);
    std::ostringstream output;
    std::ostringstream errors;
    RunLanguageServer(input, output, errors, files,
                      {.ProgramFolder = "/h/",
                       .DiagnosticsPause = std::chrono::milliseconds(0),
                       .CodePage = codePage});
    std::istringstream written(output.str());
    while (const auto content = ReadMessage(written)) {
      const Json message = Json::parse(*content);
      if (message.value("id", Json()) == 1) {
        return message["result"][0]["children"][0]["name"].get<std::string>();
      }
    }
    return std::string("no answer");
  };
  const std::string shiftJis = "\xE4\xBF\x9D\xE5\xAD\x98";                 // 保存
  const std::string western = "\xE2\x80\xA2\xC3\x9B\xE2\x80\x98\xC2\xB6";  // •Û‘¶
  ASSERT_EQ(symbolOf(932), shiftJis);
  ASSERT_EQ(symbolOf(1252), western);
  constexpr int kRounds = 10;
  std::vector<std::string> first(kRounds), second(kRounds);
  std::thread one([&] {
    for (std::string& name : first) name = symbolOf(932);
  });
  std::thread other([&] {
    for (std::string& name : second) name = symbolOf(1252);
  });
  one.join();
  other.join();
  EXPECT_EQ(first, std::vector<std::string>(kRounds, shiftJis));
  EXPECT_EQ(second, std::vector<std::string>(kRounds, western));
}

}  // namespace
