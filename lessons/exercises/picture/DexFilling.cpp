/*
 * Shows a picture with answer fields laid over it and marks what is entered in them. Loading reads
 * a memory block into records, turns each into an item and makes a child control for the kinds
 * that need one. Records keep picture coordinates, while controls, painting and mouse hits are
 * shifted by the scroll offset scrollY_. The picture is drawn into the back buffer by way of
 * workDib_, which is tied to that buffer's bitmap. Font, colours, check style and images are read
 * while the controls are made, so they must be set before loading.
 */
#include "lessons/exercises/picture/DexFilling.h"

#include <algorithm>
#include <charconv>
#include <cstring>

#include "foundation/widetext/UnicodeFunctions.h"
#include "graphics/exports/DibObjectExports.h"
#include "graphics/formats/PackedDib.h"
#include "lessons/exercises/fields/ExerciseCheck.h"
#include "lessons/exercises/fields/ExerciseCombo.h"
#include "lessons/exercises/fields/ExerciseEdit.h"
#include "lessons/exercises/fields/ExerciseMultiline.h"
#include "platform/base/GlobalMemory.h"
#include "platform/text/Text.h"
#include "platform/vcl/controls/base/ControlMessages.h"
#include "ui/hotrack/PageScroll.h"

namespace {

// What a drop-down's frame and inset take of its height; what the memo's
// border takes of its.
constexpr int kComboFrame = 4;
constexpr int kMemoBorder = 4;

// The whole text has to be a number: "12" gives 12, while "12a", an empty text or a value too
// large for int gives 0.
int NumberOr0(const std::string& text) {
  int value = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  return error == std::errc() && end == text.data() + text.size() ? value : 0;
}

// The same text means different values by style. "0" gives 2 in style 1 and 0 otherwise, "-1"
// gives 0 in style 1 and 2 otherwise; "1" gives 1 and "2" gives 2 in both.
BYTE ExpectedCheckValue(BYTE style, const std::u16string& text) {
  if (style == 1) {
    if (text.empty() || text == u"0" || text == u"2") return 2;
    return text == u"-1" ? 0 : 1;
  }
  if (text.empty() || text == u"0") return 0;
  return text == u"1" ? 1 : 2;
}

bool InsideInclusive(const RECT& rect, int x, int y) {
  return x >= rect.left && x <= rect.right && y >= rect.top && y <= rect.bottom;
}

}  // namespace

// Deleting a component also takes it off its owner's list, so the exercise does not delete the
// control a second time. Items without a control hold null, which delete accepts.
TEditFillingItem::~TEditFillingItem() { delete Control; }

TDexFilling::TDexFilling(TComponent* owner) : TScrolledExercise(owner), workDib_(CreateDibObject(24)) {
  SetControlStyle(ControlStyle() + TControlStyle{csAcceptsControls});
  SetParentFont(false);
  SetBounds(Left(), Top(), 300, 300);
}

TDexFilling::~TDexFilling() { TDexFilling::ClearContent(); }

void TDexFilling::ClearContent() {
  // Points at a control that an item owns, so it is dropped with the items; RevealHint would
  // otherwise reach a deleted control.
  focusedField_ = nullptr;
  items_.clear();
  picture_.reset();
}

TBlobResult TDexFilling::LoadFromMemory(HGLOBAL block) {
  // The qualified call clears only this class's part, even in a descendant that overrides
  // ClearContent; such a class has to clear its own state when it loads.
  TDexFilling::ClearContent();
  if (block == 0) {
    UpdateScrollbar();
    Invalidate();
    return TBlobResult::Ok;
  }
  TDexFillingContent content;
  const TBlobResult result = ReadGlobalBlob(
      block, [&](const BYTE* bytes, SIZE_T size) { return ReadDexFilling(bytes, size, content); });
  if (result != TBlobResult::Ok) return result;
  picture_ = std::move(content.Picture);
  // The size is set before the items are added, because SetupField copies the font and FieldHeight
  // measures it. A stored 0 keeps the present size.
  if (content.FontSize != 0) Font()->SetSize(content.FontSize);
  for (TDexFieldRecord& record : content.Items) AddItem(std::move(record));
  UpdateScrollbar();
  Invalidate();
  return result;
}

