#include "platform/output_record.h"

#include <algorithm>
#include <charconv>
#include <cinttypes>
#include <cstdio>
#include <vector>

// xxHash's XXH3, compiled in from its header; its values are fixed by the algorithm, not the build.
#define XXH_INLINE_ALL
#include <xxhash.h>

namespace platform {

namespace {

constexpr std::string_view kHeader = "leafwright output record 1\n";
constexpr std::string_view kEnd = "end ";

std::string Hex(std::uint64_t value) {
  char text[17];
  std::snprintf(text, sizeof text, "%016" PRIx64, value);
  return text;
}

// Reads a number and the blank after it off the front of `line`.
template <typename Number>
bool TakeNumber(std::string_view& line, Number& value, int base = 10) {
  const auto [end, error] = std::from_chars(line.data(), line.data() + line.size(), value, base);
  if (error != std::errc() || end == line.data() || end == line.data() + line.size() ||
      *end != ' ') {
    return false;
  }
  line.remove_prefix(static_cast<std::size_t>(end - line.data()) + 1);
  return true;
}

// A file name of any bytes but the line break that ends it; "\\" may be a trail byte.
bool IsRecordableName(std::string_view name) {
  return !name.empty() && name.find('\n') == std::string_view::npos;
}

}  // namespace

std::uint64_t OutputHash(std::string_view bytes) {
  return XXH3_64bits(bytes.data(), bytes.size());
}

OutputRecord OutputRecord::Parse(std::string_view text, std::int64_t trustedBefore) {
  OutputRecord record(trustedBefore);
  const std::size_t endLine = text.rfind(kEnd);
  if (!text.starts_with(kHeader) || endLine == std::string_view::npos || endLine < kHeader.size() ||
      text[endLine - 1] != '\n' ||
      text.substr(endLine + kEnd.size()) != Hex(OutputHash(text.substr(0, endLine))) + "\n") {
    return OutputRecord(trustedBefore);
  }
  std::string_view lines = text.substr(kHeader.size(), endLine - kHeader.size());
  while (!lines.empty()) {
    const std::size_t lineEnd = lines.find('\n');
    std::string_view line = lines.substr(0, lineEnd);
    lines.remove_prefix(lineEnd + 1);
    RecordedOutput output;
    if (!TakeNumber(line, output.Hash, 16) || !TakeNumber(line, output.Stamp.Size) ||
        !TakeNumber(line, output.Stamp.ModifiedTime) || !IsRecordableName(line)) {
      return OutputRecord(trustedBefore);
    }
    record.Put(std::string(line), output);
  }
  return record;
}

std::string OutputRecord::Text() const {
  std::vector<const std::pair<const std::string, RecordedOutput>*> entries;
  for (const auto& entry : outputs_) {
    if (IsRecordableName(entry.first)) entries.push_back(&entry);
  }
  // In the order of names, so that a run that wrote the same outputs writes the same record.
  std::sort(entries.begin(), entries.end(),
            [](const auto* left, const auto* right) { return left->first < right->first; });
  std::string text(kHeader);
  for (const auto* entry : entries) {
    const RecordedOutput& output = entry->second;
    text += Hex(output.Hash) + ' ' + std::to_string(output.Stamp.Size) + ' ' +
            std::to_string(output.Stamp.ModifiedTime) + ' ' + entry->first + '\n';
  }
  // A check of the whole, so that a record damaged anywhere is not trusted anywhere.
  text += std::string(kEnd) + Hex(OutputHash(text)) + '\n';
  return text;
}

OutputRecord::Verdict OutputRecord::Compare(const std::string& name,
                                            const std::optional<FileStamp>& stamp,
                                            std::uint64_t size, std::uint64_t hash) const {
  const RecordedOutput* output = Find(name);
  if (output == nullptr || !stamp || *stamp != output->Stamp ||
      stamp->ModifiedTime >= trustedBefore_) {
    return Verdict::Unknown;
  }
  return output->Stamp.Size == size && output->Hash == hash ? Verdict::Holds : Verdict::Differs;
}

const RecordedOutput* OutputRecord::Find(const std::string& name) const {
  const auto found = outputs_.find(name);
  return found == outputs_.end() ? nullptr : &found->second;
}

}  // namespace platform
