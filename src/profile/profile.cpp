#include "profile/profile.h"

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cstring>
#include <cwchar>
#include <filesystem>
#include <system_error>
#include <vector>

#include "media/dialogs.h"
#include "media/text_file.h"
#include "media/text_ids.h"
#include "platform/files.h"
#include "platform/folders.h"
#include "platform/paths.h"
#include "platform/platform.h"
#include "platform/warn.h"
#include "profile/date_text.h"
#include "profile/file_layouts.h"
#include "profile/password.h"
#include "profile/profile_files.h"
#include "profile/profile_name.h"

namespace fs = std::filesystem;

namespace {

constexpr const wchar_t* kDefaultFolder = L"data/profiles/";
constexpr const wchar_t* kPathsFile = L"data/paths.txt";
constexpr const wchar_t* kUserFolderKeyword = L"USER";
constexpr const wchar_t* kNoDate = L"-";

std::wstring& FolderOverride() {
  static std::wstring folder;
  return folder;
}

// The C library's decimal conversion: leading blanks skipped, reading stops at the first
// non-digit, no digits give 0; beyond the int range it stops at the range's end.
int ParseInt(const std::wstring& text) {
  const long value = std::wcstol(text.c_str(), nullptr, 10);
  return static_cast<int>(std::clamp<long>(value, INT_MIN, INT_MAX));
}

int RoundsForLevel(const std::wstring& level) {
  if (level == L"1") return 8;
  if (level == L"2") return 9;
  return 10;
}

using plat::ToPath;

bool IsFolder(const std::wstring& path) {
  std::error_code ec;
  return fs::is_directory(ToPath(path), ec);
}

// Creates one folder; true when it exists afterwards.
bool MakeFolder(const std::wstring& path) {
  std::error_code ec;
  fs::create_directory(ToPath(path), ec);
  return IsFolder(path);
}

}  // namespace

CProfile::CProfile() {
  SetFieldDefaults();
  ResolveProfileFolder();
}

void CProfile::SetFolderOverride(std::wstring folder) {
  if (!folder.empty() && folder.back() != L'/') folder += L'/';
  FolderOverride() = std::move(folder);
}

void CProfile::SetFieldDefaults() {
  name = L"Noname";
  password.clear();
  startLevel = L"1";
  gender = L"M";
  spareText = L"1";
  lastPlayDate = kNoDate;
  rewardDate = kNoDate;
  dayDates.fill(kNoDate);
  spareNumber = 0;
  dayCounter.fill(0);
  itemCount.fill(0);
  direction.fill(0);
  rounds = 8;
  programmeDays = kMaxProgrammeDays;
  points = 0;
  rewardScores.fill(0);
  sceneVisits.fill(0);
}

void CProfile::ResetProfile(bool fields, bool options, bool statisticsToo) {
  if (fields) {
    SetFieldDefaults();
    ResolveProfileFolder();
  }
  if (options) language.ResetOptions();
  if (statisticsToo) statistics.Reset();
}

std::wstring CProfile::FilePath(const std::wstring& extension) const {
  return profileFolder + name + extension;
}

// ---- signing in ----------------------------------------------------------------------------

ProfileLock CProfile::LockProfile(const std::wstring& profileName, plat::FileLock& lock) const {
  return LockProfileIn(profileFolder, profileName, lock);
}

bool CProfile::InUseElsewhere(const std::wstring& profileName) const {
  if (!IsValidProfileName(profileName)) return false;
  return plat::FileLock::HeldElsewhere(plat::ToUtf8(ProfileLockPath(profileFolder, profileName)));
}

ProfileLock CProfile::ClaimProfile() { return LockProfile(name, signedIn_); }

void CProfile::ReleaseProfile() { signedIn_.Release(); }

// ---- the profile folder --------------------------------------------------------------------

void CProfile::ResolveProfileFolder() {
  if (!FolderOverride().empty()) {
    profileFolder = FolderOverride();
    return;
  }
  profileFolder = kDefaultFolder;
  std::vector<std::wstring> lines;
  if (!ReadAllLines(kPathsFile, lines)) return;
  if (!lines.empty()) {
    if (!lines[0].empty()) profileFolder = lines[0];
    if (lines.size() > 1 && !lines[1].empty()) {
      // The subfolder is where the files go, so the prefix names the folder itself.
      std::wstring candidate = profileFolder + lines[1];
      if (candidate.back() != L'/') candidate += L'/';
      if (MakeFolder(candidate)) profileFolder = candidate;
    }
  }
  if (profileFolder == kUserFolderKeyword) {
    profileFolder = kDefaultFolder;
    if (const auto documents = plat::DocumentsFolder()) {
      const std::wstring candidate = *documents + L"/" + language.GetText(txt::kTitle) + L"/";
      std::error_code ec;
      fs::create_directories(ToPath(candidate), ec);
      if (IsFolder(candidate)) profileFolder = candidate;
    }
  }
}

