// Share, rate, privacy and notices links: the share sequence's Java calls in order, the sheet at
// the end of the frame of each press, the addresses and their encoding, the desktop's mail
// fallback, and its rating on the store's web page (nothing there takes the market: link).

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <ostream>
#include <string>
#include <utility>
#include <variant>
#include <vector>

#include "Harness.h"
#include "PrintedName.h"
#include "engine/bridge/DesktopIntent.h"
#include "engine/bridge/JavaBridge.h"
#include "engine/core/Application.h"
#include "engine/core/Assets.h"
#include "engine/core/Url.h"
#include "engine/ui/Button.h"
#include "shell/LinkSettings.h"
#include "shell/NoticesLink.h"
#include "shell/ShareScript2.h"

namespace {

using Lines = std::vector<std::string>;
using testing_support::Harness;

// Subject and body are left out, so tests on this layout see the component's own defaults: the
// app's name and its store page. The toast starts inactive, and the buttons call the component on
// their parent by its path.
constexpr const char* kLayout = R"({"objects": [
  {"name": "Toast", "active": false, "components": [{"type": "ShowBriefly"}]},
  {"name": "Extras", "components": [{"type": "ShareScript2", "CopiedToast": "/Toast"}],
   "children": [
    {"name": "ShareBTN", "components": [{"type": "Button", "onClick": [
      {"target": "/Extras", "call": "ShareScript2.OnAndroidTextSharingClick"}]}]},
    {"name": "RateBTN", "components": [{"type": "Button", "onClick": [
      {"target": "/Extras", "call": "ShareScript2.RateUs"}]}]},
    {"name": "PrivacyBTN", "components": [{"type": "Button", "onClick": [
      {"target": "/Extras", "call": "ShareScript2.Ppopen"}]}]}]}]})";

// A Java object or class of the recording bridge, known by a short name.
struct Named : engine::JavaHandle {
  // The bridge passes handles around without looking into them, so a name is all that is needed to
  // recognise an object when it comes back as an argument.
  explicit Named(std::string n) : name(std::move(n)) {}
  std::string name;
};

// Writes down every call with its arguments; hands back named objects and static values.
class RecordingJava : public engine::JavaBridge {
 public:
  // The class name is kept in the result because later calls on the class are written down under
  // it.
  engine::JavaClass FindClass(std::string_view name) override {
    calls.push_back("find " + std::string(name));
    return {std::string(name), std::make_shared<Named>(std::string(name)), {}};
  }
  // Each new object is called "intent", whatever its class. That is enough as long as the sequence
  // under test creates a single object.
  engine::JavaValue NewObject(const engine::JavaClass& c, const engine::JavaArgs& args) override {
    calls.push_back("new " + c.name + Args(args));
    return Object(c.name, "intent");
  }
  // Only currentActivity yields an object, since a method is called on it later. Other fields
  // yield a text that holds their own name, so ACTION_SEND turns up as "value of ACTION_SEND" in
  // the call that uses it and shows which constant was passed.
  engine::JavaValue GetStatic(const engine::JavaClass& c, std::string_view field) override {
    calls.push_back("static " + c.name + "." + std::string(field));
    if (field == "currentActivity") return Object("android.app.Activity", "activity");
    return "value of " + std::string(field);
  }
  // The result is named "chooser" for each static method, which lets the last step prove that
  // startActivity received the chooser and not the bare intent.
  engine::JavaValue CallStatic(const engine::JavaClass& c, std::string_view method,
                               const engine::JavaArgs& args) override {
    calls.push_back("call " + c.name + "." + std::string(method) + Args(args));
    return Object("android.content.Intent", "chooser");
  }
  // Returns the object it was called on, as the setters of an Android Intent do. A caller that
  // goes on with the returned value therefore still works on "intent".
  engine::JavaValue Call(const engine::JavaObject& object, std::string_view method,
                         const engine::JavaArgs& args) override {
    calls.push_back("call " + Describe(object) + "." + std::string(method) + Args(args));
    return object;
  }

  // In the order in which the calls were made, so comparing the whole list checks the sequence as
  // well as the arguments.
  Lines calls;

