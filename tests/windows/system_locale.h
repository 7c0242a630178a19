#pragma once

#include <windows.h>

#include "support/json.h"

// The recorded answers were taken in a plain (code page 1252) and a Japanese (code page 932)
// setup; the tests compare against the one the running system is in.
inline const json::Value& RecordsOfSystemLocale(const json::Value& records) {
  return records[GetACP() == 932 ? "japanese_locale" : "default_locale"];
}
