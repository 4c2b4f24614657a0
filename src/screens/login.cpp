#include "screens/login.h"

#include <algorithm>
#include <vector>

#include "game/scene_ids.h"
#include "media/asset_table.h"
#include "media/language.h"
#include "media/tool_tip.h"
#include "platform/files.h"
#include "platform/paths.h"
#include "platform/platform.h"
#include "profile/profile.h"
#include "profile/profile_files.h"
#include "profile/profile_name.h"
#include "profile/profile_transfer.h"

namespace {


// Hot area i has the tip kFirstLoginTip + i.
static_assert(txt::kFirstLoginTip + CLogin::kHotAreas - 1 == txt::kTipLoginHelp);

constexpr int kNameSize = 20;
constexpr uint32_t kInUseColour = 0xFF555555;
constexpr float kHotSize = 55, kPageAreaSize = 31;
constexpr float kEntryClickWidth = 244, kEntryClickHeight = 50;
constexpr float kPictureBox = 50;  // profile pictures are shown at most this large
// The rows of a page: from (35, 35) of the window, one every 60 pixels (a picture's square and
// 10 between), the name 5 pixels right of the square.
constexpr float kRowLeft = 35, kFirstRowTop = 35, kRowPitch = kPictureBox + 10, kNameGap = 5;
constexpr float kOffSurface = 900;
// The help starts at the click rather than after the usual second of an introduction, so its
// words show at once.
constexpr uint32_t kHelpEarlierMs = 1000;
// The help's words above the window, over the sky, up to 6 pixels above the window's edge.
constexpr float kCaptionsLeft = 20, kCaptionsTop = 6, kCaptionsBelow = 6;
constexpr int kCaptionLines = 3;

// The names of the profiles that could not be copied, after the text that says so.
std::wstring NamedFailures(const std::wstring& text, const std::vector<std::wstring>& names) {
  if (names.empty()) return L"";
  std::wstring list;
  for (const std::wstring& name : names) list += (list.empty() ? L"" : L", ") + name;
  return L"\n\n" + text + L"\n" + list;
}


// An area painted on the window picture: a sprite without frames, only a size.
void MakeArea(CSprite& area, CCanvas* canvas, float x, float y, float w, float h) {
  area.SetCanvas(canvas);
  area.SetPosition(x, y);
  area.SetSize(w, h);
}

}  // namespace

CLogin::CLogin() { sceneId = kLoginScene; }

int CLogin::Init(CCanvas* back, CCanvas* window, CBackBuffer* buffer, CProfile* prof) {
  CGameBase::Init(back, window, buffer, prof);
  itemGroup.SetWindow(mainWindow);
  // Back at the login, the profile that was signed in is free for other programs again.
  if (profile) profile->ReleaseProfile();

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

  ListProfiles();
  LayOutPage();
  PlaceTips();

  for (CSprite& area : hotAreas_) itemGroup.Add(&area);
  itemGroup.Add(&pageBack_);
  itemGroup.Add(&pageForward_);
  itemGroup.Add(&endButton_);
  itemGroup.Add(&exportButton_);
  return 1;
}

void CLogin::PlaceTips() {
  // Every control of the window: the buttons, the paging areas and the list of names.
  std::vector<std::pair<const CSprite*, CSprite*>> tipped;
  for (int i = 0; i < kHotAreas; ++i)
    tipped.emplace_back(&hotAreas_[static_cast<size_t>(i)], &hotTips_[static_cast<size_t>(i)]);
  tipped.emplace_back(&endButton_, &endTip_);
  tipped.emplace_back(&exportButton_, &exportTip_);
  std::vector<tooltip::Area> controls;
  for (const auto& [control, tip] : tipped) controls.push_back(tooltip::HitArea(*control));
  controls.push_back(tooltip::HitArea(pageBack_));
  controls.push_back(tooltip::HitArea(pageForward_));
  controls.push_back({wx_ + kRowLeft, wy_ + kFirstRowTop, kEntryClickWidth,
                      kPageSize * kRowPitch});
  // The column of buttons has its tips beside it, the buttons of the bottom row below them.
  static constexpr tooltip::Side kColumn[] = {tooltip::Side::Right, tooltip::Side::Left,
                                              tooltip::Side::Above, tooltip::Side::Below};
  static constexpr tooltip::Side kBottom[] = {tooltip::Side::Below, tooltip::Side::Above,
                                              tooltip::Side::Right, tooltip::Side::Left};
  for (size_t i = 0; i < tipped.size(); ++i) {
    std::vector<tooltip::Area> others = controls;
    others.erase(others.begin() + static_cast<std::ptrdiff_t>(i));
    if (i < kHotAreas)
      tooltip::Place(*tipped[i].second, controls[i], others, kColumn);
    else
      tooltip::Place(*tipped[i].second, controls[i], others, kBottom);
  }
}

