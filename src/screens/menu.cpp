#include "screens/menu.h"

#include <exception>
#include <iterator>
#include <sstream>
#include <tuple>
#include <utility>

#include "game/frame_flags.h"
#include "game/scene_ids.h"
#include "media/asset_table.h"
#include "media/dialogs.h"
#include "media/language.h"
#include "platform/platform.h"
#include "platform/warn.h"
#include "profile/profile.h"
#include "profile/shown_date.h"

namespace {

constexpr uint32_t kInk = 0xFF1F2A44;
constexpr int kBold = 1;
// The line of the day: a pill above the grid, its words centred on it in the largest of these
// sizes that fits.
constexpr float kDayLineX = 120, kDayLineY = 0, kDayLineRoom = 530;
constexpr const wchar_t* kSeparator = L"   \u00B7   ";
constexpr float kCaptionsGap = 6;  // between the captions and the buttons beside them
constexpr int kDayLineSizes[] = {22, 20, 18};
// The invitation over the grid's middle row; its words stand right of its gift.
constexpr float kInvitationX = 70, kInvitationY = 212, kInvitationTextLeft = 145,
                kInvitationTextWidth = 490, kInvitationLineGap = 4;
constexpr int kInvitationTitleSize = 24, kInvitationTextSize = 22;
// The panel of the complete programme: its title from the same left as the invitation's words,
// and under it two buttons, each a picture with its words right of it.
constexpr float kCompleteTitleTop = 26, kCompleteButtonsTop = 104, kCompleteButtonGap = 30,
                kCompleteLabelGap = 12;
constexpr int kCompleteLabelSizes[] = {22, 20, 18};
// The played mark stands in a box's top right corner, this far inside it.
constexpr float kPlayedInset = 6;
constexpr int kRewardFrameMs = 700;
constexpr int kDaysPerWeek = 5;
constexpr int kLastCounter = 25;  // the debug keys step the day counters within 0 .. 25

// Breaks a text at its spaces into lines no wider than `width` in the sprite's font; a word
// wider than that stands on a line of its own.
std::vector<std::wstring> WrapWords(CSprite& measure, const std::wstring& text, float width) {
  // Words are split at any white space, so line breaks and runs of spaces in the text become
  // single spaces. The sprite passed in keeps the last text measured.
  std::vector<std::wstring> lines;
  std::wistringstream words(text);
  std::wstring word, line;
  while (words >> word) {
    const std::wstring longer = line.empty() ? word : line + L" " + word;
    measure.SetText(longer);
    // If "a b" measures 480 and "a b c" 510 with a width of 490, "a b" is finished here and "c"
    // begins the next line.
    if (!line.empty() && measure.textWidth > width) {
      lines.push_back(line);
      line = word;
    } else {
      line = longer;
    }
  }
  // The loop stores a line only when the next word overflows it, so the last one is still pending
  // here. A text without words gives no lines at all.
  if (!line.empty()) lines.push_back(line);
  return lines;
}

}  // namespace

CMenu::CMenu() : CSceneBase(kMenuScene) {}

bool CMenu::IsDue(int g) const { return profile && profile->GameDue(g); }

bool CMenu::Played(int g) const {
  return games::IsTrained(g) && played_[static_cast<size_t>(g - games::kFirst)];
}

// A done day, and a complete programme, offer the stop button whatever the setting says; the
// setting itself stays as the user chose it (the settings save it).
bool CMenu::UseStop() const { return dayDone_ || complete_ || Option(opt::useStop); }

// The result indexes the frames Init adds from kGameIcons, so their order there matters: 0 for a
// due game, 1 for one that is not due, 2 for a due game with hover set.
int CMenu::BoxFrame(int g) const {
  if (!IsDue(g)) return 1;
  return GameBox(g).hover ? 2 : 0;
}