std::vector<BYTE> TDexFilling::BlobBytes() const {
  if (!picture_) return {};
  return WriteDexFilling(picture_.get(), WORD(Font()->Size()), ItemRecords());
}

std::vector<TDexFieldRecord> TDexFilling::ItemRecords() const {
  std::vector<TDexFieldRecord> records;
  for (const auto& item : items_) records.push_back(item->Record);
  return records;
}

HGLOBAL TDexFilling::SaveToMemory() {
  const std::vector<BYTE> bytes = BlobBytes();
  return bytes.empty() ? 0 : BlockOfBytes(bytes);
}

DWORD TDexFilling::DataSize() { return DWORD(BlobBytes().size()); }

void TDexFilling::SetPicture(TDibBaseObj* picture) {
  picture_.reset(picture);
  UpdateScrollbar();
  Invalidate();
}

void TDexFilling::AddItem(TDexFieldRecord record) {
  items_.push_back(std::make_unique<TEditFillingItem>(this, std::move(record)));
  CreateControl(*items_.back());
}

int TDexFilling::FieldHeight(BYTE kind, int given) {
  Canvas()->SetFont(Font());
  const int line = Canvas()->TextHeight("Ag");
  TEXTMETRICW metrics{};
  GetTextMetricsW(Canvas()->Handle(), &metrics);
  switch (kind) {
    // The text with its descenders inside the drop-down's frame and inset.
    case FIELD_KIND_COMBO:
      return std::max(given, line + kComboFrame);
    // The page's picture frames the rectangle: the field stays inside the
    // frame, giving up at most the leading above the letters.
    case FIELD_KIND_EDIT:
      return std::max(given, line - int(metrics.tmInternalLeading));
    // Whole lines inside the memo's border: none shows cut.
    case FIELD_KIND_MULTILINE: {
      // Rounds the given height up to whole lines, at least one. With a line of 16, a given 50
      // makes (46 + 15) / 16 = 3 lines and a height of 52; a given 2 makes 0 lines, raised to 1,
      // and a height of 20.
      const int lines = std::max(1, (given - kMemoBorder + line - 1) / line);
      return lines * line + kMemoBorder;
    }
    default:
      return given;
  }
}

template <class Field>
void TDexFilling::SetupField(TEditFillingItem& item, Field* field) {
  TWinControl* control = field;
  item.Control = control;
  item.Field = field;
  const RECT& rect = item.Record.Rect;
  control->SetParentFont(false);
  control->Font()->Assign(Font());
  control->SetColor(BackColor());
  // The stored rectangle stays as it is; only the control grows to its font.
  control->SetBounds(rect.left, rect.top - scrollY_, rect.right - rect.left + 1,
                     FieldHeight(item.Record.Kind, rect.bottom - rect.top + 1));
  // Nothing clears this when the field loses the focus, so RevealHint still knows the last field
  // entered after the focus has gone elsewhere, for example to a button.
  control->OnEnter = [this](TPersistent* sender) { focusedField_ = static_cast<TWinControl*>(sender); };
  control->OnKeyDown = [this](TPersistent* sender, WORD& key, TShiftState) { FieldKeyDown(sender, key); };
  control->SetParent(this);
}

