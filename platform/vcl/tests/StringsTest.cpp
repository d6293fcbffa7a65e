/*
 * Checks TStringList, mostly through what its TStrings base offers: sorted insertion and lookup,
 * duplicate handling, attached objects, comma text, line text, name and value pairs, change
 * events, assignment and files. Lists are usually loaded with Fill and read back with Items, so
 * one expectation compares the whole content and its order. Tests that need real files run in a
 * fixture that gives them a temporary folder and removes it afterwards.
 */
#include "platform/vcl/core/Strings.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>

#include "platform/files/Streams.h"
#include "platform/vcl/components/Collection.h"
#include "platform/vcl/core/List.h"

namespace {

std::vector<std::string> Items(const TStrings& list) {
  std::vector<std::string> items;
  for (int i = 0; i < list.Count(); ++i) items.push_back(list.Strings(i));
  return items;
}

// Goes through Add, so on a sorted list an item lands at its sorted place and the duplicate policy
// applies to it.
void Fill(TStrings& list, const std::vector<std::string>& items) {
  for (const std::string& item : items) list.Add(item);
}

TEST(StringListTest, SortedListKeepsTheSystemsOrderIgnoringCase) {
  TStringList list;
  list.SetSorted(true);
  Fill(list, {"pear", "Apple", "banana", "apricot", "Cherry", "co-op", "coop"});
  // A byte comparison would put the capitals first and co-op before coop, since the hyphen is
  // below the letters. Here the hyphen only breaks the tie between two otherwise equal words, so
  // coop comes first.
  EXPECT_EQ(Items(list),
            (std::vector<std::string>{"Apple", "apricot", "banana", "Cherry", "coop", "co-op", "pear"}));
  int index = -1;
  EXPECT_TRUE(list.Find("BANANA", index));
  EXPECT_EQ(index, 2);
  // A failed search still sets the index: blueberry belongs after banana at 2 and before Cherry at
  // 3, so it reports 3.
  EXPECT_FALSE(list.Find("blueberry", index));
  EXPECT_EQ(index, 3);  // where it would go
  EXPECT_EQ(list.IndexOf("CHERRY"), 3);
  EXPECT_EQ(list.IndexOf("date"), -1);
}

TEST(StringListTest, SwitchingSortedOnSortsTheItems) {
  TStringList list;
  Fill(list, {"d", "B", "a", "C"});
  list.SetSorted(true);
  EXPECT_EQ(Items(list), (std::vector<std::string>{"a", "B", "C", "d"}));
  // Switching off keeps the order; later items go to the end.
  list.SetSorted(false);
  // By value "0" would sort before "a", so finding it at index 4 shows that Add appends once
  // sorting is off.
  list.Add("0");
  EXPECT_EQ(list.Strings(4), "0");
}

TEST(StringListTest, DuplicatesOnASortedList) {
  TStringList ignore;
  ignore.SetSorted(true);
  Fill(ignore, {"b", "a"});
  // No policy was set, so this is the default one: "B" equals "b" ignoring case, nothing is added,
  // and the result is the place of "b" in a, b.
  EXPECT_EQ(ignore.Add("B"), 1);  // the index of the item already there
  EXPECT_EQ(ignore.Count(), 2);

  TStringList accept;
  accept.SetSorted(true);
  accept.SetDuplicates(dupAccept);
  // The three spellings of a take indexes 0 to 2, b takes 3 and x takes 4, so Find has to walk
  // back to 0 whichever equal item it meets first.
  Fill(accept, {"x", "a", "A", "a", "b"});
  EXPECT_EQ(accept.Count(), 5);
  int index = -1;
  EXPECT_TRUE(accept.Find("a", index));
  EXPECT_EQ(index, 0);  // the first of the equal ones

  TStringList error;
  error.SetSorted(true);
  error.SetDuplicates(dupError);
  error.Add("a");
  // Caught by hand because the message is checked too; FAIL covers the case where nothing is
  // thrown.
  try {
    error.Add("A");
    FAIL();
  } catch (const EStringListError& e) {
    EXPECT_EQ(e.Message(), "String list does not allow duplicates");
  }

  // An unsorted list takes anything.
  TStringList unsorted;
  unsorted.SetDuplicates(dupError);
  Fill(unsorted, {"a", "a"});
  EXPECT_EQ(unsorted.Count(), 2);
}

TEST(StringListTest, PositionalEditsOfASortedListAreRefused) {
  TStringList list;
  list.SetSorted(true);
  list.Add("a");
  // A caller's position could break the order that Find relies on: "b" at 0 would stand before
  // "a".
  EXPECT_THROW(list.Insert(0, "b"), EStringListError);
  EXPECT_THROW(list.SetStrings(0, "b"), EStringListError);
  try {
    list.Strings(3);
    FAIL();
  } catch (const EStringListError& e) {
    EXPECT_EQ(e.Message(), "List index out of bounds (3)");
  }
}

TEST(StringListTest, ObjectsTravelWithTheirStrings) {
  TStringList list;
  int one = 1, two = 2;
  list.AddObject("b", &two);
  list.AddObject("a", &one);
  // Sorting moves the object along with its string: "a" with &one goes to 0 and "b" with &two to
  // 1.
  list.SetSorted(true);
  EXPECT_EQ(list.Objects(0), &one);
  EXPECT_EQ(list.IndexOfObject(&two), 1);
  // Exchange is accepted on a sorted list, unlike Insert, and leaves it as b, a.
  list.Exchange(0, 1);
  EXPECT_EQ(list.Objects(0), &two);
}

TEST(StringsTest, CommaTextRoundTrips) {
  struct Case {
    std::vector<std::string> items;
    const char* text;
  };
  // Items with a blank, comma, control character or quote are quoted, and inner quotes are
  // doubled. A single empty item is written as a pair of quotes to tell it from an empty list,
  // while empty items beside others need only the comma. Bytes from 0x80 stay bare.
  const Case cases[] = {
      {{}, ""},
      {{""}, "\"\""},
      {{"a", "b"}, "a,b"},
      {{"a b"}, "\"a b\""},
      {{"a,b", "c"}, "\"a,b\",c"},
      {{"say \"hi\""}, "\"say \"\"hi\"\"\""},
      {{"", "x"}, ",x"},
      {{"x", ""}, "x,"},
      {{"", ""}, ","},
      {{"tab\there"}, "\"tab\there\""},
      {{"\xE0\xB8"}, "\xE0\xB8"},
  };
  for (const Case& c : cases) {
    TStringList list;
    Fill(list, c.items);
    EXPECT_EQ(list.CommaText(), c.text);
    TStringList back;
    back.SetCommaText(c.text);
    EXPECT_EQ(Items(back), c.items) << c.text;
  }
}

TEST(StringsTest, CommaTextReading) {
  struct Case {
    const char* text;
    std::vector<std::string> items;
  };
  // Reading is looser than writing. Blanks separate items as commas do, blanks around a comma
  // vanish, a closing quote ends its item even without a separator, and an unclosed quote runs to
  // the end of the text.
  const Case cases[] = {
      {"a b,c", {"a", "b", "c"}},
      {"  a , b  ", {"a", "b"}},
      {"\"a\"b", {"a", "b"}},
      {"\"no end", {"no end"}},
      {"a, ", {"a"}},
      {",", {"", ""}},
      {"\"\",\"\"", {"", ""}},
  };
  for (const Case& c : cases) {
    TStringList list;
    list.SetCommaText(c.text);
    EXPECT_EQ(Items(list), c.items) << c.text;
  }
}

TEST(StringsTest, TextJoinsWithCrLfAndSplitsOnAnyBreak) {
  TStringList list;
  Fill(list, {"a", "", "b"});
  // The break ends an item instead of standing between two, so the last item has one as well.
  EXPECT_EQ(list.Text(), "a\r\n\r\nb\r\n");
  struct Case {
    std::string text;
    std::vector<std::string> items;
  };
  // CR LF counts as one break but LF CR as two. A break at the very end adds no empty item, and a
  // NUL ends the text, which is why that case passes its length explicitly.
  const Case cases[] = {
      {"a\rb\nc\r\n\r\nd", {"a", "b", "c", "", "d"}},
      {"a\r\n", {"a"}},
      {"", {}},
      {"\r\n", {""}},
      {"\n\r", {"", ""}},
      {std::string("a\0b", 3), {"a"}},
  };
  for (const Case& c : cases) {
    // The same list serves for every case, so SetText must replace the old items and not append to
    // them.
    list.SetText(c.text);
    EXPECT_EQ(Items(list), c.items);
  }
}

TEST(StringsTest, NamesAndValues) {
  TStringList list;
  Fill(list, {"Mode=Full", "plain", "Music=TurnOn=yes"});
  EXPECT_EQ(list.Names(0), "Mode");
  // A line without an equals sign has an empty name. In "Music=TurnOn=yes" only the first sign
  // splits, so the value keeps the second.
  EXPECT_EQ(list.Names(1), "");
  EXPECT_EQ(list.Values("MODE"), "Full");
  EXPECT_EQ(list.Values("music"), "TurnOn=yes");
  EXPECT_EQ(list.Values("none"), "");
  list.SetValues("Mode", "Normal");
  EXPECT_EQ(list.Strings(0), "Mode=Normal");
  // An unknown name is appended as a new line, here at index 3.
  list.SetValues("Speed", "40");
  EXPECT_EQ(list.Strings(3), "Speed=40");
  // An empty value removes the line, which brings the count from 4 back to 3.
  list.SetValues("Music", "");
  EXPECT_EQ(list.IndexOfName("Music"), -1);
  EXPECT_EQ(list.Count(), 3);
}

TEST(StringListTest, ChangeEventsWaitForTheOutermostEndUpdate) {
  TStringList list;
  int changing = 0, changed = 0;
  TPersistent* sender = nullptr;
  list.OnChanging = [&](TPersistent*) { ++changing; };
  list.OnChange = [&](TPersistent* s) {
    ++changed;
    sender = s;
  };
  list.Add("a");
  EXPECT_EQ(changing, 1);
  EXPECT_EQ(changed, 1);
  EXPECT_EQ(sender, &list);
  // Updates nest: the first EndUpdate stays silent, and the second reports two additions and a
  // deletion as a single change.
  list.BeginUpdate();
  list.BeginUpdate();
  Fill(list, {"b", "c"});
  list.Delete(0);
  list.EndUpdate();
  EXPECT_EQ(changed, 1);
  list.EndUpdate();
  EXPECT_EQ(changing, 2);
  EXPECT_EQ(changed, 2);
  // Replacing the whole text counts as one change, however many lines it brings.
  list.SetText("x\ny");
  EXPECT_EQ(changed, 3);
  list.Clear();
  list.Clear();  // an empty list does not change
  EXPECT_EQ(changed, 4);
}

TEST(StringsTest, AssignCopiesStringsAndObjectsAndRefusesOthers) {
  TStringList source;
  int tag = 0;
  source.AddObject("b", &tag);
  source.Add("a");
  TStringList target;
  target.Add("old");
  // Assign drops "old" first, and keeps the unsorted order b, a.
  target.Assign(&source);
  EXPECT_EQ(Items(target), (std::vector<std::string>{"b", "a"}));
  EXPECT_EQ(target.Objects(0), &tag);
  EXPECT_TRUE(target.Equals(source));

  TCollection collection(CollectionItemOf<TCollectionItem>);
  try {
    target.Assign(&collection);
    FAIL();
  } catch (const EConvertError& e) {
    EXPECT_EQ(e.Message(), "Cannot assign a TCollection to a TStringList");
  }
  EXPECT_THROW(target.Assign(nullptr), EConvertError);
}

// The test's name is part of the folder's name, so tests of this fixture do not meet each other's
// files.
class StringsFileTest : public ::testing::Test {
 protected:
  void SetUp() override {
    folder_ = std::filesystem::temp_directory_path() /
              ("vcl_strings_" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) + "_" +
               ::testing::UnitTest::GetInstance()->current_test_info()->name());
    std::filesystem::create_directories(folder_);
  }
  void TearDown() override { std::filesystem::remove_all(folder_); }
  std::string PathOf(const char* name) const { return (folder_ / name).string(); }
  void Write(const char* name, const std::string& bytes) const {
    // The temporary stream closes at the end of the statement, so the bytes are in the file before
    // a test loads it. Binary mode keeps line breaks as given.
    std::ofstream(PathOf(name), std::ios::binary) << bytes;
  }

