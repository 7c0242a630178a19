#include "lsp/language_server.h"

#include <chrono>
#include <condition_variable>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <nlohmann/json.hpp>
#include <ostream>
#include <set>
#include <thread>
#include <vector>

#include "lsp/code_actions.h"
#include "lsp/completion.h"
#include "lsp/definition.h"
#include "lsp/diagnostics.h"
#include "lsp/document_symbols.h"
#include "lsp/file_uri.h"
#include "lsp/help_analysis.h"
#include "lsp/hover.h"
#include "lsp/message_framing.h"
#include "lsp/open_documents.h"
#include "lsp/references.h"
#include "platform/disk_interface.h"

namespace {

using json = nlohmann::json;

// JSON-RPC error codes.
constexpr int kParseError = -32700;
constexpr int kInvalidRequest = -32600;
constexpr int kMethodNotFound = -32601;
constexpr int kInvalidParams = -32602;
constexpr int kRequestFailed = -32803;

// How long typing must pause before the help is converted again.
constexpr auto kDiagnosticsPause = std::chrono::milliseconds(200);

struct RequestError {
  int Code;
  std::string Message;
};

class LanguageServer {
 public:
  LanguageServer(std::ostream& output, LanguageServerSettings settings)
      : output_(output), programFolder_(std::move(settings.ProgramFolder)) {}

  ~LanguageServer() {
    {
      std::lock_guard lock(workMutex_);
      stopping_ = true;
    }
    workReady_.notify_all();
    if (worker_.joinable()) worker_.join();
  }

  int Run(std::istream& input) {
    worker_ = std::thread([this] { PublishLoop(); });
    while (const auto content = ReadMessage(input)) {
      Handle(*content);
      if (exitStatus_) return *exitStatus_;
    }
    return 1;
  }

 private:
  void Send(const json& message) {
    SendText(message.dump(-1, ' ', false, json::error_handler_t::replace));
  }

  void SendText(const std::string& message) {
    std::lock_guard lock(outputMutex_);
    WriteMessage(output_, message);
  }

  void SendError(const json& id, int code, const std::string& message) {
    Send({{"jsonrpc", "2.0"}, {"id", id}, {"error", {{"code", code}, {"message", message}}}});
  }

  void Handle(const std::string& content) {
    const json message = json::parse(content, nullptr, false);
    if (message.is_discarded()) return SendError(nullptr, kParseError, "malformed JSON");
    if (!message.is_object() || !message.contains("method") || !message["method"].is_string()) {
      return SendError(message.is_object() ? message.value("id", json()) : json(),
                       kInvalidRequest, "not a request");
    }
    const std::string method = message["method"];
    const json params = message.value("params", json::object());
    if (!message.contains("id")) {
      try {
        Notify(method, params);
      } catch (const std::exception&) {
        // A notification gets no answer; a malformed one is dropped.
      }
      return;
    }
    try {
      Send({{"jsonrpc", "2.0"}, {"id", message["id"]}, {"result", Answer(method, params)}});
    } catch (const RequestError& error) {
      SendError(message["id"], error.Code, error.Message);
    } catch (const json::exception& error) {
      SendError(message["id"], kInvalidParams, error.what());
    }
  }

