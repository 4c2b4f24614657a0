#include "games/breakout.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <cwchar>
#include <exception>

#include "game/frame_flags.h"
#include "game/scene_ids.h"
#include "media/asset_table.h"
#include "media/canvas.h"
#include "media/dialogs.h"
#include "media/language.h"
#include "media/text_file.h"
#include "media/tool_tip.h"
#include "platform/platform.h"
#include "platform/warn.h"
#include "profile/profile.h"

namespace {

constexpr uint32_t kBlack = 0xFF000000;
constexpr int kBallFrameMs = 1000;
constexpr int kFrameFontSize = 20, kBold = 1;
constexpr float kScoreCentreX = 200, kBestCentreX = 600, kFramesCentreY = 575;
constexpr float kMusicRight = 790;
constexpr float kDropSpeed = 30;        // pixels per second a pick-up falls
constexpr float kDropLowest = 540;      // a pick-up below this has been missed ...
constexpr float kDropOutOfSight = 610;  // ... and is put here
constexpr float kTopSpeed = 300;        // vertical speed limit of a ball after a brick hit
constexpr float kBrickSpeedUp = 1.1f;
constexpr float kFasterFactor = 1.15f, kSlowerFactor = 0.9f;
constexpr uint32_t kPauseMs = 2000;  // after a lost life and after a cleared level
constexpr int kPointsPerBrick = 10;
constexpr float kTableTop = 140;
// Over the table its title (the cup stands right of it), under it how to go on, in white on
// the night sky.
constexpr float kTitleMiddle = 62, kTitleWidth = 460, kGoOnTop = 470;
constexpr uint32_t kWhite = 0xFFFFFFFF;
// After a ball is lost the field says so, in the middle, for this long while others still fly
// (otherwise for the pause before the next ball).
constexpr uint32_t kLostWordsMs = 1500;
constexpr float kLostWordsTop = 300;
constexpr std::array<float, CBreakOut::kTableColumns> kColumnX = {275, 380, 505};

// The line's leading decimal number, as the C library reads it; 0 when there is none.
int LeadingInt(const std::wstring& line) {
  const long v = std::wcstol(line.c_str(), nullptr, 10);
  // Where long has 64 bits, a huge number stops at the limits of int instead of losing its high
  // bits in the cast.
  return static_cast<int>(std::clamp<long>(v, INT_MIN, INT_MAX));
}

// The week whose levels a programme day plays: days 1-5 week 1, ..., 21-25 week 5; day 0 belongs to
// week 1.
int WeekOfDay(int day) {
  return std::min(std::max(day - 1, 0) / 5, assets::breakout::kWeeks - 1) + 1;
}

}  // namespace

CBreakOut::CBreakOut() : CGameBase(kBreakOutScene) {
  savedDrawAtDisplayRate_ = gDrawAtDisplayRate;
  gDrawAtDisplayRate = 1;
}

CBreakOut::~CBreakOut() {
  plat::SetCursor(plat::Cursor::Arrow);
  music_.StopAll();
  // A game left before its end (stopped, or the program closed) keeps the score it reached.
  KeepScore();
  if (profile) {
    profile->rewardDate = CProfile::TodayText();
    try {
      profile->SaveProfile(true, false, true);
    } catch (const std::exception& e) {
      plat::Warn("the brick game's result could not be saved: %s", e.what());
    }
  }
  balls_.clear();
  bricks_.clear();
  drops_.clear();
  gDrawAtDisplayRate = savedDrawAtDisplayRate_;
  ShowPointer(1);
}

std::wstring CBreakOut::LevelPath(int n) const { return assets::breakout::LevelFile(week_, n); }

bool CBreakOut::LostWordsShown() const {
  return lostUntil_ != 0 && playPhase_ != BrickPhase::HighScore && !plat::ClockReached(lostUntil_);
}

int CBreakOut::AliveBricks() const {
  return static_cast<int>(std::count_if(bricks_.begin(), bricks_.end(),
                                        [](const auto& b) { return b->sprite.visible != 0; }));
}

// ---- start ----------------------------------------------------------------------------------