void CLogin::ListProfiles() {
  entries_.clear();
  names_.clear();
  if (!profile) return;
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
    entry->SetFont(kNameSize, 0);
    // A profile that another program has signed in, or one whose files cannot be read, says
    // so after its name, in grey.
    const bool unreadable = !profile->CanRead(name);
    const bool inUse = !unreadable && profile->InUseElsewhere(name);
    const std::wstring mark = unreadable ? L" (" + Text(txt::kNotReadable) + L")"
                              : inUse    ? L" (" + Text(txt::kInUse) + L")"
                                         : L"";
    entry->SetTextColour(unreadable || inUse ? kInUseColour : 0xFF000000);
    // A long name is shortened on screen so that it stays inside its line.
    entry->SetTextWithin(L"", name, mark, kEntryClickWidth - kPictureBox - kNameGap);
    entry->tags[0] = static_cast<int>(entries_.size());
    entries_.push_back(std::move(entry));
    names_.push_back(name);
  }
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
    entry.SetTextPosition(left + kPictureBox + kNameGap, top);
  }
  if (first < EntryCount()) Select(*entries_[static_cast<size_t>(first)]);
}

void CLogin::Select(const CSprite& entry) {
  if (profile) profile->name = names_[static_cast<size_t>(entry.tags[0])];
  marker_.SetPosition(wx_ + 20, RowTop(entry.tags[0]) - 2);
}

SceneId CLogin::Update() {
  CGameBase::Update();
  if (help_) help_->Step(Now());
  return nextSceneId;
}

int CLogin::Draw() {
  backdrop_.Draw();
  background.Draw();
  marker_.Draw();
  for (auto& entry : entries_) {
    entry->Draw();
    entry->DrawOutline(0);
    entry->DrawText();
  }
  for (int i = 0; i < kHotAreas; ++i) {
    if (hotAreas_[static_cast<size_t>(i)].hover) tooltip::Draw(hotTips_[static_cast<size_t>(i)]);
  }
  endButton_.Draw();
  if (endButton_.hover) tooltip::Draw(endTip_);
  exportButton_.Draw();
  if (exportButton_.hover) tooltip::Draw(exportTip_);
  Present();
  return 1;
}

int CLogin::OnMouseMove(int, uint32_t packedPosition) {
  const int x = PackedX(packedPosition), y = PackedY(packedPosition);
  bool hand = false;
  for (auto& entry : entries_) hand |= entry->HitTestHover(x, y) != 0;
  for (CSprite& area : hotAreas_) hand |= area.HitTestHover(x, y) != 0;
  hand |= pageBack_.HitTestHover(x, y) != 0;
  hand |= pageForward_.HitTestHover(x, y) != 0;
  hand |= endButton_.HitTestHover(x, y) != 0;
  hand |= exportButton_.HitTestHover(x, y) != 0;
  plat::SetCursor(hand ? plat::Cursor::Hand : plat::Cursor::Arrow);
  return 1;
}

