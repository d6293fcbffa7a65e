/*
 * Edits one font record through a panel of lists, edits, pickers and check boxes, and keeps record
 * and controls in step. SetExLogFont pushes a record into the controls with loading_ set, so that
 * their events do not write back. User events run the other way, into rec_, and usually on to
 * Changed, which has the preview repainted and raises OnChanged. The constructor builds the
 * controls, binds their events, loads the default record and then lays the panel out. The face
 * list fills with its window, so CreateWnd looks the face up again.
 */
#include "ui/fontdlg/FontSelector.h"

#include <cmath>
#include <cstring>
#include <initializer_list>

#include "controls/scheme/ColorManager.h"
#include "controls/style/StylePainter.h"
#include "foundation/drawing/OwnedGdiObject.h"
#include "foundation/drawing/ScopedPen.h"
#include "foundation/drawing/Selection.h"
#include "foundation/widetext/FontToolW.h"
#include "platform/base/TextCodec.h"
#include "platform/base/TextEncodings.h"
#include "platform/vcl/controls/base/ControlMessages.h"
#include "platform/vcl/controls/lists/ListBox.h"
#include "platform/vcl/core/SysUtils.h"
#include "ui/fontdlg/FontTool.h"

namespace {

// Panel heights, each taking in the rows of the one before. The colour pickers end at 150 + 21 =
// 171, inside 180, and the shadow picker at 244 + 21 = 265, inside 274.
constexpr int kHeightFaces = 130;
constexpr int kHeightColors = 180;
constexpr int kHeightEffects = 274;

// The order is fixed: LoadStyle and StyleListClick translate between these indices and the weight
// and italic fields.
const char* const kStyles[] = {"Regular", "Bold", "Italic", "Bold Italic"};
// Plain decimal text, because LoadSize looks a size up by its std::to_string form.
const char* const kSizes[] = {"8",  "9",  "10", "11", "12", "14", "16", "18", "20", "22",
                              "24", "26", "28", "32", "36", "48", "56", "64", "72", "96"};
constexpr int kUnderlineTypes = 14;

// The first item that begins with prefix, letter case ignored; -1 for none.
int FindPrefix(const TStrings& items, const std::string& prefix) {
  for (int i = 0; i < items.Count(); ++i) {
    const std::string item = items.Strings(i);
    // The length test comes first, so a shorter item cannot match. An empty prefix matches the
    // first item, which is why FaceEditChange turns empty text away beforehand.
    if (item.size() >= prefix.size() && SameText(std::string_view(item).substr(0, prefix.size()), prefix))
      return i;
  }
  return -1;
}

std::string FaceName(const LOGFONTA& font) {
  // The field may be filled to its last byte without a terminator, so the length is bounded by
  // LF_FACESIZE.
  return std::string(font.lfFaceName, strnlen(font.lfFaceName, LF_FACESIZE));
}

void SetFaceName(LOGFONTA& font, const std::string& name) {
  // Clearing the whole field and copying at most LF_FACESIZE - 1 bytes keeps the name terminated:
  // 40 characters are cut to 31.
  std::memset(font.lfFaceName, 0, LF_FACESIZE);
  std::memcpy(font.lfFaceName, name.data(), std::min<std::size_t>(name.size(), LF_FACESIZE - 1));
}

std::string SelectedText(TListBox* list) {
  // Without a selection the index is -1 and the answer is an empty string.
  const int index = list->ItemIndex();
  return index >= 0 ? Trim(list->Items()->Strings(index)) : std::string();
}

void SetVisibleAll(std::initializer_list<TControl*> controls, bool visible) {
  for (TControl* control : controls) control->SetVisible(visible);
}

void SetEnabledAll(std::initializer_list<TControl*> controls, bool enabled) {
  for (TControl* control : controls) control->SetEnabled(enabled);
}

}  // namespace

// The negative sign asks GDI for character height rather than cell height. Floating point keeps
// the fraction for rounding: 11 points give 14.67 and so -15, where integer division would stop at
// 14.
LONG FontHeightOfPoints(LONG points) { return -LONG(std::lrint(double(points) * 96 / 72)); }

TExLogFont DefaultExLogFont() {
  TExLogFont rec{};
  rec.LogFont.lfHeight = -13;
  rec.LogFont.lfWeight = FW_NORMAL;
  rec.LogFont.lfQuality = PROOF_QUALITY;
  SetFaceName(rec.LogFont, "Arial");
  rec.ShadowColor = 0xC0C0C0;
  rec.Scale = 100;
  return rec;
}

