// Sample content of the text exercise kinds, as the content tables hold
// it: one block text a kind, for the tests of the kinds and of the holder.
#pragma once

namespace exercisetexts {

// Text fill-in: a label, bold, italic and explained text, two blanks.
inline constexpr char16_t kFillIn[] =
    u"~1.~[Read] and fill in: She #went\\has gone# home _early_ (yesterday).\r"
    u"~2.~They #are# at school.";
// Sentence check: expected marks 2 true, 1 false, 0 none.
inline constexpr char16_t kSentCheck[] = u"2 The sun is hot.\r\n1 Fish can fly.\r\n2 Water is wet.";
// Question and answer: the second answer is right.
inline constexpr char16_t kQuestions[] = u"Where is she?\\2\\At home\r\nAt school\\";
// Arranger: the items shown, then the right position of each.
inline constexpr char16_t kArranger[] = u"b\r\nc\r\na\r\n\\2, 3, 1";
// Matcher: two left texts crossed with two right texts.
inline constexpr char16_t kMatcher[] = u"cat\r\ndog\r\n\\2,1\r\nchó\r\nmèo";
// Multi-checker: "run" is a verb.
inline constexpr char16_t kMultiCheck[] = u"Word\tNoun\tVerb\r\n 1\\run\r\n1 \\dog";

}  // namespace exercisetexts
