// The installation files that the shell scenes and the common game screen load.
//
// Every path is relative to the program's folder, with '/' between folders. Parts known only at
// run time are written as placeholders that ExpandPath fills in:
//   {lang}    the language name (english, danish, ...)
//   {folder}  a scene's folder name (menu, china, ...)
// Sets of files found by a wildcard (frames, phrase lists) are PathSets: the pattern and the
// least number of files the data must hold for it. The data generator in assets/ makes all of
// these; Manifest() lists them per scene, so a test can check that none is missing.
#pragma once

#include <array>
#include <span>
#include <string>
#include <string_view>

#include "media/game_list.h"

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

// The game pictures of the menu, kGameIcons[g][frame] for game g 0-9 (game 0 is the program's
// mark); frame 0: due, 1: not due, 2: due and under the pointer.
inline constexpr std::array<std::array<Path, 3>, games::kSlots> kGameIcons = {{
    {L"gfx/menu/game00a.png", L"gfx/menu/game00b.png", L"gfx/menu/game00c.png"},
    {L"gfx/menu/game01a.png", L"gfx/menu/game01b.png", L"gfx/menu/game01c.png"},
    {L"gfx/menu/game02a.png", L"gfx/menu/game02b.png", L"gfx/menu/game02c.png"},
    {L"gfx/menu/game03a.png", L"gfx/menu/game03b.png", L"gfx/menu/game03c.png"},
    {L"gfx/menu/game04a.png", L"gfx/menu/game04b.png", L"gfx/menu/game04c.png"},
    {L"gfx/menu/game05a.png", L"gfx/menu/game05b.png", L"gfx/menu/game05c.png"},
    {L"gfx/menu/game06a.png", L"gfx/menu/game06b.png", L"gfx/menu/game06c.png"},
    {L"gfx/menu/game07a.png", L"gfx/menu/game07b.png", L"gfx/menu/game07c.png"},
    {L"gfx/menu/game08a.png", L"gfx/menu/game08b.png", L"gfx/menu/game08c.png"},
    {L"gfx/menu/game09a.png", L"gfx/menu/game09b.png", L"gfx/menu/game09c.png"},
}};

inline constexpr Path kWindowIcon = L"gfx/icons/memory.png";

// ---- Sounds and speech ------------------------------------------------------------------------
namespace sounds {
inline constexpr Path kClick = L"sfx/click.wav";
inline constexpr Path kCorrect = L"sfx/correct.wav";
inline constexpr Path kWrong = L"sfx/wrong.wav";
inline constexpr Path kStart = L"sfx/start.wav";
inline constexpr Path kEnd = L"sfx/end.wav";  // the reward when spoken praise is off
inline constexpr Path kYourTurn = L"sfx/yourturn.wav";
inline constexpr Path kIntroMusic = L"sfx/intro/{folder}.mp3";
inline constexpr Path kEndMusic = L"sfx/end/*.mp3";
}  // namespace sounds

namespace speech {
inline constexpr Path kYourTurn = L"speech/{lang}/state/yourturn.wav";
inline constexpr Path kRewards = L"speech/{lang}/rewards/*.wav";
inline constexpr Path kWrong = L"speech/{lang}/wrong/*.wav";
inline constexpr Path kNumbers = L"speech/{lang}/numbers/*.wav";  // 0.wav ... 9.wav in list order
// A scene's spoken introduction: this folder + the visit's letter ('a' first) + "*.wav".
inline constexpr Path kIntroFolder = L"speech/{lang}/intro/{folder}/";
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
inline constexpr Path kMusic = L"sfx/intro/splash.mp3";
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
inline constexpr Path kMusic = L"sfx/intro/menu.mp3";
inline constexpr Path kDayLine = L"gfx/menu/dayline.png";
// The invitation to the reward, and its look under the pointer.
inline constexpr Path kInvitation = L"gfx/menu/invitation?.png";
}  // namespace menu

namespace settings {
inline constexpr Path kBackground = L"gfx/settings/general.jpg";
inline constexpr Path kOffMark = L"gfx/settings/offbtn.png";
inline constexpr Path kCredits = L"gfx/settings/credits.jpg";
// The fourteen buttons in the screen's button order.
inline constexpr std::array<Path, 14> kButtons = {
    L"gfx/buttons/stop.png",        L"gfx/buttons/stat.png",        L"gfx/buttons/results.png",
    L"gfx/buttons/menumusic.png",   L"gfx/buttons/intromusic.png",  L"gfx/buttons/rewardspeech.png",
    L"gfx/buttons/readyspeech.png", L"gfx/buttons/usestop.png",     L"gfx/buttons/showcorrect.png",
    L"gfx/buttons/pianohelp.png",   L"gfx/buttons/showscore.png",   L"gfx/buttons/selgame.png",
    L"gfx/buttons/about.png",       L"gfx/buttons/reset.png",
};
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
// Border of the game with this SceneId (the games 1-9 and the number test 14).
std::wstring BorderPath(int sceneId);
inline constexpr std::array<int, 10> kBorderScenes = {1, 2, 3, 4, 5, 6, 7, 8, 9, 14};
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

// ---- The manifest ------------------------------------------------------------------------------
struct SceneAssets {
  Path scene;  // the scene's folder name ("splash" for the splash, "game" for the common game
               // screen, "frame" for what the program loads before any scene)
  std::span<const Path> files;     // exact paths, placeholders allowed
  std::span<const PathSet> sets;   // wildcard sets, placeholders allowed
};

// The scenes, each with every file it loads ({folder} means the scene's own folder); the lamp
// game (china) is not listed yet.
std::span<const SceneAssets> Manifest();

}  // namespace assets
