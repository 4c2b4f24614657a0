// The login screen: the profiles on disk in pages of five, sign-in, a new profile, the number
// test, fetching profiles from another folder, spoken help, copying all profiles to another
// folder, and the end of the program.
#pragma once

#include <array>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "game/scene_base.h"
#include "game/intro_speech.h"
#include "media/label.h"
#include "media/sprite.h"

class CLogin final : public CSceneBase {
 public:
  static constexpr int kHotAreas = 5;
  static constexpr int kPageSize = 5;
  // The hot areas from the top: sign in, new profile, number test, fetch profiles, help.
  enum HotArea { kSignIn = 0, kNewProfile = 1, kNumberTest = 2, kImport = 3, kHelp = 4 };

  CLogin();

  void Draw() override;
  // Above the window: the words of the help stand clear of every control and of the words
  // under them.
  CaptionPlace CaptionArea() const override;

  // ---- what tests and the frame's drivers look at ----
  int Page() const { return page_; }
  int EntryCount() const { return static_cast<int>(entries_.size()); }
  const CSprite& Entry(int i) const { return *entries_[static_cast<size_t>(i)]; }
  const CSprite& HotAreaSprite(int i) const { return hotAreas_[static_cast<size_t>(i)]; }
  const CSprite& PageBack() const { return pageBack_; }
  const CSprite& PageForward() const { return pageForward_; }
  const CSprite& EndButton() const { return endButton_; }
  const CSprite& ExportButton() const { return exportButton_; }
  const CSprite& Marker() const { return marker_; }
  const CIntroSpeech* Help() const { return help_.get(); }
  // The tool tips of the hot areas, and of the end and export buttons.
  const CSprite& HotAreaTip(int i) const { return hotTips_[static_cast<size_t>(i)]; }
  const CSprite& EndTip() const { return endTip_; }
  const CSprite& ExportTip() const { return exportTip_; }
  // The words beside the column's buttons and under the end and export buttons.
  const CLabel& HotAreaWords(int i) const { return hotWords_[static_cast<size_t>(i)]; }
  const CLabel& EndWords() const { return endWords_; }
  const CLabel& ExportWords() const { return exportWords_; }
  // Their boxes: the column's five, then the end's and the export's.
  std::vector<tooltip::Area> WordBoxes() const;
  // Entry i's name as its row shows it, line by line (the whole name, never shortened), and
  // the line of its mark ("(in use)", "(cannot be read)", a number that tells it from a name
  // that reads the same; empty when it has none).
  const std::vector<std::unique_ptr<CSprite>>& NameLines(int i) const {
    return rows_[static_cast<size_t>(i)].lines;
  }
  const CSprite& MarkLine(int i) const { return *rows_[static_cast<size_t>(i)].mark; }
  // Where the words of the row that begins at `top` may stand: right of the picture, inside
  // the list's panel and above the next row.
  tooltip::Area NameArea(float top) const;

 protected:
  void Load() override;
  void Step() override;
  void PointerPressed(int x, int y) override;
  void PointerMoved(int x, int y) override;
  void KeyPressed(plat::Key key) override;

 private:
  void ListProfiles();
  void LayOutPage();
  // The words of row i: its name in the largest size (20 pixels down to 10) at which the whole
  // name and its mark fit the row, broken between words (or within a word too long for a
  // line); its mark in smaller grey type on a line of its own.
  void FitRowWords(int i);
  void PlaceRowWords(int i, float left, float top);
  // What the marks of the page's rows say now (another program may have taken or let go a
  // profile, or its files changed); a row whose mark changed is laid out again.
  void CheckMarks();
  // Each tip on its button's words.
  void PlaceTips();
  // The top of the row in which entry `index` stands on its page.
  float RowTop(int index) const;
  void Select(const CSprite& entry);
  void SignIn();
  // The number test, for the chosen profile when the user says so (after its password).
  void StartNumberTest();
  void Export();
  void Import();
  void PlayHelp();
  // The end button and Escape: the stop question, and the end of the program on Yes.
  void AskToEnd();

  float wx_ = 0, wy_ = 0;  // the window picture's top-left corner
  CSprite backdrop_;       // the landscape of the splash, behind the window
  CSprite marker_;
  std::array<CSprite, kHotAreas> hotAreas_;
  std::array<CSprite, kHotAreas> hotTips_;
  CSprite pageBack_, pageForward_;
  CSprite endButton_, exportButton_;
  CSprite endTip_, exportTip_;
  std::array<CLabel, kHotAreas> hotWords_;
  CLabel endWords_, exportWords_;
  std::vector<std::unique_ptr<CSprite>> entries_;
  std::vector<std::wstring> names_;  // the profile name of each entry
  enum class Status { kFree, kInUse, kUnreadable };
  struct RowWords {
    std::wstring shown;  // the name as it is shown (ShownName)
    int twin = 0;        // 2, 3 ...: the number of a name that reads as one before it
    Status status = Status::kFree;
    std::vector<std::unique_ptr<CSprite>> lines;
    std::unique_ptr<CSprite> mark;
  };
  std::vector<RowWords> rows_;
  uint32_t nextMarkCheck_ = 0;
  int page_ = 0;
  std::unique_ptr<CIntroSpeech> help_;
};
