#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <numbers>

#include "graphics/device/ColorModel.h"
#include "graphics/dib/DibObj.h"
#include "graphics/formats/JpegImage.h"
#include "graphics/formats/PictureLibrary.h"
#include "platform/files/FileCalls.h"
#include "platform/files/Streams.h"
#include "platform/headless/Headless.h"
#include "platform/windows/window/MessageBox.h"
#include "scenes/core/scripting/ScriptedObjects.h"
#include "scenes/script/ScriptReferences.h"
#include "scenes/script/tests/RecordingScene.h"
#include "scenes/script/tests/ScriptFixture.h"
#include "tabledb/files/ODFFile.h"
#include "testsupport/TempFolder.h"
#include "testsupport/tabledb/TableFixtures.h"

namespace vxscene::script {
namespace {

struct TCase {
  const char* Text;
  const char* String;
  double Number;
  TValueType Type;
};

void ExpectCases(TScriptedScene& scene, std::initializer_list<TCase> cases) {
  for (const TCase& c : cases) {
    const TEvaluation result = EvaluateText(scene, c.Text);
    EXPECT_EQ(result.Type, c.Type) << c.Text;
    EXPECT_EQ(result.Value.Text, c.String) << c.Text;
    EXPECT_NEAR(result.Value.Number, c.Number, 1e-12) << c.Text;
  }
}

class FunctionsTest : public ::testing::Test {
 protected:
  FunctionsTest() { vxheadless::Install(); }
  double Number(const std::string& text) { return EvaluateText(t_, text).Value.Number; }
  std::string Text(const std::string& text) { return EvaluateText(t_, text).Value.Text; }
  TRecordingScene t_;
};

TEST_F(FunctionsTest, ACountOtherThanTheRowsGivesTypeNone) {
  ExpectCases(t_, {{"LEFT(\"abc\")", "", 0, kNone},
                   {"RGB(1, 2)", "", 0, kNone},
                   {"RND(1)", "", 0, kNone},
                   {"IIF(1, 2)", "", 0, kNone},
                   {"AT(\"a\", \"b\", \"c\")", "", 0, kNone},
                   {"SUBSTR(\"abc\", 1)", "", 0, kNone},
                   {"STR(1, 2, 3, 4)", "", 0, kNone}});
}

TEST_F(FunctionsTest, Mathematics) {
  constexpr double pi = std::numbers::pi;
  ExpectCases(t_, {{"INT(0-2.7)", "", -2, kNumber},
                   {"ROUND(2.5)", "", 2, kNumber},
                   {"ROUND(3.5)", "", 4, kNumber},
                   {"ABS(0-3)", "", 3, kNumber},
                   {"PI()", "", pi, kNumber},
                   {"SQR(3)", "", 9, kNumber},
                   {"SQRT(16)", "", 4, kNumber},
                   {"SQRT(0-1)", "", 0, kNumber},
                   {"LN(0)", "", 0, kNumber},
                   {"RADIAN(180)", "", pi, kNumber},
                   {"TAN(0)", "", 0, kNumber},
                   {"COTAN(0)", "", 0, kNumber},
                   {"ARCTAN(1)", "", pi / 4, kNumber},
                   {"SIN(\"x\")", "", 0, kNumber}});
}

// The true angles: negative x gives an obtuse ArcCos, 0 gives a right angle.
TEST_F(FunctionsTest, ArcCosAndArcSinGiveTheTrueAngles) {
  constexpr double pi = std::numbers::pi;
  ExpectCases(t_, {{"ARCCOS(0-1)", "", pi, kNumber},
                   {"ARCCOS(0)", "", pi / 2, kNumber},
                   {"ARCCOS(0-0.5)", "", 2 * pi / 3, kNumber},
                   {"ARCSIN(0-0.5)", "", -pi / 6, kNumber},
                   {"ARCSIN(1)", "", pi / 2, kNumber},
                   {"ARCSIN(2)", "", 0, kNumber}});
}

TEST_F(FunctionsTest, Strings) {
  ExpectCases(t_, {{"STR(3.14159, 8, 2)", "    3.14", 0, kString},
                   {"STR(12)", "12", 0, kString},
                   {"STR(0-2.5, 5)", "   -2", 0, kString},
                   {"RIGHT(\"abcdef\", 2)", "ef", 0, kString},
                   {"SPACE(3)", "   ", 0, kString},
                   {"SPACE(\"3\")", "", 0, kString},
                   {"REPLICATE(\"ab\", 3)", "ababab", 0, kString},
                   {"LOWER(1)", "", 0, kNone},
                   {"HEX(255)", "00FF", 0, kString},
                   {"HEX(65535)", "FFFF", 0, kString},
                   {"HEX(65536)", "00010000", 0, kString},
                   {"HEX(\"1\")", "", 0, kNone},
                   {"BIN(261)", "00000101", 0, kString},
                   {"AT(\"hello\", \"l\")", "", 3, kNumber},
                   {"AT(\"hello\", \"z\")", "", 0, kNumber},
                   {"RAT(\"hello\", \"l\")", "", 4, kNumber},
                   {"REPLACE(\"abcdef\", \"XY\", 3)", "abXYef", 0, kString},
                   {"REPLACE(\"abc\", \"XYZ\", 2)", "aXY", 0, kString},
                   {"VAL(\"12.5\")", "", 12.5, kNumber},
                   {"VAL(7)", "", 7, kNumber},
                   {"VAL(\"x1\")", "", 0, kNumber},
                   {"LTRIM(\"  a \")", "a ", 0, kString},
                   {"RTRIM(\"  a \")", "  a", 0, kString},
                   {"TRIM(\"  a \")", "a", 0, kString},
                   {"TRIM(5)", "", 0, kString},
                   {"LEADSTR(7, 3)", "007", 0, kString},
                   {"LEADSTR(1234, 3)", "1234", 0, kString},
                   {"CHR(65)", "A", 0, kString},
                   {"CHR(321)", "A", 0, kString},
                   {"CHR(0)", "", 0, kString},
                   {"ORD(\"A\")", "", 65, kNumber},
                   {"ORD(\"\")", "", 0, kNumber},
                   {"STRINGS(\"abc\", 2)", "b", 0, kString},
                   {"STRINGS(\"abc\", 4)", "", 0, kString},
                   {"LEN(\"abcd\")", "", 4, kNumber}});
  EXPECT_EQ(Text("LEFT(\"" + std::string(300, 'x') + "\", 300)").size(), 44u);
}

TEST_F(FunctionsTest, IifGivesTheValueAndTheTypeOfItsBranch) {
  ExpectCases(t_, {{"IIF(1, \"yes\", 2)", "yes", 0, kString},
                   {"IIF(0, \"yes\", 2)", "", 2, kNumber},
                   {"IIF(1, 3 > 2, 0)", "", 1, kLogical},
                   {"IIF(0, 1, STRDATE(\"1/2/2026\"))", "", Number("STRDATE(\"1/2/2026\")"), kDate}});
}

// 13 December 2026 is a Sunday, 19 December a Saturday.
TEST_F(FunctionsTest, DatesColoursAndLogic) {
  ExpectCases(t_, {{"DAY(STRDATE(\"12/25/2026\"))", "", 25, kNumber},
                   {"MONTH(STRDATE(\"12/25/2026\"))", "", 12, kNumber},
                   {"YEAR(STRDATE(\"12/25/2026\"))", "", 2026, kNumber},
                   {"DOW(STRDATE(\"12/13/2026\"))", "", 1, kNumber},
                   {"DOW(STRDATE(\"12/19/2026\"))", "", 7, kNumber},
                   {"DOW(5)", "", 0, kNumber},
                   {"DATESTR(STRDATE(\"1/2/2026\"))", "01-02-2026", 0, kString},
                   {"DATESTR(5)", "", 0, kString},
                   {"STRDATE(\"no date\")", "", 0, kDate},
                   {"RGB(1, 2, 3)", "", 1 + 2 * 256 + 3 * 65536, kNumber},
                   {"RGB(257, 0, 0)", "", 1, kNumber},
                   {"NOT(0)", "", 1, kLogical},
                   {"NOT(2 > 1)", "", 0, kLogical},
                   {"NOT(\"a\")", "", 0, kNone}});
  EXPECT_EQ(EvaluateText(t_, "TODAY()").Type, kDate);
  EXPECT_EQ(Number("HLS(40, 300, 200)"), HLStoRGB(40, 300, 200));
}

TEST_F(FunctionsTest, RndStaysBetweenItsBounds) {
  for (double r : {0.0, 0.09, 0.1, 0.5, 0.9, 0.91, 0.999999}) {
    t_.Chance = [r] { return r; };
    const double value = Number("RND(1, 6)");
    EXPECT_GE(value, 1) << r;
    EXPECT_LE(value, 6) << r;
    EXPECT_EQ(value, std::nearbyint(5 * r) + 1) << r;
  }
}

TEST_F(FunctionsTest, ShuffleStrReordersUnlessNothingCanChange) {
  EXPECT_EQ(Text("SHUFFLESTR(\"a\")"), "a");
  EXPECT_EQ(Text("SHUFFLESTR(\"aaaa\")"), "aaaa");
  EXPECT_EQ(Text("SHUFFLESTR(5)"), "");
  // A source of chance stuck on one value still ends with another order.
  for (double r : {0.0, 0.5, 0.99}) {
    t_.Chance = [r] { return r; };
    for (const std::string text : {"abcd", "aab", "abab"}) {
      std::string shuffled = Text("SHUFFLESTR(\"" + text + "\")");
      EXPECT_NE(shuffled, text) << r;
      std::string sorted = text;
      std::sort(shuffled.begin(), shuffled.end());
      std::sort(sorted.begin(), sorted.end());
      EXPECT_EQ(shuffled, sorted);
    }
  }
}

// Arrays start zero-filled; a size past the limit of what live arrays
// together take gives no array.
TEST_F(FunctionsTest, ArraysAreZeroFilledAndBounded) {
  const auto ints = Number("NEWINTARRAY(3)");
  ASSERT_NE(ints, 0);
  const std::string ref = std::to_string(std::int64_t(ints));
  EXPECT_EQ(Number("ARRAY(" + ref + ", 0)"), 0);
  EXPECT_EQ(Number("ARRAY(" + ref + ", 2)"), 0);
  EXPECT_EQ(Number("ARRAY(" + ref + ", 3)"), 0);
  EXPECT_EQ(Number("ARRAY(" + ref + ", 0-1)"), 0);
  EXPECT_EQ(Number("NEWINTARRAY(0)"), 0);
  EXPECT_EQ(Number("NEWBYTEARRAY(\"3\")"), 0);
  EXPECT_EQ(Number("NEWINTARRAY(" + std::to_string(kMaxArrayBytes / 4 + 1) + ")"), 0);
  EXPECT_EQ(Number("NEWINTARRAY(1099511627776)"), 0);
  // Elements take four bytes of either kind: with half the bound live, an
  // array of the whole bound is not made, and once half is freed it is.
  const std::string halfCount = std::to_string(kMaxArrayBytes / 8);
  const double half = Number("NEWBYTEARRAY(" + halfCount + ")");
  EXPECT_NE(half, 0);
  EXPECT_EQ(Number("NEWBYTEARRAY(" + std::to_string(kMaxArrayBytes / 4) + ")"), 0);
  EXPECT_TRUE(FreeArrayReference(std::uint32_t(half)));
  const double again = Number("NEWBYTEARRAY(" + halfCount + ")");
  EXPECT_NE(again, 0);
  FreeArrayReference(std::uint32_t(again));
  EXPECT_EQ(EvaluateText(t_, "ARRAY(" + ref + ")").Type, kNone);
}

TEST_F(FunctionsTest, PicturesByReference) {
  auto picture = vxscene::testing::SolidPicture8(4, 6);
  const std::uint32_t ref = AddPictureReference(std::move(picture));
  const std::string r = std::to_string(ref);
  EXPECT_EQ(Number("GETDIBWIDTH(" + r + ")"), 4);
  EXPECT_EQ(Number("GETDIBHEIGHT(" + r + ")"), 6);
  EXPECT_EQ(Number("GETDIBWIDTH(0)"), 0);
  EXPECT_EQ(Number("GETDIBWIDTH(\"x\")"), 0);
  const double scaled = Number("SCALEDIB(" + r + ", 8, 3)");
  ASSERT_NE(scaled, 0);
  TDibBaseObj* copy = FindPicture(std::uint32_t(scaled));
  ASSERT_NE(copy, nullptr);
  EXPECT_EQ(copy->Width, 8);
  EXPECT_EQ(copy->Height, 3);
  EXPECT_EQ(copy->BytesPerPixel, 3);
  EXPECT_EQ(Number("SCALEDIB(0, 8, 3)"), 0);
  // A picture without pixels gives no copy rather than a division by zero.
  const std::uint32_t empty = AddPictureReference(std::make_unique<TDib24Bits>());
  EXPECT_EQ(Number("SCALEDIB(" + std::to_string(empty) + ", 8, 3)"), 0);
  EXPECT_EQ(Number("GETDIBWIDTH(" + std::to_string(empty) + ")"), 0);
  EXPECT_TRUE(FreePictureReference(ref));
  EXPECT_EQ(Number("GETDIBWIDTH(" + r + ")"), 0);
}

// Library pictures come as the library holds them: a 24-bit item stays
// 24-bit. JPEG library entries come quantised to 8 bits.
TEST_F(FunctionsTest, PicturesFromLibraries) {
  TTempFolder folder;
  auto deep = std::make_unique<TDib24Bits>();
  deep->SetSize(6, 4);
  deep->Bar(0, 0, 6, 4, RGB(10, 200, 30));
  ASSERT_TRUE(deep->SaveToFile(folder.Path("deep.bmp").c_str()));
  std::FILE* list = std::fopen(folder.Path("list.txt").c_str(), "w");
  std::fputs((folder.Path("deep.bmp") + "\n").c_str(), list);
  std::fclose(list);
  const std::string library = folder.Path("pictures.dil");
  ASSERT_TRUE(CreateArrayDibFile(folder.Path("list.txt").c_str(), library.c_str()));
  const double fromLib = Number("DIBFROMLIB(\"" + library + "\", 1)");
  ASSERT_NE(fromLib, 0);
  EXPECT_EQ(FindPicture(std::uint32_t(fromLib))->BytesPerPixel, 3);
  EXPECT_EQ(Number("DIBFROMLIB(\"" + library + "\", 2)"), 0);
  EXPECT_EQ(EvaluateText(t_, "DIBFROMLIB(1, 1)").Type, kNone);

  const std::string jpegLibrary = folder.Path("pictures.jpl");
  const std::vector<BYTE> image =
      vxscene::testing::JpegLibraryImage({{"green", EncodeJpeg(deep->Handle, 90)}});
  std::FILE* file = std::fopen(jpegLibrary.c_str(), "wb");
  std::fwrite(image.data(), 1, image.size(), file);
  std::fclose(file);
  const double fromJpeg = Number("DIBFROMJPGLIB(\"" + jpegLibrary + "\", 1)");
  ASSERT_NE(fromJpeg, 0);
  EXPECT_EQ(FindPicture(std::uint32_t(fromJpeg))->BytesPerPixel, 1);
  EXPECT_EQ(FindPicture(std::uint32_t(fromJpeg))->Width, 6);
  EXPECT_EQ(Number("DIBFROMJPGLIB(\"" + jpegLibrary + "\", 0)"), 0);
  EXPECT_EQ(Number("DIBFROMJPGLIB(\"" + folder.Path("none.jpl") + "\", 1)"), 0);
}

// Objects by handle: a stale or zero handle asks the scene nothing, an
// argument of another type gives no value.
TEST_F(FunctionsTest, ObjectsTheSceneIsAskedAbout) {
  TAnimateObj* ball = t_.Object("Ball", 0, 0);
  TAnimateObj* twin = t_.Object("Twin", 0, 0);
  TAnimateObj* wall = t_.Object("Wall", 2, 2);
  TAnimateObj* far = t_.Object("Far", 40, 40);
  const std::string b = std::to_string(ball->Handle()), t = std::to_string(twin->Handle()),
                    w = std::to_string(wall->Handle()), f = std::to_string(far->Handle());
  ExpectCases(t_, {{"GETOBJECT(\"ball\")", "", double(ball->Handle()), kNumber},
                   {"GETOBJECT(\"none\")", "", 0, kNumber},
                   {"GETOBJECT(1)", "", 0, kNone},
                   {("COLLIDED(" + b + ", " + t + ")").c_str(), "", 1, kNumber},
                   {("COLLIDED(" + b + ", " + w + ")").c_str(), "", 0, kNumber},
                   {("COLLIDED(" + b + ", 0)").c_str(), "", 0, kNumber},
                   {("COLLIDED(" + b + ", \"x\")").c_str(), "", 0, kNone},
                   {("INTERSECT(" + b + ", " + w + ")").c_str(), "", 1, kNumber},
                   {("INTERSECT(" + b + ", " + f + ")").c_str(), "", 0, kNumber},
                   {("INTERSECT(" + b + ", 0)").c_str(), "", 0, kNone}});
}

TEST_F(FunctionsTest, AppVarExists) {
  t_.Run("AppVar $Score Number");
  EXPECT_EQ(Number("APPVAREXISTS(\"$score\")"), 1);
  EXPECT_EQ(Number("APPVAREXISTS(\"$other\")"), 0);
  EXPECT_EQ(EvaluateText(t_, "APPVAREXISTS(1)").Type, kNone);
}

// The items of a list or dialog object.
class TFakeItems final : public TItemObject {
 public:
  std::vector<std::pair<std::string, std::int32_t>> Lines{{"one", 10}, {"two", 20}};
  std::string ItemText(std::int32_t i) const override {
    return i >= 0 && i < 2 ? Lines[std::size_t(i)].first : "";
  }
  std::int32_t ItemData(std::int32_t i) const override {
    return i >= 0 && i < 2 ? Lines[std::size_t(i)].second : 0;
  }
};

// List and dialog objects answer Items and ItemData; any other object, or
// none, gives no value.
TEST_F(FunctionsTest, ItemsOfListAndDialogObjects) {
  TFakeItems list, dialog;
  TAnimateObj* listObject = t_.Object("List");
  TAnimateObj* dialogObject = t_.Object("Dialog");
  t_.Objects.Lists[listObject] = &list;
  t_.Objects.Dialogs[dialogObject] = &dialog;
  const std::string l = std::to_string(listObject->Handle()), d = std::to_string(dialogObject->Handle()),
                    other = std::to_string(t_.Object("Other")->Handle());
  ExpectCases(t_, {{("ITEMS(" + l + ", 1)").c_str(), "two", 0, kString},
                   {("ITEMDATA(" + l + ", 0)").c_str(), "", 10, kNumber},
                   {("ITEMS(" + d + ", 0)").c_str(), "one", 0, kString},
                   {("ITEMS(" + other + ", 1)").c_str(), "", 0, kNone},
                   {"ITEMS(0, 1)", "", 0, kNone},
                   {"ITEMS(\"List\", 1)", "", 0, kNone}});
}

class TFakeTable final : public TAnimateObj, public TTableObject {
 public:
  explicit TFakeTable(const std::string& path) : table_(path.c_str(), 2) { TypeCode = SOT_ODF; }
  TODFFile* Table() override { return &table_; }
  void SetField(const std::string& name, std::int32_t, const std::string& text) override {
    Fields += name + "=" + text + ";";
  }
  std::string Fields;

