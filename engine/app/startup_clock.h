#pragma once
// The program's start-up clock: milliseconds since the process began running
// our code (static initialisation, before main; loading the executable and its
// libraries comes before that), and the milestones of one start.
//
// The runner marks each stage as it finishes (window, scene...) and the window
// marks the first presented frame; under --debug the window then logs them
// all on one APP line, so a slow start says where its time went.
#include <string>
#include <string_view>
#include <vector>

namespace engine {

double MillisecondsSinceStart();

class StartupTimeline {
 public:
  void Mark(std::string_view stage);  // `stage` ended now
  // "first frame presented after 95 ms (window 40, scene 30, first frame 25)": each stage's own share.
  std::string Summary() const;

 private:
  struct Milestone {
    std::string stage;
    double at = 0.0;  // ms since start
  };
  std::vector<Milestone> _milestones;
};

}  // namespace engine
