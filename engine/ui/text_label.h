#pragma once
// TextLabel: what every component that shows one text offers, so game code can
// write a number or a word into a label without knowing which kind it is: the
// canvas Text, and labels drawn in the 3D world.
#include <string>

namespace engine {

class TextLabel {
 public:
  virtual ~TextLabel() = default;
  virtual const std::string& text() const = 0;
  virtual void SetText(std::string text) = 0;
  virtual bool IsWorldSpace() const = 0;  // drawn in the 3D world rather than on a canvas
};

}  // namespace engine