// Only a reference to the look is kept, so that object must outlive the panel.
TFontSelector::TFontSelector(TComponent* owner, const TFontSelectorLook& look)
    : TCustomControl256(owner), look_(look) {
  // A provisional size; Relayout at the end sets the height the options need.
  TCustomControl256::SetBounds(0, 0, kWidth, layoutHeight_);
  BuildFaceColumn();
  BuildStyleAndSize();
  BuildColorRow();
  BuildEffects();
  BindEvents();
  // Needs all the controls in place, since loading the record writes to nearly every one of them.
  ResetFont();
  Relayout();
}

// ---- Building the controls

TCustomLabel* TFontSelector::AddLabel(const TCaptionPlace& place) {
  return AddCaptionLabel(this, place, look_.Wide, true);
}

TAdvListBox* TFontSelector::AddList(int left, int top, int width, int height) {
  auto list = PlaceControl<TAdvListBox>(this, this, left, top, width, height);
  list->SetTabStop(true);
  return list;
}

// The member pointer lets one handler serve four pickers, each writing its own colour field of
// rec_.
TColorControl* TFontSelector::AddColor(int left, int top, int width, int height,
                                       COLORREF TExLogFont::*field) {
  auto picker = PlaceControl<TColorControl>(this, this, left, top, width, height);
  picker->OnClick = Handler([this, picker, field] {
    rec_.*field = picker->SelColor();
    Changed();
  });
  return picker;
}

TCheckBox256* TFontSelector::AddCheck(const TCaptionPlace& place) {
  return AddCaptionCheck(this, place, look_.Wide);
}

TAdvSpinEdit* TFontSelector::AddSpin(const char* unit, int min, int max, int step, int left, int top,
                                     int width, int height) {
  auto spin = PlaceControl<TAdvSpinEdit>(this, this, left, top, width, height);
  spin->SetUnitText(unit);
  spin->SetMin(float(min));
  spin->SetMax(float(max));
  spin->SetIncreasement(float(step));
  return spin;
}

void TFontSelector::BuildFaceColumn() {
  TCustomLabel* faceLabel = AddLabel(look_.FaceLabel);
  faceEdit_ = PlaceControl<TEdit256>(this, this, 4, 18, 217, 21);
  faceLabel->SetFocusControl(faceEdit_);
  fontList_ = PlaceControl<TAdvFontList>(this, this, 16, 42, 189, 85);
  fontList_->SetTabStop(true);
  fontList_->SetScrollbar(PlaceControl<TAdvScrollbar>(this, this, 219, 44, 16, 81));
}

void TFontSelector::BuildStyleAndSize() {
  TCustomLabel* styleLabel = AddLabel(look_.StyleLabel);
  styleEdit_ = PlaceControl<TEdit256>(this, this, 224, 18, 77, 21);
  styleLabel->SetFocusControl(styleEdit_);
  // The edit only mirrors the style list; up and down keys pressed in it still reach the list
  // through ListKey.
  styleEdit_->SetReadOnly(true);
  styleList_ = AddList(232, 42, 69, 85);
  for (const char* style : kStyles) styleList_->Items()->Add(style);
  TCustomLabel* sizeLabel = AddLabel(look_.SizeLabel);
  sizeEdit_ = PlaceControl<TNumEdit256>(this, this, 304, 18, 69, 21);
  sizeLabel->SetFocusControl(sizeEdit_);
  sizeEdit_->SetMin(kMinPoints);
  sizeEdit_->SetMax(kMaxPoints);
  sizeList_ = AddList(312, 42, 45, 85);
  sizeList_->SetScrollbar(PlaceControl<TAdvScrollbar>(this, this, 355, 44, 16, 81));
  for (const char* size : kSizes) sizeList_->Items()->Add(size);
}

