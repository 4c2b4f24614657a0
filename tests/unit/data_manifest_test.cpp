// The generated installation data (in the build folder) against the code's own asset table:
// every file a scene loads exists and decodes with the program's loaders, wildcard sets hold
// enough files in the order the scenes rely on, the texts of every language are complete, and
// the pictures fit the places the screens give them.
#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "game/scene.h"
#include "media/asset_table.h"
#include "media/file_list.h"
#include "media/game_list.h"
#include "media/text_file.h"
#include "media/text_ids.h"
#include "media_fixtures.h"
#include "platform/audio.h"
#include "platform/graphics.h"
#include "platform/platform.h"
#include "platform/testing.h"

namespace {

namespace fs = std::filesystem;

const std::vector<std::wstring> kLanguages = {L"english", L"danish"};

std::wstring Root() { return plat::FromUtf8(QM_BINARY_DIR) + L"/"; }
std::string Abs(const std::wstring& rel) { return plat::ToUtf8(Root() + rel); }

bool IsSound(const std::wstring& path) {
  return path.ends_with(L".wav") || path.ends_with(L".mp3");
}

// Every exact path, every file of every set (expanded for each language) and every position
// file; what is not there goes to missing.
std::vector<std::wstring> AllFiles(std::set<std::wstring>& missing) {
  std::vector<std::wstring> files;
  for (const auto& scene : assets::Manifest()) {
    for (const auto& language : kLanguages) {
      for (const std::wstring& p : scene.files) {
        const std::wstring path = assets::ExpandPath(p, language, scene.scene);
        if (!fs::is_regular_file(Abs(path)) || fs::file_size(Abs(path)) == 0) {
          missing.insert(std::wstring(scene.scene) + L": " + path);
        } else {
          files.push_back(path);
        }
      }
      for (const auto& set : scene.sets) {
        const std::wstring pattern = assets::ExpandPath(set.pattern, language, scene.scene);
        CFileList list;
        list.Fill(Root() + pattern);
        if (list.Count() < set.minCount) {
          missing.insert(std::wstring(scene.scene) + L": " + pattern + L" has " +
                         std::to_wstring(list.Count()) + L" files, needs " +
                         std::to_wstring(set.minCount));
        }
        for (int i = 0; i < list.Count(); ++i) files.push_back(list.Get(i).substr(Root().size()));
      }
    }
    // The position files of every count a field is played with.
    for (const auto& field : scene.positions) {
      for (int n = field.fewest; n <= field.most; ++n) {
        const std::wstring path = field.folder + std::to_wstring(n) + field.file;
        if (!fs::is_regular_file(Abs(path)) || fs::file_size(Abs(path)) == 0)
          missing.insert(std::wstring(scene.scene) + L": " + path);
        else
          files.push_back(path);
      }
    }
  }
  return files;
}

TEST(DataManifest, EveryFileAScreenLoadsIsThere) {
  std::set<std::wstring> missing;
  AllFiles(missing);
  for (int id : assets::chrome::kBorderScenes) {
    const std::wstring border = assets::chrome::BorderPath(id);
    if (!fs::is_regular_file(Abs(border))) missing.insert(L"game: " + border);
  }
  std::wstring report;
  for (const auto& line : missing) report += L"  " + line + L"\n";
  EXPECT_TRUE(missing.empty()) << "missing from " << QM_BINARY_DIR << " (build the target "
                               << "quillmere_data):\n" << plat::ToUtf8(report);
}

// A scene left out of the manifest would have none of its files checked.
TEST(DataManifest, EverySceneOfTheTableHasItsOwnFilesListed) {
  std::set<std::wstring> scenes;
  for (const auto& scene : assets::Manifest()) scenes.insert(scene.scene);
  for (const SceneFacts& facts : kScenes)
    EXPECT_TRUE(scenes.contains(plat::FromUtf8(facts.folder))) << facts.folder;
  EXPECT_TRUE(scenes.contains(L"game"));
  EXPECT_TRUE(scenes.contains(L"frame"));
  EXPECT_EQ(scenes.size(), std::size(kScenes) + 2);
}

// The brick game's levels name their background and their bricks' types: every one of those
// pictures is there, by the paths the game loads them from.
TEST(DataManifest, EveryPictureALevelNamesIsThere) {
  int levels = 0;
  std::set<std::wstring> named;
  for (int week = 1; week <= assets::breakout::kWeeks; ++week) {
    for (int level = 1; level <= assets::breakout::kLevels; ++level) {
      const std::wstring file = assets::breakout::LevelFile(week, level);
      std::vector<std::wstring> lines;
      ASSERT_TRUE(ReadAllLines(Root() + file, lines)) << plat::ToUtf8(file);
      ASSERT_FALSE(lines.empty() || lines[0].empty())
          << plat::ToUtf8(file) << " names no background";
      named.insert(assets::breakout::LevelPicture(lines[0]));
      // After the background, records of four lines (type, pick-up, x, y) up to an empty type.
      int bricks = 0;
      for (size_t k = 1; k + 3 < lines.size() && !lines[k].empty(); k += 4, ++bricks)
        named.insert(assets::breakout::BrickPicture(lines[k]));
      EXPECT_GT(bricks, 0) << plat::ToUtf8(file);
      ++levels;
    }
  }
  EXPECT_EQ(levels, 25);
  std::set<std::wstring> listed;
  for (const auto& scene : assets::Manifest())
    listed.insert(scene.files.begin(), scene.files.end());
  for (const std::wstring& path : named) {
    EXPECT_TRUE(fs::is_regular_file(Abs(path))) << plat::ToUtf8(path);
    EXPECT_TRUE(listed.contains(path)) << plat::ToUtf8(path) << " is not in the manifest";
  }
}

TEST(DataManifest, EveryPictureAndSoundDecodes) {
  media_test::HeadlessPlatform platform;
  ASSERT_TRUE(platform.ok());
  std::set<std::wstring> missing;
  const std::vector<std::wstring> files = AllFiles(missing);
  ASSERT_FALSE(files.empty());
  for (const auto& path : files) {
    if (path.ends_with(L".png") || path.ends_with(L".jpg")) {
      EXPECT_NE(plat::Image::Load(Abs(path), false), nullptr) << plat::ToUtf8(path);
    } else if (IsSound(path)) {
      const plat::SoundId id = plat::SoundOpen(Abs(path), path.ends_with(L".wav") ? "wav" : "mp3");
      ASSERT_GE(id, 0) << plat::ToUtf8(path);
      const uint32_t ms = plat::SoundLengthMs(id);
      EXPECT_GT(ms, 40u) << plat::ToUtf8(path);
      if (path.starts_with(L"sfx/intro/")) {
        EXPECT_GE(ms, 8000u) << plat::ToUtf8(path);
        EXPECT_LE(ms, 20000u) << plat::ToUtf8(path);
      }
      plat::SoundClose(id);
    }
  }
}

// The speech is stored as IMA ADPCM, and the length the sound layer reads from a clip's header
// is the length of the sound that the clip decodes to (a copy whose sample count, its fact
// chunk, disagrees with its blocks is measured by decoding it).
TEST(DataManifest, SpeechIsCompressedAndLastsWhatItsHeaderSays) {
  media_test::HeadlessPlatform platform;
  ASSERT_TRUE(platform.ok());
  media_test::TempDir dir;
  int clips = 0;
  for (const auto& entry : fs::recursive_directory_iterator(Abs(L"speech"))) {
    if (entry.path().extension() != ".wav") continue;
    const std::string path = entry.path().string();
    std::ifstream in(path, std::ios::binary);
    std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(in)),
                               std::istreambuf_iterator<char>());
    ASSERT_GT(bytes.size(), 44u) << path;
    EXPECT_EQ(bytes[20] | bytes[21] << 8, 0x11) << path << " is not IMA ADPCM";
    bool fact = false;
    for (size_t at = 12; at + 12 <= bytes.size();) {
      uint32_t length = 0;
      std::memcpy(&length, &bytes[at + 4], 4);  // little-endian, as this machine
      if (std::memcmp(&bytes[at], "fact", 4) == 0) {
        uint32_t frames = 0;
        std::memcpy(&frames, &bytes[at + 8], 4);
        frames += 1024;  // more than the blocks hold
        std::memcpy(&bytes[at + 8], &frames, 4);
        fact = true;
        break;
      }
      at += 8 + length + (length & 1);
    }
    ASSERT_TRUE(fact) << path;
    const std::string copy = dir.Path("copy.wav");
    media_test::WriteBytes(copy, bytes);
    uint32_t fromHeader = 0, copyFromHeader = 0;
    EXPECT_TRUE(plat::WavLengthFromHeader(path, fromHeader)) << path;
    EXPECT_FALSE(plat::WavLengthFromHeader(copy, copyFromHeader)) << path;
    const plat::SoundId decoded = plat::SoundOpen(copy, "wav");
    ASSERT_GE(decoded, 0) << path;
    EXPECT_EQ(fromHeader, plat::SoundLengthMs(decoded)) << path;
    EXPECT_GT(fromHeader, 200u) << path;
    plat::SoundClose(decoded);
    ++clips;
  }
  EXPECT_GT(clips, 200);
}

