// The program's frame with a driver of its own in place of main(): the same App, scenes and
// data, run headless on the virtual clock, with
//   - a seeded monkey: random clicks, drags, keys, typing, question and folder answers, over
//     sessions that start at the splash, or go from the splash straight to any scene;
//   - a check of memory: a scene's resident size on a later visit may not exceed what it held
//     on earlier visits by more than a tolerance;
//   - a check of the profile files left in the profile folder;
//   - snapshots of every file the program saves (what each save put in place), for the
//     crash test, which compares the files of killed runs with them;
//   - a check of the loop's rests: until the moment a rest waited for, and while no input
//     came, every pass must rest again to the same moment (nothing changed meanwhile, so a
//     real run that waited lost nothing).
//
//   quillmere_driver --data DIR [driver options] -- [the program's own arguments]
//
// Driver options:
//   --data DIR             the installation data (becomes the current folder, as in main)
//   --monkey SEED          random input from this seed (without it: only the program's --script)
//   --minutes M            monkey sessions until M minutes of the program's clock have passed
//   --each-scene S         one monkey session of S seconds at each scene (splash, then 0-18)
//   --scene ID --seconds S one session of S seconds at one scene (-1: the splash), the monkey
//                          only when --monkey is given; then the process's CPU time, wall time,
//                          peak resident size and the scene's passes (median and 99th
//                          percentile, real time) are printed (for the benchmarks)
//   --settle S             with --scene: the CPU share is measured from S seconds after the
//                          scene was entered (default 1), past its greeting
//   --first-frame          print the system's monotonic clock (CLOCK_MONOTONIC, seconds) when
//                          the first pass after start-up has shown its picture, then end
//   --real-clock           the system clock and frame pacing instead of the virtual clock
//   --window               a real window (needs a display) instead of the headless backend
//   --session-minutes A-B  length of one session in the program's clock (default 2-20)
//   --memory-tolerance MB  allowed growth of a scene's resident size (default 24; 0: off)
//   --snapshot DIR         keep a copy of every file the program saves, as DIR/<name>.<n>, and
//                          each state of the profile parts between two passes (when no save
//                          is under way), as a line "<name>=<n> ..." in DIR/states
//   --sign-in A,B,...      each session signs in as the next of these profiles at its start, as
//                          the login does (their files are read then)
//   --check-profiles DIR   only check the profile files in DIR and exit
// Shares of a processor of what users run (with --scene ID, made as the first scene, on the
// real clock; --server-pid adds the display server's share beside the program's):
//   --rounds               a memory game (1-9): the start button is pressed once --settle has
//                          passed; its presentation is measured, then --answer S seconds of
//                          waiting for the answers (default 8)
//   --brick                the brick game: --wait S seconds of the ball waiting on a still pad
//                          (default 8), then --play S seconds of play (default 10) by a player
//                          who follows the ball with the mouse
//   --password TEXT        the password screen (scene 13) of a profile with this password: the
//                          password is typed and Enter pressed; the time to the menu's first
//                          frame and the pass of the check are printed
//   --server-pid PID       the display server (Xvfb) whose processor time is read as well
// After a monkey run the files written to the profile folder (--profiles of the program) are
// checked as well.
// Exit code 0 when every check passed, 1 otherwise, 2 for a bad command line.
#include <fcntl.h>
#include <malloc.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <time.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <optional>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "app/app.h"
#include "app/scene_table.h"
#include "game/game_base.h"
#include "game/scene_ids.h"
#include "games/breakout.h"
#include "media/dialogs.h"
#include "platform/platform.h"
#include "profile/profile.h"

namespace fs = std::filesystem;

namespace {

constexpr int kSplash = kNoSceneId;  // the first scene, made directly

// ---- snapshots of saved files ----------------------------------------------------------------

std::string gSnapshotDir;
std::map<std::string, int> gSnapshotCount;
std::map<std::string, int> gCurrent;  // the profile parts there now: the snapshot each holds
bool gPartsChanged = false;

bool IsPart(const std::string& name) {
  const std::string ext = fs::path(name).extension().string();
  return ext == ".pro" || ext == ".opt" || ext == ".sta";
}

// The parts as they are between two passes of the program, when no save is under way: the
// whole result of the saves before, as a line of "<file>=<snapshot>" in DIR/states.
void NoteState() {
  if (gSnapshotDir.empty() || !gPartsChanged) return;
  gPartsChanged = false;
  std::string line;
  for (const auto& [name, n] : gCurrent) {
    line += (line.empty() ? "" : " ") + name + "=" + std::to_string(n);
  }
  std::ofstream(fs::path(gSnapshotDir) / "states", std::ios::app) << line << "\n";
}

}  // namespace

// The program saves a file by renaming a finished temporary file over it. The driver is linked
// with --wrap=rename, so every save passes here first.
extern "C" int __real_rename(const char* from, const char* to);
extern "C" int __wrap_rename(const char* from, const char* to) {
  if (gSnapshotDir.empty()) return __real_rename(from, to);
  const std::string name = fs::path(to).filename().string();
  const int n = gSnapshotCount[name]++;
  std::error_code ec;
  fs::copy_file(from, fs::path(gSnapshotDir) / (name + "." + std::to_string(n)),
                fs::copy_options::overwrite_existing, ec);
  if (ec) std::fprintf(stderr, "driver: cannot keep a copy of %s: %s\n", to, ec.message().c_str());
  const int result = __real_rename(from, to);
  if (result == 0 && IsPart(name)) {
    gCurrent[name] = n;
    gPartsChanged = true;
  }
  return result;
}