void TFontSelector::BuildColorRow() {
  fontColorLabel_ = AddLabel(look_.ColorLabel);
  fontColor_ = AddColor(16, 150, 100, 21, &TExLogFont::Color);
  fontColor_->SetStyle(ccsDropdown);
  underlineStyleLabel_ = AddLabel(look_.UnderlineLabel);
  underlineStyle_ = PlaceControl<TAdvComboBox>(this, this, 124, 150, 137, 21);
  underlineStyle_->SetTabStop(true);
  underlineStyleLabel_->SetFocusControl(underlineStyle_);
  // Item 0 means no underline and items 1 to 14 follow in order, so the item index is the
  // lfUnderline value itself and needs no table.
  underlineStyle_->Items()->Add(look_.NoUnderline);
  for (int type = 1; type <= kUnderlineTypes; ++type) underlineStyle_->Items()->Add(std::to_string(type));
  underlineStyle_->SetListHeight(160);
  underlineStyle_->SetOnDrawItem(
      [this](TPersistent* sender, int index, const RECT& rect, TOwnerDrawState state) {
        DrawUnderlineItem(sender, index, rect, state);
      });
  underlineStyle_->SetItemHeight(16);
  underlineColorLabel_ = AddLabel(look_.UnderlineColorLabel);
  underlineColor_ = AddColor(272, 150, 100, 21, &TExLogFont::UnderlineColor);
  underlineColor_->SetStyle(ccsDropdown);
}

void TFontSelector::BuildEffects() {
  effectsLabel_ = AddLabel(look_.EffectsLabel);
  // The label gets a bold style of its own, which is why CM_FONTCHANGED later copies only the font
  // name to it.
  effectsLabel_->Font()->SetStyle(TFontStyles{fsBold});
  effectsBevel_ = PlaceControl<TAdvBevel>(this, this, look_.EffectsBevelLeft, 170, 333, 13);
  effectsBevel_->SetShape(bsBottomLine);
  strikeOut_ = AddCheck(look_.Strike);
  doubleStrikeOut_ = AddCheck(look_.DoubleStrike);
  superscript_ = AddCheck(look_.Superscript);
  subscript_ = AddCheck(look_.Subscript);
  hotLink_ = AddCheck(look_.HotLink);
  // Hidden until Relayout finds both foEffects and foHotLink in the options.
  hotLink_->SetVisible(false);
  strikeColorLabel_ = AddLabel(look_.StrikeColorLabel);
  strikeColor_ = AddColor(look_.StrikeColorLeft, 189, 77, 20, &TExLogFont::StrikeColor);
  shadow_ = AddCheck(look_.Shadow);
  shadowColorLabel_ = AddLabel(look_.ShadowColorLabel);
  shadowColor_ = AddColor(160, 244, 61, 21, &TExLogFont::ShadowColor);
  offsetLabel_ = AddLabel(look_.OffsetLabel);
  // The range starts at 1 because an offset of 0 in the record means no shadow, and the check box
  // expresses that.
  shadowOffset_ = AddSpin("pixels", 1, kMaxShadowOffset, 1, 224, 244, 61, 21);
  shadowOffset_->SetValue(1);
  offsetLabel_->SetFocusControl(shadowOffset_);
  scaleLabel_ = AddLabel(look_.ScaleLabel);
  scale_ = AddSpin("%", kMinScale, kMaxScale, 5, 312, 211, look_.ScaleWidth, 21);
  scale_->SetValue(100);
  scaleLabel_->SetFocusControl(scale_);
}

TNotifyEvent TFontSelector::Handler(std::function<void()> action) {
  return [this, action = std::move(action)](TPersistent*) {
    // The flag is read when the event fires, not when it is bound, so handlers bound once in the
    // constructor also stay quiet during later loads.
    if (!loading_) action();
  };
}

void TFontSelector::BindEvents() {
  faceEdit_->OnChange = Handler([this] { FaceEditChange(); });
  // The key handlers go without the loading_ test: they write nothing to the record themselves and
  // only pass arrow keys on.
  faceEdit_->OnKeyDown = [this](TPersistent*, WORD& key, TShiftState) { ListKey(key, fontList_); };
  styleEdit_->OnKeyDown = [this](TPersistent*, WORD& key, TShiftState) { ListKey(key, styleList_); };
  sizeEdit_->OnKeyDown = [this](TPersistent*, WORD& key, TShiftState) { ListKey(key, sizeList_); };
  fontList_->OnClick = Handler([this] { FontListClick(); });
  styleList_->OnClick = Handler([this] { StyleListClick(); });
  // Typing moves only the selection in the size list, and the record takes the number on exit. The
  // "1" on the way to "12" is therefore not applied as a size.
  sizeEdit_->OnChange = Handler([this] { SizeEditChange(); });
  sizeEdit_->OnExit = Handler([this] { TakeTypedSize(); });
  sizeList_->OnClick = Handler([this] { SizeListClick(); });
  underlineStyle_->OnClick = Handler([this] { UnderlineClick(); });
  strikeOut_->OnClick = Handler([this] { StrikeClick(strikeOut_, doubleStrikeOut_, kStrikeSingle); });
  doubleStrikeOut_->OnClick = Handler([this] { StrikeClick(doubleStrikeOut_, strikeOut_, kStrikeDouble); });
  superscript_->OnClick = Handler([this] { PositionClick(superscript_, subscript_, 1); });
  subscript_->OnClick = Handler([this] { PositionClick(subscript_, superscript_, -1); });
  shadow_->OnClick = Handler([this] { ShadowClick(); });
  shadowOffset_->OnChange = Handler([this] {
    rec_.ShadowOffset = LONG(shadowOffset_->GetValue());
    Changed();
  });
  scale_->OnChange = Handler([this] {
    rec_.Scale = LONG(scale_->GetValue());
    Changed();
  });
  // Changes the record alone: no repaint is asked for and OnChanged is not raised.
  hotLink_->OnClick = Handler([this] { rec_.HotLink = hotLink_->Checked() ? 1 : 0; });
}