TEST(DataManifest, DigitClipsAreListedZeroToNine) {
  for (const auto& language : kLanguages) {
    CFileList list;
    list.Fill(Root() + assets::ExpandPath(assets::speech::kNumbers, language));
    ASSERT_EQ(list.Count(), 10) << plat::ToUtf8(language);
    for (int digit = 0; digit < 10; ++digit) {
      EXPECT_EQ(list.GetFileName(digit), std::to_wstring(digit) + L".wav");
    }
  }
}

// The login's help is spoken clip by clip in file-list order, which must be the order of the
// numbers (help10 would come right after help1).
TEST(DataManifest, LoginHelpClipsAreListedInTheirOrder) {
  for (const auto& language : kLanguages) {
    CFileList list;
    list.Fill(Root() + assets::ExpandPath(assets::login::kHelp, language));
    ASSERT_EQ(list.Count(), assets::login::kHelpClips) << plat::ToUtf8(language);
    for (int i = 0; i < list.Count(); ++i) {
      EXPECT_EQ(list.GetFileName(i), L"help" + std::to_wstring(i + 1) + L".wav");
    }
  }
}

TEST(DataManifest, LanguageTextsAreComplete) {
  std::vector<std::wstring> setting;
  ASSERT_TRUE(ReadAllLines(Root() + assets::texts::kLanguageSetting, setting));
  ASSERT_FALSE(setting.empty());
  EXPECT_EQ(setting[0], L"english");

  for (const auto& language : kLanguages) {
    std::vector<std::wstring> lines;
    ASSERT_TRUE(ReadAllLines(Root() + assets::ExpandPath(assets::texts::kLanguage, language), lines))
        << plat::ToUtf8(language);
    ASSERT_GE(lines.size(), txt::kCount) << plat::ToUtf8(language);
    EXPECT_EQ(lines[txt::kTitle], L"Quillmere");
    // Each language gives every text the screens, games and questions show, and nothing for
    // the numbers no screen shows.
    const std::set<unsigned> shown(std::begin(txt::kShown), std::end(txt::kShown));
    for (unsigned n = 0; n < lines.size(); ++n) {
      EXPECT_EQ(lines[n].empty(), !shown.contains(n)) << plat::ToUtf8(language) << " text " << n;
    }
    EXPECT_TRUE(lines[16].empty() && lines[51].empty() && lines[95].empty())
        << "numbers no screen shows stay empty";
    // The guided profile's name is a profile file name.
    EXPECT_EQ(lines[txt::kGuidedProfile].find_first_of(L"/\\:*?\"<>|"), std::wstring::npos);
    // A number is appended to these two.
    EXPECT_TRUE(lines[txt::kExported].ends_with(L" ") && lines[txt::kImported].ends_with(L" "))
        << plat::ToUtf8(language);
  }
}

