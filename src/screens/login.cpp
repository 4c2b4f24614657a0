#include "screens/login.h"

#include <algorithm>
#include <functional>
#include <vector>

#include "game/scene_ids.h"
#include "media/asset_table.h"
#include "media/canvas.h"
#include "media/dialogs.h"
#include "media/label.h"
#include "media/language.h"
#include "media/tool_tip.h"
#include "platform/files.h"
#include "platform/paths.h"
#include "platform/platform.h"
#include "profile/profile.h"
#include "profile/profile_files.h"
#include "profile/profile_name.h"
#include "profile/profile_transfer.h"
#include "profile/shown_date.h"

namespace {


// Hot area i has the tip kFirstLoginTip + i.
static_assert(txt::kFirstLoginTip + CLogin::kHotAreas - 1 == txt::kTipLoginHelp);

constexpr uint32_t kNameColour = 0xFF000000, kMarkColour = 0xFF404040;
constexpr float kHotSize = 55, kPageAreaSize = 31;
constexpr float kEntryClickWidth = 244, kEntryClickHeight = 50;
constexpr float kPictureBox = 50;  // profile pictures are shown at most this large
// The rows of a page: from (35, 35) of the window, one every 60 pixels (a picture's square and
// 10 between), the name 5 pixels right of the square.
constexpr float kRowLeft = 35, kFirstRowTop = 35, kRowPitch = kPictureBox + 10, kNameGap = 5;
constexpr float kOffSurface = 900;
// A row's words stand right of its picture, inside the selection marker (270 wide from x 20 of
// the window) and above the line under the row; the name in the largest of these sizes (and
// no more lines) at which it fits whole with its mark, the mark a little smaller.
constexpr float kWordsRight = 286, kWordsAbove = 2, kWordsHeight = 54;
struct NameType {
  int size, maxLines;
};
constexpr NameType kNameTypes[] = {{20, 2}, {18, 2}, {16, 2}, {15, 3}, {14, 3},
                                   {13, 3}, {12, 4}, {11, 4}, {10, 5}};
constexpr int kLargestMark = 16;
// How often the marks of the page are looked at again while the login waits.
constexpr uint32_t kMarkCheckMs = 2000;
// The help starts at the click rather than after the usual second of an introduction, so its
// words show at once.
constexpr uint32_t kHelpEarlierMs = 1000;
// The help's words above the window, over the sky, up to 6 pixels above the window's edge.
constexpr float kCaptionsLeft = 20, kCaptionsTop = 6, kCaptionsBelow = 6;
constexpr int kCaptionLines = 3;
// The words of the buttons: beside the column, on plates right of the window; under the
// buttons of the bottom row, inside the window.
constexpr float kColumnWordsWidth = 170, kBottomWordsWidth = 150;
// The column's words stand on tabs that come out from behind the window's right edge.
constexpr float kTabTextGap = 12, kTabUnderWindow = 14, kTabPadX = 10, kTabPadY = 5;
constexpr float kTabBorder = 3;
constexpr uint32_t kTabFill = 0xFFFFF8EC, kTabEdge = 0xFF1F2A44;

// The names of the profiles that could not be copied, after the text that says so, each shown
// so that nothing of it is hidden (a name from a stick may hold anything a file name can).
std::wstring NamedFailures(const std::wstring& text, const std::vector<std::wstring>& names) {
  if (names.empty()) return L"";
  std::wstring list;
  for (const std::wstring& name : names) list += (list.empty() ? L"" : L", ") + ShownName(name);
  return L"\n\n" + text + L"\n" + list;
}

// The lines of a name at most maxWidth wide by `width`: broken between words; a word wider
// than a line by itself after its hyphens, and a part still too wide between its letters
// (never between a letter and its mark, nor between the halves of a character beyond 16 bits).
std::vector<std::wstring> BreakName(const std::wstring& name, float maxWidth,
                                    const std::function<float(const std::wstring&)>& width) {
  const auto joins = [](wchar_t c) {
    return (c >= 0x0300 && c <= 0x036F) || (c >= 0xDC00 && c <= 0xDFFF);
  };
  const auto split = [](const std::wstring& text, wchar_t after, bool keep) {
    std::vector<std::wstring> parts(1);
    for (wchar_t c : text) {
      if (c != after || keep) parts.back() += c;
      if (c == after) parts.emplace_back();
    }
    std::erase(parts, std::wstring());
    return parts;
  };
  std::vector<std::wstring> lines;
  std::wstring line;
  const auto put = [&](const std::wstring& piece, const wchar_t* joiner) {
    const std::wstring longer = line.empty() ? piece : line + joiner + piece;
    if (line.empty() || width(longer) <= maxWidth) {
      line = longer;
    } else {
      lines.push_back(line);
      line = piece;
    }
  };
  for (const std::wstring& word : split(name, L' ', false)) {
    if (width(word) <= maxWidth) {
      put(word, L" ");
      continue;
    }
    bool first = true;
    for (std::wstring part : split(word, L'-', true)) {
      while (width(part) > maxWidth) {
        size_t n = part.size() - 1;
        while (n > 1 && (width(part.substr(0, n)) > maxWidth || joins(part[n]))) --n;
        if (!line.empty()) lines.push_back(line);
        line.clear();
        lines.push_back(part.substr(0, n));
        part.erase(0, n);
        first = false;
      }
      put(part, first ? L" " : L"");
      first = false;
    }
  }
  if (!line.empty() || lines.empty()) lines.push_back(line);
  return lines;
}

// An area painted on the window picture: a sprite without frames, only a size.
void MakeArea(CSprite& area, CCanvas* canvas, float x, float y, float w, float h) {
  area.SetCanvas(canvas);
  area.SetPosition(x, y);
  area.SetSize(w, h);
}

}  // namespace

