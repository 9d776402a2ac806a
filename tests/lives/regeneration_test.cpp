// The regeneration runtime on the virtual clocks: the catch-up at start-up from what the store
// holds, the online check, pause and resume, what survives a crash, the single runtime, and the
// clock read through the Java bridge.

#include <cstdint>
#include <limits>
#include <string>
#include <vector>

#include "LivesApp.h"
#include "engine/bridge/JavaBridge.h"
#include "engine/core/Scene.h"
#include "lives/LifeSystemController.h"

namespace lives_test {
namespace {

using State = velmora::VitalonValueBehaviour::State;
using velmora::LifeSystemController;

constexpr std::int64_t L = 100'000;  // the second the last life was added, in the cases below

struct OpeningCase {
  const char* what;
  Stored stored;
  // The device second at which the app opens. The three fields after it are what the value must
  // hold then.
  std::int64_t openAt;
  int amount;
  std::int64_t lastAdded;
  State state;
};

class OpeningTest : public LivesApp, public ::testing::WithParamInterface<OpeningCase> {};

// The catch-up is part of the opening: the values are checked without running a frame.
TEST_P(OpeningTest, CatchesUpFromTheStoredRecords) {
  const OpeningCase& c = GetParam();
  Store(c.stored);
  Open(c.openAt);
  EXPECT_EQ(Life().Amount(), c.amount);
  EXPECT_EQ(Life().LastTimeAdded, c.lastAdded);
  EXPECT_EQ(State(), c.state);
  // What the value holds is what is stored.
  EXPECT_EQ(StoredText("LastTimeAdded_Life"), std::to_string(c.lastAdded));
}

std::string S(std::int64_t second) {
  return std::to_string(second);
}

// Catch-up adds one life for each whole period behind and moves the stamp by those periods, so the
// phase stays. At +22 h, 22 / 8 gives 2 lives and a stamp of L + 16 h; at +30 h it gives 3, and
// the stamp moves by all three although the amount stops at the maximum. A stamp that is
// unreadable or after the clock becomes the opening second. For -1e300, 1792 is the last second up
// to 3600 that lies whole periods after the smallest 64-bit integer.
INSTANTIATE_TEST_SUITE_P(
    Lives, OpeningTest,
    ::testing::Values(
        OpeningCase{"first start", {}, 3600, 3, 3600, State::Full},
        OpeningCase{"before the first due second",
                    {"2", S(L), S(L + 60)},
                    L + 7 * kHour,
                    2,
                    L,
                    State::Adding},
        OpeningCase{"one due, the period goes on from it",
                    {"1", S(L), S(L)},
                    L + 9 * kHour,
                    2,
                    L + 8 * kHour,
                    State::Adding},
        OpeningCase{"+22 h: two due",
                    {"1", S(L), S(L + 60)},
                    L + 22 * kHour,
                    3,
                    L + 16 * kHour,
                    State::Full},
        OpeningCase{"+30 h: three due, capped",
                    {"1", S(L), S(L + 60)},
                    L + 30 * kHour,
                    3,
                    L + 24 * kHour,
                    State::Full},
        OpeningCase{"stored above the maximum", {"5", S(L), S(L)}, L + kHour, 5, L, State::Full},
        // The phone restarted: its clock is back near zero; the period restarts now.
        OpeningCase{
            "phone restarted", {"1", S(1'000'000), S(1'000'100)}, 600, 1, 600, State::Adding},
        OpeningCase{
            "last-closed after the clock", {"2", S(500), "1e300"}, 3600, 2, 500, State::Adding},
        OpeningCase{"last-added 1e300", {"2", "1e300", S(3000)}, 3600, 2, 3600, State::Adding},
        // Counted, not stepped through: about 3.2e14 periods lie behind.
        OpeningCase{"last-added and last-closed -1e300",
                    {"1", "-1e300", "-1e300"},
                    3600,
                    3,
                    1792,
                    State::Full},
        OpeningCase{"last-added no number", {"2", "soon", S(3000)}, 3600, 2, 3600, State::Adding},
        // Records that do not decrypt: written elsewhere, or altered.
        OpeningCase{"last-added tampered", {{}, "MTIzNA==", {}, true}, 3600, 3, 3600, State::Full},
        OpeningCase{"amount tampered", {"x", {}, {}, true}, L, 3, L, State::Full}),
    CaseName<OpeningCase>);

TEST_F(LivesApp, FirstStartRaisesNoTimeLeft) {
  Open(3600);
  // The log is attached after the opening, because Open resets the lives' statics first.
  TimeLeftLog log;
  app_->Wait(5);
  EXPECT_TRUE(log.seconds.empty());
  EXPECT_EQ(State(), State::Full);
}

// The online check differs from the catch-up at start: it starts the next period at the second it
// finds the life overdue, not at the second the life was due.
TEST_F(LivesApp, TheOnlineCheckAddsALifeOnceOverdueAndThePeriodRestartsThen) {
  Store({"2", S(L), S(L)});
  Open(L + kPeriod - 3);
  TimeLeftLog log;
  app_->Wait(7);
  // Once a second: 3 2 1 0, then the check that finds it overdue adds a life and reports a
  // whole period from that second.
  ASSERT_GE(log.seconds.size(), 5u);
  EXPECT_EQ(log.seconds.front(), 3);
  EXPECT_EQ(log.seconds.back(), kPeriod);
  EXPECT_EQ(log.seconds[log.seconds.size() - 2], 0);
  EXPECT_EQ(Life().Amount(), 3);
  // Strictly later than the due second, since the check with 0 s left adds nothing yet. The upper
  // bound leaves two seconds for the moment at which the check runs.
  EXPECT_GT(Life().LastTimeAdded, L + kPeriod);
  EXPECT_LE(Life().LastTimeAdded, L + kPeriod + 2);
  EXPECT_EQ(State(), State::Full);
  // The amount is at the maximum from here on, so three more seconds of checks must not lengthen
  // the log.
  const auto raised = log.seconds.size();
  app_->Wait(3);
  EXPECT_EQ(log.seconds.size(), raised) << "no time left is raised while full";
}

TEST_F(LivesApp, UsingALifeRestartsThePeriodOnlyWhenFull) {
  Open(L);
  // Moves the clock away from L, the stamp of the first start; without that, a restarted period
  // could not be told from an unchanged one.
  app_->Wait(10);
  LifeSystemController::LoseLife();
  EXPECT_GT(Now(), L);
  EXPECT_EQ(Life().LastTimeAdded, Now()) << "leaving Full restarts the period now";
  EXPECT_EQ(StoredText("LastTimeAdded_Life"), S(Now()));
  app_->Wait(10);
  // The second loss happens below the maximum, ten seconds into the countdown, and must leave this
  // stamp as it is.
  const std::int64_t running = Life().LastTimeAdded;
  LifeSystemController::LoseLife();
  EXPECT_EQ(Life().LastTimeAdded, running);
  EXPECT_EQ(Life().Amount(), 1);
}

// One hour after L nothing is due, so the amount is really 0. A refused use must neither go below
// zero nor restart the running period.
TEST_F(LivesApp, UsingALifeWithNoneLeftChangesNothing) {
  Store({"0", S(L), S(L)});
  Open(L + kHour);
  EXPECT_FALSE(velmora::VitalonManager::Use(velmora::TimeValue::Life, 1));
  EXPECT_EQ(Life().Amount(), 0);
  EXPECT_EQ(Life().LastTimeAdded, L);
}

// The sleep of 32,400 s takes the clock from L + 3 h to L + 12 h. One life was due at L + 8 h,
// which becomes the new stamp, so the next one is due at L + 16 h, 4 h away.
TEST_F(LivesApp, APauseOfNineHoursAddsTheDueLifeAndKeepsThePhase) {
  Store({"1", S(L), S(L)});
  Open(L + 3 * kHour, kLayout, false);
  ASSERT_EQ(app_->RunScenario("print lives\npause\nsleep 32400\nresume\nprint lives\n"),
            engine::ScenarioRunner::Outcome::Ended)
      << app_->out.str();
  EXPECT_EQ(Lines(" lives="),
            (std::vector<std::string>{
                "t=0.000 lives=1/3 state=Adding last-added=" + S(L) + " now=" + S(L + 3 * kHour),
                "t=0.000 lives=2/3 state=Adding last-added=" + S(L + kPeriod) +
                    " now=" + S(L + 12 * kHour)}));
  EXPECT_EQ(Life().GetTimeToNextAdd(-1).TotalSeconds(), 4 * kHour);
  // The closing time is the second of the pause; the resume does not replace it with its own.
  EXPECT_EQ(StoredText("LastClosedTime"), S(L + 3 * kHour));
}

// The clock passes the due second at L + 8 h, but the scene was never paused, so the call must not
// trigger a catch-up. No frame runs either, so the online check has no chance to add the life.
TEST_F(LivesApp, AResumeWithoutAPauseCatchesNothingUp) {
  Store({"1", S(L), S(L)});
  Open(L + 3 * kHour);
  app_->backend.Sleep(9 * kHour);
  app_->scene->SetPaused(false);
  EXPECT_EQ(Life().Amount(), 1);
}

// Every change of the amount is stored at once; the process may die at any moment after.
struct CrashCase {
  const char* what;
  Stored stored;
  std::int64_t openAt;
  // A plain function pointer, so the lambdas of the cases cannot capture; they act on the running
  // app through static calls.
  void (*change)();
  int amountAfterRestart;
};

class CrashTest : public LivesApp, public ::testing::WithParamInterface<CrashCase> {};

// Crash copies the store as it stands and skips the quit steps, so a change that waits for the
// quit would be lost. The reopening 60 s later makes no further life due, which leaves the amount
// to come from the store.
TEST_P(CrashTest, TheChangedAmountSurvives) {
  const CrashCase& c = GetParam();
  Store(c.stored);
  Open(c.openAt);
  c.change();
  Crash();
  Open(c.openAt + 60);
  EXPECT_EQ(Life().Amount(), c.amountAfterRestart);
}

// In the last case the stored stamp has moved to L + 16 h. If the amount had not been stored with
// it, the restart would find 1 life and nothing due, not 3.
INSTANTIATE_TEST_SUITE_P(
    Lives, CrashTest,
    ::testing::Values(CrashCase{"a used life", {}, L, [] { LifeSystemController::LoseLife(); }, 2},
                      CrashCase{"a granted life",
                                {"1", S(L), S(L)},
                                L + kHour,
                                [] { velmora::VitalonManager::Add(velmora::TimeValue::Life, 1); },
                                2},
                      CrashCase{
                          "lives caught up at start", {"1", S(L), S(L)}, L + 22 * kHour, [] {}, 3}),
    CaseName<CrashCase>);

TEST_F(LivesApp, QuitStoresTheAmountAndTheClosingTime) {
  Open(L);
  LifeSystemController::LoseLife();
  app_->Wait(3);
  // Read before quitting, because the next opening resets the statics that hold the clock.
  const std::int64_t closedAt = Now();
  Quit();
  Open(L + 60);
  EXPECT_EQ(Life().Amount(), 2);
  // The record is read after the reopening, since StoredText needs a running app; starting again
  // must therefore leave the closing time alone.
  EXPECT_EQ(StoredText("LastClosedTime"), S(closedAt));
}

TEST_F(LivesApp, ASecondRuntimeRemovesItselfAndTheFirstRunsOn) {
  Store({"2", S(L), S(L)});
  Open(L + kHour, R"({"objects": [
    {"name": "Vitalon", "components": [{"type": "VitalonBehaviour"}]},
    {"name": "Vitalon2", "components": [{"type": "VitalonBehaviour"}]}]})");
  TimeLeftLog log;
  // The surplus runtime is gone after this frame. One value object for the lives has to remain,
  // the one that belongs to the first runtime.
  app_->Frames(1);
  EXPECT_EQ(app_->scene->FindAllByName("Vitalon2").size(), 0u);
  EXPECT_EQ(app_->scene->FindAllByName("VitalonValueBehvaiour_Life").size(), 1u);
  EXPECT_EQ(velmora::VitalonBehaviour::Instance(),
            app_->Find("Vitalon").GetComponent<velmora::VitalonBehaviour>());