void TDexFilling::CreateControl(TEditFillingItem& item) {
  const TExerDrawBackroundProc painter = [this](TPersistent* sender, TCanvas* canvas) {
    PaintFieldBackground(*static_cast<TControl*>(sender), canvas);
  };
  const std::u16string& text = item.Record.Text;
  const LONG flags = item.Record.Flags;
  switch (item.Record.Kind) {
    case FIELD_KIND_EDIT: {
      auto* edit = new TExerciseEdit(this);
      edit->SetAlignment((flags & FIELD_FLAG_RIGHT) != 0    ? TYEditAlignment::alRight
                         : (flags & FIELD_FLAG_CENTER) != 0 ? TYEditAlignment::alCenter
                                                            : TYEditAlignment::alLeft);
      edit->SetAnswer(text);
      edit->SetMargin(0);
      edit->SetEnableAccent(true);
      edit->SetOwnerDrawBackground(OwnerDrawBackground());
      edit->OnDrawBackground = painter;
      edit->SetBackColor(BackColor());
      edit->Colors = AnswerFieldColors;
      SetupField(item, edit);
      edit->SetAnswerState(asNormal);
      return;
    }
    case FIELD_KIND_MULTILINE: {
      auto* memo = new TExerciseMultiline(this);
      memo->SetAlignment((flags & FIELD_FLAG_RIGHT) != 0    ? taRightJustify
                         : (flags & FIELD_FLAG_CENTER) != 0 ? taCenter
                                                            : taLeftJustify);
      memo->SetAnswer(text);
      memo->OnDrawBackground = painter;
      memo->Colors = AnswerFieldColors;
      SetupField(item, memo);
      memo->SetAnswerState(asNormal);
      return;
    }
    case FIELD_KIND_COMBO: {
      auto* combo = new TExerciseCombo(this);
      combo->SetOwnerDrawBackground(OwnerDrawBackground());
      combo->OnDrawBackground = painter;
      combo->SetBackColor(BackColor());
      combo->Colors = AnswerFieldColors;
      SetupField(item, combo);
      combo->SetItems(text);
      combo->SetAnswerState(asNormal);
      return;
    }
    case FIELD_KIND_CHECK:
      // CreateCheck runs before SetupField is entered, so the bounds are taken from the rectangle
      // it may have resized to the image.
      SetupField(item, CreateCheck(item));
      return;
    // Hot regions and unknown kinds stay without control and field, which is why the loops over
    // items_ test for null.
    default:
      return;
  }
}

TExerciseCheck* TDexFilling::CreateCheck(TEditFillingItem& item) {
  auto* check = new TExerciseCheck(this);
  const BYTE style = (checkStyle_ & kCheckStyleTick) != 0     ? 1
                     : (checkStyle_ & kCheckStyleFramed) != 0 ? 2
                                                              : 0;
  check->SetCheckStyle(style);
  check->SetCorrectValue(ExpectedCheckValue(style, item.Record.Text));
  std::string rest = WideToEntityStr(item.Record.Text);
  // A T or F in the text makes the box a true-or-false one and overrides the value set above; what
  // remains is the group number. "T3" expects a tick in group 3, "F12" an empty box in group 12,
  // and "T" falls into group 0. T wins when both letters occur.
  const bool trueFalse = rest.find_first_of("TF") != std::string::npos;
  if (trueFalse) {
    check->SetNumbered(true);
    check->SetCorrectValue(rest.find('T') != std::string::npos ? cvTicked : cvEmpty);
    std::erase_if(rest, [](char c) { return c == 'T' || c == 'F'; });
    check->SetGroupNumber(NumberOr0(rest));
  }
  // The image's size replaces the stored one, with the left and top edges kept. This changes the
  // record itself, so ItemRecords and a later save carry the new size.
  if (TGraphic* none = checkImages_[0]) {
    RECT& rect = item.Record.Rect;
    rect.right = rect.left + none->Width();
    rect.bottom = rect.top + none->Height();
  }
  check->SetImages(checkImages_[0], checkImages_[1], checkImages_[2], checkImages_[3], checkImages_[4],
                   checkImages_[5]);
  check->SetOwnerDrawBackground(OwnerDrawBackground());
  check->OnDrawBackground = [this, check](TPersistent*, TCanvas* canvas) {
    PaintFieldBackground(*check, canvas);
  };
  check->SetValue(cvEmpty);
  return check;
}

void TDexFilling::ResizeBuffer() {
  TScrolledExercise::ResizeBuffer();
  // workDib_ draws into the back buffer's bitmap. Without attaching it again after a resize, it
  // would still refer to the old bitmap.
  dibAttachBitmap(workDib_.get(), BackBuffer()->Handle());
}