 private:
  static engine::JavaObject Object(std::string className, std::string name) {
    return {std::move(className), std::make_shared<Named>(std::move(name))};
  }
  // Texts are put in quotes and objects are not, so an object named intent cannot be mistaken for
  // the string "intent". The cast relies on each handle being a Named, which holds for the handles
  // this bridge gives out.
  static std::string Describe(const engine::JavaValue& value) {
    if (const auto* text = std::get_if<std::string>(&value)) return '"' + *text + '"';
    if (const auto* object = std::get_if<engine::JavaObject>(&value))
      return object->handle ? static_cast<const Named&>(*object->handle).name : "(empty object)";
    return "(other)";
  }
  // The opening bracket already makes the size 1, so the separator is left out before the first
  // argument only: two arguments give "(a, b)" and none give "()".
  static std::string Args(const engine::JavaArgs& args) {
    std::string out = "(";
    for (const auto& arg : args) out += (out.size() > 1 ? ", " : "") + Describe(arg);
    return out + ")";
  }
};

// Built from the app's own link settings, so the expectations follow a change of host or
// identifier. The exact form of the address is checked in the Addresses cases.
std::string StorePage() {
  return velmora::StorePageAddress(velmora::links::StoreHost, velmora::links::AppId);
}

// Installed for one test.
struct InstalledJava : RecordingJava {
  // The bridge registers its own address, so the destructor has to take it out again before the
  // object is gone. Declare it after the Harness: it is then destroyed first, while the harness's
  // context still exists.
  InstalledJava() { engine::SetJava(this); }
  ~InstalledJava() override { engine::SetJava(nullptr); }
};

TEST(Share, TheSequenceMakesTheIntentAndStartsTheChooserAtTheEndOfTheFrame) {
  Harness app;
  InstalledJava java;  // into the harness's context
  ASSERT_EQ(app.Load(kLayout), "");
  app.Get<engine::Button>("ShareBTN").Click();
  // The click alone must make no Java call; the whole sequence waits for the end of the frame.
  EXPECT_EQ(java.calls, Lines{});
  app.Frames(1);
  // Converted to a std::string so that it can be joined with the text around it in the expected
  // lines.
  const std::string activityHolder(engine::kActivityHolderClass);
  EXPECT_EQ(
      java.calls,
      (Lines{"find android.content.Intent", "new android.content.Intent()",
             "static android.content.Intent.ACTION_SEND",
             "call intent.setAction(\"value of ACTION_SEND\")",
             "call intent.setType(\"text/plain\")", "static android.content.Intent.EXTRA_SUBJECT",
             "call intent.putExtra(\"value of EXTRA_SUBJECT\", \"Velmora\")",
             "static android.content.Intent.EXTRA_TEXT",
             "call intent.putExtra(\"value of EXTRA_TEXT\", \"" + StorePage() + "\")",
             "find " + activityHolder, "static " + activityHolder + ".currentActivity",
             "call android.content.Intent.createChooser(intent, \"Share Via\")",
             "call activity.startActivity(chooser)"}));
}

// On the desktop bridge the sheet is printed headless; presses of one frame share at its end.
TEST(Share, EachPressGivesOneSheetAtTheEndOfItsFrameInEitherLanguage) {
  // The stored language is Turkish here, while the expected subject and chooser title are the same
  // English ones as in the test above.
  Harness app;
  app.prefs->SetInt("LangEN", 0);
  ASSERT_EQ(app.Load(kLayout), "");
  app.Frames(1);
  // Drops what loading and the first frame printed, so that only the sheets are compared.
  app.Clear();
  auto& share = app.Get<engine::Button>("ShareBTN");
  share.Click();
  share.Click();
  EXPECT_EQ(app.Lines(), Lines{});
  app.Frames(1);
  share.Click();
  // At 60 frames a second the first frame ended at 0.017. The two early presses share at 0.033 and
  // the third at 0.050. The second of these two frames must add nothing, which shows that a press
  // is used up once it has been served.
  app.Frames(2);
  const std::string sheet = "share Velmora|" + StorePage() + "|Share Via";
  EXPECT_EQ(app.Lines(), (Lines{"t=0.033 " + sheet, "t=0.033 " + sheet, "t=0.050 " + sheet}));
}

// No frame is run between the clicks and the check, and both lines carry t=0.000: links open
// within the click itself, unlike the share sheet, which waits for the end of the frame.
TEST(Links, RateAndPrivacyOpenTheirAddressesAsOneArgumentEach) {
  Harness app;
  ASSERT_EQ(app.Load(kLayout), "");
  app.Get<engine::Button>("RateBTN").Click();
  app.Get<engine::Button>("PrivacyBTN").Click();
  EXPECT_EQ(app.Lines(),
            (Lines{"t=0.000 open-url market://details?id=" + std::string(velmora::links::AppId),
                   "t=0.000 open-url https://" + std::string(velmora::links::PrivacyHost) +
                       "/privacy.html"}));
}

