#pragma once
// Chart: a plain 2D chart drawn to PNG with cairo, for the balance
// simulator's plots: shaded bands (a percentile range), lines (a median) and
// bars (a histogram) over numeric axes, with a title, labelled axes, round
// tick values and a legend. The ranges come from the data; x counts something
// (runs, levels), so its ticks are whole numbers. Cairo is loaded with the
// first chart drawn (libcairo.so.2), never by a process that draws none.
#include <filesystem>
#include <string>
#include <vector>

#include <glm/glm.hpp>

namespace game {

struct Chart {
  struct Line {
    std::string label;
    std::vector<glm::vec2> points;
    glm::vec3 color{0.1f, 0.35f, 0.8f};
  };
  struct Band {  // the area between two curves over the same x values
    std::string label;
    std::vector<float> x, low, high;
    glm::vec3 color{0.1f, 0.35f, 0.8f};
  };
  struct Bar {
    float x = 0.0f;  // centre
    float height = 0.0f;
  };

  std::string title, xLabel, yLabel;
  std::vector<Band> bands;
  std::vector<Line> lines;
  std::vector<Bar> bars;
  float barWidth = 1.0f;
  glm::vec3 barColor{0.85f, 0.45f, 0.1f};
  glm::ivec2 size{960, 600};

  // False (with nothing written) when the file cannot be written or cairo cannot be loaded.
  bool WritePng(const std::filesystem::path& file) const;
};

// Empty when cairo can be loaded (it is tried, then let go of); otherwise what is missing, for the user.
std::string PlotLibraryProblem();
// Lets go of the fonts the charts used (cairo's and fontconfig's caches), once no chart is drawn any more.
void ReleasePlotFonts();

}  // namespace game
