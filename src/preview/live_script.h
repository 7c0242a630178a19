#pragma once

#include <string>
#include <string_view>

// Where the pages' script listens for the server's news: outside every served folder's name.
inline constexpr std::string_view kLiveEventsPath = "/.leafwright/events";

// The page as the server sends it: with the live script, which reloads each frame whose file a
// rebuild changed and shows the last run's warnings. The script is ASCII, so that it reads the
// same in every code page; it goes before "</BODY>", or before "<FRAMESET>" in a frame page (a
// script behind a frameset never runs), or at the end.
std::string WithLiveScript(std::string_view page);
