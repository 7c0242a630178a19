/*
 * Writes a starter help: its source, an entry page and a settings file, in Japanese for code page
 * 932 and in English otherwise. WriteNewHelp checks the folder, looks for the host's files, lets
 * NewHelpFiles build the texts in UTF-8 and converts them in memory. Folders and files are made
 * only after each path has proved free and each text has converted, so a refusal up to then leaves
 * the disk as it was. Source and EntryPage name the same pages and frames and have to change
 * together.
 */
#include "shell/new_help.h"

#include <filesystem>
#include <iostream>
#include <optional>

#include "base/error.h"
#include "base/product.h"
#include "convert/host_files.h"
#include "convert/list_files.h"
#include "platform/disk_interface.h"
#include "platform/system_code_page.h"
#include "platform/text_encoding.h"
#include "text/byte_string.h"

namespace {

// The exit statuses the documentation gives (docs/command-line.md).
constexpr int kExitSuccess = 0;
constexpr int kExitFailure = 1;
// For a FOLDER that PlainFolder refuses; an existing file, a failed conversion or a failed write
// ends with kExitFailure.
constexpr int kExitUsage = 2;

// The host's files where a real install keeps them, and where the bundled examples do.
constexpr const char* kHostFolders[] = {"", "host/"};
// FindHost reads this section and Source writes its name after "!shortcut", so the starter names
// the section in which the command was found.
constexpr const char* kShortcutSection = "Shortcuts";

// Each starter text in English and in Japanese.
struct Words {
  // Both tables below fill these fields by position, and all have the same type: a text out of
  // place still compiles and a missing last one becomes a null pointer. Add a field at the same
  // place in both.
  const char* contents;
  const char* title;
  const char* back;
  const char* forward;
  const char* welcome;
  const char* welcomeText;
  // Source puts a heading's command after its title with one space, as in "|command A_command
  // FileSave", so a title is one word with "_" for its spaces.
  const char* basics;
  const char* basicsText;
  const char* firstSteps;
  const char* firstStepsText;
  const char* nextSteps;
  // Refers to "first-steps", the name that Source gives that heading; renaming it there means
  // changing this text in both tables.
  const char* nextStepsText;
  const char* more;
  const char* tips;
  const char* tipsText;
  const char* questions;
  const char* questionsText;
  const char* command;
  const char* commandText;
  const char* end;
  const char* endText;
  // Written only when no host command was found, in place of the two lines that name the host's
  // files.
  const char* hostComment;
};

constexpr Words kEnglish = {
    "Contents",
    "Help",
    "Back",
    "Forward",
    "Welcome",
    "This help was started by leafwright --new: write your own pages in help.txt. Read on with "
    "@next@.",
    "The_basics",
    "What the program is for, in a few lines.",
    "First_steps",
    "The first thing a reader does.",
    "Next_steps",
    "What comes after %first-steps%.",
    "More",
    "Tips",
    "Things worth knowing.",
    "Questions",
    "What readers ask.",
    "A_command",
    "A heading that names a command of the host shows its caption and keys.",
    "End_of_the_help",
    "End of the help.",
    "##<!-- The host's files go in the program folder: with Quoravel.ini and Quoravel.def there, "
    "add the lines \"!shortcut Quoravel.ini Shortcuts\" and \"!actionstring Quoravel.def\", and a "
    "heading such as \":save Saving FileSave\" shows the command's caption and keys. -->",
};

// Must stay UTF-8 in this source file, since WriteNewHelp hands the text to Utf8ToCodePage as
// such.
constexpr Words kJapanese = {
    "目次",
    "ヘルプ",
    "前へ",
    "次へ",
    "ようこそ",
    "このヘルプは leafwright --new で作りました。help.txt にページを書いてください。続きは@next@。",
    "基本",
    "このソフトでできることを数行で説明します。",
    "はじめに",
    "最初にすることです。",
    "次に",
    "%first-steps%の次にすることです。",
    "さらに",
    "ヒント",
    "知っておくと便利なことです。",
    "よくある質問",
    "よく聞かれることです。",
    "コマンド",
    "ホストのコマンドを示す見出しには、その名前とキーが出ます。",
    "ヘルプの終わり",
    "ヘルプの終わりです。",
    "##<!-- ホストのファイルはプログラムフォルダーに置きます。Quoravel.ini と Quoravel.def "
    "があれば「!shortcut Quoravel.ini Shortcuts」「!actionstring Quoravel.def」の行を加え、"
    "「:save 保存 FileSave」のような見出しでコマンドの名前とキーを示せます。 -->",
};

// The charset has to match the bytes that WriteNewHelp makes for code page 932; for other code
// pages the page names none.
std::string PageHead(int codePage) {
  return codePage == 932 ? "#<HTML><HEAD><META HTTP-EQUIV=\"Content-Type\" CONTENT=\"text/html; "
                           "charset=Shift_JIS\"></HEAD><BODY>\n"
                         : "#<HTML><BODY>\n";
}

// Joins the parts in the order the help needs them: the lines for the contents, the host's files,
// the definitions, then one "[" section for each page. Lines end with a bare "\n" here, which
// NewHelpFiles turns into CR LF for the whole text.
std::string Source(int codePage, const NewHelpHost& host) {
  const Words& w = codePage == 932 ? kJapanese : kEnglish;
  const std::string meta = codePage == 932
                               ? "<META HTTP-EQUIV=\"Content-Type\" CONTENT=\"text/html; "
                                 "charset=Shift_JIS\">"
                               : "";
  const std::string head = PageHead(codePage);
  std::string s = "##<HTML><HEAD>" + meta + "<TITLE>" + w.contents + "</TITLE></HEAD><BODY>\n";
  s += std::string("##<P><B>") + w.title + "</B></P>\n";
  if (host.Command.empty()) {
    s += std::string(w.hostComment) + "\n";
  } else {
    // With the files found in "host/", the lines read "!shortcut host/Quoravel.ini Shortcuts" and
    // "!actionstring host/Quoravel.def".
    s += "!shortcut " + host.ShortcutFile + " " + kShortcutSection + "\n";
    s += "!actionstring " + host.CaptionFile + "\n";
  }
  s += "!def sub_open [-]&nbsp;\n!def sub_close [+]&nbsp;\n!def no_sub &nbsp;&nbsp;&nbsp;&nbsp;\n"
       "!def sub_item &nbsp;&nbsp;&nbsp;&nbsp;&nbsp;&nbsp;\n";
  // The pages and the welcome text use these two names as @prev@ and @next@, so the definitions
  // come before the first page.
  s += std::string("!def prev ") + w.back + "\n!def next " + w.forward + "\n";
  s += "!index1 '<B>%s</B>'\n\n";
  s += "[topic.html\n#<HTML><HEAD>" + meta + "<TITLE>" + w.title +
       "</TITLE></HEAD>\n#<FRAMESET COLS=\"220,*\">\n#<FRAME SRC=\"Navi.html\" NAME=\"frame1\">\n"
       "!mainframe welcome.html jump.html\n#</FRAMESET></HTML>\n\n";
  s += "[welcome.html\n!main\n" + head + "\\welcome " + w.welcome + "\n" + w.welcomeText +
       "\n#</BODY></HTML>\n\n";
  s += "[basics.html\n" + head + "@prev@ | @next@$\n:basics " + w.basics + "\n" + w.basicsText +
       "\n|first-steps " + w.firstSteps + "\n" + w.firstStepsText + "\n|next-steps " + w.nextSteps +
       "\n" + w.nextStepsText + "\n#</BODY></HTML>\n\n";
  // The page is left open here, without its closing tags, so that the command's heading can still
  // join it when there is a host.
  s += "[more.html\n" + head + "@prev@ | @next@$\n:more " + w.more + "\n|tips " + w.tips + "\n" +
       w.tipsText + "\n|questions " + w.questions + "\n" + w.questionsText + "\n";
  if (!host.Command.empty()) {
    s += "|command " + std::string(w.command) + " " + host.Command + "\n" + w.commandText + "\n";
  }
  s += "#</BODY></HTML>\n\n";
  s += "[end.html\n!mainend\n" + head + "@prev@$\n<P>" + w.endText +
       "</P>\n#</BODY></HTML>\n:end " + w.end + "\n\n";
  // After the headings: a start topic given on the command line is known by then.
  s += "[jump.html\n!autojump\n##</BODY></HTML>\n";
  return s;
}

std::string EntryPage(int codePage) {
  const Words& w = codePage == 932 ? kJapanese : kEnglish;
  const std::string meta = codePage == 932
                               ? "<META HTTP-EQUIV=\"Content-Type\" CONTENT=\"text/html; "
                                 "charset=Shift_JIS\">"
                               : "";
  return "<HTML>\n<HEAD>" + meta + "<TITLE>" + w.title +
         "</TITLE></HEAD>\n<FRAMESET COLS=\"220,*\">\n<FRAME SRC=\"Navi.html\" "
         "NAME=\"frame1\">\n<FRAME SRC=\"welcome.html\" NAME=\"frame2\" SCROLLING=YES>\n"
         "</FRAMESET>\n</HTML>\n";
}

std::string Settings(const std::string& folder, int codePage) {
  std::string s = "; the settings of the help in " + folder + "/, started by leafwright --new\n";
  s += "[leafwright]\n";
  // Without a code page the line is left out, and the help converts in the system's. For
  // "docs/help" and 932 the file holds "codepage = 932" and "source = docs/help/help.txt".
  if (codePage != 0) s += "codepage = " + std::to_string(codePage) + "\n";
  s += "source = " + folder + "/help.txt\n";
  return s;
}

// Lines end with CR LF, as in the help's other files.
std::string WithCrLf(const std::string& text) {
  std::string lines;
  for (char c : text) {
    // Expects bare "\n": a line that already ended with CR LF would get a second CR.
    if (c == '\n') lines += '\r';
    lines += c;
  }
  return lines;
}

// The host's files in the program folder, with a command that both know.
NewHelpHost FindHost(platform::FileInterface& files, const std::string& programFolder,
                     const CodePage& codePage) {
  // The first folder that holds both files and a shared command wins. A pair that shares none lets
  // the search go on, and when no folder fits, the empty Command tells Source to write the comment
  // instead.
  for (const char* folder : kHostFolders) {
    const std::string shortcuts = std::string(folder) + "Quoravel.ini";
    const std::string captions = std::string(folder) + "Quoravel.def";
    if (!files.FileExists(programFolder + shortcuts) ||
        !files.FileExists(programFolder + captions)) {
      continue;
    }
    try {
      const TStringList keys = ReadShortcuts(
          platform::ProfileEntries(files.ReadFile(programFolder + shortcuts).Bytes, codePage),
          kShortcutSection, codePage);
      const TStringList names = LoadCaptions(files, programFolder + captions, codePage, nullptr);
      for (const std::string& line : keys.Lines()) {
        // A line such as "FileSave=Ctrl+S" gives "FileSave"; without "=" the whole line is the
        // name. The captions are asked for "filesave", but the command is returned as the shortcut
        // file spells it.
        const std::string command = line.substr(0, line.find('='));
        if (!names.Values(AsciiLowerCase(command)).empty()) return {shortcuts, captions, command};
      }
    } catch (const LeafwrightError&) {
      // A host file that does not read is left out, as if it were not there.
    }
  }
  return {};
}

// A folder below the program folder, written with "/" and without "." or ".." steps.
std::optional<std::string> PlainFolder(const std::string& folder) {
  std::string plain;
  std::size_t start = 0;
  // Runs once more when the text ends with a delimiter or is empty, with an empty part each time.
  // "docs\./help/" gives the parts "docs", ".", "help" and "", and the result "docs/help".
  while (start <= folder.size()) {
    std::size_t end = folder.find_first_of("/\\", start);
    if (end == std::string::npos) end = folder.size();
    const std::string part = folder.substr(start, end - start);
    // An empty first part means an absolute path or no text at all, and ":" means a drive; like
    // "..", these could lead out of the program folder.
    if (part == ".." || part.find(':') != std::string::npos || (part.empty() && start == 0)) {
      return std::nullopt;
    }
    if (!part.empty() && part != ".") plain += (plain.empty() ? "" : "/") + part;
    start = end + 1;
  }
  // "." alone names the program folder itself, which is not below it.
  if (plain.empty()) return std::nullopt;
  return plain;
}

}  // namespace

