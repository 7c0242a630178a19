#include "shell/batch.h"

#include "convert/convert_source.h"
#include "convert/suggestions.h"
#include "text/byte_string.h"

namespace {

// The start topic that the parameter after a source gives it: that parameter without its "-".
std::string StartTopicAfter(const std::vector<std::string>& parameters, std::size_t source) {
  if (source + 1 >= parameters.size()) return {};
  const std::string& next = parameters[source + 1];
  return next.starts_with('-') ? next.substr(1) : std::string();
}

void ReportMissingSource(platform::FileInterface& files, const std::string& parameter,
                         const std::string& sourcePath, Diagnostics& report) {
  if (!report.Enabled()) return;
  const std::string folder = FolderPart(parameter);
  Suggestions names;
  for (const std::string& name : files.FileNames(FolderPart(sourcePath))) names.Add(name);
  std::string closest = names.Closest(parameter.substr(folder.size()));
  if (!closest.empty()) closest = folder + closest;
  // Named by the command line, not by a place in a source.
  Diagnostic missing;
  missing.Kind = DiagnosticKind::Source;
  missing.Message = "'" + parameter + "': no such file, skipped";
  missing.Suggestion = std::move(closest);
  report.Report(std::move(missing));
}

}  // namespace

BatchResult RunBatch(platform::FileInterface& files, const std::vector<std::string>& parameters,
                     const std::string& programFolder, std::ostream* progress, Diagnostics& report,
                     DiagnosticPrinter& printer) {
  const ConvertSettings settings{.ProgramFolder = programFolder,
                                 .FixImageNames = parameters.size() >= 3};
  BatchResult batch;
  std::string& outputFolder = batch.OutputFolder;
  for (std::size_t i = 0; i < parameters.size(); ++i) {
    const std::string& parameter = parameters[i];
    if (!parameter.empty() && parameter.front() == '-') continue;
    // Names are always relative to the program folder, full paths included, and a name that is no
    // file still moves the output folder: the viewer opens the help of the last name given.
    const std::string sourcePath = programFolder + parameter;
    outputFolder = FolderPart(sourcePath);
    if (!files.FileExists(sourcePath)) {
      ReportMissingSource(files, parameter, sourcePath, report);
      printer.Print(report.TakeNew());
      continue;
    }
    const ConversionResult result = ConvertSource(files, sourcePath, StartTopicAfter(parameters, i),
                                                  outputFolder, settings, report);
    printer.Print(report.TakeNew());
    batch.Pages += static_cast<std::size_t>(result.Pages);
    batch.Headings += static_cast<std::size_t>(result.Headings);
    if (progress != nullptr) {
      *progress << parameter << ": " << result.Pages << " pages, " << result.Headings
                << " headings";
      if (report.Enabled()) *progress << ", " << result.Warnings << " warnings";
      *progress << '\n' << std::flush;
    }
  }
  return batch;
}
