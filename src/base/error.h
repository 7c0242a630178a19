#pragma once

#include <stdexcept>
#include <string>

// The one error that ends a batch: its message is shown to the user as it stands. The scanner
// adds where in the sources the fault was found ("file:line"), when it knows.
class LeafwrightError : public std::runtime_error {
 public:
  explicit LeafwrightError(const std::string& message) : std::runtime_error(message) {}
  LeafwrightError(std::string location, const std::string& message)
      : std::runtime_error(message), location_(std::move(location)) {}

  const std::string& Location() const { return location_; }

 private:
  std::string location_;
};
