/*
 * Drives one converter, which lives for this call only, through the steps in order and reads the
 * page and heading counts off it at the end.
 */
#include "convert/convert_source.h"

ConversionResult ConvertSource(platform::FileInterface& files, const std::string& sourcePath,
                               const std::string& startTopic, const std::string& outputFolder,
                               const ConvertSettings& settings, Diagnostics& report) {
  // `report` may already hold warnings from before this call, so the result gives the difference.
  const int warningsBefore = report.WarningCount();
  TLeafwright converter(files, sourcePath, settings, report);
  converter.ScanSource(startTopic, outputFolder);
  converter.SaveNavigationPane(outputFolder);
  converter.LinkPages(outputFolder);
  converter.SaveNavigationPages(outputFolder);
  converter.CheckLinks();
  return {static_cast<int>(converter.Pages().Pages.size()), converter.HeadingCount(),
          report.WarningCount() - warningsBefore};
}
