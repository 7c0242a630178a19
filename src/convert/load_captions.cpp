#include "convert/leafwright.h"

void TLeafwright::LoadCaptions(const std::string&) {}
