#include "lsp/language_server.h"

#include <atomic>
#include <condition_variable>
#include <cstdio>
#include <filesystem>
#include <iostream>
#include <map>
#include <memory>
#include <mutex>
#include <nlohmann/json.hpp>
#include <optional>
#include <set>
#include <thread>
#include <vector>

#include "base/error.h"
#include "base/product.h"
#include "lsp/code_actions.h"
#include "lsp/completion.h"
#include "lsp/definition.h"
#include "lsp/document_symbols.h"
#include "lsp/document_uris.h"
#include "lsp/help_analysis.h"
#include "lsp/hover.h"
#include "lsp/message_framing.h"
#include "lsp/open_documents.h"
#include "lsp/owning_source.h"
#include "lsp/published_diagnostics.h"
#include "lsp/references.h"
#include "lsp/request_params.h"
#include "platform/disk_interface.h"
#include "platform/memory_release.h"
#include "platform/system_code_page.h"
#include "platform/uri_path.h"
#include "settings/code_page_option.h"
#include "settings/settings_file.h"
#include "settings/warning_options.h"
#include "text/file_uri.h"

namespace {

using json = nlohmann::json;

constexpr int kInternalError = -32603;

// Deeper than any message of the protocol; a deeper one would cost a stack frame per level.
constexpr int kMaxNesting = 64;

// How long the changes must rest after a publish before the memory of the analyses is given back.
constexpr std::chrono::milliseconds kReleaseAfter{500};

bool IsValidId(const json& id) {
  return id.is_string() || id.is_number_integer() || id.is_null();
}

// What the exception being handled says; called in a catch block only.
std::string CurrentFailure() {
  try {
    throw;
  } catch (const std::exception& error) {
    return error.what();
  } catch (...) {
    return "an unknown failure";
  }
}

EditorRange RangeOf(const json& range) {
  const json& start = ObjectField(range, "start");
  const json& end = ObjectField(range, "end");
  return {IntegerField(start, "line"), IntegerField(start, "character"), IntegerField(end, "line"),
          IntegerField(end, "character")};
}

class LanguageServer {
 public:
  LanguageServer(std::ostream& output, std::ostream& errors, platform::FileInterface& files,
                 LanguageServerSettings settings)
      : output_(output),
        errors_(errors),
        files_(files),
        programFolder_(std::move(settings.ProgramFolder)),
        pause_(settings.DiagnosticsPause),
        codePageGiven_(settings.CodePage != 0),
        codePage_(platform::CodePageOf(codePageGiven_ ? settings.CodePage
                                                      : platform::SystemAnsiCodePage())),
        warningOptions_(std::move(settings.WarningOptions)) {}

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
    try {
      while (const auto content = ReadMessage(input)) {
        try {
          Handle(*content);
        } catch (...) {
          // Only an answer that could not be sent escapes (memory ran out): the session goes on.
          Log("a message was left unanswered: " + CurrentFailure());
        }
        if (exitStatus_) return *exitStatus_;
      }
    } catch (const FramingError& error) {
      // The editor restarts a server that ends; one that went on would answer nothing.
      Log(std::string("cannot read the editor's messages: ") + error.what());
    }
    return 1;
  }

 private:
  void Send(const json& message) {
    const std::string text = message.dump(-1, ' ', false, json::error_handler_t::replace);
    std::lock_guard lock(outputMutex_);
    WriteMessage(output_, text);
  }

  // A notification of the worker's; none once the server is shut down.
  void Publish(const std::string& message) {
    std::lock_guard lock(outputMutex_);
    if (!shutDown_) WriteMessage(output_, message);
  }

  // The path of a message's document; none for a document that is no file of this machine
  // ("untitled:", "http:"), which the server leaves alone.
  std::optional<std::string> PathOf(const json& params) {
    return uris_.PathOf(StringField(ObjectField(params, "textDocument"), "uri"));
  }

