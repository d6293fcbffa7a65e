/*
 * Shows one list choice as a frame in the document and runs its drop-down through a combo box that
 * stays hidden until opened. Assign fills the combo and font and then measures; the sizes found
 * there drive the frame, the list rows and the text position. The combo's item index is the
 * pupil's choice, while the state decides the text colour and whether the list may open. Draw and
 * Open both work on the rectangle that MoveTo last placed, so the object must be positioned before
 * either is used.
 */
#include "ui/eqobjects/EQListSelector.h"

#include <algorithm>

#include "foundation/drawing/ScopedPen.h"
#include "platform/vcl/controls/base/StdCtrlCommon.h"
#include "platform/windows/WinUser.h"
#include "ui/edithost/ExternalObjects.h"
#include "ui/eqobjects/SpecLines.h"

namespace vxeqobjects {

namespace {

constexpr int kFramePadding = 4;
constexpr int kItemPadding = 2;

// Shared by the selectors so that opening one can close another. It owns nothing; the destructor
// clears it so that it never points to a destroyed selector.
TEQListSelector* openSelector = nullptr;

RECT Shrunk(const RECT& rect, int by) {
  return {rect.left + by, rect.top + by, rect.right - by, rect.bottom - by};
}

}  // namespace

TEQListSelector::TEQListSelector(HWND editorWnd)
    : combo_(std::make_unique<TComboBoxW>(nullptr)), font_(std::make_unique<TFont>()), editorWnd_(editorWnd) {
  combo_->SetVisible(false);
  combo_->SetParentWindow(editorWnd);
  combo_->SetDefaultWidth(false);
  // Both handlers hold this, which stays valid because the selector cannot be copied and owns the
  // combo.
  combo_->SetOnDrawItem([this](TPersistent*, int index, const RECT& rect, TOwnerDrawState state) {
    DrawListItem(index, rect, state.Contains(odSelected));
  });
  combo_->OnChange = [this](TPersistent*) { Repaint(); };
}

TEQListSelector::~TEQListSelector() {
  if (openSelector == this) openSelector = nullptr;
}

void TEQListSelector::Assign(const TEqListData& data) {
  ApplyEqListFont(data, *font_);
  correct_ = data.Correct;
  combo_->SetItemIndex(-1);
  combo_->Items()->Clear();
  for (const std::u16string& entry : data.Entries) combo_->Items()->Add(entry);
  Measure();
}

TEqListData TEQListSelector::Data() const {
  TEqListData data;
  StoreEqListFont(*font_, data);
  data.Correct = correct_;
  for (int index = 0; index < EntryCount(); ++index) data.Entries.push_back(combo_->Items()->Strings(index));
  return data;
}

void TEQListSelector::MoveTo(int left, int top) { OffsetRect(&rect_, left - rect_.left, top - rect_.top); }

// Width, height and ascent are maximised separately and may come from different entries. Entries
// of 40x14 with ascent 10 and 30x18 with ascent 13 give 40, 18 and 13: a frame of 52x22, rows of
// 24 and a list 56 high and 100 wide. Without entries the frame is 12x4. The frame's top left
// corner stays where it was.
void TEQListSelector::Measure() {
  TSpecLine largest;
  const HDC screen = GetDC(0);
  for (int index = 0; index < EntryCount(); ++index) {
    const TSpecLine line =
        MeasureSpecLine(screen, font_.get(), kSpecMeasureArea, combo_->Items()->Strings(index));
    largest = {std::max(largest.Width, line.Width), std::max(largest.Height, line.Height),
               std::max(largest.Ascent, line.Ascent)};
  }
  ReleaseDC(0, screen);
  rect_ = {rect_.left, rect_.top, rect_.left + largest.Width + 12, rect_.top + largest.Height + 4};
  ascent_ = largest.Ascent;
  lineHeight_ = largest.Height + 4;
  const int itemHeight = largest.Height + 6;
  combo_->SetItemHeight(itemHeight);
  listHeight_ = itemHeight * EntryCount() + 8;
  combo_->SetListWidth(largest.Width + 60);
  combo_->SetListHeight(listHeight_);
  combo_->SetFlatScrollbar(false);
}

void TEQListSelector::Repaint() const {
  // The editor window may be gone before its selector. The rectangle is in that window's client
  // coordinates.
  if (IsWindow(editorWnd_)) InvalidateRect(editorWnd_, &rect_, TRUE);
}

// Correct counts from 1 and the combo from 0: 3 selects item 2, and 0 gives -1, which leaves
// nothing chosen.
void TEQListSelector::ShowAnswer() {
  // A number past the entries names none; the drop-down would pick its last.
  combo_->SetItemIndex(correct_ <= EntryCount() ? correct_ - 1 : -1);
  state_ = eqsAnswerShown;
  Repaint();
}

void TEQListSelector::Reset() {
  combo_->SetItemIndex(-1);
  state_ = eqsChoosing;
  Repaint();
}

void TEQListSelector::Check() {
  state_ = eqsChecked;
  Repaint();
}

TColor TEQListSelector::TextColor() const {
  switch (state_) {
    case eqsAnswerShown:
      return kEQListAnswerColor;
    case eqsChecked:
      return ChosenRight() ? clBlack : kEQListWrongColor;
    default:
      return clBlack;
  }
}

void TEQListSelector::Draw(HDC dc) {
  const HBRUSH frame = CreateSolidBrush(kEQListFrameColor);
  FrameRect(dc, &rect_, frame);
  DeleteObject(frame);
  // Without a choice the empty frame is the whole picture.
  if (Chosen() < 0) return;
  const std::u16string entry = combo_->Items()->Strings(Chosen());
  const TSpecLine line = MeasureSpecLine(dc, font_.get(), Shrunk(rect_, kFramePadding), entry);
  // Centres the entry in the frame: 30 wide in a frame of 52 starts 11 from the left.
  const int left = rect_.left + (rect_.right - rect_.left - line.Width) / 2;
  // Entries share one baseline whatever their own ascent: with a largest ascent of 13, a line of
  // ascent 10 starts 7 below the top, so its baseline is at 17, as for the tallest.
  const int top = rect_.top + kFramePadding + ascent_ - line.Ascent;
  DrawSpecLine(dc, font_.get(), TextColor(), {left, top, rect_.right, rect_.bottom}, entry);
}

void TEQListSelector::DrawListItem(int index, const RECT& rect, bool selected) {
  if (index < 0 || index >= EntryCount()) return;
  const HDC dc = combo_->List()->Canvas()->Handle();
  const HBRUSH back = CreateSolidBrush(selected ? kEQListFrameColor : RGB(255, 255, 255));
  FillRect(dc, &rect, back);
  DeleteObject(back);
  DrawSpecLine(dc, font_.get(), selected ? clWhite : clBlack, Shrunk(rect, kItemPadding),
               combo_->Items()->Strings(index));
  const TScopedPen line(dc, kEQListFrameColor);
  // A rectangle's bottom lies outside it, so the last row of pixels, where the separator goes, is
  // bottom - 1.
  MoveToEx(dc, rect.left, rect.bottom - 1, nullptr);
  LineTo(dc, rect.right, rect.bottom - 1);
}

bool TEQListSelector::Open() {
  // Comes before the state test, so a click on a checked or answered choice still closes a list
  // left open elsewhere.
  if (openSelector != nullptr) openSelector->combo_->CloseUp();
  openSelector = nullptr;
  if (state_ != eqsChoosing) return false;
  // The combo takes the frame's place first, because the screen position worked out below depends
  // on its bounds and its handle.
  combo_->SetBounds(rect_.left, rect_.top, rect_.right - rect_.left, rect_.bottom - rect_.top);
  combo_->Font()->Assign(font_.get());
  combo_->SetColors(0, vxhosts::HostBackColor, vxhosts::HostHighColor, vxhosts::HostShadColor);
  combo_->HandleNeeded();
  const POINT origin = combo_->ClientToScreen({0, rect_.bottom - rect_.top});
  const int below = GetSystemMetrics(SM_CYSCREEN) - origin.y;
  // The list is cut to the room below the frame but keeps two rows: for a full height of 200 and
  // rows of 24, 100 pixels of room give 100, and 30 give 48. listHeight_ keeps the full height for
  // the next opening.
  combo_->SetListHeight(std::max(std::min(listHeight_, below), 2 * combo_->ItemHeight()));
  combo_->DropDown();
  openSelector = this;
  return true;
}

}  // namespace vxeqobjects
