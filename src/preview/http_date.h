#pragma once

#include <filesystem>
#include <string>

// A file's time as HTTP dates it ("Sun, 06 Nov 1994 08:49:37 GMT").
std::string HttpDate(std::filesystem::file_time_type time);
