/*
 * Evaluates easing curves through a constant table with one row per EaseKind, holding its name and
 * a function pointer. Most rows are built from a family's In curve, passed as it is or through Out
 * or InOut, which mirror it. Ease clamps the progress before calling a curve, and the curves rely
 * on that range. The name lookups read the same table, so names and curves cannot drift apart.
 * PunchWave stands apart from the table and computes a decaying swing directly.
 */
#include "engine/tween/easing.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace engine {
namespace {

using Curve = float (*)(float);

constexpr float kPi = std::numbers::pi_v<float>;
constexpr float kBack = 1.70158f;             // overshoot of InBack and OutBack (about 10 %)
// InOut halves the In curve's height, so each half must dip twice as far: this factor dips to
// about -0.2, which becomes -0.1 of the whole run.
constexpr float kBackInOut = kBack * 1.525f;  // the same overshoot within each half
constexpr float kElasticPeriod = 3.0f;        // tenths of the run per swing
constexpr float kElasticInOutPeriod = 4.5f;   // tenths of each half per swing

// --- The In curve of each family (the others are built from these)
float Sine(float t) {
  // At t = 1 the float cosine is about -4e-8 rather than 0, too little to move the result off 1.
  return 1.0f - std::cos(t * kPi * 0.5f);
}
float Quad(float t) {
  return t * t;
}
float Cubic(float t) {
  return t * t * t;
}
float Quart(float t) {
  return t * t * t * t;
}
float Quint(float t) {
  return t * t * t * t * t;
}
// 2^(10t-10) is 1/1024 at 0, not 0: the start is pinned.
float Expo(float t) {
  return t <= 0.0f ? 0.0f : std::exp2(10.0f * t - 10.0f);
}
float Circ(float t) {
  // Needs t within -1..1, or the root is NaN; Ease's clamp and the arguments formed by Out and
  // InOut keep it in 0..1.
  return 1.0f - std::sqrt(1.0f - t * t);
}
// t²((s+1)t - s), written so that t = 1 gives exactly 1 whatever s rounds to.
float Back(float t, float s) {
  return t * t * (t + s * (t - 1.0f));
}
float BackIn(float t) {
  return Back(t, kBack);
}
float BackInOutHalf(float t) {
  return Back(t, kBackInOut);
}
// The sine is only near its end values at the ends: both are pinned.
float Elastic(float t, float period) {
  if (t <= 0.0f) return 0.0f;
  if (t >= 1.0f) return 1.0f;
  // Shifting by a quarter period puts a peak at the end: with period 3 the angle at t = 1 is -0.75
  // * 2 pi / 3 = -pi / 2, so the value is 1. The power of two shrinks the swings towards the
  // start.
  return -std::exp2(10.0f * t - 10.0f) * std::sin((10.0f * t - 10.0f - period * 0.25f) * 2.0f * kPi / period);
}
float ElasticIn(float t) {
  return Elastic(t, kElasticPeriod);
}
float ElasticInOutHalf(float t) {
  return Elastic(t, kElasticInOutPeriod);
}
// Four parabolas of falling height; the last one is pinned to end exactly at 1.
float BounceOut(float t) {
  // n is d squared, so the first parabola is (2.75t)² and reaches 1 at t = 1/d. The later ones are
  // centred in their spans and lifted to meet 1 at both edges: the second is 0.25 + 0.75 there.
  // Changing one constant alone opens a jump.
  constexpr float n = 7.5625f;
  constexpr float d = 2.75f;
  if (t >= 1.0f) return 1.0f;
  if (t < 1.0f / d) return n * t * t;
  if (t < 2.0f / d) return n * (t - 1.5f / d) * (t - 1.5f / d) + 0.75f;
  if (t < 2.5f / d) return n * (t - 2.25f / d) * (t - 2.25f / d) + 0.9375f;
  return n * (t - 2.625f / d) * (t - 2.625f / d) + 0.984375f;
}
float Bounce(float t) {
  return 1.0f - BounceOut(1.0f - t);
}

// --- The three shapes
float Out(Curve in, float t) {
  // Turns the curve by half a turn about the middle: for Quad at 0.25 this is 1 - 0.75² = 0.4375.
  return 1.0f - in(1.0f - t);
}
float InOut(Curve in, float t) {
  // Both halves meet at 0.5, since in(1) is 1. Quad gives 0.125 at 0.25 and 0.875 at 0.75.
  return t < 0.5f ? in(2.0f * t) * 0.5f : 1.0f - in(2.0f - 2.0f * t) * 0.5f;
}

// One table row. The kind repeats the row's index so that InEnumOrder can check it at compile
// time.
struct Entry {
  EaseKind kind;
  const char* name;
  Curve curve;
};

// clang-format off
constexpr std::array<Entry, kEaseCount> kTable{{
  {EaseKind::Linear,       "Linear",       [](float t) { return t; }},
  {EaseKind::InSine,       "InSine",       [](float t) { return Sine(t); }},
  {EaseKind::OutSine,      "OutSine",      [](float t) { return Out(Sine, t); }},
  {EaseKind::InOutSine,    "InOutSine",    [](float t) { return InOut(Sine, t); }},
  {EaseKind::InQuad,       "InQuad",       [](float t) { return Quad(t); }},
  {EaseKind::OutQuad,      "OutQuad",      [](float t) { return Out(Quad, t); }},
  {EaseKind::InOutQuad,    "InOutQuad",    [](float t) { return InOut(Quad, t); }},
  {EaseKind::InCubic,      "InCubic",      [](float t) { return Cubic(t); }},
  {EaseKind::OutCubic,     "OutCubic",     [](float t) { return Out(Cubic, t); }},
  {EaseKind::InOutCubic,   "InOutCubic",   [](float t) { return InOut(Cubic, t); }},
  {EaseKind::InQuart,      "InQuart",      [](float t) { return Quart(t); }},
  {EaseKind::OutQuart,     "OutQuart",     [](float t) { return Out(Quart, t); }},
  {EaseKind::InOutQuart,   "InOutQuart",   [](float t) { return InOut(Quart, t); }},
  {EaseKind::InQuint,      "InQuint",      [](float t) { return Quint(t); }},
  {EaseKind::OutQuint,     "OutQuint",     [](float t) { return Out(Quint, t); }},
  {EaseKind::InOutQuint,   "InOutQuint",   [](float t) { return InOut(Quint, t); }},
  {EaseKind::InExpo,       "InExpo",       [](float t) { return Expo(t); }},
  {EaseKind::OutExpo,      "OutExpo",      [](float t) { return Out(Expo, t); }},
  {EaseKind::InOutExpo,    "InOutExpo",    [](float t) { return InOut(Expo, t); }},
  {EaseKind::InCirc,       "InCirc",       [](float t) { return Circ(t); }},
  {EaseKind::OutCirc,      "OutCirc",      [](float t) { return Out(Circ, t); }},
  {EaseKind::InOutCirc,    "InOutCirc",    [](float t) { return InOut(Circ, t); }},
  {EaseKind::InBack,       "InBack",       [](float t) { return BackIn(t); }},
  {EaseKind::OutBack,      "OutBack",      [](float t) { return Out(BackIn, t); }},
  {EaseKind::InOutBack,    "InOutBack",    [](float t) { return InOut(BackInOutHalf, t); }},
  {EaseKind::InElastic,    "InElastic",    [](float t) { return ElasticIn(t); }},
  {EaseKind::OutElastic,   "OutElastic",   [](float t) { return Out(ElasticIn, t); }},
  {EaseKind::InOutElastic, "InOutElastic", [](float t) { return InOut(ElasticInOutHalf, t); }},
  {EaseKind::InBounce,     "InBounce",     [](float t) { return Bounce(t); }},
  {EaseKind::OutBounce,    "OutBounce",    [](float t) { return BounceOut(t); }},
  {EaseKind::InOutBounce,  "InOutBounce",  [](float t) { return InOut(Bounce, t); }},
}};
// clang-format on

// The table is indexed by the enum: its rows must follow the enumerators' order.
constexpr bool InEnumOrder() {
  for (int i = 0; i < kEaseCount; ++i)
    if (static_cast<int>(kTable[i].kind) != i) return false;
  return true;
}
// A misplaced row stops the build instead of making EntryOf return another curve. A missing one
// does too: the array's tail is zero-filled, and kind 0 is Linear, which belongs only at index 0.
static_assert(InEnumOrder(), "easing table rows out of enum order");

constexpr std::array<std::pair<EaseKind, const char*>, kEaseCount> NamesOfTable() {
  std::array<std::pair<EaseKind, const char*>, kEaseCount> names{};
  for (int i = 0; i < kEaseCount; ++i) names[i] = {kTable[i].kind, kTable[i].name};
  return names;
}

// A value outside the enum, such as one cast from a bad integer, falls back to the default ease
// rather than reading past the table.
const Entry& EntryOf(EaseKind ease) {
  const int index = static_cast<int>(ease);
  return kTable[index >= 0 && index < kEaseCount ? index : static_cast<int>(kDefaultEase)];
}

}  // namespace

