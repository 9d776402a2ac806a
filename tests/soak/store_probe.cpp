// Prints what a preference file holds for the lives, decrypted, without starting the app (which
// would catch up and write): "amount=A last-added=L", "-" for an absent time. With --readings,
// the readings instead: "readings=N", or "readings=N torn" when one of them lacks a part. Used by
// scripts/kill-soak to look at the store a killed run left behind.

#include <iostream>
#include <string>

#include "engine/prefs/PrefStore.h"
#include "lives/SecurePrefs.h"
#include "lives/TimeValue.h"
#include "lives/VitalonConfig.h"

int main(int argc, char** argv) {
  const bool readings = argc == 3 && std::string(argv[1]) == "--readings";
  if (argc != 2 && !readings) {
    std::cerr << "usage: store_probe [--readings] PREFS\n";
    return 2;
  }
  const auto store = engine::PrefStore::Open(argv[argc - 1]);
  if (readings) {
    const auto kept = store->Readings();
    bool torn = false;
    for (const engine::Reading& r : kept)
      torn = torn || r.at <= 0 || r.category.empty() || r.language.empty() || r.text.empty();
    std::cout << "readings=" << kept.size() << (torn ? " torn" : "") << "\n";
    return 0;
  }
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
