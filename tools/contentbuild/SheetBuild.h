// Picture sheets: readable sources of the lesson blobs. A sheet says how the
// builder draws the picture (size, background, headings, wrapped text,
// frames) and what lies on it (hot regions, answer fields, drop targets,
// buttons, questions); it becomes a picture page, a picture fill-in
// exercise, a picture matcher or a picture questioner through the program's
// own writers, deflated as the lesson tables store their blobs.
//
// One command a line, words separated by blanks, texts in double quotes
// (UTF-8, "" for a quote); "#" starts a comment line:
//   size W H                      the picture (first)
//   background RRGGBB RRGGBB      vertical gradient, top and bottom
//   heading X Y "text"            22-px bold navy line
//   text X Y W "text"             16-px black text wrapped within W
//   frame L T R B                 a thin navy frame
//   region L T R B "id"           hot region (picture pages: right and
//                                 bottom exclusive; exercises: inclusive)
//   font POINTS                   the fields' font size (exercises)
//   edit|multiline L T R B "answer" [center|right]
//   check L T R B "state"         e.g. "1", "0", "T2", "F2"
//   combo L T R B "choice\`right\choice"   as wide as its longest choice
//                                 needs in the fields' font, beside the
//                                 arrow button
//   target L T R B "text"         drop target of a matcher
//   button X Y "text"             a matcher's text button, or a
//                                 questioner's button (the question number)
//   strip W H FRAMES RRGGBB       the questioner's shared button strip
//   question "text" "answer"...   a questioner's question and its answers
// Answer fields and targets are framed on the picture by the builder.
#pragma once

#include <string_view>
#include <vector>

#include "platform/base/WinTypes.h"

namespace contentbuild {

enum class TSheetKind { Page, Exercise, Matcher, Questioner };

// The blob of the sheet, not yet deflated. Throws TSourceError naming the
// source and line of a fault.
std::vector<BYTE> BuildSheet(TSheetKind Kind, std::string_view Text, std::string_view Source);

}  // namespace contentbuild
