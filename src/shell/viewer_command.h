#pragma once

#include <string>

// The viewer command from the registered one: a leading double quote is removed, then the command
// is cut just before the next double quote, if any. Arguments that are not behind a quote stay.
std::string ViewerCommand(std::string registered);