  std::filesystem::path folder_;
};

TEST_F(StringsFileTest, SaveAndLoadRoundTrip) {
  TStringList list;
  Fill(list, {"Normal", "", "\xC0\xE1"});
  list.SaveToFile(PathOf("ModeScreen.txt"));
  std::ifstream in(PathOf("ModeScreen.txt"), std::ios::binary);
  std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  EXPECT_EQ(bytes, "Normal\r\n\r\n\xC0\xE1\r\n");
  TStringList back;
  // The name differs in case from the saved one, so loading must match names without regard to
  // case even where the file system does not.
  back.LoadFromFile(PathOf("MODESCREEN.TXT"));
  EXPECT_EQ(Items(back), Items(list));
}

TEST_F(StringsFileTest, TruncatedAndGarbageFilesLoadWhatTheyHold) {
  Write("cut.txt", "TurnOn\r\nTur");
  TStringList list;
  list.LoadFromFile(PathOf("cut.txt"));
  EXPECT_EQ(Items(list), (std::vector<std::string>{"TurnOn", "Tur"}));
  // The lone CR ends the first item, the CR LF after it ends an empty one, and the NUL cuts off
  // the rest. The leading 0xFF 0xFE is kept as text and not taken for a byte order mark.
  Write("garbage.txt", std::string("\xFF\xFE\x01\r\r\n\x80\0tail", 11));
  list.LoadFromFile(PathOf("garbage.txt"));
  EXPECT_EQ(Items(list), (std::vector<std::string>{"\xFF\xFE\x01", "", "\x80"}));
}

TEST_F(StringsFileTest, MissingFileRaisesAndKeepsTheList) {
  TStringList list;
  list.Add("kept");
  // The file has to be opened before the list is cleared, or a failed load would lose the items.
  EXPECT_THROW(list.LoadFromFile(PathOf("missing.txt")), EFOpenError);
  EXPECT_EQ(Items(list), (std::vector<std::string>{"kept"}));
}

}  // namespace
