#pragma once
// StartGate: the screen whose tap starts a run. The autopilot, which plays
// without a person, looks for it through this interface, so the bot below the
// screens needs no screen type.
namespace game {

class StartGate {
 public:
  virtual bool AcceptsStartTap() const = 0;  // shown, and not holding the start back

 protected:
  ~StartGate() = default;
};

}  // namespace game