void CBreakOut::Load() {
  CCanvas* c = backCanvas;

  namespace files = assets::breakout;
  ballTemplate_.AddFrames(files::kBall.pattern, c, 1, kBallFrameMs);
  for (size_t i = 0; i < padImages_.size(); ++i) padImages_[i].AddFrame(files::kPads[i], c, 1, 0);
  pad_.ShareFrames(padImages_[0]);
  for (size_t i = 0; i < glyphs_.size(); ++i) glyphs_[i].AddFrame(files::kPickups[i], c, 1, 0);

  lowBorder_.AddFrame(files::kLowBorder, c, 1, 0);
  lowBorder_.SetPosition(0, kFloorY);
  for (CSprite* frame : {&scoreFrame_, &highScoreFrame_}) {
    frame->AddFrame(files::kScoreFrame, c, 1, 0);
    frame->SetCanvas(c);
    frame->SetFont(kFrameFontSize, kBold);
    frame->SetTextColour(kBlack);
  }
  for (assets::Path frame : files::kMusicButton) musicButton_.AddFrame(frame, c, 1, 0);
  musicButton_.SetFrame(1);
  stopButton_.AddFrame(assets::buttons::kStop, c, 1, 0);
  stopButton_.SetPosition(10, 10);
  highScoreBackground_.AddFrame(files::kHighScoreBackground, c, 1, 0);
  highScoreBackground_.SetPosition(0, 0);
  tooltip::SetUp(toolTip_, c, L"");
  toolTip_.visible = 0;
  PlaceFrames();

  hitSounds_.OpenAll(files::kHits.pattern);
  padSound_.Open(files::kPadSound);
  wallSound_.Open(files::kWallSound);
  pickupSound_.Open(files::kPickupSound);
  lostBallSound_.Open(files::kLostBallSound);
  lostGameSound_.Open(files::kLostGameSound);
  music_.Open(files::kMusic);

  score_ = 0;
  SetScoreText();
  LoadSounds();
  PlayIntroMusic();

  const int day = profile ? profile->LatestGameDay() : 0;
  week_ = WeekOfDay(day);
  if (profile) {
    highScore_ = *std::max_element(profile->rewardScores.begin(), profile->rewardScores.end());
    const reward::BallPurchase bought = reward::BuyBalls(profile->points);
    lives_ = bought.balls;
    profile->points = bought.pointsLeft;
  }
  highScoreFrame_.SetTextInt(highScore_);
  highScoreFrame_.CentreTextOnSprite();

  NewBall(true);
}

void CBreakOut::PlaceFrames() {
  scoreFrame_.SetPosition(kScoreCentreX - scoreFrame_.width / 2,
                          kFramesCentreY - scoreFrame_.height / 2);
  highScoreFrame_.SetPosition(kBestCentreX - highScoreFrame_.width / 2,
                              kFramesCentreY - highScoreFrame_.height / 2);
  musicButton_.SetPosition(kMusicRight - musicButton_.width,
                           lowBorder_.CentreY() - musicButton_.height / 2);
}

void CBreakOut::SetScoreText() {
  scoreFrame_.SetTextInt(score_);
  scoreFrame_.CentreTextOnSprite();
}

// ---- balls, levels ----------------------------------------------------------------------------

void CBreakOut::NewBall(bool load) {
  ShowPointer(1);
  if (lives_ <= 0) {
    KeepScore();
    EnterHighScore();
    return;
  }
  playPhase_ = BrickPhase::OnPad;
  if (load) {
    LoadLevel();
    speed_ = static_cast<float>(level_ + 2) * 25.0f;
  }
  pad_.visible = 1;
  pad_.SetPosition(400 - pad_.width / 2, kPadTop);
  for (auto& ball : balls_) ball->sprite.visible = 0;
  if (!balls_.empty()) {
    CSprite& first = balls_.front()->sprite;
    first.visible = 1;
    first.SetPosition(400, kPadTop - first.height);
    first.SetVelocity(0, 0);
    first.SetFrame(0);
  }
}