  // A line on the error stream, which the editor keeps in its log; the worker writes there too.
  void Log(const std::string& text) {
    std::lock_guard lock(errorsMutex_);
    errors_ << kMessagePrefix << text << std::endl;
  }

  void SendError(const json& id, int code, const std::string& message) {
    Send({{"jsonrpc", "2.0"}, {"id", id}, {"error", {{"code", code}, {"message", message}}}});
  }

  void Handle(const std::string& content) {
    if (NestsDeeperThan(content, kMaxNesting)) {
      return SendError(nullptr, kInvalidRequest,
                       "nested deeper than " + std::to_string(kMaxNesting) + " levels");
    }
    const json message = json::parse(content, nullptr, false);
    if (message.is_discarded()) return SendError(nullptr, kParseError, "malformed JSON");
    if (!message.is_object()) return SendError(nullptr, kInvalidRequest, "not a request");
    const auto id = message.find("id");
    if (id != message.end() && !IsValidId(*id)) {
      return SendError(nullptr, kInvalidRequest, "an id must be a string, a number or null");
    }
    const auto method = message.find("method");
    if (method == message.end() || !method->is_string()) {
      return SendError(id == message.end() ? json() : *id, kInvalidRequest, "not a request");
    }
    const auto params = message.find("params");
    const json& paramsValue = params == message.end() ? emptyParams_ : *params;
    if (id == message.end()) {
      try {
        Notify(method->get<std::string>(), paramsValue);
      } catch (...) {
        // A notification gets no answer: a malformed one is dropped, and said so.
        Log("dropped " + method->get<std::string>() + ": " + CurrentFailure());
      }
      return;
    }
    Respond(*id, method->get<std::string>(), paramsValue);
  }

  void Respond(const json& id, const std::string& method, const json& params) {
    try {
      Send({{"jsonrpc", "2.0"}, {"id", id}, {"result", Answer(method, params)}});
    } catch (const RequestError& error) {
      SendError(id, error.Code, error.what());
    } catch (const json::exception& error) {
      SendError(id, kInvalidParams, error.what());
    } catch (const std::exception& error) {
      SendError(id, kInternalError, error.what());
    } catch (...) {
      SendError(id, kInternalError, "the request failed");
    }
  }

