#pragma once
// LeaderBoardController: the scrolling leaderboard panel. It shows the player
// among the rivals of a LeaderBoardData asset and, on MoveToNewScore, animates
// the player's row to the rank of `playerNewScore`: the player's row stays in
// place, enlarged and drawn on top, while the other rows scroll past it; rows
// leaving the window are recycled at the other end with the next rivals, and
// at the end the rows below open a gap and the player's row drops into it.
// While the player's row is lifted out of the list a spare row joins it, so
// the rivals alone still cover the window as they scroll.
//
// Showing builds the rows from `_rowTemplate` as children of `mask` and puts
// the player, a new entry of a fresh private copy of the data, in the middle
// row; hiding destroys the rows. Row count R = round(window height / row
// height) + 1 (halves to even), rows one `cellGapHeight` apart from half a
// cell above the window's top edge, so the player sits in row R / 2.
//
// Scores and names are settings: LevelEndLeaderBoard sets them from the run
// before it shows the panel. Nothing is fetched or stored.
#include <memory>
#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "engine/core/ref.h"
#include "engine/tween/tween.h"
#include "engine/ui/rect_transform.h"
#include "game/meta/leader_board_data.h"
#include "game/meta/leader_board_node.h"
#include "game/ui/ui_element.h"

namespace game {

class LeaderBoardController final : public UIElement {
 public:
  // --- Settings (content fields)
  engine::Ref<engine::RectTransform> mask;             // the visible window; rows are its children
  engine::AssetRef<LeaderBoardData> _leaderBoardData;  // the rivals; never changed (each show copies it)
  engine::Ref<LeaderBoardNode> _rowTemplate;           // an inactive row the rows are copied from
  float gapBetweenCells = 10.0f;                       // canvas units between rows
  int playerCurrentScore = 20;                         // where the player is when the panel shows
  int playerNewScore = 100;                            // where MoveToNewScore takes them
  std::string playerName;
  float scrollDuration = 2.0f;  // seconds the climb (or fall) takes

  // --- State
  std::vector<engine::Ref<LeaderBoardNode>>
      nodeList;                                    // the rows, top to bottom (while moving: the rivals only)
  engine::UiRect _maskRect;                        // the window, about its centre, taken when shown
  float cellGapHeight = 0.0f;                      // distance between row centres
  Person* player = nullptr;                        // the player's entry in the copy; none while hidden
  LeaderBoardData* data() { return _data.get(); }  // the private copy the rows show (none while hidden)
  bool IsMoving() const { return _scroll.IsActive(); }

  // --- Protocol
  void Initialize() override;              // base steps, then a private copy of the data
  void SetActive(bool activate) override;  // showing builds the rows, hiding removes them
  void MoveToNewScore();                   // animates the player to the rank of playerNewScore

  // --- Geometry
  glm::vec2 CalculateAnchoredPositionForIndex(int i) const;  // (0, top + cell / 2 - cell * i)
  int FindNodeOrder(LeaderBoardNode& node);  // index of the first row below `node`; the list length if none
  void CreateGap(int index, int gapDirection);  // rows from `index` slide a cell; their people's ranks + 1

  // --- Lifecycle
  void OnDestroy() override;
  void Reflect(engine::Reflector& r) override;

 private:
  void BuildRows();
  LeaderBoardNode* MakeRow();  // a live copy of the template under the window
  void ClearRows();
  void CopyData();
  engine::UiRect WindowRect() const;
  void ShowPerson(LeaderBoardNode& node, Person* person);
  void MoveNode(LeaderBoardNode& row, int steps);
  void Scroll(LeaderBoardNode& row, float cursor);
  void FinishMove(LeaderBoardNode& row, int newRank);
  void RecycleRows();
  bool RecycleBottom();
  bool RecycleTop();

  std::unique_ptr<LeaderBoardData> _data;
  float _cursor = 0.0f;  // the scroll so far, canvas units
  engine::Tween _scroll;
};

}  // namespace game