// Size of a picture as the program decodes it.
struct Size {
  int w = 0;
  int h = 0;
};

class PictureLayout : public ::testing::Test {
 protected:
  void SetUp() override { ASSERT_TRUE(platform_.ok()); }

  Size SizeOf(assets::Path path) {
    auto image = plat::Image::Load(Abs(path), false);
    if (!image) {
      ADD_FAILURE() << "cannot load " << plat::ToUtf8(path);
      return {};
    }
    return {image->Width(), image->Height()};
  }

  // The pixel at (x, y) of a picture: painted (opaque) and not the colour at (ref).
  void ExpectPaintedAt(assets::Path path, int x, int y, int refX, int refY) {
    auto image = plat::Image::Load(Abs(path), true);
    ASSERT_NE(image, nullptr) << plat::ToUtf8(path);
    uint32_t at = 0, ref = 0;
    ASSERT_TRUE(image->Pixel(x, y, at) && image->Pixel(refX, refY, ref)) << plat::ToUtf8(path);
    EXPECT_EQ(at >> 24, 0xFFu) << plat::ToUtf8(path) << " at " << x << "," << y;
    EXPECT_NE(at & 0xFFFFFF, ref & 0xFFFFFF) << plat::ToUtf8(path) << " at " << x << "," << y;
  }