// Built at compile time, so static initialisers in other source files can read it whatever order
// they run in.
constinit const std::array<std::pair<EaseKind, const char*>, kEaseCount> EnumNames<EaseKind>::names =
    NamesOfTable();

float Ease(EaseKind ease, float t) {
  return EntryOf(ease).curve(std::clamp(t, 0.0f, 1.0f));
}

float PunchWave(float t, int vibrato, float elasticity) {
  t = std::clamp(t, 0.0f, 1.0f);
  if (t >= 1.0f) return 0.0f;
  const int halfWaves = std::max(vibrato, 1);
  const float x = t * static_cast<float>(halfWaves);
  // Keeps the wave index at halfWaves - 1 or below, so the amplitude is at least 1 / halfWaves.
  const int wave = std::min(static_cast<int>(x), halfWaves - 1);
  const float amplitude = 1.0f - static_cast<float>(wave) / static_cast<float>(halfWaves);
  const float side = wave % 2 == 0 ? 1.0f : -std::clamp(elasticity, 0.0f, 1.0f);
  // With vibrato 4 and elasticity 0.5, t = 0.375 gives x = 1.5: wave 1, amplitude 0.75, far side
  // -0.5, sine 1, so -0.375.
  return amplitude * side * std::sin(kPi * (x - static_cast<float>(wave)));
}

std::string_view EaseName(EaseKind ease) {
  return EntryOf(ease).name;
}

// The match is exact and case-sensitive; an unknown name gives nullopt, not the default ease.
std::optional<EaseKind> FindEase(std::string_view name) {
  for (const Entry& entry : kTable)
    if (name == entry.name) return entry.kind;
  return std::nullopt;
}

}  // namespace engine
