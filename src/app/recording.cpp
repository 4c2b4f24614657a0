#include "app/recording.h"

#include <cstring>
#include <sstream>

#include "media/edit_box.h"
#include "platform/files.h"
#include "platform/warn.h"

namespace {

constexpr size_t kFlushBytes = 64 * 1024;  // written out in pieces of about this size

const char* KindName(plat::EventKind k) {
  switch (k) {
    case plat::EventKind::Quit: return "quit";
    case plat::EventKind::KeyDown: return "keydown";
    case plat::EventKind::KeyUp: return "keyup";
    case plat::EventKind::MouseMove: return "move";
    case plat::EventKind::MouseDown: return "down";
    case plat::EventKind::MouseUp: return "up";
    case plat::EventKind::Text: return "text";
  }
  return "quit";
}

// Compares against KindName, so writing and reading share one set of spellings; a new kind must
// also join kAll, or its lines are refused on reading.
bool KindFromName(const std::string& s, plat::EventKind& out) {
  static const plat::EventKind kAll[] = {
      plat::EventKind::Quit,      plat::EventKind::KeyDown, plat::EventKind::KeyUp,
      plat::EventKind::MouseMove, plat::EventKind::MouseDown, plat::EventKind::MouseUp,
      plat::EventKind::Text};
  for (auto k : kAll) {
    if (s == KindName(k)) {
      out = k;
      return true;
    }
  }
  return false;
}

// Spaces and line breaks in the text would split the line, hence the hex: "Hi" becomes "x4869",
// and empty text just "x".
std::string Hex(const std::string& s) {
  static const char* d = "0123456789abcdef";
  std::string out = "x";  // never empty, so the field always exists
  for (unsigned char c : s) {
    out += d[c >> 4];
    out += d[c & 15];
  }
  return out;
}

bool Unhex(const std::string& s, std::string& out) {
  // The x and two digits for each byte make the length odd: "x4869" has 5 characters.
  if (s.empty() || s[0] != 'x' || s.size() % 2 != 1) return false;
  out.clear();
  auto nib = [](char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    return -1;
  };
  for (size_t i = 1; i < s.size(); i += 2) {
    const int hi = nib(s[i]), lo = nib(s[i + 1]);
    if (hi < 0 || lo < 0) return false;
    out += static_cast<char>(hi * 16 + lo);
  }
  return true;
}

// Whether an event is typing that may belong to a password: while a password box is on the
// screen, text and every key but Enter, Escape and Tab, whatever has the focus (a click on the
// box's label takes it away, and the letters then arrive as keys), unless a box that is no
// password box has it (the name of a new profile is kept).
bool TypedNearPassword(const plat::Event& e) {
  if (!PasswordBoxShown()) return false;
  const CEditBox* box = FocusedEditBox();
  if (box && !box->IsPassword()) return false;
  switch (e.kind) {
    case plat::EventKind::Text:
      return true;
    case plat::EventKind::KeyDown:
    case plat::EventKind::KeyUp:
      return e.key != plat::Key::Enter && e.key != plat::Key::Escape && e.key != plat::Key::Tab;
    default:
      return false;
  }
}

}  // namespace

CRecorder::~CRecorder() {
  // Without a Close before it, this keeps the buffered lines, but the file gets no end line.
  Flush();
  plat::CloseFile(fd_);
}

bool CRecorder::Open(const std::string& path, unsigned seed) {
  int error = 0;
  fd_ = plat::CreatePrivateFile(path, error);
  if (fd_ < 0) return false;
  path_ = path;
  Put("quillmere-recording 1\nseed " + std::to_string(seed) + "\n");
  return true;
}

void CRecorder::Put(const std::string& line) {
  // Lines put before a successful Open or after Close are dropped silently.
  if (fd_ < 0) return;
  buffer_ += line;
  if (buffer_.size() >= kFlushBytes) Flush();
}

