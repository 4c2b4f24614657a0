// The installation files that the shell scenes and the common game screen load.
//
// Every path is relative to the program's folder, with '/' between folders. Parts known only at
// run time are written as placeholders that ExpandPath fills in:
//   {lang}    the language name (english, danish, ...)
//   {folder}  a scene's folder name (menu, china, ...)
// Sets of files found by a wildcard (frames, phrase lists) are PathSets: the pattern and the
// least number of files the data must hold for it. Files of one family whose names follow a
// number or a scene (the game pictures, the borders, the intro music) have a path function.
// The data generator in assets/ makes all of these; Manifest() lists them per scene, from the
// same tables and functions, so a test can check that none is missing.
#pragma once

#include <array>
#include <string>
#include <string_view>
#include <vector>

#include "media/game_list.h"
#include "media/scene_list.h"

namespace assets {

using Path = const wchar_t*;

struct PathSet {
  Path pattern;
  int minCount;
};

// Fills the placeholders of a path.
std::wstring ExpandPath(std::wstring_view path, std::wstring_view language,
                        std::wstring_view folder = {});

// ---- Pictures shared by several screens ------------------------------------------------------
namespace buttons {
inline constexpr Path kStop = L"gfx/buttons/stop.png";
inline constexpr Path kOptions = L"gfx/buttons/options.png";
inline constexpr std::array<Path, 2> kStart = {L"gfx/buttons/startbutton0.png",
                                               L"gfx/buttons/startbutton1.png"};
inline constexpr Path kHelpSmall = L"gfx/buttons/helpsmall.png";
inline constexpr Path kSave = L"gfx/buttons/save.png";
inline constexpr Path kPrint = L"gfx/buttons/print.png";
inline constexpr std::array<Path, 2> kWeek = {L"gfx/buttons/weekbtn0.png",
                                              L"gfx/buttons/weekbtn1.png"};
inline constexpr std::array<Path, 2> kStatType = {L"gfx/buttons/stattype0.png",
                                                  L"gfx/buttons/stattype1.png"};
}  // namespace buttons

// The direction signs, by direction (0 forwards, 1 backwards); the result screen's day arrows.
inline constexpr std::array<Path, 2> kDirection = {L"gfx/interface/fwdir.png",
                                                   L"gfx/interface/bwdir.png"};

// The game pictures of the menu: GameIcon(g, look) for game slot g (0 is the program's mark,
// 1 to 9 the trained games) in look 0: due, 1: not due, 2: due and under the pointer.
inline constexpr int kGameIconLooks = 3;
std::wstring GameIcon(int game, int look);

inline constexpr Path kWindowIcon = L"gfx/icons/memory.png";

// ---- Sounds and speech ------------------------------------------------------------------------
namespace sounds {
inline constexpr Path kClick = L"sfx/click.wav";
inline constexpr Path kCorrect = L"sfx/correct.wav";
inline constexpr Path kWrong = L"sfx/wrong.wav";
inline constexpr Path kStart = L"sfx/start.wav";
inline constexpr Path kEnd = L"sfx/end.wav";  // the reward when spoken praise is off
inline constexpr Path kYourTurn = L"sfx/yourturn.wav";
// The intro music of a scene that has one (the scene table's intro music), by its folder.
std::wstring IntroMusic(std::string_view folder);
inline constexpr Path kEndMusic = L"sfx/end/*.mp3";
}  // namespace sounds

namespace speech {
inline constexpr Path kYourTurn = L"speech/{lang}/state/yourturn.wav";
inline constexpr Path kRewards = L"speech/{lang}/rewards/*.wav";
inline constexpr Path kWrong = L"speech/{lang}/wrong/*.wav";
inline constexpr Path kNumbers = L"speech/{lang}/numbers/*.wav";  // 0.wav ... 9.wav in list order
// A game's instructions, forwards and backwards.
inline constexpr Path kInstructionForwards = L"speech/{lang}/{folder}/instructionf.wav";
inline constexpr Path kInstructionBackwards = L"speech/{lang}/{folder}/instructionr.wav";
// A scene's spoken introduction on a visit, by the visit's letter ('a' the first visit, then
// reminders): its clips, in file-list order.
std::wstring IntroClips(wchar_t letter);
}  // namespace speech

// ---- Texts ------------------------------------------------------------------------------------
namespace texts {
inline constexpr Path kLanguageSetting = L"data/lang.txt";
inline constexpr Path kLanguage = L"data/lang/{lang}.txt";
}  // namespace texts

// ---- Each scene's own files -------------------------------------------------------------------
namespace splash {
inline constexpr Path kBackground = L"gfx/splash/background.jpg";
inline constexpr Path kTitle = L"gfx/splash/{lang}.png";
}  // namespace splash

namespace login {
inline constexpr Path kWindow = L"gfx/login/window.png";
inline constexpr Path kEnd = L"gfx/login/end.png";
inline constexpr Path kExport = L"gfx/login/saveas.png";
inline constexpr Path kSelected = L"gfx/login/selected.png";
inline constexpr Path kDefaultPicture = L"gfx/login/default.png";
// The spoken help of the help button, help1.wav ... help9.wav played in list order.
inline constexpr Path kHelp = L"speech/{lang}/login/help*.wav";
inline constexpr int kHelpClips = 9;
}  // namespace login

namespace enterpassword {
inline constexpr Path kBackground = L"gfx/login/password.png";
}  // namespace enterpassword

namespace newprofile {
inline constexpr Path kBackground = L"gfx/newprofile/background.png";
// The eleven two-frame buttons in the screen's button order (0-2 level, 3-5 rounds, 6-8 weeks,
// 9 man, 10 woman): frame 0 not chosen, frame 1 chosen.
inline constexpr std::array<std::array<Path, 2>, 11> kButtons = {{
    {L"gfx/newprofile/lev1btn0.png", L"gfx/newprofile/lev1btn1.png"},
    {L"gfx/newprofile/lev2btn0.png", L"gfx/newprofile/lev2btn1.png"},
    {L"gfx/newprofile/lev3btn0.png", L"gfx/newprofile/lev3btn1.png"},
    {L"gfx/newprofile/8rounds0.png", L"gfx/newprofile/8rounds1.png"},
    {L"gfx/newprofile/9rounds0.png", L"gfx/newprofile/9rounds1.png"},
    {L"gfx/newprofile/10rounds0.png", L"gfx/newprofile/10rounds1.png"},
    {L"gfx/newprofile/3weeks0.png", L"gfx/newprofile/3weeks1.png"},
    {L"gfx/newprofile/4weeks0.png", L"gfx/newprofile/4weeks1.png"},
    {L"gfx/newprofile/5weeks0.png", L"gfx/newprofile/5weeks1.png"},
    {L"gfx/newprofile/boybtn0.png", L"gfx/newprofile/boybtn1.png"},
    {L"gfx/newprofile/girlbtn0.png", L"gfx/newprofile/girlbtn1.png"},
}};
}  // namespace newprofile

namespace menu {
inline constexpr Path kBackground = L"gfx/menu/background.jpg";
inline constexpr Path kRewardBox = L"gfx/menu/box.png";
// The reward box's further frames (box1.png, ...), shown in turn with box.png at a week's end.
inline constexpr Path kRewardBoxFrames = L"gfx/menu/box?*.png";
inline constexpr Path kDayLine = L"gfx/menu/dayline.png";
// The invitation to the reward, and its look under the pointer.
inline constexpr Path kInvitation = L"gfx/menu/invitation?.png";
// The panel that says the programme is complete, with room for its title and two buttons.
inline constexpr Path kComplete = L"gfx/menu/complete.png";
// The mark on the box of a game played today.
inline constexpr Path kPlayed = L"gfx/menu/played.png";
}  // namespace menu

namespace settings {
inline constexpr Path kBackground = L"gfx/settings/general.jpg";
inline constexpr Path kOffMark = L"gfx/settings/offbtn.png";
inline constexpr Path kCredits = L"gfx/settings/credits.jpg";
// The fifteen buttons in the screen's button order.
inline constexpr std::array<Path, 15> kButtons = {
    L"gfx/buttons/stop.png",        L"gfx/buttons/stat.png",       L"gfx/buttons/results.png",
    L"gfx/buttons/menumusic.png",   L"gfx/buttons/intromusic.png", L"gfx/buttons/rewardspeech.png",
    L"gfx/buttons/readyspeech.png", L"gfx/buttons/usestop.png",    L"gfx/buttons/showcorrect.png",
    L"gfx/buttons/pianohelp.png",   L"gfx/buttons/showscore.png",  L"gfx/buttons/selgame.png",
    L"gfx/buttons/about.png",       L"gfx/buttons/reset.png",      L"gfx/buttons/showwords.png",
};
// The fifteenth button, after the reset: a new programme for the profile.
inline constexpr Path kNewProgramme = L"gfx/buttons/newprogramme.png";
}  // namespace settings

namespace results {
inline constexpr Path kBackground = L"gfx/results/background.jpg";
inline constexpr Path kStar = L"gfx/results/star.png";
inline constexpr Path kBall = L"gfx/breakout/ball00.png";
}  // namespace results

namespace stats {
inline constexpr Path kCorrectBar = L"gfx/stat/correctbar.png";
inline constexpr Path kWrongBar = L"gfx/stat/wrongbar.png";
inline constexpr Path kYesterday = L"gfx/stat/yesterday.png";
inline constexpr Path kToday = L"gfx/stat/today.png";
}  // namespace stats

// The common game screen.
namespace chrome {
// Border of the game with this SceneId, one that the scene table frames.
std::wstring BorderPath(SceneId sceneId);
// The scenes the table frames: the trained games and the number test.
inline constexpr auto kBorderScenes =
    ScenesWhere<CountScenes(&SceneFacts::Framed)>(&SceneFacts::Framed);
inline constexpr Path kScoreStone = L"gfx/interface/scorestone.png";
// to come, current, solved, failed
inline constexpr Path kRoundLights = L"gfx/interface/roundled*.png";
inline constexpr Path kShowCorrect = L"gfx/interface/showcorrect*.png";
// watch, listen, your turn, solved, failed
inline constexpr Path kPhaseSigns = L"gfx/interface/sign?.png";
// right, wrong
inline constexpr Path kAnswerMarks = L"gfx/interface/answermark?.png";
inline constexpr Path kSpotlight = L"gfx/interface/spotlight.png";
}  // namespace chrome

// ---- The games' own files ---------------------------------------------------------------------
// A game's instructions are speech::kInstructionForwards and kInstructionBackwards; the
// position files of a field are PositionFiles.

// Position files of one field: folder + n + file, for every count n from `fewest` to `most`
// that the game reaches on that field.
struct PositionFiles {
  Path folder;
  Path file;
  int fewest;
  int most;
};

namespace china {
inline constexpr Path kBackground = L"gfx/china/background.png";
inline constexpr Path kLine = L"gfx/china/line.png";  // the cord a lamp hangs on
// Lamp k: dark, lit.
inline constexpr std::array<std::array<Path, 2>, 8> kLamps = {{
    {L"gfx/china/lamp00a.png", L"gfx/china/lamp00b.png"},
    {L"gfx/china/lamp01a.png", L"gfx/china/lamp01b.png"},
    {L"gfx/china/lamp02a.png", L"gfx/china/lamp02b.png"},
    {L"gfx/china/lamp03a.png", L"gfx/china/lamp03b.png"},
    {L"gfx/china/lamp04a.png", L"gfx/china/lamp04b.png"},
    {L"gfx/china/lamp05a.png", L"gfx/china/lamp05b.png"},
    {L"gfx/china/lamp06a.png", L"gfx/china/lamp06b.png"},
    {L"gfx/china/lamp07a.png", L"gfx/china/lamp07b.png"},
}};
inline constexpr std::array<Path, 4> kProps = {
    L"gfx/china/prop00.png",
    L"gfx/china/prop01.png",
    L"gfx/china/prop02.png",
    L"gfx/china/prop03.png",
};
inline constexpr Path kLampSound = L"sfx/china/lamp.wav";
inline constexpr PositionFiles kFourPlaces = {L"data/pos/china/4pos/", L"lamps.txt", 2, 4};
inline constexpr PositionFiles kEightPlaces = {L"data/pos/china/8pos/", L"lamps.txt", 5, 8};
}  // namespace china

namespace house {
inline constexpr Path kBackground = L"gfx/house/background.jpg";
inline constexpr PathSet kWindow = {L"gfx/house/window*.png", 4};  // numbers from frame 4 on
inline constexpr PositionFiles kSixWindows = {L"data/pos/house/6pos/", L"windows.txt", 3, 6};
inline constexpr PositionFiles kNineWindows = {L"data/pos/house/9pos/", L"windows.txt", 3, 9};
}  // namespace house

namespace blocks {
inline constexpr Path kBackground = L"gfx/blocks/background0.jpg";       // nine pairs
inline constexpr Path kSmallBackground = L"gfx/blocks/background1.jpg";  // six pairs, level "1"
inline constexpr PathSet kLetters = {L"speech/{lang}/letters/*.wav", 9};  // in the blocks' order
}  // namespace blocks

namespace orchestra {
inline constexpr Path kBackground = L"gfx/orchestra/background.jpg";
// Musician b's frames and tune.
inline constexpr std::array<PathSet, 9> kPlayers = {{
    {L"gfx/orchestra/1*.png", 4},
    {L"gfx/orchestra/2*.png", 4},
    {L"gfx/orchestra/3*.png", 4},
    {L"gfx/orchestra/4*.png", 4},
    {L"gfx/orchestra/5*.png", 4},
    {L"gfx/orchestra/6*.png", 4},
    {L"gfx/orchestra/7*.png", 4},
    {L"gfx/orchestra/8*.png", 4},
    {L"gfx/orchestra/9*.png", 4},
}};
inline constexpr std::array<Path, 9> kTunes = {
    L"sfx/orchestra/1.wav",
    L"sfx/orchestra/2.wav",
    L"sfx/orchestra/3.wav",
    L"sfx/orchestra/4.wav",
    L"sfx/orchestra/5.wav",
    L"sfx/orchestra/6.wav",
    L"sfx/orchestra/7.wav",
    L"sfx/orchestra/8.wav",
    L"sfx/orchestra/9.wav",
};
inline constexpr PositionFiles kPositions = {L"data/pos/orchestra/9pos/", L"players.txt", 3, 9};
}  // namespace orchestra

namespace sea {
inline constexpr Path kBackground = L"gfx/sea/background.jpg";
// Fish k's four swimming frames, normal and lit.
inline constexpr std::array<PathSet, 10> kFish = {{
    {L"gfx/sea/fish/normal/fish0*.png", 4},
    {L"gfx/sea/fish/normal/fish1*.png", 4},
    {L"gfx/sea/fish/normal/fish2*.png", 4},
    {L"gfx/sea/fish/normal/fish3*.png", 4},
    {L"gfx/sea/fish/normal/fish4*.png", 4},
    {L"gfx/sea/fish/normal/fish5*.png", 4},
    {L"gfx/sea/fish/normal/fish6*.png", 4},
    {L"gfx/sea/fish/normal/fish7*.png", 4},
    {L"gfx/sea/fish/normal/fish8*.png", 4},
    {L"gfx/sea/fish/normal/fish9*.png", 4},
}};
inline constexpr std::array<PathSet, 10> kLitFish = {{
    {L"gfx/sea/fish/lit/fish0*.png", 4},
    {L"gfx/sea/fish/lit/fish1*.png", 4},
    {L"gfx/sea/fish/lit/fish2*.png", 4},
    {L"gfx/sea/fish/lit/fish3*.png", 4},
    {L"gfx/sea/fish/lit/fish4*.png", 4},
    {L"gfx/sea/fish/lit/fish5*.png", 4},
    {L"gfx/sea/fish/lit/fish6*.png", 4},
    {L"gfx/sea/fish/lit/fish7*.png", 4},
    {L"gfx/sea/fish/lit/fish8*.png", 4},
    {L"gfx/sea/fish/lit/fish9*.png", 4},
}};
inline constexpr PathSet kBubbles = {L"gfx/sea/bubbles/bubble*.png", 2};
inline constexpr PathSet kShowCorrect = {L"gfx/sea/showcorrect*.png", 2};  // an oval ring
inline constexpr Path kBubbleSound = L"sfx/sea/bubbles.wav";
}  // namespace sea

namespace piano {
inline constexpr Path kBackground = L"gfx/piano/background.png";
inline constexpr Path kKeyMap = L"gfx/piano/hitarea.png";  // each key's number in its pixels
// Key k's lit picture and note.
inline constexpr std::array<Path, 14> kKeys = {
    L"gfx/piano/key00.png",
    L"gfx/piano/key01.png",
    L"gfx/piano/key02.png",
    L"gfx/piano/key03.png",
    L"gfx/piano/key04.png",
    L"gfx/piano/key05.png",
    L"gfx/piano/key06.png",
    L"gfx/piano/key07.png",
    L"gfx/piano/key08.png",
    L"gfx/piano/key09.png",
    L"gfx/piano/key10.png",
    L"gfx/piano/key11.png",
    L"gfx/piano/key12.png",
    L"gfx/piano/key13.png",
};
inline constexpr std::array<Path, 14> kNotes = {
    L"sfx/piano/key00.wav",
    L"sfx/piano/key01.wav",
    L"sfx/piano/key02.wav",
    L"sfx/piano/key03.wav",
    L"sfx/piano/key04.wav",
    L"sfx/piano/key05.wav",
    L"sfx/piano/key06.wav",
    L"sfx/piano/key07.wav",
    L"sfx/piano/key08.wav",
    L"sfx/piano/key09.wav",
    L"sfx/piano/key10.wav",
    L"sfx/piano/key11.wav",
    L"sfx/piano/key12.wav",
    L"sfx/piano/key13.wav",
};
inline constexpr PositionFiles kPositions = {L"data/pos/piano/12pos/", L"keys.txt", 2, 8};
}  // namespace piano

namespace egypt {
inline constexpr Path kBackground = L"gfx/egypt/background.jpg";
// Glyph g: normal, lit.
inline constexpr std::array<std::array<Path, 2>, 11> kGlyphs = {{
    {L"gfx/egypt/glyph00a.png", L"gfx/egypt/glyph00b.png"},
    {L"gfx/egypt/glyph01a.png", L"gfx/egypt/glyph01b.png"},
    {L"gfx/egypt/glyph02a.png", L"gfx/egypt/glyph02b.png"},
    {L"gfx/egypt/glyph03a.png", L"gfx/egypt/glyph03b.png"},
    {L"gfx/egypt/glyph04a.png", L"gfx/egypt/glyph04b.png"},
    {L"gfx/egypt/glyph05a.png", L"gfx/egypt/glyph05b.png"},
    {L"gfx/egypt/glyph06a.png", L"gfx/egypt/glyph06b.png"},
    {L"gfx/egypt/glyph07a.png", L"gfx/egypt/glyph07b.png"},
    {L"gfx/egypt/glyph08a.png", L"gfx/egypt/glyph08b.png"},
    {L"gfx/egypt/glyph09a.png", L"gfx/egypt/glyph09b.png"},
    {L"gfx/egypt/glyph10a.png", L"gfx/egypt/glyph10b.png"},
}};
}  // namespace egypt

namespace shop {
inline constexpr Path kBackground = L"gfx/shop/background.jpg";
// Garment c: on the rail, chosen.
inline constexpr std::array<std::array<Path, 2>, 10> kGarments = {{
    {L"gfx/shop/color00a.png", L"gfx/shop/color00b.png"},
    {L"gfx/shop/color01a.png", L"gfx/shop/color01b.png"},
    {L"gfx/shop/color02a.png", L"gfx/shop/color02b.png"},
    {L"gfx/shop/color03a.png", L"gfx/shop/color03b.png"},
    {L"gfx/shop/color04a.png", L"gfx/shop/color04b.png"},
    {L"gfx/shop/color05a.png", L"gfx/shop/color05b.png"},
    {L"gfx/shop/color06a.png", L"gfx/shop/color06b.png"},
    {L"gfx/shop/color07a.png", L"gfx/shop/color07b.png"},
    {L"gfx/shop/color08a.png", L"gfx/shop/color08b.png"},
    {L"gfx/shop/color09a.png", L"gfx/shop/color09b.png"},
}};
inline constexpr PathSet kCurtain = {L"gfx/shop/curtain*.png", 2};
inline constexpr PathSet kColourNames = {L"speech/{lang}/shop/colors/color*.wav", 10};
inline constexpr PositionFiles kFiveGarments = {L"data/pos/shop/5pos/", L"clothes.txt", 2, 5};
inline constexpr PositionFiles kTenGarments = {L"data/pos/shop/10pos/", L"clothes.txt", 3, 10};
}  // namespace shop

namespace safari {
inline constexpr Path kBackground = L"gfx/safari/background.jpg";
// Animal k's frames (as many as its frame durations name) and call.
inline constexpr std::array<PathSet, 10> kAnimals = {{
    {L"gfx/safari/parrot*.png", 2},
    {L"gfx/safari/buffalo*.png", 2},
    {L"gfx/safari/elephant*.png", 3},
    {L"gfx/safari/lion*.png", 2},
    {L"gfx/safari/zebra*.png", 5},
    {L"gfx/safari/monkey*.png", 2},
    {L"gfx/safari/flamingo*.png", 2},
    {L"gfx/safari/wasp*.png", 2},
    {L"gfx/safari/snake*.png", 2},
    {L"gfx/safari/frog*.png", 2},
}};
inline constexpr std::array<Path, 10> kCalls = {
    L"sfx/safari/parrot.mp3",
    L"sfx/safari/buffalo.mp3",
    L"sfx/safari/elephant.mp3",
    L"sfx/safari/lion.mp3",
    L"sfx/safari/zebra.mp3",
    L"sfx/safari/monkey.mp3",
    L"sfx/safari/flamingo.mp3",
    L"sfx/safari/wasp.mp3",
    L"sfx/safari/snake.mp3",
    L"sfx/safari/frog.mp3",
};
inline constexpr PositionFiles kPositions = {L"data/pos/safari/10pos/", L"animals.txt", 3, 10};
}  // namespace safari

namespace breakout {
inline constexpr PathSet kBall = {L"gfx/breakout/ball*.png", 3};  // normal, top speed, fire
// The pad: normal, large, small.
inline constexpr std::array<Path, 3> kPads = {L"gfx/breakout/padnormal.png",
                                              L"gfx/breakout/padlarge.png",
                                              L"gfx/breakout/padsmall.png"};
// Pick-up n's glyph, n = 1 .. 6.
inline constexpr std::array<Path, 6> kPickups = {
    L"gfx/breakout/glyph1.png", L"gfx/breakout/glyph2.png", L"gfx/breakout/glyph3.png",
    L"gfx/breakout/glyph4.png", L"gfx/breakout/glyph5.png", L"gfx/breakout/glyph6.png",
};
inline constexpr Path kLowBorder = L"gfx/breakout/lowborder.png";
inline constexpr Path kScoreFrame = L"gfx/breakout/scoreframe.png";
inline constexpr std::array<Path, 2> kMusicButton = {L"gfx/breakout/musicbtn0.png",
                                                     L"gfx/breakout/musicbtn1.png"};  // off, on
inline constexpr Path kHighScoreBackground = L"gfx/breakout/highscorebg.jpg";
inline constexpr PathSet kHits = {L"sfx/breakout/hit*.wav", 8};  // one a brick type
inline constexpr Path kPadSound = L"sfx/breakout/pad.wav";
inline constexpr Path kWallSound = L"sfx/breakout/wall.wav";
inline constexpr Path kPickupSound = L"sfx/breakout/pickup.wav";
inline constexpr Path kLostBallSound = L"sfx/breakout/lostball.wav";
inline constexpr Path kLostGameSound = L"sfx/breakout/lostgame.wav";
inline constexpr Path kMusic = L"sfx/breakout/music.mp3";
// The levels: LevelFile(week, level) for the weeks 1 to kWeeks of the programme, the levels 1 to
// kLevels of each (a week's last level is followed by its first).
inline constexpr int kWeeks = 5;
inline constexpr int kLevels = 5;
std::wstring LevelFile(int week, int level);
// The background a level file names on its first line (the data's are week1.jpg ... week5.jpg).
std::wstring LevelPicture(std::wstring_view name);
// The picture of a brick type that a level file names (the data's are 0 to kBrickTypes - 1).
inline constexpr int kBrickTypes = 8;
std::wstring BrickPicture(std::wstring_view type);
}  // namespace breakout

namespace numbertest {
inline constexpr Path kBackground = L"gfx/numbertest/background.png";
inline constexpr Path kResults = L"gfx/numbertest/results.png";  // the end screen's panel
// The button of digit d at kButtons[d - 1]: normal, pressed.
inline constexpr std::array<std::array<Path, 2>, 9> kButtons = {{
    {L"gfx/numbertest/1a.png", L"gfx/numbertest/1b.png"},
    {L"gfx/numbertest/2a.png", L"gfx/numbertest/2b.png"},
    {L"gfx/numbertest/3a.png", L"gfx/numbertest/3b.png"},
    {L"gfx/numbertest/4a.png", L"gfx/numbertest/4b.png"},
    {L"gfx/numbertest/5a.png", L"gfx/numbertest/5b.png"},
    {L"gfx/numbertest/6a.png", L"gfx/numbertest/6b.png"},
    {L"gfx/numbertest/7a.png", L"gfx/numbertest/7b.png"},
    {L"gfx/numbertest/8a.png", L"gfx/numbertest/8b.png"},
    {L"gfx/numbertest/9a.png", L"gfx/numbertest/9b.png"},
}};
// The series of the test: SeriesFile(direction, span, trial) for direction 0 (forwards) and 1
// (backwards), the spans kFirstSpan to the direction's longest and the trials 0 and 1.
inline constexpr unsigned kFirstSpan = 2;
inline constexpr unsigned kLongestForwards = 5, kLongestBackwards = 6;
inline constexpr int kTrials = 2;
std::wstring SeriesFile(int direction, unsigned span, int trial);
}  // namespace numbertest

// ---- The manifest ------------------------------------------------------------------------------
struct FileSet {
  std::wstring pattern;
  int minCount;
};
struct SceneAssets {
  std::wstring scene;  // the scene's folder name ("game" for the common game screen, "frame"
                       // for what the program loads before any scene)
  std::vector<std::wstring> files;       // exact paths, placeholders allowed
  std::vector<FileSet> sets;             // wildcard sets, placeholders allowed
  std::vector<PositionFiles> positions;  // position files of the scene's fields
};

// Every scene of the scene table, the common game screen and the frame, each with every file
// it loads ({folder} means the scene's own folder).
const std::vector<SceneAssets>& Manifest();

}  // namespace assets
