// Self-removal: DestroyObject removes its object at the end of the frame, and an animation event
// calls it at its time, on each copy of the smoke template rather than on the template.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Harness.h"
#include "effects/DestroyObject.h"

namespace velmora {
namespace {

using testing_support::Harness;

// Exercises removal by a direct call and by an animation event. This function builds a layout with
// a Canvas object and a SmokeEffect template whose 1.5 second clip carries the given event. The
// removal tests load it into a Harness, put copies of the template into the scene, advance it, and
// read from the log which objects went and when. A bad event shows up earlier, in the error text
// returned by Load.
std::string Smoke(const std::string& event) {
  return R"({"objects": [{"name": "Canvas", "components": [{"type": "DestroyObject"}]}],
             "templates": [{"name": "SmokeEffect", "children": [{"name": "Puff"}],
                            "components": [{"type": "Animation", "length": 1.5, "events": [)" +
         event + R"(]}, {"type": "DestroyObject"}]}]})";
}
const std::string kDestroyAtEnd =
    R"({"time": 1.5, "target": "template:SmokeEffect", "call": "DestroyObject.DestroyEvent"})";

std::vector<std::string> Removals(const Harness& app) {
  std::vector<std::string> removals;
  for (const std::string& line : app.Lines())
    if (line.find(" remove ") != std::string::npos) removals.push_back(line);
  return removals;
}

TEST(DestroyObject, RemovesItsObjectWithItsChildrenAtTheEndOfTheFrame) {
  Harness app;
  ASSERT_EQ(app.Load(Smoke(kDestroyAtEnd)), "");
  engine::Object& canvas = app.Find("Canvas");
  // Placed under Canvas, so that removing the parent has to take the copy and its child Puff
  // along.
  engine::Object& smoke = *app.scene->Instantiate(*app.scene->Templates()[0], &canvas);

  app.Get<DestroyObject>("Canvas").DestroyEvent();
  EXPECT_TRUE(smoke.IsRemoved());
  EXPECT_TRUE(app.scene->FindAllByName("Puff").empty());
  // Update and EndOfFrame are called by hand to look at the scene between them, after the removal
  // was asked for and before it is carried out.
  app.scene->Update();
  EXPECT_EQ(app.scene->Roots().size(), 1u) << "still there until the frame ends";
  app.scene->EndOfFrame();
  EXPECT_TRUE(app.scene->Roots().empty());
  EXPECT_EQ(Removals(app), std::vector<std::string>{"t=0.000 remove Canvas"});
}

TEST(DestroyObject, EachSmokeCopyRemovesItselfAtTheEndOfItsAnimation) {
  Harness app;
  ASSERT_EQ(app.Load(Smoke(kDestroyAtEnd)), "");
  const engine::Object& smoke = *app.scene->Templates()[0];
  app.scene->Instantiate(smoke);
  app.Wait(0.5);
  app.scene->Instantiate(smoke);
  // Runs the clock to 2.5 s, past both ends: the first copy began at 0 and goes at 1.5, the second
  // began at 0.5 and goes at 2.0.
  app.Wait(2);
  EXPECT_EQ(Removals(app),
            (std::vector<std::string>{"t=1.500 remove SmokeEffect", "t=2.000 remove SmokeEffect"}));
  EXPECT_EQ(app.scene->Templates().size(), 1u);
  EXPECT_EQ(app.scene->Roots().size(), 1u);
}

TEST(DestroyObject, ShowingAnAnimatedObjectAgainStartsItsClipOver) {
  Harness app;
  ASSERT_EQ(app.Load(Smoke(kDestroyAtEnd)), "");
  engine::Object& copy = *app.scene->Instantiate(*app.scene->Templates()[0]);
  app.Wait(1);
  copy.SetActive(false);
  app.Wait(1);
  // Shown again at 2 s after 1 s of play. A clip that went on from there would remove the copy at
  // 2.5 s; one started over does so at 2 + 1.5 = 3.5 s.
  copy.SetActive(true);
  app.Wait(1.4);
  EXPECT_TRUE(Removals(app).empty());
  app.Wait(0.1);
  EXPECT_EQ(Removals(app), std::vector<std::string>{"t=3.500 remove SmokeEffect"});
}

TEST(DestroyObject, BadAnimationEventsAreLayoutErrors) {
  struct Case {
    std::string event;
    std::string message;
  };
  const std::vector<Case> cases = {
      {R"({"time": 1, "target": "template:SmokeEffect", "call": "DestroyObject.Nope"})",
       "names DestroyObject.Nope, which has no such operation"},
      {R"({"time": 1, "target": "template:SmokeEffect/Puff", "call": "DestroyObject.DestroyEvent"})",
       "template:SmokeEffect/Puff carries no DestroyObject for DestroyObject.DestroyEvent"},
      {R"({"time": 1, "call": "DestroyObject.DestroyEvent"})", "expects an event {\"time\""},
  };
  for (const Case& c : cases) {
    Harness app;
    const std::string error = app.Load(Smoke(c.event));
    // Searched for, not compared whole, so other text around the message may change.
    EXPECT_NE(error.find("template:SmokeEffect: Animation.events: " + c.message), std::string::npos)
        << error;
  }
}

}  // namespace
}  // namespace velmora
