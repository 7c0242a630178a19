#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "base/error.h"
#include "convert/diagnostics.h"
#include "convert/leafwright.h"
#include "lsp/help_outline.h"
#include "lsp/open_documents.h"
#include "platform/overlay_file_interface.h"

// One help converted in memory over the editor's documents: the tables the conversion filled (as
// far as it came), the error that ended it, and the outline with places.
struct HelpAnalysis {
  std::string SourcePath;
  unsigned Generation = 0;  // of the documents it was made from
  std::unique_ptr<platform::OverlayFileInterface> Files;  // the documents over the disk
  Diagnostics Report;
  std::vector<Diagnostic> Warnings;  // what Report collected, taken once the conversion ends
  std::unique_ptr<TLeafwright> Converter;  // none when the source itself cannot be read
  std::optional<LeafwrightError> Error;
  HelpOutline Outline;
};

std::unique_ptr<HelpAnalysis> AnalyseHelp(const std::string& sourcePath,
                                          OpenDocuments::Snapshot documents, unsigned generation,
                                          const ConvertSettings& settings);

// The source that a file belongs to: a source in its folder or a folder above it, up to
// `workspaceFolder`, whose "!include" lines name it; else the file itself.
std::string OwningSource(platform::FileInterface& files, const std::string& path,
                         const std::string& workspaceFolder);