void TFontSelector::CreateWnd() {
  TCustomControl256::CreateWnd();
  // The face list fills with its window: find the record's face in it.
  fontList_->HandleNeeded();
  // Repeats the search made by SetExLogFont, which could find nothing while the list was still
  // empty.
  SelectFace(FaceName(rec_.LogFont), true);
  // Reaches ColorChanged through Dispatch, so the controls receive the colour scheme as soon as
  // the window exists.
  Perform(CM_COLORCHANGED);
  Changed();
}

// ---- Options, size and layout

void TFontSelector::SetOptions(TFontSelectorOptions options) {
  if (options_ == options) return;
  options_ = options;
  Relayout();
}

void TFontSelector::Relayout() {
  // Shadow, scale and hot link need foEffects as well as their own option. With foUnderline alone
  // the height is 180; with foShadow alone it is 130 and the shadow controls stay hidden.
  const bool effects = options_.Contains(foEffects);
  const bool colors = options_.Contains(foColor) || options_.Contains(foUnderline);
  layoutHeight_ = effects ? kHeightEffects : colors ? kHeightColors : kHeightFaces;
  SetVisibleAll({fontColorLabel_, fontColor_}, options_.Contains(foColor));
  SetVisibleAll({underlineStyleLabel_, underlineStyle_, underlineColorLabel_, underlineColor_},
                options_.Contains(foUnderline));
  SetVisibleAll({effectsLabel_, effectsBevel_, strikeOut_, doubleStrikeOut_, superscript_, subscript_,
                 strikeColorLabel_, strikeColor_},
                effects);
  hotLink_->SetVisible(effects && options_.Contains(foHotLink));
  SetVisibleAll({shadow_, shadowColorLabel_, shadowColor_, offsetLabel_, shadowOffset_},
                effects && options_.Contains(foShadow));
  SetVisibleAll({scaleLabel_, scale_}, effects && options_.Contains(foScale));
  // layoutHeight_ must be set by now, because the SetBounds override takes the height from it and
  // ignores the argument.
  SetBounds(Left(), Top(), kWidth, layoutHeight_);
}

void TFontSelector::SetBounds(int left, int top, int, int) {
  TCustomControl256::SetBounds(left, top, kWidth, layoutHeight_);
}

// ---- The record

