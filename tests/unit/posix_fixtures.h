// Test helpers of what only POSIX systems have: named pipes.
#pragma once

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <filesystem>
#include <functional>
#include <future>
#include <thread>

// A named pipe with no writer: a reader that opens it the usual way waits for ever.
inline bool MakePipe(const std::filesystem::path& path) {
  std::filesystem::create_directories(path.parent_path());
  return ::mkfifo(path.c_str(), 0600) == 0;
}

// Runs `open`, which is given a named pipe, and says whether it came back on its own. When it
// hangs, a watcher opens writers on the pipe to set it free, so that the test can fail and
// end. `open` runs on the test's own thread (the libraries it calls keep per-thread state).
inline bool ReturnsWithoutWaiting(const std::filesystem::path& pipe,
                                  const std::function<void()>& open) {
  std::promise<void> finished;
  std::shared_future<void> done = finished.get_future().share();
  std::atomic<bool> freed{false};
  std::thread watcher([&] {
    if (done.wait_for(std::chrono::seconds(5)) == std::future_status::ready) return;
    freed = true;
    do {
      const int writer = ::open(pipe.c_str(), O_WRONLY | O_NONBLOCK);
      if (writer >= 0) ::close(writer);
    } while (done.wait_for(std::chrono::milliseconds(10)) != std::future_status::ready);
  });
  open();
  finished.set_value();
  watcher.join();
  return !freed;
}
