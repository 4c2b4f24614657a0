/*
 * Checks how text files are decoded, split into lines and written, down to the exact bytes where
 * the form matters. Each test works in a DataFolder, which is also the current directory, so bare
 * names such as f.txt land there. The reading tests lay down raw bytes and compare the lines that
 * come out; the writing tests look at the bytes or read the text back. Written text replaces the
 * target only when the writer closes successfully, by call or in its destructor, so the results
 * are checked after that.
 */
#include <gtest/gtest.h>

#include <cerrno>
#include <filesystem>
#include <string>
#include <vector>

#include "data_folder.h"
#include "file_size_limit.h"
#include "media/text_file.h"
#include "platform/paths.h"
#include "platform/platform.h"

namespace {

// A file that is not open gives an empty list, while an empty file gives one empty line, so the
// two can be told apart.
std::vector<std::wstring> ReadAll(const std::wstring& path) {
  CTextFileRead file(path);
  std::vector<std::wstring> lines;
  std::wstring line;
  while (file.ReadLine(line)) lines.push_back(line);
  return lines;
}

// The bytes of a file, with the encoding the reader should report and the lines it should give.
struct ReadCase {
  const char* what;
  std::string bytes;
  int encoding;
  std::vector<std::wstring> lines;
};

TEST(TextFileRead, DecodesEveryEncodingAndLineEnd) {
  // One character beyond 16 bits, as the program's wide text holds it.
  const std::wstring emoji =
      sizeof(wchar_t) == 4 ? std::wstring(1, static_cast<wchar_t>(0x1F600)) : L"\xD83D\xDE00";
  // Bytes that contain a zero are built with an explicit length, since a plain literal would end
  // at the first one. For the surrogate pair, 3D D8 00 DE is D83D DE00 in little-endian order, and
  // 0x10000 + (0x3D << 10) + 0x200 = 0x1F600. In "c\n\rd" the LF ends c and the CR then ends an
  // empty line, because only CR followed by LF counts as one line end.
  const std::vector<ReadCase> cases = {
      {"utf-8 with mark", "\xEF\xBB\xBFHej\r\n\xC3\x85sa", kEncodingUtf8, {L"Hej", L"\u00C5sa"}},
      {"ansi", "Hej\r\n\xC5sa", kEncodingAnsi, {L"Hej", L"\u00C5sa"}},
      {"utf-16le", std::string("\xFF\xFEH\0e\0j\0\r\0\n\0\xC5\0s\0a\0", 18), kEncodingUtf16Le,
       {L"Hej", L"\u00C5sa"}},
      {"utf-16be", std::string("\xFE\xFF\0H\0e\0j\0\r\0\n\0\xC5\0s\0a", 18), kEncodingUtf16Be,
       {L"Hej", L"\u00C5sa"}},
      {"final line end adds an empty line", "a\r\nb\r\n", kEncodingAnsi, {L"a", L"b", L""}},
      {"no final line end", "a\r\nb", kEncodingAnsi, {L"a", L"b"}},
      {"CR, LF and LF CR", "a\rb\nc\n\rd", kEncodingAnsi, {L"a", L"b", L"c", L"", L"d"}},
      {"mark only", "\xFF\xFE", kEncodingUtf16Le, {L""}},
      {"empty file", "", kEncodingAnsi, {L""}},
      {"one byte", "a", kEncodingAnsi, {L"a"}},
      {"four-byte sequence", "\xEF\xBB\xBF\xF0\x9F\x98\x80!", kEncodingUtf8, {emoji + L"!"}},
      {"EF BB without BF is ansi", "\xEF\xBBx", kEncodingAnsi, {L"\u00EF\u00BBx"}},
      // Without a mark: valid UTF-8 beyond ASCII is UTF-8, anything else Windows-1252.
      {"utf-8 without mark", "f\xC3\xB8r\n\xC3\x85sa", kEncodingUtf8, {L"f\u00F8r", L"\u00C5sa"}},
      {"utf-8 without mark, three bytes", "\xE2\x82\xAC 5", kEncodingUtf8, {L"\u20AC 5"}},
      {"EF BB 80 is U+FEC0 without a mark", "\xEF\xBB\x80", kEncodingUtf8, {L"\uFEC0"}},
      {"utf-8 without mark, four bytes", "\xF0\x9F\x98\x80", kEncodingUtf8, {emoji}},
      {"utf-8 without mark, the program's surrogate halves", "a\xED\xA0\xBD\xED\xB8\x80",
       kEncodingUtf8, {L"a" + emoji}},
      {"ascii only", "plain\r\ntext", kEncodingAnsi, {L"plain", L"text"}},
      {"a stray continuation byte", "f\xC3\xB8r \xB8", kEncodingAnsi,
       {L"f\u00C3\u00B8r \u00B8"}},
      {"a sequence cut short at the end", "f\xC3\xB8r\xC3", kEncodingAnsi,
       {L"f\u00C3\u00B8r\u00C3"}},
      {"an overlong form", "\xC0\xAF", kEncodingAnsi, {L"\u00C0\u00AF"}},
      {"an encoded surrogate", "\xED\xA0\xBD", kEncodingAnsi, {L"\u00ED\u00A0\u00BD"}},
      {"beyond U+10FFFF", "\xF4\x90\x80\x80", kEncodingAnsi, {L"\u00F4\u0090\u20AC\u20AC"}},
      {"windows-1252 high range", "\x80\x81\x9F\xFF", kEncodingAnsi,
       {L"\u20AC\u0081\u0178\u00FF"}},
      {"surrogate pair joins", std::string("\xFF\xFE\x3D\xD8\x00\xDE!\0", 8), kEncodingUtf16Le,
       {emoji + L"!"}},
      {"utf-8 encoded surrogates join", "\xEF\xBB\xBF\xED\xA0\xBD\xED\xB8\x80", kEncodingUtf8,
       {emoji}},
      {"truncated sequence at the end", "\xEF\xBB\xBFok\xC3", kEncodingUtf8, {L"ok\uFFFD"}},
      // With a mark, bytes that break the rule read as U+FFFD, and the byte that broke it
      // starts the next character.
      {"a lead byte without its continuation", "\xEF\xBB\xBF\xC3(\xE2\x82!", kEncodingUtf8,
       {L"\uFFFD(\uFFFD!"}},
      {"an overlong form with a mark", "\xEF\xBB\xBF\xC0\xAF", kEncodingUtf8, {L"\uFFFD\uFFFD"}},
      {"a cut four-byte sequence", "\xEF\xBB\xBF\xF0\x9F\x98" "a", kEncodingUtf8, {L"\uFFFD" L"a"}},
      {"a high half alone", "\xEF\xBB\xBF\xED\xA0\xBD" "a\xED\xA0\xBD\xC3\xA5", kEncodingUtf8,
       {L"\uFFFD" L"a\uFFFD\u00E5"}},
      {"a low half alone", "\xEF\xBB\xBF\xED\xB8\x80", kEncodingUtf8, {L"\uFFFD"}},
      {"utf-16le halves alone", std::string("\xFF\xFE\x00\xDC!\0\x3D\xD8!\0\x3D\xD8", 12),
       kEncodingUtf16Le, {L"\uFFFD!\uFFFD!\uFFFD"}},
      {"utf-16be surrogate pair", std::string("\xFE\xFF\xD8\x3D\xDE\x00\0!", 8),
       kEncodingUtf16Be, {emoji + L"!"}},
  };
  DataFolder folder("textread");
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    folder.WriteBytes("f.txt", c.bytes);
    CTextFileRead file(L"f.txt");
    EXPECT_TRUE(file.IsOpen());
    // The encoding is known as soon as the file is open, before a line is read. ReadAll then opens
    // the file afresh and starts at its first line.
    EXPECT_EQ(file.GetEncoding(), c.encoding);
    file.Close();
    EXPECT_EQ(ReadAll(L"f.txt"), c.lines);
  }
}