void TFontSelector::SetExLogFont(const TExLogFont& rec) {
  // The setters below can raise change events. Without the flag, handlers would write values of a
  // half-loaded panel back into rec_.
  loading_ = true;
  rec_ = rec;
  // A positive height is the cell height: its size counts as well.
  const double points = std::abs(double(rec.LogFont.lfHeight) / 96 * 72);
  // A height of -13 gives 9.75 and so 10 points; -300 gives 225, held to 128. A height of 0 gives
  // size 0.
  fontSize_ = LONG(std::lrint(std::min(points, double(kMaxPoints))));
  // Written back so that record and point size agree: -14 stands for 10.5 points, becomes 10, and
  // leaves a height of -13.
  rec_.LogFont.lfHeight = FontHeightOfPoints(fontSize_);
  rec_.Scale = std::clamp(rec_.Scale, -kMaxScale, kMaxScale);
  // Limited in both directions, so -9 becomes -5 and the sign is kept.
  rec_.ShadowOffset = std::clamp(rec_.ShadowOffset, -kMaxShadowOffset, kMaxShadowOffset);
  const std::string face = FaceName(rec_.LogFont);
  faceEdit_->SetText(face);
  SelectFace(face, true);
  LoadSize();
  fontColor_->SetSelColor(rec_.Color);
  shadowColor_->SetSelColor(rec_.ShadowColor);
  // A record without a shadow leaves the last offset in the spin edit, where ShadowClick finds it
  // when the box is checked again.
  if (rec_.ShadowOffset > 0) shadowOffset_->SetValue(rec_.ShadowOffset);
  shadow_->SetChecked(rec_.ShadowOffset > 0);
  LoadStyle();
  underlineStyle_->SetItemIndex(rec_.LogFont.lfUnderline);
  underlineColor_->SetSelColor(rec_.UnderlineColor);
  strikeOut_->SetChecked(rec_.LogFont.lfStrikeOut == kStrikeSingle);
  doubleStrikeOut_->SetChecked(rec_.LogFont.lfStrikeOut == kStrikeDouble);
  strikeColor_->SetSelColor(rec_.StrikeColor);
  superscript_->SetChecked(rec_.VertPos > 0);
  subscript_->SetChecked(rec_.VertPos < 0);
  scale_->SetValue(rec_.Scale);
  hotLink_->SetChecked(rec_.HotLink != 0);
  loading_ = false;
  // Runs after the check boxes are loaded, since it reads their state. The single Changed that
  // follows reports the whole load as one change.
  UpdateEnables();
  Changed();
}

void TFontSelector::SelectFace(const std::string& prefix, bool scrollToTop) {
  const int index = FindPrefix(*fontList_->Items(), prefix);
  // A face missing from the list leaves the current selection as it is; the record still holds the
  // name.
  if (index < 0) return;
  fontList_->SetItemIndex(index);
  if (scrollToTop) fontList_->SetTopIndex(index);
}

void TFontSelector::LoadStyle() {
  // Weights below FW_BOLD show as not bold. A weight of 600 reads as Regular or Italic, yet stays
  // in the record until a style is clicked.
  const bool bold = rec_.LogFont.lfWeight >= FW_BOLD;
  const bool italic = rec_.LogFont.lfItalic != 0;
  const int index = bold && italic ? 3 : bold ? 1 : italic ? 2 : 0;
  styleList_->SetItemIndex(index);
  styleEdit_->SetText(kStyles[index]);
}

void TFontSelector::LoadSize() {
  // The edit takes any loaded size, while the list shows a selection only for sizes it holds: 13
  // points leave it with none.
  sizeEdit_->SetValue(fontSize_);
  // The entry of exactly this size: 6 points must not pick 64.
  sizeList_->SetItemIndex(sizeList_->Items()->IndexOf(std::to_string(fontSize_)));
}

void TFontSelector::SetFontSize(LONG points) {
  // Keeps size and height paired after an edit. No limit is applied here; both callers pass the
  // value read from the size edit.
  fontSize_ = points;
  rec_.LogFont.lfHeight = FontHeightOfPoints(points);
}

void TFontSelector::UpdateEnables() {
  // Strike and shadow follow the check boxes but underline follows the record, so UnderlineClick
  // must store lfUnderline before it calls this.
  const bool strike = strikeOut_->Checked() || doubleStrikeOut_->Checked();
  strikeColorLabel_->SetEnabled(strike);
  strikeColor_->SetEnabled(strike);
  const bool underline = rec_.LogFont.lfUnderline > 0;
  underlineColorLabel_->SetEnabled(underline);
  underlineColor_->SetEnabled(underline);
  underlineColor_->SetSelColor(rec_.UnderlineColor);
  SetEnabledAll({shadowColorLabel_, offsetLabel_, shadowColor_, shadowOffset_}, shadow_->Checked());
}

void TFontSelector::Changed() {
  // Only marks the box for repainting; PaintPreview reads rec_ later, when the paint arrives.
  // Handlers therefore update the record before they call Changed.
  if (previewWin_ != nullptr) previewWin_->Invalidate();
  if (OnChanged) OnChanged(this);
}

// ---- Control events

void TFontSelector::FaceEditChange() {
  const std::string typed = faceEdit_->Text();
  // An empty prefix would match the first face, so clearing the edit would otherwise switch the
  // font.
  if (typed.empty()) return;
  const int index = FindPrefix(*fontList_->Items(), typed);
  if (index < 0) return;
  fontList_->SetItemIndex(index);
  // The record gets the full name from the list, not the typed part: "ari" stores "Arial" if that
  // is the first match. Text without a match leaves the record alone.
  SetFaceName(rec_.LogFont, fontList_->Items()->Strings(index));
  Changed();
}

