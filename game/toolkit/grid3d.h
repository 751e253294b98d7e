#pragma once
// Grid3D: a stack of cells that hands out world positions one by one and
// takes them back last-first, for piling up carried items (money, crates).
//
//   RequestNextPosition()  fills the lowest empty cell and returns where it is;
//                          none once the cap is reached
//   ClearLastPosition()    empties the highest filled cell (take-back order)
//   RequestLastPosition()  where the highest filled cell is (to take an item off the top)
//
// Cells fill a layer row first (local z), then along local x, then upwards
// (local y), which is unbounded: the pile keeps rising while cells are
// allocated. Cell centres sit half a gap inside the grid's corner at its
// origin. Cells once allocated stay allocated; an emptied cell is refilled
// before a new one is made. `MaximumAvailablePosition` caps the allocated
// cells (0 or less: no cap): with 81, cells 0 to 81 can be handed out.
#include <optional>
#include <vector>

#include <glm/glm.hpp>

#include "engine/core/component.h"

namespace game {

class Grid3D final : public engine::Component {
 public:
  // --- Content
  int numberOfRow = 3;     // cells along local x
  int numberOfColumn = 3;  // the nominal cells along local y (the pile is not bounded by it)
  int numberOfLayer = 3;   // cells along local z
  float rowGap = 1.0f;     // m between cells along local y
  float columGap = 1.0f;   // m between cells along local x
  float layerGap = 1.0f;   // m between cells along local z
  int MaximumAvailablePosition = 81;

  // --- State
  std::vector<bool> _occuppiedCells;  // one per allocated cell, true when filled
  int totalNumberOfFilledCell = 0;
  int numberOfCells() const { return numberOfRow * numberOfColumn * numberOfLayer; }
  int totalNumberOfAllocatedCell() const { return static_cast<int>(_occuppiedCells.size()); }

  // --- Handing out and taking back
  std::optional<glm::vec3> RequestNextPosition();  // world position of the newly filled cell
  void ClearLastPosition();                        // empties the highest filled cell
  glm::vec3 RequestLastPosition() const;  // world position of the highest filled cell; zero when none
  int RequestLastFullIndex() const;       // -1 when none is filled

  // --- Cells
  bool IsCellExists(int index) const { return index >= 0 && index < totalNumberOfAllocatedCell(); }
  bool IsCellFilled(int index) const {
    return IsCellExists(index) && _occuppiedCells[static_cast<std::size_t>(index)];
  }
  void ClearCell(int index);    // a filled cell becomes empty; anything else is left alone
  void ClearFilledPositions();  // forgets every cell
  glm::ivec3 CalculateCoordinates(int cellIndex) const;  // (x, y, z) of a cell
  glm::vec3 CalculatePosition(glm::ivec3 cell) const;    // world position of a cell's centre
  glm::vec3 CalculatePosition(int x, int y, int z) const { return CalculatePosition({x, y, z}); }

  void Reflect(engine::Reflector& r) override;
};

}  // namespace game