bool CBreakOut::LoadLevel() {
  std::vector<std::wstring> lines;
  const std::wstring path = LevelPath(level_);
  std::vector<std::unique_ptr<Brick>> bricks;
  if (ReadAllLines(path, lines)) {
    // The line end after the last line starts no line of its own.
    if (!lines.empty() && lines.back().empty()) lines.pop_back();
    bricks = ReadBricks(lines);
  }
  // A level without a brick could never be cleared: it counts as missing.
  if (bricks.empty()) {
    if (level_ != 1) {
      level_ = 1;  // past the week's last level: the week starts over
      return LoadLevel();
    }
    if (profile)
      dialogs::Tell(profile->language.GetText(txt::kTitle), L"Level missing: " + path, true);
    SwitchTo(kMenuScene);
    return false;
  }
  background.Release();
  if (!lines[0].empty())
    background.AddFrame(assets::breakout::LevelPicture(lines[0]), backCanvas, 1, 0);
  background.SetPosition(0, 0);
  balls_.clear();
  bricks_ = std::move(bricks);
  drops_.clear();
  AddBall(0, 0, 0, 0);
  return true;
}

std::vector<std::unique_ptr<CBreakOut::Brick>> CBreakOut::ReadBricks(
    const std::vector<std::wstring>& lines) {
  // After the background, records of four lines: type, pick-up, x, y. An empty type line ends
  // them; a record cut short by the end of the file is left out.
  std::vector<std::unique_ptr<Brick>> bricks;
  for (size_t k = 1; k + 3 < lines.size() && !lines[k].empty(); k += 4) {
    const std::wstring& typeText = lines[k];
    auto found = brickImages_.find(typeText);
    if (found == brickImages_.end()) {
      auto image = std::make_unique<CSprite>();
      image->AddFrame(assets::breakout::BrickPicture(typeText), backCanvas, 1, 0);
      found = brickImages_.emplace(typeText, std::move(image)).first;
    }
    const CSprite& image = *found->second;
    if (image.FrameCount() == 0) {
      // Without its picture a brick has no size and could never be hit: it is left out, so
      // the level can still be cleared.
      plat::WarnOncePerKey(ReportKey(L"brick " + typeText),
                           "%s is missing; its bricks are left out",
                           plat::ToUtf8(assets::breakout::BrickPicture(typeText)).c_str());
      continue;
    }
    auto brick = std::make_unique<Brick>();
    brick->sprite.ShareFrames(image);
    brick->type = LeadingInt(typeText);
    brick->pickup = LeadingInt(lines[k + 1]);
    brick->sprite.SetPosition(static_cast<float>(LeadingInt(lines[k + 2])),
                              static_cast<float>(LeadingInt(lines[k + 3])));
    bricks.push_back(std::move(brick));
  }
  return bricks;
}

void CBreakOut::AddBall(float x, float y, float vx, float vy) {
  // Each ball is a separate allocation, so references to a ball stay valid when the list grows.
  auto ball = std::make_unique<Ball>();
  ball->sprite.ShareFrames(ballTemplate_);
  ball->sprite.SetPosition(x, y);
  ball->sprite.SetVelocity(vx, vy);
  balls_.push_back(std::move(ball));
}

void CBreakOut::KeepScore() {
  if (scoreKept_) return;
  scoreKept_ = true;
  const int day = profile ? profile->LatestGameDay() : 0;
  if (profile && day >= 1 && day <= CProfile::kMaxProgrammeDays)
    profile->rewardScores[static_cast<size_t>(day - 1)] = score_;
}

bool CBreakOut::AskStopGame() {
  // The balls were bought when the game began; what stopping costs is said before.
  const bool stop = dialogs::AskYesNo(Text(txt::kTitle), Text(txt::kBrickStopQuestion));
  if (stop) KeepScore();
  return stop;
}