namespace {

// ---- profile files -------------------------------------------------------------------------

// The lines of a file the program wrote: a UTF-8 byte-order mark, every line ended by CR LF.
bool ProgramLines(const fs::path& path, std::vector<std::string>& lines, std::string& why) {
  std::ifstream in(path, std::ios::binary);
  const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  if (bytes.rfind("\xEF\xBB\xBF", 0) != 0) {
    why = "no byte-order mark";
    return false;
  }
  lines.clear();
  size_t at = 3;
  while (at < bytes.size()) {
    const size_t end = bytes.find("\r\n", at);
    if (end == std::string::npos) {
      why = "the last line has no line end (cut short)";
      return false;
    }
    lines.push_back(bytes.substr(at, end - at));
    at = end + 2;
  }
  return true;
}

bool IsInteger(const std::string& s) {
  if (s.empty()) return false;
  size_t i = s[0] == '-' ? 1 : 0;
  if (i == s.size() || s.size() - i > 10) return false;
  for (; i < s.size(); ++i)
    if (s[i] < '0' || s[i] > '9') return false;
  return true;
}

// Every profile part in the folder is complete: all its lines, numbers where numbers belong.
// Temporary files of saves cut short by a crash are counted, not failed. With `since`, only the
// files written since then are checked (a test may have left damaged files there on purpose).
bool CheckProfiles(const fs::path& folder,
                   fs::file_time_type since = fs::file_time_type::min()) {
  bool ok = true;
  int files = 0, leftovers = 0;
  std::error_code ec;
  std::vector<fs::path> paths;
  for (const auto& e : fs::directory_iterator(folder, ec)) paths.push_back(e.path());
  std::sort(paths.begin(), paths.end());
  for (const fs::path& p : paths) {
    const std::string name = p.filename().string(), ext = p.extension().string();
    if (name.rfind(".~qm-", 0) == 0) {
      ++leftovers;
      continue;
    }
    size_t expected = 0;
    if (ext == ".pro") expected = 91;
    if (ext == ".opt") expected = opt_file::kLines;
    if (ext == ".sta") expected = sta_file::kLines;
    if (expected == 0 || fs::last_write_time(p, ec) < since) continue;
    ++files;
    std::vector<std::string> lines;
    std::string why;
    if (!ProgramLines(p, lines, why)) {
      std::fprintf(stderr, "driver: %s: %s\n", p.c_str(), why.c_str());
      ok = false;
      continue;
    }
    if (lines.size() != expected) {
      std::fprintf(stderr, "driver: %s: %zu lines, not %zu\n", p.c_str(), lines.size(), expected);
      ok = false;
      continue;
    }
    for (size_t i = 0; i < lines.size(); ++i) {
      // The .pro file: texts on lines 1-7 and on the date lines 8, 10, ... 56.
      const size_t number = i + 1;
      const bool text = ext == ".pro" && (number <= 7 || (number <= 57 && number % 2 == 0));
      if (!text && !IsInteger(lines[i])) {
        std::fprintf(stderr, "driver: %s: line %zu is not a number: \"%s\"\n", p.c_str(), number,
                     lines[i].c_str());
        ok = false;
        break;
      }
    }
  }
  std::printf("driver: %d profile files in %s %s", files, folder.c_str(),
              ok ? "complete" : "NOT complete");
  if (leftovers) std::printf(" (%d temporary files of interrupted saves)", leftovers);
  std::printf("\n");
  return ok;
}

// ---- memory --------------------------------------------------------------------------------

long ResidentKb() {
  std::ifstream in("/proc/self/statm");
  long pages = 0, resident = 0;
  in >> pages >> resident;
  return resident * (sysconf(_SC_PAGESIZE) / 1024);
}

// The memory the program holds: heap blocks in use (pictures, sounds and texts are there too).
// The resident size would not do for the growth check: freed memory stays with the process.
long HeapKb() {
  const struct mallinfo2 m = mallinfo2();
  return static_cast<long>((m.uordblks + m.hblkhd) / 1024);
}

// ---- the monkey ------------------------------------------------------------------------------

class Monkey {
 public:
  explicit Monkey(uint32_t seed) : rng_(seed) {}

  // Called before every pass: when the previous action's events are all taken and its pause
  // is over, the next action's events are queued.
  void BeforePass() {
    if (plat::PendingInjected() > 0) return;
    if (!plat::ClockReached(nextMs_)) return;
    Act();
    nextMs_ = plat::Milliseconds() + Pick(20, 1500);
  }

  // Keeps one answer waiting for the next question and one for the next folder chooser.
  void Answered(const std::string& kind, const std::string& exportFolder) {
    if (kind == "answer") dialogs::QueueYesNoAnswer(Pick(0, 99) < 45);
    if (kind == "choose")
      dialogs::QueueFolderChoice(Pick(0, 2) == 0 ? std::optional<std::string>(exportFolder)
                                                 : std::nullopt);
  }

  uint32_t Pick(uint32_t lo, uint32_t hi) {
    return std::uniform_int_distribution<uint32_t>(lo, hi)(rng_);
  }

 private:
  void Inject(plat::EventKind kind, int x, int y, int buttons = 0, plat::Key key = plat::Key::None,
              std::string text = {}) {
    plat::Event e;
    e.kind = kind;
    e.x = x;
    e.y = y;
    e.buttons = buttons;
    e.key = key;
    e.text = std::move(text);
    plat::InjectEvent(e);
  }
  int X() { return static_cast<int>(Pick(0, plat::kPictureWidth - 1)); }
  int Y() { return static_cast<int>(Pick(0, plat::kPictureHeight - 1)); }

  void Click(int x, int y, int button) {
    Inject(plat::EventKind::MouseMove, x, y);
    Inject(plat::EventKind::MouseDown, x, y, button);
    Inject(plat::EventKind::MouseUp, x, y, button);
  }

