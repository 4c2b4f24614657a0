// Sounds and speech of the games, and the position sets.
#include "game/game_base.h"
#include "game/scene.h"
#include "media/asset_table.h"
#include "media/language.h"
#include "media/random.h"
#include "platform/platform.h"
#include "platform/warn.h"
#include "profile/profile.h"

// Holds a game's sounds and speech, and the sets of item positions read from files. Sounds creates
// the shared GameSounds at first use, so the methods that reach it need no set-up call. LoadSounds
// opens music and effects, while LoadSpeech opens the spoken clips for the profile's language and
// registers them for captions. LoadPositionSets fills one list per item count in positionSets_,
// and ChoosePositionSet shuffles that list and hands out its front entry.
GameSounds& CGameBase::Sounds() {
  if (!sounds_) sounds_ = std::make_unique<GameSounds>();
  return *sounds_;
}

// Any direction other than 1 gives the forwards clip. The backwards one is opened only when
// LoadSpeech was called with hasBackwards.
CSound& CGameBase::Instruction() {
  GameSounds& s = Sounds();
  return direction == 1 ? s.instructionBackwards : s.instructionForwards;
}

std::wstring CGameBase::GameFolder() const {
  // Every game of the scene table has a folder of its own sounds and speech.
  if (!NamesGame(Id())) return {};
  return plat::FromUtf8(SceneFolderName(Id()));
}

void CGameBase::LoadSounds(const wchar_t* itemSound) {
  GameSounds& s = Sounds();
  if (const SceneFacts* scene = FindScene(Id()); scene && scene->HasIntroMusic())
    s.introMusic.Open(assets::sounds::IntroMusic(scene->folder));
  s.endMusic.OpenRandom(assets::sounds::kEndMusic);
  s.click.Open(assets::sounds::kClick);
  // A null itemSound makes the items use the click sound.
  s.item.Open(itemSound ? itemSound : assets::sounds::kClick);
  s.correct.Open(assets::sounds::kCorrect);
  s.wrong.Open(assets::sounds::kWrong);
}

void CGameBase::LoadSpeech(bool hasBackwards, bool hasNumbers) {
  GameSounds& s = Sounds();
  // Without a profile the speech falls back to English.
  const std::wstring language =
      profile ? profile->language.GetLanguageName() : std::wstring(L"english");
  const std::wstring folder = GameFolder();
  const auto speech = [&](assets::Path path) { return assets::ExpandPath(path, language, folder); };
  s.instructionForwards.Open(speech(assets::speech::kInstructionForwards));
  if (Option(opt::readySpeech))
    s.yourTurn.Open(speech(assets::speech::kYourTurn));
  else
    s.yourTurn.Open(assets::sounds::kYourTurn);
  s.wrongSpeech.OpenAll(speech(assets::speech::kWrong));
  s.wrongSpeech.Shuffle();
  if (Option(opt::rewardSpeech))
    s.reward.OpenAll(speech(assets::speech::kRewards));
  else
    s.reward.Open(assets::sounds::kEnd);
  s.reward.Shuffle();
  if (hasBackwards) s.instructionBackwards.Open(speech(assets::speech::kInstructionBackwards));
  if (hasNumbers) {
    s.numbers.CloseAll();
    s.numbers.OpenAll(speech(assets::speech::kNumbers));
  }
  // All six are watched, also those that were not opened in this call.
  for (CSound* spoken : {&s.instructionForwards, &s.instructionBackwards, &s.yourTurn,
                         &s.wrongSpeech, &s.reward, &s.numbers})
    WatchCaptions(*spoken);
}

void CGameBase::PlayIntroMusic() {
  if (Option(opt::introMusic)) Sounds().introMusic.Play(0);
}

// ---- position sets ------------------------------------------------------------------------

bool CGameBase::LoadPositionSets(int n, const std::wstring& folder, const std::wstring& file) {
  // The item count is itself the index into positionSets_, so entry 0 stays unused and n must be
  // below kPositionLists.
  if (n < 1 || n >= kPositionLists) return false;
  const std::wstring path = folder + std::to_wstring(n) + file;
  std::vector<PositionSet>& list = positionSets_[static_cast<size_t>(n)];
  const bool read = ReadPositionSets(path, n, list);
  if (!read || list.empty()) {
    plat::WarnOncePerKey(ReportKey(path), "%s: %s; the items are placed at random",
                         plat::ToUtf8(path).c_str(),
                         read ? "holds no position set" : "position file missing or unreadable");
  }
  // True means only that the file could be read. A readable file without sets also gives true, so
  // callers must still check the list.
  return read;
}

// Null means that no set is available for this count. Otherwise the pointer leads into
// positionSets_, and a later shuffle or reading of the same list changes what it shows.
const PositionSet* CGameBase::ChoosePositionSet(const assets::PositionFiles& field,
                                                bool everyRound) {
  const int n = static_cast<int>(items);
  if (n < 1 || n >= kPositionLists) return nullptr;
  // Unless everyRound is set, the file is read only when the item count differs from the length of
  // sequence. With 5 items and a sequence of 4 it is read; with 5 and 5 the list already held is
  // just shuffled again.
  if (everyRound || items != sequence.size()) LoadPositionSets(n, field.folder, field.file);
  std::vector<PositionSet>& list = positionSets_[static_cast<size_t>(n)];
  if (list.empty()) return nullptr;
  ShuffleEntries(list);
  return &list.front();
}
