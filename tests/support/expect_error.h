#pragma once

#include <functional>
#include <source_location>
#include <string>

namespace testing_support {

// Expects `action` to raise a LeafwrightError with exactly `message`. A failure names the line of
// the caller, so that a table of cases shows which call went wrong.
void ExpectError(const std::function<void()>& action, const std::string& message,
                 std::source_location caller = std::source_location::current());

// The same, and the error names where in the sources it was found ("" when nowhere).
void ExpectErrorAt(const std::function<void()>& action, const std::string& location,
                   const std::string& message,
                   std::source_location caller = std::source_location::current());

}  // namespace testing_support
