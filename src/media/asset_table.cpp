#include "media/asset_table.h"

#include <algorithm>
#include <cstddef>

namespace assets {

namespace {

void ReplaceAll(std::wstring& text, std::wstring_view from, std::wstring_view to) {
  for (size_t at = text.find(from); at != std::wstring::npos; at = text.find(from, at + to.size())) {
    text.replace(at, from.size(), to);
  }
}

// Files and sets per scene. Game pictures are loaded by index, so their tables are spelled out.
constexpr Path kSplashFiles[] = {splash::kBackground, splash::kTitle, splash::kMusic};

constexpr Path kLoginFiles[] = {login::kWindow, login::kEnd, login::kExport, login::kSelected,
                                login::kDefaultPicture};
constexpr PathSet kLoginSets[] = {{login::kHelp, login::kHelpClips}};

constexpr Path kPasswordFiles[] = {splash::kBackground, enterpassword::kBackground};

constexpr Path kNewProfileFiles[] = {
    splash::kBackground, newprofile::kBackground,
    newprofile::kButtons[0][0], newprofile::kButtons[0][1], newprofile::kButtons[1][0],
    newprofile::kButtons[1][1], newprofile::kButtons[2][0], newprofile::kButtons[2][1],
    newprofile::kButtons[3][0], newprofile::kButtons[3][1], newprofile::kButtons[4][0],
    newprofile::kButtons[4][1], newprofile::kButtons[5][0], newprofile::kButtons[5][1],
    newprofile::kButtons[6][0], newprofile::kButtons[6][1], newprofile::kButtons[7][0],
    newprofile::kButtons[7][1], newprofile::kButtons[8][0], newprofile::kButtons[8][1],
    newprofile::kButtons[9][0], newprofile::kButtons[9][1], newprofile::kButtons[10][0],
    newprofile::kButtons[10][1],
};

#define QM_GAME_ICONS(g) kGameIcons[g][0], kGameIcons[g][1], kGameIcons[g][2]
constexpr Path kMenuFiles[] = {
    menu::kBackground, menu::kRewardBox, menu::kMusic, menu::kDayLine, menu::kComplete,
    menu::kPlayed, buttons::kStop, buttons::kOptions, settings::kButtons[1],
    settings::kButtons[2],
    QM_GAME_ICONS(1), QM_GAME_ICONS(2), QM_GAME_ICONS(3), QM_GAME_ICONS(4), QM_GAME_ICONS(5),
    QM_GAME_ICONS(6), QM_GAME_ICONS(7), QM_GAME_ICONS(8), QM_GAME_ICONS(9),
};

constexpr Path kSelectGameFiles[] = {
    buttons::kStop,
    QM_GAME_ICONS(1), QM_GAME_ICONS(2), QM_GAME_ICONS(3), QM_GAME_ICONS(4), QM_GAME_ICONS(5),
    QM_GAME_ICONS(6), QM_GAME_ICONS(7), QM_GAME_ICONS(8), QM_GAME_ICONS(9),
};
#undef QM_GAME_ICONS

constexpr Path kSettingsFiles[] = {
    settings::kBackground,  settings::kOffMark,     settings::kCredits,     sounds::kClick,
    settings::kButtons[0],  settings::kButtons[1],  settings::kButtons[2],  settings::kButtons[3],
    settings::kButtons[4],  settings::kButtons[5],  settings::kButtons[6],  settings::kButtons[7],
    settings::kButtons[8],  settings::kButtons[9],  settings::kButtons[10], settings::kButtons[11],
    settings::kButtons[12], settings::kButtons[13], settings::kButtons[14],
    settings::kNewProgramme,
};

constexpr Path kResultsFiles[] = {
    results::kBackground, results::kStar, results::kBall, buttons::kStop, buttons::kStart[0],
    buttons::kStart[1], kDirection[0], kDirection[1], sounds::kClick,
    kGameIcons[0][0], kGameIcons[1][0], kGameIcons[2][0], kGameIcons[3][0], kGameIcons[4][0],
    kGameIcons[5][0], kGameIcons[6][0], kGameIcons[7][0], kGameIcons[8][0], kGameIcons[9][0],
};

constexpr Path kStatsFiles[] = {
    buttons::kStop, buttons::kSave, buttons::kPrint, buttons::kWeek[0], buttons::kWeek[1],
    buttons::kStatType[0], buttons::kStatType[1], stats::kCorrectBar, stats::kWrongBar,
    stats::kYesterday, stats::kToday, sounds::kClick,
    kGameIcons[0][0], kGameIcons[1][0], kGameIcons[2][0], kGameIcons[3][0], kGameIcons[4][0],
    kGameIcons[5][0], kGameIcons[6][0], kGameIcons[7][0], kGameIcons[8][0], kGameIcons[9][0],
};

// The common game screen: chrome, sounds and speech of the game base, for every game.
constexpr Path kGameFiles[] = {
    L"gfx/interface/border1.png", L"gfx/interface/border2.png", L"gfx/interface/border3.png",
    L"gfx/interface/border4.png", L"gfx/interface/border5.png", L"gfx/interface/border6.png",
    L"gfx/interface/border7.png", L"gfx/interface/border8.png", L"gfx/interface/border9.png",
    L"gfx/interface/border14.png",
    kDirection[0], kDirection[1], buttons::kHelpSmall, chrome::kScoreStone, buttons::kStart[0],
    buttons::kStart[1], buttons::kStop, chrome::kSpotlight,
    sounds::kClick, sounds::kCorrect, sounds::kWrong, sounds::kStart, sounds::kEnd,
    sounds::kYourTurn, speech::kYourTurn,
    L"sfx/intro/china.mp3", L"sfx/intro/house.mp3", L"sfx/intro/blocks.mp3",
    L"sfx/intro/orchestra.mp3", L"sfx/intro/sea.mp3", L"sfx/intro/piano.mp3",
    L"sfx/intro/egypt.mp3", L"sfx/intro/shop.mp3", L"sfx/intro/safari.mp3",
    L"sfx/intro/breakout.mp3",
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
              breakout::kLostBallSound, breakout::kLostGameSound, breakout::kMusic,
              sounds::kIntroMusic),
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

// What the frame itself loads: the window icon and the language texts.
constexpr Path kFrameFiles[] = {kWindowIcon, texts::kLanguageSetting, texts::kLanguage};

constexpr SceneAssets kManifest[] = {
    {L"frame", kFrameFiles, {}},
    {L"splash", kSplashFiles, {}},
    {L"login", kLoginFiles, kLoginSets},
    {L"enterpassword", kPasswordFiles, {}},
    {L"newprofile", kNewProfileFiles, {}},
    {L"menu", kMenuFiles, kMenuSets},
    {L"selectgame", kSelectGameFiles, kIntros},
    {L"settings", kSettingsFiles, kIntros},
    {L"results", kResultsFiles, {}},
    {L"stats", kStatsFiles, kIntros},
    {L"game", kGameFiles, kGameSets},
    {L"china", kChinaFiles, kIntros, kChinaPositions},
    {L"egypt", kEgyptFiles, kIntros},
    {L"shop", kShopFiles, kShopSets, kShopPositions},
    {L"sea", kSeaFiles, kSeaSets},
    {L"safari", kSafariFiles, kSafariSets, kSafariPositions},
    {L"orchestra", kOrchestraFiles, kOrchestraSets, kOrchestraPositions},
    {L"piano", kPianoFiles, kIntros, kPianoPositions},
    {L"house", kHouseFiles, kHouseSets, kHousePositions},
    {L"blocks", kBlocksFiles, kBlocksSets},
    {L"breakout", kBreakOutFiles, kBreakOutSets},
    {L"numbertest", kNumberTestFiles, kNumberTestSets},
};

}  // namespace

std::wstring ExpandPath(std::wstring_view path, std::wstring_view language,
                        std::wstring_view folder) {
  std::wstring out(path);
  ReplaceAll(out, L"{lang}", language);
  ReplaceAll(out, L"{folder}", folder);
  return out;
}

std::wstring chrome::BorderPath(int sceneId) {
  return L"gfx/interface/border" + std::to_wstring(sceneId) + L".png";
}

std::span<const SceneAssets> Manifest() { return kManifest; }

}  // namespace assets
