#pragma once

#include <string>

#include "base/ansi_code_page.h"
#include "base/error.h"

// How an error that ended the batch reaches the user.

// The line for stderr: "leafwright: MESSAGE", or "leafwright: FILE:LINE: MESSAGE" when the error
// knows where in the sources it was found.
std::string ErrorLine(const LeafwrightError& error);

// The error box's text: the message with "." appended when its last byte is above ".".
std::string ErrorBoxText(const LeafwrightError& error);

// The error box's caption, the application title: the program file's name without its folder and
// without everything from its first ".", every letter after the first in lower case.
std::string ApplicationTitle(const std::string& programFile, const CodePage& codePage);
