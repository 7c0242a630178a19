#pragma once

#include <string>
#include <string_view>

// JSON written straight into text, for a message too large to build as nlohmann values first
// (the diagnostics of a large help). The bytes are those that nlohmann's dump writes.

// `text` as a JSON string, quotes included.
void AppendJsonString(std::string& json, std::string_view text);

void AppendJsonNumber(std::string& json, int number);
