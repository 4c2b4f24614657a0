#include "media/captions.h"

#include <algorithm>

#include "media/sound.h"
#include "media/text_wrap.h"
#include "platform/graphics.h"

namespace {

constexpr wchar_t kFamily[] = L"Arial";
constexpr int kBold = 1;
constexpr float kPadX = 6;         // from the panel's edge to a line's measured box
constexpr float kLineStep = 1.2f;  // a line's height, in font sizes
constexpr float kShadow = 3;
constexpr uint32_t kShadowColour = 0x40000000;
constexpr float kBorder = 2;
constexpr float kBandPad = 3;  // above and below the rule on its band

}  // namespace

std::vector<CaptionPage> PageCaption(const std::wstring& words, int lines, float width,
                                     const std::function<float(const std::wstring&)>& measure) {
  std::vector<CaptionPage> pages;
  if (words.empty()) return pages;
  const size_t perPage = static_cast<size_t>(std::max(lines, 1));
  for (const TextLine& line : WrapText(words, width, measure)) {
    if (pages.empty() || pages.back().size() >= perPage) pages.emplace_back();
    pages.back().push_back(line.text);
  }
  return pages;
}

size_t PageAt(const std::vector<CaptionPage>& pages, uint32_t playedMs, uint32_t lengthMs) {
  if (pages.size() < 2 || lengthMs == 0) return 0;
  std::vector<size_t> weights;
  size_t total = 0;
  for (const CaptionPage& page : pages) {
    size_t chars = 1;
    for (const std::wstring& line : page) chars += line.size();
    weights.push_back(chars);
    total += chars;
  }
  // The page whose share of the clip holds playedMs.
  const uint64_t at = static_cast<uint64_t>(std::min(playedMs, lengthMs)) * total;
  uint64_t end = 0;
  for (size_t i = 0; i < pages.size(); ++i) {
    end += static_cast<uint64_t>(weights[i]) * lengthMs;
    if (at < end) return i;
  }
  return pages.size() - 1;
}

CCaptions::CCaptions() = default;
CCaptions::~CCaptions() = default;

void CCaptions::Watch(CSound& set, bool always) {
  Forget(set);
  watched_.push_back({&set, always});
}

void CCaptions::Forget(const CSound& set) {
  std::erase_if(watched_, [&](const Watched& w) { return w.set == &set; });
}

CCaptions::Playing CCaptions::Current() const {
  Playing found;
  uint32_t latest = 0;
  for (const Watched& w : watched_) {
    CSound& set = *w.set;
    const int at = set.LastPlayed();
    if (at < 0 || set.Caption(at).empty()) continue;
    uint32_t played = 0, length = 0;
    if (!set.PlayingNow(at, played, length)) continue;
    // Of two clips that play, the one started later (the clock wraps after 49 days).
    if (found.words && static_cast<int32_t>(set.LastStarted() - latest) < 0) continue;
    latest = set.LastStarted();
    found = {&set.Caption(at), played, length, w.always};
  }
  return found;
}

const CFont* CCaptions::FontOf(int px) const {
  for (const auto& [size, font] : fonts_)
    if (size == px) return font.get();
  fonts_.emplace_back(px, CFont::Create(kFamily, px, kBold));
  return fonts_.back().second.get();
}

float CCaptions::Width(const std::wstring& text, int px) const {
  float w = 0, h = 0;
  if (const CFont* font = FontOf(px)) font->Measure(text, w, h);
  return w;
}

