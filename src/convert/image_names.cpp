#include "convert/leafwright.h"

void TLeafwright::FixImageName(const std::string&) {}
