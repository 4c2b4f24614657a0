/*
 * Checks CSound, a list of sound files with a current position, against small clips written to a
 * temporary folder. Time passes only when a test samples the platform's clock, so the moment a
 * clip ends is a count of passes and needs no waiting. CSound entries reach devices that the
 * platform keeps by path, and so two sets naming one file share its device. Most tests go through
 * CSound; the seek test also drives the device by its id. After each test the number of open
 * devices must be back at zero.
 */
#include "media/sound.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "media/random.h"
#include "media_fixtures.h"
#include "platform/audio.h"
#include "platform/testing.h"

namespace {

using media_test::HeadlessPlatform;
using media_test::TempDir;
using media_test::WriteWav;

// Moves the clock on by n samples of 10 ms with the fixture's default platform, so 50 passes are
// exactly the 500 ms of a.wav.
void Passes(int n) {
  for (int i = 0; i < n; ++i) plat::SampleClock();
}

// The CSound objects are locals of the test bodies, so they are destroyed before TearDown counts
// the devices; a device still open there was not closed by its set.
class SoundTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(platform_.ok());
    ASSERT_TRUE(plat::AudioIsSilent());
    // The four lengths differ, so a length read from the wrong entry shows up at once.
    WriteWav(dir_.Path("a.wav"), 500);
    WriteWav(dir_.Path("b.wav"), 250, 44100, 2);
    WriteWav(dir_.Path("c.wav"), 300, 22050);  // resampled by the mixer
    WriteWav(dir_.Path("d.wav"), 1000);
  }
  void TearDown() override { EXPECT_EQ(0, plat::SoundOpenCount()) << "devices left open"; }
  HeadlessPlatform platform_;
  TempDir dir_;
};

TEST_F(SoundTest, LengthsAreExact) {
  CSound s;
  for (const char* name : {"a.wav", "b.wav", "c.wav", "d.wav"}) s.Open(dir_.WPath(name));
  ASSERT_EQ(4, s.Count());
  EXPECT_EQ(500, s.GetLength(0));
  EXPECT_EQ(250, s.GetLength(1));
  EXPECT_EQ(300, s.GetLength(2));
  EXPECT_EQ(1000, s.GetLength(3));
  EXPECT_EQ(0, s.GetLength(4));
  EXPECT_EQ(0, s.GetLength(-1));
  // No position has been set, so the current file is still the first.
  EXPECT_EQ(500, s.GetCurrentLength());
  EXPECT_EQ(L"Waveaudio", s.DeviceType());
}

TEST_F(SoundTest, Mp3Decodes) {
  media_test::WriteSilentMp3(dir_.Path("m.mp3"), 40);  // 40 x 1152 samples: about 1045 ms
  CSound s;
  s.Open(dir_.WPath("m.mp3"));
  ASSERT_EQ(1, s.Count());
  EXPECT_EQ(L"mpegvideo", s.DeviceType());
  EXPECT_EQ(CSound::kNoError, s.LastError());
  // 40 x 1152 = 46080 samples, at 44100 a second about 1045 ms; the tolerance is a little over two
  // MP3 frames of 26 ms.
  EXPECT_NEAR(1045, s.GetLength(0), 60);
}

TEST_F(SoundTest, MissingDamagedAndUnknownFiles) {
  media_test::WriteBytes(dir_.Path("broken.wav"), {'R', 'I', 'F', 'F', 0, 0});
  // This is a sound wave file, so only its ending can keep it from playing.
  WriteWav(dir_.Path("upper.WAV"), 200);
  WriteWav(dir_.Path("mixed.Mp3"), 200);
  CSound s;
  testing::internal::CaptureStderr();
  s.Open(dir_.WPath("missing.wav"));
  // The second attempt is there for the message: the search from the front and the one from the
  // back meet only if the path was reported once.
  s.Open(dir_.WPath("missing.wav"));
  const std::string told = testing::internal::GetCapturedStderr();
  const std::string named = dir_.Path("missing.wav") + " is missing; the sound is left out";
  EXPECT_NE(told.find(named), std::string::npos) << told;
  EXPECT_EQ(told.find(named), told.rfind(named)) << "named once: " << told;
  EXPECT_EQ(0, s.Count());  // not on disk: not added
  EXPECT_EQ(CSound::kErrorCannotOpen, s.LastError());
  // On disk but not playable: added, silent, 0 ms. Endings are compared case-sensitively.
  for (const char* name : {"broken.wav", "upper.WAV", "mixed.Mp3"}) s.Open(dir_.WPath(name));
  EXPECT_EQ(L".Mp3", s.DeviceType());
  EXPECT_EQ(CSound::kErrorCannotOpen, s.LastError());
  ASSERT_EQ(3, s.Count());
  for (int i = 0; i < 3; ++i) {
    EXPECT_EQ(0, s.GetLength(i));
    s.Play(i);
  }
  EXPECT_EQ(0, s.IsPlaying(0));
  // The three entries stay in the list without holding a device.
  EXPECT_EQ(0, plat::SoundOpenCount());
}

