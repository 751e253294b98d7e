// The layout components: the stacking grid's hand-out and take-back order,
// the flat grid's cells, non-overlapping scattering, and the authoring layouts.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/core/world.h"
#include "game/toolkit/grid2d.h"
#include "game/toolkit/grid3d.h"
#include "game/toolkit/hollow_box.h"
#include "game/toolkit/object_spawner_tool.h"
#include "game/toolkit/volume_filler.h"

namespace {

// Checks where the layout components put things: each test builds one component, sets its fields,
// calls it directly and compares the answer with positions worked out by hand. No frame is run
// here, so a result depends just on the fields set and the calls made before it. Fields must
// therefore be set before the call that reads them, and for the stacking grid the order of calls
// is itself under test. This helper compares axis by axis within 1e-4, for positions that go
// through rounding arithmetic.
void ExpectNear(const glm::vec3& a, const glm::vec3& b) {
  EXPECT_NEAR(a.x, b.x, 1e-4f);
  EXPECT_NEAR(a.y, b.y, 1e-4f);
  EXPECT_NEAR(a.z, b.z, 1e-4f);
}

struct Stack {
  engine::World world;
  // Needs world declared above it: members are initialised in order of declaration, and the grid
  // is created inside that world.
  game::Grid3D* grid = &world.CreateGameObject("Stack").AddComponent<game::Grid3D>();
};

// A layer is 3 by 3 unit cells here and a position is a cell's centre, so index = z + 3x + 9y.
// Index 30 is 3 * 9 + 1 * 3 + 0, which gives y 3, x 1, z 0 and so (1.5, 3.5, 0.5).
TEST(Grid3D, CellsFillALayerRowFirstThenAlongXThenUpwards) {
  Stack s;
  s.grid->transform().SetPosition({10.0f, 0.0f, 0.0f});
  const struct {
    int index;
    glm::vec3 local;
  } cases[] = {{0, {0.5f, 0.5f, 0.5f}}, {1, {0.5f, 0.5f, 1.5f}}, {2, {0.5f, 0.5f, 2.5f}},
               {3, {1.5f, 0.5f, 0.5f}}, {9, {0.5f, 1.5f, 0.5f}}, {30, {1.5f, 3.5f, 0.5f}}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.index);
    ExpectNear(s.grid->CalculatePosition(s.grid->CalculateCoordinates(c.index)),
               c.local + glm::vec3(10.0f, 0.0f, 0.0f));
  }
}

TEST(Grid3D, HandsOutInOrderTakesBackTheTopAndRefillsTheLowestEmptyCell) {
  Stack s;
  std::vector<glm::vec3> handed;
  for (int i = 0; i < 3; ++i) handed.push_back(*s.grid->RequestNextPosition());
  EXPECT_EQ(s.grid->totalNumberOfFilledCell, 3);
  EXPECT_EQ(s.grid->RequestLastPosition(), handed[2]);
  s.grid->ClearLastPosition();
  EXPECT_EQ(s.grid->totalNumberOfFilledCell, 2);
  EXPECT_EQ(s.grid->RequestLastFullIndex(), 1);
  EXPECT_EQ(*s.grid->RequestNextPosition(), handed[2]) << "the emptied cell is the next one handed out";
  EXPECT_EQ(s.grid->totalNumberOfFilledCell, 3);

  // Leaves a hole below the filled cells 1 and 2, which the next request must fill before it goes
  // on to cell 3.
  s.grid->ClearCell(0);
  s.grid->ClearCell(0);  // already empty: nothing changes
  s.grid->ClearCell(7);  // never allocated
  EXPECT_EQ(s.grid->totalNumberOfFilledCell, 2);
  EXPECT_EQ(*s.grid->RequestNextPosition(), handed[0]);
  s.grid->ClearFilledPositions();
  // An empty grid answers -1 and the zero vector; only the index tells "nothing filled" apart from
  // a real position.
  EXPECT_EQ(s.grid->RequestLastFullIndex(), -1);
  EXPECT_EQ(s.grid->RequestLastPosition(), glm::vec3(0.0f));
}

