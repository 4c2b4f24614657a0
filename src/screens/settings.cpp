#include "screens/settings.h"

#include <exception>
#include <iterator>
#include <string>
#include <vector>

#include "game/scene_ids.h"
#include "media/asset_table.h"
#include "media/dialogs.h"
#include "media/label.h"
#include "media/language.h"
#include "media/tool_tip.h"
#include "platform/platform.h"
#include "platform/warn.h"
#include "profile/kept_copies.h"
#include "profile/profile.h"

#ifndef QM_VERSION
// Used unless the build defines the version. It has to be a string literal, because ShowCredits
// joins it to a wide literal.
#define QM_VERSION "1.2"
#endif

namespace {

constexpr uint32_t kBlack = 0xFF000000;
constexpr int kVersionSize = 16;
constexpr int kButtonsPerRow = 10;
// Under each button its words, on two lines at most: the second row stands lower to hold the
// first row's.
constexpr float kButtonStep = 80, kRowStep = 102, kButtonOrigin = 10;
constexpr float kWordsWidth = 78, kWordsGap = 2;

// The buttons that are not switches.
constexpr int kStop = 0, kStat = 1, kResults = 2, kSelectGame = 11, kAbout = 12, kReset = 13;
// Button i has the tip kFirstSettingsTip + i, but the button added last.
static_assert(txt::kFirstSettingsTip + CMainSettingsMenu::kShowWords - 1 == txt::kTipResetSettings);

unsigned TipOf(int button) {
  if (button == CMainSettingsMenu::kShowWords) return txt::kTipShowWords;
  return txt::kFirstSettingsTip + static_cast<unsigned>(button);
}

// The buttons stand in two rows of ten places: button i in place i, the new programme's after
// the reset, in place 14, and the spoken words' after it.
constexpr int kNewProgrammePlace = 14;
int PlaceOf(int button) { return button < CMainSettingsMenu::kShowWords ? button : button + 1; }
void PutInPlace(CSprite& b, int place) {
  b.SetPosition(kButtonOrigin + kButtonStep * static_cast<float>(place % kButtonsPerRow),
                kButtonOrigin + kRowStep * static_cast<float>(place / kButtonsPerRow));
}

// The words under each button, by button (a button added to the rows adds its words here),
// and the new programme's.
constexpr unsigned kWords[] = {txt::kWordToMenu,    txt::kWordProgress,   txt::kWordResults,
                               txt::kWordMenuMusic, txt::kWordGameMusic,  txt::kWordPraise,
                               txt::kWordYourTurn,  txt::kWordStopButton, txt::kWordShowAnswer,
                               txt::kWordPianoHelp, txt::kWordShowPoints, txt::kWordChooseGames,
                               txt::kWordAbout,     txt::kWordReset,      txt::kWordSpokenWords};
static_assert(std::size(kWords) == CMainSettingsMenu::kButtons, "every button has its words");

void PutWordsUnder(CLabel& words, CCanvas* canvas, const std::wstring& text, const CSprite& b) {
  words.Set(canvas, text, kWordsWidth, CLabel::Style{.size = CLabel::kMinSize, .bold = 0});
  words.PlaceUnder(tooltip::HitArea(b), kWordsGap);
}

}  // namespace

CMainSettingsMenu::CMainSettingsMenu() : CSceneBase(kSettingsScene) {}

CMainSettingsMenu::~CMainSettingsMenu() { SaveOptions(); }

void CMainSettingsMenu::SaveOptions() {
  if (!profile) return;
  // The destructor calls this as well, and an exception leaving a destructor would end the
  // program, so a failed save becomes a warning.
  try {
    profile->SaveProfile(false, true, false);
  } catch (const std::exception& e) {
    plat::Warn("the settings could not be saved: %s", e.what());
  }
}

int* CMainSettingsMenu::Switch(int button) {
  if (!profile) return nullptr;
  std::array<int, opt::count>& options = profile->language.options;
  if (button >= kFirstSwitch && button <= kLastSwitch)
    return &options[static_cast<size_t>(button - kFirstSwitch)];
  if (button == kShowWords) return &options[opt::showWords];
  return nullptr;
}

