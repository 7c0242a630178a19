#pragma once

#include <functional>
#include <string>

namespace testing_support {

// Expects `action` to raise a LeafwrightError with exactly `message`. A failure names the line of
// the caller, so that a table of cases shows which call went wrong. The caller's file and line
// come from builtins that g++ and clang share: clang 14 cannot fill std::source_location of
// libstdc++ 12.
void ExpectError(const std::function<void()>& action, const std::string& message,
                 const char* callerFile = __builtin_FILE(), int callerLine = __builtin_LINE());

// The same, and the error names where in the sources it was found ("" when nowhere).
void ExpectErrorAt(const std::function<void()>& action, const std::string& location,
                   const std::string& message, const char* callerFile = __builtin_FILE(),
                   int callerLine = __builtin_LINE());

}  // namespace testing_support
