/*
 * Remembers when the app was last closed, so that TimeServerHandler can count the units that came
 * due meanwhile: its PauseChanged and Shutdown write the second, and CatchUp reads it back.
 */
#include "lives/TimeServer.h"

#include <algorithm>
#include <string>

#include "lives/Seconds.h"
#include "lives/SecurePrefs.h"
#include "lives/VitalonBehaviour.h"
#include "lives/VitalonConfig.h"

namespace velmora {

TimeServer::TimeServer() {
  SecurePrefs::Initialize(VitalonConfig::Password, VitalonConfig::PasswordSalt);
}

void TimeServer::SetLastClosedTime() {
  SetLastClosedTimeHandle();
}

std::int64_t TimeServer::GetLastClosedTime() {
  return GetLastClosedTimeHandle();
}

void TimeServer::SetLastClosedTimeHandle() {
  SecurePrefs::SetString(LastClosedTimeKey, std::to_string(VitalonBehaviour::CurrentTimeSec));
}

std::int64_t TimeServer::GetLastClosedTimeHandle() {
  const std::int64_t now = VitalonBehaviour::CurrentTimeSec;
  const auto stored = ParseSeconds(SecurePrefs::GetString(LastClosedTimeKey, std::to_string(now)));
  // With 5000 stored and the clock at 120 this gives 120.
  return stored ? std::min(*stored, now) : now;
}

}  // namespace velmora