CLogin::CLogin() : CSceneBase(kLoginScene) {}

void CLogin::Load() {
  // Back at the login, the profile that was signed in is free for other programs again, and
  // no number test belongs to anyone yet.
  if (profile) {
    profile->ReleaseProfile();
    profile->numberTestFor.clear();
    profile->numberTestAwaitsPassword = false;
  }

  // The window stands on the splash's landscape, so that nothing of the screen left before
  // (the menu, a form) shows around it.
  backdrop_.AddFrame(assets::splash::kBackground, backCanvas, 1, 0);
  background.AddFrame(assets::login::kWindow, backCanvas, 1, 0);
  wx_ = 400 - background.width / 2;
  wy_ = 300 - background.height / 2;
  background.SetPosition(wx_, wy_);

  for (int i = 0; i < kHotAreas; ++i) {
    CSprite& area = hotAreas_[static_cast<size_t>(i)];
    MakeArea(area, backCanvas, wx_ + 309, wy_ + 20 + 69.0f * i, kHotSize, kHotSize);
    tooltip::SetUp(hotTips_[static_cast<size_t>(i)], backCanvas, Text(txt::kFirstLoginTip + i));
  }
  MakeArea(pageBack_, backCanvas, wx_ + 110, wy_ + 355, kPageAreaSize, kPageAreaSize);
  MakeArea(pageForward_, backCanvas, wx_ + 162, wy_ + 355, kPageAreaSize, kPageAreaSize);

  endButton_.AddFrame(assets::login::kEnd, backCanvas, 1, 0);
  endButton_.SetPosition(wx_ + 28, wy_ + 357);
  tooltip::SetUp(endTip_, backCanvas, Text(txt::kTipEnd));
  exportButton_.AddFrame(assets::login::kExport, backCanvas, 1, 0);
  exportButton_.SetPosition(wx_ + 248, wy_ + 357);
  tooltip::SetUp(exportTip_, backCanvas, Text(txt::kTipExport));

  marker_.AddFrame(assets::login::kSelected, backCanvas, 1, 0);
  marker_.SetPosition(20, 610);

  // Each button says what it does: the column's words beside it, on two lines at most.
  for (int i = 0; i < kHotAreas; ++i) {
    CLabel& words = hotWords_[static_cast<size_t>(i)];
    words.Set(backCanvas, Text(txt::kFirstLoginTip + i), kColumnWordsWidth,
              CLabel::Style{.centred = false});
    const tooltip::Area button = tooltip::HitArea(hotAreas_[static_cast<size_t>(i)]);
    words.PlaceRightOf(
        {button.left, button.top, wx_ + background.width - button.left, button.height},
        kTabTextGap);
  }
  endWords_.Set(backCanvas, Text(txt::kWordEnd), kBottomWordsWidth);
  endWords_.PlaceUnder(tooltip::HitArea(endButton_));
  exportWords_.Set(backCanvas, Text(txt::kWordCopyProfiles), kBottomWordsWidth);
  exportWords_.PlaceUnder(tooltip::HitArea(exportButton_));

  ListProfiles();
  LayOutPage();
  PlaceTips();

  for (CSprite& area : hotAreas_) itemGroup.Add(&area);
  itemGroup.Add(&pageBack_);
  itemGroup.Add(&pageForward_);
  itemGroup.Add(&endButton_);
  itemGroup.Add(&exportButton_);
}

