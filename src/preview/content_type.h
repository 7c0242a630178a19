#pragma once

#include <string>
#include <string_view>

// The media type a browser needs for a served file, by its extension in any letter case;
// "application/octet-stream" for one it does not know.
std::string_view MediaTypeOf(std::string_view fileName);

// True for the pages that get the live script and a charset.
bool IsHtmlFile(std::string_view fileName);

// The charset of an HTML page: the one its own META names within its first kilobytes, else the
// name of the code page it was written in.
std::string PageCharset(std::string_view page, int codePage);
