#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "convert/convert_line.h"
#include "convert/help_tables.h"
#include "convert/image_names.h"
#include "platform/memory_file_interface.h"

// Shift_JIS, with the lead bytes that Windows gives it.
inline const CodePage kShiftJis(932, {{0x81, 0x9F}, {0xE0, 0xFC}});

// An inline converter over tables that each test fills directly, with images in memory.
class ConverterTest : public ::testing::Test {
 protected:
  InlineConverter& Converter() { return *converter_; }

  // A fresh converter on empty tables, in codePage_.
  InlineConverter& Restart(bool fixImageNames = false) {
    tables_ = std::make_unique<HelpTables>(codePage_);
    images_ = std::make_unique<ImageNameFixer>(files_, fixImageNames, codePage_);
    converter_ = std::make_unique<InlineConverter>(*tables_, *images_);
    return *converter_;
  }

  std::string First(const std::string& line) { return converter_->FirstConversion(line); }
  std::string SecondConversion(const std::string& line, const std::string& previous,
                               const std::string& next, int page) {
    return converter_->SecondConversion(line, PagePlace{previous, next, page});
  }

  void SetUp() override { Restart(); }

  CodePage codePage_;  // 1252 unless a test sets another before it restarts
  std::unique_ptr<HelpTables> tables_;
  platform::MemoryFileInterface files_;
  std::unique_ptr<ImageNameFixer> images_;
  std::unique_ptr<InlineConverter> converter_;
};