// ---- the day programme ---------------------------------------------------------------------

std::wstring CProfile::TodayText() { return TodayDateText(); }

int CProfile::LatestGameDay() const {
  const int latest = *std::max_element(dayCounter.begin() + 1, dayCounter.end());
  return std::clamp(latest, 0, kMaxProgrammeDays);
}

std::wstring CProfile::LatestRecordedDate() const {
  std::wstring latest;
  const auto consider = [&latest](const std::wstring& date) {
    if (IsStoredDate(date) && date > latest) latest = date;
  };
  consider(lastPlayDate);
  for (const std::wstring& date : dayDates) consider(date);
  return latest;
}

void CProfile::StartDay() {
  const std::wstring today = TodayText();
  if (lastPlayDate != today || dayCounter[0] < 1) {
    const std::wstring recorded = LatestRecordedDate();
    const bool earlier = IsStoredDate(today) && !recorded.empty() && today < recorded;
    if (earlier && dayCounter[0] >= 1) {
      // A clock put back would begin a day now and another when it is put right again.
      plat::Warn("today's date %s is earlier than %s, the latest day of the programme of %s: "
                 "no new programme day begins",
                 plat::ToUtf8(today).c_str(), plat::ToUtf8(recorded).c_str(),
                 plat::ToUtf8(name).c_str());
    } else if (!ProgrammeComplete()) {
      const int latest = LatestGameDay();
      dayCounter[0] = latest + 1;
      if (!earlier) {
        if (latest + 1 < programmeDays && static_cast<size_t>(dayCounter[0]) < dayDates.size()) {
          dayDates[static_cast<size_t>(dayCounter[0])] = today;
        }
        lastPlayDate = today;
      }
    }
  }
  if (dayCounter[0] >= programmeDays) dayCounter[0] = programmeDays;
}

bool CProfile::GameEnabled(int g) const {
  return games::IsTrained(g) && language.options[static_cast<size_t>(opt::gameEnabled(g))] != 0;
}

bool CProfile::GameDue(int g) const {
  return GameEnabled(g) && dayCounter[static_cast<size_t>(g)] < dayCounter[0];
}

int CProfile::PlaysDue() const {
  int due = 0;
  for (int g = games::kFirst; g <= games::kLast; ++g) {
    if (GameDue(g)) due += dayCounter[0] - dayCounter[static_cast<size_t>(g)];
  }
  return due;
}

bool CProfile::PlayedOnDay(int g, int day) const {
  if (!games::IsTrained(g) || day < 1 || day > CStatistics::kDays) return false;
  if (dayCounter[static_cast<size_t>(g)] < day) return false;
  const auto d = static_cast<size_t>(day - 1), gi = static_cast<size_t>(g);
  for (size_t n = 0; n < static_cast<size_t>(CStatistics::kItems); ++n) {
    if (statistics.correctForward[d][gi][n] != 0 || statistics.correctBackward[d][gi][n] != 0 ||
        statistics.failedForward[d][gi][n] != 0 || statistics.failedBackward[d][gi][n] != 0) {
      return true;
    }
  }
  return false;
}

bool CProfile::ProgrammeComplete() const {
  if (dayCounter[0] < programmeDays || LatestGameDay() < programmeDays) return false;
  for (int g = games::kFirst; g <= games::kLast; ++g) {
    if (GameDue(g)) return false;
  }
  return true;
}

bool CProfile::RewardPlayedToday() const {
  const std::wstring today = TodayText();
  if (rewardDate == today) return true;
  return IsStoredDate(rewardDate) && IsStoredDate(today) && rewardDate > today;
}

bool CProfile::RewardDue() const {
  if (dayCounter[0] < 1 || PlaysDue() > 0 || RewardPlayedToday()) return false;
  return !ProgrammeComplete() || lastPlayDate == TodayText();
}

// ---- passwords -----------------------------------------------------------------------------

bool CProfile::SetPassword(const std::wstring& plain) {
  if (plain.empty()) {
    password.clear();
    return true;
  }
  std::wstring hash = HashPassword(plain);
  if (hash.empty()) return false;
  password = std::move(hash);
  return true;
}

