// Sounds and speech of the games, the spoken introduction, and the position sets.
#include <cstdio>

#include "app/scene_table.h"
#include "game/game_base.h"
#include "game/intro_speech.h"
#include "media/language.h"
#include "media/random.h"
#include "platform/platform.h"
#include "profile/profile.h"

namespace {

constexpr int kIntroLetters = 13;  // "a" to "m"

}  // namespace

GameSounds& CGameBase::Sounds() {
  if (!sounds_) sounds_ = std::make_unique<GameSounds>();
  return *sounds_;
}

CSound& CGameBase::Instruction() {
  GameSounds& s = Sounds();
  return direction == 1 ? s.instructionBackwards : s.instructionForwards;
}

void CGameBase::LoadSounds(const std::wstring& folder) {
  GameSounds& s = Sounds();
  s.introMusic.Open(L"sfx/intro/" + folder + L".mp3");
  s.endMusic.OpenRandom(L"sfx/end/*.mp3");
  s.click.Open(L"sfx/click.wav");
  if (folder == L"sea")
    s.item.Open(L"sfx/sea/bubbles.wav");
  else if (folder == L"china")
    s.item.Open(L"sfx/china/lamp.wav");
  else
    s.item.Open(L"sfx/click.wav");
  s.correct.Open(L"sfx/correct.wav");
  s.wrong.Open(L"sfx/wrong.wav");
}

void CGameBase::LoadSpeech(const std::wstring& folder, bool hasBackwards, bool hasNumbers) {
  GameSounds& s = Sounds();
  const std::wstring speech =
      L"speech/" + (profile ? profile->language.GetLanguageName() : std::wstring(L"english")) +
      L"/";
  s.instructionForwards.Open(speech + folder + L"/instructionf.wav");
  if (Option(opt::readySpeech))
    s.yourTurn.Open(speech + L"state/yourturn.wav");
  else
    s.yourTurn.Open(L"sfx/yourturn.wav");
  s.wrongSpeech.OpenAll(speech + L"wrong/*.wav");
  s.wrongSpeech.Shuffle();
  if (Option(opt::rewardSpeech))
    s.reward.OpenAll(speech + L"rewards/*.wav");
  else
    s.reward.Open(L"sfx/end.wav");
  s.reward.Shuffle();
  if (hasBackwards) s.instructionBackwards.Open(speech + folder + L"/instructionr.wav");
  if (hasNumbers) {
    s.numbers.CloseAll();
    s.numbers.OpenAll(speech + L"numbers/*.wav");
  }
}

void CGameBase::PlayIntroMusic() {
  if (Option(opt::introMusic)) Sounds().introMusic.Play(0);
}

bool CGameBase::StartIntroSpeech(SceneId s) {
  if (!profile || static_cast<unsigned>(s) >= static_cast<unsigned>(kSceneCount)) return false;
  if (profile->name != profile->language.GetText(txt::kGuidedProfile)) return false;
  if (!introSpeech_) {
    introSpeech_ = std::make_unique<CIntroSpeech>(Now());
    int& visits = profile->sceneVisits[static_cast<size_t>(s)];
    const int letter = visits;
    if (visits < kIntroLetters) visits += 1;  // later visits stay silent; the count stops there
    if (letter >= 0 && letter < kIntroLetters) {
      const std::wstring folder = plat::FromUtf8(SceneFolderName(s));
      introSpeech_->Open(L"speech/" + profile->language.GetLanguageName() + L"/intro/" + folder +
                         L"/" + static_cast<wchar_t>(L'a' + letter) + L"*.wav");
    }
    introSpeechStarted = 1;
  }
  return true;
}

// ---- position sets ------------------------------------------------------------------------

bool CGameBase::LoadPositionSets(int n, const std::wstring& folder, const std::wstring& file) {
  if (n < 1 || n >= kPositionLists) return false;
  const std::wstring path = folder + std::to_wstring(n) + file;
  std::vector<PositionSet>& list = positionSets_[static_cast<size_t>(n)];
  const bool read = ReadPositionSets(path, n, list);
  if ((!read || list.empty()) && reportedPositionFiles_.insert(path).second) {
    std::fprintf(stderr, "quillmere: %s: %s; the items are placed at random\n",
                 plat::ToUtf8(path).c_str(),
                 read ? "holds no position set" : "position file missing or unreadable");
  }
  return read;
}

const PositionSet* CGameBase::ChoosePositionSet(const std::wstring& folder,
                                                const std::wstring& file, bool reload) {
  const int n = static_cast<int>(items);
  if (n < 1 || n >= kPositionLists) return nullptr;
  if (reload) LoadPositionSets(n, folder, file);
  std::vector<PositionSet>& list = positionSets_[static_cast<size_t>(n)];
  if (list.empty()) return nullptr;
  ShuffleEntries(list);
  return &list.front();
}