TEST(TextFileRead, LongLinesCrossBufferBoundariesWhole) {
  DataFolder folder("textlong");
  const std::string longLine(3000, 'x');
  std::string bytes = "\xEF\xBB\xBF" + longLine + "\r\n";
  // The mark, the first line with its end and the 1090 letters take 3 + 3002 + 1090 = 4095 bytes,
  // so CR is at offset 4095 and LF at 4096. A reader that forgot the CR at the boundary would give
  // an extra empty line, and four lines instead of three.
  bytes += std::string(1090, 'y') + "\r\n";  // CR LF split across the second buffer's end
  bytes += "\xC3\x85nd";
  folder.WriteBytes("long.txt", bytes);
  const auto lines = ReadAll(L"long.txt");
  ASSERT_EQ(lines.size(), 3u);
  EXPECT_EQ(lines[0], std::wstring(3000, L'x'));
  EXPECT_EQ(lines[1], std::wstring(1090, L'y'));
  EXPECT_EQ(lines[2], L"\u00C5nd");
}

// Only regular files of a sensible size are read: anything else is not open and at its end at
// once, as a missing file is, and a file far larger than any of the program's is refused before
// it is read. (Pipes and devices: text_file_posix_test.cpp.)
TEST(TextFileRead, OnlyRegularFilesOfASensibleSizeAreRead) {
  DataFolder folder("textkinds");
  std::filesystem::create_directory("adir");
  // The limit itself is still read; one byte more is refused.
  folder.WriteBytes("limit.pro", std::string(kMaxTextFileBytes, 'x'));
  folder.WriteBytes("large.pro", std::string(kMaxTextFileBytes + 1, 'x'));
  struct Case {
    const wchar_t* path;
    int openError;  // 0: read
  } cases[] = {
      {L"nothing.txt", ENOENT}, {L"adir", EISDIR}, {L"large.pro", EFBIG}, {L"limit.pro", 0}};
  // The capture lasts until GetCapturedStderr below. The checks in between are EXPECTs, as an
  // ASSERT would leave the test with the capture still running.
  testing::internal::CaptureStderr();
  for (const Case& c : cases) {
    // Under the test's own folder: a file is reported once per run, and every run of this test
    // has a folder of its own.
    const std::wstring path = plat::FromPath(folder.Root()) + L"/" + c.path;
    std::vector<std::wstring> lines = {L"kept"};
    CTextFileRead file(path);
    EXPECT_EQ(file.GetOpenError(), c.openError) << plat::ToUtf8(path);
    EXPECT_EQ(file.IsOpen(), c.openError == 0);
    if (c.openError != 0) {
      EXPECT_TRUE(file.IsEof());
      // A failed ReadLine must leave the caller's string alone, just as a failed ReadAllLines
      // keeps the caller's list.
      std::wstring line = L"unchanged";
      EXPECT_FALSE(file.ReadLine(line));
      EXPECT_EQ(line, L"unchanged");
    }
    EXPECT_EQ(ReadAllLines(path, lines), c.openError == 0);
    if (c.openError != 0) {
      EXPECT_TRUE(lines == std::vector<std::wstring>{L"kept"}) << plat::ToUtf8(path);
    }
  }
  const std::string told = testing::internal::GetCapturedStderr();
  EXPECT_NE(told.find("large.pro is larger than any file of this program can be"),
            std::string::npos) << told;
  // Each path is opened twice, by the reader and by ReadAllLines, yet the message may come only
  // once: the first and the last find must be the same place.
  EXPECT_EQ(told.find("large.pro"), told.rfind("large.pro")) << "named once: " << told;
  EXPECT_EQ(told.find("limit.pro"), std::string::npos) << told;
}