  // A copy of the running one goes the same way, and leaves the original's check running.
  engine::Instantiate(app_->Find("Vitalon"));
  app_->Frames(1);
  EXPECT_EQ(app_->scene->FindAllByName("Vitalon").size(), 1u);
  // Drops what was raised while the copy was still around, so the count below comes from the
  // original's check alone: at least 2 in 3 s at one check a second.
  log.seconds.clear();
  app_->Wait(3);
  EXPECT_GE(log.seconds.size(), 2u);
  EXPECT_EQ(Lines("[Singleton]"), std::vector<std::string>{});
}

// The screen is loaded but not started, so neither runtime has removed itself yet and the lookup
// meets both. It returns the first one and logs the error.
TEST_F(LivesApp, TheLookupReportsMoreThanOneRuntime) {
  Open(L, R"({"objects": [
    {"name": "A", "components": [{"type": "VitalonBehaviour"}]},
    {"name": "B", "components": [{"type": "VitalonBehaviour"}]}]})",
       false);
  EXPECT_EQ(velmora::VitalonBehaviour::Instance(),
            app_->Find("A").GetComponent<velmora::VitalonBehaviour>());
  EXPECT_EQ(Lines("log error"),
            (std::vector<std::string>{
                "t=0.000 log error: [Singleton] Something went really wrong  - there should never "
                "be more than 1 singleton! Reopening the scene might fix it."}));
}

