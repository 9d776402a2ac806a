/*
 * Works out where the notices are and passes the address to the platform's URL opener, a page
 * address taking precedence over the local file.
 */
#include "shell/NoticesLink.h"

#include <filesystem>

#include "engine/core/Application.h"
#include "engine/core/Assets.h"
#include "engine/core/Url.h"
#include "shell/LinkSettings.h"

namespace velmora {

std::string NoticesAddress(std::string_view pageAddress, std::string_view assetRoot) {
  if (!pageAddress.empty()) return std::string(pageAddress);
  const std::filesystem::path file =
      (std::filesystem::absolute(std::filesystem::path(assetRoot)) / "notices.txt")
          .lexically_normal();
  // Each folder's name escaped on its own, so that the slashes between them stay.
  std::string address = "file://";
  for (const std::filesystem::path& part : file.relative_path()) {
    address += '/';
    address += engine::PercentEncode(part.string());
  }
  return address;
}

void NoticesLink::OpenNotices() {
  engine::Application::OpenURL(NoticesAddress(links::NoticesPage, engine::Assets::Root()));
}

}  // namespace velmora