void CMenu::Load() {
  music_.Open(assets::sounds::IntroMusic(SceneFolderName(kMenuScene)));
  background.AddFrame(assets::menu::kBackground, backCanvas, 1, 0);
  stopButton_.AddFrame(assets::buttons::kStop, backCanvas, 1, 0);
  stopButton_.SetPosition(10, 10);
  optionsButton_.AddFrame(assets::buttons::kOptions, backCanvas, 1, 0);
  optionsButton_.SetPosition(800 - optionsButton_.width - 10, 10);
  // The reward box is one picture; further frames in the data (box1.png, ...) make its
  // week-end animation visible.
  rewardBox_.AddFrame(assets::menu::kRewardBox, backCanvas, 1, kRewardFrameMs);
  rewardBox_.AddFrames(assets::menu::kRewardBoxFrames, backCanvas, 1, kRewardFrameMs);
  rewardBox_.SetPosition(800 - rewardBox_.width - 10, 600 - rewardBox_.height);

  // The games' pictures in the grid, at their menu places, row by row.
  float x = 90, y = 30;
  for (int place = 0; place < games::kCount; ++place) {
    const int g = games::AtMenuPlace(place);
    CSprite& box = boxes_[static_cast<size_t>(g - games::kFirst)];
    for (int look = 0; look < assets::kGameIconLooks; ++look)
      box.AddFrame(assets::GameIcon(g, look), backCanvas, 1, 0);
    box.SetPosition(x, y);
    box.SetTextColour(0xFF000000);
    RefreshDayText(g);
    x += box.width + 40;
    if ((place + 1) % games::kGridColumns == 0) {
      x = 90;
      y += box.height + 10;
    }
  }
  infoLine_.SetCanvas(backCanvas);
  infoLine_.SetTextColour(0xFF000000);
  RefreshInfoLine();
  played_.fill(false);
  if (profile) {
    for (int g = games::kFirst; g <= games::kLast; ++g)
      played_[static_cast<size_t>(g - games::kFirst)] =
          profile->PlayedOnDay(g, profile->dayCounter[0]);
  }
  playedMark_.AddFrame(assets::menu::kPlayed, backCanvas, 1, 0);
  dayLine_.AddFrame(assets::menu::kDayLine, backCanvas, 1, 0);
  dayLine_.SetPosition(kDayLineX, kDayLineY);
  dayText_.SetCanvas(backCanvas);
  dayText_.SetTextColour(kInk);

  // The day's reward is offered once its games are played; a complete programme offers its
  // results and progress instead (and the reward only on the date of its last day).
  dayDone_ = profile && profile->RewardDue();
  complete_ = profile && profile->ProgrammeComplete();
  RefreshDayLine();
  if (dayDone_) {
    BuildInvitation();
    if (profile->dayCounter[0] % kDaysPerWeek == 0) rewardBox_.StartAnimation(1, 0, 0, 0, 1, 0);
  } else if (complete_) {
    BuildCompletion();
  }

  for (int place = 0; place < games::kCount; ++place)
    itemGroup.Add(&boxes_[static_cast<size_t>(games::AtMenuPlace(place) - games::kFirst)]);
  if (dayDone_) itemGroup.Add(&rewardBox_);
  if (complete_ && !dayDone_) {
    itemGroup.Add(&resultsButton_);
    itemGroup.Add(&progressButton_);
  }
  if (UseStop()) itemGroup.Add(&stopButton_);

  if (Option(opt::menuMusic) && Option(opt::menuMusicPending)) {
    music_.Play(0);
    profile->language.options[opt::menuMusicPending] = 0;
  }
  StartIntroSpeech(kMenuScene);
}

CaptionPlace CMenu::CaptionArea() const {
  const float left = stopButton_.x + stopButton_.width + kCaptionsGap;
  const float right = optionsButton_.x - kCaptionsGap;
  const CSprite& topLeft = boxes_[static_cast<size_t>(games::AtMenuPlace(0) - games::kFirst)];
  return {left, 0, right - left, topLeft.y - 1, 1};
}

void CMenu::RefreshDayText(int g) {
  CSprite& box = boxes_[static_cast<size_t>(g - games::kFirst)];
  box.SetText(L"Dag " + std::to_wstring(profile ? profile->dayCounter[static_cast<size_t>(g)] : 0));
  box.SetTextPosition(box.x, box.y - 5);
}