std::vector<NewHelpFile> NewHelpFiles(const std::string& folder, int codePage,
                                      const NewHelpHost& host) {
  // The settings file goes into the program folder and not into FOLDER, so a second starter help
  // beside the first is refused because leafwright.ini exists.
  return {{folder + "/help.txt", WithCrLf(Source(codePage, host))},
          {folder + "/Help.html", WithCrLf(EntryPage(codePage))},
          {"leafwright.ini", WithCrLf(Settings(folder, codePage))}};
}

// `programFolder` must end with a delimiter, since paths are joined to it as plain text.
int WriteNewHelp(const std::string& programFolder, const std::string& folder, int codePage) {
  const std::optional<std::string> plain = PlainFolder(folder);
  if (!plain) {
    std::cerr << kMessagePrefix << "--new needs a folder below the program folder, not '" << folder
              << "'\n";
    return kExitUsage;
  }
  platform::DiskInterface disk;
  // The help converts in the system's code page when it names none.
  const CodePage helpCodePage =
      platform::CodePageOf(codePage != 0 ? codePage : platform::SystemAnsiCodePage());
  std::vector<NewHelpFile> files =
      NewHelpFiles(*plain, codePage, FindHost(disk, programFolder, helpCodePage));
  // Checks and converts all files before the first write, so a problem with the last one still
  // leaves nothing behind.
  for (NewHelpFile& file : files) {
    const std::string path = programFolder + file.Path;
    if (disk.FileExists(path) || std::filesystem::exists(path)) {
      std::cerr << kMessagePrefix << path << " exists: --new writes nothing over it\n";
      return kExitFailure;
    }
    // 65001 is UTF-8 itself and 0 names no code page to convert to, so these bytes stay as they
    // are.
    if (codePage == 0 || codePage == 65001) continue;
    std::optional<std::string> bytes = platform::Utf8ToCodePage(codePage, file.Bytes);
    if (!bytes) {
      std::cerr << kMessagePrefix << "the starter text has no form in code page " << codePage
                << "\n";
      return kExitFailure;
    }
    file.Bytes = std::move(*bytes);
  }
  try {
    std::error_code error;
    // The image folder lies beside the last step of FOLDER: "docs/help" gives "docs/HelpImg", and
    // "help" gives "HelpImg" in the program folder itself.
    const std::string images = programFolder + FolderPart(*plain, helpCodePage) + "HelpImg";
    for (const std::string& made : {programFolder + *plain, images}) {
      // Makes missing parents too, and a folder that already exists is no error. A real failure is
      // thrown so that the catch below reports it like one from saving.
      std::filesystem::create_directories(made, error);
      if (error) throw LeafwrightError("Cannot create folder " + made + ": " + error.message());
    }
    for (const NewHelpFile& file : files) SaveText(disk, programFolder + file.Path, file.Bytes);
  } catch (const LeafwrightError& error) {
    std::cerr << kMessagePrefix << error.what() << '\n';
    return kExitFailure;
  }
  std::cout << "wrote " << *plain << "/help.txt, " << *plain
            << "/Help.html and leafwright.ini; next:\n"
            << "  leafwright            converts the help\n"
            << "  leafwright --serve    shows it in the browser, converted again on every save\n"
            << std::flush;
  return kExitSuccess;
}