TEST(TextFileWrite, WritesEachEncodingWithItsMarkAndReadsBack) {
  DataFolder folder("textwrite");
  const std::wstring text =
      L"A\u00C5\u20AC\u4E2D" + std::wstring(1, static_cast<wchar_t>(0x1F600));
  for (int encoding : {kEncodingUtf16Be, kEncodingUtf16Le, kEncodingUtf8}) {
    SCOPED_TRACE(encoding);
    CTextFileWrite file(L"w.txt", encoding);
    ASSERT_TRUE(file.IsOpen());
    file.Write(text);
    file.WriteEndOfLine();
    // The smallest int is written as a subtraction because 2147483648 does not fit an int. It has
    // no positive counterpart in int, so a writer that simply negated the value would overflow.
    file.WriteInt(-2147483647 - 1);
    EXPECT_TRUE(file.Close());
    EXPECT_EQ(ReadAll(L"w.txt"), (std::vector<std::wstring>{text, L"-2147483648"}));
  }
  // Exact bytes of the program's form: mark, UTF-8, CR LF.
  {
    CTextFileWrite file(L"u.txt", kEncodingUtf8);
    file.Write(L"\u00C5");
    file.WriteInt(42);
    file.WriteEndOfLine();
  }  // the destructor closes
  // The literal is split because 4 and 2 are hex digits and would otherwise be taken into the \x85
  // escape.
  EXPECT_EQ(folder.ReadBytes("u.txt"), "\xEF\xBB\xBF\xC3\x85"
                                       "42\r\n");
  {
    CTextFileWrite file(L"b.txt", kEncodingUtf16Be);
    file.Write(L"a");
    file.WriteEndOfLine();
  }
  EXPECT_EQ(folder.ReadBytes("b.txt"), std::string("\xFE\xFF\0a\0\r\0\n", 8));
  {
    CTextFileWrite file(L"a.txt", kEncodingAnsi);
    file.Write(L"\u00C5\u20AC\u4E2D");
    EXPECT_TRUE(file.Close());
    EXPECT_TRUE(file.DefaultUsed());
  }
  // ANSI gets no mark. The euro sign has a place in Windows-1252, byte 80, but the Chinese
  // character has none: it becomes a question mark, which is what DefaultUsed reports.
  EXPECT_EQ(folder.ReadBytes("a.txt"), "\xC5\x80?");
}

