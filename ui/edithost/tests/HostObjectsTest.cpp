// The host-object registry and how the editor host controls route the
// editor's object notifications: to the handler of the object's kind, else
// to the control's object events; and a host object's life through a real
// editor window.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstring>
#include <map>
#include <string>
#include <vector>

#include "platform/base/ByteOrder.h"
#include "platform/base/GlobalMemory.h"
#include "platform/gdi/Gdi.h"
#include "testsupport/editor/EditorDocuments.h"
#include "testsupport/platform/KitTestSupport.h"
#include "ui/edithost/CustomFormatEditor.h"
#include "ui/edithost/EditorLibrary.h"
#include "ui/edithost/ExternalObjects.h"

namespace vxhosts {
namespace {

using namespace vxedit;

// TTrackingObjects answers for this kind through TypeCode. No test registers a handler for
// kUnregistered, so FindExternalObj gives null for it and its notifications can only end in an
// event or in nothing.
constexpr WORD kKind = 300;
constexpr WORD kUnregistered = 301;
constexpr COLORREF kObjectColor = RGB(200, 0, 0);

using TMessageRecord = std::array<BYTE, exobjmessage::kRecordSize>;
using TDrawRecord = std::array<BYTE, exobjdraw::kRecordSize>;
using TInfoRecord = std::array<BYTE, objectinfo::kRecordSize>;

// One handler call as the tests see it. What Obj means depends on the operation: the new key for
// CreateData and GetData, the source for InitFrom, and the record's object field for Action.
struct TCall {
  std::string Operation;
  DWORD Obj = 0;
  DWORD Window = 0;  // the window handed to the handler, when one is
  TColor Back = 0;   // HostBackColor when it ran
};

// Kind 300: each object is a few bytes in the handler's own table, known to
// the editor by its key; making and freeing are counted, so that an object
// freed twice or never shows.
class TTrackingObjects final : public TExternalObj {
 public:
  // Grows with each call and is emptied only by the tests, which clear it before a notification so
  // that entry 0 is the call under test.
  std::vector<TCall> Calls;
  // A key is in here exactly while its object exists. Tests may also put in keys of their own,
  // such as 7, without going through Make.
  std::map<DWORD, std::vector<BYTE>> Live;
  int Made = 0;
  int BadFrees = 0;
  // While true, Describe leaves the kind field alone, so a kind found in the record afterwards was
  // not written by this handler.
  bool LeaveKindZero = true;

  // The brushes are deleted only here because Draw leaves each one selected in a device context
  // when it returns.
  ~TTrackingObjects() override {
    for (const HBRUSH brush : brushes_) DeleteObject(brush);
  }
  WORD TypeCode() const override { return kKind; }
  void CreateData(HWND owner, DWORD& obj, TObjectInfoBytes info, bool& accept) override {
    obj = Make({'e', 'q', 'n'});
    // The size must match the three bytes just stored: SetData later copies the whole object, and
    // the caller sizes its buffer from this field.
    Describe(info, 3);
    accept = true;
    Record("CreateData", obj, DWORD(owner));
  }
  void InitFrom(DWORD source, DWORD& dest, TObjectInfoBytes) override {
    // The check comes first because Live[source] would add an empty object for an unknown key. An
    // unknown source gives object 0. The call log keeps the source, while the new key shows only
    // in dest.
    dest = Live.contains(source) ? Make(Live[source]) : 0;
    Record("InitFrom", source);
  }
  void FreeData(DWORD obj) override {
    // erase returns the number of entries removed, so a second free of the same key, or a key
    // never made, counts as a bad free. The test reads the count at its end.
    if (Live.erase(obj) == 0) ++BadFrees;
    Record("FreeData", obj);
  }
  void GetData(HWND editor, const BYTE* buffer, TObjectInfoBytes info, DWORD& obj) override {
    // The length comes from the info bytes alone. With a zeroed record, as MessageOf builds it,
    // the size is 0 and an empty object is stored, whatever the buffer holds.
    const DWORD size = le::Get32(info.data() + objectinfo::kDataSizeAt);
    obj = Make(std::vector<BYTE>(buffer, buffer + size));
    Record("GetData", obj, DWORD(editor));
  }
  void SetData(BYTE* buffer, DWORD obj, TObjectInfoBytes) override {
    // Copies the object's full length without knowing the buffer's size, so the caller must
    // provide at least that many bytes. For an unknown key the buffer stays untouched.
    if (Live.contains(obj)) std::memcpy(buffer, Live[obj].data(), Live[obj].size());
    Record("SetData", obj);
  }
  void Draw(DWORD obj, TExObjDrawBytes record) override {
    // The record carries the device context as a 32-bit number at a byte offset, so it is read as
    // such and turned back into a handle.
    const HDC dc = HDC(le::Get32(record.data() + exobjdraw::kDcAt));
    const int x = int(le::Get32(record.data() + exobjdraw::kXAt));
    const int y = int(le::Get32(record.data() + exobjdraw::kYAt));
    // Left selected on purpose: the control restores the context.
    brushes_.push_back(CreateSolidBrush(kObjectColor));
    SelectObject(dc, brushes_.back());
    SetTextColor(dc, RGB(1, 2, 3));
    // PATCOPY fills with the selected brush, so this paints a 12 by 8 block in kObjectColor, the
    // same size that Describe reports for the object.
    PatBlt(dc, x, y, 12, 8, PATCOPY);
    Record("Draw", obj);
  }
  void Action(DWORD, DWORD, DWORD, HWND editor, TExObjDrawBytes record) override {
    // The object is taken from the draw record, not from the leading arguments, so the log shows
    // what the control passed on in the record.
    Record("Action", le::Get32(record.data() + exobjdraw::kHandleAt), DWORD(editor));
  }
  // Logs the call, then returns a number of its own: 1 here, 2 for MouseDown, 3 for MouseUp. The
  // tests can thus tell that the answer of the right method came back through SendMessageW.
  LONG Modify(DWORD obj, TExObjMessageBytes) override { return Record("Modify", obj), 1; }
  LONG MouseDown(DWORD obj, TExObjMessageBytes) override { return Record("MouseDown", obj), 2; }
  LONG MouseUp(DWORD obj, TExObjMessageBytes) override { return Record("MouseUp", obj), 3; }