void CLogin::PlaceTips() {
  // Every button has its words beside it or under it, and its tip says the same: the tip
  // stands on the words, so that they light up under the pointer and the tip covers nothing
  // else.
  std::vector<CSprite*> tips;
  for (CSprite& tip : hotTips_) tips.push_back(&tip);
  tips.push_back(&endTip_);
  tips.push_back(&exportTip_);
  const std::vector<tooltip::Area> words = WordBoxes();
  for (size_t i = 0; i < tips.size(); ++i) {
    CSprite& tip = *tips[i];
    const tooltip::Area& w = words[i];
    const float left = i < kHotAreas ? w.left : w.left + (w.width - tip.textWidth) * 0.5f;
    tip.SetTextPosition(left, w.top + (w.height - tip.textHeight) * 0.5f);
  }
}

void CLogin::ListProfiles() {
  entries_.clear();
  names_.clear();
  rows_.clear();
  if (!profile) return;
  std::vector<std::wstring> readAs;  // how the names before read
  for (const std::wstring& name : ProfileNamesIn(profile->profileFolder)) {
    auto entry = std::make_unique<CSprite>();
    // A picture of any size is fitted into the entry's square; the default one fits already.
    if (entry->AddFrameWithin(FindProfilePart(profile->profileFolder, name, L".png"), backCanvas,
                              static_cast<int>(kPictureBox), static_cast<int>(kPictureBox), 0)) {
      const float scale =
          std::min(kPictureBox / entry->imageWidth, kPictureBox / entry->imageHeight);
      entry->SetSize(entry->imageWidth * scale, entry->imageHeight * scale);
    } else {
      entry->AddFrame(assets::login::kDefaultPicture, backCanvas, 1, 0);
    }
    entry->SetOutlineColour(0xFF000000);
    entry->SetOutlineWidth(2);
    entry->tags[0] = static_cast<int>(entries_.size());
    entries_.push_back(std::move(entry));
    names_.push_back(name);
    // The name whole, so that no two rows read the same; where two names still do (the same
    // letters written another way), the later ones are numbered.
    RowWords words;
    words.shown = ShownName(name);
    const std::wstring key = ReadableForm(words.shown);
    const long before = std::count(readAs.begin(), readAs.end(), key);
    words.twin = before > 0 ? static_cast<int>(before) + 1 : 0;
    readAs.push_back(key);
    words.mark = std::make_unique<CSprite>();
    rows_.push_back(std::move(words));
  }
  CheckMarks();
}