bool CProfile::CheckPassword(const std::wstring& typed) const {
  return VerifyPassword(password, typed);
}

// ---- loading -------------------------------------------------------------------------------

int CProfile::LoadProfile(bool profile, bool options, bool statisticsToo) {
  clearPasswordRead_ = false;
  if (!IsValidProfileName(name)) {
    plat::Warn("%s is no name a profile may have; nothing is read under it",
               plat::ToUtf8(ShownName(name)).c_str());
    return 0;
  }
  // A save that a program was making of this profile when it ended is completed first.
  CompletePartSet(profileFolder, name);
  // Every part is read before anything changes. A part that is missing keeps its fields as
  // they are; one that is there but cannot be read (not ours to read, not a plain file, far
  // too large, or a read that fails) leaves the whole profile as it was: reading it as
  // defaults would let the next save replace what it holds.
  std::vector<std::wstring> proLines, optLines;
  bool proFound = false, optFound = false;
  std::wstring proPath, optPath;
  if (profile && !ReadPartLines(L".pro", proLines, proFound, proPath)) return 0;
  if (options && !ReadPartLines(L".opt", optLines, optFound, optPath)) return 0;
  if (statisticsToo && !ReadStaFile()) return 0;
  if (proFound) ApplyProLines(proLines, proPath);
  if (optFound) ApplyOptLines(optLines, optPath);
  return 1;
}

bool CProfile::ReadPart(const wchar_t* ending,
                        const std::function<void(CTextFileRead&, const std::wstring&)>& read,
                        bool& found) const {
  found = false;
  const std::wstring path = FindProfilePart(profileFolder, name, ending);
  if (path.empty()) return true;
  try {
    CTextFileRead file(path);
    if (!file.IsOpen()) {
      if (file.GetOpenError() == ENOENT) return true;
      ReportUnreadable(path, file.GetOpenError());
      return false;
    }
    read(file, path);
  } catch (const CTextFileException& e) {
    ReportUnreadable(path, e.GetError());
    return false;
  }
  found = true;
  return true;
}

bool CProfile::ReadPartLines(const wchar_t* ending, std::vector<std::wstring>& lines,
                             bool& found, std::wstring& path) const {
  return ReadPart(ending, [&](CTextFileRead& file, const std::wstring& at) {
    path = at;
    std::wstring line;
    while (file.ReadLine(line)) lines.push_back(line);
  }, found);
}

void CProfile::ReportUnreadable(const std::wstring& path, int error) {
  plat::Warn("%s cannot be read (%s); the profile is left as it is",
             plat::ToUtf8(path).c_str(), std::strerror(error));
}

bool CProfile::CanRead(const std::wstring& profileName) const {
  if (!IsValidProfileName(profileName)) return false;
  for (const wchar_t* ending : {L".pro", L".opt", L".sta"}) {
    const std::wstring path = FindProfilePart(profileFolder, profileName, ending);
    if (path.empty()) continue;
    int error = 0;
    const int handle = plat::OpenForReading(plat::ToUtf8(path), error, kMaxTextFileBytes);
    if (handle < 0 && error != ENOENT) return false;
    plat::CloseFile(handle);
  }
  return true;
}

