#pragma once

#include <string>

namespace platform {

// The system error codes of file input and output, as the host's messages know them.
constexpr int kFileNotFound = 2;
constexpr int kInvalidFilename = 3;
constexpr int kTooManyOpenFiles = 4;
constexpr int kAccessDenied = 5;
constexpr int kReadFault = 30;
constexpr int kReadBeyondEnd = 100;
constexpr int kDiskFull = 101;
constexpr int kInvalidNumericInput = 106;

// The message of a code: 2 "File not found", 3 "Invalid filename", 4 "Too many open files",
// 5 "File access denied", 100 "Read beyond end of file", 101 "Disk full", 106 "Invalid numeric
// input", any other code "I/O error %d".
std::string IoErrorMessage(int code);

// The system error code closest to a C library error number.
int IoErrorCode(int errnoValue);

}  // namespace platform