TEST_F(SoundTest, PlayingFollowsTheClock) {
  CSound s;
  s.Open(dir_.WPath("a.wav"));
  s.Open(dir_.WPath("b.wav"));
  s.Open(dir_.WPath("d.wav"));
  s.Play(3);  // out of range: nothing
  EXPECT_EQ(0, s.IsPlaying(0));
  s.Play(0);
  EXPECT_EQ(1, s.IsPlaying(0));
  Passes(49);  // 490 ms
  EXPECT_EQ(1, s.IsPlaying(0));
  Passes(1);  // 500 ms: over
  EXPECT_EQ(0, s.IsPlaying(0));
  // Play always starts from the beginning, whatever was sought before.
  s.Seek(400, 0);
  s.Play(0);
  // Had the sought 400 ms been kept, only 100 ms would be left and the sound would be over long
  // before these 490 ms.
  Passes(49);
  EXPECT_EQ(1, s.IsPlaying(0));
  // The result is the size of the list, not the one sound that was playing.
  EXPECT_EQ(3, s.StopAll());
  EXPECT_EQ(0, s.IsPlaying(0));

  s.SetPosition(1);
  s.PlayLooped();  // b.wav until stopped
  // Ten seconds, or 40 times the length of b.wav.
  Passes(1000);
  EXPECT_EQ(1, s.IsPlaying(0));
  s.StopAll();
  EXPECT_EQ(0, s.IsPlaying(0));
}

// The argument is where the search starts, not which file is asked about, so 0 from IsPlaying
// means that the whole set is silent.
TEST_F(SoundTest, IsPlayingAsksEveryFileFromTheStartIndex) {
  CSound s;
  s.Open(dir_.WPath("a.wav"));
  s.Open(dir_.WPath("b.wav"));
  s.Play(1);
  EXPECT_EQ(1, s.IsPlaying(5));  // beyond the end: from the first, still reaching the second
  EXPECT_EQ(1, s.IsPlaying(1));
  s.StopAll();
  s.Play(0);
  EXPECT_EQ(1, s.IsPlaying(1));  // wraps round to the first
  s.CloseAll();
  EXPECT_EQ(0, s.Count());
  EXPECT_EQ(0, s.IsPlaying(0));
}

TEST_F(SoundTest, SeekPlaysTheRestOfTheSound) {
  CSound s;
  s.Open(dir_.WPath("a.wav"));
  const plat::SoundId id = plat::SoundFind(plat::ToUtf8(dir_.WPath("a.wav")));
  ASSERT_GE(id, 0);
  // From 300 ms, 200 of the 500 ms remain: still playing after 19 passes, over on the 20th.
  plat::SoundSeek(id, 300);
  plat::SoundPlay(id, false);
  Passes(19);
  EXPECT_TRUE(plat::SoundIsPlaying(id));
  Passes(1);
  EXPECT_FALSE(plat::SoundIsPlaying(id));
  plat::SoundPlay(id, false);  // at the end: nothing left to play
  EXPECT_FALSE(plat::SoundIsPlaying(id));
  // Stopping keeps the position.
  plat::SoundSeek(id, 0);
  plat::SoundPlay(id, false);
  Passes(10);
  plat::SoundStop(id);
  // These passes must not count. 100 ms were played before the stop, so 400 ms, or 40 passes, are
  // left afterwards.
  Passes(100);
  plat::SoundPlay(id, false);
  Passes(39);
  EXPECT_TRUE(plat::SoundIsPlaying(id));
  Passes(1);
  EXPECT_FALSE(plat::SoundIsPlaying(id));
}

TEST_F(SoundTest, PlayNextPlaysEveryFileOnceBeforeAnyRepeats) {
  CSound s;
  s.OpenAll(dir_.WPath("*.wav"));
  ASSERT_EQ(4, s.Count());
  // Without Shuffle: list order, and no reshuffle at the wrap.
  std::vector<std::wstring> order;
  for (int i = 0; i < 4; ++i) order.push_back(s.GetFile(i));
  EXPECT_EQ(dir_.WPath("a.wav"), order[0]);
  for (int round = 0; round < 2; ++round) {
    for (int i = 0; i < 4; ++i) {
      s.PlayNext();
      // PlayNext leaves the position one past the file it started, hence the - 1. After the fourth
      // file it stands at 4, which is the end of the sequence, and the wrap waits for the next
      // call.
      EXPECT_EQ(order[i], s.GetFile(s.GetPosition() - 1));
    }
    EXPECT_EQ(1, s.IsSequenceDone());
  }

  // A fixed seed keeps the orders the same from run to run.
  SeedRandom(12345);
  s.Shuffle();
  std::set<std::vector<std::wstring>> orders;
  for (int round = 0; round < 6; ++round) {
    std::set<std::wstring> played;
    std::vector<std::wstring> sequence;
    for (int i = 0; i < 4; ++i) {
      s.PlayNext();
      EXPECT_EQ(i == 3 ? 1 : 0, s.IsSequenceDone());
      EXPECT_EQ(1, s.IsPlaying(0));
      played.insert(s.GetFile(s.GetPosition() - 1));
      sequence.push_back(s.GetFile(s.GetPosition() - 1));
    }
    EXPECT_EQ(4u, played.size()) << "round " << round;
    orders.insert(sequence);
  }
  // Two rounds may fall on the same one of the 24 possible orders, so only some difference among
  // the six is asked for.
  EXPECT_GT(orders.size(), 1u);  // a new random order after each wrap
}