void CProfile::ApplyProLines(const std::vector<std::wstring>& lines, const std::wstring& path) {
  using namespace pro_file;
  if (lines.size() < static_cast<size_t>(kFixedLines)) {
    plat::Warn("%s holds %zu of its %d lines; the others keep their defaults",
               plat::ToUtf8(path).c_str(), lines.size(), kFixedLines);
  }
  const auto has = [&](int number) { return static_cast<size_t>(number) <= lines.size(); };
  const auto line = [&](int number) -> const std::wstring& {
    return lines[static_cast<size_t>(number) - 1];
  };
  const auto text = [&](int number, std::wstring& field) {
    if (has(number)) field = line(number);
  };
  const auto integer = [&](int number, int& field, int lo, int hi) {
    if (has(number)) field = std::clamp(ParseInt(line(number)), lo, hi);
  };

  // Lines the file lacks keep their defaults, not what the previous profile left in memory.
  // The profile is the one the file was found under, whatever its line 1 says: a file copied
  // from another profile names that one there, and must not lead the saves to its files. The
  // next save writes the profile's own name on line 1.
  struct Fields {
    std::wstring name, password, startLevel, gender, spareText, lastPlayDate, rewardDate;
    decltype(CProfile::dayDates) dayDates;
    int spareNumber = 0;
    decltype(CProfile::dayCounter) dayCounter{}, itemCount{}, direction{};
    int rounds = 8, programmeDays = kMaxProgrammeDays, points = 0;
    decltype(CProfile::rewardScores) rewardScores{};
  } f;
  f.name = name;
  f.startLevel = L"1";
  f.gender = L"M";
  f.spareText = L"1";
  f.lastPlayDate = kNoDate;
  f.rewardDate = kNoDate;
  f.dayDates.fill(kNoDate);

  text(kPasswordLine, f.password);
  text(kStartLevelLine, f.startLevel);
  text(kGenderLine, f.gender);
  text(kSpareTextLine, f.spareText);
  // Dates of older files, in the locale form of the program that wrote them, read as the same
  // dates in today's form: the comparison with today keeps the programme day as it was.
  const auto date = [&](int number, std::wstring& field) {
    if (has(number)) field = ReadStoredDate(line(number));
  };
  date(kLastPlayDateLine, f.lastPlayDate);
  date(kRewardDateLine, f.rewardDate);
  for (int i = 0; i < kDays; ++i) {
    const auto day = static_cast<size_t>(i);
    date(DayDateLine(i), f.dayDates[day]);
    integer(RewardScoreLine(i), f.rewardScores[day], INT_MIN, INT_MAX);
  }
  integer(kSpareNumberLine, f.spareNumber, INT_MIN, INT_MAX);
  for (int g = 0; g < kGameSlots; ++g) {
    const auto slot = static_cast<size_t>(g);
    integer(DayCounterLine(g), f.dayCounter[slot], 0, kMaxProgrammeDays);
    integer(ItemCountLine(g), f.itemCount[slot], 0, kMaxItemCount);
    integer(DirectionLine(g), f.direction[slot], 0, 1);
  }
  integer(kPointsLine, f.points, 0, kMaxPoints);
  // Rounds come from their line when it is there and in range, else from the level.
  if (has(kRoundsLine)) f.rounds = ParseInt(line(kRoundsLine));
  if (!has(kRoundsLine) || f.rounds < 8 || f.rounds > 10) f.rounds = RoundsForLevel(f.startLevel);
  if (has(kProgrammeDaysLine)) f.programmeDays = ParseInt(line(kProgrammeDaysLine));
  if (f.programmeDays < 15 || f.programmeDays > kMaxProgrammeDays) {
    f.programmeDays = kMaxProgrammeDays;
  }

  // A password kept in the clear by an older file is accepted, and held from now on as its
  // hash, so the next save writes the hash. Should hashing fail, the clear text stays in memory
  // only; a save then tries again and refuses to write it in the clear.
  if (!f.password.empty() && !IsPasswordHash(f.password)) {
    if (std::wstring hash = HashPassword(f.password); !hash.empty()) f.password = std::move(hash);
    clearPasswordRead_ = true;
  }

  name = std::move(f.name);
  password = std::move(f.password);
  startLevel = std::move(f.startLevel);
  gender = std::move(f.gender);
  spareText = std::move(f.spareText);
  lastPlayDate = std::move(f.lastPlayDate);
  rewardDate = std::move(f.rewardDate);
  dayDates = std::move(f.dayDates);
  spareNumber = f.spareNumber;
  dayCounter = f.dayCounter;
  itemCount = f.itemCount;
  direction = f.direction;
  rounds = f.rounds;
  programmeDays = f.programmeDays;
  points = f.points;
  rewardScores = f.rewardScores;
}

void CProfile::ApplyOptLines(const std::vector<std::wstring>& lines, const std::wstring& path) {
  // Values as read; a line the file lacks leaves its switch as it was.
  if (lines.size() < static_cast<size_t>(opt_file::kFirstLines)) {
    plat::Warn("%s holds %zu of its %d switches; the others stay as they were",
               plat::ToUtf8(path).c_str(), lines.size(), opt_file::kFirstLines);
  }
  for (size_t i = 0; i < static_cast<size_t>(opt_file::kFirstLines) && i < lines.size(); ++i) {
    language.options[i] = ParseInt(lines[i]);
  }
  size_t line = static_cast<size_t>(opt_file::kFirstLines);
  for (int later : opt_file::kLater) {
    if (line < lines.size()) language.options[static_cast<size_t>(later)] = ParseInt(lines[line]);
    ++line;
  }
}

