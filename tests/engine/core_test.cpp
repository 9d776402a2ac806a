// The engine semantics the app relies on: lifecycle order, timed sequences on the virtual clock,
// copies of templates, deferred removal and lookup by tag.

#include <gtest/gtest.h>

#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "engine/backends/headless/HeadlessBackend.h"
#include "engine/core/Object.h"
#include "engine/core/Scene.h"
#include "engine/core/Sequence.h"
#include "engine/core/Time.h"

namespace {

using engine::Object;
using engine::Scene;
using Log = std::vector<std::string>;

// Records every lifecycle step as "name:Step".
class Probe : public engine::Behaviour<Probe> {
 public:
  // Must be set before the first lifecycle step, because Note writes through it.
  Log* log = nullptr;
  std::string name;
  void Note(const std::string& step) { log->push_back(name + ":" + step); }

 protected:
  void Awake() override { Note("Awake"); }
  void OnEnable() override { Note("OnEnable"); }
  void Start() override { Note("Start"); }
  void Update() override { Note("Update"); }
  void OnDisable() override { Note("OnDisable"); }
  void OnDestroy() override { Note("OnDestroy"); }
};

class CoreTest : public ::testing::Test {
 protected:
  Log log;  // outlives the scene, whose teardown still reports
  std::ostringstream out;
  engine::HeadlessBackend backend{{}, out};
  Scene scene;

