#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "convert/convert_line.h"
#include "convert/help_tables.h"
#include "convert/image_names.h"
#include "platform/memory_file_interface.h"
#include "text/double_byte.h"

// An inline converter over tables that each test fills directly, with images in memory.
class ConverterTest : public ::testing::Test {
 protected:
  InlineConverter& Converter() { return *converter_; }

  // A fresh converter on empty tables.
  InlineConverter& Restart(bool fixImageNames = false) {
    tables_ = HelpTables();
    images_ = std::make_unique<ImageNameFixer>(files_, fixImageNames);
    converter_ = std::make_unique<InlineConverter>(tables_, *images_);
    return *converter_;
  }

  std::string First(const std::string& line) { return converter_->FirstConversion(line); }
  std::string SecondConversion(const std::string& line, const std::string& previous,
                               const std::string& next, int page) {
    return converter_->SecondConversion(line, PagePlace{previous, next, page});
  }

  void SetUp() override { Restart(); }

  HelpTables tables_;
  platform::MemoryFileInterface files_;
  std::unique_ptr<ImageNameFixer> images_;
  std::unique_ptr<InlineConverter> converter_;
};

// Shift_JIS for the length of a test; the default single-byte code page afterwards.
class CodePage932 {
 public:
  CodePage932() { ActivateCodePage(CodePage(932, {{0x81, 0x9F}, {0xE0, 0xFC}})); }
  ~CodePage932() { ActivateCodePage(CodePage()); }
  CodePage932(const CodePage932&) = delete;
  CodePage932& operator=(const CodePage932&) = delete;
};
