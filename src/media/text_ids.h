// The numbers of the texts the program shows. Text n is line n of the language's text file
// (data/lang/<language>.txt, counting from 0); every text a screen, a game, a question or a
// message shows is named here once, with its number in those files. A number not named here is
// shown nowhere, and its line may stay empty.
//
// QM_TEXTS is the one table: a row per text, its name and its number, in the order of the
// numbers. The names (txt::kTitle, ...), the list of all of them (txt::kShown) and the length a
// text file needs (txt::kCount) are all made from it, so a text added here is checked in every
// language without another list to keep.
#pragma once

#include <cstddef>
#include <iterator>

#include "media/game_list.h"

// clang-format off
#define QM_TEXTS(TEXT)                                                                          \
  /* The program's name: the caption of every question and message, the documents folder */    \
  TEXT(kTitle, 0)                                                                               \
  /* Tool tips of the settings buttons, in the order of the buttons */                         \
  TEXT(kTipBackToMenu, 1)                                                                       \
  TEXT(kTipProgress, 2)                                                                         \
  TEXT(kTipResults, 3)                                                                          \
  TEXT(kTipMenuMusic, 4)                                                                        \
  TEXT(kTipIntroMusic, 5)                                                                       \
  TEXT(kTipRewardSpeech, 6)                                                                     \
  TEXT(kTipReadySpeech, 7)                                                                      \
  TEXT(kTipStopButton, 8)                                                                       \
  TEXT(kTipShowCorrect, 9)                                                                      \
  TEXT(kTipPianoHelp, 10)                                                                       \
  TEXT(kTipShowScore, 11)                                                                       \
  TEXT(kTipChooseGames, 12)                                                                     \
  TEXT(kTipAbout, 13)                                                                           \
  TEXT(kTipResetSettings, 14)                                                                   \
  /* The game selection's question */                                                          \
  TEXT(kTakeOutQuestion, 15)                                                                    \
  /* The statistics screen (18, 19 and 21 are followed by a name or a number) */               \
  TEXT(kLevel, 17)                                                                              \
  TEXT(kProgressOn, 18)                                                                         \
  TEXT(kProfile, 19)                                                                            \
  TEXT(kChooseWeek, 20)                                                                         \
  TEXT(kProgrammeDay, 21)                                                                       \
  TEXT(kClickGame, 22)                                                                          \
  TEXT(kDay, 24)                                                                                \
  TEXT(kWeek, 25)                                                                               \
  TEXT(kWholeProgramme, 26)                                                                     \
  TEXT(kPoints, 27)                                                                             \
  TEXT(kPageSaved, 28)                                                                          \
  TEXT(kPageNotSaved, 29)                                                                       \
  TEXT(kItems, 30)                                                                              \
  TEXT(kPagePrinted, 31)                                                                        \
  TEXT(kNoPrinter, 32)                                                                          \
  TEXT(kPageNotPrinted, 33)                                                                     \
  TEXT(kForwards, 35)                                                                           \
  TEXT(kBackwards, 36)                                                                          \
  /* Tool tips of the game screen (50: the brick game's best score) */                         \
  TEXT(kTipScore, 46)                                                                           \
  TEXT(kTipRounds, 47)                                                                          \
  TEXT(kTipDirection, 48)                                                                       \
  TEXT(kTipHelp, 49)                                                                            \
  TEXT(kTipBestScore, 50)                                                                       \
  /* The guided profile's name */                                                              \
  TEXT(kGuidedProfile, 52)                                                                      \
  /* Tool tips of the login screen: its column of buttons, in order, then the bottom row */    \
  TEXT(kTipSignIn, 54)                                                                          \
  TEXT(kTipNewProfile, 55)                                                                      \
  TEXT(kTipNumberTest, 56)                                                                      \
  TEXT(kTipImport, 57)                                                                          \
  TEXT(kTipLoginHelp, 58)                                                                       \
  TEXT(kTipEnd, 59)                                                                             \
  TEXT(kTipExport, 60)                                                                          \
  /* The new-profile and password screens: the labels, the tips of the buttons */              \
  TEXT(kName, 61)                                                                               \
  TEXT(kPassword, 62)                                                                           \
  TEXT(kTipLevel1, 63)                                                                          \
  TEXT(kTipLevel2, 64)                                                                          \
  TEXT(kTipLevel3, 65)                                                                          \
  TEXT(kTipRounds8, 66)                                                                         \
  TEXT(kTipRounds9, 67)                                                                         \
  TEXT(kTipRounds10, 68)                                                                        \
  TEXT(kTipWoman, 69)                                                                           \
  TEXT(kTipMan, 70)                                                                             \
  TEXT(kTipWeeks3, 71)                                                                          \
  TEXT(kTipWeeks4, 72)                                                                          \
  TEXT(kTipWeeks5, 73)                                                                          \
  TEXT(kTipBack, 74)                                                                            \
  TEXT(kTipCreate, 75)                                                                          \
  /* The number test's result (a group follows) */                                             \
  TEXT(kNumberTestResult, 87)                                                                   \
  /* Questions */                                                                              \
  TEXT(kStopQuestion, 89)                                                                       \
  TEXT(kEndDayQuestion, 90)                                                                     \
  /* The brick game's high scores */                                                           \
  TEXT(kPlace, 92)                                                                              \
  TEXT(kScore, 93)                                                                              \
  TEXT(kScoreDay, 94)                                                                           \
  /* The result screen (100 and 101: tips of the day arrows) */                                \
  TEXT(kBestToday, 96)                                                                          \
  TEXT(kMostImproved, 97)                                                                       \
  TEXT(kYourPoints, 98)                                                                         \
  TEXT(kBalls, 99)                                                                              \
  TEXT(kDayBefore, 100)                                                                         \
  TEXT(kNextDay, 101)                                                                           \
  /* Messages of the login and new-profile screens (a number follows 102 and 108) */           \
  TEXT(kExported, 102)                                                                          \
  TEXT(kExportFailed, 103)                                                                      \
  TEXT(kNameEmpty, 104)                                                                         \
  TEXT(kNameTooLong, 105)                                                                       \
  TEXT(kNameCharacters, 106)                                                                    \
  TEXT(kReplaceProfile, 107)                                                                    \
  TEXT(kImported, 108)                                                                          \
  TEXT(kPasswordNotStored, 109)                                                                 \
  /* Progress that could not be saved (the folder stands between 110 and 111) */               \
  TEXT(kProgressNotSaved, 110)                                                                  \
  TEXT(kCheckFolder, 111)                                                                       \
  /* The buttons of questions and messages, the question without a folder chooser */           \
  TEXT(kYes, 112)                                                                               \
  TEXT(kNo, 113)                                                                                \
  TEXT(kOk, 114)                                                                                \
  TEXT(kNoChooser, 115)                                                                         \
  /* A profile in use by another program (118 stands after its name on the login) */           \
  TEXT(kProfileInUse, 116)                                                                      \
  TEXT(kInUseNotReplaced, 117)                                                                  \
  TEXT(kInUse, 118)                                                                             \
  /* The number test's end screen (a number follows 125, 126, 129 and 130) */                  \
  TEXT(kLongestForwards, 125)                                                                   \
  TEXT(kLongestBackwards, 126)                                                                  \
  TEXT(kDigits, 127)                                                                            \
  TEXT(kNoSeries, 128)                                                                          \
  TEXT(kSeriesRight, 129)                                                                       \
  TEXT(kSeriesOf, 130)                                                                          \
  TEXT(kLastResults, 131)                                                                       \
  TEXT(kDate, 132)                                                                              \
  TEXT(kInOrderHeard, 133)                                                                      \
  TEXT(kHeardBackwards, 134)                                                                    \
  TEXT(kGroup, 135)                                                                             \
  TEXT(kGoOn, 136)                                                                              \
  /* The password screen */                                                                    \
  TEXT(kWrongPassword, 137)                                                                     \
  TEXT(kPasswordLineRefused, 140)                                                               \
  /* Copying and fetching profiles, unreadable profiles, names of new profiles */              \
  TEXT(kNotCopied, 160)                                                                         \
  TEXT(kNotFetched, 161)                                                                        \
  TEXT(kNotReadable, 162)                                                                       \
  TEXT(kCannotSignIn, 163)                                                                      \
  TEXT(kNameTooLongForFiles, 164)                                                               \
  TEXT(kNameInvisible, 165)                                                                     \
  TEXT(kNameReserved, 166)                                                                      \
  TEXT(kNameEndsWithPoint, 167)                                                                 \
  TEXT(kNameLooksTheSame, 168)                                                                  \
  /* The sign of the game screen: watch, listen, your turn, a round solved, a round failed */   \
  TEXT(kSignWatch, 180)                                                                         \
  TEXT(kSignListen, 181)                                                                        \
  TEXT(kSignYourTurn, 182)                                                                      \
  TEXT(kSignSolved, 183)                                                                        \
  TEXT(kSignFailed, 184)                                                                        \
  /* The menu's line of the day (a number follows 185 and 186), its invitation */               \
  TEXT(kMenuDay, 185)                                                                           \
  TEXT(kMenuOf, 186)                                                                            \
  TEXT(kGamesPlayed, 188)                                                                       \
  TEXT(kDayDone, 189)                                                                           \
  TEXT(kInvitation, 190)                                                                        \
  /* Locks, imports of odd names and recordings (200 to 229) */                                 \
  TEXT(kNameStartsWithPoint, 200)                                                               \
  TEXT(kPlayWithoutSaving, 201)                                                                 \
  TEXT(kCannotLock, 202)                                                                        \
  TEXT(kNamesRefused, 203)                                                                      \
  TEXT(kInUseThere, 204)                                                                        \
  /* The programme's end, days and dates on screen (230 to 269) */                              \
  /* Dates in words: the form ({day}, {month}, {year} stand for the parts), the months */       \
  TEXT(kDateForm, 230)                                                                          \
  TEXT(kJanuary, 231)                                                                           \
  TEXT(kFebruary, 232)                                                                          \
  TEXT(kMarch, 233)                                                                             \
  TEXT(kApril, 234)                                                                             \
  TEXT(kMay, 235)                                                                               \
  TEXT(kJune, 236)                                                                              \
  TEXT(kJuly, 237)                                                                              \
  TEXT(kAugust, 238)                                                                            \
  TEXT(kSeptember, 239)                                                                         \
  TEXT(kOctober, 240)                                                                           \
  TEXT(kNovember, 241)                                                                          \
  TEXT(kDecember, 242)                                                                          \
  /* The menu at the programme's end (a number follows 243), the line of the day */             \
  TEXT(kProgrammeComplete, 243)                                                                 \
  TEXT(kDays, 244)                                                                              \
  TEXT(kProgrammeDone, 245)                                                                     \
  TEXT(kYourResults, 246)                                                                       \
  TEXT(kYourProgress, 247)                                                                      \
  TEXT(kToCatchUp, 248)                                                                         \
  /* A new programme, from the settings (a number follows 251) */                               \
  TEXT(kTipNewProgramme, 249)                                                                   \
  TEXT(kNewProgrammeQuestion, 250)                                                              \
  TEXT(kNotFinished, 251)                                                                       \
  TEXT(kNewProgrammeBegun, 252)                                                                 \
  TEXT(kNewProgrammeFailed, 253)                                                                \
  /* The login without profiles; whose number test it is */                                     \
  TEXT(kNoProfileYet, 254)                                                                      \
  TEXT(kTestForProfile, 255)                                                                    \
  TEXT(kTestVisitor, 256)                                                                       \
  TEXT(kTestNeedsPassword, 257)                                                                 \
  /* The brick game's stop question; why the result screen offers no brick game */              \
  TEXT(kBrickStopQuestion, 258)                                                                 \
  TEXT(kBrickPlayedToday, 259)                                                                  \
  TEXT(kBrickAfterGames, 260)                                                                   \
  /* Fetching over a profile here: both copies' days (a number after 264, a date after 265) */  \
  TEXT(kFetchHereAlready, 261)                                                                  \
  TEXT(kCopyHere, 262)                                                                          \
  TEXT(kCopyThere, 263)                                                                         \
  TEXT(kDayInLine, 264)                                                                         \
  TEXT(kLastPlayed, 265)                                                                        \
  TEXT(kThereIsOlder, 266)                                                                      \
  TEXT(kReplacedKept, 267)                                                                      \
  TEXT(kNotPlayedYet, 268)                                                                      \
  TEXT(kProgrammeCompleteShort, 269)                                                            \
  /* Spoken words shown, written rules of the games (270 to 329) */                             \
  TEXT(kTipShowWords, 270)                                                                      \
  TEXT(kNeedsSoundOrWords, 271)                                                                 \
  /* Each game's rule in one line, forwards (280 + the game's scene id), then backwards */      \
  TEXT(kRuleChina, 281)                                                                         \
  TEXT(kRuleHouse, 282)                                                                         \
  TEXT(kRuleBlocks, 283)                                                                        \
  TEXT(kRuleOrchestra, 284)                                                                     \
  TEXT(kRuleSea, 285)                                                                           \
  TEXT(kRulePiano, 286)                                                                         \
  TEXT(kRuleEgypt, 287)                                                                         \
  TEXT(kRuleShop, 288)                                                                          \
  TEXT(kRuleSafari, 289)                                                                        \
  TEXT(kRuleChinaBackwards, 291)                                                                \
  TEXT(kRuleHouseBackwards, 292)                                                                \
  TEXT(kRulePianoBackwards, 296)                                                                \
  TEXT(kRuleEgyptBackwards, 297)                                                                \
  TEXT(kRuleShopBackwards, 298)                                                                 \
  TEXT(kRuleNumberTest, 300)                                                                    \
  TEXT(kRuleNumberTestBackwards, 301)                                                           \
  /* Words under buttons and what each screen shows (330 to 399) */                             \
  /* The words of the login's end and export buttons */                                         \
  TEXT(kWordEnd, 330)                                                                           \
  TEXT(kWordCopyProfiles, 331)                                                                  \
  /* The words over the new-profile screen's cancel and create buttons */                       \
  TEXT(kWordCancel, 332)                                                                        \
  TEXT(kWordCreate, 333)                                                                        \
  /* The password screen: a wrong password again, the wrong tries (a number follows 335) */     \
  TEXT(kWrongAgain, 334)                                                                        \
  TEXT(kWrongTries, 335)                                                                        \
  /* The words under the settings' buttons, in the order of the buttons, then the new programme's */\
  TEXT(kWordToMenu, 340)                                                                        \
  TEXT(kWordProgress, 341)                                                                      \
  TEXT(kWordResults, 342)                                                                       \
  TEXT(kWordMenuMusic, 343)                                                                     \
  TEXT(kWordGameMusic, 344)                                                                     \
  TEXT(kWordPraise, 345)                                                                        \
  TEXT(kWordYourTurn, 346)                                                                      \
  TEXT(kWordStopButton, 347)                                                                    \
  TEXT(kWordShowAnswer, 348)                                                                    \
  TEXT(kWordPianoHelp, 349)                                                                     \
  TEXT(kWordShowPoints, 350)                                                                    \
  TEXT(kWordChooseGames, 351)                                                                   \
  TEXT(kWordAbout, 352)                                                                         \
  TEXT(kWordReset, 353)                                                                         \
  TEXT(kWordSpokenWords, 354)                                                                   \
  TEXT(kWordNewProgramme, 355)                                                                  \
  /* The names of the games, in the order of the menu */                                        \
  TEXT(kGameName1, 358)                                                                         \
  TEXT(kGameName2, 359)                                                                         \
  TEXT(kGameName3, 360)                                                                         \
  TEXT(kGameName4, 361)                                                                         \
  TEXT(kGameName5, 362)                                                                         \
  TEXT(kGameName6, 363)                                                                         \
  TEXT(kGameName7, 364)                                                                         \
  TEXT(kGameName8, 365)                                                                         \
  TEXT(kGameName9, 366)                                                                         \
  /* The game selection's line, the word of a stop button that leads back */                    \
  TEXT(kChooseGamesHint, 367)                                                                   \
  TEXT(kWordBack, 368)                                                                          \
  /* The statistics: print and save, the legend, the decimal sign, the file's columns */        \
  TEXT(kWordPrint, 370)                                                                         \
  TEXT(kWordSave, 371)                                                                          \
  TEXT(kAveragePoints, 372)                                                                     \
  TEXT(kDecimalSign, 373)                                                                       \
  TEXT(kWholeProgrammeShown, 374)                                                               \
  TEXT(kResultsColumns, 375)                                                                    \
  TEXT(kNumberTestColumns, 376)                                                                 \
  /* The results file: before a finished programme's rows (a number and dates follow) */        \
  TEXT(kFinishedProgramme, 377)                                                                 \
  /* The result screen: the first day's improvement panel, the figures' unit, one ball */       \
  TEXT(kImprovedFromDayTwo, 380)                                                                \
  TEXT(kRightUnit, 381)                                                                         \
  TEXT(kBall, 382)                                                                              \
  /* The brick game: the best days' title, a lost ball, the tips of its score and buttons */    \
  TEXT(kBestDaysTitle, 384)                                                                     \
  TEXT(kBallLost, 385)                                                                          \
  TEXT(kBallsLeft, 386)                                                                         \
  TEXT(kTipBrickScore, 387)                                                                     \
  TEXT(kTipBrickStop, 388)                                                                      \
  TEXT(kTipMusic, 389)                                                                          \
  /* The number test: the start button's words, the group of three and what it means */         \
  TEXT(kClickToStart, 392)                                                                      \
  TEXT(kOfThree, 393)                                                                           \
  TEXT(kGroupMeans1, 394)                                                                       \
  TEXT(kGroupMeans2, 395)                                                                       \
  TEXT(kGroupMeans3, 396)
