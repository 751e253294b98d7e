#pragma once
// TweenTrack: what a tween writes to, and how its values blend.
//
// A tween's clock (tween_instance.h) turns time into a blend: 0 is the start
// value, 1 the end value, beyond either for overshooting eases. The track turns
// the blend into a value and writes it through its setter. ValueTrack<T> serves
// every value that blends like a vector (float, glm::vec2/3/4: positions,
// scales, Euler angles, colours, fill amounts, pitches) and glm::quat (turned
// along the shortest arc). Teach it a new type with a TweenMath of its own.
//
// The start is fixed when the tween begins (its delay is over), read through
// the getter unless it was given up front; so a tween made to follow another
// on the same value starts where the first one ended.
#include <functional>
#include <utility>

#include <glm/ext/quaternion_exponential.hpp>
#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

namespace engine {

template <class T>
using Getter = std::function<T()>;
template <class T>
using Setter = std::function<void(const T&)>;

class TweenTrack {
 public:
  virtual ~TweenTrack() = default;
  // The delay is over: fixes the start (and, for a relative tween, the end as start + offset).
  virtual void Begin(bool relative) = 0;
  // Turns the tween round: it runs from its given end (an offset from the current value when
  // relative) back to the current value, and the target jumps to the new start at once.
  virtual void MakeFrom(bool relative) = 0;
  // Writes the value at `blend`, with the whole run shifted on by `passes` times (end - start).
  virtual void Apply(float blend, int passes) = 0;
};

// How values of T blend, add up and repeat.
template <class T>
struct TweenMath {
  // Exact at both ends, so a finished tween lands on its end value to the bit.
  static T Lerp(const T& a, const T& b, float t) { return a * (1.0f - t) + b * t; }
  static T Add(const T& value, const T& offset) { return value + offset; }
  static T Advance(const T& value, const T& start, const T& end, int passes) {
    return value + (end - start) * static_cast<float>(passes);
  }
};

template <>
struct TweenMath<glm::quat> {
  static glm::quat Lerp(const glm::quat& a, const glm::quat& b, float t) { return glm::slerp(a, b, t); }
  static glm::quat Add(const glm::quat& value, const glm::quat& offset) { return value * offset; }
  static glm::quat Advance(const glm::quat& value, const glm::quat& start, const glm::quat& end, int passes) {
    if (passes == 0) return value;
    return glm::pow(end * glm::inverse(start), static_cast<float>(passes)) * value;
  }
};

template <class T>
class ValueTrack final : public TweenTrack {
 public:
  using Math = TweenMath<T>;

  // Starts from the value the getter reads when the tween begins.
  ValueTrack(Getter<T> get, Setter<T> set, T end)
      : _get(std::move(get)), _set(std::move(set)), _end(std::move(end)) {}
  // Starts from `start`, whatever the target holds by then.
  ValueTrack(T start, T end, Setter<T> set)
      : _set(std::move(set)), _start(std::move(start)), _end(std::move(end)), _startFixed(true) {}

  void Begin(bool relative) override {
    if (!_startFixed) _start = _get();
    _startFixed = true;
    if (relative && !_endFixed) _end = Math::Add(_start, _end);
    _endFixed = true;
  }

  void MakeFrom(bool relative) override {
    const T current = _startFixed ? _start : _get();
    _start = relative ? Math::Add(current, _end) : _end;
    _end = current;
    _startFixed = _endFixed = true;
    _set(_start);
  }

  void Apply(float blend, int passes) override {
    _set(Math::Lerp(Math::Advance(_start, _start, _end, passes), Math::Advance(_end, _start, _end, passes),
                    blend));
  }

 private:
  Getter<T> _get;  // empty when the start was given
  Setter<T> _set;
  T _start{};
  T _end{};  // an offset from the start until a relative tween begins
  bool _startFixed = false;
  bool _endFixed = false;
};

}  // namespace engine
