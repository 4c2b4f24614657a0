#include "media/asset_table.h"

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
    menu::kBackground, menu::kRewardBox, menu::kMusic, menu::kDayLine, buttons::kStop,
    buttons::kOptions,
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
    settings::kButtons[12], settings::kButtons[13],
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

// Screens with a spoken introduction for the guided profile: a first visit, then reminders.
constexpr PathSet kIntroSets[] = {
    {L"speech/{lang}/intro/{folder}/a*.wav", 2},
    {L"speech/{lang}/intro/{folder}/b*.wav", 1},
    {L"speech/{lang}/intro/{folder}/c*.wav", 1},
};

// The menu: its introduction and the reward box's further frames.
constexpr PathSet kMenuSets[] = {
    {L"speech/{lang}/intro/{folder}/a*.wav", 2},
    {L"speech/{lang}/intro/{folder}/b*.wav", 1},
    {L"speech/{lang}/intro/{folder}/c*.wav", 1},
    {menu::kRewardBoxFrames, 1},
    {menu::kInvitation, 2},
};

// The glyphs game: the wall, eleven glyphs (normal, lit), the instructions.
constexpr Path kEgyptFiles[] = {
    L"gfx/egypt/background.jpg",
    L"gfx/egypt/glyph00a.png", L"gfx/egypt/glyph00b.png", L"gfx/egypt/glyph01a.png",
    L"gfx/egypt/glyph01b.png", L"gfx/egypt/glyph02a.png", L"gfx/egypt/glyph02b.png",
    L"gfx/egypt/glyph03a.png", L"gfx/egypt/glyph03b.png", L"gfx/egypt/glyph04a.png",
    L"gfx/egypt/glyph04b.png", L"gfx/egypt/glyph05a.png", L"gfx/egypt/glyph05b.png",
    L"gfx/egypt/glyph06a.png", L"gfx/egypt/glyph06b.png", L"gfx/egypt/glyph07a.png",
    L"gfx/egypt/glyph07b.png", L"gfx/egypt/glyph08a.png", L"gfx/egypt/glyph08b.png",
    L"gfx/egypt/glyph09a.png", L"gfx/egypt/glyph09b.png", L"gfx/egypt/glyph10a.png",
    L"gfx/egypt/glyph10b.png",
    L"speech/{lang}/{folder}/instructionf.wav", L"speech/{lang}/{folder}/instructionr.wav",
};

// The shop: the shop, ten garments (on the rail, chosen), the instructions, and the position
// files of every count the game reaches with five and with ten garments on show.
constexpr Path kShopFiles[] = {
    L"gfx/shop/background.jpg",
    L"gfx/shop/color00a.png", L"gfx/shop/color00b.png", L"gfx/shop/color01a.png",
    L"gfx/shop/color01b.png", L"gfx/shop/color02a.png", L"gfx/shop/color02b.png",
    L"gfx/shop/color03a.png", L"gfx/shop/color03b.png", L"gfx/shop/color04a.png",
    L"gfx/shop/color04b.png", L"gfx/shop/color05a.png", L"gfx/shop/color05b.png",
    L"gfx/shop/color06a.png", L"gfx/shop/color06b.png", L"gfx/shop/color07a.png",
    L"gfx/shop/color07b.png", L"gfx/shop/color08a.png", L"gfx/shop/color08b.png",
    L"gfx/shop/color09a.png", L"gfx/shop/color09b.png",
    L"speech/{lang}/{folder}/instructionf.wav", L"speech/{lang}/{folder}/instructionr.wav",
    L"data/pos/shop/5pos/2clothes.txt", L"data/pos/shop/5pos/3clothes.txt",
    L"data/pos/shop/5pos/4clothes.txt", L"data/pos/shop/5pos/5clothes.txt",
    L"data/pos/shop/10pos/3clothes.txt", L"data/pos/shop/10pos/4clothes.txt",
    L"data/pos/shop/10pos/5clothes.txt", L"data/pos/shop/10pos/6clothes.txt",
    L"data/pos/shop/10pos/7clothes.txt", L"data/pos/shop/10pos/8clothes.txt",
    L"data/pos/shop/10pos/9clothes.txt", L"data/pos/shop/10pos/10clothes.txt",
};
// The curtain's frames, the ten colour names in garment order, and the guided tour.
constexpr PathSet kShopSets[] = {
    {L"gfx/shop/curtain*.png", 2},
    {L"speech/{lang}/shop/colors/color*.wav", 10},
    {L"speech/{lang}/intro/{folder}/a*.wav", 2},
    {L"speech/{lang}/intro/{folder}/b*.wav", 1},
    {L"speech/{lang}/intro/{folder}/c*.wav", 1},
};

