#include "shell/application.h"

#include <algorithm>
#include <chrono>
#include <exception>
#include <iostream>
#include <memory>
#include <thread>

#include "base/error.h"
#include "base/product.h"
#include "lsp/language_server.h"
#include "platform/binary_streams.h"
#include "platform/desktop.h"
#include "platform/disk_interface.h"
#include "platform/file_system.h"
#include "platform/overlay_file_interface.h"
#include "platform/system_code_page.h"
#include "platform/terminal_text.h"
#include "platform/viewer.h"
#include "preview/output_changes.h"
#include "preview/preview_server.h"
#include "settings/settings_file.h"
#include "settings/warning_options.h"
#include "shell/batch.h"
#include "shell/counted.h"
#include "shell/diagnostic_format.h"
#include "shell/diagnostic_printer.h"
#include "shell/error_report.h"
#include "shell/new_help.h"
#include "shell/options.h"
#include "shell/read_recorder.h"
#include "shell/viewer_command.h"
#include "shell/watch_loop.h"
#include "text/byte_string.h"

namespace {

constexpr int kExitSuccess = 0;
constexpr int kExitFailure = 1;
constexpr int kExitUsage = 2;

// Waits until no help window is left, then starts the viewer on the help's entry page. The wait
// pauses between passes rather than spinning: a help window may take its time to go.
void OpenInBrowser(const std::string& filePath) {
  const std::string command = ViewerCommand(platform::RegisteredViewerCommand());
  while (platform::HelpWindowFound()) std::this_thread::sleep_for(std::chrono::milliseconds(100));
  platform::StartViewer(command, filePath);
}

// Reports the error that ended the batch; a check prints it like a warning, in the form the user
// chose. On a desktop the error box follows; the program ends once it is closed, since the
// borderless splash gives the user no way to end it.
int ReportFailure(const LeafwrightError& error, const Options& options, bool desktop,
                  DiagnosticPrinter& printer) {
  printer.PrintFailure(error, options.Check);
  if (desktop) {
    platform::ShowErrorBox(ErrorBoxText(error),
                           ApplicationTitle(platform::ProgramFile(), HelpCodePage(options)));
  }
  return kExitFailure;
}

std::string ProgramFolderOf(const Options& options) {
  return options.ProgramFolder.empty()
             ? FolderPart(platform::DefaultProgramFolderPath(), HelpCodePage(options))
             : options.ProgramFolder;
}

// After a successful run: the viewer on a desktop, the entry page's path otherwise.
void ShowHelp(const Options& options, bool desktop, const std::string& outputFolder) {
  const std::string entryPage = outputFolder + "Help.html";
  if (desktop && !options.NoViewer) {
    OpenInBrowser(entryPage);
  } else {
    std::cout << entryPage << '\n' << std::flush;
  }
}

DiagnosticPrinter PrinterOf(const Options& options) {
  return DiagnosticPrinter(std::cerr, options.JsonDiagnostics, HelpCodePage(options).Number(),
                           platform::StandardErrorIsTerminal());
}

Diagnostics ReportOf(const Options& options) {
  return Diagnostics(!options.NoWarnings, KindChoicesOf(options.WarningOptions));
}

int RunBatchAndViewer(const Options& options, bool desktop) {
  Diagnostics report = ReportOf(options);
  DiagnosticPrinter printer = PrinterOf(options);
  try {
    platform::DiskInterface disk;
    // A check writes into memory what a run would write on disk, and renames nothing.
    platform::OverlayFileInterface overlay(disk);
    platform::FileInterface& files = options.Check ? static_cast<platform::FileInterface&>(overlay)
                                                   : static_cast<platform::FileInterface&>(disk);
    const BatchResult result =
        RunBatch(files, options.Parameters, ProgramFolderOf(options), !options.Quiet,
                 options.FixImageNames, HelpCodePage(options), report, printer);
    disk.SaveOutputRecords();
    if (options.Check) return report.WarningCount() > 0 ? kExitFailure : kExitSuccess;
    const int failing = options.Strict ? report.WarningCount() : report.ErrorKindCount();
    if (failing > 0) {
      const std::size_t count = static_cast<std::size_t>(failing);
      printer.PrintFailure(LeafwrightError(Counted(count, "warning") + " treated as errors"),
                           false);
      return kExitFailure;
    }
    ShowHelp(options, desktop, result.OutputFolder);
  } catch (const LeafwrightError& error) {
    printer.Print(report.TakeNew());
    return ReportFailure(error, options, desktop, printer);
  } catch (const std::exception& error) {
    // Not raised by the conversion itself (memory, say); still a failure to report, never a crash.
    printer.Print(report.TakeNew());
    return ReportFailure(LeafwrightError(error.what()), options, desktop, printer);
  }
  return kExitSuccess;
}

// One run of the batch in the watch: an error ends the run, never the watch. The files it read
// or looked for, up to the error if there is one, are what the next save is looked for in. The
// diagnostics and the error go to `browserTexts` too, in UTF-8, when it is given.
WatchedRun RunWatched(const Options& options, platform::FileInterface& files, bool progress,
                      std::vector<std::string>* browserTexts) {
  const std::string programFolder = ProgramFolderOf(options);
  const CodePage codePage = HelpCodePage(options);
  WatchedRun run;
  // A watched check writes no more than a single one.
  platform::OverlayFileInterface overlay(files);
  ReadRecorder recorder(options.Check ? static_cast<platform::FileInterface&>(overlay) : files);
  Diagnostics report = ReportOf(options);
  DiagnosticPrinter printer = PrinterOf(options);
  if (browserTexts != nullptr) printer.CopyTo(*browserTexts);
  try {
    const BatchResult result = RunBatch(recorder, options.Parameters, programFolder, progress,
                                        options.FixImageNames, codePage, report, printer);
    run.Summary = {result.Pages, result.Headings, false};
    run.OutputFolder = result.OutputFolder;
  } catch (const LeafwrightError& error) {
    printer.Print(report.TakeNew());
    run.Summary.Failed = true;
    run.Error = error;
  } catch (const std::exception& error) {
    printer.Print(report.TakeNew());
    run.Summary.Failed = true;
    run.Error = LeafwrightError(error.what());
  }
  if (browserTexts != nullptr && run.Error) {
    browserTexts->push_back(platform::Utf8Text(ErrorLine(*run.Error), codePage.Number()));
  }
  run.FilesRead = recorder.FilesRead();
  return run;
}

// The folders the batch writes into, one per source parameter, as RunBatch finds them.
std::vector<std::string> OutputFoldersOf(const Options& options) {
  std::vector<std::string> folders;
  const CodePage codePage = HelpCodePage(options);
  for (const std::string& parameter : options.Parameters) {
    if (!parameter.starts_with('-'))
      folders.push_back(FolderPart(ProgramFolderOf(options) + parameter, codePage));
  }
  return folders;
}

// Listens before the first run, so that a taken port ends the program before it converts.
std::unique_ptr<PreviewServer> StartPreview(const Options& options) {
  const PreviewSettings settings{.BindAddress = options.BindAddress,
                                 .Port = options.Port,
                                 .CodePage = HelpCodePage(options).Number()};
  auto server = std::make_unique<PreviewServer>(
      ServedFolders(OutputFoldersOf(options), settings.CodePage), settings);
  if (!server->LoopbackOnly()) {
    std::cerr << kMessagePrefix << "warning: serving on " << options.BindAddress
              << " makes the help readable from the network\n"
              << std::flush;
  }
  return server;
}

// The address of the help's entry page, printed, and opened in the browser on a desktop.
void ShowPreview(const Options& options, bool desktop, const PreviewServer& preview) {
  const std::vector<std::string> folders = OutputFoldersOf(options);
  const std::string url =
      preview.UrlOf((folders.empty() ? std::string() : folders.back()) + "Help.html");
  std::cout << "serving " << url << '\n' << std::flush;
  if (desktop && !options.NoViewer) OpenInBrowser(url);
}

// How a watch starts: the settings file its command line came from (empty when the command line
// names its sources), and whether it starts again after a save of that file, with the help
// shown already.
struct WatchStart {
  std::string SettingsFile;
  bool Again = false;
};

// The batch once as usual, without the splash and the error box, then again after every save of
// a file it read until the user ends the watch; the help is shown after the first run that
// succeeds, or served from the start with --serve, where the browser shows the error too. The
// watch takes over Ctrl+C before the first run, so that it never cuts a write short. Returns
// true when the user ended the watch, false when the settings file was saved.
bool RunWatch(const Options& options, bool desktop, const WatchStart& start) {
  platform::FolderWatch watch;
  platform::DiskInterface disk;
  OutputChanges outputs(disk);
  const std::unique_ptr<PreviewServer> preview = options.Serve ? StartPreview(options) : nullptr;
  // A watch started again shows the help where it is shown already: no new window.
  const bool opensWindows = desktop && !start.Again;
  if (opensWindows && !options.NoViewer) platform::CloseHelpWindows();
  bool helpShown = false;
  // What the browser reloads: the files the run changed, and those the save changed, such as an
  // image that pages show.
  const auto run = [&](bool progress, const std::vector<std::string>& saved) {
    std::vector<std::string> browserTexts;
    WatchedRun watched = RunWatched(options, outputs, progress, preview ? &browserTexts : nullptr);
    if (!watched.Summary.Failed) disk.SaveOutputRecords();
    if (!start.SettingsFile.empty()) watched.FilesRead.push_back(start.SettingsFile);
    if (preview) {
      std::vector<std::string> changed = outputs.TakeChanged();
      changed.insert(changed.end(), saved.begin(), saved.end());
      preview->Publish(changed, std::move(browserTexts));
    }
    return watched;
  };
  const auto show = [&](const WatchedRun& watched) {
    if (helpShown) return;
    if (preview) {
      ShowPreview(options, opensWindows, *preview);
      helpShown = true;
    } else if (!watched.Error && !options.Check) {
      ShowHelp(options, opensWindows, watched.OutputFolder);
      helpShown = true;
    }
  };
  DiagnosticPrinter printer = PrinterOf(options);
  bool settingsSaved = false;
  const auto rebuild = [&](const std::vector<std::string>& saved) -> std::optional<WatchedRun> {
    settingsSaved = std::find(saved.begin(), saved.end(), start.SettingsFile) != saved.end();
    if (settingsSaved) return std::nullopt;
    return run(false, saved);
  };
  WatchedRun firstRun = run(!options.Quiet, {});
  if (firstRun.Error) printer.PrintFailure(*firstRun.Error, options.Check);
  WatchAndRebuild(watch, std::move(firstRun), rebuild, show, ProgramFolderOf(options),
                  !options.Quiet, options.Check, printer);
  if (settingsSaved && !options.Quiet) {
    printer.PrintStatus(std::string(kSettingsFileName) + " changed: the watch starts again");
  }
  return !settingsSaved;
}

// A command line without sources takes the sources and settings of the program folder's settings
// file, when it has one; the language server reads that file itself, from its workspace.
ParsedCommandLine WithHelpSettings(const std::vector<std::string>& arguments,
                                   ParsedCommandLine parsed) {
  const Options& options = parsed.options;
  if (!parsed.usageError.empty() || !options.Parameters.empty() || options.LanguageServer ||
      options.Help || options.Version || !options.NewHelp.empty()) {
    return parsed;
  }
  platform::DiskInterface disk;
  const std::string folder = ProgramFolderOf(options);
  try {
    const HelpSettings settings = ReadHelpSettings(disk, folder);
    const std::vector<std::string> given(arguments.begin(),
                                         arguments.begin() + parsed.optionArguments);
    ParsedCommandLine combined =
        ParseOptions(WithSettings(given, SettingsOptions(settings), settings.Sources));
    if (!combined.usageError.empty()) {
      combined.usageError = folder + kSettingsFileName + ": " + combined.usageError;
    }
    if (!settings.Sources.empty()) combined.settingsFile = folder + kSettingsFileName;
    return combined;
  } catch (const LeafwrightError& error) {
    parsed.usageError = ErrorLine(error).substr(std::string_view(kMessagePrefix).size());
    return parsed;
  }
}

// A watch whose sources come from the settings file starts again with the file's new settings
// after each save of it; when the file no longer reads, it says why and keeps the settings it had.
int WatchHelp(const std::vector<std::string>& arguments, ParsedCommandLine parsed, bool desktop) {
  WatchStart start{parsed.settingsFile};
  while (!RunWatch(parsed.options, desktop, start)) {
    ParsedCommandLine reread = WithHelpSettings(arguments, ParseOptions(arguments));
    if (reread.usageError.empty() && reread.settingsFile.empty()) {
      reread.usageError = start.SettingsFile + ": no source: the watch keeps its settings";
    }
    if (reread.usageError.empty()) {
      parsed = std::move(reread);
    } else {
      PrinterOf(parsed.options).PrintFailure(LeafwrightError(reread.usageError), false);
    }
    start.Again = true;
  }
  return kExitSuccess;
}

}  // namespace

