/*
 * Measures time from one fixed starting point on a steady clock, and turns the recorded milestones
 * into a line of per-stage durations.
 */
#include "engine/app/startup_clock.h"

#include <chrono>
#include <cmath>

namespace engine {
namespace {

using Clock = std::chrono::steady_clock;

// The first thing to run: other static initialisers (type tables, SDL's own) are part of start-up.
__attribute__((init_priority(101))) const Clock::time_point kStartedAt = Clock::now();

std::string Milliseconds(double ms) {
  return std::to_string(static_cast<long>(std::lround(ms)));
}

}  // namespace

double MillisecondsSinceStart() {
  return std::chrono::duration<double, std::milli>(Clock::now() - kStartedAt).count();
}

void StartupTimeline::Mark(std::string_view stage) {
  _milestones.push_back({std::string(stage), MillisecondsSinceStart()});
}

// The last mark gives the total, and each share is the gap since the mark before. Shares are
// rounded separately, so they may not add up: marks at 10.4 and 20.8 give 10 and 10, but a total
// of 21.
std::string StartupTimeline::Summary() const {
  if (_milestones.empty()) return "no start-up milestones";
  std::string out = "first frame presented after " + Milliseconds(_milestones.back().at) + " ms (";
  double previous = 0.0;
  for (const Milestone& m : _milestones) {
    if (&m != &_milestones.front()) out += ", ";
    out += m.stage + " " + Milliseconds(m.at - previous);
    previous = m.at;
  }
  return out + ")";
}

}  // namespace engine