  // Sets the fields only after AddComponent returns, so attach to an object that is not yet live:
  // before scene.Activate(), or on a template.
  Probe* Attach(Object* object, const std::string& name) {
    auto* probe = object->AddComponent<Probe>();
    probe->log = &log;
    probe->name = name;
    return probe;
  }
  void Frames(int n) {
    for (int i = 0; i < n; ++i) backend.RunFrame(scene);
  }
};

TEST_F(CoreTest, ShowingAndHidingATreeRunsItsStepsInsideTheCall) {
  Object* root = scene.CreateObject("Root");
  Object* panel = scene.CreateObject("Panel", root);
  Object* label = scene.CreateObject("Label", panel);
  // label is active itself but lies under a hidden panel, so activation wakes only root.
  panel->SetActive(false);
  Attach(root, "root");
  Attach(panel, "panel");
  Attach(label, "label");
  scene.Activate();
  EXPECT_EQ(log, (Log{"root:Awake", "root:OnEnable"}));

  log.clear();
  panel->SetActive(true);  // parents before children
  EXPECT_EQ(log, (Log{"panel:Awake", "panel:OnEnable", "label:Awake", "label:OnEnable"}));

  log.clear();
  panel->SetActive(false);  // children before parents
  EXPECT_EQ(log, (Log{"label:OnDisable", "panel:OnDisable"}));

  log.clear();
  panel->SetActive(true);  // Awake only once
  // Start is held back to the first frame, root's too, and the Starts come before the first
  // Update.
  Frames(1);
  EXPECT_EQ(log, (Log{"panel:OnEnable", "label:OnEnable", "root:Start", "panel:Start",
                      "label:Start", "root:Update", "panel:Update", "label:Update"}));
}

TEST_F(CoreTest, RemovalIsDeferredButTheObjectIsGoneFromLookupsAtOnce) {
  Object* root = scene.CreateObject("Root");
  Object* prompt = scene.CreateObject("Prompt", root);
  prompt->SetTag("FadingText");
  Attach(prompt, "prompt");
  scene.Activate();
  ASSERT_EQ(scene.FindWithTag("FadingText"), prompt);

  log.clear();
  // The tag lookup loses the object inside this call, while OnDisable and OnDestroy wait for the
  // frame to run.
  engine::Destroy(prompt);
  EXPECT_EQ(scene.FindWithTag("FadingText"), nullptr);
  EXPECT_TRUE(log.empty()) << "removal waits for the end of the frame";
  Frames(1);
  EXPECT_EQ(log, (Log{"prompt:OnDisable", "prompt:OnDestroy"}));
  EXPECT_TRUE(root->Children().empty());
}

TEST_F(CoreTest, TemplatesAreNeverLiveAndCopiesAreLiveAtOnce) {
  Object* parent = scene.CreateObject("Panel");
  scene.Activate();
  Object* tmpl = scene.CreateTemplate("Prompt");
  tmpl->SetTag("FadingText");
  tmpl->localPosition = {10, 20, 0};
  tmpl->localEulerAngles = {0, 0, 45};
  tmpl->localScale = {2, 2, 1};
  Attach(tmpl, "template");
  EXPECT_EQ(scene.FindWithTag("FadingText"), nullptr);
  // A frame is run so that Start and Update would also show up if the template were live.
  Frames(1);
  EXPECT_TRUE(log.empty()) << "a template runs no step";

  Object* copy = engine::Instantiate(*tmpl, parent);
  // The copy logs as "template" because the probe's fields, its log pointer included, were copied
  // with it. Awake and OnEnable run inside Instantiate, Start only in the next frame.
  EXPECT_EQ(log, (Log{"template:Awake", "template:OnEnable"}));
  EXPECT_EQ(copy->Parent(), parent);
  EXPECT_EQ(copy->localPosition, (engine::Vec3{10, 20, 0}));
  EXPECT_EQ(copy->localEulerAngles.z, 45);
  EXPECT_EQ(copy->localScale.x, 2);
  EXPECT_EQ(scene.FindWithTag("FadingText"), copy);
  log.clear();
  Frames(1);
  EXPECT_EQ(log, (Log{"template:Start", "template:Update"}));
}

// A component whose sequence records each step with the frame and time it ran in.
class Stepper : public engine::Behaviour<Stepper> {
 public:
  Log steps;
  // Each co_await hands control back to the engine until its wait is over, so Note marks the frame
  // in which the sequence went on.
  engine::Sequence Run() {
    Note("first");
    co_await engine::WaitForSeconds(1);
    Note("after 1s");
    co_await engine::NextFrame();
    Note("next frame");
    co_await engine::WaitForSecondsRealtime(0.5);
    Note("after 0.5s unscaled");
    co_await engine::WaitForEndOfFrame();
    Note("end of frame");
  }
  void Note(const std::string& what) {
    steps.push_back(what + " @" + std::to_string(engine::Time::frameCount()));
  }
};

TEST_F(CoreTest, SequencesRunTheirFirstStepAtOnceAndLaterStepsAfterExactWaits) {
  Object* object = scene.CreateObject("Object");
  auto* stepper = object->AddComponent<Stepper>();
  scene.Activate();
  // Runs up to the first co_await inside this call, hence frame 0 before a frame has run.
  stepper->StartSequence(stepper->Run());
  EXPECT_EQ(stepper->steps, (Log{"first @0"}));
  // At 60 frames a second, 1 s ends in frame 60, the next frame is 61, 0.5 s more is 30 frames and
  // gives 91, and the end of that same frame still counts as 91. 200 frames leave room for an
  // unexpected later step to show.
  Frames(200);
  EXPECT_EQ(stepper->steps, (Log{"first @0", "after 1s @60", "next frame @61",
                                 "after 0.5s unscaled @91", "end of frame @91"}));
}

TEST_F(CoreTest, HidingOrRemovingTheObjectStopsItsSequences) {
  for (bool remove : {false, true}) {
    SCOPED_TRACE(remove ? "removed" : "hidden");
    Object* object = scene.CreateObject("Object");
    auto* stepper = object->AddComponent<Stepper>();
    scene.Activate();
    stepper->StartSequence(stepper->Run());
    // Half of the 1 s wait, so the sequence is suspended when its object goes.
    Frames(30);
    if (remove)
      engine::Destroy(object);
    else
      object->SetActive(false);
    Frames(1);
    // stepper belongs to the removed object, so its steps are read only when the object was
    // hidden. Shown again, it gets 100 more frames, well past the 60 the wait needed, and must not
    // go on.
    if (!remove) {
      object->SetActive(true);
      Frames(100);
      EXPECT_EQ(stepper->steps, (Log{"first @0"}));
    }
  }
}

TEST_F(CoreTest, ManyRemovalsInOneFrameRunEachStepOnceAndKeepTheOthersInOrder) {
  Object* root = scene.CreateObject("Root");
  Object* parent = scene.CreateObject("Parent", root);
  Object* child = scene.CreateObject("Child", parent);
  Attach(parent, "parent");
  Attach(child, "child");
  std::vector<Object*> copies;
  for (int i = 0; i < 5; ++i) copies.push_back(scene.CreateObject("Copy" + std::to_string(i)));
  scene.Activate();
  log.clear();
  // The child first, then its parent: the child's steps run once.
  engine::Destroy(child);
  engine::Destroy(parent);
  // Every second copy, so the survivors' order would show a removal that disturbs its neighbours.
  // The copies carry no Probe and so add nothing to the log.
  for (int i : {0, 2, 4}) engine::Destroy(copies[i]);
  Frames(1);
  EXPECT_EQ(log,
            (Log{"child:OnDisable", "child:OnDestroy", "parent:OnDisable", "parent:OnDestroy"}));
  EXPECT_TRUE(root->Children().empty());
  std::vector<std::string> roots;
  for (auto& o : scene.Roots()) roots.push_back(o->Name());
  EXPECT_EQ(roots, (std::vector<std::string>{"Root", "Copy1", "Copy3"}));
}

TEST_F(CoreTest, LookupByNameFollowsRenamesCopiesAndRemovals) {
  Object* root = scene.CreateObject("Root");
  Object* tmpl = scene.CreateTemplate("Prompt");
  scene.Activate();
  EXPECT_TRUE(scene.FindAllByName("Prompt").empty()) << "templates are not found";
  // One copy goes under root and one becomes a scene root, which sets up the last steps: removing
  // root takes the first and leaves the second.
  Object* first = engine::Instantiate(*tmpl, root);
  Object* second = engine::Instantiate(*tmpl, nullptr);
  EXPECT_EQ(scene.FindAllByName("Prompt"), (std::vector<Object*>{first, second}))
      << "several come in hierarchy order";
  first->SetName("Renamed");
  EXPECT_EQ(scene.FindAllByName("Prompt"), (std::vector<Object*>{second}));
  EXPECT_EQ(scene.FindAllByName("Renamed"), (std::vector<Object*>{first}));
  // The renamed copy lies under root and so leaves the lookup with it, before the frame runs.
  engine::Destroy(root);
  EXPECT_TRUE(scene.FindAllByName("Renamed").empty());
  Frames(1);
  EXPECT_TRUE(scene.FindAllByName("Root").empty());
  EXPECT_EQ(scene.FindAllByName("Prompt"), (std::vector<Object*>{second}));
}

}  // namespace