// The fish game: the aquarium, the bubbles' sound, the instruction; each fish's four frames,
// normal and lit, the bubbles' frames, its show-correct ring and the guided tour.
constexpr Path kSeaFiles[] = {L"gfx/sea/background.jpg", L"sfx/sea/bubbles.wav",
                              L"speech/{lang}/{folder}/instructionf.wav"};
#define QM_FISH(k) {L"gfx/sea/fish/normal/fish" #k "*.png", 4}, {L"gfx/sea/fish/lit/fish" #k "*.png", 4}
constexpr PathSet kSeaSets[] = {
    QM_FISH(0), QM_FISH(1), QM_FISH(2), QM_FISH(3), QM_FISH(4),
    QM_FISH(5), QM_FISH(6), QM_FISH(7), QM_FISH(8), QM_FISH(9),
    {L"gfx/sea/bubbles/bubble*.png", 2},
    {L"gfx/sea/showcorrect*.png", 2},
    {L"speech/{lang}/intro/{folder}/a*.wav", 2},
    {L"speech/{lang}/intro/{folder}/b*.wav", 1},
    {L"speech/{lang}/intro/{folder}/c*.wav", 1},
};
#undef QM_FISH

// The safari: the savannah, each animal's call, the instruction and the position files of
// every count the game reaches; each animal's frames (as many as its frame durations name)
// and the guided tour.
constexpr Path kSafariFiles[] = {
    L"gfx/safari/background.jpg",
    L"sfx/safari/parrot.mp3",   L"sfx/safari/buffalo.mp3", L"sfx/safari/elephant.mp3",
    L"sfx/safari/lion.mp3",     L"sfx/safari/zebra.mp3",   L"sfx/safari/monkey.mp3",
    L"sfx/safari/flamingo.mp3", L"sfx/safari/wasp.mp3",    L"sfx/safari/snake.mp3",
    L"sfx/safari/frog.mp3",
    L"speech/{lang}/{folder}/instructionf.wav",
    L"data/pos/safari/10pos/3animals.txt", L"data/pos/safari/10pos/4animals.txt",
    L"data/pos/safari/10pos/5animals.txt", L"data/pos/safari/10pos/6animals.txt",
    L"data/pos/safari/10pos/7animals.txt", L"data/pos/safari/10pos/8animals.txt",
    L"data/pos/safari/10pos/9animals.txt", L"data/pos/safari/10pos/10animals.txt",
};
constexpr PathSet kSafariSets[] = {
    {L"gfx/safari/parrot*.png", 2},   {L"gfx/safari/buffalo*.png", 2},
    {L"gfx/safari/elephant*.png", 3}, {L"gfx/safari/lion*.png", 2},
    {L"gfx/safari/zebra*.png", 5},    {L"gfx/safari/monkey*.png", 2},
    {L"gfx/safari/flamingo*.png", 2}, {L"gfx/safari/wasp*.png", 2},
    {L"gfx/safari/snake*.png", 2},    {L"gfx/safari/frog*.png", 2},
    {L"speech/{lang}/intro/{folder}/a*.wav", 2},
    {L"speech/{lang}/intro/{folder}/b*.wav", 1},
    {L"speech/{lang}/intro/{folder}/c*.wav", 1},
};

