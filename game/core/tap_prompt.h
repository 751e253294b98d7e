#pragma once
// TapPrompt: something on screen that asks the player to tap, now (the
// tutorial's pointing hand). The autopilot, which plays without a person,
// looks for it through this interface, so the bot below the screens needs no
// screen type.
namespace game {

class TapPrompt {
 public:
  virtual bool IsPrompting() const = 0;  // shown and asking for a tap

 protected:
  ~TapPrompt() = default;
};

}  // namespace game