void CBreakOut::EnterHighScore() {
  playPhase_ = BrickPhase::HighScore;
  CCanvas* c = backCanvas;
  auto label = [c](CSprite& s, const std::wstring& text, float x, float y) {
    s.SetCanvas(c);
    s.SetFont(kFrameFontSize, kBold);
    s.SetTextColour(kBlack);
    s.SetText(text);
    s.SetTextPosition(x, y);
  };
  const CLanguage* language = profile ? &profile->language : nullptr;
  lostUntil_ = 0;
  // The table says what it is and how to go on.
  tableTitle_.Set(c, language ? language->GetText(txt::kBestDaysTitle) : L"", kTitleWidth,
                  CLabel::Style{.size = 26, .colour = kWhite});
  tableTitle_.CentreOn(400, kTitleMiddle - tableTitle_.Height() * 0.5f);
  goOn_.Set(c, language ? language->GetText(txt::kGoOn) : L"", kTitleWidth,
            CLabel::Style{.size = 20, .bold = 0, .colour = kWhite});
  goOn_.CentreOn(400, kGoOnTop);
  const unsigned texts[kTableColumns] = {txt::kPlace, txt::kScore, txt::kScoreDay};
  for (size_t i = 0; i < headings_.size(); ++i)
    label(headings_[i], language ? language->GetText(texts[i]) : L"", kColumnX[i], kTableTop);
  const float lineHeight = headings_[0].textHeight;

  // The days by score, highest first; among equal scores the later day first.
  struct Entry {
    int score, day;
  };
  std::vector<Entry> entries;
  if (profile) {
    for (int d = 0; d < static_cast<int>(profile->rewardScores.size()); ++d)
      entries.push_back({profile->rewardScores[static_cast<size_t>(d)], d});
  }
  std::stable_sort(entries.begin(), entries.end(), [](const Entry& a, const Entry& b) {
    return a.score != b.score ? a.score > b.score : a.day > b.day;
  });
  const int today = profile ? profile->LatestGameDay() - 1 : -1;
  for (int i = 0; i < kTableRows; ++i) {
    TableRow& row = table_[static_cast<size_t>(i)];
    const float y = kTableTop + lineHeight + 5 + static_cast<float>(i) * (lineHeight + 10);
    const bool shown = static_cast<size_t>(i) < entries.size();
    const Entry e = shown ? entries[static_cast<size_t>(i)] : Entry{0, -1};
    label(row.cells[0], std::to_wstring(i + 1), kColumnX[0], y);
    label(row.cells[1], e.score > 0 ? std::to_wstring(e.score) : L"-", kColumnX[1], y);
    label(row.cells[2], e.score > 0 ? std::to_wstring(e.day + 1) : L"-", kColumnX[2], y);
    row.marked = shown && e.day == today;
  }
}

// ---- the pass ---------------------------------------------------------------------------------

void CBreakOut::Step() {
  if (playPhase_ == BrickPhase::HighScore) return;
  CGameBase::Step();
  if (playPhase_ == BrickPhase::LevelDone) {
    if (plat::ClockPast(pauseUntil_)) {
      level_ += 1;
      NewBall(true);
    }
    return;
  }
  if (resumeMotion_) ResumeMotion();
  for (auto& drop : drops_) {
    CSprite& s = drop->sprite;
    s.Advance();
    if (s.y > kDropLowest) {
      // Missed: it stays out of sight, and still (a pick-up falling there would keep the loop
      // from ever resting).
      s.y = kDropOutOfSight;
      s.SetVelocity(0, 0);
    }
  }
  CatchDrop();
  for (size_t i = 0; i < balls_.size(); ++i) {
    if (balls_[i]->sprite.visible) StepBall(*balls_[i]);
  }
  UpdatePointer();
  if (playPhase_ == BrickPhase::LifeLost && plat::ClockPast(pauseUntil_))
    playPhase_ = BrickPhase::NextBall;
  else if (playPhase_ == BrickPhase::NextBall && plat::ClockPast(pauseUntil_))
    NewBall(false);
}

void CBreakOut::ResumeMotion() {
  resumeMotion_ = false;
  pad_.Timer().Resume();
  for (auto& drop : drops_) drop->sprite.Timer().Resume();
  for (auto& ball : balls_) ball->sprite.Timer().Resume();
}

