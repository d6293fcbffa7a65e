/*
 * Checks the scene object that gives scripts access to a table file: opening and closing, field
 * types, error reports, script access and loading from a scene. Each test starts with a fresh
 * two-record table in a temporary folder and an object that points to it but is not yet active.
 * Activating opens the table, reads and writes then go to the current record, and deactivating
 * closes it. Message boxes are captured by the headless layer, so tests can count the errors a
 * user would have seen.
 */
#include <gtest/gtest.h>

#include "platform/base/TextEncodings.h"
#include "platform/files/FileCalls.h"
#include "platform/headless/Headless.h"
#include "scenes/core/PropertyTable.h"
#include "scenes/files/SceneFile.h"
#include "scenes/files/SceneWriter.h"
#include "scenes/script/SceneScriptEngine.h"
#include "scenes/widgets/TableObj.h"
#include "scenes/widgets/WidgetObjects.h"
#include "tabledb/files/ODFFile.h"
#include "tabledb/files/StructItem.h"
#include "tabledb/files/TableWriter.h"
#include "testsupport/TempFolder.h"
#include "testsupport/scenes/SceneTesting.h"

namespace vxscene::testing {
namespace {

struct TableTest : ::testing::Test {
  TTestScene Test;
  TTempFolder Folder;
  TAniODFObj* Words = nullptr;

