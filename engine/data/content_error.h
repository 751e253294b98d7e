#pragma once
// What the content loader says about a broken file: the file, the object path
// and the field, so a designer can find the line at once.
#include <stdexcept>
#include <string>
#include <vector>

namespace engine {

struct ContentIssue {
  std::string file;        // relative to the content folder
  std::string objectPath;  // "Game/Car", empty for a data asset's top level
  std::string field;       // "VehicleController.gears[2].maxSpeed", empty for the object itself
  std::string message;
  std::string ToString()
      const;  // "file: object: field: message", empty parts left out (callers tag it CONTENT)
};

// Thrown when content that must be whole is not (start-up refuses to run half-wired).
class ContentError : public std::runtime_error {
 public:
  explicit ContentError(std::vector<ContentIssue> issues);
  const std::vector<ContentIssue>& issues() const { return _issues; }

 private:
  std::vector<ContentIssue> _issues;
};

}  // namespace engine