void CBreakOut::StepBall(Ball& ball) {
  CSprite& s = ball.sprite;
  s.Advance();
  if (playPhase_ != BrickPhase::InPlay) return;
  const float vx0 = s.velocityX, vy0 = s.velocityY;
  // Each edge writes the whole velocity from the one before this step's collisions.
  if (s.x < 0) {
    s.SetVelocity(-vx0, vy0);
    s.x = 0;
    wallSound_.Play(0);
  }
  if (s.x + s.width > kFieldWidth) {
    s.SetVelocity(-vx0, vy0);
    s.x = kFieldWidth - s.width;
    wallSound_.Play(0);
  }
  if (s.y < 0) {
    s.SetVelocity(vx0, -vy0);
    s.y = 0;
    wallSound_.Play(0);
  }
  if (s.y > kFloorY) {
    s.SetVelocity(0, 0);
    s.visible = 0;
    s.SetPosition(800, 600);
    const bool anyAlive = std::any_of(balls_.begin(), balls_.end(),
                                      [](const auto& b) { return b->sprite.visible != 0; });
    std::wstring lost = profile ? profile->language.GetText(txt::kBallLost) : L"";
    if (anyAlive) {
      lostBallSound_.Play(0);
      lostUntil_ = Now() + kLostWordsMs;
    } else {
      lives_ -= 1;
      playPhase_ = BrickPhase::LifeLost;
      pauseUntil_ = Now() + kPauseMs;
      lostGameSound_.Play(0);
      lostUntil_ = pauseUntil_;
      if (profile)
        lost += L"\n" + profile->language.GetText(txt::kBallsLeft) + std::to_wstring(lives_);
    }
    lostWords_.Set(backCanvas, lost, kTitleWidth,
                   CLabel::Style{.size = 26, .plate = CLabel::kPaper, .plateBorder = CLabel::kInk});
    lostWords_.CentreOn(400, kLostWordsTop);
    return;
  }
  IntRect overlap;
  if (s.Intersects(pad_, overlap)) {
    // The bounce angle depends only on where the ball meets the pad.
    const float h = (s.CentreX() - pad_.CentreX()) / (pad_.width / 2);
    const float vx = h > 0 ? (h + 1) * speed_ : (h - 1) * speed_;
    s.SetVelocity(vx, -vy0);
    s.y = pad_.y - s.height - 1;
    padSound_.Play(0);
  }
  for (auto& brick : bricks_) {
    if (!brick->sprite.visible || !s.Intersects(brick->sprite, overlap)) continue;
    HitBrick(ball, *brick, overlap);
    break;  // one brick a step
  }
}

void CBreakOut::HitBrick(Ball& ball, Brick& brick, const IntRect& overlap) {
  CSprite& s = ball.sprite;
  const int w = overlap.right - overlap.left, h = overlap.bottom - overlap.top;
  if (!ball.pierce) {
    if (w < h)
      s.velocityX = -s.velocityX;  // from the side
    else if (w > h)
      s.velocityY = -s.velocityY;  // from above or below
  }
  if (brick.pickup >= 1 && brick.pickup <= kPickupTypes) {
    auto drop = std::make_unique<Drop>();
    drop->type = brick.pickup;
    drop->sprite.ShareFrames(glyphs_[static_cast<size_t>(brick.pickup - 1)]);
    drop->sprite.SetPosition(brick.sprite.x, brick.sprite.y);
    drop->sprite.SetVelocity(0, kDropSpeed);
    drops_.push_back(std::move(drop));
  }
  brick.sprite.visible = 0;
  s.velocityY *= kBrickSpeedUp;
  if (static_cast<int>(std::fabs(s.velocityY)) > static_cast<int>(kTopSpeed)) {
    s.SetFrame(1);
    s.velocityY = std::copysign(kTopSpeed, s.velocityY);
  }
  score_ += kPointsPerBrick;
  SetScoreText();
  hitSounds_.Play(brick.type);
  if (AliveBricks() == 0) {
    playPhase_ = BrickPhase::LevelDone;
    pauseUntil_ = Now() + kPauseMs;
  }
}

void CBreakOut::CatchDrop() {
  pad_.Advance();
  IntRect overlap;
  for (auto& drop : drops_) {
    if (!drop->sprite.Intersects(pad_, overlap)) continue;
    ApplyDrop(*drop);
    // The drop stays in the list until the next level, so it is moved off the pad and stopped;
    // left in place, it would take effect again on the next pass.
    drop->sprite.SetPosition(800, 600);
    drop->sprite.SetVelocity(0, 0);
    pickupSound_.Play(0);
    break;  // one a pass
  }
}