void CLogin::CheckMarks() {
  if (!profile) return;
  for (int i = 0; i < EntryCount(); ++i) {
    // The page's rows only (a turn of the page looks at its own): a few files each.
    if (i / kPageSize != page_ && !rows_[static_cast<size_t>(i)].lines.empty()) continue;
    const std::wstring& name = names_[static_cast<size_t>(i)];
    const Status now = !profile->CanRead(name)         ? Status::kUnreadable
                       : profile->InUseElsewhere(name) ? Status::kInUse
                                                       : Status::kFree;
    RowWords& row = rows_[static_cast<size_t>(i)];
    if (now == row.status && !row.lines.empty()) continue;
    row.status = now;
    FitRowWords(i);
    if (i / kPageSize == page_) PlaceRowWords(i, wx_ + kRowLeft, RowTop(i));
  }
  nextMarkCheck_ = Now() + kMarkCheckMs;
}

tooltip::Area CLogin::NameArea(float top) const {
  const float left = wx_ + kRowLeft + kPictureBox + kNameGap;
  return {left, top - kWordsAbove, wx_ + kWordsRight - left, kWordsHeight};
}

void CLogin::FitRowWords(int i) {
  RowWords& row = rows_[static_cast<size_t>(i)];
  std::wstring markText;
  if (row.twin > 0) markText = L"(" + std::to_wstring(row.twin) + L")";
  if (row.status != Status::kFree) {
    const unsigned text = row.status == Status::kInUse ? txt::kInUse : txt::kNotReadable;
    markText += (markText.empty() ? L"(" : L" (") + Text(text) + L")";
  }
  const tooltip::Area area = NameArea(0);
  CSprite measure;
  measure.SetCanvas(backCanvas);
  const auto measured = [&measure](int size, const std::wstring& text, float& width,
                                   float& height) {
    measure.SetFont(size, 0);
    measure.SetText(text);
    width = measure.textWidth;
    height = measure.textHeight;
  };
  std::vector<std::wstring> lines;
  int size = 0, markSize = 0;
  for (const NameType& type : kNameTypes) {
    size = type.size;
    markSize = std::min(kLargestMark, size);
    lines = BreakName(row.shown, area.width, [&](const std::wstring& s) {
      float w = 0, h = 0;
      measured(size, s, w, h);
      return w;
    });
    float w = 0, lineHeight = 0, markHeight = 0;
    measured(size, L"Ag", w, lineHeight);
    if (!markText.empty()) measured(markSize, markText, w, markHeight);
    const float height = lineHeight * static_cast<float>(lines.size()) + markHeight;
    if (static_cast<int>(lines.size()) <= type.maxLines && height <= area.height) break;
  }
  row.lines.clear();
  for (const std::wstring& line : lines) {
    auto sprite = std::make_unique<CSprite>();
    sprite->SetCanvas(backCanvas);
    sprite->SetFont(size, 0);
    sprite->SetTextColour(kNameColour);
    sprite->SetText(line);
    row.lines.push_back(std::move(sprite));
  }
  row.mark->SetCanvas(backCanvas);
  row.mark->SetFont(markSize, 0);
  row.mark->SetTextColour(kMarkColour);
  row.mark->SetText(markText);
}

void CLogin::PlaceRowWords(int i, float left, float top) {
  RowWords& row = rows_[static_cast<size_t>(i)];
  float y = top - kWordsAbove;
  const float x = left + kPictureBox + kNameGap;
  for (auto& line : row.lines) {
    line->SetTextPosition(x, y);
    y += line->textHeight;
  }
  row.mark->SetTextPosition(x, y);
}

std::vector<tooltip::Area> CLogin::WordBoxes() const {
  std::vector<tooltip::Area> boxes;
  for (const CLabel& words : hotWords_) boxes.push_back(words.Box());
  boxes.push_back(endWords_.Box());
  boxes.push_back(exportWords_.Box());
  return boxes;
}

float CLogin::RowTop(int index) const {
  return wy_ + kFirstRowTop + static_cast<float>(index % kPageSize) * kRowPitch;
}