// The address is already built when the parameters are created, before the test body runs and
// without a Harness. The functions used here must therefore need nothing but their arguments.
struct Address {
  std::string built;
  const char* expected;
  friend void PrintTo(const Address& a, std::ostream* os) { *os << a.expected; }
};

class Addresses : public ::testing::TestWithParam<Address> {};

// The identifier can never end the query, add a parameter or change the address.
TEST_P(Addresses, EncodeTheIdentifier) {
  EXPECT_EQ(GetParam().built, GetParam().expected);
}

// In "a b/ç?" with a line break, the space becomes %20, the slash %2F, the two UTF-8 bytes of ç
// %C3%A7, the question mark %3F and the break %0A. A notices path keeps its slashes, but its other
// special characters are encoded and "./x/../" is folded away. A notices address that is given is
// returned as it is, and the asset root is then ignored.
INSTANTIATE_TEST_SUITE_P(
    Built, Addresses,
    ::testing::Values(Address{velmora::StorePageAddress("play.google.com", "com.velmora.oracle"),
                              "https://play.google.com/store/apps/details?id=com.velmora.oracle"},
                      Address{velmora::StorePageAddress("play.google.com", "com.x&y=z#top"),
                              "https://play.google.com/store/apps/details?id=com.x%26y%3Dz%23top"},
                      Address{velmora::RatingAddress("com.velmora.oracle"),
                              "market://details?id=com.velmora.oracle"},
                      Address{velmora::RatingAddress("a b/ç?\n"),
                              "market://details?id=a%20b%2F%C3%A7%3F%0A"},
                      Address{velmora::PrivacyPageAddress("velmora.example.com"),
                              "https://velmora.example.com/privacy.html"},
                      Address{velmora::NoticesAddress("notices.txt", "/assets"), "notices.txt"},
                      Address{velmora::NoticesAddress("", "/usr/share/velmora"),
                              "file:///usr/share/velmora/notices.txt"},
                      Address{velmora::NoticesAddress("", "/opt/My Apps/./x/../velmora/"),
                              "file:///opt/My%20Apps/velmora/notices.txt"},
                      Address{velmora::NoticesAddress("", "/home/ç#1?/velmora"),
                              "file:///home/%C3%A7%231%3F/velmora/notices.txt"}),
    testing_support::PrintedName{});

// A window platform without a share sheet of its own, and with no app store behind market: links.
class MailPlatform : public engine::Platform {
 public:
  void SetFramePacing(int, int) override {}
  std::string SystemLanguage() override { return ""; }
  void OpenURL(std::string_view url) override { opened.emplace_back(url); }
  // Refuses by scheme alone, so the https and mailto addresses of these tests count as openable.
  bool CanOpenURL(std::string_view url) override { return engine::UrlScheme(url) != "market"; }
  void SetClipboardText(std::string_view text) override { clipboard = text; }
  void RequestQuit() override {}
  std::int64_t ElapsedRealtimeMs() override { return 0; }

  // Filled in the order of the calls, and each address is copied because a string_view need not
  // outlive the call.
  Lines opened;
  std::string clipboard;
};

// The clipboard must hold the message as written, with its line break, while the mail address
// holds it encoded. Left bare, the & in the subject would start a new mail parameter and cut the
// subject short after "Velmora".
TEST(Share, WithoutASheetTheMessageGoesToTheClipboardAndAnEncodedMail) {
  Harness app;
  ASSERT_EQ(app.Load(R"({"objects": [
    {"name": "Toast", "active": false, "components": [{"type": "ShowBriefly"}]},
    {"name": "Extras", "components": [
      {"type": "ShareScript2", "subject": "Velmora & co", "body": "Ask me?\nhttps://x.test/a?b=1",
       "CopiedToast": "/Toast"}]}]})"),
            "");
  MailPlatform mail;
  // The platform is exchanged after loading, so only the press and its frame run on it. The
  // component has to look up the current platform when it shares.
  engine::Application::SetPlatform(&mail);
  app.Get<velmora::ShareScript2>("Extras").OnAndroidTextSharingClick();
  app.Frames(1);
  // The mail platform is declared after the harness and destroyed before it. Without this line the
  // application would still point to it while the harness is taken down.
  engine::Application::SetPlatform(&app.backend);
  EXPECT_EQ(mail.clipboard, "Ask me?\nhttps://x.test/a?b=1");
  EXPECT_EQ(mail.opened,
            Lines{"mailto:?subject=Velmora%20%26%20co&body=Ask%20me%3F%0Ahttps%3A%2F%2F"
                  "x.test%2Fa%3Fb%3D1"});
}