void CRecorder::Flush() {
  if (fd_ < 0 || buffer_.empty()) return;
  const int error = plat::WriteBytes(fd_, buffer_.data(), buffer_.size());
  // Emptied even when the write failed, so that a full disk does not make the buffer grow; that
  // piece is lost, later ones are still tried, and the warning comes once.
  buffer_.clear();
  if (error != 0 && !failed_) {
    failed_ = true;
    plat::Warn("the recording %s could not be written: %s", path_.c_str(), std::strerror(error));
  }
}

void CRecorder::Pass(uint64_t pass, uint32_t ms, uint64_t counter) {
  Put("p " + std::to_string(pass) + ' ' + std::to_string(ms) + ' ' + std::to_string(counter) +
      '\n');
}

void CRecorder::EventTaken(uint64_t pass, const plat::Event& e) {
  // One line for the whole entry, at its first key: neither how long the password is nor how
  // it was typed is in the file. The entry ends with the screen that has the password box.
  if (!PasswordBoxShown()) passwordEntry_ = false;
  if (TypedNearPassword(e)) {
    if (!passwordEntry_) Put("h " + std::to_string(pass) + '\n');
    passwordEntry_ = true;
    return;
  }
  std::ostringstream line;
  line << "e " << pass << ' ' << KindName(e.kind) << ' ' << plat::KeyNumber(e.key) << ' ' << e.x << ' ' << e.y
       << ' ' << (e.onPicture ? 1 : 0) << ' ' << e.buttons << ' ' << e.code << ' ' << Hex(e.text)
       << '\n';
  Put(line.str());
}

void CRecorder::Dialog(const std::string& kind, const std::string& value) {
  if (kind == "answer") Put("a " + value + '\n');
  // A cancelled choice is written as "c x", which the reader turns back into an empty optional.
  if (kind == "choose") Put("c " + Hex(value == "cancel" ? std::string() : value) + '\n');
}

void CRecorder::Close(uint64_t lastPass) {
  if (fd_ < 0) return;
  Put("end " + std::to_string(lastPass) + '\n');
  Flush();
  plat::CloseFile(fd_);
  fd_ = -1;
}

Recording ReadRecording(const std::string& text) {
  Recording r;
  std::istringstream in(text);
  std::string line;
  int number = 0;
  auto fail = [&](const char* why) {
    r.error = "line " + std::to_string(number) + ": " + why;
    return r;
  };
  while (std::getline(in, line)) {
    ++number;
    if (number == 1) {
      if (line != "quillmere-recording 1") return fail("not a recording of this program");
      continue;
    }
    std::istringstream w(line);
    std::string tag;
    w >> tag;
    if (tag == "seed") {
      if (!(w >> r.seed)) return fail("bad seed");
    } else if (tag == "p") {
      uint64_t pass = 0;
      Recording::PassSample s;
      if (!(w >> pass >> s.ms >> s.counter) || pass != r.passes.size())
        return fail("bad pass line");
      r.passes.push_back(s);
    } else if (tag == "e") {
      uint64_t pass = 0;
      std::string kind, hex;
      int onPicture = 0, key = 0;
      plat::Event e;
      if (!(w >> pass >> kind >> key >> e.x >> e.y >> onPicture >> e.buttons >> e.code >> hex) ||
          !KindFromName(kind, e.kind) || !Unhex(hex, e.text))
        return fail("bad event line");
      e.key = static_cast<plat::Key>(key);  // the number as recorded, a known key or not
      e.onPicture = onPicture != 0;
      r.events[pass] = e;
    } else if (tag == "a") {
      std::string v;
      w >> v;
      if (v != "yes" && v != "no") return fail("bad answer line");
      r.answers.push_back(v == "yes");
    } else if (tag == "c") {
      std::string hex, path;
      if (!(w >> hex) || !Unhex(hex, path)) return fail("bad choice line");
      r.choices.push_back(path.empty() ? std::nullopt : std::optional<std::string>(path));
    } else if (tag == "h") {
      uint64_t pass = 0;
      if (!(w >> pass)) return fail("bad left-out line");
      r.leftOut.push_back(pass);
    } else if (tag == "end" || tag.empty()) {
      continue;
    } else {
      return fail("unknown line");
    }
  }
  if (number == 0) return fail("empty recording");
  return r;
}