void TDexFilling::DrawContent(TCanvas* canvas) {
  if (!picture_ || ClientWidth() <= 0 || ClientHeight() <= 0) return;
  if (BackBuffer() == nullptr || BackBuffer()->Width() != ClientWidth() ||
      BackBuffer()->Height() != ClientHeight())
    ResizeBuffer();
  TCanvas* back = BackBuffer()->Canvas();
  // Without an owner-drawn background the picture goes through the back
  // buffer over the exercise's colour.
  if (canvas != back) {
    back->Brush()->SetColor(Color());
    back->FillRect(ClientRect());
  }
  dibDrawTransparent(workDib_.get(), 0, -scrollY_, picture_.get(), 0, 0);
  DrawOverPicture(back);
  if (canvas != back) canvas->Draw(0, 0, BackBuffer());
}

int TDexFilling::PictureHeight() const { return picture_ ? dibGetHeight(picture_.get()) : 0; }

void TDexFilling::UpdateScrollbar() {
  TAdvScrollbar* bar = Scrollbar();
  if (bar == nullptr) return;
  bar->SetRelativeControl(this);
  if (picture_) {
    // The range is the part that does not fit: a picture of 900 in a client height of 600 gives
    // 300, the largest offset ScrollTo accepts.
    bar->SetMaxRange(PictureHeight() - ClientHeight());
    bar->SetPosition(0);
    bar->SetVisible(PictureHeight() > ClientHeight());
  }
  scrollY_ = 0;
}

void TDexFilling::ScrollTo(int y) {
  // Also keeps the upper limit below from going under 0, which std::clamp does not allow.
  if (PictureHeight() <= ClientHeight()) return;
  y = std::clamp(y, 0, PictureHeight() - ClientHeight());
  if (y != scrollY_) {
    scrollY_ = y;
    RefreshView();
  }
  if (Scrollbar() != nullptr) Scrollbar()->SetPosition(scrollY_ + 1);
}

void TDexFilling::RefreshView() {
  Invalidate();
  // Only the place follows the scrolling. The size is the control's own, since FieldHeight may
  // have made it higher than the stored rectangle.
  for (const auto& item : items_)
    if (item->Control != nullptr)
      item->Control->SetBounds(item->Record.Rect.left, item->Record.Rect.top - scrollY_,
                               item->Control->Width(), item->Control->Height());
}

void TDexFilling::FocusNextField(TWinControl* field, int direction) {
  const auto from =
      std::find_if(items_.begin(), items_.end(), [&](const auto& item) { return item->Control == field; });
  if (from == items_.end()) return;
  const BYTE kind = (*from)->Record.Kind;
  // Enter in a multi-line field moves nowhere, and the key stays with the field.
  if (kind != FIELD_KIND_EDIT && kind != FIELD_KIND_CHECK && kind != FIELD_KIND_COMBO) return;
  const int count = int(items_.size());
  const int start = int(from - items_.begin());
  for (int step = 1; step < count; ++step) {
    // The remainder of a negative number is negative in C++, hence the added count: going back
    // from item 0 of 5, -1 % 5 is -1, and (-1 + 5) % 5 is 4.
    TWinControl* next = items_[std::size_t(((start + direction * step) % count + count) % count)]->Control;
    if (next != nullptr) {
      if (next->CanFocus()) next->SetFocus();
      return;
    }
  }
}

void TDexFilling::FieldKeyDown(TPersistent* sender, WORD& key) {
  switch (key) {
    case VK_RETURN:
      FocusNextField(static_cast<TWinControl*>(sender), 1);
      return;
    case VK_PRIOR:
    case VK_NEXT:
    case VK_UP:
    case VK_DOWN:
      // Passed on to the exercise so that the page scrolls while a field has the focus. The key is
      // not cleared, so the field gets it as well.
      Perform(WM_KEYDOWN, key, 0);
      return;
    default:
      return;
  }
}

// Expects picture coordinates, so callers add scrollY_ first. Where regions overlap, the earlier
// item wins.
const TEditFillingItem* TDexFilling::HotRegionAt(int x, int y) const {
  for (const auto& item : items_)
    if (item->Record.Kind == FIELD_KIND_HOTREGION && InsideInclusive(item->Record.Rect, x, y))
      return item.get();
  return nullptr;
}

void TDexFilling::PictureMouseMove(int x, int y) {
  if (!picture_ || items_.empty()) return;
  SetCursor(HotRegionAt(x, y + scrollY_) != nullptr ? hotCursor_ : DefaultCursor());
}

