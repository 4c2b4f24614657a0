#include "screens/login.h"

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <vector>

#include "media/asset_table.h"
#include "media/file_list.h"
#include "media/language.h"
#include "media/tool_tip.h"
#include "platform/files.h"
#include "platform/platform.h"
#include "profile/profile.h"
#include "profile/profile_name.h"

namespace fs = std::filesystem;

namespace {

constexpr SceneId kLoginScene = 11, kMenuScene = 0, kNewProfileScene = 12,
                  kPasswordScene = 13, kNumberTestScene = 14, kEndProgram = 20;

constexpr unsigned kTextTitle = 0, kTextGuidedProfile = 52, kTextFirstHotTip = 54,
                   kTextImportTip = 57, kTextEndTip = 59, kTextExportTip = 60,
                   kTextExported = 102, kTextExportFailed = 103, kTextReplaceProfile = 107,
                   kTextImported = 108;

constexpr int kNameSize = 20;
constexpr float kHotSize = 55, kPageAreaSize = 31;
constexpr float kEntryClickWidth = 244, kEntryClickHeight = 50;
constexpr float kPictureBox = 50;  // profile pictures are shown at most this large
// The rows of a page: from (35, 35) of the window, one every 60 pixels (a picture's square and
// 10 between), the name 5 pixels right of the square.
constexpr float kRowLeft = 35, kFirstRowTop = 35, kRowPitch = kPictureBox + 10, kNameGap = 5;
constexpr float kOffSurface = 900;
// The help starts soon after the click rather than after the usual second of an introduction.
constexpr uint32_t kHelpEarlierMs = 800;

// The parts of a profile that travel with it.
constexpr const wchar_t* kProfileParts[] = {L".pro", L".opt", L".sta", L".png", L".0dp",
                                            L".1dp", L".2dp", L".3dp", L".4dp"};

fs::path ToPath(const std::wstring& s) { return fs::path(plat::ToUtf8(s)); }

std::wstring WithSlash(std::wstring folder) {
  if (!folder.empty() && folder.back() != L'/') folder += L'/';
  return folder;
}

// Copies a regular file through a temporary file beside the target that is then renamed over
// it: the target is replaced, never written through (should it be a link), and never left
// half-written. A source that is the target itself counts as copied.
bool CopyPart(const std::wstring& from, const std::wstring& to) {
  std::error_code ec;
  if (fs::equivalent(ToPath(from), ToPath(to), ec)) return true;
  int error = 0;
  const int in = plat::OpenForReading(plat::ToUtf8(from), error);
  if (in < 0) return false;
  std::string temp;
  const int out = plat::CreateTempFor(plat::ToUtf8(to), temp, error);
  if (out < 0) {
    plat::CloseFile(in);
    return false;
  }
  std::vector<char> buffer(1 << 16);
  bool ok = true;
  for (;;) {
    const long n = plat::ReadBytes(in, buffer.data(), buffer.size(), error);
    if (n < 0 || (n > 0 && plat::WriteBytes(out, buffer.data(), static_cast<size_t>(n)) != 0)) {
      ok = false;
      break;
    }
    if (static_cast<size_t>(n) < buffer.size()) break;
  }
  plat::CloseFile(in);
  if (!ok) {
    plat::DiscardTemp(out, temp);
    return false;
  }
  return plat::CommitTemp(out, temp, plat::ToUtf8(to)) == 0;
}

bool Exists(const std::wstring& path) {
  std::error_code ec;
  return fs::exists(ToPath(path), ec);
}

// The profile names of the .pro files in a folder (with '/'), in file-list order.
std::vector<std::wstring> ProfileNamesIn(const std::wstring& folder) {
  CFileList list;
  list.Fill(folder + L"*.pro");
  std::vector<std::wstring> names;
  for (int i = 0; i < list.Count(); ++i) {
    const std::wstring file = list.GetFileName(i);
    if (file.size() > 4) names.push_back(file.substr(0, file.size() - 4));
  }
  return names;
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
    tooltip::SetUp(hotTips_[static_cast<size_t>(i)], backCanvas, Text(kTextFirstHotTip + i));
  }
  MakeArea(pageBack_, backCanvas, wx_ + 110, wy_ + 355, kPageAreaSize, kPageAreaSize);
  MakeArea(pageForward_, backCanvas, wx_ + 162, wy_ + 355, kPageAreaSize, kPageAreaSize);

