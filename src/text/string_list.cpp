#include "text/string_list.h"

const std::string& TStringList::Get(int index) const { return lines_[index]; }
void TStringList::Put(int index, std::string line) { lines_[index] = std::move(line); }
int TStringList::Add(std::string line) {
  lines_.push_back(std::move(line));
  return Count() - 1;
}
void TStringList::Insert(int index, std::string line) {
  lines_.insert(lines_.begin() + index, std::move(line));
}
void TStringList::Clear() { lines_.clear(); }
std::string TStringList::Values(std::string_view) const { return {}; }
void TStringList::SetText(std::string_view) {}
std::string TStringList::Text() const { return {}; }
void TStringList::LoadFromFile(const std::string&) {}
void TStringList::SaveToFile(const std::string&) const {}
void TStringList::IndexLine(std::size_t) const {}
void TStringList::RebuildIndex() const {}