  media_test::HeadlessPlatform platform_;
};

TEST_F(PictureLayout, FullScreenPicturesAreTheScreenSize) {
  for (assets::Path p : {assets::splash::kBackground, assets::menu::kBackground,
                         assets::settings::kBackground, assets::settings::kCredits,
                         assets::results::kBackground}) {
    const Size s = SizeOf(p);
    EXPECT_TRUE(s.w == 800 && s.h == 600) << plat::ToUtf8(p);
  }
  for (int id : assets::chrome::kBorderScenes) {
    const std::wstring border = assets::chrome::BorderPath(id);
    const Size s = SizeOf(border.c_str());
    EXPECT_TRUE(s.w == 800 && s.h == 600) << plat::ToUtf8(border);
  }
}

TEST_F(PictureLayout, ButtonsFitTheirRows) {
  // The settings row steps by 80 pixels; the statistics header is written from x 75, right of
  // the stop button at x 10, and its save and print buttons must leave room for the week row.
  for (assets::Path p : assets::settings::kButtons) {
    const Size s = SizeOf(p);
    EXPECT_LE(s.w, 75) << plat::ToUtf8(p);
    EXPECT_LE(s.h, 75) << plat::ToUtf8(p);
  }
  EXPECT_LE(10 + SizeOf(assets::buttons::kStop).w, 72);
  const Size week = SizeOf(assets::buttons::kWeek[0]);
  const Size save = SizeOf(assets::buttons::kSave);
  EXPECT_LT(428 + 6 * week.w + 5 * 5, 800 - 2 * save.w - 20) << "week buttons reach print";
  const Size type = SizeOf(assets::buttons::kStatType[0]);
  EXPECT_LT(428 + 2 * type.w + 5, 800 - 2 * save.w - 20) << "graph-type buttons reach print";
  EXPECT_LT(5 + type.h, 30) << "graph-type buttons overlap the week buttons";
}

TEST_F(PictureLayout, GameScreenElementsShareTheBottomBand) {
  const Size start = SizeOf(assets::buttons::kStart[0]);
  const Size stone = SizeOf(assets::chrome::kScoreStone);
  const Size sign = SizeOf(assets::kDirection[0]);
  const Size help = SizeOf(assets::buttons::kHelpSmall);
  EXPECT_LE(511 + start.h, 586 - stone.h / 2) << "start button over the score stone";
  EXPECT_LT(10 + start.w, 90) << "start button over the score stone's tool tip at x 90";
  EXPECT_LE(586 + (stone.h + 1) / 2, 600);
  EXPECT_LE(720 + sign.w, 760) << "direction sign under the help button";
  EXPECT_LE(580 + sign.h, 600);
  EXPECT_LE(760 + help.w, 800);
  EXPECT_LE(570 + help.h, 600);
  CFileList lights;
  lights.Fill(Root() + assets::chrome::kRoundLights);
  ASSERT_EQ(lights.Count(), 4);  // to come, current, solved, failed
  const Size light = SizeOf(lights.Get(0).substr(Root().size()).c_str());
  EXPECT_LE(581 + light.h, 600);
  EXPECT_GE(400 - (10 * light.w + 10 * 10) / 2, 90 + stone.w) << "ten lights reach the stone";
  EXPECT_LE(400 + (10 * light.w + 10 * 10) / 2, 720) << "ten lights reach the direction sign";
}

