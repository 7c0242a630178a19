#pragma once

#include <string>

// The input/output errors of reading a host file, by the system error code: 2 "File not found",
// 3 "Invalid filename", 4 "Too many open files", 5 "File access denied", 100 "Read beyond end of
// file", 101 "Disk full", 106 "Invalid numeric input", any other code "I/O error %d".
std::string IoErrorMessage(int code);

// The system error code closest to a C library error number.
int IoErrorCode(int errnoValue);

// Raises LeafwrightError with the message of IoErrorCode(errnoValue).
[[noreturn]] void RaiseIoError(int errnoValue);
