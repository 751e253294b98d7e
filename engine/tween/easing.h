#pragma once
// Easing: the curves that shape a tween's progress.
//
// Each curve maps progress t in 0..1 to a blend between a tween's start (0)
// and end (1). The table holds the usual one-line equations: In curves start
// slowly, Out curves are their mirror (Out(t) = 1 - In(1 - t)), InOut curves
// run the In curve over the first half and its mirror over the second.
// Every curve is exact at 0 and 1, so a finished tween lands exactly on its end
// value and a yoyo exactly back on its start; Back and Elastic overshoot in
// between. Content names a curve by its enumerator, e.g. "OutBack".
//
// A tween that is given no ease uses kDefaultEase (OutQuad: a quick start that
// settles gently, which suits most interface motion).
#include <array>
#include <optional>
#include <string_view>
#include <utility>

#include "engine/data/enum_names.h"

namespace engine {

// clang-format off
enum class EaseKind {
  Linear,
  InSine, OutSine, InOutSine,
  InQuad, OutQuad, InOutQuad,
  InCubic, OutCubic, InOutCubic,
  InQuart, OutQuart, InOutQuart,
  InQuint, OutQuint, InOutQuint,
  InExpo, OutExpo, InOutExpo,
  InCirc, OutCirc, InOutCirc,
  InBack, OutBack, InOutBack,           // overshoot by about 10 % (InOut: about 10 % each side)
  InElastic, OutElastic, InOutElastic,  // a decaying spring swinging every 0.3 of the run (InOut: 0.45 of each half)
  InBounce, OutBounce, InOutBounce,     // four bounces
};
// clang-format on

inline constexpr int kEaseCount = static_cast<int>(EaseKind::InOutBounce) + 1;
inline constexpr EaseKind kDefaultEase = EaseKind::OutQuad;

// --- Evaluating
float Ease(EaseKind ease, float t);  // t is clamped to 0..1; exactly 0 at 0 and 1 at 1

// A punch: from rest out to 1 and back, swinging `vibrato` half waves that shrink
// linearly to nothing at t = 1. Swings to the far side reach `elasticity` (0..1)
// of the near ones, so 0 never crosses the rest position. Exactly 0 at 0 and 1.
float PunchWave(float t, int vibrato, float elasticity);

// --- Names (the enumerator's own)
std::string_view EaseName(EaseKind ease);
std::optional<EaseKind> FindEase(std::string_view name);

// Content reads and writes eases by name (see engine/data/reflector.h).
template <class E>
struct EnumNames;
template <>
struct EnumNames<EaseKind> {
  static const std::array<std::pair<EaseKind, const char*>, kEaseCount> names;
};

}  // namespace engine