TEST_F(PictureLayout, FramesOfOneButtonMatch) {
  for (int g = 0; g < games::kSlots; ++g) {
    const Size a = SizeOf(assets::GameIcon(g, 0).c_str());
    for (int look = 1; look < assets::kGameIconLooks; ++look) {
      const std::wstring p = assets::GameIcon(g, look);
      const Size s = SizeOf(p.c_str());
      EXPECT_TRUE(s.w == a.w && s.h == a.h) << plat::ToUtf8(p);
    }
  }
  for (const auto& frames : assets::newprofile::kButtons) {
    const Size a = SizeOf(frames[0]);
    const Size b = SizeOf(frames[1]);
    EXPECT_TRUE(a.w == b.w && a.h == b.h) << plat::ToUtf8(frames[0]);
    EXPECT_LE(a.w, 60) << "buttons 65 pixels apart";
    EXPECT_LE(a.h, 60) << "rows 65 pixels apart";
  }
  // The reward box's frames take turns in one place.
  const Size box = SizeOf(assets::menu::kRewardBox);
  CFileList boxFrames;
  boxFrames.Fill(Root() + assets::menu::kRewardBoxFrames);
  ASSERT_GE(boxFrames.Count(), 1);
  for (int i = 0; i < boxFrames.Count(); ++i) {
    const std::wstring frame = boxFrames.Get(i).substr(Root().size());
    const Size s = SizeOf(frame.c_str());
    EXPECT_TRUE(s.w == box.w && s.h == box.h) << plat::ToUtf8(frame);
  }
  // Nine game pictures in three rows from y 30, 10 pixels apart; columns 40 apart from x 90,
  // clear of the options button's column and the reward box at the right edge.
  const Size icon = SizeOf(assets::GameIcon(games::kFirst, 0).c_str());
  EXPECT_LE(30 + 3 * icon.h + 20, 600);
  EXPECT_LE(90 + 3 * icon.w + 80, 800 - SizeOf(assets::menu::kRewardBox).w - 10);
}

TEST_F(PictureLayout, HotAreasArePaintedWhereTheScreensLookForClicks) {
  // Login window: five 55 x 55 areas at (309, 20 + 69 i), page arrows at (110|162, 355).
  const Size window = SizeOf(assets::login::kWindow);
  EXPECT_GE(window.w, 309 + 55);
  EXPECT_GE(window.h, 357 + SizeOf(assets::login::kEnd).h);
  EXPECT_GE(window.w, 248 + SizeOf(assets::login::kExport).w);
  for (int i = 0; i < 5; ++i) {
    // the area's edge ring differs from the panel just right of the areas' column
    ExpectPaintedAt(assets::login::kWindow, 309 + 6, 20 + 69 * i + 27, 372, 20 + 69 * i + 27);
  }
  ExpectPaintedAt(assets::login::kWindow, 110 + 15, 355 + 8, 150, 355 + 8);
  ExpectPaintedAt(assets::login::kWindow, 162 + 15, 355 + 8, 150, 355 + 8);

  // Password: back and OK areas, 55 x 60 at (260, 45) and (325, 45).
  const Size password = SizeOf(assets::enterpassword::kBackground);
  EXPECT_GE(password.w, 325 + 55);
  EXPECT_GE(password.h, 45 + 60);
  ExpectPaintedAt(assets::enterpassword::kBackground, 260 + 10, 45 + 30, 240, 45 + 30);
  ExpectPaintedAt(assets::enterpassword::kBackground, 325 + 10, 45 + 30, 240, 45 + 30);

  // New profile: cancel and create areas, 55 x 55 at (270, 230) and (330, 230).
  const Size newProfile = SizeOf(assets::newprofile::kBackground);
  EXPECT_GE(newProfile.w, 330 + 55);
  EXPECT_GE(newProfile.h, 230 + 55);
  ExpectPaintedAt(assets::newprofile::kBackground, 270 + 10, 230 + 27, 240, 230 + 27);
  ExpectPaintedAt(assets::newprofile::kBackground, 330 + 10, 230 + 27, 240, 230 + 27);
}

