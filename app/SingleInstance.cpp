#include "SingleInstance.h"

#include <fcntl.h>
#include <sys/file.h>  // flock
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cstddef>
#include <cstring>
#include <string_view>

#include "engine/prefs/PrefStore.h"

namespace velmora {
namespace {

constexpr std::string_view kRaise = "raise";

std::string Reason(int error) {
  std::string reason = std::strerror(error);
  if (!reason.empty()) reason[0] = static_cast<char>(std::tolower(reason[0]));
  return reason;
}

// The abstract socket address `name` (no file: the leading zero byte puts it in the namespace).
sockaddr_un AddressOf(const std::string& name, socklen_t& length) {
  sockaddr_un address{};
  address.sun_family = AF_UNIX;
  const std::size_t size = std::min(name.size(), sizeof address.sun_path - 1);
  std::memcpy(address.sun_path + 1, name.data(), size);
  length = static_cast<socklen_t>(offsetof(sockaddr_un, sun_path) + 1 + size);
  return address;
}

}  // namespace

SingleInstance::SingleInstance(const std::string& storePath) {
  if (storePath == ":memory:") return;
  const std::string path = storePath + ".lock";
  engine::MakeStoreFolder(storePath);  // where it cannot, the store says why
  lock_ = ::open(path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0600);
  const int refused = errno;
  // An existing lock file that we may only read still locks: flock needs no write access.
  if (lock_ < 0 && (refused == EACCES || refused == EROFS))
    lock_ = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW);
  if (lock_ < 0) {
    problem_ = "cannot lock " + path + ": " + Reason(refused) +
               "; a second start on this store is not kept out";
    return;
  }
  struct stat info {};
  if (::fstat(lock_, &info) == 0) {
    address_ = "velmora-" + std::to_string(info.st_dev) + "-" + std::to_string(info.st_ino);
  }
  if (::flock(lock_, LOCK_EX | LOCK_NB) != 0) {
    if (errno == EWOULDBLOCK) {
      alreadyRunning_ = true;
    } else {
      problem_ = "cannot lock " + path + ": " + Reason(errno) +
                 "; a second start on this store is not kept out";
      address_.clear();
    }
    ::close(lock_);
    lock_ = -1;
    return;
  }
  // Without the socket (the name taken by someone else) the lock still holds; only the request
  // to come to the front is lost.
  requests_ = ::socket(AF_UNIX, SOCK_DGRAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0);
  socklen_t length = 0;
  const sockaddr_un address = AddressOf(address_, length);
  if (requests_ >= 0 &&
      ::bind(requests_, reinterpret_cast<const sockaddr*>(&address), length) != 0) {
    ::close(requests_);
    requests_ = -1;
  }
}

SingleInstance::~SingleInstance() {
  if (requests_ >= 0) ::close(requests_);
  if (lock_ >= 0) ::close(lock_);
}

void SingleInstance::AskToRaise() const {
  if (address_.empty()) return;
  const int out = ::socket(AF_UNIX, SOCK_DGRAM | SOCK_CLOEXEC, 0);
  if (out < 0) return;
  socklen_t length = 0;
  const sockaddr_un address = AddressOf(address_, length);
  // Best effort: a holder that does not read (headless, or without its socket) is not waited for.
  (void)::sendto(out, kRaise.data(), kRaise.size(), MSG_DONTWAIT | MSG_NOSIGNAL,
                 reinterpret_cast<const sockaddr*>(&address), length);
  ::close(out);
}

bool SingleInstance::RaiseRequested() const {
  if (requests_ < 0) return false;
  bool asked = false;
  char message[16];
  for (ssize_t n; (n = ::recv(requests_, message, sizeof message, MSG_DONTWAIT)) >= 0;) {
    if (std::string_view(message, static_cast<std::size_t>(n)) == kRaise) asked = true;
  }
  return asked;
}

}  // namespace velmora