  void Key(plat::Key key) {
    Inject(plat::EventKind::KeyDown, 0, 0, 0, key);
    Inject(plat::EventKind::KeyUp, 0, 0, 0, key);
  }

  void Act() {
    const uint32_t r = Pick(0, 999);
    if (r < 450) {  // a click anywhere
      Click(X(), Y(), 1);
    } else if (r < 500) {
      Click(X(), Y(), 2);
    } else if (r < 530) {  // a quick double click
      const int x = X(), y = Y();
      Click(x, y, 1);
      Click(x, y, 1);
    } else if (r < 560) {  // a drag: down here, up there
      const int x = X(), y = Y(), x2 = X(), y2 = Y();
      Inject(plat::EventKind::MouseMove, x, y);
      Inject(plat::EventKind::MouseDown, x, y, 1);
      Inject(plat::EventKind::MouseMove, (x + x2) / 2, (y + y2) / 2);
      Inject(plat::EventKind::MouseMove, x2, y2);
      Inject(plat::EventKind::MouseUp, x2, y2, 1);
    } else if (r < 660) {
      Inject(plat::EventKind::MouseMove, X(), Y());
    } else if (r < 680) {  // outside the picture, on the backdrop
      plat::Event e;
      e.kind = Pick(0, 1) ? plat::EventKind::MouseDown : plat::EventKind::MouseUp;
      e.onPicture = false;
      e.buttons = 1;
      e.x = -static_cast<int>(Pick(1, 50));
      e.y = Y();
      plat::InjectEvent(e);
    } else if (r < 940) {
      Key(KeyCode());
    } else {
      Type();
    }
  }

  plat::Key KeyCode() {
    using plat::Key;
    static const Key kCommon[] = {
        Key::Space,     Key::Space,      Key::Space,    Key::Enter,      Key::Enter,
        Key::Enter,     Key::Escape,     Key::Tab,      Key::Left,       Key::Right,
        Key::Up,        Key::Down,       Key::Backspace, Key::Delete,    Key::Home,
        Key::End,       Key::KeypadPlus, Key::KeypadMinus, Key::KeypadPlus, Key::KeypadMinus,
        Key::PageUp,    Key::Insert};
    const uint32_t r = Pick(0, 99);
    if (r < 60) return kCommon[Pick(0, std::size(kCommon) - 1)];
    if (r < 70) return plat::FunctionKey(1 + static_cast<int>(Pick(0, 11)));
    if (r < 80) return plat::DigitKey(static_cast<int>(Pick(0, 9)));
    if (r < 90) return plat::LetterKey(static_cast<char>('A' + Pick(0, 25)));
    if (r < 95) return static_cast<Key>(plat::KeyNumber(Key::Keypad0) + static_cast<int>(Pick(0, 15)));
    return static_cast<Key>(Pick(0, 0x1FF));  // any code a recording could carry
  }

  void Type() {
    static const char* const kTexts[] = {
        "Eva", "Bo", "Åse Ørsted", "Jürgen", "名前", "\xF0\x9F\x98\x80 smile", "../../etc/passwd",
        "a/b\\c", "*?", "  ", "con", ".", "..", "x", "1234", "Guide", "\t", "\xC3",  // cut UTF-8
    };
    const uint32_t r = Pick(0, 99);
    std::string text;
    if (r < 85) {
      text = kTexts[Pick(0, std::size(kTexts) - 1)];
    } else {
      const size_t n = Pick(200, 400);  // beyond what an edit box holds
      for (size_t i = 0; i < n; ++i) text += static_cast<char>('a' + Pick(0, 25));
    }
    Inject(plat::EventKind::Text, 0, 0, 0, plat::Key::None, text);
    if (Pick(0, 2) == 0) Key(plat::Key::Enter);
  }

  std::mt19937 rng_;
  uint32_t nextMs_ = 0;
};

// ---- runs ----------------------------------------------------------------------------------

struct SceneRecord {
  int visits = 0;
  // Heap in use and resident size 50 passes into each visit (when it lasted that long), in KB.
  std::vector<long> heapKb, residentKb;
  uint64_t passes = 0, restingPasses = 0;  // passes in the scene, and those that rested
};

struct Run {
  fs::path data;
  std::vector<std::string> programArgs{"quillmere"};
  std::optional<uint32_t> monkeySeed;
  double minutes = 0;
  double eachSceneSeconds = 0;
  uint32_t sessionMinMs = 2 * 60 * 1000, sessionMaxMs = 20 * 60 * 1000;
  long memoryToleranceKb = 24 * 1024;
  std::vector<std::wstring> signIn;
  std::optional<int> scene;
  double seconds = 0;
  uint32_t settleMs = 1000;
  bool realClock = false, window = false, firstFrame = false;
  std::map<int, SceneRecord> scenes;
  uint64_t passes = 0;
  double programMs = 0;
  int sessions = 0;
  long peakKb = 0;
  std::vector<long> heapAfterSessionKb;  // what is still held when a session has ended
  std::vector<double> scenePassMs;       // --scene: each pass in the scene, in ms of real time
  // --scene: CPU and wall time once the scene has run 100 passes, to measure the scene alone.
  double settledCpu = -1, settledWall = -1;
  // Shares of what users run (--rounds, --brick, --password).
  enum class Measure { None, Rounds, Brick, Password } measure = Measure::None;
  double answerSeconds = 8, waitSeconds = 8, playSeconds = 10;
  int serverPid = 0;
  std::string password;
};

double CpuSeconds() {
  rusage usage {};
  getrusage(RUSAGE_SELF, &usage);
  return static_cast<double>(usage.ru_utime.tv_sec + usage.ru_stime.tv_sec) +
         static_cast<double>(usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) / 1e6;
}

double WallSeconds() {
  return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch())
      .count();
}