  json Answer(const std::string& method, const json& params) {
    if (method == "initialize") return Initialize(params);
    if (!initialized_) throw RequestError(kServerNotInitialized, "the server is not initialized");
    if (shutDown_) throw RequestError(kInvalidRequest, "the server is shut down");
    if (method == "shutdown") return ShutDown();
    if (method == "textDocument/documentSymbol") {
      const auto path = PathOf(params);
      if (!path) return nullptr;
      const auto analysis = AnalysisFor(*path);
      EditorPlaces places(*analysis->Files, uris_, analysis->Code);
      return DocumentSymbols(analysis->Outline(), *path, places);
    }
    if (method == "textDocument/completion") {
      return AtPosition(params, [](const HelpAnalysis& analysis, const std::string& path, int line,
                                   std::size_t column, EditorPlaces& places) {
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
      const bool withDefinition = BoolField(ObjectField(params, "context"), "includeDeclaration");
      return AtPosition(
          params, [withDefinition](const HelpAnalysis& analysis, const std::string& path, int line,
                                   std::size_t column, EditorPlaces& places) {
            return References(analysis, path, line, column, withDefinition, places);
          });
    }
    if (method == "textDocument/rename") {
      const std::string newName = StringField(params, "newName");
      try {
        return AtPosition(params, [&newName](const HelpAnalysis& analysis, const std::string& path,
                                             int line, std::size_t column, EditorPlaces& places) {
          return Rename(analysis, path, line, column, newName, places);
        });
      } catch (const RenameRefused& refusal) {
        throw RequestError(kRequestFailed, refusal.what());
      }
    }
    if (method == "textDocument/codeAction") {
      const auto path = PathOf(params);
      const EditorRange range = RangeOf(ObjectField(params, "range"));
      if (!path) return nullptr;
      const auto analysis = AnalysisFor(*path);
      EditorPlaces places(*analysis->Files, uris_, analysis->Code);
      return QuickFixes(*analysis, *path, range, places);
    }
    throw RequestError(kMethodNotFound, "unknown method " + method);
  }

  // Answers a request about a position of a document from the analysis of its help.
  template <typename Feature>
  json AtPosition(const json& params, Feature feature) {
    const auto path = PathOf(params);
    const json& position = ObjectField(params, "position");
    const int line = IntegerField(position, "line");
    const int character = IntegerField(position, "character");
    if (!path) return nullptr;
    const auto analysis = AnalysisFor(*path);
    EditorPlaces places(*analysis->Files, uris_, analysis->Code);
    const std::size_t column = places.ByteColumnAt(*path, line, character);
    return feature(*analysis, *path, line, column, places);
  }

  void Notify(const std::string& method, const json& params) {
    if (method == "exit") {
      exitStatus_ = shutDown_ ? 0 : 1;
      return;
    }
    if (!initialized_ || shutDown_) return;
    if (method == "textDocument/didOpen") {
      const auto path = PathOf(params);
      const std::string text = StringField(ObjectField(params, "textDocument"), "text");
      if (!path) return;
      documents_.Open(*path, text);
      // The language is the editor's word that the file is a source (a client may leave it out).
      const json& document = ObjectField(params, "textDocument");
      const auto language = document.find("languageId");
      if (language != document.end() && *language == "leafwright") {
        std::lock_guard lock(analysisMutex_);
        openedAsSource_.insert(NormalPath(*path));
      }
      ForgetOwners();
      Schedule(*path);
    } else if (method == "textDocument/didChange") {
      const auto path = PathOf(params);
      const json& changes = ArrayField(params, "contentChanges");
      if (!path) return;
      for (const json& change : changes) ApplyChange(*path, change);
      Schedule(*path);
    } else if (method == "textDocument/didSave") {
      const auto path = PathOf(params);
      if (!path) return;
      ForgetOwners();
      Schedule(*path);
    } else if (method == "textDocument/didClose") {
      const auto path = PathOf(params);
      if (!path) return;
      documents_.Close(*path);
      Schedule(*path);
    }
  }

  json Initialize(const json& params) {
    if (initialized_) throw RequestError(kInvalidRequest, "the server is initialized already");
    if (params.is_object()) ReadInitializeParams(params);
    initialized_ = true;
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

  void ReadInitializeParams(const json& params) {
    const auto root = params.find("rootUri");
    if (root != params.end() && root->is_string()) {
      workspaceFolder_ = FolderPath(PathOfUri(root->get<std::string>()).value_or(""), codePage_);
    }
    const auto options = params.find("initializationOptions");
    if (programFolder_.empty() && options != params.end() && options->is_object()) {
      const auto folder = options->find("programFolder");
      if (folder != options->end() && folder->is_string()) {
        programFolder_ =
            FolderPath(platform::FilePathOfUtf8(folder->get<std::string>()), codePage_);
      }
    }
    std::vector<std::string> warnings;
    if (options != params.end() && options->is_object()) {
      const auto given = options->find("warnings");
      if (given != options->end() && given->is_array()) {
        for (const json& option : *given) {
          if (option.is_string()) warnings.push_back(option.get<std::string>());
        }
      }
    }
    TakeHelpSettings(warnings);
  }

  // The settings file's code page and warning options, before those the editor and the command
  // line give. A settings file that cannot be read is told to the editor and left out.
  void TakeHelpSettings(const std::vector<std::string>& editorWarnings) {
    HelpSettings settings;
    try {
      settings = ReadHelpSettings(files_, ProgramFolder());
    } catch (const LeafwrightError& error) {
      ShowMessage(error.Location() + ": " + error.what());
    }
    if (!codePageGiven_ && !settings.CodePage.empty()) {
      const std::optional<int> codePage = KnownCodePage(settings.CodePage);
      if (codePage) {
        codePage_ = platform::CodePageOf(*codePage);
      } else {
        ShowMessage(ProgramFolder() + kSettingsFileName + ": " +
                    UnknownCodePageMessage(settings.CodePage));
      }
    }
    std::vector<std::string> warnings = std::move(settings.WarningOptions);
    warnings.insert(warnings.end(), editorWarnings.begin(), editorWarnings.end());
    warnings.insert(warnings.end(), warningOptions_.begin(), warningOptions_.end());
    std::lock_guard lock(analysisMutex_);
    kindChoices_ = KindChoicesOf(warnings);
    for (const std::string& source : settings.Sources) {
      settingsSources_.insert(NormalPath(ProgramFolder() + source));
    }
  }

  void ShowMessage(const std::string& message) {
    Send({{"jsonrpc", "2.0"},
          {"method", "window/showMessage"},
          {"params", {{"type", 2}, {"message", message}}}});
  }

  json ShutDown() {
    {
      std::lock_guard lock(outputMutex_);
      shutDown_ = true;
    }
    std::lock_guard lock(workMutex_);
    pending_.clear();
    return nullptr;
  }

  void ApplyChange(const std::string& path, const json& change) {
    if (!change.is_object()) throw RequestError(kInvalidParams, "a change must be an object");
    const std::string text = StringField(change, "text");
    if (!change.contains("range")) return documents_.ReplaceAll(path, text);
    documents_.ReplaceRange(path, RangeOf(ObjectField(change, "range")), text);
  }

  std::string ProgramFolder() const {
    return programFolder_.empty() ? workspaceFolder_ : programFolder_;
  }

  // The analysis of the help that a file belongs to, converted again when a document that it read
  // changed. The stale one goes first: besides the newest, only one that the worker still uses
  // stays alive.
  std::shared_ptr<const HelpAnalysis> AnalysisFor(const std::string& path) {
    std::lock_guard lock(analysisMutex_);
    const unsigned generation = documents_.Generation();
    const std::string& source = OwnerOf(path);
    CurrentAnalysis& current = analyses_[source];
    if (current.Analysis != nullptr && current.Generation == generation) return current.Analysis;
    OpenDocuments::Snapshot documents = documents_.Copy();
    if (current.Analysis == nullptr || !current.Reusable ||
        !ReuseAnalysis(*current.Analysis, documents)) {
      current.Analysis.reset();
      current.Analysis =
          AnalyseHelp(files_, source, std::move(documents),
                      ConvertSettings{.ProgramFolder = ProgramFolder(), .AnsiCodePage = codePage_},
                      kindChoices_);
      current.Reusable = true;
    }
    current.Generation = generation;
    return current.Analysis;
  }

  // Looked up once per file until the disk changes: a save or a newly opened file may add or
  // take away the "!include" line that names it. An analysis read the disk as it was: the next
  // change converts again.
  void ForgetOwners() {
    std::lock_guard lock(analysisMutex_);
    owners_.clear();
    for (auto& [source, current] : analyses_) current.Reusable = false;
  }

  const std::string& OwnerOf(const std::string& path) {
    auto owner = owners_.find(path);
    if (owner == owners_.end()) {
      owner = owners_.emplace(path, OwningSource(files_, path, workspaceFolder_, codePage_)).first;
    }
    return owner->second;
  }

  void Schedule(const std::string& path) {
    {
      std::lock_guard lock(workMutex_);
      pending_.insert(path);
      due_ = std::chrono::steady_clock::now() + pause_;
    }
    workReady_.notify_all();
  }

  // The worker: waits for a pause in the changes, then converts and publishes. Nothing it meets
  // may end the server: a failure leaves the editor its last diagnostics.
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
      try {
        PublishHelpsOf(paths);
      } catch (...) {
        Log("cannot publish diagnostics: " + CurrentFailure());
      }
      lock.lock();
      // The burst of edits is over once no change follows for a moment: what its analyses used
      // goes back to the system then. A change that comes sooner is analysed in that memory
      // instead of faulting in fresh pages, a third of an analysis's time on a large help.
      if (pending_.empty() && !workReady_.wait_for(lock, kReleaseAfter, [this] {
            return stopping_ || !pending_.empty();
          })) {
        platform::ReleaseFreedMemory();
      }
    }
  }

  // Whether a file is one of the help's: named by the settings file, included by a source, or
  // opened by the editor as a source of its own. Without a settings file that names the sources,
  // every file the editor opens is taken as one. Called under analysisMutex_.
  bool InHelp(const std::string& path) {
    const std::string normal = NormalPath(path);
    return settingsSources_.empty() || OwnerOf(path) != path || settingsSources_.contains(normal) ||
           openedAsSource_.contains(normal);
  }

  static std::string NormalPath(const std::string& path) {
    return std::filesystem::path(path).lexically_normal().string();
  }

  void PublishHelpsOf(const std::set<std::string>& paths) {
    std::set<std::string> sources;
    std::set<std::string> outside;
    for (const std::string& path : paths) {
      std::lock_guard analysisLock(analysisMutex_);
      // A text file beside the help that is no part of it is no source full of mistakes.
      (InHelp(path) ? sources.insert(OwnerOf(path)) : outside.insert(path));
    }
    for (const std::string& path : outside) Publish(NoDiagnostics(uris_.UriOf(path)));
    for (const std::string& source : sources) {
      try {
        PublishHelp(source);
      } catch (...) {
        Log("cannot publish the diagnostics of " + source + ": " + CurrentFailure());
      }
    }
  }

  void PublishHelp(const std::string& path) {
    const auto analysis = AnalysisFor(path);
    EditorPlaces places(*analysis->Files, uris_, analysis->Code);
    for (const std::string& message :
         PublishedDiagnostics(*analysis, places, withDiagnostics_[path])) {
      Publish(message);
    }
  }

  std::ostream& output_;
  std::ostream& errors_;
  std::mutex errorsMutex_;
  platform::FileInterface& files_;
  std::mutex outputMutex_;
  std::string programFolder_;
  std::string workspaceFolder_;
  std::chrono::milliseconds pause_;
  bool codePageGiven_;
  // The help's, for every file of the workspace: the command line's, else the settings file's,
  // else the system's. Set before the first document opens, read by the worker afterwards.
  CodePage codePage_;
  std::vector<std::string> warningOptions_;  // the command line's
  const json emptyParams_ = json::object();
  bool initialized_ = false;
  std::atomic<bool> shutDown_ = false;  // set under outputMutex_, so no publish follows its answer
  std::optional<int> exitStatus_;
  OpenDocuments documents_{codePage_};
  DocumentUris uris_;

  std::mutex analysisMutex_;
  KindChoices kindChoices_;
  std::map<std::string, std::string> owners_;
  std::set<std::string> settingsSources_;  // the sources that the settings file names
  std::set<std::string> openedAsSource_;   // the files the editor opened in the help's language
  struct CurrentAnalysis {
    std::shared_ptr<const HelpAnalysis> Analysis;
    unsigned Generation = 0;  // of the documents it stands for
    bool Reusable = true;     // false once the disk may have changed under it
  };
  std::map<std::string, CurrentAnalysis> analyses_;  // by source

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

int RunLanguageServer(std::istream& input, std::ostream& output, std::ostream& errors,
                      platform::FileInterface& files, const LanguageServerSettings& settings) {
  LanguageServer server(output, errors, files, settings);
  return server.Run(input);
}

int RunLanguageServer(std::istream& input, std::ostream& output,
                      const LanguageServerSettings& settings) {
  platform::DiskInterface disk;
  return RunLanguageServer(input, output, std::cerr, disk, settings);
}