std::wstring CMenu::DayLineText() const {
  if (!profile) return L"";
  const std::wstring of = Text(txt::kMenuOf);
  const std::wstring days = std::to_wstring(profile->programmeDays);
  if (complete_) return Text(txt::kProgrammeComplete) + days + of + days + Text(txt::kDays);
  // The games of the programme day: those still due and those played for it. A game brought
  // level with the others, or left before its first round, is neither.
  int inDay = 0, played = 0, due = 0;
  for (int g = games::kFirst; g <= games::kLast; ++g) {
    if (!profile->GameEnabled(g)) continue;
    if (IsDue(g)) {
      ++inDay;
      ++due;
    } else if (Played(g)) {
      ++inDay;
      ++played;
    }
  }
  std::wstring line = Text(txt::kMenuDay) + std::to_wstring(profile->dayCounter[0]) + of + days +
                      kSeparator + std::to_wstring(played) + of + std::to_wstring(inDay) +
                      Text(txt::kGamesPlayed);
  // Games left unplayed on an earlier day are due twice; their first play finishes that day.
  if (const int catchUp = profile->PlaysDue() - due; catchUp > 0)
    line += kSeparator + std::to_wstring(catchUp) + Text(txt::kToCatchUp);
  return line;
}

void CMenu::RefreshDayLine() {
  if (!profile) return;
  const std::wstring line = DayLineText();
  for (int size : kDayLineSizes) {
    dayText_.SetFont(size, kBold);
    dayText_.SetText(line);
    if (dayText_.textWidth <= kDayLineRoom) break;
  }
  dayText_.SetTextPosition(dayLine_.CentreX() - dayText_.textWidth * 0.5f,
                           dayLine_.CentreY() - dayText_.textHeight * 0.5f - 1);
}

// Works in two passes: the lines are made first, because their number and heights are needed to
// centre the block beside the gift.
void CMenu::BuildInvitation() {
  invitation_.AddFrames(assets::menu::kInvitation, backCanvas, 1, 0);
  invitation_.SetPosition(kInvitationX, kInvitationY);
  invitationLines_.clear();
  for (const auto& [text, size, style] :
       {std::tuple{txt::kDayDone, kInvitationTitleSize, kBold},
        std::tuple{txt::kInvitation, kInvitationTextSize, 0}}) {
    // Measures in the same size and style the lines are drawn in; otherwise they could come out
    // wider than the wrapping allowed.
    CSprite measure;
    measure.SetCanvas(backCanvas);
    measure.SetFont(size, style);
    for (const std::wstring& words : WrapWords(measure, Text(text), kInvitationTextWidth)) {
      auto line = std::make_unique<CSprite>();
      line->SetCanvas(backCanvas);
      line->SetFont(size, style);
      line->SetTextColour(kInk);
      line->SetText(words);
      invitationLines_.push_back(std::move(line));
    }
  }
  float height = 0;
  for (const auto& line : invitationLines_) height += line->textHeight + kInvitationLineGap;
  // The sum holds one gap too many, after the last line. Three lines of 26 give 90, less 4 is 86,
  // so the first starts 43 above the picture's centre.
  float y = invitation_.CentreY() - (height - kInvitationLineGap) * 0.5f;
  for (const auto& line : invitationLines_) {
    line->SetTextPosition(invitation_.x + kInvitationTextLeft, y);
    y += line->textHeight + kInvitationLineGap;
  }
}

void CMenu::BuildCompletion() {
  completion_.AddFrame(assets::menu::kComplete, backCanvas, 1, 0);
  completion_.SetPosition(kInvitationX, kInvitationY);
  invitationLines_.clear();
  CSprite measure;
  measure.SetCanvas(backCanvas);
  measure.SetFont(kInvitationTitleSize, kBold);
  float y = completion_.y + kCompleteTitleTop;
  for (const std::wstring& words :
       WrapWords(measure, Text(txt::kProgrammeDone), kInvitationTextWidth)) {
    auto line = std::make_unique<CSprite>();
    line->SetCanvas(backCanvas);
    line->SetFont(kInvitationTitleSize, kBold);
    line->SetTextColour(kInk);
    line->SetText(words);
    line->SetTextPosition(completion_.x + kInvitationTextLeft, y);
    y += line->textHeight + kInvitationLineGap;
    invitationLines_.push_back(std::move(line));
  }
  // Two buttons side by side: the results and the progress graphs, each with its words, in the
  // largest of the sizes with which both fit the panel's room.
  const std::pair<CSprite*, unsigned> buttons[] = {{&resultsButton_, txt::kYourResults},
                                                    {&progressButton_, txt::kYourProgress}};
  resultsButton_.AddFrame(assets::settings::kButtons[2], backCanvas, 1, 0);
  progressButton_.AddFrame(assets::settings::kButtons[1], backCanvas, 1, 0);
  for (int size : kCompleteLabelSizes) {
    float width = kCompleteButtonGap * (std::size(buttons) - 1);
    for (auto [button, words] : buttons) {
      button->SetFont(size, kBold);
      button->SetText(Text(words));
      width += button->width + kCompleteLabelGap + button->textWidth;
    }
    if (width <= kInvitationTextWidth) break;
  }
  float x = completion_.x + kInvitationTextLeft;
  for (auto [button, words] : buttons) {
    button->SetPosition(x, completion_.y + kCompleteButtonsTop);
    button->SetTextColour(kInk);
    button->SetTextPosition(x + button->width + kCompleteLabelGap,
                            button->CentreY() - button->textHeight * 0.5f);
    // The words answer a click as the picture does.
    button->SetHitBox(0, 0, button->width + kCompleteLabelGap + button->textWidth, button->height);
    x += button->width + kCompleteLabelGap + button->textWidth + kCompleteButtonGap;
  }
}

