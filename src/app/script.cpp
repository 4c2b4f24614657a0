/*
 * Turns script text into ScriptLine records and later feeds them to the platform. ParseScript
 * reads one command per line and stops at the first line it cannot read, with the reason in the
 * result's error. CScriptRunner then walks the records from BeforePass: pointer, key and typing
 * lines become injected events, answers and folder choices go to the dialog queues, and shots are
 * saved on the spot. The injected queue has to be empty before the next record runs, which keeps
 * the effects in script order.
 */
#include "app/script.h"

#include <cerrno>
#include <cstdlib>
#include <sstream>
#include <string_view>

#include "app/options.h"
#include "media/dialogs.h"
#include "platform/platform.h"
#include "platform/warn.h"

namespace {

// The whole string has to be one decimal number from lo to hi; "12x" stops at the x and is
// refused. On failure out keeps its old value.
bool ParseInt(const std::string& s, long long lo, long long hi, long long& out) {
  if (s.empty()) return false;
  char* end = nullptr;
  // strtoll sets errno on overflow but does not clear it on success, so a leftover value would
  // refuse a good number.
  errno = 0;
  const long long v = std::strtoll(s.c_str(), &end, 10);
  if (*end != '\0' || errno != 0 || v < lo || v > hi) return false;
  out = v;
  return true;
}

std::string Trim(const std::string& s) {
  const size_t a = s.find_first_not_of(" \t\r");
  if (a == std::string::npos) return {};
  const size_t b = s.find_last_not_of(" \t\r");
  return s.substr(a, b - a + 1);
}

}  // namespace

plat::Key ScriptKey(const std::string& name) {
  if (name.size() == 1) {
    const char c = name[0];
    if (c >= 'A' && c <= 'Z') return plat::LetterKey(c);
    if (c >= '0' && c <= '9') return plat::DigitKey(c - '0');
    return plat::Key::None;
  }
  // "F12" gives 12; "F13" is out of range, falls through to the name table and ends as Key::None.
  if (name.size() >= 2 && name[0] == 'F') {
    long long n = 0;
    if (ParseInt(name.substr(1), 1, 12, n)) return plat::FunctionKey(static_cast<int>(n));
  }
  static const struct {
    const char* name;
    plat::Key key;
  } kNames[] = {
      {"Space", plat::Key::Space},   {"Enter", plat::Key::Enter},
      {"Escape", plat::Key::Escape}, {"Tab", plat::Key::Tab},
      {"Backspace", plat::Key::Backspace}, {"Left", plat::Key::Left},
      {"Right", plat::Key::Right},   {"Up", plat::Key::Up},
      {"Down", plat::Key::Down},     {"KP_Plus", plat::Key::KeypadPlus},
      {"KP_Minus", plat::Key::KeypadMinus}, {"Delete", plat::Key::Delete},
      {"Home", plat::Key::Home},     {"End", plat::Key::End},
  };
  for (const auto& k : kNames) {
    if (name == k.name) return k.key;
  }
  return plat::Key::None;
}

