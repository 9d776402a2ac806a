// The rewarded-video simulator off the phone: what each fill setting reports, the overlay watched
// to the end or closed early, and the events in the network's order, all on the virtual clock.

#include <gtest/gtest.h>

#include <optional>
#include <ostream>
#include <string>
#include <thread>
#include <vector>

#include "Harness.h"
#include "PrintedName.h"
#include "engine/bridge/DesktopAdBridge.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"

namespace {

using engine::AdFill;
using engine::DesktopAdBridge;
using Events = std::vector<std::string>;

// An empty kind marks a text that Parse must refuse; errorCode is then never compared.
struct ParseCase {
  const char* text;
  std::optional<AdFill::Kind> kind;
  const char* errorCode;
  friend void PrintTo(const ParseCase& c, std::ostream* os) { *os << '"' << c.text << '"'; }
};

class AdsSetting : public ::testing::TestWithParam<ParseCase> {};

TEST_P(AdsSetting, Parses) {
  const ParseCase& c = GetParam();
  const auto fill = AdFill::Parse(c.text);
  ASSERT_EQ(fill.has_value(), c.kind.has_value());
  // Both sides agree by here, so a refused text ends the test before either optional is
  // dereferenced.
  if (!fill) return;
  EXPECT_EQ(fill->kind, *c.kind);
  EXPECT_EQ(fill->errorCode, c.errorCode);
}

// The last three texts are refused: an error with no code after its colon, a capital F, since case
// counts, and an empty text.
INSTANTIATE_TEST_SUITE_P(Texts, AdsSetting,
                         ::testing::Values(ParseCase{"fill", AdFill::Kind::Fill, ""},
                                           ParseCase{"nofill", AdFill::Kind::NoFill, ""},
                                           ParseCase{"error:2_ERROR_CODE_NETWORK_ERROR",
                                                     AdFill::Kind::Error,
                                                     "2_ERROR_CODE_NETWORK_ERROR"},
                                           ParseCase{"error:", std::nullopt, ""},
                                           ParseCase{"Fill", std::nullopt, ""},
                                           ParseCase{"", std::nullopt, ""}),
                         testing_support::PrintedName{});

// A screen for the overlay to go on, and a handler that notes each event with its game time.
class Simulator : public ::testing::Test {
 protected:
  // The handler is registered before Initialize and the load request, so no event can slip by
  // unrecorded. A failed ASSERT in here leaves only this helper, not the test that called it.
  void Start(AdFill fill) {
    ads.emplace(std::move(fill));
    ASSERT_EQ(app.Load(R"({"objects": [{"name": "Canvas"}]})"), "");
    const auto mainThread = std::this_thread::get_id();
    // Each event becomes one string, name then message, with "-" for a missing part: "onAdLoaded
    // defaultVideo".
    ads->AddRewardedVideoEventHandler([this, mainThread](const auto& name, const auto& msg) {
      EXPECT_EQ(std::this_thread::get_id(), mainThread);
      events.push_back(name.value_or("-") + " " + msg.value_or("-"));
    });
    ads->Initialize("ca-app-pub-3940256099942544/6300978111",
                    "ca-app-pub-3940256099942544/1033173712");
    ads->LoadRewardedVideo("ca-app-pub-3940256099942544/5224354917");
  }
  // Empty while no video is showing, so its size tells both whether the overlay is up and whether
  // it was built twice.
  std::vector<engine::Object*> Overlay() {
    return app.scene->FindAllByName(DesktopAdBridge::kOverlayName);
  }

