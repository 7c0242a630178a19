#include "convert/leafwright.h"

void TLeafwright::HandleHeading(ScanState&, const Tokens&) {}