// The amount is read from the stored value and needs no runtime, so GetAmount gives 3 and logs
// nothing. Add and Use each log one error and leave the amount alone.
TEST_F(LivesApp, WithoutARuntimeReadsWorkAndChangesAreRefused) {
  Open(L, R"({"objects": []})");
  EXPECT_EQ(velmora::VitalonManager::GetAmount(velmora::TimeValue::Life), 3);
  velmora::VitalonManager::Add(velmora::TimeValue::Life, 1);
  EXPECT_FALSE(velmora::VitalonManager::Use(velmora::TimeValue::Life, 1));
  EXPECT_EQ(Life().Amount(), 3);
  EXPECT_EQ(Lines("log error"),
            (std::vector<std::string>{
                "t=0.000 log error: VitalonManager.Add: no VitalonBehaviour is running; nothing "
                "was added",
                "t=0.000 log error: VitalonManager.Use: no VitalonBehaviour is running; nothing "
                "was used"}));
}

// A bridge that answers the clock with a fixed reading (or an error) and records the calls.
class RecordingBridge : public engine::JavaBridge {
 public:
  // Installs itself for the whole process, and the destructor removes it, so the bridge serves
  // exactly as long as the object lives. In the tests it is a local that goes before TearDown
  // closes the app.
  explicit RecordingBridge(engine::JavaValue reading) : reading_(std::move(reading)) {
    engine::SetJava(this);
  }
  ~RecordingBridge() override { engine::SetJava(nullptr); }

