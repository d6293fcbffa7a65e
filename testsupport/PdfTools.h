// PDF files as a reader sees them, through poppler's command-line tools:
// their text (pdftotext) and their pages as pixels (pdftoppm). Tests skip
// what needs them when the tools are not installed.
#pragma once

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
  const std::string command = "pdftoppm -png -singlefile -r " + std::to_string(dpi) + " -f " + std::to_string(page) +
                              " -l " + std::to_string(page) + " " + ShellQuoted(pdf.string()) + " " +
                              ShellQuoted(stem.string()) + " 2>/dev/null";
  Surface pixels;
  if (std::system(command.c_str()) != 0 || !LoadPng(stem.string() + ".png", pixels)) return std::nullopt;
  std::filesystem::remove(stem.string() + ".png");
  return pixels;
}

// How many `cell` x `cell` squares have ink (a pixel darker than light
// grey) in one picture and not in the other; pictures of different sizes
// differ everywhere.
inline int InkCellsDiffering(const Surface& a, const Surface& b, int cell) {
  if (a.width != b.width || a.height != b.height) return a.width * a.height + b.width * b.height;
  const auto inked = [cell](const Surface& s, int cx, int cy) {
    for (int y = cy * cell; y < std::min(s.height, (cy + 1) * cell); ++y)
      for (int x = cx * cell; x < std::min(s.width, (cx + 1) * cell); ++x) {
        const std::uint32_t p = s.Row(y)[x];
        if (((p >> 16) & 0xFF) + ((p >> 8) & 0xFF) + (p & 0xFF) < 3 * 200) return true;
      }
    return false;
  };
  int differing = 0;
  for (int cy = 0; cy * cell < a.height; ++cy)
    for (int cx = 0; cx * cell < a.width; ++cx) differing += inked(a, cx, cy) != inked(b, cx, cy);
  return differing;
}
