#include "engine/data/content_error.h"

namespace engine {
namespace {

std::string JoinIssues(const std::vector<ContentIssue>& issues) {
  std::string text;
  for (const ContentIssue& issue : issues) {
    if (!text.empty()) text += '\n';
    text += issue.ToString();
  }
  return text;
}

}  // namespace

std::string ContentIssue::ToString() const {
  std::string text = file;
  if (!objectPath.empty()) text += ": " + objectPath;
  if (!field.empty()) text += ": " + field;
  return text + ": " + message;
}

ContentError::ContentError(std::vector<ContentIssue> issues)
    : std::runtime_error(JoinIssues(issues)), _issues(std::move(issues)) {}

}  // namespace engine
