#include "support/expect_error.h"

#include <gtest/gtest.h>

#include <optional>

#include "base/error.h"

namespace testing_support {
namespace {

void ExpectLeafwrightError(const std::function<void()>& action,
                           const std::optional<std::string>& location, const std::string& message,
                           const std::source_location& caller) {
  const testing::ScopedTrace trace(caller.file_name(), static_cast<int>(caller.line()),
                                   "expected error");
  try {
    action();
    ADD_FAILURE() << "no error";
  } catch (const LeafwrightError& error) {
    if (location) {
      EXPECT_EQ(error.Location(), *location);
    }
    EXPECT_EQ(std::string(error.what()), message);
  }
}

}  // namespace

void ExpectError(const std::function<void()>& action, const std::string& message,
                 std::source_location caller) {
  ExpectLeafwrightError(action, std::nullopt, message, caller);
}

void ExpectErrorAt(const std::function<void()>& action, const std::string& location,
                   const std::string& message, std::source_location caller) {
  ExpectLeafwrightError(action, location, message, caller);
}

}  // namespace testing_support