void TFontSelector::ListKey(WORD& key, TAdvCustomListBox* list) {
  if (key != VK_UP && key != VK_DOWN) return;
  // The list handles the key as if it had the focus, so its selection moves while the user stays
  // in the edit.
  list->Perform(WM_KEYDOWN, key, 0);
  // Zero marks the key as used, which keeps the edit from moving its caret too.
  key = 0;
}

void TFontSelector::FontListClick() {
  const int index = fontList_->ItemIndex();
  if (index < 0) return;
  const std::string face = fontList_->Items()->Strings(index);
  // Otherwise the new text would run FaceEditChange, which would search by prefix again and report
  // the same change a second time.
  loading_ = true;
  faceEdit_->SetText(face);
  loading_ = false;
  SetFaceName(rec_.LogFont, face);
  Changed();
}

void TFontSelector::StyleListClick() {
  const int index = styleList_->ItemIndex();
  if (index < 0) return;
  // The reverse of the mapping in LoadStyle: index 3 sets both bold and italic, index 0 neither.
  rec_.LogFont.lfWeight = (index == 1 || index == 3) ? FW_BOLD : FW_NORMAL;
  rec_.LogFont.lfItalic = (index == 2 || index == 3) ? 1 : 0;
  styleEdit_->SetText(kStyles[index]);
  Changed();
}

void TFontSelector::SizeEditChange() {
  const std::string text = sizeEdit_->GetCleanText();
  // Also ends the echo from SizeListClick: when the list has set the text, both already agree and
  // the selection is left alone.
  if (SelectedText(sizeList_) == text) return;
  sizeList_->SetItemIndex(sizeList_->Items()->IndexOf(text));
}

void TFontSelector::TakeTypedSize() {
  const LONG value = LONG(sizeEdit_->GetValue());
  // Leaving the edit without a new number reports no change, and a second call after the exit
  // event does nothing.
  if (value == fontSize_) return;
  SetFontSize(value);
  Changed();
}

void TFontSelector::SizeListClick() {
  if (sizeList_->ItemIndex() < 0) return;
  const std::string text = SelectedText(sizeList_);
  if (sizeEdit_->GetCleanText() != text) sizeEdit_->SetText(text);
  // Read back from the edit as a number, so the list and typed sizes take the same route into the
  // record.
  SetFontSize(LONG(sizeEdit_->GetValue()));
  Changed();
}

void TFontSelector::UnderlineClick() {
  // No selection is -1, which as a BYTE would become 255; the lower bound turns it into 0, no
  // underline.
  rec_.LogFont.lfUnderline = BYTE(std::max(0, underlineStyle_->ItemIndex()));
  UpdateEnables();
  Changed();
}

void TFontSelector::StrikeClick(TCheckBox256* box, TCheckBox256* other, BYTE type) {
  if (box->Checked()) {
    // The two boxes exclude each other, though both may be off. If clearing the partner raises its
    // click, that call stores kStrikeNone, so the type has to be written afterwards.
    other->SetChecked(false);
    rec_.LogFont.lfStrikeOut = type;
  } else {
    rec_.LogFont.lfStrikeOut = kStrikeNone;
  }
  UpdateEnables();
  Changed();
}

void TFontSelector::PositionClick(TCheckBox256* box, TCheckBox256* other, LONG position) {
  if (box->Checked()) {
    // Same order as in StrikeClick: a click raised by the partner would reset VertPos to 0, so the
    // position is stored after it. The sign carries the meaning, 1 for superscript and -1 for
    // subscript.
    other->SetChecked(false);
    rec_.VertPos = position;
  } else {
    rec_.VertPos = 0;
  }
  Changed();
}

void TFontSelector::ShadowClick() {
  UpdateEnables();
  if (shadow_->Checked()) {
    const LONG offset = LONG(shadowOffset_->GetValue());
    // An offset of 0 would mean no shadow although the box is checked, so 1 takes its place.
    rec_.ShadowOffset = offset > 0 ? offset : 1;
    // The record already holds the offset; muting the spin edit leaves one Changed at the end
    // instead of two.
    loading_ = true;
    shadowOffset_->SetValue(rec_.ShadowOffset);
    loading_ = false;
  } else {
    // The spin edit keeps its number. An offset of 3 becomes 0 in the record when the box is
    // cleared and 3 again when it is checked.
    rec_.ShadowOffset = 0;
  }
  Changed();
}

