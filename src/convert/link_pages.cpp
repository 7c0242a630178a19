#include "convert/leafwright.h"

void TLeafwright::LinkPages() {}
