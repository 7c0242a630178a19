/*
 * Translates in two steps that meet in the system error codes: a C library error number to a code,
 * and a code to its message. ENOSPC, for example, becomes kDiskFull and then "Disk full".
 */
#include "platform/io_error.h"

#include <cerrno>

namespace platform {

std::string IoErrorMessage(int code) {
  switch (code) {
    case kFileNotFound:
      return "File not found";
    case kInvalidFilename:
      return "Invalid filename";
    case kTooManyOpenFiles:
      return "Too many open files";
    case kAccessDenied:
      return "File access denied";
    case kReadBeyondEnd:
      return "Read beyond end of file";
    case kDiskFull:
      return "Disk full";
    case kInvalidNumericInput:
      return "Invalid numeric input";
    // kReadFault has no text of its own, so it reads "I/O error 30".
    default:
      return "I/O error " + std::to_string(code);
  }
}

int IoErrorCode(int errnoValue) {
  switch (errnoValue) {
    case ENOENT:
      return kFileNotFound;
    case ENOTDIR:
    case ENAMETOOLONG:
    case ELOOP:
    case EINVAL:
      return kInvalidFilename;
    case EMFILE:
    case ENFILE:
      return kTooManyOpenFiles;
    // Opening or reading a folder is refused as access on the system whose codes these are.
    case EACCES:
    case EPERM:
    case EISDIR:
      return kAccessDenied;
    case ENOSPC:
      return kDiskFull;
    // Unlisted error numbers, 0 included, also end up as a read fault.
    default:
      return kReadFault;
  }
}

}  // namespace platform
