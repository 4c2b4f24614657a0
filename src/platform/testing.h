// What tests, benchmarks and fuzz targets ask of the platform beyond the program's interface:
// the state they look at, and what they set in place of the system. The program above the
// platform never includes this header.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace plat {

class Font;

// ---- the picture ---------------------------------------------------------------------------
// One pixel of the back buffer as ARGB; 0 when it cannot be read.
uint32_t ReadBackBufferPixel(int x, int y);
// Writes width x height ARGB pixels (row by row) to a PNG file with alpha.
bool WritePng(const std::string& path, int width, int height, const std::vector<uint32_t>& argb);
// The same as a JPEG file (opaque), at a quality of 90.
bool WriteJpeg(const std::string& path, int width, int height, const std::vector<uint32_t>& argb);
// Every frame presented since the start (PresentBackBuffer), changed or not.
uint64_t PresentedFrames();
// For benchmarks: every frame is drawn and shown in full, as if it differed from the one before.
void DrawEveryFrame(bool on);
// The next present shows the whole picture, as after the window was exposed.
void ShowWholePictureNext();
// The window's own pixels as ARGB, row by row, as the last present left them (with the
// software renderer; empty without a window).
std::vector<uint32_t> WindowPixels(int& width, int& height);
// The back buffer enlarged to width x height by SDL's own bilinear stretch (as SDL's software
// renderer enlarges a picture), as ARGB; empty when it cannot be made.
std::vector<uint32_t> PictureStretchedBySdl(int width, int height);
// The font file a font uses.
std::string FaceFile(const Font& font);

// ---- sound ---------------------------------------------------------------------------------
// True while sounds are decoded but not heard (headless or no audio device).
bool AudioIsSilent();
// The sound devices open now.
int SoundOpenCount();
// The length of a WAV file as its header tells it, which is what the file decodes to at the
// mixer's rate: a file of PCM or of whole IMA ADPCM blocks at a rate that divides the mixer's.
// False for any other file, which is measured by decoding it.
bool WavLengthFromHeader(const std::string& path, uint32_t& lengthMs);

// ---- files and printing --------------------------------------------------------------------
// While set, OpenForReading asks it first and fails with the error number it returns (0: the
// file is opened as usual). It stands in for files that the test's user could read regardless
// of their permissions (root reads every file). An empty function removes it.
void SetReadRefusal(std::function<int(const std::string& path)> refusal);
#ifdef _WIN32
// While above 0, a write that would take a file past this many bytes writes what fits and fails
// as on a full disk (ENOSPC); 0 removes the limit. It stands in for a full disk, as the limit
// on the size of a process's files that POSIX systems have (and Windows lacks) does there.
void SetFileSizeLimit(long long bytes);
#endif
// Uses the program at `path` in place of `lp`, in every run; empty restores `lp`.
void SetPrintProgram(const std::string& path);

// ---- the environment -------------------------------------------------------------------------
// Sets an environment variable of this process (UTF-8), or removes it when `value` is nothing.
void SetEnvironment(const std::string& name, const std::optional<std::string>& value);

}  // namespace plat
