#include "shell/application.h"

#include <chrono>
#include <exception>
#include <iostream>
#include <thread>

#include "base/error.h"
#include "base/product.h"
#include "platform/code_page.h"
#include "platform/desktop.h"
#include "platform/disk_interface.h"
#include "platform/file_system.h"
#include "platform/viewer.h"
#include "shell/batch.h"
#include "shell/error_report.h"
#include "shell/options.h"
#include "shell/viewer_command.h"
#include "text/byte_string.h"
#include "text/code_page.h"

namespace {

constexpr int kExitSuccess = 0;
constexpr int kExitFailure = 1;
constexpr int kExitUsage = 2;

void ActivateCodePageOf(const Options& options) {
  const int codePage = options.CodePage != 0 ? options.CodePage : platform::SystemAnsiCodePage();
  ActivateCodePage(platform::CodePageOf(codePage));
}

// Waits until no help window is left, then starts the viewer on the help's entry page. The wait
// pauses between passes rather than spinning: a help window may take its time to go.
void OpenInBrowser(const std::string& filePath) {
  const std::string command = ViewerCommand(platform::RegisteredViewerCommand());
  while (platform::HelpWindowFound()) std::this_thread::sleep_for(std::chrono::milliseconds(100));
  platform::StartViewer(command, filePath);
}

// Reports the error that ended the batch. On a desktop the error box follows; the program ends
// once it is closed, since the borderless splash gives the user no way to end it.
int ReportFailure(const LeafwrightError& error, bool desktop) {
  std::cerr << ErrorLine(error) << '\n' << std::flush;
  if (desktop) {
    platform::ShowErrorBox(ErrorBoxText(error), ApplicationTitle(platform::ProgramFile()));
  }
  return kExitFailure;
}

int RunBatchAndViewer(const Options& options, bool desktop) {
  const std::string programFolder = options.ProgramFolder.empty()
                                        ? FolderPart(platform::DefaultProgramFolderPath())
                                        : options.ProgramFolder;
  try {
    platform::DiskInterface disk;
    const std::string outputFolder = RunBatch(disk, options.Parameters, programFolder,
                                              options.Quiet ? nullptr : &std::cerr, std::cerr);
    const std::string entryPage = outputFolder + "Help.html";
    if (desktop && !options.NoViewer) {
      OpenInBrowser(entryPage);
    } else {
      std::cout << entryPage << '\n' << std::flush;
    }
  } catch (const LeafwrightError& error) {
    return ReportFailure(error, desktop);
  } catch (const std::exception& error) {
    // Not raised by the conversion itself (memory, say); still a failure to report, never a crash.
    return ReportFailure(LeafwrightError(error.what()), desktop);
  }
  return kExitSuccess;
}

}  // namespace

int RunApplication(const std::vector<std::string>& arguments) {
  const ParsedCommandLine parsed = ParseOptions(arguments);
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
  ActivateCodePageOf(options);
  const bool desktop = !options.Headless && platform::OpenDesktop();
  if (desktop) {
    platform::ShowSplash();
    platform::CloseHelpWindows();
  }
  return RunBatchAndViewer(options, desktop);
}
