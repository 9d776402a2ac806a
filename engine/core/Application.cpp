/*
 * Keeps settings in the current Context and passes requests on to the Platform installed there.
 * Both are looked up anew on each call, so installing another Context switches settings and
 * platform together. With no platform, requests do nothing and queries give an empty text or
 * false, while settings are still stored.
 */
#include "engine/core/Application.h"

#include "engine/core/Context.h"
#include "engine/core/Version.h"

namespace engine {

void Application::SetPlatform(Platform* p) {
  Context::Current().platform = p;
}
Platform* Application::GetPlatform() {
  return Context::Current().platform;
}

// Both pacing values go to the platform together, so changing one resends the stored other.
// SetPlatform forwards neither.
void Application::SetVSyncCount(int count) {
  Context& c = Context::Current();
  c.vSyncCount = count;
  if (c.platform) c.platform->SetFramePacing(c.vSyncCount, c.targetFrameRate);
}

void Application::SetTargetFrameRate(int fps) {
  Context& c = Context::Current();
  c.targetFrameRate = fps;
  if (c.platform) c.platform->SetFramePacing(c.vSyncCount, c.targetFrameRate);
}

int Application::VSyncCount() {
  return Context::Current().vSyncCount;
}
int Application::TargetFrameRate() {
  return Context::Current().targetFrameRate;
}
std::string_view Application::Version() {
  return kVersion;
}
std::string Application::SystemLanguage() {
  Platform* platform = GetPlatform();
  return platform ? LanguageCode(platform->SystemLanguage()) : "";
}

// Counts the leading ASCII letters, then judges by the character after them: "en_GB.UTF-8" stops
// at '_' with two letters and gives "en". An empty tag, or one that starts with a separator, gives
// an empty code.
std::string Application::LanguageCode(std::string_view tag) {
  auto lower = [](std::string_view text) {
    std::string out;
    for (char c : text) out += (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c;
    return out;
  };
  std::size_t letters = 0;
  while (letters < tag.size() && ((tag[letters] >= 'a' && tag[letters] <= 'z') ||
                                  (tag[letters] >= 'A' && tag[letters] <= 'Z')))
    ++letters;
  // "en-US", "en_GB.UTF-8", "tr_TR@euro", and LANGUAGE's "en_GB:en".
  if (letters == tag.size() ||
      std::string_view("-_.@:").find(tag[letters]) != std::string_view::npos)
    return lower(tag.substr(0, letters));
  // Another character follows the letters, so cutting there could fake a known code: "en1-US"
  // stays whole as "en1-us".
  return lower(tag);
}

// Reads the stored flag alone; SystemPrefersReducedMotion has to be asked separately.
bool Application::ReduceMotion() {
  return Context::Current().reduceMotion;
}
void Application::SetReduceMotion(bool reduce) {
  Context::Current().reduceMotion = reduce;
}
std::string Application::DisplayLanguage() {
  return Context::Current().displayLanguage;
}
void Application::SetDisplayLanguage(std::string_view code) {
  Context::Current().displayLanguage = code;
}
bool Application::SystemPrefersReducedMotion() {
  Platform* platform = GetPlatform();
  return platform && platform->PrefersReducedMotion();
}

void Application::OpenURL(std::string_view url) {
  if (Platform* platform = GetPlatform()) platform->OpenURL(url);
}

// False without a platform, although Platform's own default is true.
bool Application::CanOpenURL(std::string_view url) {
  Platform* platform = GetPlatform();
  return platform && platform->CanOpenURL(url);
}

std::string Application::PageAddress() {
  Platform* platform = GetPlatform();
  return platform ? platform->PageAddress() : std::string();
}

void Application::Quit() {
  if (Platform* platform = GetPlatform()) platform->RequestQuit();
}

}  // namespace engine
