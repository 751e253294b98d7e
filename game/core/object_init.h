#pragma once
// IObjectInit: a component that can be prepared before its first frame by
// whoever owns its hierarchy, even while it is inactive (an ObjectInitializer
// on a parent calls Initialize on every one below it).
namespace game {

class IObjectInit {
 public:
  virtual void Initialize() = 0;

 protected:
  ~IObjectInit() = default;
};

}  // namespace game