void CLogin::LayOutPage() {
  const int first = page_ * kPageSize;
  for (int i = 0; i < EntryCount(); ++i) {
    CSprite& entry = *entries_[static_cast<size_t>(i)];
    // Every row is as high as a square picture, whatever the shape of this one: the picture
    // stands in the middle of its square, and the row's click area is the same for all.
    const float dx = (kPictureBox - entry.width) * 0.5f, dy = (kPictureBox - entry.height) * 0.5f;
    const float left = i >= first && i < first + kPageSize ? wx_ + kRowLeft : kOffSurface;
    const float top = RowTop(i);
    entry.SetPosition(left + dx, top + dy);
    entry.SetHitBox(-dx, -dy, kEntryClickWidth, kEntryClickHeight);
    PlaceRowWords(i, left, top);
  }
  // The new page's marks as they are now.
  CheckMarks();
  if (first < EntryCount()) Select(*entries_[static_cast<size_t>(first)]);
}

void CLogin::Select(const CSprite& entry) {
  if (profile) profile->name = names_[static_cast<size_t>(entry.tags[0])];
  marker_.SetPosition(wx_ + 20, RowTop(entry.tags[0]) - 2);
}

void CLogin::Step() {
  if (help_) help_->Step(Now());
  // While the login waits, the marks follow what other programs do.
  if (plat::ClockReached(nextMarkCheck_)) CheckMarks();
  plat::NoteDue(nextMarkCheck_);
}

void CLogin::Draw() {
  backdrop_.Draw();
  for (const CLabel& words : hotWords_) {
    const tooltip::Area box = words.Box();
    const float left = wx_ + background.width - kTabUnderWindow;
    const float w = box.left + box.width + kTabPadX - left, h = box.height + 2 * kTabPadY;
    backCanvas->FillRectangle(CBrush{kTabFill}, left, box.top - kTabPadY, w, h);
    backCanvas->DrawRectangle(CPen{kTabEdge, kTabBorder}, left, box.top - kTabPadY, w, h);
  }
  background.Draw();
  marker_.Draw();
  for (auto& entry : entries_) {
    entry->Draw();
    entry->DrawOutline(0);
  }
  // The words of the page's rows (the others' pictures lie off the surface).
  for (int i = page_ * kPageSize; i < std::min(EntryCount(), (page_ + 1) * kPageSize); ++i) {
    RowWords& row = rows_[static_cast<size_t>(i)];
    for (auto& line : row.lines) line->DrawText();
    if (!row.mark->Text().empty()) row.mark->DrawText();
  }
  for (CLabel& words : hotWords_) words.Draw();
  endButton_.Draw();
  endWords_.Draw();
  exportButton_.Draw();
  exportWords_.Draw();
  for (int i = 0; i < kHotAreas; ++i) {
    if (hotAreas_[static_cast<size_t>(i)].hover) tooltip::Draw(hotTips_[static_cast<size_t>(i)]);
  }
  if (endButton_.hover) tooltip::Draw(endTip_);
  if (exportButton_.hover) tooltip::Draw(exportTip_);
  Present();
}

void CLogin::PointerMoved(int x, int y) {
  bool hand = false;
  for (auto& entry : entries_) hand |= entry->HitTestHover(x, y) != 0;
  for (CSprite& area : hotAreas_) hand |= area.HitTestHover(x, y) != 0;
  hand |= pageBack_.HitTestHover(x, y) != 0;
  hand |= pageForward_.HitTestHover(x, y) != 0;
  hand |= endButton_.HitTestHover(x, y) != 0;
  hand |= exportButton_.HitTestHover(x, y) != 0;
  plat::SetCursor(hand ? plat::Cursor::Hand : plat::Cursor::Arrow);
}

void CLogin::PointerPressed(int x, int y) {
  if (!ClickAllowed()) return;
  for (auto& entry : entries_) {
    if (entry->HitTest(x, y)) {
      Select(*entry);
      return;
    }
  }
  const auto hot = [&](int i) { return hotAreas_[static_cast<size_t>(i)].HitTest(x, y) != 0; };
  if (hot(kSignIn)) {
    SignIn();
  } else if (hot(kNewProfile)) {
    SwitchTo(kNewProfileScene);
  } else if (hot(kNumberTest)) {
    StartNumberTest();
  } else if (hot(kImport)) {
    Import();
  } else if (hot(kHelp)) {
    PlayHelp();
  } else if (endButton_.HitTest(x, y)) {
    AskToEnd();
  } else if (exportButton_.HitTest(x, y)) {
    Export();
  } else if (pageBack_.HitTest(x, y)) {
    if (page_ > 0) {
      --page_;
      LayOutPage();
    }
  } else if (pageForward_.HitTest(x, y)) {
    if ((page_ + 1) * kPageSize < EntryCount()) {
      ++page_;
      LayOutPage();
    }
  }
}