std::string SceneName(int id) { return id == kSplash ? "splash" : SceneFolderName(id); }

// One start of the program: until its scene ends it, or the session's time is up.
bool Session(Run& run, int firstScene, uint32_t lengthMs, Monkey* monkey, uint32_t seed) {
  const std::string startDir = fs::current_path().string();
  ParsedOptions parsed = ParseOptions(run.programArgs, startDir);
  if (!parsed.error.empty()) {
    std::fprintf(stderr, "driver: program arguments: %s\n", parsed.error.c_str());
    return false;
  }
  App::Setup setup;
  setup.options = parsed.options;
  setup.options.headless = !run.window;
  setup.options.fast = !run.realClock;
  if (monkey) setup.options.seed = seed;
  if (!setup.options.script.empty()) {
    std::ifstream in(setup.options.script, std::ios::binary);
    const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    ParsedScript script = ParseScript(text, startDir);
    if (!in || !script.error.empty()) {
      std::fprintf(stderr, "driver: script %s: %s\n", setup.options.script.c_str(),
                   script.error.c_str());
      return false;
    }
    setup.script = std::move(script.lines);
  }

  // A session for another scene starts at the splash all the same, and the splash's way on
  // leads there: so the scene is made, given its window and started as the frame does it.
  int current = kSplash, redirect = firstScene;
  bool switched = true;
  setup.scenes = [&](SceneId id) {
    if (redirect != kSplash) id = redirect;
    redirect = kSplash;
    current = id;
    switched = true;
    return CreateScene(id);
  };

  // Back in the start folder (the data) for every session, as a new start of the program.
  fs::current_path(run.data);
  App app(std::move(setup));
  if (!app.Startup()) {
    std::fprintf(stderr, "driver: the program did not start\n");
    return false;
  }
  // Exports go beside the profile folder (or to the temporary folder).
  const fs::path profiles = fs::path(parsed.options.profiles).parent_path();
  const std::string exportFolder =
      ((profiles.empty() ? fs::temp_directory_path() : profiles.parent_path()) / "export").string();
  if (monkey) {
    fs::create_directories(exportFolder);
    dialogs::SetDialogObserver(
        [&](const std::string& kind, const std::string&) { monkey->Answered(kind, exportFolder); });
    monkey->Answered("answer", exportFolder);
    monkey->Answered("choose", exportFolder);
  }
  if (!run.signIn.empty()) {
    CProfile& p = *app.Profile();
    p.ResetProfile(false, true, true);
    p.name = run.signIn[static_cast<size_t>(run.sessions) % run.signIn.size()];
    p.LoadProfile(true, true, true);
    p.StartDay();
  }
  ++run.sessions;
  uint64_t passesInScene = 0;
  uint32_t enteredMs = 0;
  bool quitting = false;
  std::optional<App::Rest> openRest;  // the rest of the last pass, if it rested
  int restsCutShort = 0;
  const uint32_t start = plat::Milliseconds();
  while (true) {
    if ((monkey || lengthMs > 0) && !quitting) {
      if (!plat::ClockReached(start + lengthMs)) {
        if (monkey) monkey->BeforePass();
      } else {
        plat::ClearInjected();
        plat::PostQuit(0);  // the session's window is closed
        quitting = true;
      }
    }
    const auto passStart = std::chrono::steady_clock::now();
    const bool more = app.Pass();
    NoteState();
    if (!more) break;
    if (run.scene && current == *run.scene && !switched) {
      run.scenePassMs.push_back(std::chrono::duration<double, std::milli>(
                                    std::chrono::steady_clock::now() - passStart)
                                    .count());
    }
    ++run.passes;
    if (run.firstFrame && run.passes == 1) {
      timespec now {};
      clock_gettime(CLOCK_MONOTONIC, &now);
      std::printf("driver: first frame at %.6f\n", static_cast<double>(now.tv_sec) + now.tv_nsec / 1e9);
      std::fflush(stdout);
      plat::PostQuit(0);
      quitting = true;
    }
    if (switched) {
      switched = false;
      passesInScene = 0;
      enteredMs = plat::Milliseconds();
      run.scenes[current].visits += 1;
    }
    ++passesInScene;
    if (run.scene && current == *run.scene && run.settledCpu < 0 &&
        plat::ClockReached(enteredMs + run.settleMs)) {
      run.settledCpu = CpuSeconds();
      run.settledWall = WallSeconds();
    }
    // A rest to a moment: every pass before it, when no input came, is still and waits for
    // the same moment (within a millisecond: a sprite's timer sums float steps).
    const App::Rest& rest = app.LastRest();
    if (openRest && !app.InputTaken() &&
        (!openRest->until || plat::Milliseconds() < *openRest->until)) {
      const bool sameMoment = rest.until.has_value() == openRest->until.has_value() &&
                              (!rest.until || *rest.until + 1 >= *openRest->until);
      if ((!rest.still || !sameMoment) && ++restsCutShort <= 5) {
        std::fprintf(stderr,
                     "driver: scene %s: the loop rested until %s, but at %u the program %s\n",
                     SceneName(current).c_str(),
                     openRest->until ? std::to_string(*openRest->until).c_str() : "input",
                     plat::Milliseconds(),
                     rest.still ? ("waited for another moment, " +
                                   (rest.until ? std::to_string(*rest.until) : "input"))
                                      .c_str()
                                : "changed something");
      }
    }
    openRest = rest.resting ? std::optional<App::Rest>(rest) : std::nullopt;
    run.scenes[current].passes += 1;
    run.scenes[current].restingPasses += rest.resting ? 1 : 0;
    if (passesInScene == 50) {
      const long kb = ResidentKb();
      run.scenes[current].residentKb.push_back(kb);
      run.scenes[current].heapKb.push_back(HeapKb());
      run.peakKb = std::max(run.peakKb, kb);
    }
  }
  run.programMs += plat::Milliseconds() - start;
  dialogs::SetDialogObserver(nullptr);
  app.Shutdown();
  NoteState();
  run.heapAfterSessionKb.push_back(HeapKb());
  if (restsCutShort > 0) {
    std::fprintf(stderr, "driver: %d rests of the loop were cut short by a change\n",
                 restsCutShort);
    return false;
  }
  return true;
}

