// The words of the speech a scene plays, shown while it plays, and a game's rule in one line:
// a panel of large dark type on pale paper, in the place the scene gives it, of a few lines at
// most. A caption longer than that is shown in pages, each for its share of the clip's time
// (as long as its words), so that the words keep pace with the voice; the caption goes when the
// clip ends. The words are the clip's own (CSound::Caption), read beside the clip.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "media/canvas.h"

class CSound;

// Where a scene shows its captions: the panel's rectangle, and the lines it holds at most (the
// rule's and a caption page's together).
struct CaptionPlace {
  float x = 0, y = 0, width = 0, height = 0;
  int lines = 2;
  bool operator==(const CaptionPlace&) const = default;
};

// A caption in pages of at most `lines` lines of at most `width` pixels (as `measure` gives a
// text's width), broken between words.
using CaptionPage = std::vector<std::wstring>;
std::vector<CaptionPage> PageCaption(const std::wstring& words, int lines, float width,
                                     const std::function<float(const std::wstring&)>& measure);
// The page shown when a clip of `lengthMs` has played `playedMs`: each page in turn, for a share
// of the length as large as its share of the characters.
size_t PageAt(const std::vector<CaptionPage>& pages, uint32_t playedMs, uint32_t lengthMs);

class CCaptions {
 public:
  // Type at least this large, dark ink on pale paper (about 14:1).
  static constexpr int kTextPx = 22, kLargeTextPx = 32, kSmallestRulePx = 20;
  static constexpr uint32_t kInk = 0xFF1F2A44, kPaper = 0xFFFFFCF0, kRuleTint = 0xFFFCEFC4;

  CCaptions();
  ~CCaptions();
  CCaptions(const CCaptions&) = delete;
  CCaptions& operator=(const CCaptions&) = delete;

  // Captions the clips of `set`, which must outlive this object or be forgotten first. The
  // clips of an `always` set (help) are shown also while spoken words are switched off.
  void Watch(CSound& set, bool always = false);
  void Forget(const CSound& set);

  // The clip with words that plays now: of the watched sets', the one started last.
  struct Playing {
    const std::wstring* words = nullptr;
    uint32_t playedMs = 0, lengthMs = 0;
    bool always = false;
  };
  Playing Current() const;

  // Draws the panel at `place` with the rule (when not empty) above the words of the clip that
  // plays (when `showWords`, or its set is always shown); nothing when there is neither.
  void Draw(CCanvas& canvas, const CaptionPlace& place, const std::wstring& rule, bool showWords);

  // What the last Draw showed: the rule's lines, then the lines of the caption's page, each
  // with its type size; empty when it drew nothing. The caption's words alone, whole (not
  // only the page shown).
  struct ShownLine {
    std::wstring text;
    int px = 0;
    bool rule = false;
  };
  const std::vector<ShownLine>& ShownLines() const { return shownLines_; }
  const std::wstring& ShownWords() const { return shownWords_; }
  // The panel last drawn (zero size when none).
  const CaptionPlace& ShownPlace() const { return shownPlace_; }

 private:
  struct Watched {
    CSound* set;
    bool always;
  };
  struct Line {
    std::wstring text;
    int px = 0;
    bool rule = false;
    std::unique_ptr<CImage> image;
    float width = 0, height = 0;
  };
  const CFont* FontOf(int px) const;  // null when no font can be found
  float Width(const std::wstring& text, int px) const;
  // Wraps the rule and pages the words anew when what is shown or where has changed.
  void Lay(const CaptionPlace& place, const std::wstring& rule, const std::wstring& words);

  std::vector<Watched> watched_;
  mutable std::vector<std::pair<int, std::unique_ptr<CFont>>> fonts_;
  // The layout of the text last shown.
  CaptionPlace laidPlace_;
  std::wstring laidRule_, laidWords_;
  bool laid_ = false;
  int rulePx_ = kTextPx, wordsPx_ = kTextPx;
  std::vector<std::wstring> ruleLines_;
  std::vector<CaptionPage> pages_;
  // The lines drawn, rendered.
  std::vector<Line> lines_;
  std::vector<ShownLine> shownLines_;
  std::wstring shownWords_;
  CaptionPlace shownPlace_;
};