void CLogin::KeyPressed(plat::Key key) {
  if (!TakeKeyDown()) return;
  if (key == plat::Key::Escape)
    AskToEnd();
  else
    ScreenKey(key, SCENE_STAY);
}

void CLogin::AskToEnd() {
  // One stray click or key must not end a session: the program asks first, No the default.
  if (dialogs::AskYesNo(Text(txt::kTitle), Text(txt::kStopQuestion))) SwitchTo(kEndProgram);
}

void CLogin::SignIn() {
  if (!profile) return;
  // Only a profile on the list is signed in, never the name left in memory ("Noname"): with
  // none there, the user is asked to make one.
  if (std::find(names_.begin(), names_.end(), profile->name) == names_.end()) {
    dialogs::Tell(Text(txt::kTitle), Text(txt::kNoProfileYet), false);
    return;
  }
  // A profile another program has signed in stays with it: nothing is loaded, nothing changes.
  // One that cannot be locked is not signed in either, unless nothing of it can change here.
  switch (profile->ClaimProfile()) {
    case ProfileLock::kHeld:
      break;
    case ProfileLock::kInUse:
      dialogs::Tell(Text(txt::kTitle), Text(txt::kProfileInUse) + L"\n\n" + profile->name, false);
      return;
    case ProfileLock::kReadOnly:
      if (!dialogs::AskYesNo(Text(txt::kTitle),
                             Text(txt::kPlayWithoutSaving) + L"\n\n" + profile->name)) {
        return;
      }
      break;
    case ProfileLock::kFailed:
      dialogs::Tell(
          Text(txt::kTitle),
          Text(txt::kCannotLock) + L"\n\n" + profile->name + L"\n" + profile->profileFolder, true);
      return;
  }
  profile->ResetProfile(false, true, true);
  // A profile whose files are there but cannot be read is not signed in: a day started on
  // defaults would replace them at the first save (and a password unread is no password).
  if (!profile->LoadProfile(true, true, true)) {
    profile->ReleaseProfile();
    dialogs::Tell(Text(txt::kTitle), Text(txt::kCannotSignIn) + L"\n\n" + profile->name, true);
    return;
  }
  // A password an older file kept in the clear is stored as its hash at once.
  if (profile->PasswordWasInTheClear()) profile->SaveProfile(true, false, false);
  profile->StartDay();
  if (profile->HasPassword()) {
    SwitchTo(kPasswordScene);
    return;
  }
  if (profile->name == Text(txt::kGuidedProfile)) {
    profile->language.options[opt::menuMusic] = 0;
    profile->language.options[opt::introMusic] = 0;
    profile->sceneVisits.fill(0);
  }
  SwitchTo(kMenuScene);
}

void CLogin::StartNumberTest() {
  SwitchTo(kNumberTestScene);
  if (!profile) return;
  // The test is the chosen profile's only when the user says so and that profile could be
  // entered: its password is asked for first. Otherwise it is kept without a name (a visitor's,
  // and not shown with anyone's results).
  const std::wstring name = profile->name;
  const bool listed = std::find(names_.begin(), names_.end(), name) != names_.end();
  if (!listed || !profile->CanRead(name)) return;
  profile->ResetProfile(false, true, true);
  if (!profile->LoadProfile(true, false, false)) return;
  const bool locked = profile->HasPassword();
  const std::wstring question = Text(txt::kTestForProfile) + L"\n\n" + name + L"\n\n" +
                                (locked ? Text(txt::kTestNeedsPassword) + L" " : L"") +
                                Text(txt::kTestVisitor);
  if (!dialogs::AskYesNo(Text(txt::kTitle), question)) return;
  if (locked) {
    profile->numberTestAwaitsPassword = true;
    SwitchTo(kPasswordScene);
    return;
  }
  profile->numberTestFor = name;
}

