#include "screens/select_game.h"

#include "game/scene_ids.h"
#include "media/asset_table.h"
#include "media/dialogs.h"
#include "media/label.h"
#include "media/language.h"
#include "platform/platform.h"
#include "profile/profile.h"

namespace {

constexpr uint32_t kBackground = 0xFF4069B0;
constexpr float kBoxScale = 0.8f;
// The grid from (150, 56), its rows 30 pixels apart: under each box stands its game's name,
// over the grid the line that says what the screen shows.
constexpr float kGridX = 150, kGridY = 56, kGapX = 40, kGapY = 30;
constexpr float kNameGap = 1, kNameWidth = 176;
// The name of a game left out stands on grey, as its picture does.
constexpr uint32_t kLeftOutPlate = 0xFFD3D3D3;
constexpr float kHintLeft = 84, kHintRight = 790, kHintTop = 6;
// Spoken words shown over the line at the top, between the stop button and the right edge.
constexpr float kCaptionsGap = 6, kCaptionsEdge = 8, kCaptionsShadow = 3;

}  // namespace

CSelectGame::CSelectGame() : CSceneBase(kSelectGameScene) {}

// Without a profile no game counts as taking part, so the boxes then show frame 1 and Draw needs
// no null check.
bool CSelectGame::Enabled(int g) const {
  return profile && games::IsTrained(g) &&
         profile->language.options[static_cast<size_t>(opt::gameEnabled(g))] != 0;
}

int CSelectGame::BoxFrame(int g) const {
  if (!Enabled(g)) return 1;
  return GameBox(g).hover ? 2 : 0;
}

void CSelectGame::Load() {
  stopButton_.AddFrame(assets::buttons::kStop, backCanvas, 1, 0);
  stopButton_.SetPosition(10, 20);
  // The games' pictures in the menu's grid, at their menu places, row by row.
  float x = kGridX, y = kGridY;
  for (int place = 0; place < games::kCount; ++place) {
    const int g = games::AtMenuPlace(place);
    CSprite& box = boxes_[static_cast<size_t>(g - games::kFirst)];
    // Shown smaller than drawn, so the frames are kept for scaling.
    for (int look = 0; look < assets::kGameIconLooks; ++look)
      box.AddFrame(assets::GameIcon(g, look), backCanvas, 0, 0);
    box.SetSize(box.imageWidth * kBoxScale, box.imageHeight * kBoxScale);
    box.SetPosition(x, y);
    x += box.width + kGapX;
    if ((place + 1) % games::kGridColumns == 0) {
      x = kGridX;
      y += box.height + kGapY;
    }
    itemGroup.Add(&box);
    CLabel& name = names_[static_cast<size_t>(g - games::kFirst)];
    name.Set(backCanvas, Text(txt::kFirstGameName + static_cast<unsigned>(g - games::kFirst)),
             kNameWidth, CLabel::Style{.plate = CLabel::kPaper, .maxLines = 1});
    name.PlaceUnder(tooltip::HitArea(box), kNameGap);
  }
  itemGroup.Add(&stopButton_);
  backWords_.Set(backCanvas, Text(txt::kWordBack), stopButton_.width + 2 * kGridX / 3,
                 CLabel::Style{.plate = CLabel::kPaper, .maxLines = 1});
  backWords_.PlaceUnder(tooltip::HitArea(stopButton_), kNameGap);
  hint_.Set(backCanvas, Text(txt::kChooseGamesHint), kHintRight - kHintLeft,
            CLabel::Style{.bold = 0, .plate = CLabel::kPaper});
  hint_.CentreOn((kHintLeft + kHintRight) * 0.5f, kHintTop + CLabel::kPlatePadY);
  StartIntroSpeech(kSelectGameScene);
}

void CSelectGame::Step() {
}

CaptionPlace CSelectGame::CaptionArea() const {
  const float left = stopButton_.x + stopButton_.width + kCaptionsGap;
  const float right = static_cast<float>(plat::kPictureWidth) - kCaptionsEdge;
  // The panel and its shadow end above the first row of games.
  return {left, 0, right - left, boxes_[0].y - kCaptionsShadow, 2};
}

void CSelectGame::Draw() {
  backCanvas->Clear(kBackground);
  for (int g = games::kFirst; g <= games::kLast; ++g) {
    CSprite& box = boxes_[static_cast<size_t>(g - games::kFirst)];
    box.SetFrame(BoxFrame(g));
    box.Draw();
    CLabel& name = names_[static_cast<size_t>(g - games::kFirst)];
    name.SetPlate(Enabled(g) ? CLabel::kPaper : kLeftOutPlate);
    name.Draw();
  }
  stopButton_.Draw();
  stopButton_.DrawHoverOutline();
  backWords_.Draw();
  hint_.Draw();
  Present();
}

void CSelectGame::PointerMoved(int x, int y) {
  stopButton_.hover = 0;
  for (CSprite& box : boxes_) box.hover = 0;
  bool hand = stopButton_.HitTestHover(x, y) != 0;
  for (CSprite& box : boxes_) hand = box.HitTestHover(x, y) || hand;
  plat::SetCursor(hand ? plat::Cursor::Hand : plat::Cursor::Arrow);
}

void CSelectGame::PointerPressed(int x, int y) {
  if (stopButton_.HitTest(x, y)) SwitchTo(kSettingsScene);
  if (!profile) return;
  for (int g = games::kFirst; g <= games::kLast; ++g) {
    if (!boxes_[static_cast<size_t>(g - games::kFirst)].HitTest(x, y)) continue;
    int& enabled = profile->language.options[static_cast<size_t>(opt::gameEnabled(g))];
    if (enabled != 0 && !dialogs::AskYesNo(profile->language.GetText(txt::kTitle),
                                           profile->language.GetText(txt::kTakeOutQuestion)))
      return;
    enabled = enabled != 0 ? 0 : 1;
    if (enabled != 0) {
      // Back in the programme, level with the game played furthest; saved at once, as nothing
      // may be played before the program ends, and the old counter would make the game due on
      // every day it was out.
      profile->dayCounter[static_cast<size_t>(g)] = profile->LatestGameDay();
      profile->SaveProfile(true, true, false);
    }
    return;
  }
}

void CSelectGame::KeyPressed(plat::Key key) {
  ScreenKey(key, kSettingsScene);
}
