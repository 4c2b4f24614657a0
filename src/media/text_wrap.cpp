/*
 * Fills lines greedily, paragraph by paragraph, measuring each candidate line with the caller's
 * function. A word that no longer fits starts the next line. Words too wide on their own are cut
 * into pieces.
 */
#include "media/text_wrap.h"

std::vector<TextLine> WrapText(const std::wstring& text, float maxWidth,
                               const std::function<float(const std::wstring&)>& width) {
  std::vector<TextLine> lines;
  size_t start = 0;
  while (true) {
    const size_t end = text.find(L'\n', start);
    const std::wstring paragraph =
        text.substr(start, end == std::wstring::npos ? end : end - start);
    std::wstring line;
    bool opens = true;
    const auto put = [&](const std::wstring& t) {
      lines.push_back({t, opens});
      opens = false;
    };
    size_t at = 0;
    while (at < paragraph.size()) {
      const size_t space = paragraph.find(L' ', at);
      const std::wstring word =
          paragraph.substr(at, space == std::wstring::npos ? space : space - at);
      at = space == std::wstring::npos ? paragraph.size() : space + 1;
      const std::wstring joined = line.empty() ? word : line + L' ' + word;
      if (width(joined) <= maxWidth) {
        line = joined;
        continue;
      }
      if (!line.empty()) put(line);
      line = word;
      // A word wider than a line: as much of it as fits, broken after a '/' in the line's
      // second half where there is one.
      while (line.size() > 1 && width(line) > maxWidth) {
        // At least one character is taken, so the loop ends even when maxWidth is narrower than
        // that.
        size_t fits = 1;
        while (fits < line.size() && width(line.substr(0, fits + 1)) <= maxWidth) ++fits;
        // With fits at 10, a slash at index 4 cuts after 5 characters; one at index 3 comes too
        // early, so 10 are taken.
        const size_t slash = line.rfind(L'/', fits - 1);
        const size_t cut =
            slash != std::wstring::npos && 2 * (slash + 1) >= fits ? slash + 1 : fits;
        put(line.substr(0, cut));
        line = line.substr(cut);
      }
    }
    // An empty paragraph still gives one empty line, so blank lines survive.
    put(line);
    if (end == std::wstring::npos) break;
    start = end + 1;
  }
  return lines;
}
