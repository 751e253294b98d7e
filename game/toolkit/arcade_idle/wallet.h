#pragma once
// IWallet: what pays money out as flying objects: one object leaves towards
// a world position, and `movementComplete` (when given) is called on arrival.
#include <functional>

#include <glm/glm.hpp>

namespace game {

class IWallet {
 public:
  virtual void RetrieveMoney(glm::vec3 movePosition, std::function<void()> movementComplete) = 0;

 protected:
  ~IWallet() = default;
};

}  // namespace game
