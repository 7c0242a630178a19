#pragma once

#include <stdexcept>
#include <string>
#include <utility>

// The one error that ends a batch: its message is shown to the user as it stands. The scanner
// adds where in the sources the fault was found ("file:line"), when it knows.
class LeafwrightError : public std::runtime_error {
 public:
  explicit LeafwrightError(const std::string& message) : std::runtime_error(message) {}
  LeafwrightError(std::string location, const std::string& message)
      : std::runtime_error(message), location_(std::move(location)) {}

  const std::string& Location() const { return location_; }

  // A second line for the reader, shown below the message where a console shows it: what was
  // looked for, what to do. The message itself stays as the host shows it.
  const std::string& Note() const { return note_; }
  void SetNote(std::string note) { note_ = std::move(note); }

 private:
  std::string location_;
  std::string note_;
};
