/*
 * Reads the command line into Options, or into the text of a usage error at the first mistake.
 * ParseOptions takes options up to the first argument that is none, then checks which ones go
 * together, completes the program folder and keeps the rest as parameters. WithSettings arranges a
 * settings file's options, the given ones and the sources in the order that ParseOptions reads,
 * where a later value replaces an earlier one. IsProgramOption asks the same parser, so there is
 * no second list of option names to keep.
 */
#include "shell/options.h"

#include <string_view>

#include "platform/file_system.h"
#include "platform/system_code_page.h"
#include "settings/code_page_option.h"
#include "settings/warning_options.h"
#include "text/byte_string.h"

namespace {

// A folder given on the command line stands for the program's own folder, which ends with a
// delimiter, the system's own ("\" on Windows); FolderPart keeps the whole text exactly when it
// already does.
std::string WithTrailingDelimiter(const std::string& folder, const CodePage& codePage) {
  // With "/" as the delimiter, "docs" becomes "docs/" and "docs/" stays. The code page matters
  // because the second byte of a Shift_JIS character can have the value of "\".
  return FolderPart(folder, codePage) == folder ? folder : folder + platform::PathDelimiters()[0];
}

// A TCP port from 1 to 65535 in plain digits; 0 for anything else.
int PortNumber(const std::string& value) {
  // Five digits make at most 99999, so the sum below cannot overflow an int. "00080" gives 80,
  // while "0" gives 0 and is refused like any other bad value.
  if (value.empty() || value.size() > 5) return 0;
  int port = 0;
  for (const char c : value) {
    if (c < '0' || c > '9') return 0;
    port = port * 10 + (c - '0');
  }
  return port <= 65535 ? port : 0;
}

// What follows "--bind" when its value was left out: the next option, or a source file.
bool IsAddressLike(const std::string& value) {
  // Only tells a left-out value from a given one: "localhost" and "::1" pass, "--port" and
  // "help.txt" do not. Whether the address can be listened on is not tested here.
  return !value.empty() && !value.starts_with('-') &&
         value.find_first_of("/\\") == std::string::npos &&
         !AsciiLowerCase(value).ends_with(".txt");
}

// "--" counts as an option too, so the parser's loop reaches its branch for it. A start topic such
// as "-intro" does not count.
bool IsOption(const std::string& argument) {
  return argument.starts_with("--") || argument.starts_with("-W");
}

}  // namespace

ParsedCommandLine ParseOptions(const std::vector<std::string>& arguments) {
  ParsedCommandLine parsed;
  Options& options = parsed.options;
  bool bindGiven = false;
  std::size_t i = 0;
  // The first argument that is no option ends the options for good: in "help.txt --quiet" both are
  // parameters.
  for (; i < arguments.size() && IsOption(arguments[i]); ++i) {
    const std::string& option = arguments[i];
    if (option == "--") {
      // Steps over the "--" so that it does not become a parameter.
      ++i;
      break;
    }
    const bool takesValue = option == "--program-folder" || option == "--codepage" ||
                            option == "--port" || option == "--bind" || option == "--new";
    // The branches below read arguments[++i] without a test of their own and rely on this one. An
    // option that takes a value must be named in `takesValue` as well as have its branch.
    if (takesValue && i + 1 == arguments.size()) {
      parsed.usageError = option + " needs a value";
      return parsed;
    }
    if (option == "--program-folder") {
      const std::string& folder = arguments[++i];
      if (folder.empty()) {
        parsed.usageError = "--program-folder needs a folder";
        return parsed;
      }
      options.ProgramFolder = folder;
    } else if (option == "--codepage") {
      const std::string& value = arguments[++i];
      const std::optional<int> codePage = KnownCodePage(value);
      if (!codePage) {
        parsed.usageError = UnknownCodePageMessage(value);
        return parsed;
      }
      options.CodePage = *codePage;
    } else if (option == "--port") {
      const std::string& value = arguments[++i];
      options.Port = PortNumber(value);
      // 0 means both a bad number and no port given, so a bad one has to stop here or it would
      // pass as not given.
      if (options.Port == 0) {
        parsed.usageError = "--port must be a number from 1 to 65535, not '" + value + "'";
        return parsed;
      }
    } else if (option == "--bind") {
      options.BindAddress = arguments[++i];
      if (!IsAddressLike(options.BindAddress)) {
        parsed.usageError = "--bind needs an address";
        if (!options.BindAddress.empty()) {
          parsed.usageError += ", not '" + options.BindAddress + "'";
        }
        return parsed;
      }
      bindGiven = true;
    } else if (option == "--serve") {
      options.Serve = true;
      // Serving includes watching, whether or not --watch is given as well.
      options.Watch = true;
    } else if (option == "--headless") {
      options.Headless = true;
    } else if (option == "--no-viewer") {
      options.NoViewer = true;
    } else if (option == "--lsp") {
      options.LanguageServer = true;
    } else if (option == "--quiet") {
      options.Quiet = true;
    } else if (option == "--watch") {
      options.Watch = true;
    } else if (option == "--no-warnings") {
      options.NoWarnings = true;
    } else if (option == "--strict") {
      options.Strict = true;
    } else if (option == "--check") {
      options.Check = true;
    } else if (option == "--fix-image-names") {
      options.FixImageNames = true;
    } else if (option == "--diagnostics=json") {
      options.JsonDiagnostics = true;
    } else if (option == "--diagnostics=text") {
      // Lets a later option take back an earlier "--diagnostics=json", such as one from the
      // settings.
      options.JsonDiagnostics = false;
    } else if (option.starts_with("-W")) {
      if (!IsWarningOption(option)) {
        parsed.usageError = "unknown warning option '" + option + "'";
        const std::string closest = ClosestWarningOption(option);
        if (!closest.empty()) parsed.usageError += "; did you mean '" + closest + "'?";
        return parsed;
      }
      options.WarningOptions.push_back(option);
    } else if (option == "--new") {
      options.NewHelp = arguments[++i];
      // An empty name could not be told from no --new at all.
      if (options.NewHelp.empty()) {
        parsed.usageError = "--new needs a folder";
        return parsed;
      }
    } else if (option == "--help") {
      options.Help = true;
    } else if (option == "--version") {
      options.Version = true;
    } else {
      parsed.usageError = "unknown option '" + option + "'";
      return parsed;
    }
  }
  // Tested after the loop, so the order does not matter: "--port 8080 --serve" passes although the
  // port comes first.
  if (!options.Serve && (options.Port != 0 || bindGiven)) {
    parsed.usageError = "--port and --bind go with --serve";
    return parsed;
  }
  if (options.Serve && (options.Check || options.LanguageServer)) {
    parsed.usageError = "--serve cannot go with --check or --lsp";
    return parsed;
  }
  // The folder's bytes are read in the code page, which an option after it may name.
  if (!options.ProgramFolder.empty()) {
    options.ProgramFolder = WithTrailingDelimiter(options.ProgramFolder, HelpCodePage(options));
  }
  // The "--" itself is not counted: "--quiet -- a.txt" gives 1, as "--quiet a.txt" does.
  parsed.optionArguments = i > 0 && arguments[i - 1] == "--" ? i - 1 : i;
  for (; i < arguments.size(); ++i) {
    // Empty arguments are dropped, so they take no place among the sources and topics.
    if (!arguments[i].empty()) options.Parameters.push_back(arguments[i]);
  }
  return parsed;
}