// Growth: a scene that held more on a later visit than on any visit of the first half of the
// run, or more held after a later session than after the first ones.
bool CheckMemory(const Run& run) {
  if (run.memoryToleranceKb <= 0) return true;
#if defined(__SANITIZE_ADDRESS__)
  std::printf("driver: memory growth not checked under AddressSanitizer (it keeps freed memory "
              "in quarantine); LeakSanitizer checks for leaks at the end\n");
  return true;
#else
  bool ok = true;
  const auto grew = [&](const std::vector<long>& kb, const std::string& what) {
    const size_t n = kb.size();
    if (n < 4) return;
    const long early = *std::max_element(kb.begin(), kb.begin() + static_cast<long>(n / 2));
    const long late = *std::max_element(kb.begin() + static_cast<long>(n / 2), kb.end());
    if (late > early + run.memoryToleranceKb) {
      std::fprintf(stderr, "driver: %s: the heap in use grew from %ld KB to %ld KB over %zu\n",
                   what.c_str(), early, late, n);
      ok = false;
    }
  };
  for (const auto& [id, s] : run.scenes) grew(s.heapKb, SceneName(id) + " visits");
  grew(run.heapAfterSessionKb, "the ends of sessions");
  return ok;
#endif
}

// ---- shares of what users run --------------------------------------------------------------