// Off the phone nothing takes the market: link: Rate gives the store's web page instead.
TEST(Links, WhereNothingTakesTheMarketLinkRateOpensTheStoresWebPage) {
  // Privacy is pressed as well to show that only the market link is replaced. Comparing the whole
  // list also proves that the market address was not tried before the web page.
  Harness app;
  ASSERT_EQ(app.Load(kLayout), "");
  MailPlatform desktop;
  engine::Application::SetPlatform(&desktop);
  app.Get<engine::Button>("RateBTN").Click();
  app.Get<engine::Button>("PrivacyBTN").Click();
  engine::Application::SetPlatform(&app.backend);
  EXPECT_EQ(desktop.opened,
            (Lines{StorePage(), velmora::PrivacyPageAddress(velmora::links::PrivacyHost)}));
}

TEST(Links, TheSchemeOfAnAddressIsItsLowerCasedLeadingName) {
  // A scheme starts with a letter; digits, plus, dot and hyphen may follow up to the colon. In
  // "details?id=a:b" the question mark comes before the colon, so there is no scheme, and "2http"
  // fails on its first character.
  const std::pair<const char*, const char*> cases[] = {
      {"market://details?id=x", "market"},
      {"HTTPS://example.com", "https"},
      {"mailto:?subject=a", "mailto"},
      {"web+app.v-2:x", "web+app.v-2"},
      {"details?id=a:b", ""},
      {"2http://x", ""},
      {"/usr/share/a:b", ""},
      {"no scheme", ""},
  };
  for (const auto& [url, scheme] : cases) EXPECT_EQ(engine::UrlScheme(url), scheme) << url;
}

TEST(Links, TheAppsButtonsShareRateAndOpenThePrivacyPage) {
  Harness app;
  ASSERT_EQ(app.LoadMain(false), "");
  // The extra frame after ShareBTN lets the sheet come out before the Rate link. Without it the
  // link, which opens within its click, would be printed first and the order below would not hold.
  ASSERT_EQ(app.RunScenario("frames 1\n"
                            "click ExtrasBTN\n"
                            "click ShareBTN\n"
                            "frames 1\n"
                            "click RateBTN\n"
                            "click ExtrasBackBTN\n"
                            "click AboutBTN\n"
                            "click PrivacyBTN\n"),
            engine::ScenarioRunner::Outcome::Ended)
      << app.out.str();
  Lines ways;
  // Keeps only the lines for sheets and opened links. Each is cut after its first space, which
  // removes the time: "t=0.050 share ..." becomes "share ...", so the check does not depend on
  // when the steps ran.
  for (const std::string& line : app.Lines())
    if (line.find(" share ") != std::string::npos || line.find(" open-url ") != std::string::npos)
      ways.push_back(line.substr(line.find(' ') + 1));
  EXPECT_EQ(ways, (Lines{"share Velmora|" + StorePage() + "|Share Via",
                         "open-url " + velmora::RatingAddress(velmora::links::AppId),
                         "open-url " + velmora::PrivacyPageAddress(velmora::links::PrivacyHost)}));
}

// The About panel's notices line, tapped as a user does, opens the notices file beside the assets
// (a relative asset root made absolute), and that file is the package's copyright file.
TEST(Links, TheAboutPanelOpensTheNoticesBesideTheAssets) {
  Harness app;
  ASSERT_EQ(app.LoadMain(false), "");
  // The pause gives the About panel time to open before the tap, which goes to the button the way
  // a finger would.
  ASSERT_EQ(app.RunScenario("frames 1\nclick AboutBTN\nwait 0.5\ntap NoticesBTN\n"),
            engine::ScenarioRunner::Outcome::Ended)
      << app.out.str();
  // The empty first argument selects the file beside the assets. The expected address comes from
  // the same function the Addresses cases check with fixed paths, so this test shows that the
  // button uses it with the real asset root.
  const std::string address = velmora::NoticesAddress("", engine::Assets::Root());
  Lines opened;
  for (const std::string& line : app.Lines())
    if (line.find(" open-url ") != std::string::npos)
      opened.push_back(line.substr(line.find(' ') + 1));
  EXPECT_EQ(opened, Lines{"open-url " + address});
  // The path is worked out here without the address function, so the file is looked up
  // independently of the link.
  const std::filesystem::path file =
      std::filesystem::absolute(engine::Assets::Root()) / "notices.txt";
  std::ifstream notices(file);
  std::string first;
  // If the file cannot be opened, the line stays empty and the check fails with the path in its
  // message, so no separate test for existence is needed.
  std::getline(notices, first);
  EXPECT_EQ(first, "Format: https://www.debian.org/doc/packaging-manuals/copyright-format/1.0/")
      << file;
}

}  // namespace