  endButton_.AddFrame(assets::login::kEnd, backCanvas, 1, 0);
  endButton_.SetPosition(wx_ + 28, wy_ + 357);
  tooltip::SetUp(endTip_, backCanvas, Text(kTextEndTip));
  exportButton_.AddFrame(assets::login::kExport, backCanvas, 1, 0);
  exportButton_.SetPosition(wx_ + 248, wy_ + 357);
  tooltip::SetUp(exportTip_, backCanvas, Text(kTextExportTip));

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
    if (entry->AddFrameWithin(profile->profileFolder + name + L".png", backCanvas,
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
    entry->SetTextColour(0xFF000000);
    // A long name is shortened on screen so that it stays inside its line.
    entry->SetTextWithin(L"", name, L"", kEntryClickWidth - kPictureBox - kNameGap);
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
  profile->ResetProfile(false, true, true);
  profile->LoadProfile(true, true, true);
  profile->StartDay();
  if (profile->HasPassword()) {
    nextSceneId = kPasswordScene;
    return;
  }
  if (profile->name == Text(kTextGuidedProfile)) {
    profile->language.options[opt::menuMusic] = 0;
    profile->language.options[opt::introMusic] = 0;
    profile->sceneVisits.fill(0);
  }
  nextSceneId = kMenuScene;
}

void CLogin::PlayHelp() {
  if (help_) help_->Stop();
  help_ = std::make_unique<CIntroSpeech>(Now() - kHelpEarlierMs);
  const std::wstring language = profile ? profile->language.GetLanguageName() : L"english";
  help_->Open(L"speech/" + language + L"/login/help*.wav");
}

// ---- export and import ---------------------------------------------------------------------

int CLogin::ExportTo(const std::wstring& chosen) {
  if (!profile) return 0;
  const std::wstring folder = WithSlash(chosen);
  int copied = 0;
  for (const std::wstring& name : ProfileNamesIn(profile->profileFolder)) {
    // A name read from a folder listing holds no '/', so every target lies in the folder.
    const std::wstring from = profile->profileFolder + name, to = folder + name;
    bool profileCopied = false;
    for (const wchar_t* part : kProfileParts) {
      if (!Exists(from + part)) continue;
      const bool ok = CopyPart(from + part, to + part);
      if (!ok) {
        std::fprintf(stderr, "quillmere: could not copy %s to %s\n",
                     plat::ToUtf8(from + part).c_str(), plat::ToUtf8(folder).c_str());
      }
      if (std::wstring(part) == L".pro") profileCopied = ok;
    }
    if (profileCopied) ++copied;
  }
  return copied;
}

void CLogin::Export() {
  if (!profile) return;
  const std::optional<std::string> chosen = plat::ChooseFolder(Text(kTextExportTip));
  if (!chosen) return;
  const int total = static_cast<int>(ProfileNamesIn(profile->profileFolder).size());
  const int copied = ExportTo(plat::FromUtf8(*chosen));
  if (total > 0 && copied == 0) {
    plat::Tell(Text(kTextTitle), Text(kTextExportFailed), true);
  } else {
    plat::Tell(Text(kTextTitle), Text(kTextExported) + std::to_wstring(copied), false);
  }
}

int CLogin::ImportFrom(const std::wstring& chosen) {
  if (!profile) return 0;
  const std::wstring folder = WithSlash(chosen);
  std::error_code ec;
  if (fs::equivalent(ToPath(folder), ToPath(profile->profileFolder), ec)) return 0;
  fs::create_directories(ToPath(profile->profileFolder), ec);
  int fetched = 0;
  for (const std::wstring& name : ProfileNamesIn(folder)) {
    // Only a plain profile name becomes a file name in the profile folder.
    if (!IsValidProfileName(name)) {
      std::fprintf(stderr, "quillmere: %s is not a profile name; not fetched\n",
                   plat::ToUtf8(name).c_str());
      continue;
    }
    const std::wstring from = folder + name, to = profile->profileFolder + name;
    if (Exists(to + L".pro") &&
        !plat::AskYesNo(Text(kTextTitle), Text(kTextReplaceProfile) + L"\n\n" + name)) {
      continue;
    }
    bool profileCopied = false;
    for (const wchar_t* part : kProfileParts) {
      if (!Exists(from + part)) {
        // A replaced profile keeps nothing of the old one.
        fs::remove(ToPath(to + part), ec);
        continue;
      }
      const bool ok = CopyPart(from + part, to + part);
      if (!ok) {
        std::fprintf(stderr, "quillmere: could not fetch %s\n", plat::ToUtf8(from + part).c_str());
      }
      if (std::wstring(part) == L".pro") profileCopied = ok;
    }
    if (profileCopied) ++fetched;
  }
  return fetched;
}

void CLogin::Import() {
  if (!profile) return;
  const std::optional<std::string> chosen = plat::ChooseFolder(Text(kTextImportTip));
  if (!chosen) return;
  const int fetched = ImportFrom(plat::FromUtf8(*chosen));
  plat::Tell(Text(kTextTitle), Text(kTextImported) + std::to_wstring(fetched), false);
  ListProfiles();
  page_ = 0;
  marker_.SetPosition(20, 610);
  LayOutPage();
}
