/*
 * Silences the buffer, then adds each voice to it in runs that end at the clip's end or the
 * buffer's, whichever comes first.
 */
#include "engine/backends/sdl/VoiceMixer.h"

#include <algorithm>

namespace engine {

void MixVoices(std::vector<Voice>& voices, std::uint8_t* stream, std::size_t length) {
  SDL_memset(stream, 0, length);
  for (Voice& v : voices) {
    const auto& bytes = v.samples->bytes;
    // An empty clip must not enter: n would stay 0, and a looping voice would spin here forever.
    for (std::size_t done = 0; done < length && !bytes.empty();) {
      if (v.position >= bytes.size()) {
        if (!v.loop) break;
        v.position = 0;
      }
      const std::size_t n = std::min(length - done, bytes.size() - v.position);
      SDL_MixAudioFormat(stream + done, bytes.data() + v.position, kVoiceFormat,
                         static_cast<Uint32>(n), v.volume);
      v.position += n;
      done += n;
    }
  }
  std::erase_if(voices,
                [](const Voice& v) { return !v.loop && v.position >= v.samples->bytes.size(); });
}

}  // namespace engine