TEST(Grid3D, TheCapAllowsOneCellMoreThanItsValueAndZeroMeansNoCap) {
  Stack s;
  // A cap of 2 lets cells 0, 1 and 2 out and refuses the fourth request with an empty result.
  s.grid->MaximumAvailablePosition = 2;
  EXPECT_TRUE(s.grid->RequestNextPosition());
  EXPECT_TRUE(s.grid->RequestNextPosition());
  EXPECT_TRUE(s.grid->RequestNextPosition());
  EXPECT_FALSE(s.grid->RequestNextPosition());
  s.grid->ClearLastPosition();
  EXPECT_TRUE(s.grid->RequestNextPosition()) << "an emptied cell can be handed out again under the cap";
  s.grid->MaximumAvailablePosition = 0;
  for (int i = 0; i < 200; ++i) ASSERT_TRUE(s.grid->RequestNextPosition());
}

TEST(Grid2D, APointFallsInTheCellUnderItAndOutsideTheBoundsInNone) {
  engine::World world;
  auto& grid = world.CreateGameObject("Floor").AddComponent<game::Grid2D>();
  // Eight cells of 1 by 1 centred on the origin: x from -2 to 2, z from -1 to 1.
  grid.bounds = {4.0f, 2.0f};
  grid.numberOfRow = 2;
  grid.numberOfColumn = 4;
  grid.Awake();  // the cells for the new size
  EXPECT_EQ(grid.CalculateCellIndexLocal({1.5f, 0.0f, 0.5f}), 7);
  EXPECT_EQ(grid.CalculateCellIndexLocal({-1.9f, 0.0f, -0.9f}), 0);
  // Dividing alone would give column (2 + 2) / 1 = 4, one past the last, so the edge has to be
  // held at column 3.
  EXPECT_EQ(grid.CalculateCellIndexLocal({2.0f, 0.0f, 1.0f}), 7)
      << "the positive edge belongs to the last cell";
  EXPECT_EQ(grid.CalculateCellIndexLocal({2.1f, 0.0f, 0.0f}), -1);
  // The first two points share a cell, which counts once, and the third lies outside and fills
  // nothing.
  grid.TryToFill({1.5f, 0.0f, 0.5f});
  grid.TryToFill({1.6f, 0.0f, 0.6f});
  grid.TryToFill({9.0f, 0.0f, 0.0f});
  EXPECT_EQ(grid.numberOfFilledCells, 1);
  EXPECT_FALSE(grid.isFilled());
  grid.Fill();
  EXPECT_TRUE(grid.isFilled());
}

TEST(VolumeFiller, PlacesBoxesInsideWithoutOverlapAndGivesUpOnOneTooLarge) {
  // The fixed seed makes the random placement repeatable; the count below is still only a loose
  // lower limit, since an attempt may fail.
  engine::Random random(7);
  game::VolumeFiller filler(engine::Bounds{glm::vec3(0.0f), glm::vec3(10.0f)}, 100);
  int placed = 0;
  glm::vec3 at;
  for (int i = 0; i < 20; ++i)
    placed += filler.FindPositionToBounds(random, {glm::vec3(0.0f), glm::vec3(2.0f)}, at);
  EXPECT_GT(placed, 5);
  const auto& boxes = filler.filledBounds();
  for (std::size_t i = 0; i < boxes.size(); ++i) {
    EXPECT_TRUE(game::VolumeFiller::BoundsIsEncapsulated({glm::vec3(0.0f), glm::vec3(10.0f)}, boxes[i]));
    for (std::size_t j = i + 1; j < boxes.size(); ++j)
      EXPECT_FALSE(boxes[i].Intersects(boxes[j])) << i << " " << j;
  }
  // Set to something other than zero so that the last check proves a failed search overwrites it.
  // Callers must go by the returned bool.
  at = glm::vec3(3.0f);
  EXPECT_FALSE(filler.FindPositionToBounds(random, {glm::vec3(0.0f), glm::vec3(11.0f)}, at));
  EXPECT_EQ(at, glm::vec3(0.0f));
}

