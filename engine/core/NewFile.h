#pragma once
// A file written whole where nothing stood before: created with O_CREAT|O_EXCL|O_NOFOLLOW, so a
// file or a link planted at the name is never written over or through, and removed again when
// not every byte reached it, so no reader finds half of one.

#include <sys/types.h>  // mode_t

#include <string>
#include <string_view>

namespace engine {

// Taken: something (a file, a link) already stands at the path, and is left as it was.
enum class NewFile { Written, Taken, Failed };

// Creates `path` with `mode` (less the umask) and writes `bytes` to it. Unless Written, `error`
// names the path and the reason ("cannot create PATH: File exists", "cannot write PATH: No space
// left on device (the partial file was removed)").
NewFile WriteNewFile(const std::string& path, std::string_view bytes, mode_t mode,
                     std::string& error);

}  // namespace engine
