#include "game/meta/leader_board_controller.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <functional>

#include "engine/core/rounding.h"
#include "engine/core/world.h"
#include "engine/data/content.h"
#include "engine/data/reflector.h"
#include "engine/tween/tweens.h"

namespace game {
namespace {

constexpr float kLiftedScale = 1.2f;   // the moving player's row
constexpr float kLiftDuration = 0.5f;  // seconds to lift it and to set it down
constexpr float kGapDuration = 0.5f;   // seconds the rows below take to open the gap
constexpr float kSameRowFraction =
    0.01f;  // of a cell: rows this close count as level (rounding of the scroll)

}  // namespace

void LeaderBoardController::Reflect(engine::Reflector& r) {
  UIElement::Reflect(r);
  r.Field("mask", mask);
  r.Field("_leaderBoardData", _leaderBoardData);
  r.Field("_rowTemplate", _rowTemplate);
  r.Field("gapBetweenCells", gapBetweenCells);
  r.Field("playerCurrentScore", playerCurrentScore);
  r.Field("playerNewScore", playerNewScore);
  r.Field("playerName", playerName);
  r.Field("scrollDuration", scrollDuration);
  r.Method("MoveToNewScore", &LeaderBoardController::MoveToNewScore);
}

void LeaderBoardController::Initialize() {
  UIElement::Initialize();
  CopyData();
}

void LeaderBoardController::CopyData() {
  _data = _leaderBoardData ? std::make_unique<LeaderBoardData>(*_leaderBoardData.get())
                           : std::make_unique<LeaderBoardData>();
  // The ranks are list positions; a list typed out of order would give the player a wrong place.
  std::stable_sort(_data->peopleList.begin(), _data->peopleList.end(),
                   [](const Person& a, const Person& b) { return a.score > b.score; });
  _data->UpdateAllRanks();
}

void LeaderBoardController::SetActive(bool activate) {
  UIElement::SetActive(activate);
  if (!isInitialized) return;
  ClearRows();
  if (activate) BuildRows();
}

engine::UiRect LeaderBoardController::WindowRect() const {
  if (!mask) return {};
  // Rows are anchored at the window's centre, so its rectangle is taken about the centre. A fixed-size
  // window (equal anchors) is known before the canvas has laid it out.
  const glm::vec2 size = mask->anchorMin == mask->anchorMax ? mask->sizeDelta : mask->size();
  return {-0.5f * size, 0.5f * size};
}

glm::vec2 LeaderBoardController::CalculateAnchoredPositionForIndex(int i) const {
  return {0.0f, _maskRect.max.y + cellGapHeight * 0.5f - cellGapHeight * static_cast<float>(i)};
}

void LeaderBoardController::BuildRows() {
  // Each show works on a fresh copy, so showing again never lists the player twice.
  CopyData();
  if (!mask || !_rowTemplate) return;
  _maskRect = WindowRect();
  const float rowHeight = _rowTemplate->height();
  if (rowHeight <= 0.0f) return;
  cellGapHeight = rowHeight + gapBetweenCells;
  const int rows = static_cast<int>(engine::RoundHalfToEven(_maskRect.size().y / rowHeight)) + 1;

  for (int i = 0; i < rows; ++i)
    if (LeaderBoardNode* node = MakeRow()) {
      node->SetY(CalculateAnchoredPositionForIndex(i).y);
      nodeList.emplace_back(node);
    }

  player = &_data->CreatePerson(playerCurrentScore);
  player->name = playerName;
  const int count = static_cast<int>(nodeList.size());
  for (int i = 0; i < count; ++i)
    ShowPerson(*nodeList[i], _data->GetPersonOfRank(i + player->rank - count / 2));
}

LeaderBoardNode* LeaderBoardController::MakeRow() {
  engine::GameObject* copy =
      engine::ContentOf(world()).Clone(_rowTemplate->gameObject(), &mask->gameObject());
  auto* node = copy ? copy->GetComponent<LeaderBoardNode>() : nullptr;
  if (node) copy->SetActive(true);
  return node;
}

void LeaderBoardController::ClearRows() {
  _scroll.Kill();
  for (const engine::Ref<LeaderBoardNode>& node : nodeList)
    if (node) world().Destroy(node->gameObject());
  // The moving row is out of the list while it moves.
  if (mask)
    for (engine::Transform* child : mask->transform().children())
      if (auto* node = child->gameObject().GetComponent<LeaderBoardNode>();
          node && node != _rowTemplate.get())
        world().Destroy(child->gameObject());
  nodeList.clear();
  player = nullptr;
}

void LeaderBoardController::ShowPerson(LeaderBoardNode& node, Person* person) {
  node.SetPerson(person, person && person == player);
}

void LeaderBoardController::MoveToNewScore() {
  if (!player || !_data) return;
  const int oldRank = player->rank;
  const int newRank =
      _data->GetRankForScore(playerNewScore);  // the player's own entry still has the old score
  auto row = std::find_if(nodeList.begin(), nodeList.end(), [this](const engine::Ref<LeaderBoardNode>& node) {
    return node && node->currentPerson && node->currentPerson->name == player->name;
  });
  if (row == nodeList.end()) return;
  // A better score that passes nobody (a tie with the rival above) still shows on the row.
  player->score = playerNewScore;
  LeaderBoardNode& node = **row;
  node.UpdateField();
  if (newRank != oldRank) MoveNode(node, newRank - oldRank);
}

void LeaderBoardController::MoveNode(LeaderBoardNode& row, int steps) {
  std::erase_if(nodeList, [&row](const engine::Ref<LeaderBoardNode>& node) { return node.get() == &row; });
  // The rivals scroll behind the lifted row too, so they need all R rows to keep the window covered:
  // a spare row takes the lifted one's place in the list, above the first.
  if (LeaderBoardNode* spare = nodeList.empty() ? nullptr : MakeRow()) {
    LeaderBoardNode& first = *nodeList.front();
    spare->SetY(first.y() + cellGapHeight);
    ShowPerson(*spare, first.currentPerson ? _data->GetPersonOfRank(first.currentPerson->rank - 1) : nullptr);
    nodeList.insert(nodeList.begin(), spare);
  }
  engine::TweenScale(row.transform(), glm::vec3(kLiftedScale), kLiftDuration);
  row.transform().SetSiblingIndex(INT_MAX);  // drawn above every other row
  _cursor = 0.0f;
  engine::Ref<LeaderBoardNode> moving = &row;
  const int newRank = player->rank + steps;
  _scroll = engine::TweenFloat(
                world(), 0.0f, cellGapHeight * static_cast<float>(steps), scrollDuration,
                [this, moving](float cursor) {
                  if (moving) Scroll(*moving, cursor);
                },
                id())
                .OnComplete([this, moving, newRank] {
                  if (moving) FinishMove(*moving, newRank);
                });
}

void LeaderBoardController::Scroll(LeaderBoardNode& row, float cursor) {
  const float delta = cursor - _cursor;
  _cursor = cursor;
  for (const engine::Ref<LeaderBoardNode>& node : nodeList)
    if (node) node->SetY(node->y() + delta);
  RecycleRows();
  // Climbing or falling, the player ranks one below the row just above them (none above: the top).
  const int above = FindNodeOrder(row) - 1;
  const Person* rival = above >= 0 ? nodeList[static_cast<std::size_t>(above)]->currentPerson : nullptr;
  player->rank = rival ? rival->rank + 1 : 0;
  row.UpdateField();
}

void LeaderBoardController::FinishMove(LeaderBoardNode& row, int newRank) {
  const int index = std::max(FindNodeOrder(row) - 1, 0);
  CreateGap(index, -1);
  engine::TweenScale(row.transform(), glm::vec3(1.0f), kLiftDuration);
  const bool hasRow =
      index < static_cast<int>(nodeList.size()) && nodeList[static_cast<std::size_t>(index)]->currentPerson;
  // The rival now below the player had its rank raised by the gap: the player takes the one before.
  player->rank = hasRow ? nodeList[static_cast<std::size_t>(index)]->currentPerson->rank - 1 : newRank;
  row.UpdateField();
  nodeList.insert(nodeList.begin() + std::min<std::ptrdiff_t>(index, std::ssize(nodeList)), &row);
}

int LeaderBoardController::FindNodeOrder(LeaderBoardNode& node) {
  const float below = node.y() - kSameRowFraction * cellGapHeight;
  const auto it = std::find_if(
      nodeList.begin(), nodeList.end(),
      [below](const engine::Ref<LeaderBoardNode>& other) { return other && other->y() < below; });
  return static_cast<int>(it - nodeList.begin());
}

void LeaderBoardController::CreateGap(int index, int gapDirection) {
  for (std::size_t i = static_cast<std::size_t>(std::max(index, 0)); i < nodeList.size(); ++i) {
    LeaderBoardNode* node = nodeList[i].get();
    if (!node) continue;
    engine::Ref<LeaderBoardNode> ref = node;
    const float to = node->y() + cellGapHeight * static_cast<float>(gapDirection);
    engine::TweenValue<float>(
        world(), [ref] { return ref ? ref->y() : 0.0f; },
        [ref](float y) {
          if (ref) ref->SetY(y);
        },
        to, kGapDuration, node, node->gameObject().id());
    if (!node->currentPerson) continue;
    ++node->currentPerson->rank;
    node->UpdateField();
  }
}

void LeaderBoardController::RecycleRows() {
  // A fast scroll can carry more than one row past an edge in one step.
  for (std::size_t guard = 0; guard < nodeList.size() && RecycleBottom(); ++guard) {
  }
  for (std::size_t guard = 0; guard < nodeList.size() && RecycleTop(); ++guard) {
  }
}

bool LeaderBoardController::RecycleBottom() {
  const float edge = -0.5f * _maskRect.size().y - cellGapHeight;
  auto candidate = std::find_if(nodeList.rbegin(), nodeList.rend(),
                                [edge](const engine::Ref<LeaderBoardNode>& n) { return n && n->y() < edge; });
  if (candidate == nodeList.rend() || nodeList.size() < 2) return false;
  engine::Ref<LeaderBoardNode> row = *candidate;
  LeaderBoardNode& first = *nodeList.front();
  if (!first.currentPerson || first.currentPerson->rank <= 0) {
    if (row->currentPerson) row->SetPerson(nullptr);  // nothing above the top rival
    return false;
  }
  nodeList.erase(std::next(candidate).base());
  row->SetY(first.y() + cellGapHeight);
  ShowPerson(*row, _data->GetPersonOfRank(first.currentPerson->rank - 1));
  nodeList.insert(nodeList.begin(), row);
  return true;
}

bool LeaderBoardController::RecycleTop() {
  const float edge = 0.5f * _maskRect.size().y + cellGapHeight;
  auto candidate = std::find_if(nodeList.rbegin(), nodeList.rend(),
                                [edge](const engine::Ref<LeaderBoardNode>& n) { return n && n->y() > edge; });
  if (candidate == nodeList.rend() || nodeList.size() < 2) return false;
  engine::Ref<LeaderBoardNode> row = *candidate;
  nodeList.erase(std::next(candidate).base());
  LeaderBoardNode& last = *nodeList.back();
  row->SetY(last.y() - cellGapHeight);
  ShowPerson(*row, last.currentPerson ? _data->GetPersonOfRank(last.currentPerson->rank + 1) : nullptr);
  nodeList.push_back(row);
  return true;
}

void LeaderBoardController::OnDestroy() {
  _scroll.Kill();
}

}  // namespace game
