// A fresh temporary folder made the current directory for one test, as the program makes its
// own folder current: the data files are then read from data/ inside it.
#pragma once

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <filesystem>
#include <functional>
#include <future>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

class DataFolder {
 public:
  explicit DataFolder(const std::string& tag) {
    std::string pattern =
        (std::filesystem::temp_directory_path() / ("qm_" + tag + "_XXXXXX")).string();
    root_ = ::mkdtemp(pattern.data()) ? pattern : std::string();
    previous_ = std::filesystem::current_path();
    std::filesystem::current_path(root_);
  }
  ~DataFolder() {
    std::error_code ec;
    std::filesystem::current_path(previous_, ec);
    std::filesystem::remove_all(root_, ec);
  }
  DataFolder(const DataFolder&) = delete;
  DataFolder& operator=(const DataFolder&) = delete;

  const std::filesystem::path& Root() const { return root_; }

  // Writes raw bytes to a file below the folder, making its folders.
  void WriteBytes(const std::string& relative, const std::string& bytes) const {
    const std::filesystem::path path = root_ / relative;
    std::filesystem::create_directories(path.parent_path());
    std::ofstream(path, std::ios::binary) << bytes;
  }
  // Lines joined with CR LF after each, behind a UTF-8 byte-order mark (the program's form).
  void WriteLines(const std::string& relative, const std::vector<std::string>& lines) const {
    std::string bytes = "\xEF\xBB\xBF";
    for (const auto& l : lines) bytes += l + "\r\n";
    WriteBytes(relative, bytes);
  }
  std::string ReadBytes(const std::string& relative) const {
    std::ifstream in(root_ / relative, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
  }

 private:
  std::filesystem::path root_, previous_;
};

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
