/*
 * Draws a chart into an in-memory image and saves it as PNG, calling the drawing library through
 * pointers looked up at run time. WritePng gathers and settles the data's ranges, maps values to
 * pixels with its X and Y lambdas and paints from back to front. Its pointers come from Cairo(),
 * which loads the libraries once, while PlotLibraryProblem makes a trial load of its own.
 */
#include "game/services/balance_plots.h"

#include <dlfcn.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <limits>

#include <cairo.h>
#include <fontconfig/fontconfig.h>

namespace game {
namespace {

// The cairo calls the charts make. The game links none of cairo: only a simulator that draws maps it
// (with fontconfig, freetype and pixman behind it), so the player's process does not carry about a
// megabyte of code it never runs. The headers still give every call its type.
// clang-format off
#define DRAGRACE_CAIRO_CALLS(X)                                                                 \
  X(cairo_image_surface_create) X(cairo_surface_write_to_png) X(cairo_surface_destroy)          \
  X(cairo_create) X(cairo_destroy) X(cairo_save) X(cairo_restore) X(cairo_translate)            \
  X(cairo_rotate) X(cairo_set_source_rgb) X(cairo_set_source_rgba) X(cairo_set_line_width)      \
  X(cairo_paint) X(cairo_move_to) X(cairo_line_to) X(cairo_rectangle) X(cairo_close_path)       \
  X(cairo_stroke) X(cairo_fill) X(cairo_select_font_face) X(cairo_set_font_size)                \
  X(cairo_text_extents) X(cairo_show_text) X(cairo_debug_reset_static_data)
// clang-format on

struct CairoCalls {
// Makes one null pointer per listed call, typed from the header; the same list drives the binding
// in Load, so a new call is added in one place.
#define DRAGRACE_CAIRO_MEMBER(name) decltype(&::name) name = nullptr;
  DRAGRACE_CAIRO_CALLS(DRAGRACE_CAIRO_MEMBER)
#undef DRAGRACE_CAIRO_MEMBER
  decltype(&::FcFini) FcFini = nullptr;  // fontconfig's, which cairo loads with it
};

struct LoadedCairo {
  void* cairo = nullptr;
  void* fontconfig = nullptr;
  CairoCalls calls;
  std::string problem;  // empty when every call was found
};

template <typename F>
void Bind(void* library, const char* name, F& call, std::string& problem) {
  call = reinterpret_cast<F>(dlsym(library, name));
  // Only the first missing name is kept, and a problem that is not empty stops WritePng before it
  // calls through a null pointer.
  if (!call && problem.empty()) problem = std::string("libcairo.so.2 has no ") + name;
}

LoadedCairo Load() {
  LoadedCairo l;
  // RTLD_NOW resolves every symbol here, so a broken library fails at load rather than in the
  // middle of a chart.
  l.cairo = dlopen("libcairo.so.2", RTLD_NOW | RTLD_LOCAL);
  l.fontconfig = l.cairo ? dlopen("libfontconfig.so.1", RTLD_NOW | RTLD_LOCAL) : nullptr;
  // One test covers both libraries, since fontconfig is tried only after cairo has opened; l.cairo
  // then tells which name to report.
  if (!l.fontconfig) {
    const char* why = dlerror();
    l.problem = std::string("cannot load ") + (l.cairo ? "libfontconfig.so.1" : "libcairo.so.2") +
                " (install libcairo2)" + (why ? std::string(": ") + why : std::string());
    return l;
  }
#define DRAGRACE_CAIRO_BIND(name) Bind(l.cairo, #name, l.calls.name, l.problem);
  DRAGRACE_CAIRO_CALLS(DRAGRACE_CAIRO_BIND)
#undef DRAGRACE_CAIRO_BIND
  Bind(l.fontconfig, "FcFini", l.calls.FcFini, l.problem);
  return l;
}

// Either handle may be null after a failed Load. The pointers in l.calls must not be used
// afterwards.
void Unload(const LoadedCairo& l) {
  if (l.fontconfig) dlclose(l.fontconfig);
  if (l.cairo) dlclose(l.cairo);
}

// Loaded with the first chart and kept open for the life of the process: cairo's static data outlives any
// one chart.
const LoadedCairo& Cairo() {
  // A failed load is kept too: later charts see the same problem and do not try again.
  static const LoadedCairo loaded = Load();
  return loaded;
}

constexpr double kLeft = 90.0, kRight = 30.0, kTop = 60.0, kBottom = 70.0;  // margins around the plot area

// Starts inside out, so the first Add sets both ends and a range that got no value still has min
// above max, which Settle recognises.
struct Range {
  double min = std::numeric_limits<double>::max();
  double max = std::numeric_limits<double>::lowest();
  void Add(double v) {
    min = std::min(min, v);
    max = std::max(max, v);
  }
  // Guarantees max above min, because the axis mapping divides by their difference and TickStep
  // takes its logarithm. No data becomes 0..1, a single value 7 becomes 7..8, and with fromZero
  // 3..8 becomes 0..8.
  void Settle(bool fromZero) {
    if (min > max) min = 0.0, max = 1.0;
    if (fromZero) min = std::min(min, 0.0);
    if (max - min < 1e-9) max = min + 1.0;
  }
};

// A round step giving about `count` ticks over the range: 1, 2 or 5 times a power of ten.
double TickStep(double span, int count) {
  // A span of 730 over 6 gives raw 121.7 and power 100; 100 is too small, so the step is 200.
  const double raw = span / count;
  const double power = std::pow(10.0, std::floor(std::log10(raw)));
  for (const double m : {1.0, 2.0, 5.0})
    if (raw <= m * power) return m * power;
  // Reached when raw is above five powers: 70 has power 10, passes 50 and gets 100.
  return 10.0 * power;
}

std::string TickText(double v) {
  char text[32];
  if (std::fabs(v) >= 10000.0)
    std::snprintf(text, sizeof text, "%.0fk", v / 1000.0);
  else if (std::fabs(v - std::round(v)) < 1e-6)
    std::snprintf(text, sizeof text, "%.0f", v);
  else
    std::snprintf(text, sizeof text, "%.1f", v);
  return text;
}

void Text(const CairoCalls& c, cairo_t* cr, const std::string& text, double x, double y, double alignX,
          double size, bool bold = false) {
  c.cairo_select_font_face(cr, "sans-serif", CAIRO_FONT_SLANT_NORMAL,
                           bold ? CAIRO_FONT_WEIGHT_BOLD : CAIRO_FONT_WEIGHT_NORMAL);
  c.cairo_set_font_size(cr, size);
  cairo_text_extents_t extents;
  c.cairo_text_extents(cr, text.c_str(), &extents);
  // alignX 0 starts the text at x, 0.5 centres it and 1 ends it there; y is the baseline.
  // Subtracting the bearing aligns the ink itself: width 40, bearing 2, x 82 and alignX 1 move to
  // 40, and the ink spans 42 to 82.
  c.cairo_move_to(cr, x - extents.width * alignX - extents.x_bearing, y);
  c.cairo_show_text(cr, text.c_str());
}

}  // namespace

bool Chart::WritePng(const std::filesystem::path& file) const {
  Range xs, ys;
  for (const Band& b : bands) {
    for (float x : b.x) xs.Add(x);
    for (float v : b.low) ys.Add(v);
    for (float v : b.high) ys.Add(v);
  }
  for (const Line& l : lines)
    for (glm::vec2 p : l.points) xs.Add(p.x), ys.Add(p.y);
  // Half a bar is added on both sides so the outer bars fit inside the frame: bars at 1 to 5 of
  // width 1 need 0.5 to 5.5.
  for (const Bar& b : bars) xs.Add(b.x - barWidth / 2), xs.Add(b.x + barWidth / 2), ys.Add(b.height);
  xs.Settle(false);
  // Bars stand on Y(0), so zero has to be within the y range.
  ys.Settle(true);
  ys.max += (ys.max - ys.min) * 0.05;  // headroom above the highest point

  const LoadedCairo& cairo = Cairo();
  if (!cairo.problem.empty()) return false;
  const CairoCalls& c = cairo.calls;
  cairo_surface_t* surface = c.cairo_image_surface_create(CAIRO_FORMAT_RGB24, size.x, size.y);
  cairo_t* cr = c.cairo_create(surface);
  c.cairo_set_source_rgb(cr, 1, 1, 1);
  c.cairo_paint(cr);
  // The size must exceed the margins, 120 by 130, for a plot area to remain.
  const double w = size.x - kLeft - kRight, h = size.y - kTop - kBottom;
  const auto X = [&](double v) { return kLeft + (v - xs.min) / (xs.max - xs.min) * w; };
  // Cairo's y grows downwards, so the value is subtracted from the bottom edge: at height 600,
  // ys.min lands at 530 and ys.max at 60.
  const auto Y = [&](double v) { return kTop + h - (v - ys.min) / (ys.max - ys.min) * h; };

  // Grid and ticks.
  c.cairo_set_line_width(cr, 1.0);
  const double yStep = TickStep(ys.max - ys.min, 6);
  // A span of 5 would give a step of 0.5; the floor of 1 keeps the ticks on whole runs.
  const double xStep = std::max(1.0, TickStep(xs.max - xs.min, 10));  // x counts runs or levels
  for (double v = std::ceil(ys.min / yStep) * yStep; v <= ys.max; v += yStep) {
    c.cairo_set_source_rgb(cr, 0.9, 0.9, 0.9);
    c.cairo_move_to(cr, kLeft, Y(v));
    c.cairo_line_to(cr, kLeft + w, Y(v));
    c.cairo_stroke(cr);
    c.cairo_set_source_rgb(cr, 0.2, 0.2, 0.2);
    Text(c, cr, TickText(v), kLeft - 8, Y(v) + 5, 1.0, 14);
  }
  // Starts at the first multiple of the step inside the range: from 0.5 with step 1, the first
  // tick is 1.
  for (double v = std::ceil(xs.min / xStep) * xStep; v <= xs.max; v += xStep) {
    c.cairo_set_source_rgb(cr, 0.2, 0.2, 0.2);
    Text(c, cr, TickText(v), X(v), kTop + h + 20, 0.5, 14);
  }

  for (const Band& b : bands) {
    if (b.x.empty()) continue;
    c.cairo_set_source_rgba(cr, b.color.r, b.color.g, b.color.b, 0.25);
    // Needs low and high to be at least as long as x, which alone sets the count.
    c.cairo_move_to(cr, X(b.x[0]), Y(b.high[0]));
    for (std::size_t i = 1; i < b.x.size(); ++i) c.cairo_line_to(cr, X(b.x[i]), Y(b.high[i]));
    // Back along the lower curve from right to left, so the outline closes without crossing
    // itself.
    for (std::size_t i = b.x.size(); i-- > 0;) c.cairo_line_to(cr, X(b.x[i]), Y(b.low[i]));
    c.cairo_close_path(cr);
    c.cairo_fill(cr);
  }
  c.cairo_set_source_rgb(cr, barColor.r, barColor.g, barColor.b);
  for (const Bar& b : bars) {
    // 0.45 to each side draws nine tenths of the width and leaves a gap between neighbours.
    const double x0 = X(b.x - barWidth * 0.45), x1 = X(b.x + barWidth * 0.45);
    c.cairo_rectangle(cr, x0, Y(b.height), x1 - x0, Y(0) - Y(b.height));
  }
  // The bars share one colour, so their rectangles gather in one path and are filled together.
  c.cairo_fill(cr);
  c.cairo_set_line_width(cr, 2.5);
  for (const Line& l : lines) {
    if (l.points.empty()) continue;
    c.cairo_set_source_rgb(cr, l.color.r, l.color.g, l.color.b);
    c.cairo_move_to(cr, X(l.points[0].x), Y(l.points[0].y));
    for (std::size_t i = 1; i < l.points.size(); ++i) c.cairo_line_to(cr, X(l.points[i].x), Y(l.points[i].y));
    // A path with a single point strokes nothing, so a lone point gets a dash one pixel long.
    if (l.points.size() == 1) c.cairo_line_to(cr, X(l.points[0].x) + 1, Y(l.points[0].y));
    c.cairo_stroke(cr);
  }

  // Frame, title, axis labels, legend.
  c.cairo_set_source_rgb(cr, 0.2, 0.2, 0.2);
  c.cairo_set_line_width(cr, 1.5);
  c.cairo_rectangle(cr, kLeft, kTop, w, h);
  c.cairo_stroke(cr);
  Text(c, cr, title, size.x / 2.0, 36, 0.5, 22, true);
  Text(c, cr, xLabel, kLeft + w / 2, size.y - 20, 0.5, 16);
  c.cairo_save(cr);
  // Moves the origin into the left margin at mid-height, then turns it so the label reads upwards;
  // the save and restore around it keep the later text upright.
  c.cairo_translate(cr, 24, kTop + h / 2);
  c.cairo_rotate(cr, -M_PI / 2);
  Text(c, cr, yLabel, 0, 0, 0.5, 16);
  c.cairo_restore(cr);
  double legendY = kTop + 22;
  // Each labelled entry moves legendY down a row for the next; an entry without a label takes no
  // row.
  const auto legend = [&](const std::string& label, glm::vec3 color, double alpha) {
    if (label.empty()) return;
    c.cairo_set_source_rgba(cr, color.r, color.g, color.b, alpha);
    c.cairo_rectangle(cr, kLeft + 14, legendY - 11, 22, 12);
    c.cairo_fill(cr);
    c.cairo_set_source_rgb(cr, 0.2, 0.2, 0.2);
    Text(c, cr, label, kLeft + 44, legendY, 0.0, 14);
    legendY += 20;
  };
  for (const Line& l : lines) legend(l.label, l.color, 1.0);
  for (const Band& b : bands) legend(b.label, b.color, 0.25);

  c.cairo_destroy(cr);
  // Cairo hands back an error object rather than null when creation fails, so a surface that could
  // not be made is reported here.
  const bool ok = c.cairo_surface_write_to_png(surface, file.c_str()) == CAIRO_STATUS_SUCCESS;
  c.cairo_surface_destroy(surface);
  return ok;
}

// Calls Load directly, since Cairo() would keep the libraries open.
std::string PlotLibraryProblem() {
  // Let go of again at once, so the simulator's workers, forked after this, do not carry it.
  const LoadedCairo probe = Load();
  Unload(probe);
  return probe.problem;
}

void ReleasePlotFonts() {
  const LoadedCairo& cairo = Cairo();
  if (!cairo.problem.empty()) return;
  // Cairo goes first, because its font caches hold fontconfig objects that FcFini expects to be
  // released. No surface or context may be alive here; WritePng destroys its own before it
  // returns.
  cairo.calls.cairo_debug_reset_static_data();
  cairo.calls.FcFini();
}

}  // namespace game