// Empty unless Init found the day done.
std::vector<std::wstring> CMenu::InvitationLines() const {
  std::vector<std::wstring> lines;
  for (const auto& line : invitationLines_) lines.push_back(line->Text());
  return lines;
}

void CMenu::RefreshInfoLine() {
  if (!profile) return;
  const int day = profile->dayCounter[0];
  std::wstring line = L"Systemdag " + std::to_wstring(day) + L" (";
  if (day > 24)
    line += L" SLUT )";
  else if (day >= 0)
    line += ShownDate(profile->dayDates[static_cast<size_t>(day)], profile->language) + L")";
  infoLine_.SetText(line);
  infoLine_.SetTextPosition(0, 10);
  infoLine_.CentreTextIn(800);
}

void CMenu::Step() {
  for (CSprite& box : boxes_) box.Advance();
  rewardBox_.Advance();
}

void CMenu::Draw() {
  background.Draw();
  for (int g = games::kFirst; g <= games::kLast; ++g) {
    CSprite& box = boxes_[static_cast<size_t>(g - games::kFirst)];
    box.SetFrame(BoxFrame(g));
    box.Draw();
    if (Played(g)) {
      playedMark_.DrawAt(box.x + box.width - playedMark_.width - kPlayedInset,
                         box.y + kPlayedInset);
    }
    if (infoDisplay_) box.DrawText();
  }
  if (infoDisplay_) {
    infoLine_.DrawText();
  } else {
    dayLine_.Draw();
    dayText_.DrawText();
  }
  if (UseStop()) stopButton_.Draw();
  optionsButton_.Draw();
  if (dayDone_) {
    rewardBox_.Draw();
    invitation_.SetFrame(invitation_.hover ? 1 : 0);
    invitation_.Draw();
    for (const auto& line : invitationLines_) line->DrawText();
  } else if (complete_) {
    completion_.Draw();
    for (const auto& line : invitationLines_) line->DrawText();
    for (CSprite* button : {&resultsButton_, &progressButton_}) {
      button->Draw();
      button->DrawHoverOutline();
      button->DrawText();
    }
  }
  Present();
}

void CMenu::PointerMoved(int x, int y) {
  plat::SetCursor(plat::Cursor::Arrow);
  stopButton_.hover = optionsButton_.hover = rewardBox_.hover = invitation_.hover = 0;
  resultsButton_.hover = progressButton_.hover = 0;
  for (CSprite& box : boxes_) box.hover = 0;
  bool hand = false;
  if (UseStop()) hand |= stopButton_.HitTestHover(x, y) != 0;
  hand |= optionsButton_.HitTestHover(x, y) != 0;
  if (dayDone_) {
    hand |= rewardBox_.HitTestHover(x, y) != 0;
    hand |= invitation_.HitTestHover(x, y) != 0;
  } else if (complete_) {
    hand |= resultsButton_.HitTestHover(x, y) != 0;
    hand |= progressButton_.HitTestHover(x, y) != 0;
  }
  for (int g = games::kFirst; g <= games::kLast; ++g) {
    CSprite& box = boxes_[static_cast<size_t>(g - games::kFirst)];
    if (IsDue(g) && box.HitTestHover(x, y)) {
      hand = true;
      break;
    }
  }
  if (hand) plat::SetCursor(plat::Cursor::Hand);
}