  // Answers whatever name is asked for with a class that has a handle, so the runtime goes on to
  // the static call.
  engine::JavaClass FindClass(std::string_view name) override {
    calls.push_back("FindClass " + std::string(name));
    return {std::string(name), std::make_shared<engine::JavaHandle>(), {}};
  }
  // Reading the clock needs FindClass and CallStatic; the other calls give an error and still
  // leave a trace in the list.
  engine::JavaValue NewObject(const engine::JavaClass& c, const engine::JavaArgs&) override {
    calls.push_back("NewObject " + c.name);
    return engine::JavaError{"not here"};
  }
  engine::JavaValue GetStatic(const engine::JavaClass& c, std::string_view field) override {
    calls.push_back("GetStatic " + c.name + "." + std::string(field));
    return engine::JavaError{"not here"};
  }
  // The reading is the same for each method name, so the recorded name and argument count are what
  // show that the right call was made.
  engine::JavaValue CallStatic(const engine::JavaClass& c, std::string_view method,
                               const engine::JavaArgs& args) override {
    calls.push_back("CallStatic " + c.name + "." + std::string(method) + " with " +
                    std::to_string(args.size()));
    return reading_;
  }
  engine::JavaValue Call(const engine::JavaObject& o, std::string_view method,
                         const engine::JavaArgs&) override {
    calls.push_back("Call " + o.className + "." + std::string(method));
    return engine::JavaError{"not here"};
  }

  std::vector<std::string> calls;

 private:
  engine::JavaValue reading_;
};

// The reading of 5,000,000,000,999 ms is cut to 5,000,000,000 s, not rounded up. That is above the
// 32-bit limit of 2,147,483,647, so a narrower type on the way would change it. The two recorded
// calls show that starting reads the clock once.
TEST_F(LivesApp, TheClockIsElapsedRealtimeInWholeSeconds) {
  Open(L, kLayout, false);  // the bridge goes into the app's fresh context, before it starts
  RecordingBridge bridge(std::int64_t{5'000'000'000'999});
  app_->scene->Activate();
  EXPECT_EQ(Now(), 5'000'000'000);
  EXPECT_EQ(bridge.calls, (std::vector<std::string>{"FindClass android.os.SystemClock",
                                                    "CallStatic android.os.SystemClock."
                                                    "elapsedRealtime with 0"}));
  EXPECT_EQ(Life().LastTimeAdded, 5'000'000'000);
}

// Without a clock the start does not go on: the time stays 0 and the lives have no state, but the
// display still shows the default amount. The single error at t=0.000 shows that two more seconds
// of running do not repeat it.
TEST_F(LivesApp, AClockThatCannotBeReadLeavesTheRuntimeWaiting) {
  Open(L, kLayout, false);
  RecordingBridge bridge(engine::JavaError{"no SystemClock"});
  app_->scene->Activate();
  app_->Wait(2);
  EXPECT_EQ(Now(), 0);
  EXPECT_EQ(State(), std::nullopt);
  EXPECT_EQ(Label("Amount"), "3/3");
  EXPECT_EQ(Lines("log error"),
            (std::vector<std::string>{"t=0.000 log error: VitalonBehaviour: the "
                                      "device clock cannot be read: no "
                                      "SystemClock"}));
}

}  // namespace
}  // namespace lives_test
