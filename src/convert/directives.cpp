#include "convert/leafwright.h"

void TLeafwright::HandleDirective(ScanState&, const Tokens&, SourceReader&) {}