TEST(TextFileWrite, TheOldFileStaysUntilCloseAndWhenTheWriterGivesUp) {
  DataFolder folder("textatomic");
  folder.WriteBytes("p.txt", "old");
  {
    CTextFileWrite file(L"p.txt", kEncodingUtf8);
    file.Write(std::wstring(5000, L'n'));  // several buffers reach the temporary file
    EXPECT_EQ(folder.ReadBytes("p.txt"), "old");
    // After Discard, Close returns false and the text written so far is dropped.
    file.Discard();
    EXPECT_FALSE(file.Close());
  }
  EXPECT_EQ(folder.ReadBytes("p.txt"), "old");
  try {
    CTextFileWrite file(L"p.txt", kEncodingUtf8);
    file.Write(L"half");
    // The writer's destructor runs while the exception unwinds. Here it must not put the
    // half-written text in place, although it does complete the file when a scope ends normally,
    // as with u.txt above.
    throw 1;  // the caller fails before it finishes
  } catch (int) {
  }
  EXPECT_EQ(folder.ReadBytes("p.txt"), "old");
  // Nothing is left beside it: only the target remains in the folder.
  int entries = 0;
  // A temporary file left behind by either writer would be counted as a second entry.
  for ([[maybe_unused]] const auto& e : std::filesystem::directory_iterator(folder.Root())) {
    ++entries;
  }
  EXPECT_EQ(entries, 1);
}

TEST(TextFileWrite, AFileThatCannotBeCreatedReportsIt) {
  DataFolder folder("textnocreate");
  CTextFileWrite file(L"no/such/folder/x.txt", kEncodingUtf8);
  EXPECT_FALSE(file.IsOpen());
  EXPECT_EQ(file.GetError(), ENOENT);
  // A writer without a file still accepts text until its buffer is full. The 2000 characters that
  // follow force a real write, and only then does the failure surface as an exception.
  file.Write(L"short");  // stays in the buffer
  EXPECT_THROW(file.Write(std::wstring(2000, L'x')), CTextFileException);
  EXPECT_FALSE(file.Close());
}

TEST(TextFileWrite, AFullDiskKeepsTheOldFileAndReportsTheFailure) {
  DataFolder folder("textfull");
  folder.WriteBytes("s.txt", "old");
  int error = 0;
  {
    // Declared before the writer and so destroyed after it: the limit still holds while the writer
    // cleans up, and is gone when the old file is read back.
    const FileSizeLimit limit(4096);  // stands in for a full disk
    CTextFileWrite file(L"s.txt", kEncodingUtf8);
    try {
      // The numbers take 6890 digits and their line ends 4000 bytes, far more than 4096, so a
      // write fails inside the loop. Close must then return false and leave the target as it was.
      for (int i = 0; i < 2000; ++i) {
        file.WriteInt(i);
        file.WriteEndOfLine();
      }
    } catch (const CTextFileException& e) {
      error = e.GetError();
    }
    EXPECT_FALSE(file.Close());
  }
  EXPECT_EQ(error, FileSizeLimit::Error());
  EXPECT_EQ(folder.ReadBytes("s.txt"), "old");
}

}  // namespace