  // A table of two records with a field of each kind a script can read.
  void SetUp() override {
    TTableWriter table({{"WORD", ODF_FT_STRING, 20},
                        {"FIRST", ODF_FT_CHAR, 1},
                        {"LEVEL", ODF_FT_BYTE, 1},
                        {"COUNT", ODF_FT_WORD, 2},
                        {"DELTA", ODF_FT_SMALLINT, 2},
                        {"TOTAL", ODF_FT_INTEGER, 4},
                        {"DONE", ODF_FT_BOOLEAN, 1},
                        {"SEEN", ODF_FT_DATE, 4}});
    table.AddRecord()
        .SetString("WORD", "apple")
        .SetNumber("LEVEL", 3)
        .SetNumber("DELTA", -4)
        .SetNumber("TOTAL", 70000);
    table.AddRecord().SetString("WORD", "pear");
    ASSERT_TRUE(table.SaveToFile(Folder.Path("WORDS.ODF")));
    Words = Test.Add(std::make_unique<TAniODFObj>());
    Words->Name = "Words";
    Words->ODFPath = Folder.Path("");
    // The name differs from the saved WORDS.ODF in letter case and has a folder that does not
    // exist under ODFPath; the table must be found all the same.
    Words->Filename = "data\\Words.odf";
    Words->ReadOnly = 0;
    vxheadless::Install();
    // The list of captured boxes outlives a single test, so it is emptied here; otherwise the
    // counts below would include earlier tests.
    vxheadless::ClearShownMessageBoxes();
  }
};

TEST_F(TableTest, ActivatingOpensTheTableAndAMissingTableStaysInactive) {
  EXPECT_EQ(Words->GetProp(PROP_RECNO).Number, 0);  // no table yet
  Words->SetActive(true);
  EXPECT_EQ(Words->Active, 1);
  EXPECT_EQ(Words->GetProp(PROP_RECCOUNT).Number, 2);
  Words->SetActive(false);
  EXPECT_EQ(Words->Table(), nullptr);
  Words->Filename = "missing.odf";
  Words->SetProp(PROP_ACTIVE, 1, "");
  EXPECT_EQ(Words->Active, 0);
  EXPECT_EQ(Words->Table(), nullptr);
}

TEST_F(TableTest, FieldTypesMapToScriptValues) {
  Words->SetActive(true);
  // Type is the code ReadField returns: 3 for text, 2 for numbers, 5 for booleans and 0 for no
  // value. A date field gives 0 like an unknown field does, but without a message box, as the last
  // check shows. Fields the first record never set read as zero.
  struct TCase {
    const char* Field;
    std::uint8_t Type;
    double Number;
    const char* Text;
  } cases[] = {
      {"WORD", 3, 0, "apple"}, {"FIRST", 3, 0, ""},     {"LEVEL", 2, 3, ""}, {"COUNT", 2, 0, ""},
      {"DELTA", 2, -4, ""},    {"TOTAL", 2, 70000, ""}, {"DONE", 5, 0, ""},  {"SEEN", 0, 0, ""},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.Field);
    double number = 0;
    std::string text;
    EXPECT_EQ(Words->ReadField(c.Field, number, text), c.Type);
    EXPECT_EQ(number, c.Number);
    if (c.Type == 3 && c.Field[0] == 'W') {
      EXPECT_EQ(text, c.Text);
    }
  }
  // Values are fitted to the field: 7 in a boolean reads back as 1, and "xyz" in a one-character
  // field keeps "x".
  Words->SetField("DONE", 7, "");
  Words->SetField("FIRST", 0, "xyz");
  Words->SetField("WORD", 0, "plum");
  double number = 0;
  std::string text;
  EXPECT_EQ(Words->ReadField("DONE", number, text), 5);
  EXPECT_EQ(number, 1);
  Words->ReadField("FIRST", number, text);
  EXPECT_EQ(text, "x");
  Words->ReadField("WORD", number, text);
  EXPECT_EQ(text, "plum");
  EXPECT_TRUE(vxheadless::ShownMessageBoxes().empty());
}

TEST_F(TableTest, AnUnknownFieldIsReportedOncePerObjectAndName) {
  Words->SetActive(true);
  double number = 0;
  std::string text;
  // A script may read a field in every frame, so three failed reads and the failed write below
  // must add up to a single box for NOPE. OTHER gets its own, which makes two.
  for (int frame = 0; frame < 3; ++frame) EXPECT_EQ(Words->ReadField("NOPE", number, text), 0);
  Words->SetField("NOPE", 1, "");
  Words->ReadField("OTHER", number, text);
  ASSERT_EQ(vxheadless::ShownMessageBoxes().size(), 2u);
  EXPECT_EQ(vxheadless::ShownMessageBoxes()[0].text, WidenBytes("Field not found: NOPE"));
  EXPECT_EQ(vxheadless::ShownMessageBoxes()[1].text, WidenBytes("Field not found: OTHER"));
}

TEST_F(TableTest, ScriptsReadAndWriteFieldsAndMoveBetweenRecords) {
  Words->SetActive(true);
  auto* note = Test.Add(std::make_unique<TAnimateObj>());
  note->Name = "Note";
  Test.Scene.SetScriptEngine(&script::SceneScriptEngine());
  Test.Scene.SetRunning(true);
  script::ExecuteCode(&Test.Scene.Scripting(), nullptr, "Note.Info := Words.$Word");
  EXPECT_EQ(note->Info, "apple");
  // Moving to record 2 comes first, so "fig" replaces "pear" there and "apple" in record 1 is not
  // touched. ReadField below looks at the same current record.
  script::ExecuteCode(&Test.Scene.Scripting(), nullptr,
                      "Words.Recno := 2\nNote.Tag := Words.Recno\nWords.$Word := \"fig\"");
  EXPECT_EQ(note->Tag, 2);
  double number = 0;
  std::string text;
  Words->ReadField("WORD", number, text);
  EXPECT_EQ(text, "fig");
  Words->SetProp(PROP_DELETED, 1, "");
  EXPECT_EQ(Words->GetProp(PROP_DELETED).Number, 1);
}

// A record written as the script closes the table: when the write fails,
// the statements after the close do not run.
TEST_F(TableTest, AFailedWriteAsTheTableClosesStopsTheRun) {
  auto* note = Test.Add(std::make_unique<TAnimateObj>());
  note->Name = "Note";
  Test.Scene.SetScriptEngine(&script::SceneScriptEngine());
  Test.Scene.SetRunning(true);
  // The first pass, without a fault, shows that the script does reach its last line; only then
  // does a Tag of 0 in the second pass prove that the run stopped.
  for (const bool fails : {false, true}) {
    Words->SetActive(true);
    note->Tag = 0;
    // The fault is planned after the table is open and before the script runs, so it meets the
    // write that the script causes.
    if (fails) vxfile::PlanFileFault({vxfile::TFileStep::Write, Folder.Path(""), 1, EIO});
    const std::string word = fails ? "kiwi" : "fig";
    script::ExecuteCode(&Test.Scene.Scripting(), nullptr,
                        "Words.$Word := \"" + word + "\"\nWords.Active := 0\nNote.Tag := 1");
    // Confirms that the planned fault really struck. The count has to be read before the faults
    // are cleared.
    EXPECT_EQ(vxfile::FiredFileFaults(), fails ? 1 : 0);
    vxfile::ClearFileFaults();
    EXPECT_EQ(Words->Table(), nullptr);
    EXPECT_EQ(note->Tag, fails ? 0 : 1) << word;
  }
}

TEST_F(TableTest, AnObjectStoredActiveOpensItsTableAsTheSceneLoads) {
  RegisterWidgetObjects();
  for (const std::string& file : {std::string("WORDS.ODF"), std::string("gone.odf")}) {
    SCOPED_TRACE(file);
    writer::TSceneDescription scene;
    scene.Version = SCENE_VERSION4;
    writer::TObjectRecord record;
    // The type code selects the class the reader creates, which works only once
    // RegisterWidgetObjects has run.
    record.TypeCode = 38;
    record.Common.Name = "Words";
    record.Common.Active = 1;
    record.ClassData = writer::TByteWriter()
                           .ScriptText(Folder.Path(""))
                           .ScriptText(file)
                           .ScriptText("")
                           .ScriptText("")
                           .U8(1)
                           .Bytes();
    scene.Objects.push_back(record);
    const writer::TBytes bytes = writer::WriteScene(scene);
    TDibAnimator loaded;
    // A missing table does not fail the load: the object is still created, but with Active back at
    // 0 and no table.
    ASSERT_TRUE(ReadSceneImage(loaded, bytes.data(), bytes.size()));
    auto* table = static_cast<TAniODFObj*>(loaded.GetObject(0));
    EXPECT_EQ(table->ReadOnly, 1);
    EXPECT_EQ(table->Active, file == "WORDS.ODF");
    EXPECT_EQ(table->Table() != nullptr, file == "WORDS.ODF");
  }
}

}  // namespace
}  // namespace vxscene::testing
