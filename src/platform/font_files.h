// Which font file draws a family: fontconfig's choice on Linux, the faces in the program's own
// data on Windows (fonts.cpp opens and draws them).
#pragma once

#include <string>

namespace plat::detail {

struct FaceChoice {
  std::string file;  // UTF-8
  int index = 0;
  bool boldFace = false;    // the file is a bold face itself
  bool italicFace = false;  // the file is an italic or oblique face itself
};

// The file for a family and the bold (1) and italic (2) bits of a style; false when none is
// found. Unknown families get the system's default substitutes, ending in a sans-serif face.
bool MatchFace(const std::string& family, int style, FaceChoice& out);
// Starts what MatchFace needs on another thread, so that the first text drawn need not wait.
void WarmUpFaceChoice();
// Lets the choice start afresh when next needed (the faces already chosen stay known).
void CloseFaceChoice();

}  // namespace plat::detail