TEST_F(SoundTest, OpenAllAndOpenRandom) {
  CSound none;
  none.OpenAll(dir_.WPath("*.ogg"));
  EXPECT_EQ(0, none.Count());
  EXPECT_EQ(0, none.StopAll());
  none.PlayNext();  // an empty set stays silent
  EXPECT_EQ(0, none.IsPlaying(0));

  CSound one;
  one.OpenRandom(dir_.WPath("*.wav"));
  ASSERT_EQ(1, one.Count());
  // The other matching files are not opened at all.
  EXPECT_EQ(1, plat::SoundOpenCount());
  const std::wstring f = one.GetFile(0);
  EXPECT_TRUE(f == dir_.WPath("a.wav") || f == dir_.WPath("b.wav") || f == dir_.WPath("c.wav") ||
              f == dir_.WPath("d.wav"));
}

TEST_F(SoundTest, OnePathIsOneDeviceAcrossSets) {
  // Held by pointer so that this set can be destroyed while the other two still exist.
  auto first = std::make_unique<CSound>();
  CSound second;
  first->Open(dir_.WPath("a.wav"));
  second.Open(dir_.WPath("a.wav"));
  // The error does not keep the file out: the entry is added and drives the device that is already
  // open.
  EXPECT_EQ(CSound::kErrorAliasInUse, second.LastError());
  ASSERT_EQ(1, second.Count());
  EXPECT_EQ(1, plat::SoundOpenCount());
  second.Play(0);
  EXPECT_EQ(1, first->IsPlaying(0));  // the same device
  EXPECT_EQ(500, second.GetLength(0));
  second.CloseAll();  // closes it for both
  EXPECT_EQ(0, first->IsPlaying(0));
  EXPECT_EQ(0, first->GetLength(0));
  // The entry outlives its device and reports a length of 0 until the path is opened again.
  EXPECT_EQ(1, first->Count());

  // The path can be opened afresh; destroying a set closes its devices.
  CSound third;
  third.Open(dir_.WPath("a.wav"));
  EXPECT_EQ(CSound::kNoError, third.LastError());
  EXPECT_EQ(500, first->GetLength(0));  // the old set drives the new device again
  // Closing goes by path, so this also closes the device that `third` opened.
  first.reset();
  EXPECT_EQ(0, plat::SoundOpenCount());
}

}  // namespace

// A clip of speech has its words beside it; they are known for as long as it plays, with how
// far it has played, on the clock.
TEST_F(SoundTest, ASpokenClipHasItsWordsAndKnowsHowFarItHasPlayed) {
  // A byte order mark, Windows line ends, spaces to trim and two-byte letters. The literal is
  // split after \xB8 because a hex escape would take the following d as another digit.
  const std::string words =
      "\xEF\xBB\xBFWell done,\r\n  r\xC3\xB8"
      "dgr\xC3\xB8"
      "d!  \r\n";
  // The temporary stream closes at the end of this statement, so the words are on disk before Open
  // looks for them.
  std::ofstream(dir_.Path("a.txt"), std::ios::binary) << words << std::flush;
  CSound s;
  s.Open(dir_.WPath("a.wav"));
  s.Open(dir_.WPath("b.wav"));  // no words
  EXPECT_EQ(s.Caption(0), L"Well done, r\u00F8dgr\u00F8d!") << "its lines, as one";
  EXPECT_EQ(s.Caption(1), L"");
  EXPECT_EQ(s.Caption(2), L"");
  EXPECT_EQ(s.LastPlayed(), -1);

  uint32_t played = 0, length = 0;
  EXPECT_FALSE(s.PlayingNow(0, played, length));
  // Moves the clock away from the time of opening, so LastStarted must hold the time of Play.
  Passes(3);
  const uint32_t start = plat::Milliseconds();
  s.Play(0);
  EXPECT_EQ(s.LastPlayed(), 0);
  EXPECT_EQ(s.LastStarted(), start);
  Passes(20);
  ASSERT_TRUE(s.PlayingNow(0, played, length));
  EXPECT_EQ(played, plat::Milliseconds() - start);
  EXPECT_EQ(length, 500u);
  EXPECT_FALSE(s.PlayingNow(1, played, length));
  // 600 ms since the start, past the clip's 500.
  Passes(40);
  EXPECT_FALSE(s.PlayingNow(0, played, length)) << "ended";

  // Sets LastPlayed to 0 again, so that Shuffle has something to clear.
  s.Play(0);
  s.Shuffle();
  EXPECT_EQ(s.LastPlayed(), -1) << "a new order names other files";
  s.CloseAll();
  EXPECT_EQ(s.Caption(0), L"");
}
