/*
 * Finds the folder that holds the assets and builds paths under it. The root is a string in the
 * current context, so installing another context changes what later calls see.
 */
#include "engine/core/Assets.h"

#include <cstdlib>
#include <filesystem>
#include <system_error>

#include "engine/core/Context.h"

namespace engine {
namespace {

std::string& RootStorage() {
  return Context::Current().assetRoot;
}

}  // namespace

void Assets::Locate(std::string_view executablePath) {
  namespace fs = std::filesystem;
  if (const char* env = std::getenv("VELMORA_ASSETS"); env && *env) {
    SetRoot(env);
    return;
  }
  std::error_code ec;
  fs::path exe = fs::canonical("/proc/self/exe", ec);
  // Without a readable /proc, the given path is resolved against the current directory instead.
  if (ec) exe = fs::absolute(fs::path(executablePath), ec);
  const fs::path dir = exe.parent_path();
  // Installed, the binary is PREFIX/bin/velmora and the assets are PREFIX/share/velmora.
  for (const fs::path& candidate : {dir / "assets", dir / ".." / "share" / "velmora"}) {
    if (fs::is_directory(candidate, ec)) {
      SetRoot(fs::weakly_canonical(candidate, ec).string());
      return;
    }
  }
  // Neither candidate is a directory: the root still becomes the folder beside the executable, not
  // the context's default.
  SetRoot((dir / "assets").string());
}

void Assets::SetRoot(std::string root) {
  RootStorage() = std::move(root);
}
const std::string& Assets::Root() {
  return RootStorage();
}

std::string Assets::Path(std::string_view relative) {
  return RootStorage() + "/" + std::string(relative);
}

}  // namespace engine
