#include "convert/leafwright.h"

void TLeafwright::LoadShortcuts(const std::string&, const std::string&) {}
