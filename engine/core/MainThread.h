#pragma once
// Work handed to the main thread from other threads (the ad network reports on its own): a posted
// task runs on the main thread at the start of the next frame, in posting order. Scene::Update
// drains the queue before anything else, so every backend delivers at the same point of the frame.

#include <functional>
#include <mutex>
#include <utility>
#include <vector>

#include "engine/core/Context.h"

namespace engine {

class MainThread {
 public:
  // Any thread.
  static void Post(std::function<void()> task) {
    TaskQueue& queue = Context::Current().mainThread;
    std::lock_guard lock(queue.mutex);
    queue.tasks.push_back(std::move(task));
  }
  // Main thread, at the start of a frame: runs what was posted before the call. What the tasks
  // post in turn waits for the next frame.
  static void Drain() {
    TaskQueue& queue = Context::Current().mainThread;
    std::vector<std::function<void()>> tasks;
    {
      std::lock_guard lock(queue.mutex);
      tasks.swap(queue.tasks);
    }
    for (auto& task : tasks) task();
  }
};

}  // namespace engine
