#include "text/file_io.h"

std::string ReadFileBytes(const std::string&) { return {}; }
void WriteFileAtomically(const std::string&, std::string_view) {}