void CBreakOut::ApplyDrop(const Drop& drop) {
  switch (drop.type) {
    case kLargePad:
      pad_.ShareFrames(padImages_[1]);
      break;
    case kSmallPad:
      pad_.ShareFrames(padImages_[2]);
      break;
    case kFaster:
    case kSlower: {
      // The two factors do not cancel out: 100 becomes 115 and then 103.5. Lost balls have zero
      // speed and stay at rest.
      const float f = drop.type == kFaster ? kFasterFactor : kSlowerFactor;
      for (auto& ball : balls_)
        ball->sprite.SetVelocity(ball->sprite.velocityX * f, ball->sprite.velocityY * f);
      break;
    }
    case kExtraBall:
      // The new ball starts just above the pad, under the caught drop, and flies up to the right
      // at the launch speed, (75, -150) at level 1.
      AddBall(drop.sprite.x + 1, kPadTop - ballTemplate_.height - 1, speed_, -2 * speed_);
      break;
    case kFireBall:
      for (auto& ball : balls_) {
        CSprite& s = ball->sprite;
        const int alive = s.visible;
        s.SetFrame(1);
        s.StartAnimation(1, 0, 0, 0, 1, 0);
        s.visible = alive;  // starting the animation shows a sprite; a lost ball stays lost
        ball->pierce = true;
      }
      break;
    default:
      break;
  }
}

// ---- input ----------------------------------------------------------------------------------

void CBreakOut::UpdatePointer() {
  CGameBase::UpdatePointer();
  // A pointer outside the field leaves the pad where it is. Inside, the pad is centred on the
  // pointer and kept one pixel off the edge: a pad 100 wide with the pointer at 30 would start at
  // -20 and is put at 1.
  if (pointerX >= 0 && pointerX <= static_cast<int>(kFieldWidth)) {
    float x = static_cast<float>(pointerX) - pad_.width / 2;
    if (x < 0) x = 1;
    if (x + pad_.width > kFieldWidth) x = kFieldWidth - pad_.width - 1;
    pad_.x = x;
  }
  // Until the launch the balls ride on the pad. Hidden ones are moved too, which does not show.
  if (playPhase_ == BrickPhase::OnPad) {
    for (auto& ball : balls_) {
      CSprite& s = ball->sprite;
      s.SetPosition(pad_.x + pad_.width / 2 - s.width / 2, pad_.y - s.height);
    }
  }
}

void CBreakOut::PointerMoved(int x, int y) {
  UpdatePointer();  // the pad goes to the pointer first, so that the tip leaves it free
  toolTip_.visible = 0;
  if (profile) {
    // Beside its frame, clear of the other frame, the buttons and the pad (which follows the
    // pointer, so it stands over the frame now).
    auto show = [&](unsigned text, const CSprite& frame, const CSprite& other) {
      toolTip_.SetText(profile->language.GetText(text));
      // Over the table, clear of its title too.
      const tooltip::Area title =
          playPhase_ == BrickPhase::HighScore ? tableTitle_.Box() : tooltip::Area{};
      const tooltip::Area others[] = {tooltip::HitArea(other), tooltip::HitArea(musicButton_),
                                      tooltip::HitArea(stopButton_), tooltip::HitArea(pad_), title};
      static constexpr tooltip::Side kSides[] = {tooltip::Side::Above, tooltip::Side::Right,
                                                 tooltip::Side::Left, tooltip::Side::Below};
      tooltip::Place(toolTip_, tooltip::HitArea(frame), others, kSides);
      toolTip_.visible = 1;
    };
    // The score is this game's, not the points of the memory games.
    const bool field = playPhase_ != BrickPhase::HighScore;  // the table covers the frames
    if (field && Option(opt::showScore) && scoreFrame_.HitTest(x, y))
      show(txt::kTipBrickScore, scoreFrame_, highScoreFrame_);
    if (field && highScoreFrame_.FrameCount() > 0 && highScoreFrame_.HitTest(x, y))
      show(txt::kTipBestScore, highScoreFrame_, scoreFrame_);
    const bool stopShown = playPhase_ == BrickPhase::OnPad || playPhase_ == BrickPhase::HighScore;
    if (stopShown && stopButton_.HitTest(x, y)) show(txt::kTipBrickStop, stopButton_, pad_);
    if (playPhase_ == BrickPhase::OnPad && musicButton_.HitTest(x, y))
      show(txt::kTipMusic, musicButton_, highScoreFrame_);
  }
}

