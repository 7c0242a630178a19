#pragma once

#include <memory>
#include <string>
#include <vector>

#include "convert/html_keeper.h"
#include "convert/scan_state.h"
#include "text/string_list.h"

class SourceReader;

// What the command line tells every converter.
struct ConvertSettings {
  std::string ProgramFolder;   // ends with a path delimiter; anchors "shortcut" and "actionstring"
  bool FixImageNames = false;  // a third command-line parameter switches on the image-name fixing
};

// The converter of one help source: Create, ScanSource, LinkPages, then the driver writes
// NaviLines as "Navi.html" and calls SaveFiles.
class TLeafwright {
 public:
  // Create: loads the source's lines; raises "Cannot open file %s".
  TLeafwright(const std::string& sourcePath, ConvertSettings settings);
  virtual ~TLeafwright();
  TLeafwright(const TLeafwright&) = delete;
  TLeafwright& operator=(const TLeafwright&) = delete;

  void ScanSource(const std::string& StartTopic, const std::string& OutputFolder);
  void LinkPages();
  void SaveFiles(const std::string& OutputFolder);

  // The inline markup conversion of one trimmed line. Empty neighbour names and page number 0 in
  // the first conversion (the scan), the real ones in the second (the linking pass).
  std::string ConvertLine(const std::string& line, const std::string& previousPage,
                          const std::string& nextPage, int pageNumber);

  void AddPage(const std::string& fileName);
  void AddNaviPage(const std::string& fileName);
  THTMLKeeper* CurrentPage() const;
  THTMLKeeper* CurrentNaviPage() const;

  void LoadShortcuts(const std::string& path, const std::string& section);
  void LoadCaptions(const std::string& path);

  std::string MainPage;
  std::string MainEndPage;
  int Counter = 0;
  TStringList Source;
  TStringList Shortcuts;
  TStringList Captions;
  TStringList Definitions;
  TStringList Associations;
  std::vector<std::unique_ptr<THTMLKeeper>> Pages;
  std::vector<std::unique_ptr<THTMLKeeper>> NaviPages;
  TStringList NaviLines;
  TStringList IndexEntries;

  int HeadingsScanned = 0;  // heading lines met by ScanSource, for the progress line

 private:
  // The branches of ScanSource, each entered with the current line's tokens.
  void HandlePageMarker(ScanState& state, const Tokens& tokens);
  void HandleRawLine(ScanState& state, const std::string& trimmedLine);
  void HandleTextLine(ScanState& state, const std::string& trimmedLine);
  void HandleHeading(ScanState& state, const Tokens& tokens);
  void HandleDirective(ScanState& state, const Tokens& tokens, SourceReader& reader);

  // The two resolutions of ConvertLine: each appends what the name stands for to `result`.
  void ResolveVariable(std::string name, const std::string& previousPage,
                       const std::string& nextPage, int pageNumber, std::string& result);
  void ResolveReference(std::string name, std::string& result);

  // Renames "HelpImg/<name>" to its lower-case name, when switched on and safe.
  void FixImageName(const std::string& imageName);

  std::string sourcePath_;
  ConvertSettings settings_;
};