void CCaptions::Lay(const CaptionPlace& place, const std::wstring& rule,
                    const std::wstring& words) {
  if (laid_ && place == laidPlace_ && rule == laidRule_ && words == laidWords_) return;
  laid_ = true;
  laidPlace_ = place;
  laidRule_ = rule;
  laidWords_ = words;
  const float room = place.width - 2 * kPadX;
  // As many lines as the place asks for and its height holds, one at the least.
  const int fit = static_cast<int>((place.height - 2 * kBorder) / (kTextPx * kLineStep));
  const int most = std::max(std::min(place.lines, fit), 1);

  // The rule in one line, a little smaller when that is what it takes; else in two.
  ruleLines_.clear();
  rulePx_ = kTextPx;
  if (!rule.empty()) {
    for (int px = kTextPx; px >= kSmallestRulePx; px -= 2) {
      rulePx_ = px;
      if (Width(rule, px) <= room) break;
    }
    const auto measure = [&](const std::wstring& s) { return Width(s, rulePx_); };
    for (const TextLine& line : WrapText(rule, room, measure)) ruleLines_.push_back(line.text);
    // A rule that leaves no line for the words gives way to them while they play; one longer
    // than the panel ends where the panel does, marked as cut.
    if (!words.empty() && static_cast<int>(ruleLines_.size()) >= most) ruleLines_.clear();
    if (static_cast<int>(ruleLines_.size()) > most) {
      ruleLines_.resize(static_cast<size_t>(most));
      ruleLines_.back() += L" \u2026";
    }
  }

  // Words that fit on one line alone in the panel stand large; others in pages.
  pages_.clear();
  wordsPx_ = kTextPx;
  if (words.empty()) return;
  const float height = place.height - 2 * kBorder;
  if (ruleLines_.empty() && Width(words, kLargeTextPx) <= room &&
      kLargeTextPx * kLineStep <= height) {
    wordsPx_ = kLargeTextPx;
    pages_.push_back({words});
    return;
  }
  const int lines = std::max(most - static_cast<int>(ruleLines_.size()), 1);
  pages_ =
      PageCaption(words, lines, room, [&](const std::wstring& s) { return Width(s, kTextPx); });
}

void CCaptions::Draw(CCanvas& canvas, const CaptionPlace& place, const std::wstring& rule,
                     bool showWords) {
  const Playing now = Current();
  const std::wstring* words = now.words && (showWords || now.always) ? now.words : nullptr;
  shownLines_.clear();
  shownWords_.clear();
  shownPlace_ = {};
  if (rule.empty() && !words) return;

  Lay(place, rule, words ? *words : std::wstring());
  struct Want {
    const std::wstring* text;
    int px;
    bool rule;
  };
  std::vector<Want> want;
  for (const std::wstring& line : ruleLines_) want.push_back({&line, rulePx_, true});
  if (!pages_.empty()) {
    const CaptionPage& page = pages_[PageAt(pages_, now.playedMs, now.lengthMs)];
    for (const std::wstring& line : page) want.push_back({&line, wordsPx_, false});
  }
  // The lines are rendered again only when they change.
  bool same = want.size() == lines_.size();
  for (size_t i = 0; same && i < want.size(); ++i)
    same = lines_[i].text == *want[i].text && lines_[i].px == want[i].px;
  if (!same) {
    lines_.clear();
    for (const Want& w : want) {
      Line line{*w.text, w.px, w.rule, nullptr, 0, 0};
      if (const CFont* font = FontOf(w.px)) {
        line.image = font->Render(line.text, 0xFFFFFFFF);
        font->Measure(line.text, line.width, line.height);
      }
      lines_.push_back(std::move(line));
    }
  }

  canvas.FillRectangle(CBrush{kShadowColour}, place.x + kShadow, place.y + kShadow, place.width,
                       place.height);
  canvas.FillRectangle(CBrush{kPaper}, place.x, place.y, place.width, place.height);
  // The rule on a tinted band at the top (the whole panel when it stands alone), the words
  // in the middle of what is left.
  float ruleBlock = 0, wordsBlock = 0;
  for (const Line& line : lines_) (line.rule ? ruleBlock : wordsBlock) += line.px * kLineStep;
  float ruleBand = 0;
  if (ruleBlock > 0) {
    ruleBand = wordsBlock > 0 ? std::min(ruleBlock + 2 * kBandPad, place.height - wordsBlock)
                              : place.height;
    canvas.FillRectangle(CBrush{kRuleTint}, place.x, place.y, place.width, ruleBand);
  }
  float ruleY = place.y + (ruleBand - ruleBlock) / 2;
  float wordsY = place.y + ruleBand + std::max((place.height - ruleBand - wordsBlock) / 2, 0.0f);
  for (const Line& line : lines_) {
    const float step = line.px * kLineStep;
    float& y = line.rule ? ruleY : wordsY;
    if (line.image)
      canvas.DrawText(*line.image, place.x + kPadX, y + (step - line.height) / 2, CBrush{kInk});
    y += step;
    shownLines_.push_back({line.text, line.px, line.rule});
  }
  canvas.DrawRectangle(CPen{kInk, kBorder}, place.x, place.y, place.width, place.height);
  if (words) shownWords_ = *words;
  shownPlace_ = place;
}