ParsedScript ParseScript(const std::string& text, const std::string& startDir) {
  ParsedScript result;
  // Editors on other systems often begin a UTF-8 file with a byte-order mark.
  constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";
  std::istringstream in(text.starts_with(kByteOrderMark) ? text.substr(kByteOrderMark.size())
                                                         : text);
  std::string raw;
  int number = 0;
  while (std::getline(in, raw)) {
    ++number;
    if (!raw.empty() && raw.back() == '\r') raw.pop_back();
    const std::string line = Trim(raw);
    if (line.empty() || line[0] == '#') continue;
    const size_t sp = line.find_first_of(" \t");
    const std::string cmd = line.substr(0, sp);
    const std::string rest = sp == std::string::npos ? std::string() : Trim(line.substr(sp + 1));
    std::istringstream words(rest);
    std::vector<std::string> args;
    for (std::string w; words >> w;) args.push_back(w);

    ScriptLine s;
    s.lineNumber = number;
    // Lines parsed before the bad one stay in result.lines, so a caller has to look at error
    // first.
    auto fail = [&](const std::string& why) {
      result.error = "line " + std::to_string(number) + ": " + why + ": \"" + line + "\"";
      return result;
    };
    long long a = 0, b = 0;
    if (cmd == "wait") {
      // 24LL makes the 30 day limit, 2592000000, a long long product; as int it would overflow.
      // The limit still fits the uint32_t of ms.
      if (args.size() != 1 || !ParseInt(args[0], 0, 24LL * 3600 * 1000 * 30, a))
        return fail("wait needs one number of milliseconds");
      s.kind = ScriptLine::Kind::Wait;
      s.ms = static_cast<uint32_t>(a);
    } else if (cmd == "move" || cmd == "click") {
      if (args.size() != 2 || !ParseInt(args[0], 0, plat::kPictureWidth - 1, a) ||
          !ParseInt(args[1], 0, plat::kPictureHeight - 1, b))
        return fail(cmd + " needs X Y on the 800x600 picture");
      s.kind = cmd == "move" ? ScriptLine::Kind::Move : ScriptLine::Kind::Click;
      s.x = static_cast<int>(a);
      s.y = static_cast<int>(b);
    } else if (cmd == "key") {
      if (args.size() != 1 || (s.key = ScriptKey(args[0])) == plat::Key::None)
        return fail("key needs one key name");
      s.kind = ScriptLine::Kind::Key;
    } else if (cmd == "type") {
      if (sp == std::string::npos) return fail("type needs text");
      s.kind = ScriptLine::Kind::Type;
      // raw is used because line has lost its trailing blanks. The 5 skips the command and one
      // separator, so "type  ab" with two blanks keeps the second and types " ab".
      s.text = raw.substr(raw.find("type") + 5);  // the rest of the line, as written
    } else if (cmd == "answer") {
      if (args.size() != 1 || (args[0] != "yes" && args[0] != "no"))
        return fail("answer needs yes or no");
      s.kind = ScriptLine::Kind::Answer;
      s.yes = args[0] == "yes";
    } else if (cmd == "choose") {
      if (rest.empty()) return fail("choose needs a folder or cancel");
      s.kind = ScriptLine::Kind::Choose;
      // For cancel, path stays without a value, which is what the runner later queues as the
      // folder choice.
      if (rest != "cancel") s.path = AbsolutePath(rest, startDir);
    } else if (cmd == "shot") {
      if (rest.empty()) return fail("shot needs a file name");
      s.kind = ScriptLine::Kind::Shot;
      s.path = AbsolutePath(rest, startDir);
    } else {
      return fail("unknown command");
    }
    result.lines.push_back(std::move(s));
  }
  return result;
}

bool CScriptRunner::BeforePass() {
  // Lines run one after another; a line waits until the events of the previous lines are
  // taken, so each event arrives in a pass of its own and shots show their effect.
  while (true) {
    if (plat::PendingInjected() > 0) return true;
    if (waiting_) {
      if (!plat::ClockReached(waitUntil_)) return true;
      waiting_ = false;
    }
    // Reached only with no event pending and no wait running, so false also means that the last
    // line has taken effect.
    if (next_ >= lines_.size()) return false;
    const ScriptLine& s = lines_[next_++];
    plat::Event e;
    switch (s.kind) {
      case ScriptLine::Kind::Wait:
        waiting_ = true;
        waitUntil_ = plat::Milliseconds() + s.ms;
        break;
      case ScriptLine::Kind::Move:
      // A click moves the pointer first, so it makes three events and takes three passes. The same
      // e is reused, which carries x and y into press and release.
      case ScriptLine::Kind::Click:
        e.kind = plat::EventKind::MouseMove;
        e.x = s.x;
        e.y = s.y;
        plat::InjectEvent(e);
        if (s.kind == ScriptLine::Kind::Click) {
          e.kind = plat::EventKind::MouseDown;
          e.buttons = 1;
          plat::InjectEvent(e);
          e.kind = plat::EventKind::MouseUp;
          plat::InjectEvent(e);
        }
        break;
      case ScriptLine::Kind::Key:
        e.kind = plat::EventKind::KeyDown;
        e.key = s.key;
        plat::InjectEvent(e);
        e.kind = plat::EventKind::KeyUp;
        plat::InjectEvent(e);
        break;
      case ScriptLine::Kind::Type:
        e.kind = plat::EventKind::Text;
        e.text = s.text;
        plat::InjectEvent(e);
        break;
      case ScriptLine::Kind::Answer:
        // This injects nothing, so the loop goes on to the next line within the same pass; an
        // answer is therefore queued before the events of later lines are injected.
        dialogs::QueueYesNoAnswer(s.yes);
        break;
      case ScriptLine::Kind::Choose:
        dialogs::QueueFolderChoice(s.path);
        break;
      case ScriptLine::Kind::Shot:
        if (!plat::SaveBackBufferPng(*s.path)) {
          plat::Warn("line %d: could not write %s", s.lineNumber, s.path->c_str());
        }
        break;
    }
  }
}
