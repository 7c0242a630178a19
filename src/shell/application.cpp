#include "shell/application.h"

int RunApplication(const std::vector<std::string>&) { return 0; }
