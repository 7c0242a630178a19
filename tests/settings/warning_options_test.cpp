/*
 * Checks the warning options from their spelling to their effect. IsWarningOption judges one
 * option, KindChoicesOf folds a list of them into the sets Off and Errors, and Diagnostics applies
 * those sets to what is reported. The names come from kWarningKinds, so a kind added there is
 * tested without a change here.
 */
#include "settings/warning_options.h"

#include <gtest/gtest.h>

namespace {

using Kinds = std::set<DiagnosticKind>;

TEST(WarningOptions, EveryKindNameIsAccepted) {
  for (const WarningKind& row : kWarningKinds) {
    const std::string_view name = row.Name;
    SCOPED_TRACE(name);
    EXPECT_EQ(KindNamed(name), row.Kind);
    for (const char* form : {"-W", "-Wno-", "-Werror=", "-Wno-error="}) {
      EXPECT_TRUE(IsWarningOption(form + std::string(name)));
    }
  }
  // A bare prefix names no kind, names are case-sensitive, and "no-" has its place before
  // "error=", not after it.
  for (const char* wrong : {"-W", "-Wno-", "-Werror", "-Werror=", "-Wlinks", "-WLink", "--Wlink",
                            "-Wno-error-link", "-Werror=no-link"}) {
    EXPECT_FALSE(IsWarningOption(wrong)) << wrong;
  }
}

// The two sets are kept apart: "-Wno-reference" after "-Werror=reference" turns the kind off but
// leaves it in Errors. In the other order "-Werror=" turns the kind on again. An unknown name such
// as "-Wbogus" is passed over.
TEST(WarningOptions, ALaterOptionWins) {
  struct Row {
    std::vector<std::string> options;
    Kinds off;
    Kinds errors;
  };
  using enum DiagnosticKind;
  const std::vector<Row> rows = {
      {{}, {}, {}},
      {{"-Wno-link", "-Wno-image"}, {Link, Image}, {}},
      {{"-Wno-link", "-Wlink"}, {}, {}},
      {{"-Werror=reference", "-Wno-reference"}, {Reference}, {Reference}},
      {{"-Wno-reference", "-Werror=reference"}, {}, {Reference}},
      {{"-Werror=path", "-Wno-error=path"}, {}, {}},
      {{"-Wbogus", "-Wno-path"}, {Path}, {}},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(testing::PrintToString(row.options));
    const KindChoices choices = KindChoicesOf(row.options);
    EXPECT_EQ(choices.Off, row.off);
    EXPECT_EQ(choices.Errors, row.errors);
  }
}

// The collector drops the kinds turned off and marks those made errors, which still count as
// warnings.
TEST(WarningOptions, TheCollectorAppliesTheChoices) {
  // Image is off, Link is an error and Reference is left alone, so three reports leave two, in the
  // order they came.
  Diagnostics report(true, KindChoicesOf({"-Wno-image", "-Werror=link"}));
  for (const DiagnosticKind kind :
       {DiagnosticKind::Image, DiagnosticKind::Link, DiagnosticKind::Reference}) {
    Diagnostic diagnostic;
    diagnostic.Place = {"help.txt", 1, 1};
    diagnostic.Kind = kind;
    diagnostic.Message = "m";
    report.Report(diagnostic);
  }
  const std::vector<Diagnostic> reported = report.TakeNew();
  // The lines below index both entries, so a wrong size must end the test here.
  ASSERT_EQ(reported.size(), 2u);
  EXPECT_EQ(reported[0].Kind, DiagnosticKind::Link);
  EXPECT_TRUE(reported[0].AsError);
  EXPECT_FALSE(reported[1].AsError);
  EXPECT_EQ(report.WarningCount(), 2);
  EXPECT_EQ(report.ErrorKindCount(), 1);
}

}  // namespace
