#include "media/asset_table.h"

#include <algorithm>
#include <cstddef>
#include <span>

namespace assets {

namespace {

// The search goes on after the inserted text, so a replacement that itself contains the
// placeholder is not expanded again and cannot loop. `from` must not be empty, since an empty
// string is found at every position. Neither view may point into `text`, which changes during the
// loop.
void ReplaceAll(std::wstring& text, std::wstring_view from, std::wstring_view to) {
  for (size_t at = text.find(from); at != std::wstring::npos; at = text.find(from, at + to.size())) {
    text.replace(at, from.size(), to);
  }
}

// Files and sets per scene. Game pictures are loaded by index, so their tables are spelled out.
constexpr Path kLoginFiles[] = {login::kWindow, login::kEnd, login::kExport, login::kSelected,
                                login::kDefaultPicture};
// The least count is the number of help clips itself, so changing kHelpClips changes what is
// demanded of the data too.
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
// These patterns are declared as plain paths in the header, so their least counts are given here.
// A count must cover the highest frame or clip the code asks for: the five phase signs, for
// example, need 5.
constexpr PathSet kGameSets[] = {
    {chrome::kRoundLights, 4}, {chrome::kShowCorrect, 2}, {chrome::kPhaseSigns, 5},
    {chrome::kAnswerMarks, 2}, {sounds::kEndMusic, 2},
    {speech::kRewards, 6},     {speech::kWrong, 4},       {speech::kNumbers, 10},
};

// ---- The games: their lists are joined from the tables of asset_table.h, so that every path
// a game takes from there is checked against the data.
template <typename T, size_t... N>
constexpr auto Join(const std::array<T, N>&... parts) {
  // The length is the sum of the lengths of the parts, so at least one part is needed: a fold over
  // + has no value for an empty pack. All parts must have the same element type, which keeps Path
  // and PathSet lists apart.
  std::array<T, (N + ...)> all{};
  // The comma fold runs from left to right, so `at` has moved past one part before the next is
  // copied. With parts of 3, 16, 4 and 2 entries the copies start at 0, 3, 19 and 23, and the
  // result holds 25.
  size_t at = 0;
  ((std::copy(parts.begin(), parts.end(), all.begin() + static_cast<std::ptrdiff_t>(at)),
    at += N),
   ...);
  return all;
}

template <size_t K, size_t N>
constexpr std::array<Path, K * N> Flat(const std::array<std::array<Path, K>, N>& grid) {
  // Row i fills the places from i * K on. For the lamps K is 2 and N is 8, so the lit picture of
  // lamp 3 lands at 3 * 2 + 1 = 7 of 16.
  std::array<Path, K * N> all{};
  for (size_t i = 0; i < N; ++i)
    for (size_t k = 0; k < K; ++k) all[i * K + k] = grid[i][k];
  return all;
}

// Wraps single entries in a std::array so that Join can take them. The items are taken by value,
// which drops the const of the table constants, and all must then be of one type for the array's
// type to be deduced.
template <typename... T>
constexpr auto List(T... items) {
  return std::array{items...};
}

// The menu's reward box frames and invitation (its introduction is added below).
constexpr auto kMenuSets = List(PathSet{menu::kRewardBoxFrames, 1}, PathSet{menu::kInvitation, 2});
constexpr auto kBothInstructions =
    List(speech::kInstructionForwards, speech::kInstructionBackwards);

// Every game but the brick game and the number test has a spoken introduction, added below.
constexpr auto kChinaFiles = Join(List(china::kBackground, china::kLine, china::kLampSound),
                                  Flat(china::kLamps), china::kProps, kBothInstructions);
// The two fields share no count: 2 to 4 belong to the first, 5 to 8 to the second. The house and
// shop fields below do overlap, so there a count alone does not tell the field.
constexpr PositionFiles kChinaPositions[] = {china::kFourPlaces, china::kEightPlaces};

constexpr auto kHouseFiles = Join(List(house::kBackground), kBothInstructions);
constexpr PathSet kHouseSets[] = {house::kWindow};
constexpr PositionFiles kHousePositions[] = {house::kSixWindows, house::kNineWindows};

constexpr auto kBlocksFiles =
    Join(List(blocks::kBackground, blocks::kSmallBackground), kBothInstructions);
constexpr PathSet kBlocksSets[] = {blocks::kLetters};

constexpr auto kOrchestraFiles =
    Join(List(orchestra::kBackground, speech::kInstructionForwards), orchestra::kTunes);
constexpr auto kOrchestraSets = orchestra::kPlayers;
constexpr PositionFiles kOrchestraPositions[] = {orchestra::kPositions};

constexpr auto kSeaFiles = List(sea::kBackground, sea::kBubbleSound, speech::kInstructionForwards);
constexpr auto kSeaSets = Join(sea::kFish, sea::kLitFish, List(sea::kBubbles, sea::kShowCorrect));

constexpr auto kPianoFiles = Join(List(piano::kBackground, piano::kKeyMap), piano::kKeys,
                                  piano::kNotes, kBothInstructions);
constexpr PositionFiles kPianoPositions[] = {piano::kPositions};

constexpr auto kEgyptFiles = Join(List(egypt::kBackground), Flat(egypt::kGlyphs), kBothInstructions);

constexpr auto kShopFiles = Join(List(shop::kBackground), Flat(shop::kGarments), kBothInstructions);
constexpr PathSet kShopSets[] = {shop::kCurtain, shop::kColourNames};
constexpr PositionFiles kShopPositions[] = {shop::kFiveGarments, shop::kTenGarments};

constexpr auto kSafariFiles =
    Join(List(safari::kBackground, speech::kInstructionForwards), safari::kCalls);
constexpr auto kSafariSets = safari::kAnimals;
constexpr PositionFiles kSafariPositions[] = {safari::kPositions};

// The brick game: its pictures and sounds (its levels, their backgrounds and bricks are added
// below).
constexpr auto kBreakOutFiles =
    Join(breakout::kPads, breakout::kPickups, breakout::kMusicButton,
         List(breakout::kLowBorder, breakout::kScoreFrame, breakout::kHighScoreBackground,
              buttons::kStop, breakout::kPadSound, breakout::kWallSound, breakout::kPickupSound,
              breakout::kLostBallSound, breakout::kLostGameSound, breakout::kMusic));
constexpr auto kBreakOutSets = List(breakout::kBall, breakout::kHits);

// The number test: background, the end screen's panel, the nine buttons in two frames, its
// sounds and instructions (its series are added below).
constexpr auto kNumberTestFiles = Join(
    List(numbertest::kBackground, numbertest::kResults), Flat(numbertest::kButtons),
    List(sounds::kStart, sounds::kCorrect, sounds::kWrong, speech::kYourTurn), kBothInstructions);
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

std::vector<std::wstring> Paths(std::span<const Path> paths) {
  return {paths.begin(), paths.end()};
}
std::wstring Wide(std::string_view ascii) { return {ascii.begin(), ascii.end()}; }

// The manifest entry of the scene `id`: its folder name and its own files.
SceneAssets Entry(SceneId id, std::span<const Path> files, std::span<const PathSet> sets = {},
                  std::span<const PositionFiles> positions = {}) {
  SceneAssets entry{
      Wide(SceneFolderName(id)), Paths(files), {}, {positions.begin(), positions.end()}};
  for (const PathSet& set : sets) entry.sets.push_back({set.pattern, set.minCount});
  return entry;
}

// A scene's spoken introduction for the guided profile: a first visit, then reminders.
void AddIntroduction(SceneAssets& scene) {
  for (const auto& [letter, least] : {std::pair{L'a', 2}, std::pair{L'b', 1}, std::pair{L'c', 1}})
    scene.sets.push_back({speech::IntroClips(letter), least});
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
  SceneAssets selectGame = Entry(kSelectGameScene, List(buttons::kStop));
  for (int g = games::kFirst; g <= games::kLast; ++g) {
    for (int look = 0; look < kGameIconLooks; ++look) {
      menuScreen.files.push_back(GameIcon(g, look));
      selectGame.files.push_back(GameIcon(g, look));
    }
  }
  SceneAssets settingsScreen = Entry(kSettingsScene, kSettingsFiles);
  SceneAssets resultsScreen = Entry(kResultScene, kResultsFiles);
  SceneAssets statsScreen = Entry(kStatScene, kStatsFiles);
  for (int g = 0; g < games::kSlots; ++g) {
    resultsScreen.files.push_back(GameIcon(g, 0));
    statsScreen.files.push_back(GameIcon(g, 0));
  }
  for (SceneAssets* spoken : {&menuScreen, &selectGame, &settingsScreen, &statsScreen})
    AddIntroduction(*spoken);
  for (SceneAssets* screen :
       {&menuScreen, &selectGame, &settingsScreen, &resultsScreen, &statsScreen})
    all.push_back(std::move(*screen));

  // The common game screen: the border of every framed scene and the intro music of every
  // game that has one, besides what the base loads for every game.
  SceneAssets game = Entry(kNoSceneId, kGameFiles, kGameSets);
  game.scene = L"game";
  for (SceneId id : chrome::kBorderScenes) game.files.push_back(chrome::BorderPath(id));
  for (const SceneFacts& scene : kScenes)
    if (scene.IsGame() && scene.HasIntroMusic())
      game.files.push_back(sounds::IntroMusic(scene.folder));
  all.push_back(std::move(game));

  // The trained games, each with its spoken introduction.
  const size_t firstGame = all.size();
  all.push_back(Entry(kChinaScene, kChinaFiles, {}, kChinaPositions));
  all.push_back(Entry(kEgyptScene, kEgyptFiles));
  all.push_back(Entry(kShopScene, kShopFiles, kShopSets, kShopPositions));
  all.push_back(Entry(kSeaScene, kSeaFiles, kSeaSets));
  all.push_back(Entry(kSafariScene, kSafariFiles, kSafariSets, kSafariPositions));
  all.push_back(Entry(kOrchestraScene, kOrchestraFiles, kOrchestraSets, kOrchestraPositions));
  all.push_back(Entry(kPianoScene, kPianoFiles, {}, kPianoPositions));
  all.push_back(Entry(kHouseScene, kHouseFiles, kHouseSets, kHousePositions));
  all.push_back(Entry(kBlocksScene, kBlocksFiles, kBlocksSets));
  for (size_t i = firstGame; i < all.size(); ++i) AddIntroduction(all[i]);

  // The brick game: every week's levels, the backgrounds they name and their bricks.
  SceneAssets bricks = Entry(kBreakOutScene, kBreakOutFiles, kBreakOutSets);
  for (int week = 1; week <= breakout::kWeeks; ++week) {
    for (int level = 1; level <= breakout::kLevels; ++level)
      bricks.files.push_back(breakout::LevelFile(week, level));
    bricks.files.push_back(breakout::LevelPicture(L"week" + std::to_wstring(week) + L".jpg"));
  }
  for (int type = 0; type < breakout::kBrickTypes; ++type)
    bricks.files.push_back(breakout::BrickPicture(std::to_wstring(type)));
  all.push_back(std::move(bricks));

  // The number test: two trials of every span in each direction.
  SceneAssets test = Entry(kNumberTestScene, kNumberTestFiles, kNumberTestSets);
  for (int direction : {0, 1}) {
    const unsigned longest =
        direction == 0 ? numbertest::kLongestForwards : numbertest::kLongestBackwards;
    for (unsigned span = numbertest::kFirstSpan; span <= longest; ++span)
      for (int trial = 0; trial < numbertest::kTrials; ++trial)
        test.files.push_back(numbertest::SeriesFile(direction, span, trial));
  }
  all.push_back(std::move(test));
  return all;
}

}  // namespace

// Wildcards are left as they are, and a path without placeholders comes back unchanged. Without a
// folder argument {folder} is replaced by nothing, so sfx/intro/{folder}.mp3 would become
// sfx/intro/.mp3; pass the folder for every path that holds it.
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

std::wstring speech::IntroClips(wchar_t letter) {
  return std::wstring(L"speech/{lang}/intro/{folder}/") + letter + L"*.wav";
}

std::wstring breakout::LevelFile(int week, int level) {
  return L"data/breakout/week" + std::to_wstring(week) + L"/" +
         (level >= 0 && level < 10 ? L"0" : L"") + std::to_wstring(level) + L".bro";
}

std::wstring breakout::LevelPicture(std::wstring_view name) {
  return L"gfx/breakout/" + std::wstring(name);
}

std::wstring breakout::BrickPicture(std::wstring_view type) {
  return L"gfx/breakout/brick" + std::wstring(type) + L".jpg";
}

std::wstring numbertest::SeriesFile(int direction, unsigned span, int trial) {
  return std::wstring(L"data/testnumbers/") + (direction == 1 ? L"bw" : L"fw") +
         std::to_wstring(span - 1) + (trial == 0 ? L"a" : L"b") + L".txt";
}

std::wstring chrome::BorderPath(SceneId sceneId) {
  return L"gfx/interface/border" + std::to_wstring(sceneId) + L".png";
}

const std::vector<SceneAssets>& Manifest() {
  static const std::vector<SceneAssets> manifest = BuildManifest();
  return manifest;
}

}  // namespace assets