bool CProfile::ReadStaFile() {
  bool found = false;
  return ReadPart(L".sta", [this](CTextFileRead& file, const std::wstring& path) {
    // The counts change only when the whole file was read.
    if (const int read = statistics.ReadFrom(file); !CStatistics::IsWhole(read)) {
      plat::Warn("%s holds %d of its %d lines; the others count as 0", plat::ToUtf8(path).c_str(),
                 read, sta_file::kLines);
    }
  }, found);
}

// ---- saving --------------------------------------------------------------------------------

int CProfile::SaveProfile(bool profile, bool options, bool statisticsToo) {
  if (!profile && !options && !statisticsToo) return 1;
  const std::wstring firstPath = FilePath(profile ? L".pro" : options ? L".opt" : L".sta");
  if (!IsValidProfileName(name)) {
    ReportSaveFailure(firstPath, "not a valid profile name");
    return 0;
  }
  if (profile) {
    // The password never reaches the file in the clear.
    if (!password.empty() && !IsPasswordHash(password)) {
      if (std::wstring hash = HashPassword(password); !hash.empty()) password = std::move(hash);
    }
    if (!password.empty() && !IsPasswordHash(password)) {
      ReportSaveFailure(firstPath, "the password could not be hashed");
      return 0;
    }
  }
  // The folder is made at the first save (data/profiles/ is not shipped).
  std::error_code ec;
  const fs::path folder = ToPath(firstPath).parent_path();
  if (!folder.empty()) fs::create_directories(folder, ec);

  // The parts are saved together: every new version is written first, and the old ones are
  // replaced only when all of them are complete, so that the files are always those of one
  // save (see CPartSet).
  CPartSet set(profileFolder, name);
  const auto part = [&](const wchar_t* ending, const std::function<void(CTextFileWrite&)>& body) {
    if (const int error = set.Write(ending, body); error != 0) {
      ReportSaveFailure(FilePath(ending), std::strerror(error));
      return false;
    }
    return true;
  };
  if (statisticsToo &&
      !part(L".sta", [this](CTextFileWrite& file) { statistics.WriteTo(file); })) {
    return 0;
  }
  if (options && !part(L".opt", [this](CTextFileWrite& file) {
        for (int i = 0; i < opt_file::kFirstLines; ++i) {
          file.WriteInt(language.options[static_cast<size_t>(i)]);
          file.WriteEndOfLine();
        }
        for (int later : opt_file::kLater) {
          file.WriteInt(language.options[static_cast<size_t>(later)]);
          file.WriteEndOfLine();
        }
      })) {
    return 0;
  }
  if (profile && !part(L".pro", [this](CTextFileWrite& file) { WriteProLines(file); })) {
    return 0;
  }
  if (const int error = set.Commit(true); error != 0) {
    ReportSaveFailure(firstPath, std::strerror(error));
    return 0;
  }
  return 1;
}

void CProfile::WriteProLines(CTextFileWrite& file) const {
  const auto line = [&file](const std::wstring& value) {
    file.Write(value);
    file.WriteEndOfLine();
  };
  const auto number = [&file](int value) {
    file.WriteInt(value);
    file.WriteEndOfLine();
  };
  // In the order of the lines of profile/file_layouts.h.
  line(name);
  line(password);
  line(startLevel);
  line(gender);
  line(spareText);
  line(lastPlayDate);
  line(rewardDate);
  for (size_t i = 0; i < static_cast<size_t>(pro_file::kDays); ++i) {
    line(dayDates[i]);
    number(rewardScores[i]);
  }
  number(spareNumber);
  for (size_t g = 0; g < static_cast<size_t>(pro_file::kGameSlots); ++g) {
    number(dayCounter[g]);
    number(itemCount[g]);
    number(direction[g]);
  }
  number(points);
  number(rounds);
  number(programmeDays);
}

void CProfile::CompleteInterruptedSaves() { CompleteInterruptedSavesIn(profileFolder); }

void CProfile::ReportSaveFailure(const std::wstring& path, const char* reason) {
  const std::string where = plat::ToUtf8(path);
  plat::Warn("could not save %s: %s", where.c_str(), reason);
  if (saveFailureTold_) return;
  saveFailureTold_ = true;
  std::wstring folder = path.substr(0, path.rfind(L'/') + 1);
  if (folder.empty()) folder = L"./";
  const std::wstring caption = language.GetText(txt::kTitle);
  const std::wstring text = language.GetText(txt::kProgressNotSaved) + L"\n" + folder + L"\n" +
                            language.GetText(txt::kCheckFolder);
  if (notifier_) {
    notifier_(caption, text);
  } else {
    dialogs::Tell(caption, text, true);
  }
}
