#pragma once
// StatsController: the statistics overlay, a canvas label listing every
// IStats component's lines, each block followed by a rule of 33 hyphens.
// It is shown only when the remote parameter `is_stats_enabled` is on: before
// its first frame it otherwise removes its own object. The components are
// those active when it starts; one destroyed later drops out.
#include <vector>

#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/ui/text.h"

namespace game {

class StatsController final : public engine::Component {
 public:
  static constexpr const char* kSeparator = "\n---------------------------------\n";

  // --- Settings (content fields)
  engine::Ref<engine::Text> statsText;  // the label; this object's Text when left empty

  // --- Lifecycle
  void Start() override;   // leaves unless is_stats_enabled; collects the IStats components
  void Update() override;  // rewrites the label
  void Reflect(engine::Reflector& r) override;

 private:
  std::vector<engine::Ref<engine::Component>> _stats;
};

}  // namespace game
