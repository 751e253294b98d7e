#pragma once
// LeaderBoardNode: one visible row of the leaderboard panel — rank, name and
// score labels over a background. The panel makes its rows from a template
// row, gives each the person it shows, and moves them; a row without a person
// hides itself. The player's row wears `playerColor` so it stands out as it
// climbs past the rivals.
#include <string>

#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/data/color.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "game/meta/leader_board_data.h"

namespace game {

class LeaderBoardNode final : public engine::Component {
 public:
  // --- Settings (content fields)
  engine::Ref<engine::Text> rankField;
  engine::Ref<engine::Text> nameField;
  engine::Ref<engine::Text> scoreField;
  engine::Ref<engine::Image> background;                    // optional; tinted for the player's row
  engine::Color rivalColor{0.16f, 0.18f, 0.24f, 1.0f};      // background of a rival's row
  engine::Color playerColor{1.0f, 0.82f, 0.25f, 1.0f};      // background of the player's row
  engine::Color rivalTextColor{0.96f, 0.96f, 0.98f, 1.0f};  // labels of a rival's row
  engine::Color playerTextColor{0.06f, 0.07f, 0.1f, 1.0f};  // labels of the player's row
  std::string scoreSuffix;                                  // after the score ("" or " ft")

  // --- State
  engine::Ref<engine::RectTransform> rectTransform;  // the row's rectangle, taken when the row is made
  bool isPlayer() const { return _isPlayer; }
  Person* currentPerson = nullptr;  // owned by the panel's copy of the data; none: hidden
  float height();                   // the row rectangle's height, canvas units

  // --- Position in the panel's window (y of the anchor point, growing upward)
  float y();
  void SetY(float y);

  // --- Showing a person
  void SetPerson(Person* person, bool isPlayer = false);  // stores them, then UpdateField
  void UpdateField();  // rank + 1, name and score into the labels; no person hides the row

  // --- Lifecycle
  void Awake() override;  // takes the rectangle (a row made under a hidden panel takes it on first use)
  void Reflect(engine::Reflector& r) override;

 private:
  engine::RectTransform* Rect();
  void Paint();

  bool _isPlayer = false;
};

}  // namespace game