void TFontSelector::DrawUnderlineItem(TPersistent* sender, int index, const RECT& rect,
                                      TOwnerDrawState state) {
  auto control = dynamic_cast<TCustomControl*>(sender);
  // A sender that is not a custom control offers no canvas here, so nothing is drawn.
  if (control == nullptr) return;
  const HDC dc = control->Canvas()->Handle();
  const bool selected = state.Contains(odSelected);
  FillRectColor(dc, rect, selected ? clHighlight : clWindow);
  const COLORREF ink = selected ? RGB(255, 255, 255) : RGB(0, 0, 0);
  if (index == 0) {
    RECT box = rect;
    SetBkMode(dc, TRANSPARENT);
    SetTextColor(dc, ink);
    // The caption is converted from UTF-8 and drawn with the wide call, whatever the system code
    // page is.
    const std::u16string none = Utf8ToUtf16(look_.NoUnderline);
    DrawTextW(dc, none.c_str(), int(none.size()), &box, DT_CENTER | DT_VCENTER | DT_SINGLELINE);
  } else {
    // From index 1 on, a sample of the line replaces the number held as the item's text.
    DrawLineStyleSampleA(dc, rect, WORD(index), ink);
  }
}

// ---- Preview, description, colours

void TFontSelector::SetPreviewWin(TPaintBox* box) {
  // The old box may live on; without this its paint handler would keep calling this selector.
  if (previewWin_ != nullptr) previewWin_->OnPaint = nullptr;
  previewWin_ = box;
  if (box == nullptr) return;
  // Has the box report its destruction, upon which Notification clears previewWin_ and Changed
  // stops touching it.
  box->FreeNotification(this);
  box->OnPaint = [this](TPersistent*) { PaintPreview(); };
  Changed();
}

void TFontSelector::Notification(TComponent* component, TOperation operation) {
  TCustomControl256::Notification(component, operation);
  if (operation == opRemove && component == previewWin_) previewWin_ = nullptr;
}

std::string TFontSelector::DisplayText() const {
  // Undoes the widening in SetDisplayText by keeping the low byte of each unit. Units above 255 in
  // a wide panel do not come through; DisplayTextW keeps them whole.
  return std::string(displayText_.begin(), displayText_.end());
}

void TFontSelector::SetDisplayText(const std::string& text) {
  displayText_ = WidenBytes(std::string_view(text).substr(0, kMaxDisplayText));
  if (previewWin_ != nullptr) previewWin_->Invalidate();
}

void TFontSelector::SetDisplayTextW(const std::u16string& text) {
  // Narrowing comes before the cut, so in an 8-bit panel the limit of 200 counts bytes of the code
  // page.
  if (!look_.Wide) return SetDisplayText(AnsiTextCodec().Narrow(text));
  displayText_ = text.substr(0, kMaxDisplayText);
  if (previewWin_ != nullptr) previewWin_->Invalidate();
}

void TFontSelector::PaintPreview() {
  const HDC dc = previewWin_->Canvas()->Handle();
  const int width = previewWin_->ClientWidth();
  const int height = previewWin_->ClientHeight();
  const TPaletteSelection selectedPalette(dc, PaletteHandle(), TRUE, TRealize::Yes);
  FillRectColor(dc, {0, 0, width, height}, previewWin_->Color());
  {
    // The inner block sets the order of release: the selection is declared after the font and ends
    // first, so the font is out of the device context when it is deleted.
    const TOwnedFont font(look_.Wide ? CreateFontFromRec(dc, rec_, fontSize_)
                                     : CreateFontFromRecA(dc, rec_, fontSize_));
    const TSelection selected(dc, font.get());
    // The baseline sits a quarter of the height above the bottom: 60 in a box 80 pixels high.
    DrawSample(dc, width, height - height / 4);
  }
}

