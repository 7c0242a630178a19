/*
 * Checks how a list of arguments becomes options, parameters or a usage error, without running the
 * program. Nearly all tests are tables whose rows go through ParseOptions; a valid row must leave
 * usageError empty, a wrong one must give the exact message. The last test parses twice: the first
 * pass finds where the given options end, then WithSettings joins them with the settings and the
 * result is parsed again.
 */
#include "shell/options.h"

#include <gtest/gtest.h>

namespace {

using Arguments = std::vector<std::string>;

TEST(Options, OptionsEndAtTheFirstParameterOrALoneDoubleDash) {
  struct Row {
    Arguments arguments;
    Arguments parameters;
    bool headless, noViewer, quiet, watch;
  };
  // The two ends differ: a lone "--" is dropped, while a first parameter such as "-intro" is kept.
  // Once the options have ended, "--headless" or "--quiet" is plain text, and so is a single "-".
  const std::vector<Row> rows = {
      {{}, {}, false, false, false, false},
      {{"--headless", "--no-viewer", "--quiet", "a.txt"}, {"a.txt"}, true, true, true, false},
      {{"--watch", "a.txt", "--headless"}, {"a.txt", "--headless"}, false, false, false, true},
      {{"--quiet", "--", "--headless", "-x"}, {"--headless", "-x"}, false, false, true, false},
      {{"--", "--watch"}, {"--watch"}, false, false, false, false},
      {{"-intro", "--quiet"}, {"-intro", "--quiet"}, false, false, false, false},
      // An empty argument ends the options and is skipped as a parameter, so it does not count
      // towards the third parameter either.
      {{"--quiet", "", "a.txt", "", "-"}, {"a.txt", "-"}, false, false, true, false},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(testing::PrintToString(row.arguments));
    const ParsedCommandLine parsed = ParseOptions(row.arguments);
    EXPECT_EQ(parsed.usageError, "");
    EXPECT_EQ(parsed.options.Parameters, row.parameters);
    EXPECT_EQ(parsed.options.Headless, row.headless);
    EXPECT_EQ(parsed.options.NoViewer, row.noViewer);
    EXPECT_EQ(parsed.options.Quiet, row.quiet);
    EXPECT_EQ(parsed.options.Watch, row.watch);
  }
}

TEST(Options, ValuesOfProgramFolderAndCodePage) {
  struct Row {
    Arguments arguments;
    std::string programFolder;
    int codePage;
  };
  // A missing "/" is added to the folder, but a second one is not. The argument after
  // --program-folder is its value even if it looks like an option, so "--quiet" becomes the folder
  // "--quiet/". Code page 0 means none was given, and of two the last one wins.
  const std::vector<Row> rows = {
      {{"a.txt"}, "", 0},
      {{"--program-folder", "/opt/help"}, "/opt/help/", 0},
      {{"--program-folder", "/opt/help/"}, "/opt/help/", 0},
      {{"--program-folder", "rel"}, "rel/", 0},
      {{"--program-folder", "--quiet"}, "--quiet/", 0},
      {{"--codepage", "932"}, "", 932},
      {{"--codepage", "936"}, "", 936},
      {{"--codepage", "949"}, "", 949},
      {{"--codepage", "950"}, "", 950},
      {{"--codepage", "65001"}, "", 65001},
      {{"--codepage", "1252", "--codepage", "932"}, "", 932},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(testing::PrintToString(row.arguments));
    const ParsedCommandLine parsed = ParseOptions(row.arguments);
    EXPECT_EQ(parsed.usageError, "");
    EXPECT_EQ(parsed.options.ProgramFolder, row.programFolder);
    EXPECT_EQ(parsed.options.CodePage, row.codePage);
  }
}

TEST(Options, ServeWatchesOnAPortAndAddress) {
  const Options plain = ParseOptions({"--serve", "a.txt"}).options;
  // --serve switches watching on by itself; no --watch is given.
  EXPECT_TRUE(plain.Serve && plain.Watch);
  // 0 stands for no port given. It cannot be mistaken for a choice, because "--port 0" is a usage
  // error.
  EXPECT_EQ(plain.Port, 0);
  EXPECT_EQ(plain.BindAddress, "127.0.0.1");
  // --bind and --port come before --serve here, so whether they go together can only be judged
  // once all options are read.
  const ParsedCommandLine given =
      ParseOptions({"--bind", "::1", "--port", "65535", "--serve", "a.txt"});
  EXPECT_EQ(given.usageError, "");
  EXPECT_EQ(given.options.Port, 65535);
  EXPECT_EQ(given.options.BindAddress, "::1");
  EXPECT_EQ(given.options.Parameters, Arguments{"a.txt"});
}

TEST(Options, HelpAndVersion) {
  EXPECT_TRUE(ParseOptions({"--help"}).options.Help);
  EXPECT_TRUE(ParseOptions({"--version", "a.txt"}).options.Version);
}

TEST(Options, UsageErrors) {
  struct Row {
    Arguments arguments;
    std::string error;
  };
  // Values are matched strictly: "0932" is refused though its number would be 932, "+80" because
  // of its sign, and 65536 is one past the last port. --bind, unlike --program-folder, refuses a
  // value that looks like an option or a help source, in either letter case, which catches a
  // forgotten address. A misspelt warning kind gets a suggestion that keeps its prefix, as
  // "-Wno-error=imag" gives "-Wno-error=image"; "-Werror" without a kind gets none.
  const std::vector<Row> rows = {
      {{"--frobnicate"}, "unknown option '--frobnicate'"},
      {{"--quiet", "--Quiet"}, "unknown option '--Quiet'"},
      {{"--program-folder=/x"}, "unknown option '--program-folder=/x'"},
      {{"--program-folder"}, "--program-folder needs a value"},
      {{"--program-folder", ""}, "--program-folder needs a folder"},
      {{"--codepage"}, "--codepage needs a value"},
      {{"--codepage", "1251"},
       "--codepage must be one of 932, 936, 949, 950, 65001, 1252, not '1251'"},
      {{"--codepage", "0932"},
       "--codepage must be one of 932, 936, 949, 950, 65001, 1252, not '0932'"},
      {{"--codepage", ""}, "--codepage must be one of 932, 936, 949, 950, 65001, 1252, not ''"},
      {{"--serve", "--port"}, "--port needs a value"},
      {{"--serve", "--port", "0"}, "--port must be a number from 1 to 65535, not '0'"},
      {{"--serve", "--port", "65536"}, "--port must be a number from 1 to 65535, not '65536'"},
      {{"--serve", "--port", "+80"}, "--port must be a number from 1 to 65535, not '+80'"},
      {{"--serve", "--bind", ""}, "--bind needs an address"},
      {{"--serve", "--bind", "--port", "8000", "a.txt"}, "--bind needs an address, not '--port'"},
      {{"--serve", "--bind", "help/help.txt"}, "--bind needs an address, not 'help/help.txt'"},
      {{"--serve", "--bind", "Help.TXT"}, "--bind needs an address, not 'Help.TXT'"},
      {{"--port", "8000", "a.txt"}, "--port and --bind go with --serve"},
      {{"--watch", "--bind", "0.0.0.0"}, "--port and --bind go with --serve"},
      {{"--serve", "--check"}, "--serve cannot go with --check or --lsp"},
      {{"-Wno-links"}, "unknown warning option '-Wno-links'; did you mean '-Wno-link'?"},
      {{"-Werror=refrence"},
       "unknown warning option '-Werror=refrence'; did you mean '-Werror=reference'?"},
      {{"-Wno-error=imag"},
       "unknown warning option '-Wno-error=imag'; did you mean '-Wno-error=image'?"},
      {{"-Wsplitwords"}, "unknown warning option '-Wsplitwords'; did you mean '-Wsplit-words'?"},
      {{"-Werror"}, "unknown warning option '-Werror'"},
      {{"-Werror=", "a.txt"}, "unknown warning option '-Werror='"},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(testing::PrintToString(row.arguments));
    EXPECT_EQ(ParseOptions(row.arguments).usageError, row.error);
  }
}

// Warning options stand among the options, kept in their order; after the first parameter a
// "-W" argument is a parameter like any other ("-TOPIC").
TEST(Options, WarningOptions) {
  // The second -W argument stands after a.txt, so it must end up in Parameters and not in
  // WarningOptions.
  const ParsedCommandLine parsed =
      ParseOptions({"-Wno-link", "--quiet", "-Werror=reference", "a.txt", "-Wno-image"});
  EXPECT_EQ(parsed.usageError, "");
  EXPECT_EQ(parsed.options.WarningOptions, (Arguments{"-Wno-link", "-Werror=reference"}));
  EXPECT_EQ(parsed.options.Parameters, (Arguments{"a.txt", "-Wno-image"}));
}

// The settings' options come first, so that the same option given on the command line wins; the
// settings' sources become the parameters, also after a lone "--" or an empty argument.
TEST(Options, WithSettings) {
  struct Row {
    Arguments given;
    int codePage;
    Arguments warnings;
  };
  const Arguments settings = {"--codepage", "932", "-Wno-link"};
  // In the second row the joined options hold 932 and then 1252, so 1252 wins, while warning
  // options add up in order. In the last row the first "--" is the folder's value and only the
  // second ends the options, so looking for the first "--" would cut the list in the wrong place.
  const std::vector<Row> rows = {
      {{}, 932, {"-Wno-link"}},
      {{"--codepage", "1252", "-Wlink"}, 1252, {"-Wno-link", "-Wlink"}},
      {{"--quiet", "--"}, 932, {"-Wno-link"}},
      {{"--quiet", ""}, 932, {"-Wno-link"}},
      {{"--program-folder", "--", "--"}, 932, {"-Wno-link"}},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(testing::PrintToString(row.given));
    const ParsedCommandLine given = ParseOptions(row.given);
    // optionArguments counts the leading arguments that belong to the options, values included.
    // Only these are passed on, as an ending "--" or empty argument left among them would turn the
    // settings that follow into parameters.
    const Arguments options(row.given.begin(), row.given.begin() + given.optionArguments);
    const ParsedCommandLine parsed =
        ParseOptions(WithSettings(options, settings, {"help/help.txt", "--odd.txt"}));
    // "--odd.txt" has to arrive as a parameter: a source named in the settings is not read as an
    // option, even with leading dashes.
    EXPECT_EQ(parsed.usageError, "");
    EXPECT_EQ(parsed.options.CodePage, row.codePage);
    EXPECT_EQ(parsed.options.WarningOptions, row.warnings);
    EXPECT_EQ(parsed.options.Parameters, (Arguments{"help/help.txt", "--odd.txt"}));
  }
}

}  // namespace
