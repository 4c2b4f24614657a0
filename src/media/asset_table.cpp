#include "media/asset_table.h"

#include <algorithm>
#include <cstddef>
#include <span>

namespace assets {

namespace {

void ReplaceAll(std::wstring& text, std::wstring_view from, std::wstring_view to) {
  for (size_t at = text.find(from); at != std::wstring::npos; at = text.find(from, at + to.size())) {
    text.replace(at, from.size(), to);
  }
}

// Files and sets per scene. Game pictures are loaded by index, so their tables are spelled out.
constexpr Path kLoginFiles[] = {login::kWindow, login::kEnd, login::kExport, login::kSelected,
                                login::kDefaultPicture};
constexpr PathSet kLoginSets[] = {{login::kHelp, login::kHelpClips}};

constexpr Path kPasswordFiles[] = {splash::kBackground, enterpassword::kBackground};

constexpr Path kMenuFiles[] = {
    menu::kBackground, menu::kRewardBox, menu::kDayLine, menu::kComplete, menu::kPlayed,
    buttons::kStop, buttons::kOptions, settings::kButtons[1], settings::kButtons[2],
};

constexpr Path kResultsFiles[] = {
    results::kBackground, results::kStar, results::kBall, buttons::kStop, buttons::kStart[0],
    buttons::kStart[1], kDirection[0], kDirection[1], sounds::kClick,
};

constexpr Path kStatsFiles[] = {
    buttons::kStop, buttons::kSave, buttons::kPrint, buttons::kWeek[0], buttons::kWeek[1],
    buttons::kStatType[0], buttons::kStatType[1], stats::kCorrectBar, stats::kWrongBar,
    stats::kYesterday, stats::kToday, sounds::kClick,
};

// The common game screen: chrome, sounds and speech of the game base, for every game (the
// borders and the intro music are added by the scene table).
constexpr Path kGameFiles[] = {
    kDirection[0], kDirection[1], buttons::kHelpSmall, chrome::kScoreStone, buttons::kStart[0],
    buttons::kStart[1], buttons::kStop, chrome::kSpotlight,
    sounds::kClick, sounds::kCorrect, sounds::kWrong, sounds::kStart, sounds::kEnd,
    sounds::kYourTurn, speech::kYourTurn,
};
constexpr PathSet kGameSets[] = {
    {chrome::kRoundLights, 4}, {chrome::kShowCorrect, 2}, {chrome::kPhaseSigns, 5},
    {chrome::kAnswerMarks, 2}, {sounds::kEndMusic, 2},
    {speech::kRewards, 6},     {speech::kWrong, 4},       {speech::kNumbers, 10},
};

// ---- The games: their lists are joined from the tables of asset_table.h, so that every path
// a game takes from there is checked against the data.
template <typename T, size_t... N>
constexpr auto Join(const std::array<T, N>&... parts) {
  std::array<T, (N + ...)> all{};
  size_t at = 0;
  ((std::copy(parts.begin(), parts.end(), all.begin() + static_cast<std::ptrdiff_t>(at)),
    at += N),
   ...);
  return all;
}

template <size_t K, size_t N>
constexpr std::array<Path, K * N> Flat(const std::array<std::array<Path, K>, N>& grid) {
  std::array<Path, K * N> all{};
  for (size_t i = 0; i < N; ++i)
    for (size_t k = 0; k < K; ++k) all[i * K + k] = grid[i][k];
  return all;
}

template <typename... T>
constexpr auto List(T... items) {
  return std::array{items...};
}

// Screens with a spoken introduction for the guided profile: a first visit, then reminders.
constexpr auto kIntros = List(PathSet{L"speech/{lang}/intro/{folder}/a*.wav", 2},
                              PathSet{L"speech/{lang}/intro/{folder}/b*.wav", 1},
                              PathSet{L"speech/{lang}/intro/{folder}/c*.wav", 1});
// The menu: its introduction and the reward box's further frames.
constexpr auto kMenuSets =
    Join(kIntros, List(PathSet{menu::kRewardBoxFrames, 1}, PathSet{menu::kInvitation, 2}));
constexpr auto kBothInstructions =
    List(speech::kInstructionForwards, speech::kInstructionBackwards);

constexpr auto kChinaFiles = Join(List(china::kBackground, china::kLine, china::kLampSound),
                                  Flat(china::kLamps), china::kProps, kBothInstructions);
constexpr PositionFiles kChinaPositions[] = {china::kFourPlaces, china::kEightPlaces};

constexpr auto kHouseFiles = Join(List(house::kBackground), kBothInstructions);
constexpr auto kHouseSets = Join(List(house::kWindow), kIntros);
constexpr PositionFiles kHousePositions[] = {house::kSixWindows, house::kNineWindows};

constexpr auto kBlocksFiles =
    Join(List(blocks::kBackground, blocks::kSmallBackground), kBothInstructions);
constexpr auto kBlocksSets = Join(List(blocks::kLetters), kIntros);

constexpr auto kOrchestraFiles =
    Join(List(orchestra::kBackground, speech::kInstructionForwards), orchestra::kTunes);
constexpr auto kOrchestraSets = Join(orchestra::kPlayers, kIntros);
constexpr PositionFiles kOrchestraPositions[] = {orchestra::kPositions};

constexpr auto kSeaFiles = List(sea::kBackground, sea::kBubbleSound, speech::kInstructionForwards);
constexpr auto kSeaSets =
    Join(sea::kFish, sea::kLitFish, List(sea::kBubbles, sea::kShowCorrect), kIntros);

constexpr auto kPianoFiles = Join(List(piano::kBackground, piano::kKeyMap), piano::kKeys,
                                  piano::kNotes, kBothInstructions);
constexpr PositionFiles kPianoPositions[] = {piano::kPositions};

constexpr auto kEgyptFiles = Join(List(egypt::kBackground), Flat(egypt::kGlyphs), kBothInstructions);

constexpr auto kShopFiles = Join(List(shop::kBackground), Flat(shop::kGarments), kBothInstructions);
constexpr auto kShopSets = Join(List(shop::kCurtain, shop::kColourNames), kIntros);
constexpr PositionFiles kShopPositions[] = {shop::kFiveGarments, shop::kTenGarments};

constexpr auto kSafariFiles =
    Join(List(safari::kBackground, speech::kInstructionForwards), safari::kCalls);
constexpr auto kSafariSets = Join(safari::kAnimals, kIntros);
constexpr PositionFiles kSafariPositions[] = {safari::kPositions};

// The brick game: its pictures and sounds, and the five levels of each of the five weeks.
#define QM_WEEK(w)                                                                       \
  L"data/breakout/week" #w "/01.bro", L"data/breakout/week" #w "/02.bro",                \
      L"data/breakout/week" #w "/03.bro", L"data/breakout/week" #w "/04.bro",            \
      L"data/breakout/week" #w "/05.bro", L"gfx/breakout/week" #w ".jpg"
constexpr Path kBreakOutLevels[] = {
    L"gfx/breakout/brick0.jpg", L"gfx/breakout/brick1.jpg", L"gfx/breakout/brick2.jpg",
    L"gfx/breakout/brick3.jpg", L"gfx/breakout/brick4.jpg", L"gfx/breakout/brick5.jpg",
    L"gfx/breakout/brick6.jpg", L"gfx/breakout/brick7.jpg",
    QM_WEEK(1), QM_WEEK(2), QM_WEEK(3), QM_WEEK(4), QM_WEEK(5),
};
#undef QM_WEEK
constexpr auto kBreakOutFiles =
    Join(breakout::kPads, breakout::kPickups, breakout::kMusicButton,
         List(breakout::kLowBorder, breakout::kScoreFrame, breakout::kHighScoreBackground,
              buttons::kStop, breakout::kPadSound, breakout::kWallSound, breakout::kPickupSound,
              breakout::kLostBallSound, breakout::kLostGameSound, breakout::kMusic),
         std::to_array(kBreakOutLevels));
constexpr auto kBreakOutSets = List(breakout::kBall, breakout::kHits);

// The number test: background, the end screen's panel, the nine buttons in two frames, its
// sounds and instructions, and the eighteen series (forwards spans 2-5, backwards 2-6, two
// trials each).
#define QM_SPAN(dir, s) L"data/testnumbers/" dir #s "a.txt", L"data/testnumbers/" dir #s "b.txt"
constexpr Path kNumberTestSeries[] = {
    QM_SPAN("fw", 1), QM_SPAN("fw", 2), QM_SPAN("fw", 3), QM_SPAN("fw", 4),
    QM_SPAN("bw", 1), QM_SPAN("bw", 2), QM_SPAN("bw", 3), QM_SPAN("bw", 4), QM_SPAN("bw", 5),
};
#undef QM_SPAN
constexpr auto kNumberTestFiles =
    Join(List(numbertest::kBackground, numbertest::kResults), Flat(numbertest::kButtons),
         List(sounds::kStart, sounds::kCorrect, sounds::kWrong, speech::kYourTurn),
         kBothInstructions, std::to_array(kNumberTestSeries));
constexpr PathSet kNumberTestSets[] = {
    {speech::kNumbers, 10},  // the file at place d speaks the digit d
    {speech::kRewards, 1},
};

constexpr auto kNewProfileFiles =
    Join(List(splash::kBackground, newprofile::kBackground), Flat(newprofile::kButtons));
constexpr auto kSettingsFiles =
    Join(List(settings::kBackground, settings::kOffMark, settings::kCredits, sounds::kClick),
         settings::kButtons, List(settings::kNewProgramme));

// What the frame itself loads: the window icon and the language texts.
constexpr Path kFrameFiles[] = {kWindowIcon, texts::kLanguageSetting, texts::kLanguage};

template <typename T>
std::vector<T> Of(std::span<const T> items) {
  return {items.begin(), items.end()};
}
std::vector<std::wstring> Paths(std::span<const Path> paths) {
  return {paths.begin(), paths.end()};
}
void Add(std::vector<std::wstring>& to, std::span<const Path> paths) {
  to.insert(to.end(), paths.begin(), paths.end());
}
std::wstring Wide(std::string_view ascii) { return {ascii.begin(), ascii.end()}; }

// The manifest entry of the scene `id`: its folder name and its own files.
SceneAssets Entry(SceneId id, std::span<const Path> files, std::span<const PathSet> sets = {},
                  std::span<const PositionFiles> positions = {}) {
  return {Wide(SceneFolderName(id)), Paths(files), Of(sets), Of(positions)};
}

std::vector<SceneAssets> BuildManifest() {
  std::vector<SceneAssets> all;
  all.push_back({L"frame", Paths(kFrameFiles), {}, {}});
  all.push_back({Wide(FirstScene().folder),
                 {splash::kBackground, splash::kTitle, sounds::IntroMusic(FirstScene().folder)},
                 {},
                 {}});
  all.push_back(Entry(kLoginScene, kLoginFiles, kLoginSets));
  all.push_back(Entry(kPasswordScene, kPasswordFiles));

  all.push_back(Entry(kNewProfileScene, kNewProfileFiles));

  // The menu and the game selection show every trained game's picture in all its looks; the
  // results and the statistics the due look of each game slot's, the program's mark too.
  SceneAssets menuScreen = Entry(kMenuScene, kMenuFiles, kMenuSets);
  menuScreen.files.push_back(sounds::IntroMusic(SceneFolderName(kMenuScene)));
  SceneAssets selectGame = Entry(kSelectGameScene, List(buttons::kStop), kIntros);
  for (int g = games::kFirst; g <= games::kLast; ++g) {
    for (int look = 0; look < kGameIconLooks; ++look) {
      menuScreen.files.push_back(GameIcon(g, look));
      selectGame.files.push_back(GameIcon(g, look));
    }
  }
  all.push_back(std::move(menuScreen));
  all.push_back(std::move(selectGame));

  all.push_back(Entry(kSettingsScene, kSettingsFiles, kIntros));

  SceneAssets resultsScreen = Entry(kResultScene, kResultsFiles);
  SceneAssets statsScreen = Entry(kStatScene, kStatsFiles, kIntros);
  for (int g = 0; g < games::kSlots; ++g) {
    resultsScreen.files.push_back(GameIcon(g, 0));
    statsScreen.files.push_back(GameIcon(g, 0));
  }
  all.push_back(std::move(resultsScreen));
  all.push_back(std::move(statsScreen));

  // The common game screen: the border of every framed scene and the intro music of every
  // game that has one, besides what the base loads for every game.
  SceneAssets game{L"game", {}, Of<PathSet>(kGameSets), {}};
  for (SceneId id : chrome::kBorderScenes) game.files.push_back(chrome::BorderPath(id));
  Add(game.files, kGameFiles);
  for (const SceneFacts& scene : kScenes)
    if (scene.IsGame() && scene.HasIntroMusic())
      game.files.push_back(sounds::IntroMusic(scene.folder));
  all.push_back(std::move(game));

  all.push_back(Entry(kChinaScene, kChinaFiles, kIntros, kChinaPositions));
  all.push_back(Entry(kEgyptScene, kEgyptFiles, kIntros));
  all.push_back(Entry(kShopScene, kShopFiles, kShopSets, kShopPositions));
  all.push_back(Entry(kSeaScene, kSeaFiles, kSeaSets));
  all.push_back(Entry(kSafariScene, kSafariFiles, kSafariSets, kSafariPositions));
  all.push_back(Entry(kOrchestraScene, kOrchestraFiles, kOrchestraSets, kOrchestraPositions));
  all.push_back(Entry(kPianoScene, kPianoFiles, kIntros, kPianoPositions));
  all.push_back(Entry(kHouseScene, kHouseFiles, kHouseSets, kHousePositions));
  all.push_back(Entry(kBlocksScene, kBlocksFiles, kBlocksSets));
  all.push_back(Entry(kBreakOutScene, kBreakOutFiles, kBreakOutSets));
  all.push_back(Entry(kNumberTestScene, kNumberTestFiles, kNumberTestSets));
  return all;
}

}  // namespace

std::wstring ExpandPath(std::wstring_view path, std::wstring_view language,
                        std::wstring_view folder) {
  std::wstring out(path);
  ReplaceAll(out, L"{lang}", language);
  ReplaceAll(out, L"{folder}", folder);
  return out;
}

std::wstring GameIcon(int game, int look) {
  std::wstring path = L"gfx/menu/game00a.png";
  path[13] = static_cast<wchar_t>(L'0' + game / 10 % 10);
  path[14] = static_cast<wchar_t>(L'0' + game % 10);
  path[15] = static_cast<wchar_t>(L'a' + look);
  return path;
}

std::wstring sounds::IntroMusic(std::string_view folder) {
  return L"sfx/intro/" + Wide(folder) + L".mp3";
}

std::wstring chrome::BorderPath(SceneId sceneId) {
  return L"gfx/interface/border" + std::to_wstring(sceneId) + L".png";
}

const std::vector<SceneAssets>& Manifest() {
  static const std::vector<SceneAssets> manifest = BuildManifest();
  return manifest;
}

}  // namespace assets
