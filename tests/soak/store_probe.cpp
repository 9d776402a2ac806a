// Prints what a preference file holds for the lives, decrypted, without starting the app (which
// would catch up and write): "amount=A last-added=L", "-" for an absent time. Used by
// scripts/kill-soak to look at the store a killed run left behind.

#include <iostream>
#include <string>

#include "engine/prefs/PrefStore.h"
#include "lives/SecurePrefs.h"
#include "lives/TimeValue.h"
#include "lives/VitalonConfig.h"

int main(int argc, char** argv) {
  if (argc != 2) {
    std::cerr << "usage: store_probe PREFS\n";
    return 2;
  }
  const auto store = engine::PrefStore::Open(argv[1]);
  engine::SetPrefs(store.get());
  using velmora::SecurePrefs;
  using velmora::VitalonConfig;
  SecurePrefs::Initialize(VitalonConfig::Password, VitalonConfig::PasswordSalt);
  const std::string life(velmora::MemberName(velmora::TimeValue::Life));
  // The amount as the app loads it (3 when absent); the time as stored.
  std::cout << "amount="
            << SecurePrefs::GetInt(std::string(VitalonConfig::AmountPrefixKey) + life, 3, false)
            << " last-added="
            << SecurePrefs::GetString(std::string(VitalonConfig::LastTimeAddedPrefixKey) + life,
                                      "-")
            << "\n";
  engine::SetPrefs(nullptr);
  return 0;
}