void CMainSettingsMenu::Load() {
  background.AddFrame(assets::settings::kBackground, backCanvas, 1, 0);
  offMark_.AddFrame(assets::settings::kOffMark, backCanvas, 1, 0);
  // A new programme, after the reset in the second row.
  newProgramme_.AddFrame(assets::settings::kNewProgramme, backCanvas, 1, 0);
  PutInPlace(newProgramme_, kNewProgrammePlace);
  tooltip::SetUp(newProgramme_, backCanvas, Text(txt::kTipNewProgramme));
  PutWordsUnder(newProgrammeWords_, backCanvas, Text(txt::kWordNewProgramme), newProgramme_);
  // With the credits shown the stop button only closes them.
  PutWordsUnder(backWords_, backCanvas, Text(txt::kWordBack), buttons_[kStop]);
  for (int i = 0; i < kButtons; ++i) {
    CSprite& b = buttons_[static_cast<size_t>(i)];
    b.AddFrame(assets::settings::kButtons[static_cast<size_t>(i)], backCanvas, 1, 0);
    PutInPlace(b, PlaceOf(i));
    tooltip::SetUp(b, backCanvas, Text(TipOf(i)));
    PutWordsUnder(words_[static_cast<size_t>(i)], backCanvas, Text(kWords[i]), b);
    if (PlaceOf(i) > kNewProgrammePlace && PlaceOf(i - 1) < kNewProgrammePlace)
      itemGroup.Add(&newProgramme_);  // Space visits the buttons in the order they stand
    itemGroup.Add(&b);
  }
  // Each button's tip under it (on its words, which it explains), clear of the other buttons.
  std::vector<CSprite*> tipped;
  for (CSprite& b : buttons_) tipped.push_back(&b);
  tipped.push_back(&newProgramme_);
  std::vector<tooltip::Area> areas;
  for (const CSprite* b : tipped) areas.push_back(tooltip::HitArea(*b));
  static constexpr tooltip::Side kSides[] = {tooltip::Side::Below, tooltip::Side::Above,
                                             tooltip::Side::Right, tooltip::Side::Left};
  for (size_t i = 0; i < tipped.size(); ++i) {
    std::vector<tooltip::Area> others = areas;
    others.erase(others.begin() + static_cast<std::ptrdiff_t>(i));
    tooltip::Place(*tipped[i], areas[i], others, kSides);
  }
  click_.Open(assets::sounds::kClick);
  StartIntroSpeech(kSettingsScene);
}

void CMainSettingsMenu::Step() {
}

void CMainSettingsMenu::Draw() {
  if (creditsShown_) {
    credits_.Draw();
    credits_.DrawText();
    buttons_[kStop].Draw();
    buttons_[kStop].DrawHoverOutline();
    backWords_.Draw();
  } else {
    background.Draw();
    for (CSprite& b : buttons_) {
      b.Draw();
      b.DrawHoverOutline();
    }
    newProgramme_.Draw();
    newProgramme_.DrawHoverOutline();
    for (int i = 0; i < kButtons; ++i) {
      if (const int* option = Switch(i); option && *option == 0) {
        const CSprite& b = buttons_[static_cast<size_t>(i)];
        offMark_.DrawAt(b.x, b.y);
      }
    }
    for (CLabel& words : words_) words.Draw();
    newProgrammeWords_.Draw();
    // The tips last, so that no button covers them.
    for (CSprite& b : buttons_) {
      if (b.hover) tooltip::Draw(b);
    }
    if (newProgramme_.hover) tooltip::Draw(newProgramme_);
  }
  Present();
}

void CMainSettingsMenu::PointerMoved(int x, int y) {
  for (CSprite& b : buttons_) b.hover = 0;
  newProgramme_.hover = 0;
  bool hand = buttons_[kStop].HitTestHover(x, y) != 0;
  if (!creditsShown_) {
    for (int i = 1; i < kButtons; ++i) hand = buttons_[static_cast<size_t>(i)].HitTestHover(x, y) || hand;
    hand = newProgramme_.HitTestHover(x, y) || hand;
  }
  plat::SetCursor(hand ? plat::Cursor::Hand : plat::Cursor::Arrow);
}

