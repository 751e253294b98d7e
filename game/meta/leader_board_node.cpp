/*
 * Shows one person's rank, name and score on a row, coloured for the player or a rival. SetPerson
 * keeps a pointer to the person, not a copy, and refreshes through UpdateField, which paints last.
 * Whoever changes that person's rank or score must call UpdateField again for the row to follow.
 */
#include "game/meta/leader_board_node.h"

#include <string>

#include "engine/core/game_object.h"
#include "engine/data/reflector.h"

namespace game {

void LeaderBoardNode::Reflect(engine::Reflector& r) {
  r.Field("rankField", rankField);
  r.Field("nameField", nameField);
  r.Field("scoreField", scoreField);
  r.Field("background", background);
  r.Field("rivalColor", rivalColor);
  r.Field("playerColor", playerColor);
  r.Field("rivalTextColor", rivalTextColor);
  r.Field("playerTextColor", playerTextColor);
  r.Field("scoreSuffix", scoreSuffix);
}

void LeaderBoardNode::Awake() {
  Rect();
}

engine::RectTransform* LeaderBoardNode::Rect() {
  // Fetched on first use and then kept, so height and position can be asked for before Awake has
  // run.
  if (!rectTransform) rectTransform = &engine::EnsureRectTransform(gameObject());
  return rectTransform.get();
}

float LeaderBoardNode::height() {
  const engine::RectTransform* rect = Rect();
  // A fixed-size row (equal anchors) has its height before any layout has run.
  return rect->anchorMin == rect->anchorMax ? rect->sizeDelta.y : rect->size().y;
}

float LeaderBoardNode::y() {
  return Rect()->anchoredPosition().y;
}

void LeaderBoardNode::SetY(float y) {
  engine::RectTransform* rect = Rect();
  rect->SetAnchoredPosition({rect->anchoredPosition().x, y});
}

void LeaderBoardNode::SetPerson(Person* person, bool isPlayer) {
  currentPerson = person;
  _isPlayer = person && isPlayer;
  UpdateField();
}

void LeaderBoardNode::UpdateField() {
  // Works in both directions: a row without a person is hidden with its old texts left in place,
  // and it reappears once it is given someone.
  gameObject().SetActive(currentPerson != nullptr);
  if (!currentPerson) return;
  if (rankField) rankField->SetText(std::to_string(currentPerson->rank + 1));
  if (nameField) nameField->SetText(currentPerson->name);
  if (scoreField) scoreField->SetText(std::to_string(currentPerson->score) + scoreSuffix);
  Paint();
}

void LeaderBoardNode::Paint() {
  if (background) background->color = _isPlayer ? playerColor : rivalColor;
  for (const engine::Ref<engine::Text>& label : {rankField, nameField, scoreField})
    if (label) label->color = _isPlayer ? playerTextColor : rivalTextColor;
}

}  // namespace game