// clang-format on

namespace txt {

#define QM_TEXT_NAME(name, number) inline constexpr unsigned name = number;
QM_TEXTS(QM_TEXT_NAME)
#undef QM_TEXT_NAME

// Every text the program shows, by number, lowest first.
inline constexpr unsigned kShown[] = {
#define QM_TEXT_NUMBER(name, number) number,
    QM_TEXTS(QM_TEXT_NUMBER)
#undef QM_TEXT_NUMBER
};

// The lines a text file needs to hold every text shown: the highest number and one.
inline constexpr std::size_t kCount = kShown[std::size(kShown) - 1] + 1;

static_assert(
    [] {
      for (std::size_t i = 1; i < std::size(kShown); ++i)
        if (kShown[i] <= kShown[i - 1]) return false;
      return true;
    }(),
    "the rows of QM_TEXTS go by number, each number once");

// Texts shown in runs: button i of a row has the text of its first button plus i.
inline constexpr unsigned kFirstSettingsTip = kTipBackToMenu;  // the settings buttons
inline constexpr unsigned kFirstLoginTip = kTipSignIn;  // the login's column of buttons
// Game g (1 to 9) is called kFirstGameName + g - 1.
inline constexpr unsigned kFirstGameName = kGameName1;
static_assert(kGameName9 == kFirstGameName + games::kCount - 1 && games::kFirst == 1,
              "a name for each trained game of the scene table");

}  // namespace txt
