/*
 * Checks the plain functions behind the file dialogs, which need neither a window nor a file. A
 * filter list is parsed into descriptions and patterns, names are matched against those patterns,
 * and a typed name is turned into a path that may then get a default extension. The tests share no
 * state and can run in any order.
 */
#include "platform/vcl/dialogs/FileFilters.h"

#include <gtest/gtest.h>

#include <string>

namespace {

TEST(FileFilters, PairsAreReadUpToTheClosingNul) {
  // The second pattern text splits at the semicolon, loses the blank after it and keeps its
  // capitals, as matching ignores case anyway.
  const char list[] = "Documents (*.ydf)\0*.ydf\0Pictures\0*.jpg; *.JPEG\0\0";
  const std::vector<TFileFilter> filters = ParseFileFilters(list, sizeof list);
  ASSERT_EQ(filters.size(), 2u);
  EXPECT_EQ(filters[0].Description, "Documents (*.ydf)");
  EXPECT_EQ(filters[0].Patterns, std::vector<std::string>{"*.ydf"});
  EXPECT_EQ(filters[1].Patterns, (std::vector<std::string>{"*.jpg", "*.JPEG"}));
}

TEST(FileFilters, ATruncatedOrGarbageListGivesOnlyWholePairs) {
  // A braced array gets no NUL of its own, unlike a string literal. The description is whole but
  // its pattern never ends, so the pair is dropped.
  const char cut[] = {'D', 'o', 'c', 0, '*', '.', 'y', 'd', 'f'};  // no NUL after the pattern
  EXPECT_TRUE(ParseFileFilters(cut, sizeof cut).empty());
  const char lone[] = "Documents\0\0";
  EXPECT_EQ(ParseFileFilters(lone, sizeof lone).size(), 1u) << "an empty pattern part is still a pair";
  const char garbage[] = {'\xff', '\x01', 'x', '\x7f', '\x80', '\xfe'};
  EXPECT_TRUE(ParseFileFilters(garbage, sizeof garbage).empty());
  // A null list gives no filters, whatever size comes with it.
  EXPECT_TRUE(ParseFileFilters(nullptr, 100).empty());
}

TEST(FileFilters, NamesMatchPatternsInAnyLetterCase) {
  // The ? stands for exactly one character, so abc.txt fits a?c.* and abbc.txt does not. The * may
  // stand for nothing, so .ydf fits *.ydf, while plain ydf lacks the dot. As an exception, *.*
  // takes README, which has no dot.
  const TFileFilter documents{"", {"*.ydf", "a?c.*"}};
  const TFileFilter all{"", {"*.*"}};
  const struct {
    const char* name;
    const TFileFilter* filter;
    bool matches;
  } kCases[] = {
      {"Unit1.ydf", &documents, true}, {"UNIT1.YDF", &documents, true}, {"unit1.ydf.bak", &documents, false},
      {"ydf", &documents, false},      {"abc.txt", &documents, true},   {"abbc.txt", &documents, false},
      {"README", &all, true},          {".ydf", &documents, true},      {"a.b.ydf", &documents, true},
  };
  for (const auto& c : kCases) EXPECT_EQ(MatchesFileFilter(c.name, *c.filter), c.matches) << c.name;
}

// Nothing is expanded or tidied: "..", "~" and "$HOME" stay as typed. An absolute name replaces
// the folder, and the root adds no second slash.
TEST(FileFilters, TypedNamesJoinTheFolderAsTyped) {
  const struct {
    const char* folder;
    const char* typed;
    const char* path;
  } kCases[] = {
      {"/home/an", "bai1.ydf", "/home/an/bai1.ydf"},
      {"/home/an", "lessons/bai1.ydf", "/home/an/lessons/bai1.ydf"},
      {"/home/an", "../binh/x", "/home/an/../binh/x"},
      {"/home/an", "/tmp/x", "/tmp/x"},
      {"/", "x", "/x"},
      {"/home/an", "~/x $HOME *", "/home/an/~/x $HOME *"},
  };
  for (const auto& c : kCases) EXPECT_EQ(ResolveTypedName(c.folder, c.typed), c.path) << c.typed;
}

// The extension may be given with or without its dot. Only the last part of the path counts, so
// the dot in /a.d does not pass for an extension of bai1.
TEST(FileFilters, TheDefaultExtensionGoesOnlyOnANameWithoutOne) {
  EXPECT_EQ(WithDefaultExtension("/a/bai1", ".ydf"), "/a/bai1.ydf");
  EXPECT_EQ(WithDefaultExtension("/a/bai1", "ydf"), "/a/bai1.ydf");
  EXPECT_EQ(WithDefaultExtension("/a/bai1.txt", ".ydf"), "/a/bai1.txt");
  EXPECT_EQ(WithDefaultExtension("/a.d/bai1", ".ydf"), "/a.d/bai1.ydf");
  EXPECT_EQ(WithDefaultExtension("/a/bai1", ""), "/a/bai1");
}

}  // namespace
