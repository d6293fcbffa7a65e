/*
 * Checks the object list as a whole: how it gives out ids, inserts by code, copies and reads
 * objects, places floating ones and passes on ticks. Most tests share a fixture with an empty
 * document and a list built on its context, and answer the insertion dialogs with a hook instead
 * of a window. The host tests use a real window, whose handler plays the host and fills in the
 * record the list sends it.
 */
#include "editor/objects/EditorObjects.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "editor/model/DocumentModel.h"
#include "editor/objects/BitmapObjects.h"
#include "editor/objects/TextObjects.h"
#include "platform/base/ByteOrder.h"
#include "platform/windows/exchange/Clipboard.h"
#include "testsupport/graphics/PackedDibBuilder.h"
#include "testsupport/platform/DibCanvas.h"
#include "testsupport/platform/WindowTestSupport.h"

namespace vxedit {
namespace {

class EditorObjectsTest : public ::testing::Test {
 protected:
  // A 10 × 10 object that needs no dialog; null when the list has no id left.
  TObjectItem* Drawing() { return objects.InsertDrawing(RECT{0, 0, 10, 10}, TDrawingData{}); }
  // The dialogs answer every code with a picture.
  void AnswerDialogs() {
    objects.Dialogs = [](WORD, TObjectSettings& settings) { return new TPictureObj(settings); };
  }
  // Declared before the list, which is built on its context and must be destroyed first.
  TDocumentModel doc;
  TEditorObjects objects{doc.Context};
};

// Ids start at 1 and the lowest unused one is taken: {1, 2, 4} gives 3, and {2, 4} gives 1
// although 3 is free too.
TEST_F(EditorObjectsTest, NextFreeIdTakesTheFirstGap) {
  for (int i = 0; i < 4; ++i) Drawing();
  objects.RemoveById(3);
  EXPECT_EQ(objects.NextFreeId(), 3) << "{1, 2, 4}";
  objects.RemoveById(1);
  EXPECT_EQ(objects.NextFreeId(), 1);
}

// An id fills one byte of the stored header, and 254 is the highest given out. NextFreeId answers
// 0 when none is left, and insertion by drawing or by dialog then adds nothing.
TEST_F(EditorObjectsTest, IdsStopAt254) {
  for (int i = 0; i < 254; ++i) ASSERT_NE(Drawing(), nullptr);
  EXPECT_EQ(objects.NextFreeId(), 0);
  EXPECT_EQ(Drawing(), nullptr);
  AnswerDialogs();
  EXPECT_EQ(objects.InsertObject(INSERT_PICTURE), nullptr);
  EXPECT_EQ(objects.Count, 254);
}

TEST_F(EditorObjectsTest, InsertionCodes) {
  AnswerDialogs();
  const struct {
    WORD code;
    bool inserts;
  } cases[] = {{0, false}, {2, true}, {3, true},  {4, true},  {5, true},   {6, true},    {7, true},
               {8, false}, {9, true}, {10, true}, {11, true}, {12, false}, {100, false}, {255, false}};
  for (const auto& c : cases) {
    const int before = objects.Count;
    TObjectItem* object = objects.InsertObject(c.code);
    EXPECT_EQ(object != nullptr, c.inserts) << c.code;
    EXPECT_EQ(objects.Count, before + (c.inserts ? 1 : 0)) << c.code;
    if (object != nullptr) {
      // Nothing is removed in this loop, so the newest id equals the count.
      EXPECT_EQ(object->Info.Id, objects.Count) << c.code;
    }
  }
  objects.Dialogs = [](WORD, TObjectSettings&) -> TObjectItem* { return nullptr; };
  EXPECT_EQ(objects.InsertObject(INSERT_PICTURE), nullptr) << "a cancelled dialog";
}

// The library's installed dialogs: each code reaches its kind's hook, and
// an object's properties go to its kind's editing hook.
TEST_F(EditorObjectsTest, InstalledDialogsInsertAndEditByKind) {
  std::vector<WORD> kindsAsked;
  for (WORD kind = OBJ_PICTURE; kind <= OBJ_DEX; ++kind)
    ObjectDialog(kind).Insert = [&kindsAsked, kind](TObjectSettings& settings) -> TObjectItem* {
      kindsAsked.push_back(kind);
      return kind == OBJ_PICTURE ? new TPictureObj(settings) : nullptr;
    };
  for (WORD code : {2, 3, 4, 5, 6, 7, 9, 10, 11}) objects.InsertObject(code);
  EXPECT_EQ(kindsAsked, (std::vector<WORD>{OBJ_PICTURE, OBJ_ANIMATION, OBJ_SOUND, OBJ_VIDEO, OBJ_JPEG,
                                           OBJ_CAPTION, OBJ_METAFILE, OBJ_TEXTBOX, OBJ_DEX}));
  // Only the picture hook made an object; the eight others answered null, as a cancelled dialog
  // does, and added nothing.
  ASSERT_EQ(objects.Count, 1);

  TObjectItem& picture = *objects.Item(0);
  EXPECT_FALSE(picture.EditProperties()) << "no editing hook: unchanged";
  TObjectItem* edited = nullptr;
  ObjectDialog(OBJ_PICTURE).Edit = [&edited](TObjectItem& object) {
    edited = &object;
    return true;
  };
  EXPECT_TRUE(picture.EditProperties());
  EXPECT_EQ(edited, &picture);
  EXPECT_FALSE(Drawing()->EditProperties()) << "another kind's hook is empty";
  // The hooks outlive this test and hold references to its locals, so they are emptied before it
  // ends.
  for (WORD kind = OBJ_PICTURE; kind <= OBJ_DEX; ++kind) ObjectDialog(kind) = {};
}

TEST_F(EditorObjectsTest, TheClipboardBitmapBecomesAPicture) {
  EXPECT_EQ(objects.InsertObject(INSERT_CLIPBOARD_PICTURE), nullptr) << "nothing on the clipboard";
  ASSERT_TRUE(OpenClipboard(0));
  EmptyClipboard();
  // The clipboard owns the block once it is set, so the test does not free it.
  SetClipboardData(CF_DIB, ToBlock(BuildPackedDib({.Width = 7, .Height = 5, .BitCount = 8})));
  CloseClipboard();
  TObjectItem* picture = objects.InsertObject(INSERT_CLIPBOARD_PICTURE);
  ASSERT_NE(picture, nullptr);
  EXPECT_EQ(picture->Info.Kind, OBJ_PICTURE);
  EXPECT_EQ(picture->Info.Width, 7);
  // Emptied again, so that a later test that expects nothing on the clipboard finds it so.
  OpenClipboard(0);
  EmptyClipboard();
  CloseClipboard();
}

// An object stands in the text as character 1, with its id in Attr at the same position. Both
// characters naming source id 1 get a copy of their own, with ids 2 and 3 because the target
// already uses 1. The character naming id 9 finds no object and turns into a space with attribute
// 0.
TEST_F(EditorObjectsTest, CopiesGetNewIdsAndMissingObjectsBecomeSpaces) {
  TDocumentModel sourceDoc;
  TEditorObjects source(sourceDoc.Context);
  auto* box = new TTextObject(source.Settings);
  box->SetTextBox(TTextBoxData{}, u"boxed");
  box->Info.Id = 1;
  source.Add(box);
  Drawing();  // id 1 in the target
  // The literal is split before the b, which would otherwise be read as one more hex digit of
  // \x01.
  doc.Buffer.InsertText(
      u"a\x01\x01"
      "b\x01",
      0, 0, 5);
  doc.Buffer.Attr[1] = 1;
  doc.Buffer.Attr[2] = 1;
  doc.Buffer.Attr[4] = 9;  // no such object in the source
  objects.CopyFrom(&source, 0, 5);
  EXPECT_EQ(std::u16string(doc.Buffer.Text, 5),
            u"a\x01\x01"
            "b ");
  EXPECT_EQ(doc.Buffer.Attr[1], 2);
  EXPECT_EQ(doc.Buffer.Attr[2], 3);
  EXPECT_EQ(doc.Buffer.Attr[4], 0);
  auto* copy = dynamic_cast<TTextObject*>(objects.FindById(3));
  ASSERT_NE(copy, nullptr);
  EXPECT_EQ(copy->Text(), u"boxed");
  EXPECT_EQ(objects.PositionOfId(3), 2);
  // Index 1 is the second object of the list, the copy with id 2, and its character stands at
  // position 1.
  EXPECT_EQ(objects.PositionOfIndex(1), 1);
  EXPECT_EQ(objects.PositionOfId(7), -1);
}

TEST_F(EditorObjectsTest, ReadingRefusesRecordsThatDoNotFit) {
  Drawing();
  std::vector<BYTE> image(objects.StoredSize());
  EXPECT_EQ(objects.WriteAll(image.data(), 0), image.size());
  // Every shorter length is tried, so a cut inside the header and one inside the data are both
  // refused, with the offset unmoved and nothing added.
  for (std::size_t size = 0; size < image.size(); ++size) {
    TEditorObjects other(doc.Context);
    std::size_t offset = 0;
    ASSERT_FALSE(other.ReadAll200(image.data(), size, offset, 1)) << size;
    EXPECT_EQ(offset, 0u);
    EXPECT_EQ(other.Count, 0);
  }
  TEditorObjects other(doc.Context);
  std::size_t offset = 0;
  EXPECT_TRUE(other.ReadAll200(image.data(), image.size(), offset, 1));
  EXPECT_EQ(offset, image.size());
  EXPECT_EQ(other.Count, 1);
  // Byte 136 of the first record is its data size. The largest 32-bit value must be refused and
  // not slip through a sum that wraps around.
  le::Put32(&image[136], 0xFFFFFFFF);
  offset = 0;
  EXPECT_FALSE(other.ReadAll200(image.data(), image.size(), offset, 1));
  // The lists made here share the fixture's context, so its pointer is set back to the list that
  // outlives them.
  doc.Context.Objects = &objects;
}

TEST_F(EditorObjectsTest, FloatingObjectsArePlacedAndMoved) {
  TObjectItem* box = Drawing();  // floating, left side, 10 × 10
  box->Info.LeftDistance = 0;
  box->Info.TopDistance = box->Info.RightDistance = box->Info.BottomDistance = 0;
  box->Info.InFlow = 1;
  box->Info.Anchor = 20;
  // Dragged beyond the right edge it stops at text width - Width.
  EXPECT_TRUE(objects.MoveFloating(*box, 500, 30, 200));
  // The left edge lands on 200 - 10 = 190 pixels, kept in points: 190 × 72 / 96 = 142.5. Asking
  // for 190 again therefore changes nothing.
  EXPECT_DOUBLE_EQ(box->Info.LeftDistance, 190 * 72.0 / 96);
  EXPECT_EQ(box->Info.Top, 30);
  EXPECT_FALSE(objects.MoveFloating(*box, 190, 30, 200)) << "no change";

  // The box covers 30 up to but not including 40. A line at 35 meets it, one at 40 does not, and
  // one at 25 with the assumed height of 16 reaches down to 41.
  EXPECT_EQ(objects.FloatingAt(35, 2), box);
  EXPECT_EQ(objects.FloatingAt(40, 0), nullptr);
  EXPECT_EQ(objects.FloatingAt(25, 0), box) << "height 0 asks for 16";
  objects.ExcludeFloating();
  EXPECT_EQ(objects.FloatingAt(35, 2), nullptr);
  // The arguments are a line's first character, its length and its top. The anchor is 20:
  // characters 0 to 9 and 10 to 19 miss it, 15 to 24 hold it, and the box takes that line's top.
  EXPECT_FALSE(objects.PlaceAnchored(0, 10, 50));
  EXPECT_FALSE(objects.PlaceAnchored(10, 10, 50)) << "its anchor starts the next line";
  EXPECT_TRUE(objects.PlaceAnchored(15, 10, 50));
  EXPECT_EQ(box->Info.Top, 50);
  EXPECT_FALSE(objects.PlaceAnchored(15, 10, 70)) << "placed, it keeps its place until laid out anew";
  EXPECT_EQ(box->Info.Top, 50);
  // The box ends at 50 + 10 = 60, just where the new layout begins, so it is kept in place.
  objects.ExcludeFloating(0, 60);
  EXPECT_EQ(objects.FloatingAt(55, 2), box) << "standing above the lines laid out anew, it stays";
  EXPECT_EQ(objects.FloatingAt(55, 2), box);
  EXPECT_EQ(objects.MaxFloatingBottom(), 60);

  DibCanvas canvas(300, 120);
  // The last argument is the scroll offset: the top of 50 is drawn at 50 - 10 = 40, and the left
  // distance counts from the rectangle's edge at 20.
  objects.DrawFloating(canvas.dc(), RECT{20, 0, 220, 100}, 10);
  EXPECT_EQ(box->DrawX, 20 + 190);
  EXPECT_EQ(box->DrawY, 40);
  // Side 1 is the right, measured from the rectangle's right edge: 220 - (10 + 4) = 206.
  box->Info.Side = 1;
  box->Info.RightDistance = 3;  // 4 pixels
  objects.DrawFloating(canvas.dc(), RECT{20, 0, 220, 100}, 10);
  EXPECT_EQ(box->DrawX, 220 - (10 + 4));
}

TEST_F(EditorObjectsTest, AFloatingObjectShrinksToTheTextWidth) {
  auto* picture = new TPictureObj(objects.Settings);
  picture->SetBlock(ToBlock(BuildPackedDib({.Width = 300, .Height = 150, .BitCount = 8})));
  picture->Info.Floating = 1;
  picture->Info.Id = objects.NextFreeId();
  objects.Add(picture);
  objects.FitAll(250, 1000);
  // Distances of 2 points are 3 pixels each side.
  EXPECT_EQ(picture->Info.Width, 244);
  EXPECT_EQ(picture->Info.Height, 122);
  // Narrower than half an inch and the distances: the own side drops to 1
  // point, then both.
  picture->CalcSize(50, 1000);
  // With 3 pixels on each side 44 remain, below the 48 of half an inch. One side at 1 point,
  // rounded to 1 pixel, leaves 46, still too little, so the other drops too and 48 remain.
  EXPECT_EQ(picture->Info.LeftDistance, 1.0);
  EXPECT_EQ(picture->Info.RightDistance, 1.0);
  EXPECT_EQ(picture->Info.Width, 50 - 1 - 1);
  EXPECT_EQ(picture->Info.Height, 24);
  // The page's height less 16 pixels bounds the height the same way.
  picture->Info.LeftDistance = picture->Info.RightDistance = 2.0;
  objects.FitAll(1000, 100);
  // 100 - 16 = 84 less 6 pixels of distances gives 78, and 300 × 78 / 150 = 156. The picture grows
  // again from 48 because fitting starts from its natural size.
  EXPECT_EQ(picture->Info.Height, 84 - 3 - 3);
  EXPECT_EQ(picture->Info.Width, 156);
  // Inline, the distances take no room.
  picture->Info.Floating = 0;
  objects.FitAll(250, 1000);
  EXPECT_EQ(picture->Info.Width, 250);
}

TEST_F(EditorObjectsTest, TicksReachOnlyDrawnObjectsOnScreen) {
  AnswerDialogs();
  auto* animation = new TAnimateObj(objects.Settings);
  // Two frames in the high word, one tick a frame in the low word, so a single tick that arrives
  // changes the frame.
  animation->Info.KindParam = (2u << 16) | 1;
  animation->SetBlock(ToBlock(BuildPackedDib({.Width = 20, .Height = 4, .BitCount = 24})));
  animation->Info.Id = objects.NextFreeId();
  objects.Add(animation);
  DibCanvas canvas(50, 50);
  objects.Tick(canvas.dc(), RECT{0, 0, 50, 50});
  objects.Tick(canvas.dc(), RECT{0, 0, 50, 50});
  EXPECT_EQ(animation->CurrentFrame(), 0) << "not drawn";
  animation->Draw(canvas.dc(), 0, 10);
  // Drawn inline on the baseline 10, the 4-pixel-high animation covers 6 to 10, above a visible
  // part that begins at 20.
  objects.Tick(canvas.dc(), RECT{0, 20, 50, 50});
  objects.Tick(canvas.dc(), RECT{0, 20, 50, 50});
  EXPECT_EQ(animation->CurrentFrame(), 0) << "off screen";
  objects.Tick(canvas.dc(), RECT{0, 0, 50, 50});
  EXPECT_EQ(animation->CurrentFrame(), 1);
  objects.ClearDrawn();
  // One more tick would have wrapped frame 1 back to 0; after ClearDrawn it does not arrive.
  objects.Tick(canvas.dc(), RECT{0, 0, 50, 50});
  EXPECT_EQ(animation->CurrentFrame(), 1);
}

// The setting touches the pictures already in the list and is kept for later insertions, while the
// drawing stays visible.
TEST_F(EditorObjectsTest, ShowPicturesHidesPicturesOnly) {
  AnswerDialogs();
  TObjectItem* picture = objects.InsertObject(INSERT_PICTURE);
  TObjectItem* drawing = Drawing();
  objects.SetShowPictures(false);
  EXPECT_EQ(picture->Visible, 0);
  EXPECT_EQ(drawing->Visible, 1);
  EXPECT_EQ(objects.InsertObject(INSERT_PICTURE)->Visible, 0) << "new objects follow";
}

class HostInsertTest : public WindowTest {};

TEST_F(HostInsertTest, HostKindsAreCreatedByTheHost) {
  TDocumentModel doc;
  TEditorObjects objects(doc.Context, Make(WS_POPUP, RECT{0, 0, 10, 10}));
  EXPECT_EQ(objects.InsertObject(EXOBJ_KIND_EQUATION), nullptr) << "no host answers";
  Handler() = [](HWND, UINT message, WPARAM kind, LPARAM lParam) -> std::optional<LRESULT> {
    if (message != FEN_EXOBJCREATE) return std::nullopt;
    auto* record = reinterpret_cast<BYTE*>(lParam);
    le::Put32(record, 42);
    // The record is a 4-byte handle followed by the object header, with the width at byte 132.
    // Writing the kind there shows below that wParam carried it and that the header is read back.
    le::Put16(record + 4 + 132, WORD(kind));
    return 1;
  };
  TObjectItem* host = objects.InsertObject(EXOBJ_KIND_EQUATION);
  Handler() = nullptr;
  ASSERT_NE(host, nullptr);
  EXPECT_EQ(host->Info.Kind, EXOBJ_KIND_EQUATION);
  EXPECT_EQ(host->Info.Id, 1);
  EXPECT_EQ(host->GetData(), 42u);
  EXPECT_EQ(host->Info.Width, EXOBJ_KIND_EQUATION);
}

// An object the host has just made holds no stored bytes of its own yet:
// saving it takes its data from the host alone.
TEST_F(HostInsertTest, ANewHostObjectIsSavedFromTheHostsData) {
  TDocumentModel doc;
  TEditorObjects objects(doc.Context, Make(WS_POPUP, RECT{0, 0, 10, 10}));
  Handler() = [](HWND, UINT message, WPARAM wParam, LPARAM lParam) -> std::optional<LRESULT> {
    auto* record = reinterpret_cast<BYTE*>(lParam);
    if (message == FEN_EXOBJCREATE) {
      le::Put32(record, 42);
      le::Put32(record + 4 + 136, 3);  // the data size in the record's object header
      return 1;
    }
    if (message == FEN_EXOBJSETDATA) std::memcpy(reinterpret_cast<BYTE*>(wParam), "abc", 3);
    return std::nullopt;
  };
  TObjectItem* host = objects.InsertObject(EXOBJ_KIND_EQUATION);
  ASSERT_NE(host, nullptr);
  std::vector<BYTE> image(host->GetStoredSize(), 0);
  ASSERT_EQ(image.size(), kObjectInfoSize + 3);
  // The handler must still be set here: saving sends FEN_EXOBJSETDATA, with the place for the data
  // as wParam.
  host->WriteTo(image.data());
  Handler() = nullptr;
  EXPECT_EQ(std::string(image.end() - 3, image.end()), "abc");
}

}  // namespace
}  // namespace vxedit
