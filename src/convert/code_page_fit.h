#pragma once

#include <cstddef>
#include <string_view>

// Whether a help's bytes can be text of an ANSI code page: a help converted in the wrong one
// shows garbled names and finds false duplicates. Each code page is told by the bytes it leaves
// undefined and, for the double-byte ones, by the bytes that may follow a lead byte.

// The index of the first byte that the code page does not allow there; npos when all fit.
// Knows 1252, 932, 936, 949, 950 and 65001; any other fits every text.
std::size_t FirstMisfit(std::string_view bytes, int codePage);

// The first of the known code pages other than `codePage` that the bytes fit; 0 when none does.
int FittingCodePage(std::string_view bytes, int codePage);
