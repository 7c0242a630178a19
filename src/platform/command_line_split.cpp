#include "platform/command_line_split.h"

namespace platform {
namespace {

bool IsSeparator(char byte) {
  const auto value = static_cast<unsigned char>(byte);
  return value >= 1 && value <= 32;
}

// Moves past the separators and the pairs of double quotes in front of the next item.
std::size_t SkipToItem(std::string_view line, std::size_t at) {
  for (;;) {
    while (at < line.size() && IsSeparator(line[at])) ++at;
    if (line.substr(at, 2) != "\"\"") return at;
    at += 2;
  }
}

}  // namespace

std::vector<std::string> SplitCommandLine(std::string_view commandLine) {
  // The text ends at its first NUL byte, as the system's command line does.
  commandLine = commandLine.substr(0, commandLine.find('\0'));
  std::vector<std::string> items;
  std::size_t at = SkipToItem(commandLine, 0);
  while (at < commandLine.size()) {
    std::string item;
    while (at < commandLine.size() && !IsSeparator(commandLine[at])) {
      if (commandLine[at] != '"') {
        item += commandLine[at++];
        continue;
      }
      const std::size_t close = commandLine.find('"', at + 1);
      const std::size_t end = close == std::string_view::npos ? commandLine.size() : close;
      item.append(commandLine.substr(at + 1, end - at - 1));
      at = close == std::string_view::npos ? end : close + 1;
    }
    // Only an item of quotes that runs to the end of the line can come out empty; it ends the list.
    if (item.empty()) break;
    items.push_back(std::move(item));
    at = SkipToItem(commandLine, at);
  }
  return items;
}

}  // namespace platform