// The program's texts where the screens put them, measured in the program's own font: a tool
// tip or label that runs out of its picture would be left behind on the screen or cut off.
class TextFit : public PictureLayout {
 protected:
  float Width(const std::wstring& text, int sizePx) {
    auto font = plat::Font::Create(L"Arial", sizePx, 0);
    float w = 0, h = 0;
    if (font) font->Measure(text, w, h);
    return w;
  }
};

TEST_F(TextFit, TipsAndLabelsStayOnTheirPictures) {
  const Size window = SizeOf(assets::login::kWindow);
  const Size end = SizeOf(assets::login::kEnd);
  const Size exportButton = SizeOf(assets::login::kExport);
  const Size password = SizeOf(assets::enterpassword::kBackground);
  const Size newProfile = SizeOf(assets::newprofile::kBackground);
  const Size week = SizeOf(assets::buttons::kWeek[0]);
  const Size type = SizeOf(assets::buttons::kStatType[0]);
  for (const auto& language : kLanguages) {
    std::vector<std::wstring> t;
    ASSERT_TRUE(ReadAllLines(Root() + assets::ExpandPath(assets::texts::kLanguage, language), t));
    ASSERT_GE(t.size(), txt::kCount);
    const std::string lang = plat::ToUtf8(language);
    // Login: tips of the hot areas centred on them, of the end and export buttons on those.
    auto inWindow = [&](unsigned n, float centreX) {
      const float w = Width(t[n], 12);
      EXPECT_GE(centreX - w / 2, 0.f) << lang << " text " << n;
      EXPECT_LE(centreX + w / 2, static_cast<float>(window.w)) << lang << " text " << n;
    };
    for (unsigned n = txt::kFirstLoginTip; n <= txt::kTipLoginHelp; ++n) inWindow(n, 309 + 27.5f);
    inWindow(txt::kTipEnd, 28 + end.w / 2.f);
    inWindow(txt::kTipExport, 248 + exportButton.w / 2.f);
    // Password: hover texts centred on the screen, the prompt left of the back area.
    for (const std::wstring& tip : {t[txt::kTipBack], std::wstring(L"OK")}) {
      EXPECT_LE(Width(tip, 12), static_cast<float>(password.w)) << lang;
    }
    EXPECT_LE(70 + Width(t[txt::kPassword], 20), 260.f) << lang << " password prompt";
    // New profile: hover texts from (15, 75); the labels above the two edit boxes.
    for (unsigned n = txt::kTipLevel1; n <= txt::kTipCreate; ++n) {
      EXPECT_LE(15 + Width(t[n], 12), static_cast<float>(newProfile.w)) << lang << " text " << n;
    }
    EXPECT_LE(13 + Width(t[txt::kName], 20), 148.f) << lang << " name label";
    EXPECT_LE(148 + Width(t[txt::kPassword], 20), static_cast<float>(newProfile.w)) << lang;
    // Statistics: the labels of the week and graph-type buttons.
    EXPECT_LE(Width(t[txt::kWholeProgramme], 12), static_cast<float>(week.w)) << lang;
    EXPECT_LE(Width(t[txt::kPoints], 12), static_cast<float>(type.w)) << lang;
    EXPECT_LE(Width(t[txt::kItems], 12), static_cast<float>(type.w)) << lang;
  }
}

}  // namespace
