#pragma once
// NeedleHistory: where the tachometer needle stood over the last second or
// so, so that a touch can be judged against the moment the finger landed
// rather than the frame that handled it.
//
// The car records its speed once a frame, with the frame's real time and its
// gear. SpeedAt answers for a moment: the record in force then (the latest at
// or before it); before the first record of that gear, the gear's first
// record (the needle had just entered it); with no record of the gear, or no
// record at all, the speed given as `now`. Records older than the capacity
// are dropped, oldest first.
#include <array>
#include <cstddef>

namespace game {

class NeedleHistory {
 public:
  static constexpr std::size_t kCapacity = 64;  // a second at 60 fps

  void Record(double realTime, int gear, float speed);
  void Clear() { _count = 0; }
  float SpeedAt(double when, int gear, float now) const;
  std::size_t size() const { return _count; }

 private:
  struct Sample {
    double time = 0.0;
    int gear = 0;
    float speed = 0.0f;
  };
  const Sample& At(std::size_t i) const {
    return _samples[(_next + kCapacity - _count + i) % kCapacity];
  }  // 0: oldest

  std::array<Sample, kCapacity> _samples{};
  std::size_t _next = 0;   // where the next record goes
  std::size_t _count = 0;  // records held
};

}  // namespace game