 private:
  // Made only grows, so the first key is 0x300001 and no key is used twice; a reloaded object can
  // be told from the one it replaced. The bytes come by value, so InitFrom can pass an entry of
  // Live while a new one is added.
  DWORD Make(std::vector<BYTE> bytes) {
    const DWORD key = DWORD(0x300000 + ++Made);
    Live[key] = std::move(bytes);
    return key;
  }
  // Fills in the fields the control copies back to the editor. All are written at fixed byte
  // offsets in little-endian order, so the record needs no matching struct.
  void Describe(TObjectInfoBytes info, DWORD size) const {
    if (!LeaveKindZero) le::Put16(info.data() + objectinfo::kKindAt, kKind);
    le::Put16(info.data() + objectinfo::kWidthAt, 12);
    le::Put16(info.data() + objectinfo::kHeightAt, 8);
    le::Put32(info.data() + objectinfo::kDataSizeAt, size);
  }
  // HostBackColor is a global, so it is sampled here, during the call. That is how a test knows
  // the colour was set before the handler ran and not after.
  void Record(const char* operation, DWORD obj, DWORD window = 0) {
    Calls.push_back({operation, obj, window, HostBackColor});
  }

  std::vector<HBRUSH> brushes_;
};

// The fixture registers one tracking handler before the form is shown and keeps a plain pointer to
// it. The registry holds the handler, so the pointer is good only until FreeExternalObjs.
class HostObjectsTest : public KitTest {
 protected:
  void SetUp() override {
    KitTest::SetUp();
    auto handler = std::make_unique<TTrackingObjects>();
    // Taken before the move, which leaves the unique_ptr empty.
    objects = handler.get();
    ASSERT_EQ(RegisterExternalObj(std::move(handler)), kKind);
    ShowForm();
  }
  // The handlers go last, so an editor closed by the base teardown can still give its objects back
  // to a registered handler.
  void TearDown() override {
    KitTest::TearDown();
    FreeExternalObjs();
  }
  TFormatEditor* MakeEditor() {
    auto* editor = Place<TFormatEditor>(form.get(), 0, 0, 200, 150);
    // Makes the window at once, so that Notify has a handle to send to.
    editor->HandleNeeded();
    return editor;
  }
  // Plays the editor's part by sending the notification to the host's window. SendMessageW returns
  // only after it was handled, so changes to the record can be read straight away. The record is
  // written to despite the const, so callers pass arrays that are not const.
  static LRESULT Notify(TWinControl* host, UINT message, WPARAM wParam, const void* record) {
    return SendMessageW(host->Handle(), message, wParam, reinterpret_cast<LPARAM>(record));
  }
  // All other fields stay zero, the data size among them. The kind lies inside the info block
  // embedded at kInfoAt.
  static TMessageRecord MessageOf(WORD kind, DWORD obj, DWORD window = 0) {
    TMessageRecord record{};
    le::Put32(&record[exobjmessage::kHandleAt], obj);
    le::Put16(&record[exobjmessage::kInfoAt + objectinfo::kKindAt], kind);
    le::Put32(&record[exobjmessage::kWindowAt], window);
    return record;
  }
  // Here the kind is written at kKindAt with no base added, because in a draw record the info
  // fields start at the record's first byte.
  static TDrawRecord DrawOf(WORD kind, DWORD obj, DWORD dc) {
    TDrawRecord record{};
    le::Put16(&record[objectinfo::kKindAt], kind);
    le::Put32(&record[exobjdraw::kHandleAt], obj);
    le::Put32(&record[exobjdraw::kDcAt], dc);
    return record;
  }