  json Answer(const std::string& method, const json& params) {
    if (shutDown_) throw RequestError{kInvalidRequest, "the server is shut down"};
    if (method == "initialize") return Initialize(params);
    if (method == "shutdown") {
      shutDown_ = true;
      return nullptr;
    }
    if (method == "textDocument/documentSymbol") {
      const std::string path = PathOf(params);
      const auto analysis = AnalysisFor(path);
      EditorPlaces places(*analysis->Files);
      return DocumentSymbols(analysis->Outline(), path, places);
    }
    if (method == "textDocument/completion") {
      return AtPosition(params, [](const HelpAnalysis& analysis, const std::string& path,
                                   int line, std::size_t column, EditorPlaces& places) {
        return Completions(analysis, path,
                           std::string(places.LineText(path, line).substr(0, column)));
      });
    }
    if (method == "textDocument/definition") {
      return AtPosition(params, [this](const HelpAnalysis& analysis, const std::string& path,
                                       int line, std::size_t column, EditorPlaces& places) {
        return Definition(analysis, ProgramFolder(), path, line, column, places);
      });
    }
    if (method == "textDocument/hover") return AtPosition(params, Hover);
    if (method == "textDocument/references") {
      const bool withDefinition = params["context"]["includeDeclaration"];
      return AtPosition(params, [withDefinition](const HelpAnalysis& analysis,
                                                 const std::string& path, int line,
                                                 std::size_t column, EditorPlaces& places) {
        return References(analysis, path, line, column, withDefinition, places);
      });
    }
    if (method == "textDocument/rename") {
      const std::string newName = params["newName"];
      try {
        return AtPosition(params, [&newName](const HelpAnalysis& analysis,
                                             const std::string& path, int line,
                                             std::size_t column, EditorPlaces& places) {
          return Rename(analysis, path, line, column, newName, places);
        });
      } catch (const RenameRefused& refusal) {
        throw RequestError{kRequestFailed, refusal.what()};
      }
    }
    if (method == "textDocument/codeAction") {
      const std::string path = PathOf(params);
      const auto analysis = AnalysisFor(path);
      EditorPlaces places(*analysis->Files);
      return QuickFixes(*analysis, path, params.at("range"), places);
    }
    throw RequestError{kMethodNotFound, "unknown method " + method};
  }

  // Answers a request about a position of a document from the analysis of its help.
  template <typename Feature>
  json AtPosition(const json& params, Feature feature) {
    const std::string path = PathOf(params);
    const auto analysis = AnalysisFor(path);
    EditorPlaces places(*analysis->Files);
    const int line = params["position"]["line"];
    const std::size_t column = places.ByteColumnAt(path, line, params["position"]["character"]);
    return feature(*analysis, path, line, column, places);
  }

  void Notify(const std::string& method, const json& params) {
    if (method == "exit") {
      exitStatus_ = shutDown_ ? 0 : 1;
    } else if (method == "textDocument/didOpen") {
      const std::string path = PathOf(params);
      documents_.Open(path, params["textDocument"]["text"]);
      Schedule(path);
    } else if (method == "textDocument/didChange") {
      const std::string path = PathOf(params);
      for (const json& change : params["contentChanges"]) ApplyChange(path, change);
      Schedule(path);
    } else if (method == "textDocument/didSave") {
      Schedule(PathOf(params));
    } else if (method == "textDocument/didClose") {
      const std::string path = PathOf(params);
      documents_.Close(path);
      Schedule(path);
    }
  }

  json Initialize(const json& params) {
    if (params.contains("rootUri") && params["rootUri"].is_string()) {
      workspaceFolder_ = PathOfUri(params["rootUri"]);
      if (!workspaceFolder_.empty() && workspaceFolder_.back() != '/') workspaceFolder_ += '/';
    }
    const json options = params.value("initializationOptions", json::object());
    if (programFolder_.empty() && options.is_object() && options.contains("programFolder")) {
      programFolder_ = options["programFolder"];
      if (!programFolder_.empty() && programFolder_.back() != '/') programFolder_ += '/';
    }
    return {{"capabilities",
             {{"textDocumentSync", {{"openClose", true}, {"change", 2}, {"save", true}}},
              {"completionProvider", {{"triggerCharacters", {"%", "@", "#", "!", " "}}}},
              {"definitionProvider", true},
              {"hoverProvider", true},
              {"referencesProvider", true},
              {"renameProvider", true},
              {"codeActionProvider", {{"codeActionKinds", {"quickfix"}}}},
              {"documentSymbolProvider", true}}},
            {"serverInfo", {{"name", "leafwright"}}}};
  }

  void ApplyChange(const std::string& path, const json& change) {
    if (!change.contains("range")) return documents_.ReplaceAll(path, change["text"]);
    const json& range = change["range"];
    documents_.ReplaceRange(path,
                            {range["start"]["line"], range["start"]["character"],
                             range["end"]["line"], range["end"]["character"]},
                            change["text"]);
  }