void CMenu::PointerPressed(int x, int y) {
  if (!ClickAllowed()) return;
  if (UseStop() && stopButton_.HitTest(x, y)) {
    EndDay();
  } else if (optionsButton_.HitTest(x, y)) {
    SwitchTo(kSettingsScene);
  } else if (dayDone_ && (rewardBox_.HitTest(x, y) || invitation_.HitTest(x, y))) {
    SwitchTo(kResultScene);
  } else if (complete_ && !dayDone_ && resultsButton_.HitTest(x, y)) {
    SwitchTo(kResultScene);
  } else if (complete_ && !dayDone_ && progressButton_.HitTest(x, y)) {
    SwitchTo(kStatScene);
  } else {
    for (int g = games::kFirst; g <= games::kLast; ++g) {
      if (!profile || !profile->GameEnabled(g)) continue;
      if (boxes_[static_cast<size_t>(g - games::kFirst)].HitTest(x, y)) {
        if (IsDue(g)) SwitchTo(g);
        break;
      }
    }
  }
}

void CMenu::EndDay() {
  if (!profile) {
    SwitchTo(kLoginScene);
    return;
  }
  const int latest = profile->LatestGameDay();
  bool behind = false;
  for (int g = games::kFirst; g <= games::kLast; ++g) {
    const bool enabled = profile->language.options[static_cast<size_t>(opt::gameEnabled(g))] != 0;
    if (enabled && profile->dayCounter[static_cast<size_t>(g)] < latest) behind = true;
  }
  if (!behind) {
    SwitchTo(kLoginScene);
    return;
  }
  if (!dialogs::AskYesNo(profile->language.GetText(txt::kTitle),
                         profile->language.GetText(txt::kEndDayQuestion))) {
    return;
  }
  // The day counts as finished: the next sign-in on another date starts the following day.
  for (int g = games::kFirst; g <= games::kLast; ++g)
    profile->dayCounter[static_cast<size_t>(g)] = latest;
  try {
    profile->SaveProfile(true, false, false);
  } catch (const std::exception& e) {
    plat::Warn("the ended day could not be saved: %s", e.what());
  }
  SwitchTo(kLoginScene);
}

void CMenu::StepCounter(int delta) {
  if (!profile) return;
  // Stepping up from 25 gives 0, and down from 0 gives 25.
  const auto wrap = [](int v) { return v > kLastCounter ? 0 : v < 0 ? kLastCounter : v; };
  for (int g = games::kFirst; g <= games::kLast; ++g) {
    // A hovered box has its own counter stepped; with none hovered the programme day moves
    // instead. dayDone_ keeps the value Init gave it either way.
    if (boxes_[static_cast<size_t>(g - games::kFirst)].hover) {
      int& counter = profile->dayCounter[static_cast<size_t>(g)];
      counter = wrap(counter + delta);
      RefreshDayText(g);
      RefreshDayLine();
      return;
    }
  }
  int& day = profile->dayCounter[0];
  day = wrap(day + delta);
  profile->dayDates[static_cast<size_t>(day)] = CProfile::TodayText();
  RefreshInfoLine();
  // Each game's due state is measured against the programme day, so the played count may have
  // changed as well.
  RefreshDayLine();
}

void CMenu::KeyPressed(plat::Key key) {
  if (!TakeKeyDown()) return;
  switch (key) {
    case plat::Key::Escape:
      EndDay();
      return;
    case plat::Key::Space:
      itemGroup.Next();
      return;
    case plat::Key::Enter:
      itemGroup.Click();
      return;
    case plat::Key::F1:
      SwitchTo(kSettingsScene);
      return;
    default:
      break;
  }
  if (!gDebug) return;
  switch (key) {
    case plat::Key::I:
      infoDisplay_ = !infoDisplay_;
      break;
    case plat::Key::KeypadPlus:
      StepCounter(+1);
      break;
    case plat::Key::KeypadMinus:
      StepCounter(-1);
      break;
    case plat::Key::F2:
      SwitchTo(kBreakOutScene);
      break;
    case plat::Key::F3:
      SwitchTo(kResultScene);
      break;
    default:
      break;
  }
}
