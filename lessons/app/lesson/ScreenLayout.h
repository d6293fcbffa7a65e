// The lesson screen's measures that its content must fit: the screen's
// font, which its lists and exercises take, and the room and indents of
// its grammar and test lists. The content builder lays the course out by
// them, so that every title of every unit shows whole.
#pragma once

#include <cstddef>

#include "platform/base/WinTypes.h"

namespace lessons {

// The lesson screen's face and its height in pixels, which its lists and
// its exercises take.
inline constexpr char kScreenFace[] = "Palatino Linotype";
constexpr int kScreenFontHeight = 15;
constexpr int kScrollbarWidth = 16;
// A title list's room on the screen, its scroll bar along the right edge.
constexpr RECT kTitleListArea{7, 115, 7 + 165, 115 + 300};
constexpr int kGrammarTitleIndent = 15;
constexpr int kTestTitleIndent = 25;
constexpr int kWideTitleIndent = 25;

// Where the titles of a list of `count` begin: past two-digit numbers in a
// list of more than nine.
constexpr int TitleIndent(int indent, std::size_t count) { return count > 9 ? kWideTitleIndent : indent; }

}  // namespace lessons