void TDexFilling::PictureMouseDown(int x, int y) {
  if (CanFocus()) SetFocus();
  const TEditFillingItem* region = HotRegionAt(x, y + scrollY_);
  if (region != nullptr && OnHottrack)
    OnHottrack(this, region->Record.Rect, NarrowVietText(region->Record.Text));
}

TAnswerField* TDexFilling::FieldOf(const TWinControl* control) const {
  for (const auto& item : items_)
    if (item->Control == control) return item->Field;
  return nullptr;
}

double TDexFilling::Score() {
  if (items_.empty()) return 0;
  int counted = 0;
  int right = 0;
  for (const auto& item : items_) {
    if (item->Field == nullptr) continue;
    // Runs before the Scored test, so unscored fields are checked too but do not count. With five
    // fields, one of them unscored and three of the rest right, the result is 3 / 4 = 0.75.
    const bool correct = item->Field->CheckAnswer();
    if (!item->Field->Scored()) continue;
    ++counted;
    right += correct;
  }
  SetState(esChecked);
  return counted == 0 ? 0.0 : double(right) / counted;
}

// The answers stand in the answer colour, also over fields a check marked
// wrong.
void TDexFilling::ShowAnswer() {
  for (const auto& item : items_) {
    if (item->Field == nullptr) continue;
    item->Field->ShowAnswer();
    item->Field->SetAnswerState(asAnswerShown);
  }
  SetHintsUsed(2);
  SetState(esAnswerShown);
}

void TDexFilling::Restart() {
  for (const auto& item : items_)
    if (item->Field != nullptr) item->Field->Clear();
  SetState(esDoing);
}

void TDexFilling::RevealHint() {
  if (HintsUsed() >= HintLimit() || focusedField_ == nullptr) return;
  TWinControl* field = focusedField_;
  if (TAnswerField* answer = FieldOf(field)) answer->ShowAnswer();
  SetHintsUsed(HintsUsed() + 1);
  // Comes last because the move changes focusedField_ through OnEnter. Repeated hints thus walk
  // from field to field.
  FocusNextField(field, 1);
}

std::optional<int> TDexFilling::BarTarget(const TMessage& message) const {
  int target = 0;
  int maximum = 0;
  if (!BarScrollTarget(Scrollbar(), message, scrollY_, ClientHeight(), target, maximum)) return std::nullopt;
  return target;
}

// The wheel scrolls the picture with or without a bar.
std::optional<int> TDexFilling::WheelTarget(const TMessage& message) const {
  return WheelScrollTarget(message.WParam, scrollY_);
}

void TDexFilling::Dispatch(TMessage& message) {
  switch (message.Msg) {
    case WM_KEYDOWN: {
      int target = 0;
      if (KeyScrollTarget(WORD(message.WParam), scrollY_, ClientHeight(), PictureHeight() - ClientHeight(),
                          target))
        ScrollTo(target);
      TScrolledExercise::Dispatch(message);
      return;
    }
    case WM_GETDLGCODE:
      // Without this a dialog would use the arrow keys to move between controls, and they would
      // not arrive here as WM_KEYDOWN.
      message.Result = DLGC_WANTARROWS;
      return;
    case WM_MOUSEMOVE:
      TScrolledExercise::Dispatch(message);
      PictureMouseMove(GET_X_LPARAM(message.LParam), GET_Y_LPARAM(message.LParam));
      return;
    case WM_LBUTTONDOWN:
      TScrolledExercise::Dispatch(message);
      PictureMouseDown(GET_X_LPARAM(message.LParam), GET_Y_LPARAM(message.LParam));
      return;
    case WM_LBUTTONUP:
      TScrolledExercise::Dispatch(message);
      PictureMouseUp(GET_X_LPARAM(message.LParam), GET_Y_LPARAM(message.LParam));
      return;
    case CM_FONTCHANGED:
      TScrolledExercise::Dispatch(message);
      for (const auto& item : items_)
        if (item->Record.Kind == FIELD_KIND_EDIT && item->Control != nullptr)
          item->Control->Font()->Assign(Font());
      return;
    default:
      TScrolledExercise::Dispatch(message);
  }
}
