// The shine sweep on the virtual clock (60 frames a second): the values written to the image's
// material frame by frame, the pause, restarts after a hide, and changes of the sweep's time.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Harness.h"
#include "effects/ShiningItem.h"
#include "engine/render/Material.h"
#include "engine/ui/Image.h"

namespace velmora {
namespace {

constexpr float kFrame = 1.0f / 60;

std::string Layout(const std::string& shine, bool active = true) {
  return R"({"materials": {"Shine": {"shader": "shine"}},
             "objects": [{"name": "Logo", "active": )" +
         std::string(active ? "true" : "false") +
         R"(, "components": [{"type": "Image", "material": "Shine"},
                             {"type": "ShiningItem")" +
         shine + "}]}]}";
}

class ShineTest : public ::testing::Test {
 protected:
  void Load(const std::string& shine = "", bool active = true) {
    ASSERT_EQ(app.Load(Layout(shine, active)), "");
    material = app.Get<engine::Image>("Logo").GetMaterial();
  }
  float Controller() const { return material->GetFloat("_TimeController"); }
  // "_TimeController" after each of the next `n` frames.
  std::vector<float> Sweep(int n) {
    std::vector<float> values;
    for (int i = 0; i < n; ++i) {
      app.Frames(1);
      values.push_back(Controller());
    }
    return values;
  }

  testing_support::Harness app;
  engine::Material* material = nullptr;
};

void ExpectValues(const std::vector<float>& actual, const std::vector<float>& expected) {
  ASSERT_EQ(actual.size(), expected.size());
  for (std::size_t i = 0; i < actual.size(); ++i)
    EXPECT_NEAR(actual[i], expected[i], 1e-5) << "frame " << i + 1;
}

TEST_F(ShineTest, WithTheDefaultsASweepOfJustOverOneSecondIsFollowedByAOneSecondPause) {
  Load();
  EXPECT_FALSE(material->HasFloat("_TimeController")) << "nothing before the first activation";

  // Frames 1..61 rise by one frame's time (the sum first passes 1 in frame 61), 62..121 hold 1.
  std::vector<float> expected;
  for (int frame = 1; frame <= 121; ++frame) expected.push_back(frame <= 60 ? frame * kFrame : 1);
  ExpectValues(Sweep(121), expected);
  EXPECT_FLOAT_EQ(material->GetFloat("_Width"), 0.2f);

  material->SetFloat("_Width", 0);
  app.Frames(1);  // frame 122: the next sweep
  EXPECT_NEAR(Controller(), kFrame, 1e-6);
  EXPECT_FLOAT_EQ(material->GetFloat("_Width"), 0.2f);
}

TEST_F(ShineTest, HidingStopsTheSweepAndShowingStartsANewOneInsideTheCall) {
  Load();
  auto& logo = app.Find("Logo");
  for (int round = 0; round < 2; ++round) {
    app.Frames(30);
    const float reached = Controller();
    EXPECT_GT(reached, 0.4f);
    logo.SetActive(false);
    EXPECT_TRUE(app.Get<ShiningItem>("Logo").IsDisabled);
    app.Frames(10);
    EXPECT_EQ(Controller(), reached);

    logo.SetActive(true);
    EXPECT_NEAR(Controller(), kFrame, 1e-6) << "round " << round;
    ExpectValues(Sweep(2), {2 * kFrame, 3 * kFrame});
  }
}

TEST_F(ShineTest, TheFirstEnableLeavesTheStartToTheFirstActivation) {
  Load("", false);
  app.Frames(5);
  app.Find("Logo").SetActive(true);
  EXPECT_FALSE(material->HasFloat("_TimeController"));
  // One sequence: a second one would write its own values over these.
  ExpectValues(Sweep(3), {kFrame, 2 * kFrame, 3 * kFrame});
}

TEST_F(ShineTest, ChangingShiningTimeMovesTheEndAtOnceAndTheSpeedFromTheNextSweep) {
  struct Case {
    float shiningTime;
    int lastFrame;  // the sweep's last write: the first frame whose time passes shiningTime
    float lastValue;
  };
  for (const Case& c : {Case{0.54f, 33, 33 * kFrame}, Case{1.99f, 120, 1.0f}}) {
    SCOPED_TRACE(c.shiningTime);
    Load();
    app.Frames(20);
    app.Get<ShiningItem>("Logo").shiningTime = c.shiningTime;
    app.Frames(1);
    EXPECT_NEAR(Controller(), 21 * kFrame, 1e-5) << "the speed stays for this sweep";
    app.Frames(c.lastFrame - 21);
    const float last = Controller();
    EXPECT_NEAR(last, c.lastValue, 1e-5);
    // The loop's test fails one frame later; the pause of one second follows.
    EXPECT_EQ(Sweep(60), std::vector<float>(60, last));
    app.Frames(1);
    EXPECT_NEAR(Controller(), kFrame / c.shiningTime, 1e-5) << "the next sweep's speed";
  }
}

TEST_F(ShineTest, ANegativeShiningTimeOnlyWritesTheWidthAndPauses) {
  Load(R"(, "shiningTime": -1, "width": 0.3)");
  app.Frames(1);
  EXPECT_FLOAT_EQ(material->GetFloat("_Width"), 0.3f);
  material->SetFloat("_Width", 0);
  app.Frames(59);
  EXPECT_EQ(material->GetFloat("_Width"), 0);
  app.Frames(1);  // one second after the first cycle began
  EXPECT_FLOAT_EQ(material->GetFloat("_Width"), 0.3f);
  EXPECT_FALSE(material->HasFloat("_TimeController"));
}

TEST_F(ShineTest, AnImageWithoutAMaterialIsSkippedUntilItGetsOne) {
  Load();
  auto& image = app.Get<engine::Image>("Logo");
  image.SetMaterial(nullptr);
  app.Frames(10);
  image.SetMaterial(material);
  app.Frames(1);
  EXPECT_NEAR(Controller(), 11 * kFrame, 1e-5);
}

}  // namespace
}  // namespace velmora
