#pragma once
// The command line of `dragrace`. A wrong or malformed value prints one line
// naming the option (and a pointer to --help) and gives exit code 2.
#include <optional>

#include "engine/app/options.h"

namespace engine {

struct ParsedCommandLine {
  AppOptions options;
  std::optional<int> exitCode;  // set when the program should stop now (help, version, error)
};

ParsedCommandLine ParseCommandLine(int argc, const char* const* argv);

}  // namespace engine
