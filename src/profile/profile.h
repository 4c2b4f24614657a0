// The signed-in user's record: name, password, training plan, day programme, per-game progress,
// points, option switches and statistics. One CProfile lives for the whole run; signing in as
// another user resets and reloads the same object.
//
// Files, in the profile folder: <name>.pro (the fields, 91 lines), <name>.opt (the switches:
// 18 lines, then those added since) and <name>.sta (the statistics, 13,750 lines), laid out
// as profile/file_layouts.h says; UTF-8 with a byte-order mark and CR LF line ends, one value
// per line. Saves replace the files atomically, and the parts of one save together (see
// profile/profile_files.h).
//
// Damaged files: a .pro shorter than 89 lines keeps the defaults for the lines it lacks; a line
// without a number reads as 0; values used as indexes or counts are brought into range where
// they are read; a missing file is skipped, and one that is there but cannot be read keeps the
// profile from being loaded (so that no save replaces what it holds). A save that fails is
// written to stderr, and the user is told once per run, in a message, where progress was not
// saved.
#pragma once

#include <array>
#include <functional>
#include <string>
#include <vector>

#include "media/game_list.h"
#include "media/language.h"
#include "platform/file_lock.h"
#include "profile/file_layouts.h"
#include "profile/profile_files.h"
#include "profile/statistics.h"

class CTextFileRead;
class CTextFileWrite;

class CProfile {
 public:
  static constexpr int kMaxProgrammeDays = 25;
  static constexpr int kMaxItemCount = 10;     // the games' own ceiling (fish, shop, safari)
  static constexpr int kMaxPoints = 1000000000;  // far from overflow when games add to it

  // Builds the language (texts, option defaults, locales), the statistics, the field defaults
  // and the profile folder.
  CProfile();
  CProfile(const CProfile&) = delete;
  CProfile& operator=(const CProfile&) = delete;

  // Defaults for the fields (then the profile folder is resolved again), the option switches
  // and the statistics, each when its flag is set. The language itself is not touched.
  void ResetProfile(bool fields, bool options, bool statistics);
  // Reads <name>.pro / .opt / .sta for each set flag (endings in any letter case), after
  // completing a save of them that a program left unfinished. A part that is missing leaves
  // its fields as they were. 0 when a part is there but cannot be read: then nothing has
  // changed (standard error says which file and why). Nothing is read under a name that is
  // not a valid profile name (a file of another system's making, " Bo.pro"): 0 as well, so
  // that no such profile is signed in on defaults that no save could keep.
  int LoadProfile(bool profile, bool options, bool statistics);
  // Writes the parts whose flags are set, together: the old files are replaced only when
  // every new one is complete, so the parts are always those of one save. 1 when they were
  // saved; 0 when they could not be (nothing has changed; the failure has been reported as
  // described above).
  int SaveProfile(bool profile, bool options, bool statistics);
  // Whether the last LoadProfile found a password kept in the clear by an older file (it is
  // held as its hash now, and the next save of the .pro writes the hash).
  bool PasswordWasInTheClear() const { return clearPasswordRead_; }
  // False when a part of the profile `profileName` is there but cannot be read, and for a name
  // that is no valid profile name (nothing can be read or written under it).
  bool CanRead(const std::wstring& profileName) const;
  // At start: completes the saves that a program ended in the middle of (profiles that
  // another running program has signed in are left to it), then removes the temporary files
  // of saves that no running program will finish.
  void CompleteInterruptedSaves();

  // The calendar-day check that advances the programme day. A new date begins the next day
  // (one after the latest day on which a game was played); a date earlier than the latest one
  // the programme recorded (a clock put back) begins none, and neither does any date once the
  // programme is complete. A profile on day 0 begins day 1 whatever the date.
  void StartDay();
  // The largest dayCounter[1..9], within 0..25.
  int LatestGameDay() const;

  // The day programme as the menu and the result screen offer it.
  // Game g (1 to 9) takes part in the programme.
  bool GameEnabled(int g) const;
  // Game g is due: it takes part and was played on fewer days than the programme day.
  bool GameDue(int g) const;
  // The plays still due today: for each game that takes part, the programme day less the days
  // it was played (more than one for a game left unplayed on an earlier day).
  int PlaysDue() const;
  // Game g was played for programme day `day`: it reached that day and its statistics hold a
  // result of that day (a game brought level with the others, or left before its first
  // round, reached it without being played).
  bool PlayedOnDay(int g, int day) const;
  // Every day of the plan is played: the programme has reached its last day, on which no game
  // is due any more.
  bool ProgrammeComplete() const;
  // The reward game was played on today's date (or on a later one, the clock having been put
  // back since).
  bool RewardPlayedToday() const;
  // The day's games are all played and its reward has not been: the reward is offered. Once
  // the programme is complete, only on the date on which its last day was played.
  bool RewardDue() const;
  // The local date in the form the profile stores, the same in every locale ("2025-03-14").
  static std::wstring TodayText();
  // Sets profileFolder: the override, else data/profiles/ as changed by data/paths.txt.
  void ResolveProfileFolder();
  // A folder that replaces the one ResolveProfileFolder finds (the --profiles option); an
  // empty text removes the override.
  static void SetFolderOverride(std::wstring folder);

