/*
 * Runs an action and checks the LeafwrightError it raises. Both public functions pass through one
 * helper and differ only in whether the error's location is compared.
 */
#include "support/expect_error.h"

#include <gtest/gtest.h>

#include <optional>

#include "base/error.h"

namespace testing_support {
namespace {

void ExpectLeafwrightError(const std::function<void()>& action,
                           const std::optional<std::string>& location, const std::string& message,
                           const char* callerFile, int callerLine) {
  // While this object lives, each failure reported in this thread also shows the caller's line,
  // including failures inside the action.
  const testing::ScopedTrace trace(callerFile, callerLine, "expected error");
  try {
    action();
    ADD_FAILURE() << "no error";
  } catch (const LeafwrightError& error) {
    // No value means the location is not compared; an empty string is compared and demands an
    // error without a location.
    if (location) {
      EXPECT_EQ(error.Location(), *location);
    }
    EXPECT_EQ(std::string(error.what()), message);
  }
}

}  // namespace

void ExpectError(const std::function<void()>& action, const std::string& message,
                 const char* callerFile, int callerLine) {
  ExpectLeafwrightError(action, std::nullopt, message, callerFile, callerLine);
}

void ExpectErrorAt(const std::function<void()>& action, const std::string& location,
                   const std::string& message, const char* callerFile, int callerLine) {
  ExpectLeafwrightError(action, location, message, callerFile, callerLine);
}

}  // namespace testing_support