void CLogin::PlayHelp() {
  if (help_) {
    help_->Stop();
    ForgetCaptions(help_->Clips());
  }
  help_ = std::make_unique<CIntroSpeech>(Now() - kHelpEarlierMs);
  const std::wstring language = profile ? profile->language.GetLanguageName() : L"english";
  help_->Open(assets::ExpandPath(assets::login::kHelp, language));
  // The help is read as well as heard, whatever the switch of the last profile says.
  WatchCaptions(help_->Clips(), true);
}

CaptionPlace CLogin::CaptionArea() const {
  return {kCaptionsLeft, kCaptionsTop, plat::kPictureWidth - 2 * kCaptionsLeft,
          std::max(wy_ - kCaptionsBelow - kCaptionsTop, 0.0f), kCaptionLines};
}

// ---- export and import ---------------------------------------------------------------------

void CLogin::Export() {
  if (!profile) return;
  const std::optional<std::string> chosen = dialogs::ChooseFolder(Text(txt::kTipExport));
  if (!chosen) return;
  const ProfileCopies copied = ExportProfiles(*profile, plat::FromUtf8(*chosen));
  if (copied.done == 0 && !copied.failed.empty() && copied.inUse.empty()) {
    dialogs::Tell(Text(txt::kTitle), Text(txt::kExportFailed), true);
  } else {
    dialogs::Tell(Text(txt::kTitle),
                  Text(txt::kExported) + std::to_wstring(copied.done) +
                      NamedFailures(Text(txt::kNotCopied), copied.failed) +
                      NamedFailures(Text(txt::kInUseThere), copied.inUse),
                  !copied.failed.empty() || !copied.inUse.empty());
  }
}

void CLogin::Import() {
  if (!profile) return;
  const std::optional<std::string> chosen = dialogs::ChooseFolder(Text(txt::kTipImport));
  if (!chosen) return;
  ImportQuestions ask;
  ask.inUse = [this](const std::wstring& name) {
    dialogs::Tell(Text(txt::kTitle), Text(txt::kInUseNotReplaced) + L"\n\n" + ShownName(name),
                  false);
  };
  // The question names where both copies stand, and says so plainly when the one fetched is
  // older than the one here.
  ask.replace = [this](const std::wstring& name, const ProgrammeState& here,
                       const ProgrammeState& there) {
    const auto state = [this](const ProgrammeState& s) {
      const std::wstring last = s.lastPlayed == L"-" || s.lastPlayed.empty()
                                    ? Text(txt::kNotPlayedYet)
                                    : ShownDate(s.lastPlayed, profile->language);
      return Text(txt::kDayInLine) + std::to_wstring(s.day) + Text(txt::kMenuOf) +
             std::to_wstring(s.programmeDays) + Text(txt::kLastPlayed) + last;
    };
    std::wstring question = Text(txt::kFetchHereAlready) + L"\n\n" + name + L"\n" +
                            Text(txt::kCopyHere) + state(here) + L"\n" +
                            Text(txt::kCopyThere) + state(there);
    if (IsOlder(there, here)) question += L"\n\n" + Text(txt::kThereIsOlder);
    question += L"\n\n" + Text(txt::kReplacedKept);
    return dialogs::AskYesNo(Text(txt::kTitle), question);
  };
  const ProfileCopies fetched = ImportProfiles(*profile, plat::FromUtf8(*chosen), ask);
  dialogs::Tell(Text(txt::kTitle),
                Text(txt::kImported) + std::to_wstring(fetched.done) +
                    NamedFailures(Text(txt::kNotFetched), fetched.failed) +
                    NamedFailures(Text(txt::kNamesRefused), fetched.refused),
                !fetched.failed.empty() || !fetched.refused.empty());
  ListProfiles();
  page_ = 0;
  marker_.SetPosition(20, 610);
  LayOutPage();
}
