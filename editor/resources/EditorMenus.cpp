/*
 * Holds the popup menus as constant row tables and turns one of them into live menu items. Rows
 * used by several menus are named constants, so a command keeps its id, image and shortcut
 * wherever the same constant appears. The nesting is flat data: BuildEditorMenu walks the rows in
 * order and hangs Depth 1 rows under the last Depth 0 row, so moving a row can change its parent.
 * The tables, kMenus and TEditorMenu are tied together by position alone.
 */
#include "editor/resources/EditorMenus.h"

#include <array>

#include "platform/vcl/controls/base/ShortCuts.h"
#include "ui/menus/MenuItems.h"

namespace vxedit {

namespace {

using Row = TEditorMenuRow;

constexpr Row kSeparator{0, u"-", 0, -1, ""};
// Depth 1 keeps this line inside the open sub-menu; kSeparator in its place would end the
// sub-menu.
constexpr Row kSubSeparator{1, u"-", 0, -1, ""};

constexpr Row kCopy{0, u"Copy", 24321, 13, "Ctrl+C"};
constexpr Row kCut{0, u"Cắt", 24320, 12, "Ctrl+X"};
constexpr Row kDelete{0, u"Xóa", 24323, -1, "Del"};
constexpr Row kPaste{0, u"Dán", 24322, 14, "Ctrl+V"};
constexpr Row kClearAll{0, u"Xóa hết", 24324, -1, ""};
constexpr Row kSelectAll{0, u"Chọn tất cả", 24325, -1, ""};
constexpr Row kFind{0, u"Tìm...", 134, 15, "Ctrl+G"};
constexpr Row kReplace{0, u"Thay thế...", 135, 16, "Ctrl+H"};
constexpr Row kCustomize{0, u"Tùy biến...", 139, 24, ""};

// Sends no command itself; the Depth 1 rows written after it become its sub-menu.
constexpr Row kFormatMenu{0, u"Định dạng", 0, -1, ""};
constexpr Row kFontItem{1, u"Font chữ...", 1001, 20, "Ctrl+F"};
constexpr Row kParagraphItem{1, u"Đoạn...", 1002, 21, "Ctrl+Shift+P"};
constexpr Row kFrameItem{1, u"Khung...", 1004, 22, "Ctrl+Shift+B"};
constexpr Row kBulletItem{1, u"Hoa thị...", 1005, 23, "Ctrl+Shift+U"};
constexpr Row kFormatsItem{1, u"Sửa các định dạng...", 1006, 19, "Ctrl+Shift+F"};

// These three send the same commands as kFontItem, kParagraphItem and kFormatsItem, but stand at
// the top level in menus without the format sub-menu.
constexpr Row kTextFormat{0, u"Định dạng chữ...", 1001, 20, "Ctrl+F"};
constexpr Row kParagraphFormat{0, u"Định dạng đoạn...", 1002, 21, "Ctrl+Shift+P"};
constexpr Row kReviewFormats{0, u"Xem lại các định dạng...", 1006, 19, "Ctrl+Shift+F"};

// The ten insert items after the first, which differs between menus.
#define VX_INSERT_ITEMS                                                              \
  {1, u"Hình BMP...", 1009, 26, ""}, {1, u"Hình JPEG...", 1011, 25, ""},             \
      {1, u"Hình không nền...", 1026, 40, ""}, {1, u"Hình vector...", 1023, 37, ""}, \
      {1, u"Đối tượng vẽ...", 1024, 38, ""}, {1, u"Hình động...", 1010, 36, ""},     \
      {1, u"Hộp chữ...", 1025, 39, ""}, {1, u"Âm thanh...", 1014, 29, ""}, {         \
    1, u"Đoạn phim...", 1015, 27, ""                                                 \
  }

// The sub-menu opened by kFormatMenu runs through kFormatsItem; the kSeparator after it is back at
// the top level.
constexpr Row kEditSel[] = {
    kCopy,          kCut,
    kDelete,        kSeparator,
    kClearAll,      kSelectAll,
    kSeparator,     kFind,
    kReplace,       kSeparator,
    kFormatMenu,    kFontItem,
    kParagraphItem, {1, u"Vị trí tabs...", 1003, 18, "Ctrl+Shift+T"},
    kFrameItem,     kBulletItem,
    kSubSeparator,  kFormatsItem,
    kSeparator,     kCustomize,
};

// The insert rows are all Depth 1 and must directly follow their head. The kSeparator after them
// closes that sub-menu before kFormatMenu opens the next.
constexpr Row kNoSel[] = {
    kPaste,
    kClearAll,
    kSelectAll,
    kSeparator,
    {0, u"Chèn đối tượng", 0, 17, ""},
    {1, u"Chữ đầu...", 1012, 28, ""},
    VX_INSERT_ITEMS,
    kSeparator,
    kFind,
    kReplace,
    kSeparator,
    kFormatMenu,
    kFontItem,
    kParagraphItem,
    {1, u"Vị trí tab...", 1003, 18, "Ctrl+Shift+T"},
    kFrameItem,
    kBulletItem,
    kSubSeparator,
    kFormatsItem,
    kSeparator,
    kCustomize,
};

constexpr Row kNoFormatSel[] = {
    kCopy,    kCut,       kDelete,     kSeparator,       kClearAll,  kSelectAll,     kSeparator, kFind,
    kReplace, kSeparator, kTextFormat, kParagraphFormat, kSeparator, kReviewFormats, kSeparator, kCustomize,
};

// Here kTextFormat, a Depth 0 row, ends the insert sub-menu without a line between.
constexpr Row kNoFormat[] = {
    kPaste,
    kClearAll,
    kSelectAll,
    kSeparator,
    kFind,
    kReplace,
    kSeparator,
    {0, u"Chèn đối tượng...", 0, 17, ""},
    {1, u"Chữ đầu đoạn...", 1012, 28, ""},
    VX_INSERT_ITEMS,
    kTextFormat,
    kParagraphFormat,
    kSeparator,
    kReviewFormats,
    kSeparator,
    kCustomize,
};

#undef VX_INSERT_ITEMS

constexpr Row kObjSel[] = {
    kPaste, kClearAll, kSelectAll, kSeparator,
    kFind,  kReplace,  kSeparator, {0, u"Thuộc tính đối tượng...", 138, 17, ""},
};

constexpr Row kNoModify[] = {kCopy, kSelectAll, kSeparator, kFind};

// Copy, delete and cut have commands of their own here (1020 to 1022), not the ones of kCopy,
// kDelete and kCut. Counting Depth 0 rows only, the last row is item 6; the resource module makes
// it bold by that number, so adding or removing a Depth 0 row must be matched there.
constexpr Row kFloated[] = {
    {0, u"Copy", 1021, 13, ""},
    {0, u"Xóa", 1020, 30, ""},
    {0, u"Cắt", 1022, 12, ""},
    kSeparator,
    {0, u"Sắp xếp", 0, 35, ""},
    {1, u"Đưa lên một nấc", 1018, 33, ""},
    {1, u"Đưa xuống một nấc", 1019, 34, ""},
    {1, u"Đưa lên trên cùng", 1017, 31, ""},
    {1, u"Đưa xuống dưới cùng", 1016, 32, ""},
    kSeparator,
    {0, u"Đặc tính...", 138, 17, ""},
};

// Must follow the order of TEditorMenu, whose value is the index. A missing entry would still
// compile and leave an empty menu at the end.
constexpr std::array<std::span<const Row>, kEditorMenuCount> kMenus{
    kEditSel, kNoSel, kNoFormatSel, kNoFormat, kObjSel, kNoModify, kFloated};

}  // namespace

// The index is not checked, so menu must be one of the enumerators. The span points at constant
// tables and stays valid for the whole run.
std::span<const TEditorMenuRow> EditorMenuRows(TEditorMenu menu) { return kMenus[std::size_t(menu)]; }

// Relies on the enumerator order: EditSel to NoFormat are 0 to 3. A menu inserted among them would
// take host items too.
bool TakesHostItems(TEditorMenu menu) { return menu <= TEditorMenu::NoFormat; }

void BuildEditorMenu(TEditorMenu menu, TAdvMenuItems& Items) {
  // Host items added earlier are lost here, so the menu has to be built before they are added.
  Items.Clear();
  TAdvMenuItem* head = nullptr;
  for (const TEditorMenuRow& row : EditorMenuRows(menu)) {
    // With kFormatMenu as head, kFontItem goes into its sub-items. A Depth 1 row before any head
    // lands at the top level instead of failing.
    TAdvMenuItems& level = row.Depth == 0 || head == nullptr ? Items : head->SubItems();
    TAdvMenuItem* item = level.Add(row.Caption, row.Command);
    item->ImageIndex = row.Image;
    item->Shortcut = TextToShortCut(row.Shortcut);
    // Depth 1 rows leave head alone, so a sub-menu stays open across kSubSeparator.
    if (row.Depth == 0) head = item;
  }
}

}  // namespace vxedit
