#include "app/recording.h"

#include <cstdio>
#include <sstream>

namespace {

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

}  // namespace

bool CRecorder::Open(const std::string& path, unsigned seed) {
  out_.open(path, std::ios::binary | std::ios::trunc);
  if (!out_) return false;
  out_ << "quillmere-recording 1\nseed " << seed << "\n";
  return true;
}

void CRecorder::Pass(uint64_t pass, uint32_t ms, uint64_t counter) {
  if (out_) out_ << "p " << pass << ' ' << ms << ' ' << counter << '\n';
}

void CRecorder::EventTaken(uint64_t pass, const plat::Event& e) {
  if (!out_) return;
  out_ << "e " << pass << ' ' << KindName(e.kind) << ' ' << e.key << ' ' << e.x << ' ' << e.y
       << ' ' << (e.onPicture ? 1 : 0) << ' ' << e.buttons << ' ' << e.code << ' ' << Hex(e.text)
       << '\n';
}

void CRecorder::Dialog(const std::string& kind, const std::string& value) {
  if (!out_) return;
  if (kind == "answer") out_ << "a " << value << '\n';
  if (kind == "choose") out_ << "c " << Hex(value == "cancel" ? std::string() : value) << '\n';
}

void CRecorder::Close(uint64_t lastPass) {
  if (!out_) return;
  out_ << "end " << lastPass << '\n';
  out_.close();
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
      int onPicture = 0;
      plat::Event e;
      if (!(w >> pass >> kind >> e.key >> e.x >> e.y >> onPicture >> e.buttons >> e.code >> hex) ||
          !KindFromName(kind, e.kind) || !Unhex(hex, e.text))
        return fail("bad event line");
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
    } else if (tag == "end" || tag.empty()) {
      continue;
    } else {
      return fail("unknown line");
    }
  }
  if (number == 0) return fail("empty recording");
  return r;
}