  testing_support::Harness app;
  std::optional<DesktopAdBridge> ads;  // goes before the screen, taking its overlay along
  Events events;
};

struct LoadCase {
  const char* fill;
  const char* event;
  bool ready;
  friend void PrintTo(const LoadCase& c, std::ostream* os) { *os << c.fill; }
};

// Simulator is already a Test, so the parameter comes through WithParamInterface; TestWithParam
// would bring in a second Test base.
class SimulatorLoad : public Simulator, public ::testing::WithParamInterface<LoadCase> {};

TEST_P(SimulatorLoad, ReportsOnceTheSimulatedDownloadIsOver) {
  Start(*AdFill::Parse(GetParam().fill));
  // Stops 0.1 s short of the load time; the 0.2 s wait below then ends 0.1 s past it, so the
  // report must fall between the two.
  app.Wait(DesktopAdBridge::kLoadSeconds - 0.1);
  EXPECT_EQ(events, Events{});
  EXPECT_FALSE(ads->IsRewardedVideoReady());
  app.Wait(0.2);
  // Comparing the whole list also catches a second report or an extra event.
  EXPECT_EQ(events, Events{GetParam().event});
  EXPECT_EQ(ads->IsRewardedVideoReady(), GetParam().ready);
}

INSTANTIATE_TEST_SUITE_P(
    Fills, SimulatorLoad,
    ::testing::Values(LoadCase{"fill", "onAdLoaded defaultVideo", true},
                      LoadCase{"nofill", "onAdFailedToLoad 3_ERROR_CODE_NO_FILL", false},
                      LoadCase{"error:1_ERROR_CODE_INVALID_REQUEST",
                               "onAdFailedToLoad 1_ERROR_CODE_INVALID_REQUEST", false}),
    testing_support::PrintedName{});

TEST_F(Simulator, AVideoWatchedToTheEndRewardsThenCloses) {
  // A value-initialised AdFill loads a video, as the onAdLoaded expected below shows.
  Start({});
  app.Wait(DesktopAdBridge::kLoadSeconds + 0.1);
  ads->ShowRewardedVideo();
  // Showing uses up the loaded video at once, before any frame has run.
  EXPECT_FALSE(ads->IsRewardedVideoReady());
  ASSERT_EQ(Overlay().size(), 1u);
  app.Wait(DesktopAdBridge::kVideoSeconds - 0.5);
  EXPECT_EQ(events, (Events{"onAdLoaded defaultVideo", "onAdOpened defaultVideo",
                            "onRewardedVideoStarted defaultVideo"}));
  // About half a second is left and the label still reads 1, not 0.
  EXPECT_EQ(app.Get<engine::Text>(std::string(DesktopAdBridge::kCountdownName)).GetText(), "1");
  // Passes the end by about half a second. The order matters: completed, then rewarded, then
  // closed, with the overlay gone by then.
  app.Wait(1);
  EXPECT_EQ(events,
            (Events{"onAdLoaded defaultVideo", "onAdOpened defaultVideo",
                    "onRewardedVideoStarted defaultVideo", "onRewardedVideoCompleted defaultVideo",
                    "onRewarded defaultVideo", "onAdClosed defaultVideo"}));
  EXPECT_TRUE(Overlay().empty());
}

TEST_F(Simulator, AVideoClosedEarlyOnlyCloses) {
  Start({});
  app.Wait(DesktopAdBridge::kLoadSeconds + 0.1);
  ads->ShowRewardedVideo();
  app.Wait(1);
  ASSERT_TRUE(app.Get<engine::Button>(std::string(DesktopAdBridge::kCloseButtonName)).Click());
  // Waits a full video length after the early close, so a completion or reward still pending from
  // the closed video would show up in the list.
  app.Wait(DesktopAdBridge::kVideoSeconds);
  EXPECT_EQ(events, (Events{"onAdLoaded defaultVideo", "onAdOpened defaultVideo",
                            "onRewardedVideoStarted defaultVideo", "onAdClosed defaultVideo"}));
  EXPECT_TRUE(Overlay().empty());
}

TEST_F(Simulator, ShowingWithoutALoadedVideoDoesNothing) {
  Start(*AdFill::Parse("nofill"));
  app.Wait(DesktopAdBridge::kLoadSeconds + 0.1);
  // Drops the failed-load report, so the empty list expected below speaks only of the show call.
  events.clear();
  ads->ShowRewardedVideo();
  // Two frames give an overlay or a queued event the chance to appear before their absence is
  // checked.
  app.Frames(2);
  EXPECT_TRUE(Overlay().empty());
  EXPECT_EQ(events, Events{});
}

}  // namespace
