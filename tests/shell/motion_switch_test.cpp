// The "Reduce motion" switch: a tap stores it and stills the decoration at once (the drifting
// sparks, the logo's shine, the prompts' tilt) while the countdown keeps its seconds; the stored
// choice holds from the first frame of the next start.

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <optional>
#include <string>
#include <vector>

#include "Harness.h"
#include "engine/core/Application.h"
#include "engine/core/Object.h"
#include "engine/render/Material.h"
#include "engine/render/ParticleSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"

namespace {

using Outcome = engine::ScenarioRunner::Outcome;
using testing_support::Harness;

std::vector<engine::Vec2> Sparks(Harness& app) {
  std::vector<engine::Vec2> at;
  for (const auto& p : app.Get<engine::ParticleSystem>("Particles").Particles())
    at.push_back(p.position);
  return at;
}

float Shine(Harness& app) {
  return app.Get<engine::Image>("Logo").GetMaterial()->GetFloat("_TimeController");
}

TEST(MotionSwitch, ATapStoresItAndStillsTheDecorationAtOnce) {
  Harness app({.language = "en"});
  ASSERT_EQ(app.LoadMain(), "");
  ASSERT_EQ(app.RunScenario("wait 2\ntap ExtrasBTN\nwait 0.5\n"
                            "expect MotionTog value false\n"
                            "tap MotionTog\nexpect MotionTog value true\n"
                            "tap ExtrasBackBTN\nwait 2\n"),
            Outcome::Ended)
      << app.out.str();
  EXPECT_EQ(app.prefs->GetInt("ReduceMotion", -1), 1);
  EXPECT_TRUE(engine::Application::ReduceMotion());
  const auto sparks = Sparks(app);
  const float shine = Shine(app);
  ASSERT_FALSE(sparks.empty());
  app.Wait(4);
  EXPECT_EQ(Sparks(app), sparks);
  EXPECT_EQ(Shine(app), shine);

  // The countdown keeps its seconds; its prompts stand upright and whole on the screen.
  ASSERT_EQ(app.RunScenario("tap StartBTN\nwait 0.5\ntap NewGameBTN\n"
                            "expect CountdownText text 10\nwait 3.05\n"
                            "expect CountdownText text 7\n"),
            Outcome::Ended)
      << app.out.str();
  engine::Object* prompt = app.scene->FindWithTag("FadingText");
  ASSERT_NE(prompt, nullptr);
  EXPECT_EQ(prompt->localEulerAngles.z, 0);
  const float half = engine::RectSize(*prompt).x / 2;
  EXPECT_LE(std::abs(prompt->localPosition.x) + half, engine::Screen::size.x / 2);

  ASSERT_EQ(app.RunScenario("tap CevapBackBTN\nwait 0.5\ntap ExtrasBTN\nwait 0.5\n"
                            "tap MotionTog\nexpect MotionTog value false\n"),
            Outcome::Ended)
      << app.out.str();
  EXPECT_EQ(app.prefs->GetInt("ReduceMotion", -1), 0);
  const auto before = Sparks(app);
  app.Wait(1);
  EXPECT_NE(Sparks(app), before);
}

// Only a stored 1 or 0 is the user's choice; absent or foreign, the system's wish decides, which
// the headless backend never expresses.
TEST(MotionSwitch, TheStoredChoiceHoldsFromTheStart) {
  struct Case {
    std::optional<int> stored;
    bool reduced;
  };
  for (const Case c : {Case{std::nullopt, false}, Case{0, false}, Case{1, true}, Case{7, false}}) {
    SCOPED_TRACE(c.stored ? std::to_string(*c.stored) : "absent");
    Harness app;
    if (c.stored) app.prefs->SetInt("ReduceMotion", *c.stored);
    ASSERT_EQ(app.LoadMain(), "");
    app.Wait(2);
    EXPECT_EQ(engine::Application::ReduceMotion(), c.reduced);
    EXPECT_EQ(Sparks(app).empty(), c.reduced);
    ASSERT_EQ(app.RunScenario(std::string("tap ExtrasBTN\nwait 0.5\nexpect MotionTog value ") +
                              (c.reduced ? "true" : "false") + "\n"),
              Outcome::Ended)
        << app.out.str();
  }
}

}  // namespace