std::vector<std::string> WithSettings(const std::vector<std::string>& givenOptions,
                                      const std::vector<std::string>& settingsOptions,
                                      const std::vector<std::string>& sources) {
  // The settings come first so that the given options win: "--codepage 932" from the settings and
  // "--codepage 1252" from the command line leave 1252. Neither list may hold a "--" of its own,
  // or ParseOptions would take everything after it as parameters.
  std::vector<std::string> combined = settingsOptions;
  combined.insert(combined.end(), givenOptions.begin(), givenOptions.end());
  // Keeps a source whose name begins with "--" or "-W" from being read as an option.
  combined.push_back("--");
  combined.insert(combined.end(), sources.begin(), sources.end());
  return combined;
}

// Written by hand beside the parser: a new option in ParseOptions, or a changed default, needs its
// line here too.
const char* UsageText() {
  return "usage: leafwright [OPTION]... [SOURCE [-TOPIC]]...\n"
         "Converts Quoravel help sources into HTML help in each source's folder.\n"
         "SOURCE names are relative to the program folder; -TOPIC after a SOURCE is its start\n"
         "topic; a third parameter of any kind switches on the fixing of image names, as\n"
         "--fix-image-names does.\n"
         "Without SOURCE, the sources and settings of leafwright.ini in the program\n"
         "folder are used; options given win over its settings.\n"
         "\n"
         "  --program-folder DIR  the folder where SOURCE names and the host files are\n"
         "                        found, standing for the program's own folder (default:\n"
         "                        the current folder; on Windows the program's folder)\n"
         "  --codepage N          the ANSI code page: 932, 936, 949, 950, 65001 or 1252\n"
         "                        (default: the system's)\n"
         "  --headless            open no window; print the path of the help's entry page\n"
         "  --no-viewer           neither wait for help windows nor start the viewer\n"
         "  --quiet               print no progress lines\n"
         "  --watch               after the run, convert again whenever a file that it\n"
         "                        read changes, until Ctrl+C\n"
         "  --serve               watch, and serve the help to the browser on 127.0.0.1,\n"
         "                        where pages reload by themselves and show warnings\n"
         "  --port N              the port of --serve (default: the first free from 8080)\n"
         "  --bind ADDR           the address --serve listens on (default: 127.0.0.1)\n"
         "  --lsp                 serve the Language Server Protocol on stdin and stdout\n"
         "  --no-warnings         report no mistakes of the help\n"
         "  --strict              write everything, then fail when there were warnings\n"
         "  --check               convert in memory, write nothing; fail on any warning\n"
         "  --diagnostics=json    warnings and errors as JSON objects, one per line\n"
         "  --fix-image-names     rename the images that pages name in HelpImg/ to their\n"
         "                        lower-case names, as a third parameter does\n"
         "  -Wno-KIND             report no warnings of the kind (e.g. -Wno-link)\n"
         "  -Werror=KIND          warnings of the kind fail the run, as --strict does\n"
         "  --new FOLDER          write a starter help into FOLDER and leafwright.ini\n"
         "  --help                print this text and exit\n"
         "  --version             print the version and exit\n"
         "  --                    end of options\n";
}

bool IsProgramOption(const std::string& argument) {
  // The parser accepts "--" without an error, so it has to be ruled out here.
  if (!IsOption(argument) || argument == "--") return false;
  // The parser stays the one place that knows the options: an option alone parses, or lacks only
  // its value.
  return !ParseOptions({argument}).usageError.starts_with("unknown option");
}

// 0 stands for no --codepage. ParseOptions calls this only after its loop, when a --codepage
// anywhere among the options has been read.
CodePage HelpCodePage(const Options& options) {
  return platform::CodePageOf(options.CodePage != 0 ? options.CodePage
                                                    : platform::SystemAnsiCodePage());
}