// The processor time of the display server (utime and stime of /proc/PID/stat), in seconds;
// 0 without one.
double ServerCpuSeconds(int pid) {
  if (pid <= 0) return 0;
  std::ifstream in("/proc/" + std::to_string(pid) + "/stat");
  std::string stat((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  const size_t close = stat.rfind(')');  // the command name may hold spaces
  if (close == std::string::npos) return 0;
  std::istringstream fields(stat.substr(close + 2));
  std::string field;
  unsigned long long utime = 0, stime = 0;
  for (int i = 3; i <= 15 && fields >> field; ++i) {  // fields 3 .. 15 follow the name
    if (i == 14) utime = std::stoull(field);
    if (i == 15) stime = std::stoull(field);
  }
  return static_cast<double>(utime + stime) / static_cast<double>(sysconf(_SC_CLK_TCK));
}

// A stretch of time: this process's processor time, the server's, and the wall time.
class Stretch {
 public:
  explicit Stretch(int serverPid) : serverPid_(serverPid) {}
  void Start() {
    cpu0_ = CpuSeconds();
    server0_ = ServerCpuSeconds(serverPid_);
    wall0_ = WallSeconds();
    running_ = true;
  }
  void Stop() {
    if (!running_) return;
    cpu_ += CpuSeconds() - cpu0_;
    server_ += ServerCpuSeconds(serverPid_) - server0_;
    wall_ += WallSeconds() - wall0_;
    running_ = false;
  }
  bool Running() const { return running_; }
  double Wall() const { return wall_ + (running_ ? WallSeconds() - wall0_ : 0); }
  // "3.2 s at 4.10 % of a processor (server 1.20 %)"
  std::string Text() const {
    char line[160];
    const double w = wall_ > 0 ? wall_ : 1;
    std::snprintf(line, sizeof line, "%.1f s at %.2f %% of a processor", wall_, 100 * cpu_ / w);
    std::string out = line;
    if (serverPid_ > 0) {
      std::snprintf(line, sizeof line, " (server %.2f %%)", 100 * server_ / w);
      out += line;
    }
    return out;
  }

 private:
  int serverPid_;
  double cpu0_ = 0, server0_ = 0, wall0_ = 0;
  double cpu_ = 0, server_ = 0, wall_ = 0;
  bool running_ = false;
};

void InjectClick(int x, int y) {
  plat::Event e;
  e.x = x;
  e.y = y;
  e.kind = plat::EventKind::MouseMove;
  plat::InjectEvent(e);
  e.buttons = 1;
  e.kind = plat::EventKind::MouseDown;
  plat::InjectEvent(e);
  e.kind = plat::EventKind::MouseUp;
  plat::InjectEvent(e);
}

void InjectMove(int x, int y) {
  plat::Event e;
  e.kind = plat::EventKind::MouseMove;
  e.x = x;
  e.y = y;
  plat::InjectEvent(e);
}

void InjectKey(plat::Key key) {
  plat::Event e;
  e.key = key;
  e.kind = plat::EventKind::KeyDown;
  plat::InjectEvent(e);
  e.kind = plat::EventKind::KeyUp;
  plat::InjectEvent(e);
}

// The player of the brick game: the pad goes under the lowest ball that falls, a little off its
// centre (chosen anew at every fall), at most as often as a mouse reports (every 8 ms).
class BrickPlayer {
 public:
  void Follow(const CBreakOut& game) {
    const CSprite* target = nullptr;
    for (const auto& b : game.Balls()) {
      const CSprite& s = b->sprite;
      if (s.visible && (!target || (s.velocityY > 0 && s.y > target->y))) target = &s;
    }
    if (!target) return;
    if (target->velocityY > 0 && lastVy_ <= 0) offset_ = static_cast<int>(rng_() % 60) - 30;
    lastVy_ = target->velocityY;
    const int x = std::clamp(static_cast<int>(target->CentreX()) - offset_, 0, 799);
    const double now = WallSeconds();
    if (x == lastX_ || now - lastMove_ < 0.008 || plat::PendingInjected() > 0) return;
    InjectMove(x, 400);
    lastX_ = x;
    lastMove_ = now;
  }

 private:
  std::mt19937 rng_{5};
  int offset_ = 0, lastX_ = -1;
  float lastVy_ = 0;
  double lastMove_ = 0;
};

// One start of the program at a scene made directly (no splash), measuring as --rounds,
// --brick or --password ask. Prints one line "driver: <scene>: ..." with the figures.
bool MeasuredSession(Run& run) {
  const std::string startDir = fs::current_path().string();
  ParsedOptions parsed = ParseOptions(run.programArgs, startDir);
  if (!parsed.error.empty()) {
    std::fprintf(stderr, "driver: program arguments: %s\n", parsed.error.c_str());
    return false;
  }
  const int scene = *run.scene;
  fs::current_path(run.data);  // the program's data, as main makes it the current folder
  if (run.measure == Run::Measure::Password) {
    // A profile with the password, as the new-profile screen leaves it.
    CProfile::SetFolderOverride(plat::FromUtf8(parsed.options.profiles));
    CProfile p;
    p.name = L"Signin";
    if (!p.SetPassword(plat::FromUtf8(run.password)) || !p.SaveProfile(true, true, true)) {
      std::fprintf(stderr, "driver: cannot make the profile to sign in to\n");
      return false;
    }
    CProfile::SetFolderOverride(L"");
    run.signIn = {L"Signin"};
  }
  App::Setup setup;
  setup.options = parsed.options;
  setup.options.headless = !run.window;
  setup.options.fast = !run.realClock;
  App* app = nullptr;
  setup.firstScene = [&]() {
    std::unique_ptr<CScene> s = CreateScene(scene);
    if (s) s->SetClickSender(app);
    return s;
  };
  App program(std::move(setup));
  app = &program;
  if (!program.Startup()) {
    std::fprintf(stderr, "driver: the program did not start\n");
    return false;
  }
  if (!run.signIn.empty()) {
    CProfile& p = *program.Profile();
    p.ResetProfile(false, true, true);
    p.name = run.signIn.front();
    p.LoadProfile(true, true, true);
    p.StartDay();
  }

  Stretch presenting(run.serverPid), answering(run.serverPid);
  Stretch waiting(run.serverPid), playing(run.serverPid);
  BrickPlayer player;
  const double started = WallSeconds();
  const double settle = run.settleMs / 1000.0;
  enum class Step {
    Settle,
    Started,
    Presenting,
    Answering,
    Waiting,
    Playing,
    Typed,
    Confirmed,
    Done
  } step = Step::Settle;
  double stepSince = started, confirmAt = 0, confirmPass = 0, menuAt = 0;
  int launches = 0, score = 0;
  bool ok = true;
  const auto quit = [&](bool fine) {
    ok = fine;
    step = Step::Done;
    plat::ClearInjected();
    plat::PostQuit(0);
  };
  while (true) {
    const double passStart = WallSeconds();
    const bool more = program.Pass();
    const double now = WallSeconds();
    if (!more) break;
    if (step == Step::Done) continue;
    const auto* game = dynamic_cast<const CGameBase*>(program.Scene());
    if (!game) {
      std::fprintf(stderr, "driver: the scene ended before it was measured\n");
      quit(false);
      continue;
    }
    if (now - started > 120) {
      std::fprintf(stderr, "driver: the measurement did not end within two minutes\n");
      quit(false);
      continue;
    }
    switch (run.measure) {
      case Run::Measure::Rounds: {
        const GamePhase phase = game->Phase();
        if (step == Step::Settle && now - started >= settle && game->Chrome() &&
            phase == GamePhase::PHASE_READY && plat::PendingInjected() == 0) {
          const CSprite& start = game->Chrome()->startButton;
          InjectClick(static_cast<int>(start.CentreX()), static_cast<int>(start.CentreY()));
          step = Step::Started;
        } else if (step == Step::Started && phase == GamePhase::PHASE_PRESENT) {
          presenting.Start();
          step = Step::Presenting;
        } else if (step == Step::Presenting && phase != GamePhase::PHASE_PRESENT) {
          presenting.Stop();
          if (phase == GamePhase::PHASE_ANSWER) {
            answering.Start();
            stepSince = now;
            step = Step::Answering;
          } else {
            std::fprintf(stderr, "driver: the presentation did not end in the answer\n");
            quit(false);
          }
        } else if (step == Step::Answering &&
                   (now - stepSince >= run.answerSeconds || phase != GamePhase::PHASE_ANSWER)) {
          answering.Stop();
          quit(true);
        }
        break;
      }
      case Run::Measure::Brick: {
        const auto* brick = dynamic_cast<const CBreakOut*>(game);
        if (!brick) {
          quit(false);
          break;
        }
        if (step == Step::Settle && now - started >= settle) {
          waiting.Start();
          stepSince = now;
          step = Step::Waiting;
        } else if (step == Step::Waiting && now - stepSince >= run.waitSeconds) {
          waiting.Stop();
          if (brick->PlayPhase() != BrickPhase::OnPad) {
            std::fprintf(stderr, "driver: the ball did not wait on the pad\n");
            quit(false);
            break;
          }
          playing.Start();
          stepSince = now;
          step = Step::Playing;
        } else if (step == Step::Playing) {
          if (now - stepSince >= run.playSeconds) {
            playing.Stop();
            score = brick->Score();
            quit(true);
          } else if (brick->PlayPhase() == BrickPhase::OnPad && plat::PendingInjected() == 0) {
            InjectClick(400, 300);  // the launch (again, after a lost ball)
            ++launches;
          } else if (brick->PlayPhase() == BrickPhase::HighScore) {
            playing.Stop();
            score = brick->Score();
            quit(true);
          } else {
            player.Follow(*brick);
          }
        }
        break;
      }
      case Run::Measure::Password: {
        if (step == Step::Settle && now - started >= settle) {
          plat::Event e;
          e.kind = plat::EventKind::Text;
          e.text = run.password;
          plat::InjectEvent(e);
          step = Step::Typed;
        } else if (step == Step::Typed && plat::PendingInjected() == 0) {
          InjectKey(plat::Key::Enter);
          step = Step::Confirmed;
          confirmAt = 0;
        } else if (step == Step::Confirmed) {
          if (confirmAt == 0) {  // the pass that took the key, and with it the check
            confirmAt = passStart;
            confirmPass = now - passStart;
          }
          if (game->Id() == kMenuScene && menuAt == 0) {
            menuAt = -1;  // made in this pass; its first frame is drawn in the next one
          } else if (menuAt < 0) {
            menuAt = now;
            quit(true);
          }
        }
        break;
      }
      case Run::Measure::None:
        break;
    }
  }
  program.Shutdown();
  rusage usage{};
  getrusage(RUSAGE_SELF, &usage);
  const std::string name = SceneName(scene);
  switch (run.measure) {
    case Run::Measure::Rounds:
      std::printf("driver: %s: presenting %s; waiting for the answers %s; peak resident %ld KB\n",
                  name.c_str(), presenting.Text().c_str(), answering.Text().c_str(),
                  usage.ru_maxrss);
      break;
    case Run::Measure::Brick:
      std::printf("driver: %s: the ball waiting %s; in play %s (%d launches, score %d); peak "
                  "resident %ld KB\n",
                  name.c_str(), waiting.Text().c_str(), playing.Text().c_str(), launches, score,
                  usage.ru_maxrss);
      break;
    case Run::Measure::Password:
      std::printf(
          "driver: %s: signed in, %.1f ms from Enter to the menu's first frame, the "
          "pass of the check %.1f ms, peak resident %ld KB\n",
          name.c_str(), (menuAt - confirmAt) * 1000, confirmPass * 1000, usage.ru_maxrss);
      break;
    case Run::Measure::None:
      break;
  }
  return ok;
}

void Report(const Run& run, double wallSeconds) {
  std::printf("driver: %d sessions, %llu passes, %.2f h of the program's clock in %.1f s\n",
              run.sessions, static_cast<unsigned long long>(run.passes),
              run.programMs / 3600000.0, wallSeconds);
  const auto firstAndMost = [](const std::vector<long>& kb) {
    return std::make_pair(kb.empty() ? 0 : kb.front(),
                          kb.empty() ? 0 : *std::max_element(kb.begin(), kb.end()));
  };
  for (const auto& [id, s] : run.scenes) {
    const auto [heapFirst, heapMost] = firstAndMost(s.heapKb);
    const auto [resFirst, resMost] = firstAndMost(s.residentKb);
    const double rested =
        s.passes ? 100.0 * static_cast<double>(s.restingPasses) / static_cast<double>(s.passes) : 0;
    std::printf("driver:   %-14s %5d visits, heap in use %6ld KB first, %6ld KB at most; "
                "resident %6ld KB at most; %3.0f %% of the passes rested\n",
                SceneName(id).c_str(), s.visits, heapFirst, heapMost, resMost, rested);
    (void)resFirst;
  }
  const auto [afterFirst, afterMost] = firstAndMost(run.heapAfterSessionKb);
  std::printf("driver: heap in use after a session %ld KB first, %ld KB at most\n", afterFirst,
              afterMost);
  std::printf("driver: peak resident size %ld KB\n", run.peakKb);
}

int Usage() {
  std::fputs(
      "usage: quillmere_driver --data DIR [--monkey SEED] [--minutes M | --each-scene S]\n"
      "         [--session-minutes A-B] [--memory-tolerance MB] [--snapshot DIR]\n"
      "         [-- PROGRAM ARGUMENTS]\n"
      "       quillmere_driver --data DIR --scene ID --window --real-clock\n"
      "         [--rounds [--answer S] | --brick [--wait S] [--play S] | --password TEXT]\n"
      "         [--settle S] [--server-pid PID] [-- PROGRAM ARGUMENTS]\n"
      "       quillmere_driver --check-profiles DIR\n",
      stderr);
  return 2;
}

}  // namespace

int main(int argc, char** argv) {
  Run run;
  std::vector<std::string> args(argv + 1, argv + argc);
  for (size_t i = 0; i < args.size(); ++i) {
    const std::string& a = args[i];
    auto value = [&]() -> std::string {
      if (i + 1 >= args.size()) {
        std::fprintf(stderr, "driver: %s needs a value\n", a.c_str());
        std::exit(Usage());
      }
      return args[++i];
    };
    if (a == "--") {
      run.programArgs.insert(run.programArgs.end(), args.begin() + static_cast<long>(i) + 1,
                             args.end());
      break;
    } else if (a == "--data") {
      run.data = fs::absolute(value());
    } else if (a == "--monkey") {
      run.monkeySeed = static_cast<uint32_t>(std::stoul(value()));
    } else if (a == "--minutes") {
      run.minutes = std::stod(value());
    } else if (a == "--each-scene") {
      run.eachSceneSeconds = std::stod(value());
    } else if (a == "--session-minutes") {
      const std::string v = value();
      const size_t dash = v.find('-');
      if (dash == std::string::npos) return Usage();
      run.sessionMinMs = static_cast<uint32_t>(std::stod(v.substr(0, dash)) * 60000);
      run.sessionMaxMs = static_cast<uint32_t>(std::stod(v.substr(dash + 1)) * 60000);
      if (run.sessionMaxMs < run.sessionMinMs || run.sessionMinMs == 0) return Usage();
    } else if (a == "--sign-in") {
      std::stringstream names(value());
      for (std::string n; std::getline(names, n, ',');) run.signIn.push_back(plat::FromUtf8(n));
    } else if (a == "--scene") {
      run.scene = std::stoi(value());
    } else if (a == "--seconds") {
      run.seconds = std::stod(value());
    } else if (a == "--settle") {
      run.settleMs = static_cast<uint32_t>(std::stod(value()) * 1000);
    } else if (a == "--first-frame") {
      run.firstFrame = true;
    } else if (a == "--real-clock") {
      run.realClock = true;
    } else if (a == "--window") {
      run.window = true;
    } else if (a == "--memory-tolerance") {
      run.memoryToleranceKb = std::stol(value()) * 1024;
    } else if (a == "--snapshot") {
      gSnapshotDir = fs::absolute(value()).string();
      fs::create_directories(gSnapshotDir);
    } else if (a == "--rounds") {
      run.measure = Run::Measure::Rounds;
    } else if (a == "--brick") {
      run.measure = Run::Measure::Brick;
    } else if (a == "--password") {
      run.measure = Run::Measure::Password;
      run.password = value();
    } else if (a == "--answer") {
      run.answerSeconds = std::stod(value());
    } else if (a == "--wait") {
      run.waitSeconds = std::stod(value());
    } else if (a == "--play") {
      run.playSeconds = std::stod(value());
    } else if (a == "--server-pid") {
      run.serverPid = std::stoi(value());
    } else if (a == "--check-profiles") {
      return CheckProfiles(value()) ? 0 : 1;
    } else {
      std::fprintf(stderr, "driver: unknown option %s\n", a.c_str());
      return Usage();
    }
  }
  if (run.data.empty()) return Usage();
  // Paths among the program's arguments are taken relative to the folder the driver started in.
  std::vector<std::string> absolute{run.programArgs.front()};
  for (size_t i = 1; i < run.programArgs.size(); ++i) {
    const std::string& a = run.programArgs[i];
    absolute.push_back(a);
    if ((a == "--profiles" || a == "--script" || a == "--record" || a == "--play") &&
        i + 1 < run.programArgs.size()) {
      absolute.push_back(fs::absolute(run.programArgs[++i]).string());
    }
  }
  run.programArgs = absolute;
  const Options options = ParseOptions(run.programArgs, fs::current_path().string()).options;

  const auto wallStart = std::chrono::steady_clock::now();
  const fs::file_time_type fileStart = fs::file_time_type::clock::now();
  bool ok = true;
  if (run.scene && run.measure != Run::Measure::None) return MeasuredSession(run) ? 0 : 1;
  if (run.scene) {
    std::optional<Monkey> monkey;
    if (run.monkeySeed) monkey.emplace(*run.monkeySeed);
    ok = Session(run, *run.scene, static_cast<uint32_t>(run.seconds * 1000),
                 monkey ? &*monkey : nullptr, run.monkeySeed.value_or(0));
    rusage usage {};
    getrusage(RUSAGE_SELF, &usage);
    const double cpu = CpuSeconds();
    const double wall =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - wallStart).count();
    std::printf("driver: scene %s: %llu passes, cpu %.3f s, wall %.3f s, peak resident %ld KB",
                SceneName(*run.scene).c_str(), static_cast<unsigned long long>(run.passes), cpu,
                wall, usage.ru_maxrss);
    if (!run.scenePassMs.empty()) {
      std::vector<double>& ms = run.scenePassMs;
      std::sort(ms.begin(), ms.end());
      std::printf(", pass median %.3f ms p99 %.3f ms", ms[ms.size() / 2], ms[ms.size() * 99 / 100]);
    }
    if (run.settledCpu >= 0) {
      // Held in the scene (from --settle on to the end): the share of one processor.
      const double share = (CpuSeconds() - run.settledCpu) / (WallSeconds() - run.settledWall);
      std::printf(", in the scene %.2f %% of a processor", share * 100);
    }
    std::printf("\n");
    return ok ? 0 : 1;
  }
  if (!run.monkeySeed) {
    ok = Session(run, kSplash, 0, nullptr, 0);  // the program's own --script, as main runs it
  } else {
    Monkey monkey(*run.monkeySeed);
    uint32_t seed = *run.monkeySeed;
    if (run.eachSceneSeconds > 0) {
      const auto ms = static_cast<uint32_t>(run.eachSceneSeconds * 1000);
      for (const SceneFacts& scene : kScenes) {  // the splash first, then every id
        if (!ok) break;
        ok = Session(run, scene.id, ms, &monkey, ++seed);
      }
    } else {
      // Sessions that start at the splash, every other one going straight to a scene.
      while (ok && run.programMs < run.minutes * 60000) {
        const int first =
            run.sessions % 2 == 0
                ? kSplash
                : kScenes[monkey.Pick(1, static_cast<uint32_t>(std::size(kScenes)) - 1)].id;
        const double left = run.minutes * 60000 - run.programMs;
        const uint32_t length = std::min(monkey.Pick(run.sessionMinMs, run.sessionMaxMs),
                                         static_cast<uint32_t>(left) + 1);
        ok = Session(run, first, length, &monkey, ++seed);
      }
    }
  }
  const double wall =
      std::chrono::duration<double>(std::chrono::steady_clock::now() - wallStart).count();
  if (run.monkeySeed) {
    Report(run, wall);
    ok = CheckMemory(run) && ok;
    if (!options.profiles.empty()) ok = CheckProfiles(options.profiles, fileStart) && ok;
  }
  return ok ? 0 : 1;
}
