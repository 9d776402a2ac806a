#pragma once
// One running app per preference store. At start the app takes an exclusive lock on "STORE.lock"
// beside its store (flock, held for as long as the process lives and released by the kernel
// however it ends: a crash or a kill never leaves a stale lock). A second start on the same store
// finds it taken and does not run a second copy of the lives, which would write its own amounts
// over the first one's at pause and quit: it asks the running one to come to the front and exits.
// Each store has its own lock, so runs on other stores are independent.
//
// The request to come to the front is one datagram on a socket in Linux's abstract namespace,
// named after the lock file's device and inode (the same file however its path is spelt): the
// holder binds it while it holds the lock and reads it without waiting, once a frame. No file is
// left behind; a message other than the request is ignored.
//
// Where the lock file cannot be made or locked (a read-only folder, a file system without locks)
// the app runs unguarded and says so: a store in such a folder cannot be written either.

#include <string>

namespace velmora {

class SingleInstance {
 public:
  // Takes the lock of the store at `storePath` (a store in memory, ":memory:", needs none).
  explicit SingleInstance(const std::string& storePath);
  ~SingleInstance();
  SingleInstance(const SingleInstance&) = delete;
  SingleInstance& operator=(const SingleInstance&) = delete;

  // Another process holds the store's lock.
  bool AlreadyRunning() const { return alreadyRunning_; }
  // Why the store runs unguarded ("cannot lock F: permission denied; ..."), or empty.
  const std::string& Problem() const { return problem_; }

  // From a second start: asks the running one to bring its window to the front.
  void AskToRaise() const;
  // In the running one: whether a second start has asked since the last call.
  bool RaiseRequested() const;

 private:
  int lock_ = -1;
  int requests_ = -1;  // the socket the holder reads
  std::string address_;
  bool alreadyRunning_ = false;
  std::string problem_;
};

}  // namespace velmora
