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
  return platform ? platform->SystemLanguage() : "";
}

void Application::OpenURL(std::string_view url) {
  if (platform) platform->OpenURL(url);
}

void Application::Quit() {
  if (platform) platform->RequestQuit();
}

}  // namespace engine
