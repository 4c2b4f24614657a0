#include "platform/printing.h"

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "platform/graphics.h"
#include "platform/platform.h"
#include "platform/program_path.h"
#include "platform/testing.h"
#include "platform/warn.h"

extern char** environ;

namespace plat {
namespace {

std::string gPrintProgram;  // a stand-in for lp (tests); empty: lp from the PATH

// The program's environment with its messages in plain English, so that they can be read.
std::vector<std::string> PlainEnvironment() {
  std::vector<std::string> env;
  for (char** e = environ; e && *e; ++e) {
    if (std::strncmp(*e, "LC_ALL=", 7) == 0 || std::strncmp(*e, "LANG=", 5) == 0 ||
        std::strncmp(*e, "LANGUAGE=", 9) == 0)
      continue;
    env.emplace_back(*e);
  }
  env.emplace_back("LC_ALL=C");
  return env;
}

// Runs the program with the arguments; its exit status (-1 when it did not exit normally),
// with its standard output and error in `output`. False when it could not be started.
bool Run(const std::string& program, const std::vector<std::string>& args, int& status,
         std::string& output) {
  int pipefd[2];
  if (pipe2(pipefd, O_CLOEXEC) != 0) return false;
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_adddup2(&actions, pipefd[1], STDOUT_FILENO);
  posix_spawn_file_actions_adddup2(&actions, pipefd[1], STDERR_FILENO);
  posix_spawn_file_actions_addopen(&actions, STDIN_FILENO, "/dev/null", O_RDONLY, 0);
  std::vector<char*> argv;
  argv.push_back(const_cast<char*>(program.c_str()));
  for (const auto& a : args) argv.push_back(const_cast<char*>(a.c_str()));
  argv.push_back(nullptr);
  std::vector<std::string> env = PlainEnvironment();
  std::vector<char*> envp;
  for (auto& e : env) envp.push_back(e.data());
  envp.push_back(nullptr);
  pid_t pid = 0;
  const int rc = posix_spawn(&pid, program.c_str(), &actions, nullptr, argv.data(), envp.data());
  posix_spawn_file_actions_destroy(&actions);
  close(pipefd[1]);
  if (rc != 0) {
    close(pipefd[0]);
    return false;
  }
  char buf[512];
  for (;;) {
    const ssize_t n = read(pipefd[0], buf, sizeof buf);
    if (n > 0) {
      if (output.size() < 65536) output.append(buf, static_cast<size_t>(n));
    } else if (n < 0 && errno == EINTR) {
      continue;
    } else {
      break;
    }
  }
  close(pipefd[0]);
  int wstatus = 0;
  while (waitpid(pid, &wstatus, 0) < 0 && errno == EINTR) {
  }
  status = WIFEXITED(wstatus) ? WEXITSTATUS(wstatus) : -1;
  return true;
}

// lp's words for "there is nothing to print to": no default printer, an unknown printer, or
// no print scheduler running.
bool SaysNoPrinter(const std::string& output) {
  for (const char* words : {"no default destination", "does not exist", "Unable to connect"}) {
    if (output.find(words) != std::string::npos) return true;
  }
  return false;
}

}  // namespace

void SetPrintProgram(const std::string& path) { gPrintProgram = path; }

PrintOutcome PrintFile(const std::string& path, const std::string& title) {
  std::string program = gPrintProgram;
  if (program.empty()) {
    if (IsHeadless()) return PrintOutcome::NoPrinter;
    program = FindOnPath("lp");
    if (program.empty()) return PrintOutcome::NoPrinter;
  }
  int status = 0;
  std::string output;
  if (!Run(program, {"-t", title, path}, status, output)) return PrintOutcome::NoPrinter;
  if (status == 0) return PrintOutcome::Sent;
  while (!output.empty() && (output.back() == '\n' || output.back() == '\r')) output.pop_back();
  Warn("printing failed (%d): %s", status, output.c_str());
  return SaysNoPrinter(output) ? PrintOutcome::NoPrinter : PrintOutcome::Failed;
}

}  // namespace plat

namespace plat {

PrintOutcome PrintBackBuffer(const std::string& title) {
  std::error_code ec;
  const std::filesystem::path temp = std::filesystem::temp_directory_path(ec);
  if (ec) return PrintOutcome::Failed;
  std::string pattern = (temp / "quillmere-page-XXXXXX.png").string();
  const int fd = mkstemps(pattern.data(), 4);
  if (fd < 0) return PrintOutcome::Failed;
  close(fd);
  PrintOutcome outcome = PrintOutcome::Failed;
  if (SaveBackBufferPng(pattern)) outcome = PrintFile(pattern, title);
  unlink(pattern.c_str());
  return outcome;
}

}  // namespace plat
