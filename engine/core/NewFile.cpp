/*
 * Creates a file exclusively and writes the bytes in a loop; the first error from a write or the
 * close decides the result, and the name is then unlinked.
 */
#include "engine/core/NewFile.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace engine {

NewFile WriteNewFile(const std::string& path, std::string_view bytes, mode_t mode,
                     std::string& error) {
  const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, mode);
  if (fd < 0) {
    // Saved first, since building the message may change errno.
    const int why = errno;
    error = "cannot create " + path + ": " + std::strerror(why);
    return why == EEXIST ? NewFile::Taken : NewFile::Failed;
  }
  std::size_t done = 0;
  int why = 0;
  while (done < bytes.size()) {
    const ssize_t wrote = ::write(fd, bytes.data() + done, bytes.size() - done);
    // An interrupted write moved no bytes, so `done` stands and the same range is tried again.
    if (wrote < 0 && errno == EINTR) continue;
    if (wrote <= 0) {
      // A write of nothing sets no errno: the device took no more.
      why = wrote < 0 ? errno : EIO;
      break;
    }
    done += static_cast<std::size_t>(wrote);
  }
  if (::close(fd) != 0 && why == 0) why = errno;
  if (why == 0) return NewFile::Written;
  ::unlink(path.c_str());
  error = "cannot write " + path + ": " + std::strerror(why) + " (the partial file was removed)";
  return NewFile::Failed;
}

}  // namespace engine
