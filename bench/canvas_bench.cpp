// The canvas's part of a headless frame of the race: placing the rectangles of
// every canvas, as a frame does when nothing is drawn now but a picture may be
// taken later (a world never drawn, as the bot's, skips it), on the race scene
// a few seconds into its first run.
//
//   BM_HeadlessCanvasLayoutOfTheRace/0   the hierarchy unchanged since the last frame (the usual frame)
//   BM_HeadlessCanvasLayoutOfTheRace/1   the hierarchy changed before every layout: the walk of every
//                                        object and component under the canvases comes first
//   rects                                the RectTransforms on active objects
#include <benchmark/benchmark.h>

#include "bench/race_session.h"
#include "engine/ui/canvas_system.h"
#include "engine/ui/rect_transform.h"

namespace {

void BM_HeadlessCanvasLayoutOfTheRace(benchmark::State& state) {
  bench::RaceSession race(game::BuyPolicy::Cheapest);
  for (int frame = 0; frame < 180; ++frame) race.world.Frame(1.0 / 60.0);
  engine::CanvasSystem& canvas = engine::CanvasSystemOf(race.world);
  engine::RendererOf(race.world).neverDrawn = false;
  const bool changed = state.range(0) != 0;
  for (auto _ : state) {
    if (changed) race.world.OnSiblingsReordered();
    canvas.OnRender();
  }
  state.counters["rects"] = static_cast<double>(race.world.FindAll<engine::RectTransform>().size());
}
BENCHMARK(BM_HeadlessCanvasLayoutOfTheRace)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

}  // namespace
