#include "engine/core/Application.h"

#include "engine/core/Version.h"

namespace engine {
namespace {

Platform* platform = nullptr;
int vSyncCount = 1;
int targetFrameRate = -1;

}  // namespace

void Application::SetPlatform(Platform* p) {
  platform = p;
}
Platform* Application::GetPlatform() {
  return platform;
}

void Application::SetVSyncCount(int count) {
  vSyncCount = count;
  if (platform) platform->SetFramePacing(vSyncCount, targetFrameRate);
}

void Application::SetTargetFrameRate(int fps) {
  targetFrameRate = fps;
  if (platform) platform->SetFramePacing(vSyncCount, targetFrameRate);
}

int Application::VSyncCount() {
  return vSyncCount;
}
int Application::TargetFrameRate() {
  return targetFrameRate;
}
std::string_view Application::Version() {
  return kVersion;
}
std::string Application::SystemLanguage() {
  return platform ? LanguageCode(platform->SystemLanguage()) : "";
}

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
  return lower(tag);
}

void Application::OpenURL(std::string_view url) {
  if (platform) platform->OpenURL(url);
}

void Application::Quit() {
  if (platform) platform->RequestQuit();
}

}  // namespace engine