void CMainSettingsMenu::ShowCredits() {
  credits_.Release();
  credits_.AddFrame(assets::settings::kCredits, backCanvas, 1, 0);
  credits_.SetPosition(0, 0);
  credits_.SetFont(kVersionSize, 0);
  credits_.SetTextColour(kBlack);
  credits_.SetText(L"Version " QM_VERSION);
  credits_.SetTextPosition(800 - 5 - credits_.textWidth, 600 - 5 - credits_.textHeight);
  creditsShown_ = true;
  for (int i = 1; i < kButtons; ++i) buttons_[static_cast<size_t>(i)].hover = 0;
  newProgramme_.hover = 0;
}

void CMainSettingsMenu::HideCredits() {
  credits_.Release();
  creditsShown_ = false;
}

void CMainSettingsMenu::ResetOptions() {
  std::array<int, opt::count>& options = profile->language.options;
  // A copy, since the reset overwrites the array while the music flag and the search for returning
  // games both need the old values.
  const std::array<int, opt::count> before = options;
  profile->language.ResetOptions();
  // Whether the menu music is still to come in this run is not a setting.
  options[opt::menuMusicPending] = before[opt::menuMusicPending];
  // A game taken back into the programme starts level with the game played furthest, as it
  // does when the game selection takes it back, and the new counter is saved at once.
  bool levelled = false;
  for (int g = games::kFirst; g <= games::kLast; ++g) {
    const auto i = static_cast<size_t>(opt::gameEnabled(g));
    if (before[i] == 0 && options[i] != 0) {
      profile->dayCounter[static_cast<size_t>(g)] = profile->LatestGameDay();
      levelled = true;
    }
  }
  // One save after the loop covers all the games that came back.
  if (levelled) profile->SaveProfile(true, true, false);
}

void CMainSettingsMenu::BeginNewProgramme() {
  const std::wstring title = Text(txt::kTitle);
  std::wstring question = Text(txt::kNewProgrammeQuestion);
  if (!profile->ProgrammeComplete()) {
    question = Text(txt::kNotFinished) + std::to_wstring(profile->dayCounter[0]) +
               Text(txt::kMenuOf) + std::to_wstring(profile->programmeDays) + L".\n\n" + question;
  }
  if (!dialogs::AskYesNo(title, question + L"\n\n" + profile->name)) return;
  if (kept::BeginNewProgramme(*profile) == 0) {
    dialogs::Tell(title, Text(txt::kNewProgrammeFailed) + L"\n" + profile->profileFolder, true);
    return;
  }
  dialogs::Tell(title, Text(txt::kNewProgrammeBegun), false);
}

void CMainSettingsMenu::PointerPressed(int x, int y) {
  if (!ClickAllowed()) return;
  const auto hit = [&](int i) { return buttons_[static_cast<size_t>(i)].HitTest(x, y) != 0; };
  if (creditsShown_) {
    if (hit(kStop)) HideCredits();
    return;
  }
  if (hit(kStat)) {
    SwitchTo(kStatScene);
  } else if (hit(kStop)) {
    SaveOptions();
    SwitchTo(kMenuScene);
  } else if (hit(kResults)) {
    SwitchTo(kResultScene);
  } else if (hit(kAbout)) {
    ShowCredits();
  } else if (hit(kSelectGame)) {
    SwitchTo(kSelectGameScene);
  } else if (profile && newProgramme_.HitTest(x, y)) {
    click_.Play(0);
    BeginNewProgramme();
  } else if (profile) {
    for (int i = 0; i < kButtons; ++i) {
      int* option = Switch(i);
      if (option && hit(i)) {
        click_.Play(0);
        *option = *option == 0 ? 1 : 0;
        return;
      }
    }
    if (hit(kReset)) {
      click_.Play(0);
      ResetOptions();
    }
  }
}

void CMainSettingsMenu::KeyPressed(plat::Key key) {
  if (!TakeKeyDown()) return;
  if (creditsShown_) {
    HideCredits();
    return;
  }
  ScreenKey(key, kMenuScene);
}
