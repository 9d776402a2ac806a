#include "engine/core/InputFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace engine {
namespace {

// Opens without blocking (a FIFO would wait for a writer) and checks what was opened, so the
// file read is the file checked. `size` is its size when opened.
int OpenChecked(const std::string& path, std::uintmax_t maxBytes, std::string& error,
                std::size_t& size) {
  const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
  if (fd < 0) {
    error = std::string("cannot open the file: ") + std::strerror(errno);
    return -1;
  }
  struct stat st {};
  if (::fstat(fd, &st) != 0) {
    error = std::string("cannot read the file: ") + std::strerror(errno);
  } else if (S_ISDIR(st.st_mode)) {
    error = "is a directory, not a file";
  } else if (!S_ISREG(st.st_mode)) {
    error = "is not a regular file";
  } else if (static_cast<std::uintmax_t>(st.st_size) > maxBytes) {
    error = "is larger than " + SizeText(maxBytes);
  } else {
    size = static_cast<std::size_t>(st.st_size);
    return fd;
  }
  ::close(fd);
  return -1;
}

}  // namespace

std::string SizeText(std::uintmax_t bytes) {
  if (bytes >= (1u << 20) && bytes % (1u << 20) == 0) return std::to_string(bytes >> 20) + " MiB";
  if (bytes >= (1u << 10) && bytes % (1u << 10) == 0) return std::to_string(bytes >> 10) + " KiB";
  return std::to_string(bytes) + " bytes";
}

std::string CheckInputFile(const std::string& path, std::uintmax_t maxBytes) {
  std::string error;
  std::size_t size = 0;
  const int fd = OpenChecked(path, maxBytes, error, size);
  if (fd >= 0) ::close(fd);
  return error;
}

bool ReadInputFile(const std::string& path, std::uintmax_t maxBytes, std::string& text,
                   std::string& error) {
  std::size_t size = 0;
  const int fd = OpenChecked(path, maxBytes, error, size);
  if (fd < 0) return false;
  // Read straight into the text (no buffer on the stack), sized for the whole file and a byte
  // more; a file that grows while being read gets more room, up to the limit.
  text.assign(size + 1, '\0');
  std::size_t length = 0;
  for (;;) {
    if (length == text.size()) text.resize(2 * text.size());
    const ssize_t got = ::read(fd, text.data() + length, text.size() - length);
    if (got < 0 && errno == EINTR) continue;
    if (got < 0) {
      error = std::string("cannot read the file: ") + std::strerror(errno);
      break;
    }
    if (got == 0) break;
    length += static_cast<std::size_t>(got);
    if (length > maxBytes) {  // it grew while being read
      error = "is larger than " + SizeText(maxBytes);
      break;
    }
  }
  text.resize(length);
  ::close(fd);
  return error.empty();
}

}  // namespace engine
