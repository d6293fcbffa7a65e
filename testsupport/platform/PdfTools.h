// PDF files as a reader sees them, through poppler's command-line tools:
// their text (pdftotext) and their pages as pixels (pdftoppm). Tests skip
// what needs them when the tools are not installed.
#pragma once

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>

#include "platform/gdi/bitmaps/Png.h"
#include "platform/gdi/dc/Surface.h"

inline bool PdfToolsInstalled() {
  return std::system("command -v pdftotext >/dev/null 2>&1 && command -v pdftoppm >/dev/null 2>&1") == 0;
}

inline std::string ShellQuoted(const std::string& text) {
  std::string quoted = "'";
  for (const char c : text) quoted += c == '\'' ? std::string("'\\''") : std::string(1, c);
  return quoted + "'";
}

// The text of every page, as a reader would search it; empty when the file
// cannot be read.
inline std::string PdfText(const std::filesystem::path& pdf) {
  std::string text;
  FILE* pipe = ::popen(("pdftotext -enc UTF-8 " + ShellQuoted(pdf.string()) + " - 2>/dev/null").c_str(), "r");
  if (pipe == nullptr) return text;
  char buffer[4096];
  for (std::size_t n; (n = std::fread(buffer, 1, sizeof buffer, pipe)) > 0;) text.append(buffer, n);
  ::pclose(pipe);
  return text;
}

// Page `page` (1-based) drawn at `dpi`; nothing when it cannot be drawn.
inline std::optional<Surface> RenderPdfPage(const std::filesystem::path& pdf, int page, int dpi,
                                            const std::filesystem::path& folder) {
  const std::filesystem::path stem = folder / ("page-" + std::to_string(page));
  const std::string command = "pdftoppm -png -singlefile -r " + std::to_string(dpi) + " -f " +
                              std::to_string(page) + " -l " + std::to_string(page) + " " +
                              ShellQuoted(pdf.string()) + " " + ShellQuoted(stem.string()) + " 2>/dev/null";
  Surface pixels;
  if (std::system(command.c_str()) != 0 || !LoadPng(stem.string() + ".png", pixels)) return std::nullopt;
  std::filesystem::remove(stem.string() + ".png");
  return pixels;
}

inline bool Inked(std::uint32_t pixel) {
  return ((pixel >> 16) & 0xFF) + ((pixel >> 8) & 0xFF) + (pixel & 0xFF) < 3 * 200;
}

// The inked pixels (darker than light grey) of each picture that have no
// inked pixel of the other within `reach` pixels: what one draws and the
// other does not, edges that fall a pixel or two apart aside. Pictures of
// different sizes differ everywhere.
inline long StrayInk(const Surface& a, const Surface& b, int reach) {
  if (a.width != b.width || a.height != b.height) return long(a.pixels.size() + b.pixels.size());
  const auto strays = [reach](const Surface& from, const Surface& in) {
    long count = 0;
    for (int y = 0; y < from.height; ++y)
      for (int x = 0; x < from.width; ++x) {
        if (!Inked(from.Row(y)[x])) continue;
        bool near = false;
        for (int ny = std::max(0, y - reach); ny <= std::min(in.height - 1, y + reach) && !near; ++ny)
          for (int nx = std::max(0, x - reach); nx <= std::min(in.width - 1, x + reach) && !near; ++nx)
            near = Inked(in.Row(ny)[nx]);
        count += !near;
      }
    return count;
  };
  return strays(a, b) + strays(b, a);
}

inline long InkedPixels(const Surface& s) {
  long count = 0;
  for (const std::uint32_t pixel : s.pixels) count += Inked(pixel);
  return count;
}