// The orchestra: the stage, each musician's tune, the instruction and the position files of
// every count the game reaches; each musician's four frames and the guided tour.
constexpr Path kOrchestraFiles[] = {
    L"gfx/orchestra/background.jpg",
    L"sfx/orchestra/1.wav", L"sfx/orchestra/2.wav", L"sfx/orchestra/3.wav",
    L"sfx/orchestra/4.wav", L"sfx/orchestra/5.wav", L"sfx/orchestra/6.wav",
    L"sfx/orchestra/7.wav", L"sfx/orchestra/8.wav", L"sfx/orchestra/9.wav",
    L"speech/{lang}/{folder}/instructionf.wav",
    L"data/pos/orchestra/9pos/3players.txt", L"data/pos/orchestra/9pos/4players.txt",
    L"data/pos/orchestra/9pos/5players.txt", L"data/pos/orchestra/9pos/6players.txt",
    L"data/pos/orchestra/9pos/7players.txt", L"data/pos/orchestra/9pos/8players.txt",
    L"data/pos/orchestra/9pos/9players.txt",
};
constexpr PathSet kOrchestraSets[] = {
    {L"gfx/orchestra/1*.png", 4}, {L"gfx/orchestra/2*.png", 4}, {L"gfx/orchestra/3*.png", 4},
    {L"gfx/orchestra/4*.png", 4}, {L"gfx/orchestra/5*.png", 4}, {L"gfx/orchestra/6*.png", 4},
    {L"gfx/orchestra/7*.png", 4}, {L"gfx/orchestra/8*.png", 4}, {L"gfx/orchestra/9*.png", 4},
    {L"speech/{lang}/intro/{folder}/a*.wav", 2},
    {L"speech/{lang}/intro/{folder}/b*.wav", 1},
    {L"speech/{lang}/intro/{folder}/c*.wav", 1},
};

// The piano: the room with the keyboard, the key map, each key's lit picture and note, both
// instructions and the position files of every count the game reaches (2 backwards at level
// "1" to 8).
#define QM_KEY(nn) L"gfx/piano/key" #nn ".png", L"sfx/piano/key" #nn ".wav"
constexpr Path kPianoFiles[] = {
    L"gfx/piano/background.png", L"gfx/piano/hitarea.png",
    QM_KEY(00), QM_KEY(01), QM_KEY(02), QM_KEY(03), QM_KEY(04), QM_KEY(05), QM_KEY(06),
    QM_KEY(07), QM_KEY(08), QM_KEY(09), QM_KEY(10), QM_KEY(11), QM_KEY(12), QM_KEY(13),
    L"speech/{lang}/{folder}/instructionf.wav", L"speech/{lang}/{folder}/instructionr.wav",
    L"data/pos/piano/12pos/2keys.txt", L"data/pos/piano/12pos/3keys.txt",
    L"data/pos/piano/12pos/4keys.txt", L"data/pos/piano/12pos/5keys.txt",
    L"data/pos/piano/12pos/6keys.txt", L"data/pos/piano/12pos/7keys.txt",
    L"data/pos/piano/12pos/8keys.txt",
};
#undef QM_KEY

// The windows game: the house front, the window's opening frames, both instructions and the
// position files of every count the game reaches (3 to 6 on six windows, 3 to 9 on nine).
constexpr Path kHouseFiles[] = {
    L"gfx/house/background.jpg",
    L"speech/{lang}/{folder}/instructionf.wav", L"speech/{lang}/{folder}/instructionr.wav",
    L"data/pos/house/6pos/3windows.txt", L"data/pos/house/6pos/4windows.txt",
    L"data/pos/house/6pos/5windows.txt", L"data/pos/house/6pos/6windows.txt",
    L"data/pos/house/9pos/3windows.txt", L"data/pos/house/9pos/4windows.txt",
    L"data/pos/house/9pos/5windows.txt", L"data/pos/house/9pos/6windows.txt",
    L"data/pos/house/9pos/7windows.txt", L"data/pos/house/9pos/8windows.txt",
    L"data/pos/house/9pos/9windows.txt",
};
constexpr PathSet kHouseSets[] = {
    {L"gfx/house/window*.png", 4},  // the numbers show from the fourth frame on
    {L"speech/{lang}/intro/{folder}/a*.wav", 2},
    {L"speech/{lang}/intro/{folder}/b*.wav", 1},
    {L"speech/{lang}/intro/{folder}/c*.wav", 1},
};

// The letter blocks: both backgrounds, both instructions, the nine letter clips and the tour.
constexpr Path kBlocksFiles[] = {
    L"gfx/blocks/background0.jpg", L"gfx/blocks/background1.jpg",
    L"speech/{lang}/{folder}/instructionf.wav", L"speech/{lang}/{folder}/instructionr.wav",
};
constexpr PathSet kBlocksSets[] = {
    {L"speech/{lang}/letters/*.wav", 9},
    {L"speech/{lang}/intro/{folder}/a*.wav", 2},
    {L"speech/{lang}/intro/{folder}/b*.wav", 1},
    {L"speech/{lang}/intro/{folder}/c*.wav", 1},
};