 private:
  TODFFile table_;
};

class TableFunctionsTest : public TTableFolder {
 protected:
  void SetUp() override {
    TTableFolder::SetUp();
    TTableImage image({{"NAME", 0, 8}});
    for (const char* name : {"apple", "bean", "corn"}) image.AddRecord().SetString("NAME", name);
    table_ = t_.Store.Add(std::make_unique<TFakeTable>(Write("words.odf", image.Bytes())), "Words");
    t_.Tables[table_] = table_;
  }
  TRecordingScene t_;
  TFakeTable* table_ = nullptr;
};

// The call stops at the first argument of a wrong type; a non-table object
// counts as none.
TEST_F(TableFunctionsTest, FindSearchesThroughTheTableBoundObject) {
  ASSERT_TRUE(table_->Table()->IsOpen());
  const std::string t = std::to_string(table_->Handle());
  EXPECT_EQ(EvaluateText(t_, "FIND(" + t + ", \"NAME = 'bean'\")").Value.Number, 2);
  EXPECT_EQ(EvaluateText(t_, "FIND(" + t + ", \"NAME = 'rice'\")").Value.Number, 0);
  EXPECT_EQ(EvaluateText(t_, "FIND(\"x\", \"NAME = 'bean'\")").Value.Number, 0);
  EXPECT_EQ(EvaluateText(t_, "FIND(0, \"NAME = 'bean'\")").Value.Number, 0);
  EXPECT_EQ(EvaluateText(t_, "SEEK(" + t + ", \"bean\")").Value.Number, 0);
  EXPECT_EQ(EvaluateText(t_, "GETMEMOTEXT(" + t + ", \"NAME\")").Value.Text, "");
  EXPECT_EQ(EvaluateText(t_, "GETMEMODIB(" + t + ", \"NAME\")").Value.Number, 0);
  EXPECT_EQ(EvaluateText(t_, "GETMEMODATA(" + t + ", \"NAME\")").Value.Number, 0);
}

// The table commands and field assignments act on the open table of a
// table-bound object.
TEST_F(TableFunctionsTest, TableCommandsAndFieldsGoThroughTheObject) {
  t_.Run("odfAppendBlank Words\r\nodfInsertBlank Words\r\nodfFlush Words\r\nWords.$NAME := \"rice\"");
  EXPECT_EQ(table_->Table()->RecordCount(), 5);
  EXPECT_EQ(table_->Fields, "NAME=rice;");
}

// A script that writes several records holds the table's lock from its
// first write to the end of its run, as one write batch: the file is looked
// at as the batch begins (at the file, and for an insert's and a rewrite's
// mark beside it), not again at each Flush (a fourth look fails here, and
// the step making it would fail with it). The next run's first write looks again: the batch
// that look refuses is not held, and the step looks again for itself.
TEST_F(TableFunctionsTest, ARunWritingSeveralRecordsLooksAtTheTableOnce) {
  const std::string append = Lines({"odfAppendBlank Words", "odfFlush Words"});
  const std::string appends = Lines({append, append, append});
  vxfile::PlanFileFault({vxfile::TFileStep::Stat, "words.odf", 4, EIO});
  t_.Run(Lines({"AppVar $after Number", "$after := 0", appends, "$after := 1"}));
  EXPECT_EQ(vxfile::FiredFileFaults(), 0);
  EXPECT_EQ(t_.Number("$after"), 1);
  t_.Run(append);
  EXPECT_EQ(vxfile::FiredFileFaults(), 1);
  vxfile::ClearFileFaults();
  EXPECT_EQ(TODFFile(PathOf("words.odf").c_str(), fmOpenRead).RecordCount(), 7);
}

// A modal run in a run waits for the pupil: the run's own box, or a host's
// box in an event the run raised. The tables the run wrote are let go as it
// starts, so that other writers do not wait for the pupil, and the next
// write takes its batch afresh: it looks at the table again, the look after
// the box fails, and the write looks once more for itself. (The first write
// looks at the file and, the first time, for an insert's mark beside it.)
TEST_F(TableFunctionsTest, ARunLetsItsTablesGoBeforeItWaitsForTheUser) {
  t_.OnUserEvent = [] { MessageBoxW(0, u"host", nullptr, MB_OK); };
  const std::string append = Lines({"odfAppendBlank Words", "odfFlush Words"});
  const struct {
    const char* waiting;
    int lookAfterTheBox;
  } cases[] = {{"$after := $missing", 3}, {"RaiseEvent Words 1, 2", 2}};
  int records = 3;
  for (const auto& c : cases) {
    vxfile::PlanFileFault({vxfile::TFileStep::Stat, "words.odf", c.lookAfterTheBox, EIO});
    t_.Run(Lines({"AppVar $after Number", "$after := 0", append, c.waiting, append, "$after := 1"}));
    EXPECT_EQ(vxfile::FiredFileFaults(), 1) << c.waiting;
    vxfile::ClearFileFaults();
    EXPECT_EQ(t_.Number("$after"), 1) << c.waiting;
    records += 2;
    EXPECT_EQ(TODFFile(PathOf("words.odf").c_str(), fmOpenRead).RecordCount(), records) << c.waiting;
  }
}

// A table write that fails stops the run, so that what follows it (a
// "saved" shown to the pupil) does not run as if the record were written.
TEST_F(TableFunctionsTest, AFailedTableWriteStopsTheRun) {
  using vxfile::TFileStep;
  const struct {
    const char* commands;
    TFileStep failing;
  } cases[] = {{"odfAppendBlank Words\r\nodfFlush Words", TFileStep::Write},
               {"odfAppendBlank Words\r\nodfFlush Words", TFileStep::Sync},
               {"odfInsertBlank Words", TFileStep::Write}};
  for (const auto& c : cases) {
    for (const bool fails : {false, true}) {
      if (fails) vxfile::PlanFileFault({c.failing, "words.odf", 1, EIO});
      t_.Run(Lines({"AppVar $after Number", "$after := 0", c.commands, "$after := 1"}));
      vxfile::ClearFileFaults();
      EXPECT_EQ(t_.Number("$after"), fails ? 0 : 1) << c.commands << (fails ? " failing" : "");
    }
  }
}

}  // namespace
}  // namespace vxscene::script
