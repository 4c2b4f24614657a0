#include "games/orchestra.h"

#include <algorithm>
#include <string>
#include <vector>

#include "game/frame_flags.h"
#include "game/scene_ids.h"
#include "media/asset_table.h"
#include "media/random.h"
#include "media/text_ids.h"
#include "platform/platform.h"

namespace {

constexpr unsigned kFloor = 3, kCeiling = 9;
constexpr uint32_t kAfterTuneMs = 50;  // the next musician starts this long after a tune
constexpr float kEndPlayAlongS = 500;  // the stage plays along with the end music
constexpr int kPlaceProbe = 5;         // a musician stands at a place when this point
                                       // right of and below its corner is on the picture

}  // namespace

COrchestra::COrchestra() : CGameBase(kOrchestraScene, {.rule = txt::kRuleOrchestra}) {
  for (int p = 0; p < kPlayers; ++p) order_[static_cast<size_t>(p)] = p;
}

void COrchestra::Load() {
  background.AddFrame(assets::orchestra::kBackground, backCanvas, 1, 0);
  for (int b = 0; b < kPlayers; ++b) {
    const size_t i = static_cast<size_t>(b);
    players_[i].AddFrames(assets::orchestra::kPlayers[i].pattern, backCanvas, 1, kFrameMs);
    tunes_[i].Open(assets::orchestra::kTunes[i]);
  }
  LoadSounds();
  LoadSpeech(false, false);
  PlayIntroMusic();

  EnterGame(kFloor, kCeiling);
  // The stage starts with five, seven or nine musicians by the training level, and is large
  // enough for the players of a round.
  visible = StartLevelIs(L"1") ? 5 : StartLevelIs(L"2") ? 7 : StartLevelIs(L"3") ? 9 : 0;
  if (items > visible) visible = items <= 7 ? 7 : 9;
  FinishLoad();
}

void COrchestra::DealPlaces() {
  std::vector<int> order(kPlayers);
  for (int p = 0; p < kPlayers; ++p) order[static_cast<size_t>(p)] = p;
  ShuffleEntries(order);
  for (int p = 0; p < kPlayers; ++p) {
    const int b = order[static_cast<size_t>(p)];
    order_[static_cast<size_t>(p)] = b;
    players_[static_cast<size_t>(b)].SetPosition(
        static_cast<float>(kPlaces[static_cast<size_t>(p)].x),
        static_cast<float>(kPlaces[static_cast<size_t>(p)].y));
  }
}

void COrchestra::NewRound() {
  if (!BeginNewRound()) {
    // The whole stage plays along with the end music until the scene ends.
    const float musicS = static_cast<float>(Sounds().endMusic.GetLength(0) / 1000);
    for (CSprite& player : players_) player.StartAnimation(1, 0, 0, 1, 1, kEndPlayAlongS + musicS);
    return;
  }
  const assets::PositionFiles& field = assets::orchestra::kPositions;
  const PositionSet* set = ChoosePositionSet(field);
  // The set names the musicians in the order they play; a broken entry (no such musician, or
  // one already playing) is replaced, so every musician of a round is a different one.
  sequence = UsablePlaces(set, set ? set->size() : items, kPlayers);

  DealPlaces();
  for (CSprite& player : players_) player.visible = 0;
  unsigned shown = 0;
  for (int b : sequence) {
    players_[static_cast<size_t>(b)].visible = 1;
    ++shown;
  }
  // Distractors fill the stage up to `visible`, in the order of the places dealt.
  for (int p = 0; p < kPlayers && shown < visible; ++p) {
    CSprite& player = players_[static_cast<size_t>(order_[static_cast<size_t>(p)])];
    if (player.visible) continue;
    player.visible = 1;
    ++shown;
  }

  // Space visits the musicians on the stage in place order.
  itemGroup.Clear();
  for (const Place& place : kPlaces) {
    for (CSprite& player : players_)
      if (player.visible && player.HitTest(place.x + kPlaceProbe, place.y + kPlaceProbe))
        itemGroup.Add(&player);
  }
}

uint32_t COrchestra::Perform(int b) {
  CSound& tune = tunes_[static_cast<size_t>(b)];
  const int length = std::max(tune.GetLength(0), 0);
  // Whole seconds only, so the animation stops on a full cycle; a tune under a second leaves
  // the animation looping until it is stopped.
  players_[static_cast<size_t>(b)].StartAnimation(1, 0, 0, 1, 1, static_cast<float>(length / 1000));
  tune.Play(0);
  return static_cast<uint32_t>(length);
}

void COrchestra::AdvanceField() {
  for (CSprite& player : players_) player.Advance();
}

uint32_t COrchestra::PresentItem(int at, bool) {
  const int b = sequence[static_cast<size_t>(at)];
  const uint32_t length = Perform(b);
  SpotlightUntil(players_[static_cast<size_t>(b)], Now() + length);
  return length + kAfterTuneMs;
}

void COrchestra::EndPresentation() {
  FinishPresentation(false);  // the orchestra is always answered forwards
}

void COrchestra::RoundStarted() {
  for (CSprite& player : players_) player.StopAnimation();
}

bool COrchestra::ClickField(int x, int y) {
  for (int b = 0; b < kPlayers; ++b) {
    CSprite& player = players_[static_cast<size_t>(b)];
    if (!player.visible || !player.HitTest(x, y)) continue;
    if (Phase() == PHASE_ANSWER) {
      if (sequencePos >= SequenceLength()) break;
      if (b == sequence[static_cast<size_t>(sequencePos)]) {
        AnswerCorrect(player);
        player.StartAnimation(0, 0, 0, 1, 1, 0);  // one pass, back to rest
      } else {
        AnswerWrong(player);
      }
    } else if (gDebug) {
      Perform(b);  // listen to a musician outside the answer, without judgement
    }
  }
  return true;
}

const CSprite* COrchestra::Playing() const { return Spotlit(); }

const CSprite* COrchestra::ExpectedItem() const {
  if (sequencePos < 0 || sequencePos >= SequenceLength()) return nullptr;
  return &players_[static_cast<size_t>(sequence[static_cast<size_t>(sequencePos)])];
}

bool COrchestra::RaiseLevel() {
  // A full stage grows by two musicians before the round can grow beyond it.
  if ((items == 5 && visible == 5) || (items == 7 && visible == 7)) visible += 2;
  items = std::min(items + 1, visible);
  return true;
}

void COrchestra::UpdatePointer() {
  CGameBase::UpdatePointer();
  HandOverVisible(players_);
}

void COrchestra::Draw() {
  background.Draw();
  DrawSpotlight();
  for (CSprite& player : players_) player.Draw();
  DrawChrome();
  Present();
}
