#include "profile/profile.h"

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cstdio>
#include <cstring>
#include <cwchar>
#include <filesystem>
#include <system_error>
#include <vector>

#include "media/text_file.h"
#include "platform/folders.h"
#include "platform/platform.h"
#include "profile/date_text.h"
#include "profile/password.h"
#include "profile/profile_name.h"

namespace fs = std::filesystem;

namespace {

constexpr const wchar_t* kDefaultFolder = L"data/profiles/";
constexpr const wchar_t* kPathsFile = L"data/paths.txt";
constexpr const wchar_t* kUserFolderKeyword = L"USER";
constexpr const wchar_t* kNoDate = L"-";
constexpr int kProFixedLines = 89;
constexpr unsigned kTextTitle = 0, kTextNotSaved = 110, kTextCheckFolder = 111;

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

fs::path ToPath(const std::wstring& path) { return fs::path(plat::ToUtf8(path)); }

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

std::string CProfile::LockPath(const std::wstring& profileName) const {
  return plat::ToUtf8(profileFolder + L"." + profileName + L".lock");
}

bool CProfile::LockProfile(const std::wstring& profileName, plat::FileLock& lock) const {
  lock.Release();
  if (!IsValidProfileName(profileName)) return true;  // nothing is read or written under it
  const std::string path = LockPath(profileName);
  int error = 0;
  switch (lock.Acquire(path, error)) {
    case plat::FileLock::Outcome::Held:
      return true;
    case plat::FileLock::Outcome::Taken:
      return false;
    case plat::FileLock::Outcome::Unsupported:
      // A folder not made yet holds no profile to guard.
      if (error != ENOENT) {
        std::fprintf(stderr,
                     "quillmere: %s cannot be locked (%s); another program could use the "
                     "profile at the same time\n",
                     path.c_str(), std::strerror(error));
      }
      return true;
  }
  return true;
}

bool CProfile::InUseElsewhere(const std::wstring& profileName) const {
  if (!IsValidProfileName(profileName)) return false;
  return plat::FileLock::HeldElsewhere(LockPath(profileName));
}

bool CProfile::ClaimProfile() { return LockProfile(name, signedIn_); }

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
      const std::wstring candidate = *documents + L"/" + language.GetText(0) + L"/";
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

void CProfile::StartDay() {
  const std::wstring today = TodayText();
  if (lastPlayDate != today) {
    const int latest = LatestGameDay();
    dayCounter[0] = latest + 1;
    if (latest + 1 < programmeDays && static_cast<size_t>(dayCounter[0]) < dayDates.size()) {
      dayDates[static_cast<size_t>(dayCounter[0])] = today;
    }
    lastPlayDate = today;
  }
  if (dayCounter[0] >= programmeDays) dayCounter[0] = programmeDays;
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
  if (!IsValidProfileName(name)) return 1;
  // Each part is read whole before anything changes: a part that cannot be read leaves its
  // fields as they were.
  if (profile) ReadProFile(FilePath(L".pro"));
  if (options) ReadOptFile(FilePath(L".opt"));
  if (statisticsToo) ReadStaFile(FilePath(L".sta"));
  return 1;
}

bool CProfile::ReadProFile(const std::wstring& path) {
  std::vector<std::wstring> lines;
  if (!ReadAllLines(path, lines)) return false;
  if (lines.size() < kProFixedLines) {
    std::fprintf(stderr, "quillmere: %s holds %zu of its %d lines; the others keep their defaults\n",
                 plat::ToUtf8(path).c_str(), lines.size(), kProFixedLines);
  }
  const auto has = [&](size_t number) { return number <= lines.size(); };
  const auto text = [&](size_t number, std::wstring& field) {
    if (has(number)) field = lines[number - 1];
  };
  const auto integer = [&](size_t number, int& field, int lo, int hi) {
    if (has(number)) field = std::clamp(ParseInt(lines[number - 1]), lo, hi);
  };

  // Lines the file lacks keep their defaults, not what the previous profile left in memory.
  // The profile is the one the file was found under, whatever its line 1 says: a file copied
  // from another profile names that one there, and must not lead the saves to its files. The
  // next save writes the profile's own name on line 1.
  struct Fields {
    std::wstring name, password, startLevel, gender, spareText, lastPlayDate, rewardDate;
    std::array<std::wstring, 26> dayDates;
    int spareNumber = 0;
    std::array<int, 10> dayCounter{}, itemCount{}, direction{};
    int rounds = 8, programmeDays = kMaxProgrammeDays, points = 0;
    std::array<int, 25> rewardScores{};
  } f;
  f.name = name;
  f.startLevel = L"1";
  f.gender = L"M";
  f.spareText = L"1";
  f.lastPlayDate = kNoDate;
  f.rewardDate = kNoDate;
  f.dayDates.fill(kNoDate);

  text(2, f.password);
  text(3, f.startLevel);
  text(4, f.gender);
  text(5, f.spareText);
  // Dates of older files, in the locale form of the program that wrote them, read as the same
  // dates in today's form: the comparison with today keeps the programme day as it was.
  const auto date = [&](size_t number, std::wstring& field) {
    if (has(number)) field = ReadStoredDate(lines[number - 1]);
  };
  date(6, f.lastPlayDate);
  date(7, f.rewardDate);
  for (size_t i = 0; i < 25; ++i) {
    date(8 + 2 * i, f.dayDates[i]);
    integer(9 + 2 * i, f.rewardScores[i], INT_MIN, INT_MAX);
  }
  integer(58, f.spareNumber, INT_MIN, INT_MAX);
  for (size_t g = 0; g < 10; ++g) {
    integer(59 + 3 * g, f.dayCounter[g], 0, kMaxProgrammeDays);
    integer(60 + 3 * g, f.itemCount[g], 0, kMaxItemCount);
    integer(61 + 3 * g, f.direction[g], 0, 1);
  }
  integer(89, f.points, 0, kMaxPoints);
  // Rounds come from line 90 when it is there and in range, else from the level.
  if (has(90)) f.rounds = ParseInt(lines[89]);
  if (!has(90) || f.rounds < 8 || f.rounds > 10) f.rounds = RoundsForLevel(f.startLevel);
  if (has(91)) f.programmeDays = ParseInt(lines[90]);
  if (f.programmeDays < 15 || f.programmeDays > kMaxProgrammeDays) {
    f.programmeDays = kMaxProgrammeDays;
  }

  // A password kept in the clear by an older file is accepted, and held from now on as its
  // hash, so the next save writes the hash. Should hashing fail, the clear text stays in memory
  // only; a save then tries again and refuses to write it in the clear.
  if (!f.password.empty() && !IsPasswordHash(f.password)) {
    if (std::wstring hash = HashPassword(f.password); !hash.empty()) f.password = std::move(hash);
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
  return true;
}

bool CProfile::ReadOptFile(const std::wstring& path) {
  std::vector<std::wstring> lines;
  if (!ReadAllLines(path, lines)) return false;
  // Values as read; a line the file lacks leaves its switch as it was.
  if (lines.size() < static_cast<size_t>(opt::stored)) {
    std::fprintf(stderr, "quillmere: %s holds %zu of its %d switches; the others stay as they were\n",
                 plat::ToUtf8(path).c_str(), lines.size(), opt::stored);
  }
  for (size_t i = 0; i < static_cast<size_t>(opt::stored) && i < lines.size(); ++i) {
    language.options[i] = ParseInt(lines[i]);
  }
  return true;
}

bool CProfile::ReadStaFile(const std::wstring& path) {
  try {
    CTextFileRead file(path);
    if (!file.IsOpen()) return false;
    if (const int read = statistics.ReadFrom(file); !CStatistics::IsWhole(read)) {
      std::fprintf(stderr, "quillmere: %s holds %d of its %d lines; the others count as 0\n",
                   plat::ToUtf8(path).c_str(), read, CStatistics::kLines);
    }
    return true;
  } catch (const CTextFileException&) {
    return false;
  }
}

// ---- saving --------------------------------------------------------------------------------

int CProfile::SaveProfile(bool profile, bool options, bool statisticsToo) {
  bool saved = true;
  if (profile) {
    // The password never reaches the file in the clear.
    if (!password.empty() && !IsPasswordHash(password)) {
      if (std::wstring hash = HashPassword(password); !hash.empty()) password = std::move(hash);
    }
    if (!password.empty() && !IsPasswordHash(password)) {
      ReportSaveFailure(FilePath(L".pro"), "the password could not be hashed");
      saved = false;
    } else {
      saved &= SavePart(L".pro", [this](CTextFileWrite& file) {
        const auto line = [&file](const std::wstring& value) {
          file.Write(value);
          file.WriteEndOfLine();
        };
        const auto number = [&file](int value) {
          file.WriteInt(value);
          file.WriteEndOfLine();
        };
        line(name);
        line(password);
        line(startLevel);
        line(gender);
        line(spareText);
        line(lastPlayDate);
        line(rewardDate);
        for (size_t i = 0; i < 25; ++i) {
          line(dayDates[i]);
          number(rewardScores[i]);
        }
        number(spareNumber);
        for (size_t g = 0; g < 10; ++g) {
          number(dayCounter[g]);
          number(itemCount[g]);
          number(direction[g]);
        }
        number(points);
        number(rounds);
        number(programmeDays);
      });
    }
  }
  if (options) {
    saved &= SavePart(L".opt", [this](CTextFileWrite& file) {
      for (int i = 0; i < opt::stored; ++i) {
        file.WriteInt(language.options[static_cast<size_t>(i)]);
        file.WriteEndOfLine();
      }
    });
  }
  if (statisticsToo) {
    saved &= SavePart(L".sta", [this](CTextFileWrite& file) { statistics.WriteTo(file); });
  }
  return saved ? 1 : 0;
}

bool CProfile::SavePart(const std::wstring& extension,
                        const std::function<void(CTextFileWrite&)>& body) {
  const std::wstring path = FilePath(extension);
  if (!IsValidProfileName(name)) {
    ReportSaveFailure(path, "not a valid profile name");
    return false;
  }
  // The folder is made at the first save (data/profiles/ is not shipped).
  std::error_code ec;
  const fs::path folder = ToPath(path).parent_path();
  if (!folder.empty()) fs::create_directories(folder, ec);

  CTextFileWrite file(path, kEncodingUtf8);
  if (!file.IsOpen()) {
    ReportSaveFailure(path, std::strerror(file.GetError()));
    return false;
  }
  try {
    body(file);
  } catch (const CTextFileException& e) {
    file.Discard();  // the old file stays as it was
    ReportSaveFailure(path, std::strerror(e.GetError()));
    return false;
  }
  if (!file.Close()) {
    ReportSaveFailure(path, std::strerror(file.GetError()));
    return false;
  }
  return true;
}

void CProfile::ReportSaveFailure(const std::wstring& path, const char* reason) {
  const std::string where = plat::ToUtf8(path);
  std::fprintf(stderr, "quillmere: could not save %s: %s\n", where.c_str(), reason);
  if (saveFailureTold_) return;
  saveFailureTold_ = true;
  std::wstring folder = path.substr(0, path.rfind(L'/') + 1);
  if (folder.empty()) folder = L"./";
  const std::wstring caption = language.GetText(kTextTitle);
  const std::wstring text =
      language.GetText(kTextNotSaved) + L"\n" + folder + L"\n" + language.GetText(kTextCheckFolder);
  if (notifier_) {
    notifier_(caption, text);
  } else {
    plat::Tell(caption, text, true);
  }
}