TEST(ObjectSpawnerEditorTool, CirclesDiscsAndSpiralsPutTheirPointsWhereTheirFormulasSay) {
  engine::World world;
  auto& tool = world.CreateGameObject("Spawner").AddComponent<game::ObjectSpawnerEditorTool>();
  tool.builderPattern = game::Pattern::Circle;
  tool.numberOfBallsCircle = 5;
  tool.radiusCircle = 2.0f;
  // Both ends of the arc get a point, so five points stand 180 / (5 - 1) = 45 degrees apart.
  tool.arcAngleCircle = 180.0f;
  auto points = tool.Points();
  ASSERT_EQ(points.size(), 5u);
  ExpectNear(points[0].position, {0.0f, 2.0f, 0.0f});
  ExpectNear(points[2].position, {-2.0f, 0.0f, 0.0f});  // 90 degrees about forward from up
  ExpectNear(points[4].position, {0.0f, -2.0f, 0.0f});

  tool.builderPattern = game::Pattern::Disc;
  tool.radiusDisc = 10.0f;
  // The half in 2.5 goes to the even 2, where std::round would give 3, and the same 2 comes off
  // for each ring inwards.
  tool.numberOfCircles = 4;  // rings of 10, 8 (= 10 - round(2.5)), 6, 4 points at radius 10, 7.5, 5, 2.5
  tool.numberOfBallsOfOuterCircle = 10;
  points = tool.Points();
  EXPECT_EQ(points.size(), 10u + 8u + 6u + 4u);
  // Rings are listed from the outside in, so index 10 is the first point of the second ring.
  EXPECT_EQ(points[10].group, "Ring 1");
  EXPECT_NEAR(glm::length(points[10].position), 7.5f, 1e-4f);

  tool.builderPattern = game::Pattern::Spiral;
  tool.numberOfBallsSpiral = 3;
  points = tool.Points();
  ExpectNear(points[0].position, {0.0f, 0.5f, 0.0f});
  ExpectNear(points[1].position, {0.6f * std::sin(0.2f), 0.6f * std::cos(0.2f), 0.0f});
  // Without this the first two points are about 0.148 apart, which the tolerance below would
  // reject.
  tool.constantDistanceBetweenNodes = true;
  points = tool.Points();
  EXPECT_NEAR(glm::distance(points[0].position, points[1].position), 0.2f, 0.02f) << "neighbours delta apart";

  EXPECT_EQ(tool.PatternName(), "Spiral Pattern");
  EXPECT_EQ(tool.PatternJson()["children"].size(), 3u);
}

TEST(HollowBox, LayoutMakesTheMissingPiecesAndPlacesWallsFloorAndLid) {
  engine::World world;
  world.log.SetEcho(false);
  auto& box = world.CreateGameObject("Box").AddComponent<game::HollowBox>();
  box.width = 2.0f;
  box.depth = 1.0f;
  box.height = 1.0f;
  box.wallDepth = 0.2f;
  box.createGround = true;
  box.Layout();
  ASSERT_EQ(box.walls.size(), 4u);
  ASSERT_TRUE(box.ground);
  EXPECT_FALSE(box.ceil);
  // Half the width plus half a wall: 1 + 0.1. The wall's length of 1.4 is the depth plus a wall's
  // thickness at both ends, which closes the corners.
  ExpectNear(box.walls[0]->transform().localPosition(), {1.1f, 0.5f, 0.0f});
  ExpectNear(box.walls[0]->transform().localScale(), {1.4f, 1.0f, 0.2f});
  ExpectNear(box.walls[2]->transform().localPosition(), {0.0f, 0.5f, -0.6f});
  ExpectNear(box.ground->transform().localScale(), {2.2f, 0.2f, 1.2f});
  // Four walls and the ground make five children; building a second set would make ten.
  box.Layout();
  EXPECT_EQ(box.transform().childCount(), 5) << "laying out again reuses the pieces";
}

}  // namespace
