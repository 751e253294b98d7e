/*
 * Formats content issues as text and joins them, one a line, into the message of the exception
 * that carries them.
 */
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
  for (const std::string* part : {&objectPath, &field, &message})
    if (!part->empty() || part == &message) text.append(": ").append(*part);
  return text;
}

// The base class is built first, so the text is joined before the list is moved away.
ContentError::ContentError(std::vector<ContentIssue> issues)
    : std::runtime_error(JoinIssues(issues)), _issues(std::move(issues)) {}

}  // namespace engine
