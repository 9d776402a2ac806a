/*
 * Keeps one future per texture path: Start launches the decodes, Take collects each result once
 * and falls back to decoding on the calling thread.
 */
#include "engine/render/PictureDecodes.h"

#include "engine/core/Assets.h"
#include "engine/render/DrawList.h"

namespace engine {
namespace {

DecodedPicture Decode(const std::string& path) {
  DecodedPicture d;
  d.ok = LoadImageFile(Assets::Path(path), d.pixels, d.error);
  return d;
}

}  // namespace

void PictureDecodes::Start(const DrawList& list,
                           const std::function<bool(const std::string&)>& known) {
#ifndef __EMSCRIPTEN__
  // An entry is pending as soon as it is launched, so a texture shared by several commands is
  // decoded once.
  for (const DrawCommand& c : list.commands)
    if (!c.texture.empty() && c.texture != DrawList::kGlyphAtlas && !pending_.contains(c.texture) &&
        !known(c.texture))
      pending_.emplace(c.texture, std::async(std::launch::async, &Decode, c.texture));
#else
  (void)list;
  (void)known;
#endif
}

DecodedPicture PictureDecodes::Take(const std::string& path) {
  const auto it = pending_.find(path);
  if (it == pending_.end()) return Decode(path);
  DecodedPicture picture = it->second.get();
  // A future yields its result only once, so the spent entry must go.
  pending_.erase(it);
  return picture;
}

}  // namespace engine