  // profileFolder + name + extension (".pro", ".png", ...).
  std::wstring FilePath(const std::wstring& extension) const;

  // Signing in and out: ClaimProfile takes the lock beside the files of the profile `name`
  // (".<name>.lock" in the profile folder, which no export or import copies) for this program.
  // kInUse when another running program, here or on another machine, has that profile signed
  // in; kReadOnly where this program cannot write in the folder (nothing of the profile can
  // change by it); kFailed where no lock can be had. The lock goes at ReleaseProfile, at the
  // next claim and with the program, however it ends; the lock file stays.
  ProfileLock ClaimProfile();
  void ReleaseProfile();
  // Takes the lock of the profile `profileName` into `lock` (for replacing its files).
  ProfileLock LockProfile(const std::wstring& profileName, plat::FileLock& lock) const;
  // Whether another running program has the profile `profileName` signed in now (asked where
  // this program has no profile signed in: at the login).
  bool InUseElsewhere(const std::wstring& profileName) const;

  // Passwords: SetPassword stores the hash of `plain` (an empty text removes the password) and
  // returns false when hashing failed (the password is then unchanged). CheckPassword tells
  // whether `typed` is the profile's password.
  bool SetPassword(const std::wstring& plain);
  bool CheckPassword(const std::wstring& typed) const;
  bool HasPassword() const { return !password.empty(); }

  // Where the message about a failed save goes (dialogs::Tell by default); for tests.
  using Notifier = std::function<void(const std::wstring& caption, const std::wstring& text)>;
  void SetSaveFailureNotifier(Notifier notifier) { notifier_ = std::move(notifier); }

  // The language must be built first: the field defaults and the folder read from it.
  CLanguage language;
  CStatistics statistics;

  std::wstring name;
  std::wstring password;  // the stored form: empty, or an argon2id hash text
  std::wstring startLevel;
  std::wstring gender;
  std::wstring spareText;
  std::wstring lastPlayDate;
  std::wstring rewardDate;
  std::array<std::wstring, kMaxProgrammeDays + 1> dayDates;  // by programme day, 0 to 25
  std::wstring profileFolder;
  int spareNumber = 0;
  std::array<int, games::kSlots> dayCounter{};
  std::array<int, games::kSlots> itemCount{};
  std::array<int, games::kSlots> direction{};
  int rounds = 8;
  int programmeDays = kMaxProgrammeDays;
  int points = 0;
  std::array<int, kMaxProgrammeDays> rewardScores{};  // by programme day - 1
  std::array<int, kSceneSlots> sceneVisits{};         // by SceneId: the spoken introductions heard
  // Whose number test the next one is, set by the login screen (not stored): the profile named,
  // which could be entered (it has no password, or its password was given); empty for a test
  // kept without a name. While numberTestAwaitsPassword is set, the password screen leads to
  // the test of the profile `name` rather than to the menu.
  std::wstring numberTestFor;
  bool numberTestAwaitsPassword = false;

 private:
  void SetFieldDefaults();
  // The latest of the dates the day programme recorded (stored-form dates only); empty when
  // there is none.
  std::wstring LatestRecordedDate() const;
  // Opens a part (its ending in any letter case) and hands it to `read`: true with `found`
  // false when it is missing; false when it is there but cannot be read (reported).
  bool ReadPart(const wchar_t* ending,
                const std::function<void(CTextFileRead&, const std::wstring& path)>& read,
                bool& found) const;
  // The lines of a part, and its path, as ReadPart reads them.
  bool ReadPartLines(const wchar_t* ending, std::vector<std::wstring>& lines, bool& found,
                     std::wstring& path) const;
  void ApplyProLines(const std::vector<std::wstring>& lines, const std::wstring& path);
  void ApplyOptLines(const std::vector<std::wstring>& lines, const std::wstring& path);
  // Reads the .sta file into the statistics; false when it is there but cannot be read.
  bool ReadStaFile();
  void WriteProLines(CTextFileWrite& file) const;
  static void ReportUnreadable(const std::wstring& path, int error);
  void ReportSaveFailure(const std::wstring& path, const char* reason);

  Notifier notifier_;
  bool saveFailureTold_ = false;
  bool clearPasswordRead_ = false;
  plat::FileLock signedIn_;
};

// The .pro keeps the date and the reward score of every day of the longest programme.
static_assert(CProfile::kMaxProgrammeDays == pro_file::kDays);
