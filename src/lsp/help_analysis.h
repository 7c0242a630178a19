#pragma once

#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include "base/error.h"
#include "convert/diagnostics.h"
#include "convert/leafwright.h"
#include "lsp/editor_document_files.h"
#include "lsp/help_outline.h"
#include "lsp/open_documents.h"
#include "platform/overlay_file_interface.h"

// One help converted in memory over the editor's documents: the tables the conversion filled (as
// far as it came), the error that ended it, and the outline with places.
struct HelpAnalysis {
  std::string SourcePath;
  CodePage Code;                               // of the help's bytes
  std::unique_ptr<EditorDocumentFiles> Files;  // the documents over the disk
  // What the conversion writes, over Files, which keeps only what the editor may ask about.
  std::unique_ptr<platform::OverlayFileInterface> Output;
  Diagnostics Report;
  std::vector<Diagnostic> Warnings;        // what Report collected, taken once the conversion ends
  std::unique_ptr<TLeafwright> Converter;  // none when the source itself cannot be read
  std::optional<LeafwrightError> Error;
  std::vector<std::string> HelpFiles;  // the source, then each included file as first met

  // Read from Files when first asked for: the diagnostics after each change need none of it.
  const HelpOutline& Outline() const;

 private:
  mutable std::once_flag outlineRead_;
  mutable HelpOutline outline_;
};

// The help converted over `base` (the disk) with the editor's documents standing over it;
// `choices` say which warning kinds are reported and which are errors.
std::unique_ptr<HelpAnalysis> AnalyseHelp(platform::FileInterface& base,
                                          const std::string& sourcePath,
                                          OpenDocuments::Snapshot documents,
                                          const ConvertSettings& settings,
                                          const KindChoices& choices = {});

// Whether `analysis` is that of the help over `documents` too, the same base and settings given:
// the edits since touched no file it read, nor a folder it listed (an edit of another help, of a
// file beside the help, or one that was undone). It then reads the new documents from now on.
bool ReuseAnalysis(const HelpAnalysis& analysis, const OpenDocuments::Snapshot& documents);