void CBreakOut::PointerPressed(int x, int y) {
  if (playPhase_ == BrickPhase::OnPad && stopButton_.HitTest(x, y)) {
    if (AskStopGame()) SwitchTo(kMenuScene);
    resumeMotion_ = true;
    return;
  }
  if (playPhase_ == BrickPhase::HighScore) {
    SwitchTo(kMenuScene);
    return;
  }
  if (musicButton_.HitTest(x, y)) {
    musicOn_ = !musicOn_;
    musicButton_.SetFrame(musicOn_ ? 1 : 0);
    if (musicOn_)
      music_.PlayLooped();
    else
      music_.StopAll();
    return;
  }
  if (playPhase_ == BrickPhase::OnPad) {
    if (!balls_.empty()) balls_.front()->sprite.SetVelocity(speed_, -2 * speed_);
    ShowPointer(0);
    Sounds().introMusic.StopAll();
    if (musicOn_ && !music_.IsPlaying(0)) music_.PlayLooped();
    playPhase_ = BrickPhase::InPlay;
  }
}

void CBreakOut::KeyPressed(plat::Key key) {
  if (key == plat::Key::Escape) {
    ShowPointer(1);
    if (AskStopGame()) SwitchTo(kMenuScene);
    resumeMotion_ = true;
    return;
  }
  if (!gDebug) return;
  switch (key) {
    case plat::Key::F1:
      lives_ += 1;
      break;
    case plat::Key::F2:  // the table, without storing the score
      scoreKept_ = true;
      EnterHighScore();
      break;
    case plat::Key::KeypadPlus:
    case plat::Key::KeypadMinus:
      level_ += key == plat::Key::KeypadPlus ? 1 : -1;
      NewBall(true);
      break;
    default:
      break;
  }
}

// ---- drawing ----------------------------------------------------------------------------------

void CBreakOut::Draw() {
  background.Draw();
  lowBorder_.Draw();
  scoreFrame_.Draw();
  scoreFrame_.DrawText();
  highScoreFrame_.Draw();
  highScoreFrame_.DrawText();
  pad_.Draw();
  if (playPhase_ == BrickPhase::OnPad) musicButton_.Draw();
  for (auto& brick : bricks_) brick->sprite.Draw();
  for (auto& drop : drops_) drop->sprite.Draw();
  for (auto& ball : balls_) ball->sprite.Draw();
  // The balls still to come, beside each other between the score frames.
  const float w = ballTemplate_.width;
  const float firstX = 400 - static_cast<float>(lives_) * w / 2;
  ballTemplate_.SetFrame(0);
  for (int i = 0; i < lives_ - 1; ++i)
    ballTemplate_.DrawAt(firstX + static_cast<float>(i) * w,
                         kFramesCentreY - ballTemplate_.height / 2);
  if (LostWordsShown()) lostWords_.Draw();
  if (playPhase_ == BrickPhase::HighScore) {
    highScoreBackground_.Draw();
    tableTitle_.Draw();
    goOn_.Draw();
    for (CSprite& heading : headings_) heading.DrawText();
    for (TableRow& row : table_) {
      for (CSprite& cell : row.cells) cell.DrawText();
      if (row.marked) {
        const CSprite& day = row.cells[2];
        ballTemplate_.DrawAt(day.textX + day.textWidth + 5, day.textY);
      }
    }
  }
  if (playPhase_ == BrickPhase::OnPad || playPhase_ == BrickPhase::HighScore) stopButton_.Draw();
  if (toolTip_.visible) tooltip::Draw(toolTip_);  // last, so that nothing covers it
  Present();
}
