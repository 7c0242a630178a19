#include "shell/batch.h"

#include "convert/convert_source.h"
#include "convert/found_path.h"
#include "convert/suggestions.h"
#include "shell/options.h"
#include "text/byte_string.h"

namespace {

// The start topic that the parameter after a source gives it: that parameter without its "-".
std::string StartTopicAfter(const std::vector<std::string>& parameters, std::size_t source) {
  if (source + 1 >= parameters.size()) return {};
  const std::string& next = parameters[source + 1];
  return next.starts_with('-') ? next.substr(1) : std::string();
}

void ReportMissingSource(platform::FileInterface& files, const std::string& parameter,
                         const std::string& programFolder, const CodePage& codePage,
                         Diagnostics& report) {
  const std::string sourcePath = programFolder + parameter;
  if (!report.Enabled()) return;
  const std::string folder = FolderPart(parameter, codePage);
  Suggestions names(codePage);
  for (const std::string& name : files.FileNames(FolderPart(sourcePath, codePage))) names.Add(name);
  std::string closest = names.Closest(parameter.substr(folder.size()));
  if (!closest.empty()) closest = folder + closest;
  // Named by the command line, not by a place in a source.
  Diagnostic missing;
  missing.Kind = DiagnosticKind::Source;
  missing.Message = "'" + parameter + "': no such file, skipped";
  missing.Suggestion = std::move(closest);
  // A full path, or one that names a file from the current folder, was meant as it stands.
  if (parameter.starts_with('/') || files.FileExists(parameter)) {
    missing.NoteMessage = "source names are relative to the program folder '" + programFolder +
                          "', full paths included (--program-folder sets it)";
  }
  report.Report(std::move(missing));
}

// The host takes every parameter after the first source as one of the batch's, so an option
// written there is a start topic or nothing: said, since the user surely meant the option.
void ReportLateOption(const std::string& parameter, Diagnostics& report) {
  if (!report.Enabled() || !IsProgramOption(parameter)) return;
  Diagnostic late;
  late.Kind = DiagnosticKind::Source;
  late.Message = "'" + parameter +
                 "' is taken as a parameter of the batch, not as an option: options come before "
                 "the sources";
  report.Report(std::move(late));
}

}  // namespace

BatchResult RunBatch(platform::FileInterface& files, const std::vector<std::string>& parameters,
                     const std::string& programFolder, bool progress, bool fixImageNames,
                     const CodePage& codePage, Diagnostics& report, DiagnosticPrinter& printer) {
  const ConvertSettings settings{.ProgramFolder = programFolder,
                                 .FixImageNames = fixImageNames || parameters.size() >= 3,
                                 .AnsiCodePage = codePage};
  BatchResult batch;
  std::string& outputFolder = batch.OutputFolder;
  for (std::size_t i = 0; i < parameters.size(); ++i) {
    const std::string& parameter = parameters[i];
    if (!parameter.empty() && parameter.front() == '-') {
      ReportLateOption(parameter, report);
      printer.Print(report.TakeNew());
      continue;
    }
    // Names are always relative to the program folder, full paths included, and a name that is no
    // file still moves the output folder: the viewer opens the help of the last name given.
    const std::string sourcePath = FoundPath(files, programFolder, parameter, {}, report, codePage);
    outputFolder = FolderPart(sourcePath, codePage);
    if (!files.FileExists(sourcePath)) {
      ReportMissingSource(files, parameter, programFolder, codePage, report);
      printer.Print(report.TakeNew());
      continue;
    }
    const ConversionResult result = ConvertSource(files, sourcePath, StartTopicAfter(parameters, i),
                                                  outputFolder, settings, report);
    printer.Print(report.TakeNew());
    batch.Pages += static_cast<std::size_t>(result.Pages);
    batch.Headings += static_cast<std::size_t>(result.Headings);
    if (progress) {
      printer.PrintSummary({parameter, static_cast<std::size_t>(result.Pages),
                            static_cast<std::size_t>(result.Headings),
                            report.Enabled() ? std::optional<int>(result.Warnings) : std::nullopt});
    }
  }
  return batch;
}
