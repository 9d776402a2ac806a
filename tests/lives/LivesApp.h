#pragma once
// A lives test: the app on the headless backend with a small screen (the runtime and the life
// display), opened and closed like the phone does it on one preference store, with the lives'
// statics back to a fresh process at each opening.

#include <gtest/gtest.h>

#include <cctype>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "Harness.h"
#include "engine/prefs/PrefStore.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "lives/SecurePrefs.h"
#include "lives/TimeBasedValue.h"
#include "lives/VitalonBehaviour.h"
#include "lives/VitalonConfig.h"
#include "lives/VitalonManager.h"
#include "lives/VitalonValueBehaviour.h"

namespace lives_test {

constexpr std::int64_t kHour = 3600;
constexpr std::int64_t kPeriod = 8 * kHour;

// The runtime, and the life display with its labels; "TimeLeft" starts as "--".
inline constexpr const char* kLayout = R"({"objects": [
  {"name": "Vitalon", "components": [{"type": "VitalonBehaviour"}]},
  {"name": "LifeDisplay",
   "components": [{"type": "LifeSystemController",
                   "CurrentLifeAmountText": "/LifeDisplay/Amount",
                   "LifeTimeLeftText": "/LifeDisplay/TimeLeft",
                   "LifeTimeLeftSlider": "/LifeDisplay/Slider",
                   "AddLifeText": "/LifeDisplay/AddLife",
                   "AddLifeBtnText": "/LifeDisplay/AddLife"}],
   "children": [
     {"name": "Amount", "components": [{"type": "Text"}]},
     {"name": "TimeLeft", "components": [{"type": "Text", "text": "--"}]},
     {"name": "Slider", "components": [{"type": "Slider"}]},
     {"name": "AddLife", "components": [{"type": "Text"}]},
     {"name": "MaxBtn", "components": [{"type": "Button", "onClick": [
       {"target": "/LifeDisplay", "call": "LifeSystemController.AddtoMaxLifeButtonClicked"}]}]},
     {"name": "RaiseBtn", "components": [{"type": "Button", "onClick": [
       {"target": "/LifeDisplay", "call": "LifeSystemController.AddMaximumLife", "arg": 1}]}]}
   ]}
]})";

// What the store holds before the app opens; absent fields are not written. Texts are stored
// encrypted as the app stores them, unless `plain` (a record made elsewhere, or tampered with).
struct Stored {
  std::optional<std::string> amount;
  std::optional<std::string> lastAdded;
  std::optional<std::string> lastClosed;
  bool plain = false;
};

// A parameterised case's name for the test list: the letters and digits of its `what`.
template <class Case>
std::string CaseName(const ::testing::TestParamInfo<Case>& info) {
  std::string name;
  for (const char ch : std::string(info.param.what))
    if (std::isalnum(static_cast<unsigned char>(ch))) name += ch;
  return name;
}

class LivesApp : public ::testing::Test {
 protected:
  void SetUp() override { velmora::ResetAppStatics(); }
  void TearDown() override {
    app_.reset();
    velmora::ResetAppStatics();
  }

  // Writes the records into the store, as they are before the app opens.
  void Store(const Stored& stored) {
    engine::SetPrefs(store_.get());
    velmora::SecurePrefs::Initialize(velmora::VitalonConfig::Password,
                                     velmora::VitalonConfig::PasswordSalt);
    auto put = [&](const char* name, const std::optional<std::string>& value) {
      if (!value) return;
      if (stored.plain)
        store_->SetString(EncryptedName(name), *value);
      else
        velmora::SecurePrefs::SetString(name, *value);
    };
    put("Amount_Life", stored.amount);
    put("LastTimeAdded_Life", stored.lastAdded);
    put("LastClosedTime", stored.lastClosed);
    engine::SetPrefs(nullptr);
  }

  // The name under which SecurePrefs keeps `plainName`.
  static std::string EncryptedName(const std::string& plainName) {
    velmora::SecurePrefs::Initialize(velmora::VitalonConfig::Password,
                                     velmora::VitalonConfig::PasswordSalt);
    return velmora::SecurePrefs::Encrypt(plainName, velmora::SecurePrefs::strPassword);
  }

  // Opens the app with the device clock at `deviceSec` seconds since boot. With `activate`
  // false the screen is loaded but not started (a scenario run starts it).
  testing_support::Harness& Open(std::int64_t deviceSec, const std::string& layout = kLayout,
                                 bool activate = true) {
    velmora::ResetAppStatics();
    engine::HeadlessBackend::Options options;
    options.deviceClockMs = deviceSec * 1000;
    app_ = std::make_unique<testing_support::Harness>(options, std::move(store_));
    EXPECT_EQ(app_->Load(layout, activate), "");
    return *app_;
  }
  // Quits the app: its quit steps, then the screen goes.
  void Quit() {
    app_->scene->Quit();
    Close();
  }
  // The process dies: the store keeps what was written up to now, and nothing more.
  void Crash() {
    auto survivor = engine::PrefStore::InMemory();
    for (const auto& entry : app_->prefs->Entries()) {
      if (const auto* number = std::get_if<int>(&entry.value))
        survivor->SetInt(entry.name, *number);
      else
        survivor->SetString(entry.name, std::get<std::string>(entry.value));
    }
    Close();
    store_ = std::move(survivor);
  }

  static velmora::TimeBasedValue& Life() {
    return velmora::VitalonConfig::StoredInfo().at(velmora::TimeValue::Life);
  }
  static std::optional<velmora::VitalonValueBehaviour::State> State() {
    velmora::VitalonBehaviour* runtime = velmora::VitalonBehaviour::Instance();
    velmora::VitalonValueBehaviour* value =
        runtime ? runtime->ValueBehaviour(velmora::TimeValue::Life) : nullptr;
    return value ? value->CurrentState() : std::nullopt;
  }
  static std::int64_t Now() { return velmora::VitalonBehaviour::CurrentTimeSec; }
  // The decrypted text of a stored record while the app runs.
  static std::string StoredText(const char* plainName) {
    return velmora::SecurePrefs::GetString(plainName, "(absent)");
  }

  // The output lines that contain `part`.
  std::vector<std::string> Lines(const std::string& part) const {
    std::vector<std::string> found;
    for (const std::string& line : app_->Lines())
      if (line.find(part) != std::string::npos) found.push_back(line);
    return found;
  }

  std::string Label(const char* name) { return app_->Get<engine::Text>(name).GetText(); }
  float SliderValue() { return app_->Get<engine::Slider>("Slider").Value(); }

  // Every time left raised while this lives, in seconds.
  struct TimeLeftLog {
    TimeLeftLog() {
      handle = velmora::VitalonManager::OnTimeLeftChanged.Add(
          [this](velmora::TimeSpan left, const velmora::TimeBasedValue&) {
            seconds.push_back(left.TotalSeconds());
          });
    }
    ~TimeLeftLog() { velmora::VitalonManager::OnTimeLeftChanged.Remove(handle); }
    std::vector<std::int64_t> seconds;
    std::uint64_t handle;
  };

  std::unique_ptr<testing_support::Harness> app_;

 private:
  void Close() {
    store_ = std::move(app_->prefs);
    app_.reset();
  }

  std::unique_ptr<engine::PrefStore> store_ = engine::PrefStore::InMemory();
};

}  // namespace lives_test
