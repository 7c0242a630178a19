#pragma once

#include <string>
#include <vector>

// The whole program behind main(): options, the batch, the window layer and the exit status.
int RunApplication(const std::vector<std::string>& arguments);
