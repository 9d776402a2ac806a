// The links of a window on the desktop, as the system's opener gets them: xdg-open, which SDL
// starts, is here a stand-in on the PATH that writes down each address it is given.

#include <algorithm>

#include "WindowRun.h"
#include "shell/LinkSettings.h"
#include "shell/ShareScript2.h"

namespace {

// Nothing on a desktop takes Android's market: link, so Rate hands over the store's web page; the
// privacy page goes as it is.
TEST_F(WindowTest, RateAndPrivacyHandTheOpenerAddressesADesktopOpens) {
  const fs::path bin = dir / "bin";
  fs::create_directory(bin);
  const std::string opened = (dir / "opened.txt").string();
  std::ofstream(bin / "xdg-open") << "#!/bin/sh\nprintf '%s\\n' \"$1\" >>'" << opened << "'\n";
  fs::permissions(bin / "xdg-open", fs::perms::owner_all);
  const char* path = std::getenv("PATH");
  std::string output;
  const int status =
      RunOffscreen(Scenario("links.scenario",
                            "click ExtrasBTN\nclick RateBTN\nclick ExtrasBackBTN\nclick AboutBTN\n"
                            "click PrivacyBTN\nquit\n"),
                   output, {}, {{"PATH", bin.string() + ":" + (path ? path : "/usr/bin:/bin")}});
  if (NoOffscreenDriver(output)) GTEST_SKIP() << "no offscreen video driver: " << output;
  ASSERT_EQ(status, 0) << output;
  // The opener runs on its own, after SDL has started it: its two lines come when they come.
  std::vector<std::string> addresses;
  for (const auto start = Clock::now();
       Clock::now() - start < std::chrono::duration<double>(kScreenTimeout);
       std::this_thread::sleep_for(std::chrono::milliseconds(20))) {
    std::istringstream lines(ReadText(opened));
    addresses.clear();
    for (std::string line; std::getline(lines, line);) addresses.push_back(line);
    if (addresses.size() >= 2) break;
  }
  std::sort(addresses.begin(), addresses.end());
  std::vector<std::string> expected = {
      velmora::StorePageAddress(velmora::links::StoreHost, velmora::links::AppId),
      velmora::PrivacyPageAddress(velmora::links::PrivacyHost)};
  std::sort(expected.begin(), expected.end());
  EXPECT_EQ(addresses, expected) << output;
}

}  // namespace
