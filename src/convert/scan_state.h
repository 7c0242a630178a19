#pragma once

#include <array>
#include <string>

// The tokens of one trimmed source line: at most 29; a token the line does not have reads as empty.
class Tokens {
 public:
  static constexpr int kMaxTokens = 29;

  explicit Tokens(const std::string& trimmedLine);

  int Count() const { return count_; }
  // 0-based: [0] is the first token.
  const std::string& operator[](int index) const;

 private:
  std::array<std::string, kMaxTokens + 1> slots_;
  int count_;
};

// The per-run state of one ScanSource call, shared by its line, heading and directive branches.
struct ScanState {
  std::string StartTopic;
  std::string OutputFolder;
  bool PageStarted = false;
  int UntitledCount = 0;
  int HeadingCount = 0;
  int NaviCount = 0;
  bool HasSubItems = false;
  std::string PendingSubCloseLine;
  std::string PendingNoSubLine;
  std::string Index1Template = "%s";
  std::string Index2Template = "%s";
};
