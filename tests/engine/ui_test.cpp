// Controls and graphics as the app relies on them: the toggle group's report order, cross-fade
// timing on the virtual clock, the slider's value and its fill.

#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "engine/backends/headless/HeadlessBackend.h"
#include "engine/core/Scene.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/ToggleGroup.h"

namespace {

// Builds small scenes in code and checks what the controls report and hold as frames run. A test
// creates its objects, adds components and listeners, activates the scene, then calls setters and
// compares the recorded reports or values. Time passes only through Frames(), and 60 frames make
// one second. The output stream is declared before the backend that is built with it, so it also
// outlives it.
class UiTest : public ::testing::Test {
 protected:
  std::ostringstream out;
  engine::HeadlessBackend backend{{}, out};
  engine::Scene scene;
  void Frames(int n) {
    for (int i = 0; i < n; ++i) backend.RunFrame(scene);
  }
};

TEST_F(UiTest, AToggleGroupReportsTheToggleGoingOffBeforeTheOneGoingOn) {
  auto* groupObject = scene.CreateObject("Group");
  auto* group = groupObject->AddComponent<engine::ToggleGroup>();
  std::vector<std::string> reports;
  auto make = [&](const char* name, bool on) {
    auto* toggle = scene.CreateObject(name, groupObject)->AddComponent<engine::Toggle>();
    // The state and the group are set before the listener is added, so nothing from the setup can
    // land in the reports. The listener copies the name pointer because the parameter is gone once
    // make returns.
    toggle->SetIsOnWithoutNotify(on);
    toggle->SetGroup(group);
    toggle->onValueChanged.Add([&reports, name](bool value) {
      reports.push_back(std::string(name) + "=" + (value ? "on" : "off"));
    });
    return toggle;
  };
  auto* general = make("general", true);
  auto* love = make("love", false);
  scene.Activate();

  love->SetIsOn(true);
  EXPECT_EQ(reports, (std::vector<std::string>{"general=off", "love=on"}));
  EXPECT_FALSE(general->IsOn());

  reports.clear();
  love->SetIsOn(false);  // the group keeps one toggle on
  EXPECT_TRUE(love->IsOn());
  EXPECT_TRUE(reports.empty());
}

TEST_F(UiTest, CrossFadeRunsOnItsClockAndANewFadeReplacesTheRunningOne) {
  auto* label = scene.CreateObject("Label")->AddComponent<engine::Text>();
  scene.Activate();
  label->CrossFadeAlpha(0, 0, true);
  EXPECT_EQ(label->CrossFadeAlphaValue(), 0) << "a zero duration applies at once";
  label->CrossFadeAlpha(1, 2, false);
  Frames(60);
  // One second of a two-second fade from 0 to 1 gives 0.5.
  EXPECT_FLOAT_EQ(label->CrossFadeAlphaValue(), 0.5f);
  Frames(60);
  EXPECT_FLOAT_EQ(label->CrossFadeAlphaValue(), 1);

  label->CrossFadeAlpha(0, 1, true);
  Frames(30);
  label->CrossFadeAlpha(1, 1, false);  // from where the first one left off
  EXPECT_FLOAT_EQ(label->CrossFadeAlphaValue(), 0.5f);
  Frames(30);
  // The first fade got from 1 to 0.5 in half a second. The second covers the remaining 0.5 in one
  // second, so half of that time adds 0.25. Had the old fade gone on or the new one begun at an
  // end of the range, the value would differ.
  EXPECT_FLOAT_EQ(label->CrossFadeAlphaValue(), 0.75f);
  EXPECT_EQ(label->GetColor().a, 1) << "fading never touches the colour";
}

TEST_F(UiTest, SliderClampsRoundsReportsChangesAndStretchesItsFill) {
  auto* object = scene.CreateObject("Slider");
  object->rect.size = {200, 20};
  auto* fill = scene.CreateObject("Fill", object);
  auto* slider = object->AddComponent<engine::Slider>();
  slider->fillRect = fill;
  slider->wholeNumbers = true;
  std::vector<float> reports;
  slider->onValueChanged.Add([&](float v) { reports.push_back(v); });
  scene.Activate();

  slider->SetValue(0.7f);   // rounds to 1
  slider->SetValue(1.0f);   // no change, no report
  slider->SetValue(-3.0f);  // clamps to 0
  EXPECT_EQ(reports, (std::vector<float>{1, 0}));
  slider->SetValue(1);
  // The value 1 is the top of the slider's range, so the fill is as wide as the slider's own rect.
  EXPECT_EQ(engine::RectSize(*fill).x, 200);
}

}  // namespace