  static std::string PathOf(const json& params) {
    std::string path = PathOfUri(params.at("textDocument").at("uri"));
    if (path.empty()) throw RequestError{kInvalidParams, "not a file URI"};
    return path;
  }

  std::string ProgramFolder() const {
    return programFolder_.empty() ? workspaceFolder_ : programFolder_;
  }

  // The analysis of the help that a file belongs to, converted again when a document changed.
  std::shared_ptr<const HelpAnalysis> AnalysisFor(const std::string& path) {
    std::lock_guard lock(analysisMutex_);
    const unsigned generation = documents_.Generation();
    const std::string& source = OwnerOf(path);
    std::shared_ptr<const HelpAnalysis>& analysis = analyses_[source];
    if (analysis == nullptr || analysis->Generation != generation) {
      retired_.push_back(std::move(analysis));
      analysis = AnalyseHelp(source, documents_.Copy(), generation,
                             ConvertSettings{ProgramFolder(), false});
    }
    return analysis;
  }

  // Freeing a large help's analysis takes time that its successor's diagnostics need not wait for.
  void FreeRetiredAnalyses() {
    std::vector<std::shared_ptr<const HelpAnalysis>> retired;
    std::lock_guard lock(analysisMutex_);
    retired.swap(retired_);
  }

  // Looked up once per file: the "!include" lines of its neighbours rarely change.
  const std::string& OwnerOf(const std::string& path) {
    auto owner = owners_.find(path);
    if (owner == owners_.end()) {
      platform::DiskInterface disk;
      owner = owners_.emplace(path, OwningSource(disk, path, workspaceFolder_)).first;
    }
    return owner->second;
  }

  void Schedule(const std::string& path) {
    {
      std::lock_guard lock(workMutex_);
      pending_.insert(path);
      due_ = std::chrono::steady_clock::now() + kDiagnosticsPause;
    }
    workReady_.notify_all();
  }

  // The worker: waits for a pause in the changes, then converts and publishes.
  void PublishLoop() {
    std::unique_lock lock(workMutex_);
    while (true) {
      workReady_.wait(lock, [this] { return stopping_ || !pending_.empty(); });
      if (stopping_) return;
      if (workReady_.wait_until(lock, due_, [this] { return stopping_; })) return;
      if (std::chrono::steady_clock::now() < due_) continue;  // changed again meanwhile
      const std::set<std::string> paths = std::move(pending_);
      pending_.clear();
      lock.unlock();
      std::set<std::string> sources;
      for (const std::string& path : paths) {
        std::lock_guard analysisLock(analysisMutex_);
        sources.insert(OwnerOf(path));
      }
      for (const std::string& source : sources) Publish(source);
      FreeRetiredAnalyses();
      lock.lock();
    }
  }

  void Publish(const std::string& path) {
    try {
      const auto analysis = AnalysisFor(path);
      EditorPlaces places(*analysis->Files);
      for (const std::string& message :
           PublishedDiagnostics(*analysis, places, withDiagnostics_[path])) {
        SendText(message);
      }
    } catch (const std::exception&) {
      // The next change tries again; the editor keeps its last diagnostics.
    }
  }

  std::ostream& output_;
  std::mutex outputMutex_;
  std::string programFolder_;
  std::string workspaceFolder_;
  bool shutDown_ = false;
  std::optional<int> exitStatus_;
  OpenDocuments documents_;

  std::mutex analysisMutex_;
  std::map<std::string, std::string> owners_;
  std::map<std::string, std::shared_ptr<const HelpAnalysis>> analyses_;
  std::vector<std::shared_ptr<const HelpAnalysis>> retired_;  // freed after the next publish

  // By source, the files whose last publish had diagnostics; only the worker touches it.
  std::map<std::string, std::set<std::string>> withDiagnostics_;

  std::mutex workMutex_;
  std::condition_variable workReady_;
  std::set<std::string> pending_;
  std::chrono::steady_clock::time_point due_;
  bool stopping_ = false;
  std::thread worker_;
};

}  // namespace

int RunLanguageServer(std::istream& input, std::ostream& output,
                      const LanguageServerSettings& settings) {
  LanguageServer server(output, settings);
  return server.Run(input);
}
