// Which virtual cameras the session selects, the pivot's targets, the field of
// view kick on shifts and the sideways aligner, in a race scene built in code.
#include <gtest/gtest.h>

#include "../vehicle/car_scene.h"
#include "engine/camera_rig/camera_brain.h"
#include "engine/camera_rig/virtual_camera.h"
#include "engine/render/camera.h"
#include "engine/render/screen.h"
#include "game/presentation/camera_controller.h"
#include "game/presentation/camera_pivot.h"
#include "game/presentation/camera_ratio_aligner.h"
#include "game/presentation/gear_fov_effect.h"

namespace {

using game::CameraController;
using game::CameraStatus;

// Extends the car scene with a main camera and a controller whose list order the tests below
// depend on: index 0 is the start camera, 1 and 2 the car cameras, 3 the driver's, 4 the lost
// camera and 5 the one for None.
struct CameraScene : vehicle_test::CarScene {
  CameraController* controller = nullptr;
  engine::CameraBrain* brain = nullptr;
  engine::Camera* main = nullptr;

  // One camera per status, and a second car camera.
  CameraScene() {
    engine::GameObject& camera = world.CreateGameObject("Main Camera");
    // The tag marks this as the main camera, which is where the controller finds its brain.
    camera.SetTag("MainCamera");
    main = &camera.AddComponent<engine::Camera>();
    brain = &camera.AddComponent<engine::CameraBrain>();
    controller = &world.CreateGameObject("Cameras").AddComponent<CameraController>();
    for (CameraStatus status : {CameraStatus::StartCamera, CameraStatus::CarCamera, CameraStatus::CarCamera,
                                CameraStatus::DriverCamera, CameraStatus::LostCamera, CameraStatus::None})
      controller->virtualCameras.push_back(
          {status, &world.CreateGameObject("Virtual").AddComponent<engine::VirtualCamera>()});
    // This frame lets the controller start, so the constructor leaves the start camera already
    // selected.
    Frame(1.0 / 60.0);
  }
  // Lists the priorities in the order the cameras were added: 10 marks a live camera and 1 a
  // passive one.
  std::vector<int> Priorities() const {
    std::vector<int> out;
    for (const auto& entry : controller->virtualCameras) out.push_back(entry.camera->priority);
    return out;
  }
};

TEST(CameraController, TheSessionSelectsEachMomentsCamerasAndTheRestGoPassive) {
  CameraScene scene;
  EXPECT_EQ(scene.controller->brain.get(), scene.brain) << "the brain is found on the main camera";
  EXPECT_EQ(scene.Priorities(), (std::vector<int>{10, 1, 1, 1, 1, 1}))
      << "the start camera from the first frame";

  scene.StartGame();
  EXPECT_EQ(scene.controller->CurrentStatus, CameraStatus::CarCamera);
  EXPECT_EQ(scene.Priorities(), (std::vector<int>{1, 10, 10, 1, 1, 1})) << "both car cameras are live";

  // The stage events are raised by hand, so the controller's reaction is tested without driving a
  // race up to each stage.
  scene.manager->OnRaceStatusChanged.Invoke(game::RaceStage::Car);
  EXPECT_EQ(scene.controller->CurrentStatus, CameraStatus::CarCamera) << "only the Driver stage switches";
  scene.manager->OnRaceStatusChanged.Invoke(game::RaceStage::Driver);
  EXPECT_EQ(scene.Priorities(), (std::vector<int>{1, 1, 1, 10, 1, 1}));

  scene.game->LostGame();
  EXPECT_EQ(scene.Priorities(), (std::vector<int>{1, 1, 1, 1, 10, 1}));
  scene.game->OnGameRestarted.Invoke();
  EXPECT_EQ(scene.controller->CurrentStatus, CameraStatus::StartCamera);
  EXPECT_EQ(scene.Priorities(), (std::vector<int>{10, 1, 1, 1, 1, 1}));
}

TEST(CameraController, APointIsInTheCameraFieldOnlyStrictlyInsideTheScreen) {
  CameraScene scene;
  engine::ScreenOf(scene.world) = {540, 960};
  // The brain drives the main camera from the virtual ones, so left on it could overwrite the pose
  // and field of view set below.
  scene.brain->SetEnabled(false);  // the main camera stays where the test puts it
  scene.main->transform().SetPosition(glm::vec3(0.0f));
  scene.main->transform().SetRotation(glm::quat(1.0f, 0.0f, 0.0f, 0.0f));
  scene.main->fieldOfView = 90.0f;
  // At 90 degrees the visible half-height equals the depth, so at depth 10 the edges lie at y = 10
  // and y = -10. On a 960 pixel screen y = 9.9 lands at 480 + 0.99 * 480 = 955.2, just inside,
  // while y = 10 lands on 960 and counts as outside.
  const glm::vec3 top{0.0f, 10.0f, 10.0f};
  ASSERT_FLOAT_EQ(scene.main->WorldToScreenPoint(top).y, 960.0f) << "the point lies on the top edge";
  struct Case {
    glm::vec3 point;
    bool inside;
  } cases[] = {{{0.0f, 0.0f, 10.0f}, true},
               {top, false},
               {{0.0f, -10.0f, 10.0f}, false},
               {{0.0f, 9.9f, 10.0f}, true},
               {{0.0f, 0.0f, -10.0f}, true}};  // behind: the depth plays no part
  for (const Case& c : cases)
    EXPECT_EQ(scene.controller->IsPositionInCameraField(c.point), c.inside)
        << c.point.x << ", " << c.point.y << ", " << c.point.z;
  scene.controller->MainCamera = nullptr;
  EXPECT_FALSE(scene.controller->IsPositionInCameraField({0.0f, 0.0f, 10.0f})) << "no main camera";
}

TEST(CameraPivot, FollowsTheCarsBodyAndIgnoresADriverThatDoesNotExist) {
  CameraScene scene;
  game::CameraPivot& pivot = scene.world.CreateGameObject("CameraPivot").AddComponent<game::CameraPivot>();
  scene.Frame(1.0 / 60.0);
  // After one frame the pivot has found the car's rigidbody by itself and switched the brain to
  // fixed updates, in step with the physics it copies from.
  EXPECT_EQ(pivot.bodyTarget.get(), scene.car->GetComponent<engine::Rigidbody>());
  EXPECT_EQ(scene.brain->updateMethod, engine::CameraUpdateMethod::FixedUpdate);

  // This scene has no driver, so the call must keep the body target and leave the other target
  // empty.
  pivot.ConnectToDriver(false);
  EXPECT_EQ(pivot.bodyTarget.get(), scene.car->GetComponent<engine::Rigidbody>())
      << "no driver: nothing changes";
  EXPECT_FALSE(pivot.target);

  scene.car->transform().SetPosition({0.0f, 0.0f, 12.0f});
  // A frame of 0.05 s, longer than the usual 1/60, gives the physics step that copies the position
  // time to run.
  scene.Frame(0.05);
  EXPECT_FLOAT_EQ(pivot.transform().position().z, 12.0f) << "copied in the physics step";
}

// Puts the effect on the first car camera with short, known times: 0.5 s for the kick and 1 s for
// the way back.
struct FovScene : CameraScene {
  engine::VirtualCamera* camera = nullptr;
  game::GearFovEffect* effect = nullptr;
  FovScene() {
    camera = controller->virtualCameras[1].camera.get();
    // The view is set before the effect is added, because the effect takes the camera's value at
    // its start as the normal one to return to.
    camera->lens.fieldOfView = 50.0f;
    effect = &camera->gameObject().AddComponent<game::GearFovEffect>();
    effect->_effectTime = 0.5f;
    effect->_restoreTime = 1.0f;
    Frame(1.0 / 60.0);
  }
  // Adding 0.5 before the cast rounds to the nearest frame: 0.5 s gives 30 frames and 0.25 s gives
  // 15. A plain cast would drop a frame whenever the product fell just below a whole number.
  void Run(float seconds) {
    for (int i = 0; i < static_cast<int>(seconds * 60.0f + 0.5f); ++i) Frame(1.0 / 60.0);
  }
  float fov() const { return camera->lens.fieldOfView; }
};

TEST(GearFovEffect, KicksTowardsTheZonesValueAndComesBackToTheNormalView) {
  FovScene scene;
  EXPECT_FLOAT_EQ(scene.effect->normalFov, 50.0f);
  // The shift is only announced, not driven, so the zone alone decides the kick: Right goes from
  // 50 up to 60, Wrong from 50 down to 30.
  scene.car->OnGearChanged.Invoke(1, game::Zone::Right);
  scene.Run(0.5f);
  EXPECT_NEAR(scene.fov(), 60.0f, 1e-3f) << "a right shift reaches the success view";
  scene.Run(1.0f);
  EXPECT_NEAR(scene.fov(), 50.0f, 1e-3f) << "and comes back";
  scene.car->OnGearChanged.Invoke(2, game::Zone::Wrong);
  scene.Run(0.5f);
  EXPECT_NEAR(scene.fov(), 30.0f, 1e-3f) << "a wrong shift narrows the view";
}

TEST(GearFovEffect, ANeutralShiftFreezesTheKickUntilTheNextJudgedShift) {
  FovScene scene;
  scene.car->OnGearChanged.Invoke(1, game::Zone::Right);
  // 15 of the 30 kick frames, so the view is caught between 50 and 60.
  scene.Run(0.25f);
  const float frozen = scene.fov();
  ASSERT_GT(frozen, 50.0f);
  ASSERT_LT(frozen, 60.0f);
  scene.car->OnGearChanged.Invoke(2, game::Zone::Neutral);
  // 3 s is longer than a full kick and return together, so a view that was still moving would
  // show.
  scene.Run(3.0f);
  EXPECT_FLOAT_EQ(scene.fov(), frozen) << "no kick and no return";
  scene.car->OnGearChanged.Invoke(3, game::Zone::Right);
  // 0.5 s of kick plus 1 s of return is one whole cycle, so the view must be back at 50 even
  // though it started from the frozen value.
  scene.Run(1.5f);
  EXPECT_NEAR(scene.fov(), 50.0f, 1e-3f) << "the next shift kicks and restores again";
}

TEST(CameraRatioAligner, HalfRatioOffsetsMinusOneForTwoUnitsSidewaysAndLeavesMixedCamerasAlone) {
  CameraScene scene;
  engine::GameObject& target = scene.world.CreateGameObject("Target");
  engine::VirtualCamera& tracking = *scene.controller->virtualCameras[1].camera;
  // Following and looking at the same object is what lets a camera keep its aligner; the mixed
  // camera below follows the target but looks at the car.
  tracking.follow = tracking.lookAt = &target;
  auto& aligner = tracking.gameObject().AddComponent<game::CameraRatioAligner>();
  aligner.ratio = 0.5f;
  engine::VirtualCamera& mixed = *scene.controller->virtualCameras[3].camera;
  mixed.follow = &target;
  mixed.lookAt = &scene.car->gameObject();
  mixed.gameObject().AddComponent<game::CameraRatioAligner>();
  scene.Frame(1.0 / 60.0);

  scene.StartGame();
  EXPECT_EQ(aligner.aim.get(), &target);
  target.transform().SetPosition({2.0f, 0.0f, 30.0f});
  scene.Frame(1.0 / 60.0);
  // The offset is the target's sideways position times minus the ratio: 2 * -0.5 = -1. The body
  // and the aim get the same value, so the camera slides sideways without turning.
  EXPECT_FLOAT_EQ(tracking.body.followOffset.x, -1.0f);
  EXPECT_FLOAT_EQ(tracking.aim.trackedObjectOffset.x, -1.0f);
  EXPECT_EQ(mixed.GetComponent<game::CameraRatioAligner>(), nullptr)
      << "a camera that looks elsewhere than it follows loses its aligner";
}

}  // namespace
