#pragma once

#include <string>
#include <string_view>

#include "convert/help_tables.h"
#include "convert/image_names.h"

// Where a page stands in the reading sequence, as the second conversion knows it. kNoNeighbour
// stands for a neighbour that the page does not have.
struct PagePlace {
  static constexpr std::string_view kNoNeighbour = "-";

  std::string_view Previous;
  std::string_view Next;
  int Number;  // 0-based; the first page shows no number
  // Whether the page is in the reading sequence: the main page or one after it.
  bool InSequence = true;
  // Whether the previous page is the one of "!mainend", whose own next link writes nothing.
  bool FollowsSequenceEnd = false;
  std::string_view SequenceStart = {};  // the page of "!main"; empty when the help has none
};

// What a conversion met that a check may want to see: a name it could not resolve or an image
// that the line shows. Its views hold while it is handed over.
struct InlineFinding {
  // Stray: a "%" that opens no reference, or an "@" that ends the line; both drop bytes. Also an
  // "@" that no "@" closes, with a blank behind it: the page gains "@@" at the end of the line.
  // Neighbour: "@prev@" or "@next@" waiting for the page's neighbour, and in the second
  // conversion, one that writes nothing because the page is outside the reading sequence (Name is
  // the page where the sequence starts, empty when the help has none).
  // SequenceEnd: an "@prev@" that links back to the end of the sequence (Name is that page).
  // Empty: a "%#" reference to a command that no heading shows: it writes "<B></B>".
  enum class What { Reference, Variable, Image, Stray, Neighbour, SequenceEnd, Empty };
  What Kind;
  std::string_view Name;     // as the second conversion looks it up; the file name for an image
  std::string_view Written;  // the markup as the line writes it ("%#instal%", "@prev@")
  std::size_t Offset;        // of the markup's first byte in the line
  // For a name the first conversion writes back: where the second meets its "%" or "@" in the
  // converted line.
  std::size_t WrittenBackAt;
};

// Takes what a conversion finds, as it finds it, in the order of the line.
class InlineFindings {
 public:
  virtual void Found(const InlineFinding& finding) = 0;

 protected:
  ~InlineFindings() = default;
};

// The inline markup of text lines: "%topic%" references, "@name@" variables, "$" line breaks, and
// "#" lines that stay as they are. Every text line is converted twice: first by the scan, when
// only what stands above it is known, then by the linking pass with the whole index, the page's
// neighbours and its number. Whatever the first conversion cannot resolve it writes back so that
// the second tries again.
class InlineConverter {
 public:
  InlineConverter(const HelpTables& tables, ImageNameFixer& images)
      : tables_(tables), images_(images) {}

  // With `findings`, also tells what it could not resolve and which images the line shows.
  std::string FirstConversion(std::string_view trimmedLine, InlineFindings* findings = nullptr);
  std::string SecondConversion(std::string_view trimmedLine, const PagePlace& place,
                               InlineFindings* findings = nullptr);
  // False when a conversion gives the line back as it stands: it has no mark and is no "#" line.
  static bool HasMarkup(std::string_view trimmedLine);

  const HelpTables& Tables() const { return tables_; }

  // The running number of "@num@", which "@numrest@" sets to 1; the linking pass goes on from
  // where the scan left it.
  int Counter = 0;

 private:
  struct Record {
    std::string value;
    bool fromCaption = false;
  };
  Record LookUp(const std::string& name, bool associationOnly) const;
  void Find(InlineFinding::What kind, std::string_view name, std::string_view written,
            std::size_t writtenBackAt = 0);
  void FindUnresolvedVariable(const std::string& name, std::size_t writtenBackAt);
  void FindStray(std::size_t end);
  void FindNeighbour(std::string_view neighbour, const PagePlace& place, std::size_t writtenBackAt);
  std::string_view Markup() const;

  std::string ConvertLine(std::string_view line, const PagePlace& place);
  // The two resolutions: each appends what the name stands for to `result`.
  void ResolveVariable(std::string name, const PagePlace& place, std::string& result);
  void ResolveReference(std::string name, std::string& result);

  const HelpTables& tables_;
  ImageNameFixer& images_;
  InlineFindings* findings_ = nullptr;  // set while a conversion reports
  bool writesBack_ = false;             // whether it is the first conversion
  std::string_view line_;               // the line being converted
  std::size_t markupStart_ = 0;         // the first byte of the markup being resolved
  std::size_t markupEnd_ = 0;           // and its last
};
