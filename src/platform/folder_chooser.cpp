// The desktop's folder chooser on Linux: zenity or kdialog, started with an argument list.
#include "platform/folder_chooser.h"

#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <vector>

#include "platform/program_path.h"

extern char** environ;

namespace plat::detail {
namespace {

// Runs a program with an argument list (never through a shell) and returns its standard
// output, or nothing when it could not run or did not exit with 0.
std::optional<std::string> RunForOutput(const std::vector<std::string>& args) {
  int pipefd[2];
  if (pipe(pipefd) != 0) return std::nullopt;
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_adddup2(&actions, pipefd[1], STDOUT_FILENO);
  posix_spawn_file_actions_addclose(&actions, pipefd[0]);
  std::vector<char*> argv;
  for (const auto& a : args) argv.push_back(const_cast<char*>(a.c_str()));
  argv.push_back(nullptr);
  pid_t pid = 0;
  const int rc = posix_spawnp(&pid, argv[0], &actions, nullptr, argv.data(), environ);
  posix_spawn_file_actions_destroy(&actions);
  close(pipefd[1]);
  if (rc != 0) {
    close(pipefd[0]);
    return std::nullopt;
  }
  std::string out;
  char buf[512];
  ssize_t n;
  while ((n = read(pipefd[0], buf, sizeof buf)) > 0) out.append(buf, static_cast<size_t>(n));
  close(pipefd[0]);
  int status = 0;
  waitpid(pid, &status, 0);
  if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) return std::nullopt;
  while (!out.empty() && (out.back() == '\n' || out.back() == '\r')) out.pop_back();
  return out;
}

}  // namespace

std::optional<std::string> RunFolderChooser(const std::string& title, bool& available) {
  available = true;
  if (!FindOnPath("zenity").empty()) {
    return RunForOutput({"zenity", "--file-selection", "--directory", "--title", title});
  }
  if (!FindOnPath("kdialog").empty()) {
    return RunForOutput({"kdialog", "--getexistingdirectory", ".", "--title", title});
  }
  available = false;
  return std::nullopt;
}

}  // namespace plat::detail