// The brick game: its pictures and sounds, and the five levels of each of the five weeks.
#define QM_WEEK(w)                                                                       \
  L"data/breakout/week" #w "/01.bro", L"data/breakout/week" #w "/02.bro",                \
      L"data/breakout/week" #w "/03.bro", L"data/breakout/week" #w "/04.bro",            \
      L"data/breakout/week" #w "/05.bro", L"gfx/breakout/week" #w ".jpg"
constexpr Path kBreakOutFiles[] = {
    L"gfx/breakout/padnormal.png", L"gfx/breakout/padsmall.png", L"gfx/breakout/padlarge.png",
    L"gfx/breakout/lowborder.png", L"gfx/breakout/scoreframe.png",
    L"gfx/breakout/musicbtn0.png", L"gfx/breakout/musicbtn1.png",
    L"gfx/breakout/highscorebg.jpg", buttons::kStop,
    L"gfx/breakout/glyph1.png", L"gfx/breakout/glyph2.png", L"gfx/breakout/glyph3.png",
    L"gfx/breakout/glyph4.png", L"gfx/breakout/glyph5.png", L"gfx/breakout/glyph6.png",
    L"gfx/breakout/brick0.jpg", L"gfx/breakout/brick1.jpg", L"gfx/breakout/brick2.jpg",
    L"gfx/breakout/brick3.jpg", L"gfx/breakout/brick4.jpg", L"gfx/breakout/brick5.jpg",
    L"gfx/breakout/brick6.jpg", L"gfx/breakout/brick7.jpg",
    L"sfx/breakout/pad.wav", L"sfx/breakout/wall.wav", L"sfx/breakout/pickup.wav",
    L"sfx/breakout/lostball.wav", L"sfx/breakout/lostgame.wav", L"sfx/breakout/music.mp3",
    L"sfx/intro/breakout.mp3",
    QM_WEEK(1), QM_WEEK(2), QM_WEEK(3), QM_WEEK(4), QM_WEEK(5),
};
#undef QM_WEEK
constexpr PathSet kBreakOutSets[] = {
    {L"gfx/breakout/ball*.png", 3},   // normal, top speed, fire
    {L"sfx/breakout/hit*.wav", 8},    // one a brick type
};

// The number test: background, the end screen's panel, the nine buttons in two frames, its
// sounds and instructions, and the eighteen series (forwards spans 2-5, backwards 2-6, two
// trials each).
#define QM_DIGIT(d) L"gfx/numbertest/" #d "a.png", L"gfx/numbertest/" #d "b.png"
#define QM_SPAN(dir, s) L"data/testnumbers/" dir #s "a.txt", L"data/testnumbers/" dir #s "b.txt"
constexpr Path kNumberTestFiles[] = {
    L"gfx/numbertest/background.png", L"gfx/numbertest/results.png",
    QM_DIGIT(1), QM_DIGIT(2), QM_DIGIT(3), QM_DIGIT(4), QM_DIGIT(5), QM_DIGIT(6), QM_DIGIT(7),
    QM_DIGIT(8), QM_DIGIT(9),
    sounds::kStart, sounds::kCorrect, sounds::kWrong, speech::kYourTurn,
    L"speech/{lang}/{folder}/instructionf.wav", L"speech/{lang}/{folder}/instructionr.wav",
    QM_SPAN("fw", 1), QM_SPAN("fw", 2), QM_SPAN("fw", 3), QM_SPAN("fw", 4),
    QM_SPAN("bw", 1), QM_SPAN("bw", 2), QM_SPAN("bw", 3), QM_SPAN("bw", 4), QM_SPAN("bw", 5),
};
#undef QM_SPAN
#undef QM_DIGIT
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
    {L"selectgame", kSelectGameFiles, kIntroSets},
    {L"settings", kSettingsFiles, kIntroSets},
    {L"results", kResultsFiles, {}},
    {L"stats", kStatsFiles, kIntroSets},
    {L"game", kGameFiles, kGameSets},
    {L"egypt", kEgyptFiles, kIntroSets},
    {L"shop", kShopFiles, kShopSets},
    {L"sea", kSeaFiles, kSeaSets},
    {L"safari", kSafariFiles, kSafariSets},
    {L"orchestra", kOrchestraFiles, kOrchestraSets},
    {L"piano", kPianoFiles, kIntroSets},
    {L"house", kHouseFiles, kHouseSets},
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