void TFontSelector::DrawSample(HDC dc, int width, int y) {
  const std::u16string text = displayText_.empty() ? WidenBytes(FaceName(rec_.LogFont)) : displayText_;
  // Made one byte per unit, so count is the length of both forms.
  const std::string bytes(text.begin(), text.end());
  const WCHAR* wide = text.c_str();
  const int count = int(text.size());
  SIZE extent{};
  if (look_.Wide)
    GetTextExtentPoint32W(dc, wide, count, &extent);
  else
    GetTextExtentPoint32A(dc, bytes.data(), count, &extent);
  // The left edge of the centred text. In a box 300 wide, a sample of 100 starts at 100, and the
  // guide lines run from 0 to 96 and from 204 to 300.
  const int cx = width / 2 - extent.cx / 2;
  {
    // Scoped so that the former pen is back before the text and its decorations are drawn.
    const TScopedPen guide(dc, ColorToRGB(ShadColor()));
    MoveToEx(dc, 0, y, nullptr);
    LineTo(dc, cx - 4, y);
    MoveToEx(dc, cx + extent.cx + 4, y, nullptr);
    LineTo(dc, width, y);
  }
  TEXTMETRICA metrics{};
  GetTextMetricsA(dc, &metrics);
  // Downward is positive, so a superscript moves up by half the ascent, 10 pixels for an ascent of
  // 20. The guide lines stay at y and make the shift visible.
  const int shift = rec_.VertPos > 0 ? -(metrics.tmAscent / 2) : rec_.VertPos < 0 ? metrics.tmAscent / 2 : 0;
  SetBkMode(dc, TRANSPARENT);
  // With this alignment x is the middle of the text and y its baseline, which is why the calls
  // below pass width / 2 and not cx.
  const UINT oldAlign = SetTextAlign(dc, TA_BASELINE | TA_CENTER);
  const auto textOut = [&](int x, int top, COLORREF underline, COLORREF strike) {
    const WORD underlineType = rec_.LogFont.lfUnderline;
    const WORD strikeType = rec_.LogFont.lfStrikeOut;
    if (look_.Wide)
      DecoratedTextOutW(dc, x, top, wide, count, underlineType, underline, strikeType, strike);
    else
      DecoratedTextOutA(dc, x, top, bytes.data(), count, underlineType, underline, strikeType, strike);
  };
  // Drawn first so that the text covers it. The offset applies to both axes, a negative one moving
  // up and left, and the shadow's lines take the shadow colour as well.
  if (rec_.ShadowOffset != 0) {
    SetTextColor(dc, rec_.ShadowColor);
    textOut(width / 2 + rec_.ShadowOffset, y + rec_.ShadowOffset + shift, rec_.ShadowColor, rec_.ShadowColor);
  }
  SetTextColor(dc, rec_.Color);
  textOut(width / 2, y + shift, rec_.UnderlineColor, rec_.StrikeColor);
  SetTextAlign(dc, oldAlign);
}

std::string TFontSelector::GetDescription() {
  // The font type is asked for only when a face is selected.
  if (fontList_->ItemIndex() < 0) return {};
  switch (fontList_->GetSelectedFontType()) {
    // The whole value is compared, so a combination of type flags falls to the unknown text.
    case RASTER_FONTTYPE:
      return look_.RasterFace;
    case DEVICE_FONTTYPE:
    case TRUETYPE_FONTTYPE:
      return look_.ScalableFace;
    default:
      return look_.UnknownFace;
  }
}

void TFontSelector::SetPaletteStyle(HPALETTE palette, TColorStyle style) {
  for (TColorControl* picker : {fontColor_, underlineColor_, strikeColor_, shadowColor_})
    picker->SetPaletteStyle(palette, style);
}

void TFontSelector::ColorChanged() {
  TColorScheme scheme{PaletteHandle(), BackColor(),      HighColor(),
                      ShadColor(),     GradientColor1(), GradientColor2()};
  // Walks the components this panel owns and passes the scheme on, leaving out any TColorManager
  // among them.
  for (int i = 0; i < ComponentCount(); ++i)
    if (dynamic_cast<TColorManager*>(Components(i)) == nullptr) SendColorScheme(Components(i), scheme);
  AdjustFontColors(this, BackColor());
}

void TFontSelector::Dispatch(TMessage& message) {
  switch (message.Msg) {
    case CM_COLORCHANGED:
      // The base class goes first, so ColorChanged reads the colours after it has dealt with the
      // message.
      TCustomControl256::Dispatch(message);
      ColorChanged();
      return;
    case CM_FONTCHANGED:
      TCustomControl256::Dispatch(message);
      // Only the name is copied, which keeps the label bold.
      effectsLabel_->Font()->SetName(Font()->Name());
      return;
    case WM_ERASEBKGND: {
      const HDC dc = HDC(message.WParam);
      const TPaletteSelection selectedPalette(dc, PaletteHandle(), TRUE, TRealize::Yes);
      FillRectColor(dc, ClientRect(), BackColor());
      // Tells Windows that the background is done. The base class is not called, since the fill
      // above already covers the client area.
      message.Result = 1;
      return;
    }
    default:
      TCustomControl256::Dispatch(message);
  }
}
