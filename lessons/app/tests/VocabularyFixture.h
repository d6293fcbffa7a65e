// A scratch Data folder with small vocabulary, word-form and help tables and
// the two game scenes, the data module on it, headless and on virtual time.
#pragma once

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <string>
#include <vector>

#include "graphics/dib/DibObj.h"
#include "graphics/formats/ZlibBlock.h"
#include "lessons/data/MainData.h"
#include "platform/base/ByteOrder.h"
#include "platform/base/Clock.h"
#include "platform/base/GlobalMemory.h"
#include "platform/vcl/forms/Application.h"
#include "scenes/core/AnimateObj.h"
#include "scenes/files/SceneWriter.h"
#include "scenes/player/PlayerWindow.h"
#include "tabledb/files/MemoFile.h"
#include "tabledb/files/StructItem.h"
#include "tabledb/files/TableWriter.h"
#include "testsupport/platform/KitTestSupport.h"
#include "ui/hotrack/HotTrackPage.h"

namespace lessons::testing {

namespace fs = std::filesystem;

// The length stops at the terminator, which is not copied: "wave of book" gives 12 bytes and an
// empty text gives none.
inline std::vector<BYTE> Bytes(std::string_view text) { return std::vector<BYTE>(text.begin(), text.end()); }

// The bytes of a block, which stays the caller's.
inline std::vector<BYTE> BlockBytes(HGLOBAL block) {
  // The pointer is good only while the block is locked, so the bytes are copied before the unlock.
  const auto* bytes = static_cast<const BYTE*>(GlobalLock(block));
  std::vector<BYTE> copy(bytes, bytes + GlobalSize(block));
  GlobalUnlock(block);
  return copy;
}

// The rows only point at string literals and own nothing. Word and Kind go into narrow string
// fields, the two char16_t texts into wide ones.
struct TVocabularyRow {
  const char* Word;
  const char* Kind;
  const char16_t* Pronunciation;
  const char16_t* Vietnamese;
  const char* Sound;  // empty: no sound memo
};

// Category is written to a one-byte field, so it must stay within 0 to 255.
struct TWordFormRow {
  int Category;
  const char* Detail;
  const char* Kind;
  const char16_t* Pronunciation;
  const char16_t* Vietnamese;
  const char* Sound;
};

// Record n of "Vocabulary.odf" is kWords[n - 1].
inline const TVocabularyRow kWords[] = {
    {"book", "n", u"/b\u028Ak/", u"quyển sách", "wave of book"},
    {"caf&#233", "  adj ", u"/\u02C8kæfe\u026A/", u"quán cà phê", ""},
    {"run", "", u"/r\u028Cn/", u"chạy", "wave of run"},
    {"tree", "n", u"/tri\u02D0/", u"cây", "wave of tree"},
};

// Records are added in this order, so "pollute" is the second record. The first row has a category
// and a detail but no other text.
inline const TWordFormRow kWordForms[] = {
    {1, "ENVIRONMENT", "", u"", u"", ""},
    {0, "pollute", "v", u"/p\u0259\u02C8lu\u02D0t/", u"làm ô nhiễm", "wave of pollute"},
    {2, "pollution", "n", u"/p\u0259\u02C8lu\u02D0\u0283n/", u"sự ô nhiễm", ""},
};

// SetUp writes only the vocabulary and word-form tables. A test that needs help pages or a game
// scene calls WriteHelp or WriteGameScene itself, before the code that reads them.
class VocabularyDataTest : public ::testing::Test {
 protected:
  void SetUp() override {
    vxheadless::Install();
    vxclock::UseVirtualTime(true);
    vxheadless::MoveMouse({1000, 1000});
    // A window can be created only from a class that is already registered, so this comes before
    // any test opens a player.
    vxscene::RegisterPlayerWindowClass();
    // The process id and test name keep runs side by side out of each other's folder; the removal
    // below clears what an earlier run with the same id left.
    folder = fs::temp_directory_path() / ("vx-vocab-" + std::to_string(getpid()) + "-" +
                                          ::testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::remove_all(folder);
    fs::create_directories(folder);
    WriteVocabulary();
    WriteWordForms();
    MainData = new TMainData(nullptr);
    SetDataFolders(folder.string() + "/");
    // The tables stand in the scratch folder itself, so DataFolder is set to it directly, whatever
    // SetDataFolders made of the path. MainPath takes its value from it next, so this has to come
    // first.
    DataFolder = folder.string() + "/";
    MainData->MainPath->SetPath(DataFolder);
  }
  // The data module goes before the folder its tables are in, and messages still waiting are
  // handled while time is virtual. The pointer is global, so it is cleared for the next test.
  void TearDown() override {
    delete MainData;
    MainData = nullptr;
    Application->ProcessMessages();
    vxclock::UseVirtualTime(false);
    fs::remove_all(folder);
  }
  static void Pump() { Application->ProcessMessages(); }

  void WriteVocabulary() {
    TTableWriter writer({{"WORD", ODF_FT_STRING, 40},
                         {"Kind", ODF_FT_STRING, 12},
                         {"PRONUNC", ODF_FT_WIDESTRING, 80},
                         {"VIETNAMESE", ODF_FT_WIDESTRING, 160},
                         {"Sound", ODF_FT_MEMO, 10}});
    for (const TVocabularyRow& row : kWords) {
      // AddRecord starts a new record, and the calls on writer that follow fill in that same
      // record.
      writer.AddRecord().SetString("WORD", row.Word).SetString("Kind", row.Kind);
      writer.SetWideString("PRONUNC", row.Pronunciation).SetWideString("VIETNAMESE", row.Vietnamese);
      writer.SetMemo("Sound", ODF_MEMO_USERDATA, Bytes(row.Sound));
    }
    // ASSERT_TRUE returns from the function on failure, which is why the writing helpers return
    // void.
    ASSERT_TRUE(writer.SaveToFile((folder / "Vocabulary.odf").string()));
  }
  void WriteWordForms() {
    TTableWriter writer({{"CATEGORY", ODF_FT_BYTE, 1},
                         {"DETAIL", ODF_FT_STRING, 60},
                         {"KIND", ODF_FT_STRING, 12},
                         {"PRONUNC", ODF_FT_WIDESTRING, 80},
                         {"VIETNAMESE", ODF_FT_WIDESTRING, 160},
                         {"Sound", ODF_FT_MEMO, 10}});
    for (const TWordFormRow& row : kWordForms) {
      writer.AddRecord()
          .SetNumber("CATEGORY", row.Category)
          .SetString("DETAIL", row.Detail)
          .SetString("KIND", row.Kind);
      writer.SetWideString("PRONUNC", row.Pronunciation).SetWideString("VIETNAMESE", row.Vietnamese);
      writer.SetMemo("Sound", ODF_MEMO_USERDATA, Bytes(row.Sound));
    }
    ASSERT_TRUE(writer.SaveToFile((folder / "WordForm.odf").string()));
  }
  // Help.odf with one compressed picture page a record: page n is n * 40
  // pixels high, so each page tells which it is.
  void WriteHelp(int pages) {
    // The table has a single memo field, so the number of records is the number of pages.
    TTableWriter writer({{"CONTENTS", ODF_FT_MEMO, 10}});
    for (int page = 1; page <= pages; ++page) {
      TDib24Bits picture;
      picture.SetSize(400, page * 40);
      // Bar takes its last column and row, hence 399 and the height less one. Page 2 is 80 pixels
      // high, filled to row 79, with a blue of 180. Blue falls by 30 a page and reaches 0 at page
      // 8, the last page for which it is not negative.
      picture.Bar(0, 0, 399, page * 40 - 1, RGB(250, 250, 240 - page * 30));
      // The picture is turned into page bytes, then compressed, then stored as the memo.
      writer.AddRecord().SetMemo("CONTENTS", ODF_MEMO_USERDATA, DeflateBest(WriteDibTrackPage(&picture, {})));
    }
    ASSERT_TRUE(writer.SaveToFile((folder / "Help.odf").string()));
  }
  // A game scene of 555 x 410; with the meaning object at `meaning`.
  void WriteGameScene(const std::string& name, const RECT* meaning) {
    using namespace vxscene;
    writer::TSceneDescription scene;
    // The view is as large as the scene, so all of it fits in view.
    scene.Width = scene.ViewWidth = 555;
    scene.Height = scene.ViewHeight = 410;
    writer::TObjectRecord back;
    back.TypeCode = SOT_BACKGROUND;
    back.Common.Width = 555;
    back.Common.Height = 410;
    back.ClassData = writer::BackgroundData({RGB(30, 120, 60)}, SCENE_VERSION4);
    scene.Objects.push_back(back);
    // With null the scene holds the background alone.
    if (meaning != nullptr) {
      writer::TObjectRecord place;
      place.TypeCode = SOT_EXTERNAL;
      place.Common.Name = "Meaning";
      // Positions and sizes are 16-bit in the record, so the rectangle must fit that range. Its
      // right and bottom edges lie outside the object: {100, 50, 300, 90} gives position 100, 50
      // and size 200 x 40.
      place.Common.XPos = std::int16_t(meaning->left);
      place.Common.YPos = std::int16_t(meaning->top);
      place.Common.Width = std::int16_t(meaning->right - meaning->left);
      place.Common.Height = std::int16_t(meaning->bottom - meaning->top);
      place.ClassData = writer::ExternalData(1000);
      scene.Objects.push_back(place);
    }
    ASSERT_TRUE(writer::WriteSceneFile(scene, (folder / name).string()));
  }

  // Set in SetUp and deleted with all its contents in TearDown, so files a test writes here need
  // no cleaning up of their own.
  fs::path folder;
};

}  // namespace lessons::testing