int CLogin::OnMouseDown(int, uint32_t packedPosition) {
  if (!ClickAllowed()) return 1;
  const int x = PackedX(packedPosition), y = PackedY(packedPosition);
  for (auto& entry : entries_) {
    if (entry->HitTest(x, y)) {
      Select(*entry);
      return 1;
    }
  }
  const auto hot = [&](int i) { return hotAreas_[static_cast<size_t>(i)].HitTest(x, y) != 0; };
  if (hot(kSignIn)) {
    SignIn();
  } else if (hot(kNewProfile)) {
    nextSceneId = kNewProfileScene;
  } else if (hot(kNumberTest)) {
    nextSceneId = kNumberTestScene;
  } else if (hot(kImport)) {
    Import();
  } else if (hot(kHelp)) {
    PlayHelp();
  } else if (endButton_.HitTest(x, y)) {
    nextSceneId = kEndProgram;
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
  return 1;
}

int CLogin::OnKeyDown(int key, int, uint32_t) {
  if (keyHeld) return 1;
  keyHeld = 1;
  ScreenKey(key, kEndProgram);
  return 1;
}

void CLogin::SignIn() {
  if (!profile) return;
  // A profile another program has signed in stays with it: nothing is loaded, nothing changes.
  if (!profile->ClaimProfile()) {
    plat::Tell(Text(txt::kTitle), Text(txt::kProfileInUse) + L"\n\n" + profile->name, false);
    return;
  }
  profile->ResetProfile(false, true, true);
  // A profile whose files are there but cannot be read is not signed in: a day started on
  // defaults would replace them at the first save (and a password unread is no password).
  if (!profile->LoadProfile(true, true, true)) {
    profile->ReleaseProfile();
    plat::Tell(Text(txt::kTitle), Text(txt::kCannotSignIn) + L"\n\n" + profile->name, true);
    return;
  }
  // A password an older file kept in the clear is stored as its hash at once.
  if (profile->PasswordWasInTheClear()) profile->SaveProfile(true, false, false);
  profile->StartDay();
  if (profile->HasPassword()) {
    nextSceneId = kPasswordScene;
    return;
  }
  if (profile->name == Text(txt::kGuidedProfile)) {
    profile->language.options[opt::menuMusic] = 0;
    profile->language.options[opt::introMusic] = 0;
    profile->sceneVisits.fill(0);
  }
  nextSceneId = kMenuScene;
}

void CLogin::PlayHelp() {
  if (help_) {
    help_->Stop();
    ForgetCaptions(help_->Clips());
  }
  help_ = std::make_unique<CIntroSpeech>(Now() - kHelpEarlierMs);
  const std::wstring language = profile ? profile->language.GetLanguageName() : L"english";
  help_->Open(L"speech/" + language + L"/login/help*.wav");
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
  const std::optional<std::string> chosen = plat::ChooseFolder(Text(txt::kTipExport));
  if (!chosen) return;
  const ProfileCopies copied = ExportProfiles(*profile, plat::FromUtf8(*chosen));
  if (copied.done == 0 && !copied.failed.empty()) {
    plat::Tell(Text(txt::kTitle), Text(txt::kExportFailed), true);
  } else {
    plat::Tell(Text(txt::kTitle),
               Text(txt::kExported) + std::to_wstring(copied.done) +
                   NamedFailures(Text(txt::kNotCopied), copied.failed),
               !copied.failed.empty());
  }
}

void CLogin::Import() {
  if (!profile) return;
  const std::optional<std::string> chosen = plat::ChooseFolder(Text(txt::kTipImport));
  if (!chosen) return;
  ImportQuestions ask;
  ask.inUse = [this](const std::wstring& name) {
    plat::Tell(Text(txt::kTitle), Text(txt::kInUseNotReplaced) + L"\n\n" + name, false);
  };
  ask.replace = [this](const std::wstring& name) {
    return plat::AskYesNo(Text(txt::kTitle), Text(txt::kReplaceProfile) + L"\n\n" + name);
  };
  const ProfileCopies fetched = ImportProfiles(*profile, plat::FromUtf8(*chosen), ask);
  plat::Tell(Text(txt::kTitle),
             Text(txt::kImported) + std::to_wstring(fetched.done) +
                 NamedFailures(Text(txt::kNotFetched), fetched.failed),
             !fetched.failed.empty());
  ListProfiles();
  page_ = 0;
  marker_.SetPosition(20, 610);
  LayOutPage();
}
