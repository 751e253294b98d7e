// The feature samples drawn as they ship: after a second and a half of play
// each shows its key object where the main camera projects it, in its own
// colour, with nothing logged as an error.
#include <gtest/gtest.h>

#include <ostream>
#include <string>

#include "engine/data/content.h"
#include "game/game_types.h"
#include "render_test_support.h"

namespace {

struct SamplePicture {
  const char* scene;   // under content/samples
  const char* object;  // what must be seen
  int channel;         // the colour channel it shows strongest: 0 red, 1 green, 2 blue
};

const SamplePicture kSamples[] = {
    {"tween.scene.json", "Bobbing Cube", 0},   {"camera_rig.scene.json", "Runner", 0},
    {"audio.scene.json", "Engine Speaker", 0}, {"fx.scene.json", "Crate", 0},
    {"world_text.scene.json", "Sign", 0},  // the red lettering, not an object behind it
    {"joints.scene.json", "Upper", 0},
};

void PrintTo(const SamplePicture& sample, std::ostream* out) {
  *out << sample.scene << " (" << sample.object << ")";
}

class SamplePictures : public render_test::Offscreen, public ::testing::WithParamInterface<SamplePicture> {};

// Of the pixels in a 9 x 9 box around `centre`, how many show `channel` clearly strongest.
int DominantPixels(const render_test::Image& image, glm::vec3 centre, int channel) {
  int count = 0;
  for (int dy = -4; dy <= 4; ++dy)
    for (int dx = -4; dx <= 4; ++dx) {
      const int x = static_cast<int>(centre.x) + dx, y = static_cast<int>(centre.y) + dy;
      if (x < 0 || y < 0 || x >= image.width || y >= image.height) continue;
      const glm::vec3 c = image.At(x, y);
      count += c[channel] > 0.3f && c[channel] > 1.4f * c[(channel + 1) % 3] &&
               c[channel] > 1.4f * c[(channel + 2) % 3];
    }
  return count;
}

TEST_P(SamplePictures, ShowsItsKeyObjectWhereTheCameraPutsIt) {
  const SamplePicture& sample = GetParam();
  game::RegisterGameTypes();  // the samples use the toolkit's delayed call
  world.SetService(std::make_unique<engine::Content>(world, DRAGRACE_SOURCE_CONTENT_DIR))
      .LoadScene(std::string("samples/") + sample.scene);
  for (int i = 0; i < 90; ++i) world.Frame(1.0 / 60.0);
  const render_test::Image image = Frame(std::string("sample_") + sample.object);
  ASSERT_EQ(image.width, kWidth);

  const engine::GameObject* object = world.Find(sample.object);
  ASSERT_NE(object, nullptr) << sample.scene;
  const glm::vec3 screen = engine::Camera::Main(world)->WorldToScreenPoint(object->transform().position());
  EXPECT_GE(DominantPixels(image, screen, sample.channel), 9)
      << sample.object << " of " << sample.scene << " at " << screen.x << "," << screen.y;
  EXPECT_EQ(world.log.ErrorCount(), 0) << sample.scene;
}

INSTANTIATE_TEST_SUITE_P(FeatureSamples, SamplePictures, ::testing::ValuesIn(kSamples),
                         [](const ::testing::TestParamInfo<SamplePicture>& info) {
                           std::string name = info.param.scene;
                           name = name.substr(0, name.find('.'));
                           std::erase(name, '_');
                           return name;
                         });

}  // namespace
