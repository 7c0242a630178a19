#pragma once

#include <stdexcept>
#include <string>
#include <utility>

// Where an error was found: a file, and its line counted from 1 (0 for the file as a whole). An
// empty File where no file is to blame.
struct ErrorPlace {
  std::string File;
  int Line = 0;
};

// A place as a console shows it: "FILE:LINE", "FILE", or empty.
inline std::string LocationText(const ErrorPlace& place) {
  if (place.Line == 0) return place.File;
  return place.File + ':' + std::to_string(place.Line);
}

// The one error that ends a batch: its message is shown to the user as it stands. The scanner
// adds where in the sources the fault was found, when it knows.
class LeafwrightError : public std::runtime_error {
 public:
  explicit LeafwrightError(const std::string& message) : std::runtime_error(message) {}
  LeafwrightError(ErrorPlace place, const std::string& message)
      : std::runtime_error(message), place_(std::move(place)) {}

  const ErrorPlace& Place() const { return place_; }

  std::string Location() const { return LocationText(place_); }

  // A second line for the reader, shown below the message where a console shows it: what was
  // looked for, what to do. The message itself stays as the host shows it.
  const std::string& Note() const { return note_; }
  void SetNote(std::string note) { note_ = std::move(note); }

 private:
  ErrorPlace place_;
  std::string note_;
};