int RunApplication(const std::vector<std::string>& arguments) {
  const ParsedCommandLine parsed = WithHelpSettings(arguments, ParseOptions(arguments));
  if (!parsed.usageError.empty()) {
    std::cerr << kMessagePrefix << parsed.usageError << '\n' << UsageText() << std::flush;
    return kExitUsage;
  }
  const Options& options = parsed.options;
  if (options.Help) {
    std::cout << UsageText() << std::flush;
    return kExitSuccess;
  }
  if (options.Version) {
    std::cout << kProductLine << '\n' << std::flush;
    return kExitSuccess;
  }
  if (!options.NewHelp.empty()) {
    return WriteNewHelp(ProgramFolderOf(options), options.NewHelp, options.CodePage);
  }
  if (options.LanguageServer) {
    platform::UseBinaryStandardStreams();
    return RunLanguageServer(std::cin, std::cout,
                             {.ProgramFolder = options.ProgramFolder,
                              .CodePage = options.CodePage,
                              .WarningOptions = options.WarningOptions});
  }
  // A check runs for editors and CI: it opens no window.
  const bool desktop = !options.Headless && !options.Check && platform::OpenDesktop();
  if (options.Watch) {
    try {
      return WatchHelp(arguments, parsed, desktop);
    } catch (const std::exception& error) {
      // The system refused the watch itself (no inotify instance left, say).
      PrinterOf(options).PrintFailure(LeafwrightError(error.what()), false);
      return kExitFailure;
    }
  }
  if (desktop) {
    platform::ShowSplash();
    platform::CloseHelpWindows();
  }
  return RunBatchAndViewer(options, desktop);
}