  TTrackingObjects* objects = nullptr;
};

TEST_F(HostObjectsTest, RegistryFindsTheFirstHandlerOfAKind) {
  EXPECT_EQ(RegisterExternalObj(nullptr), 0);
  EXPECT_EQ(FindExternalObj(kKind), objects);
  EXPECT_EQ(FindExternalObj(kUnregistered), nullptr);
  auto second = std::make_unique<TTrackingObjects>();
  // A second handler of a kind is accepted and its kind returned, yet the lookup goes on giving
  // the first. Registering again does not replace a handler.
  EXPECT_EQ(RegisterExternalObj(std::move(second)), kKind);
  EXPECT_EQ(FindExternalObj(kKind), objects);
}

// Each notification: what the handler is asked, what goes back into the
// record, and the answer; then the same notification for a kind without a
// handler reaches the control's event, or nothing.
TEST_F(HostObjectsTest, NotificationsReachTheHandlerOfTheKindOrTheEvent) {
  auto* editor = MakeEditor();
  const DWORD window = DWORD(editor->Handle());
  const HDC dc = GetDC(editor->Handle());
  // Entered directly, not through Make, so Made is still 0 and the first object the handler makes
  // gets key 0x300001.
  objects->Live[7] = {1, 2, 3};
  std::vector<BYTE> buffer = {9, 8, 7};
  // The order of the rows matters. The first three each make one object, hence keys ending in 1, 2
  // and 3, and SetData needs object 7 before the free row removes it. A WrittenObj of 0 means the
  // field is not checked, as those rows send another record.
  const struct {
    UINT Message;
    const char* Handler;
    const char* Event;  // nullptr: no event, the answer is 0
    DWORD HandlerObj;   // the object the handler is given or makes
    LRESULT HandlerResult;
    DWORD WrittenObj;  // the record's object field afterwards
  } kRows[] = {
      {FEN_EXOBJCREATE, "CreateData", "OnExObjCreate", 0x300001, 1, 0x300001},
      {FEN_EXOBJGETDATA, "GetData", "OnExObjGetData", 0x300002, 0, 0x300002},
      {FEN_EXOBJINITFROM, "InitFrom", "OnExObjInitFrom", 7, 0, 0x300003},
      {FEN_EXOBJSETDATA, "SetData", "OnExObjSetData", 7, 0, 7},
      {FEN_EXOBJMODIFY, "Modify", nullptr, 7, 1, 7},
      {FEN_EXOBJMOUSEDOWN, "MouseDown", nullptr, 7, 2, 7},
      {FEN_EXOBJMOUSEUP, "MouseUp", nullptr, 7, 3, 7},
      {FEN_EXOBJFREE, "FreeData", "OnExObjFree", 7, 0, 0},
      {FEN_EXOBJDRAW, "Draw", "OnExObjDraw", 7, 0, 0},
      {FEN_EXOBJACTION, "Action", "OnExObjAction", 7, 0, 0},
  };
  std::string event;
  editor->OnExObjCreate = [&](TPersistent*, WORD, DWORD& obj, TObjectInfoBytes, bool& accept) {
    event = "OnExObjCreate", obj = 55, accept = true;
  };
  editor->OnExObjGetData = [&](TPersistent*, const BYTE*, DWORD& obj, TObjectInfoBytes) {
    event = "OnExObjGetData", obj = 56;
  };
  editor->OnExObjInitFrom = [&](TPersistent*, DWORD, DWORD& dest, TObjectInfoBytes) {
    event = "OnExObjInitFrom", dest = 57;
  };
  editor->OnExObjSetData = [&](TPersistent*, BYTE*, DWORD, TObjectInfoBytes) { event = "OnExObjSetData"; };
  editor->OnExObjFree = [&](TPersistent*, DWORD, WORD) { event = "OnExObjFree"; };
  editor->OnExObjDraw = [&](TPersistent*, DWORD, TExObjDrawBytes) { event = "OnExObjDraw"; };
  editor->OnExObjAction = [&](TPersistent*, HDC, int, int, HWND, TExObjDrawBytes) {
    event = "OnExObjAction";
  };

  for (const auto& row : kRows) {
    SCOPED_TRACE(row.Handler);
    for (const WORD kind : {kKind, kUnregistered}) {
      objects->Calls.clear();
      event.clear();
      // Built anew for each pass, since the handler and the events write into the records.
      TMessageRecord message = MessageOf(kind, 7, window);
      TDrawRecord draw = DrawOf(kind, 7, DWORD(dc));
      TInfoRecord info{};
      le::Put16(&info[objectinfo::kKindAt], kind);
      LRESULT result = 0;
      // What wParam and lParam carry differs by notification: the kind for create, the byte buffer
      // for get and set data, the object with a bare info block for free, and a draw record for
      // draw and action.
      switch (row.Message) {
        case FEN_EXOBJCREATE:
          result = Notify(editor, row.Message, kind, message.data());
          break;
        case FEN_EXOBJGETDATA:
        case FEN_EXOBJSETDATA:
          result = Notify(editor, row.Message, WPARAM(buffer.data()), message.data());
          break;
        case FEN_EXOBJFREE:
          result = Notify(editor, row.Message, 7, info.data());
          break;
        case FEN_EXOBJDRAW:
        case FEN_EXOBJACTION:
          result = Notify(editor, row.Message, 0, draw.data());
          break;
        default:
          result = Notify(editor, row.Message, 7, message.data());
          break;
      }
      const DWORD written = le::Get32(&message[exobjmessage::kHandleAt]);
      if (kind == kKind) {
        ASSERT_EQ(objects->Calls.size(), 1u);
        EXPECT_EQ(objects->Calls[0].Operation, row.Handler);
        if (row.Message != FEN_EXOBJINITFROM) {
          EXPECT_EQ(objects->Calls[0].Obj, row.HandlerObj);
        }
        EXPECT_EQ(result, row.HandlerResult);
        if (row.WrittenObj != 0) {
          EXPECT_EQ(written, row.WrittenObj);
        }
        EXPECT_TRUE(event.empty());
      } else {
        EXPECT_TRUE(objects->Calls.empty());
        EXPECT_EQ(event, row.Event ? row.Event : "");
        // Only create has an answer here, because its event sets accept. The others answer 0
        // whether or not an event ran.
        EXPECT_EQ(result, row.Message == FEN_EXOBJCREATE ? 1 : 0);
      }
    }
  }
  ReleaseDC(editor->Handle(), dc);
}

TEST_F(HostObjectsTest, EventsGiveBackTheirObjects) {
  auto* editor = MakeEditor();
  editor->OnExObjCreate = [](TPersistent*, WORD style, DWORD& obj, TObjectInfoBytes, bool& accept) {
    // The object is derived from the style so that both directions are tested: kind 301 sent in
    // wParam must come back as object 302.
    obj = style + 1, accept = true;
  };
  editor->OnExObjGetData = [](TPersistent*, const BYTE*, DWORD& obj, TObjectInfoBytes) { obj = 56; };
  editor->OnExObjInitFrom = [](TPersistent*, DWORD source, DWORD& dest, TObjectInfoBytes) {
    dest = source + 1;
  };
  TMessageRecord record = MessageOf(kUnregistered, 0);
  EXPECT_EQ(Notify(editor, FEN_EXOBJCREATE, kUnregistered, record.data()), 1);
  EXPECT_EQ(le::Get32(&record[exobjmessage::kHandleAt]), kUnregistered + 1u);
  EXPECT_EQ(le::Get16(&record[exobjmessage::kInfoAt]), kUnregistered);
  record = MessageOf(kUnregistered, 99);
  Notify(editor, FEN_EXOBJGETDATA, 0, record.data());
  EXPECT_EQ(le::Get32(&record[exobjmessage::kHandleAt]), 56u);
  // wParam is 0 below, so the source can only come from the record's object field: 40 goes in, and
  // 41 comes back in the same field.
  record = MessageOf(kUnregistered, 40);
  Notify(editor, FEN_EXOBJINITFROM, 0, record.data());
  EXPECT_EQ(le::Get32(&record[exobjmessage::kHandleAt]), 41u);
}

TEST_F(HostObjectsTest, CreateWithoutHandlerOrEventChangesNothing) {
  auto* editor = MakeEditor();
  // Object and window are given values other than zero, so that clearing or overwriting either
  // would show when the whole record is compared.
  TMessageRecord record = MessageOf(kUnregistered, 0x1234, 0x77);
  const TMessageRecord before = record;
  EXPECT_EQ(Notify(editor, FEN_EXOBJCREATE, kUnregistered, record.data()), 0);
  EXPECT_EQ(record, before);
  EXPECT_EQ(Notify(editor, FEN_EXOBJMODIFY, 0, record.data()), 0);
  // Without a record nothing is read and nothing answers.
  EXPECT_EQ(Notify(editor, FEN_EXOBJCREATE, kKind, nullptr), 0);
  EXPECT_TRUE(objects->Calls.empty());
}

TEST_F(HostObjectsTest, CreateWritesTheRequestedKindAndHandsOverTheOwnerWindow) {
  auto* editor = MakeEditor();
  for (const bool leaveKindZero : {true, false}) {
    objects->LeaveKindZero = leaveKindZero;
    objects->Calls.clear();
    // The record starts with kind 0, so kKind can reach it only from wParam or from the handler.
    // The loop runs both ways, with the handler leaving the field alone and with it writing the
    // kind.
    TMessageRecord record = MessageOf(0, 0, 0x4321);
    ASSERT_EQ(Notify(editor, FEN_EXOBJCREATE, kKind, record.data()), 1);
    EXPECT_EQ(le::Get16(&record[exobjmessage::kInfoAt + objectinfo::kKindAt]), kKind);
    EXPECT_EQ(le::Get16(&record[exobjmessage::kInfoAt + objectinfo::kWidthAt]), 12);
    EXPECT_EQ(le::Get32(&record[exobjmessage::kWindowAt]), 0x4321u) << "the window field is the editor's";
    // The owner window is the value the record holds, not its address.
    EXPECT_EQ(objects->Calls.at(0).Window, 0x4321u);
  }
}

TEST_F(HostObjectsTest, HostColoursFollowTheControlBeforeCreateModifyAndPress) {
  auto* editor = MakeEditor();
  editor->SetColors(0, RGB(10, 20, 30), RGB(40, 50, 60), RGB(1, 2, 3));
  const struct {
    UINT Message;
    bool SetsColours;
  } kRows[] = {{FEN_EXOBJCREATE, true},
               {FEN_EXOBJMODIFY, true},
               {FEN_EXOBJMOUSEDOWN, true},
               {FEN_EXOBJMOUSEUP, false},
               {FEN_EXOBJSETDATA, false}};
  for (const auto& row : kRows) {
    // Reset for each row; otherwise the colour set by an earlier row would still be there and a
    // row that sets nothing could not be told apart.
    HostBackColor = clBtnFace;
    objects->Calls.clear();
    // Object 0 is not in Live, so the SetData row logs its call but copies nothing into the
    // buffer.
    TMessageRecord record = MessageOf(kKind, 0);
    std::array<BYTE, 8> buffer{};
    Notify(editor, row.Message, row.Message == FEN_EXOBJCREATE ? kKind : WPARAM(buffer.data()),
           record.data());
    ASSERT_EQ(objects->Calls.size(), 1u);
    EXPECT_EQ(objects->Calls[0].Back, row.SetsColours ? RGB(10, 20, 30) : clBtnFace) << row.Message;
  }
  // Checked once after the loop, which resets only the background colour.
  EXPECT_EQ(HostHighColor, RGB(40, 50, 60));
  EXPECT_EQ(HostShadColor, RGB(1, 2, 3));
}

TEST_F(HostObjectsTest, DrawingKeepsTheDeviceContextAsItWas) {
  auto* editor = MakeEditor();
  const HDC dc = GetDC(editor->Handle());
  SetTextColor(dc, RGB(9, 9, 9));
  // Remembered before any drawing, to compare by handle afterwards. The handler leaves both its
  // own brush and its own text colour behind, and the event for the other kind leaves a text
  // colour; both passes must end with the values set here.
  const HGDIOBJ brush = GetCurrentObject(dc, OBJ_BRUSH);
  objects->Live[7] = {};
  for (const WORD kind : {kKind, kUnregistered}) {
    editor->OnExObjDraw = [&](TPersistent*, DWORD, TExObjDrawBytes) { SetTextColor(dc, RGB(4, 4, 4)); };
    TDrawRecord record = DrawOf(kind, 7, DWORD(dc));
    Notify(editor, FEN_EXOBJDRAW, 0, record.data());
    EXPECT_EQ(GetTextColor(dc), RGB(9, 9, 9)) << kind;
    EXPECT_EQ(GetCurrentObject(dc, OBJ_BRUSH), brush) << kind;
  }
  ReleaseDC(editor->Handle(), dc);
}

// A movable block has an address only while locked, so the bytes are copied between lock and
// unlock. The caller frees the block.
HGLOBAL BlockOf(const std::vector<BYTE>& bytes) {
  const HGLOBAL block = GlobalAlloc(GMEM_MOVEABLE, bytes.size());
  std::memcpy(GlobalLock(block), bytes.data(), bytes.size());
  GlobalUnlock(block);
  return block;
}

// Tells only that the bytes occur somewhere in a row, not where.
bool Holds(const std::vector<BYTE>& image, const std::vector<BYTE>& part) {
  return std::search(image.begin(), image.end(), part.begin(), part.end()) != image.end();
}

TEST_F(HostObjectsTest, AHostObjectLivesThroughSaveAndLoadAndIsFreedOnce) {
  ASSERT_NE(EditInstance(), HINSTANCE(0)) << "the editor library lies beside the test";
  auto* editor = MakeEditor();
  // Made as the editor asks for a new object, and its bytes as it saves one.
  objects->LeaveKindZero = false;
  TMessageRecord made = MessageOf(0, 0, DWORD(editor->Handle()));
  ASSERT_EQ(Notify(editor, FEN_EXOBJCREATE, kKind, made.data()), 1);
  TInfoRecord header;
  // Keeps the description the handler wrote at creation, with kind, extent and data size 3, to
  // serve as the object's header in the document built below.
  std::memcpy(header.data(), &made[exobjmessage::kInfoAt], header.size());
  header[objectinfo::kIdAt] = 1;
  std::vector<BYTE> data(3);
  Notify(editor, FEN_EXOBJSETDATA, WPARAM(data.data()), made.data());
  EXPECT_EQ(data, (std::vector<BYTE>{'e', 'q', 'n'}));
  // Freed before the document is loaded, so that the single live object counted afterwards can
  // only be the one the load made.
  Notify(editor, FEN_EXOBJFREE, le::Get32(&made[0]), header.data());

  const HGLOBAL block = BlockOf(DocumentWithObjects(form.get(), u"A\u0001B", {{header, data}}));
  editor->LoadFromMemory(block);
  // The block can go at once: the painting and saving below work from what the editor has read.
  GlobalFree(block);
  EXPECT_EQ(SendMessageW(editor->Handle(), FEM_GETOBJECTCOUNT, 0, 0), 1);
  ASSERT_EQ(objects->Live.size(), 1u);
  const DWORD loaded = objects->Live.begin()->first;
  EXPECT_EQ(objects->Live[loaded], data);

  // Drops the calls made while loading, so that the first entry comes from the repaint.
  objects->Calls.clear();
  editor->Repaint();
  Pump();
  ASSERT_FALSE(objects->Calls.empty());
  EXPECT_EQ(objects->Calls[0].Operation, "Draw");
  EXPECT_EQ(objects->Calls[0].Obj, loaded);

  const std::vector<BYTE> saved = SavedDocument(editor);
  EXPECT_TRUE(Holds(saved, {'e', 'q', 'n'}));
  const HGLOBAL again = BlockOf(saved);
  // Loading over a document must free its objects as well. One live object with a different key
  // proves both halves, as keys are not used again.
  editor->LoadFromMemory(again);
  GlobalFree(again);
  ASSERT_EQ(objects->Live.size(), 1u);
  EXPECT_NE(objects->Live.begin()->first, loaded) << "the first object was freed, a new one read";

  // Destroying the editor must give back its last object. An empty Live shows that none was left,
  // and BadFrees at 0 that none was freed twice.
  delete editor;
  Pump();
  EXPECT_TRUE(objects->Live.empty());
  EXPECT_EQ(objects->BadFrees, 0);
}

}  // namespace
}  // namespace vxhosts
