/*
 * Shows a font dialog and carries the choice between three forms: the component's TFont, the
 * LOGFONTW record of the ChooseFontW call, and the form's TFontChoice. Execute fills a record and
 * calls ChooseFontW, which runs the form modally and writes the result back only after OK. Inside
 * the form the controls hold the working state: Current reads them afresh for each sample painting
 * and for the final checks, and Accept stores the result once those pass. Sizes travel as whole
 * points and become pixel heights at 96 dpi in the record.
 */
#include "platform/vcl/dialogs/FontDialog.h"

#include <algorithm>
#include <cstdlib>
#include <set>

#include "platform/base/TextCodec.h"
#include "platform/text/Text.h"
#include "platform/vcl/controls/base/PlaceControl.h"
#include "platform/vcl/controls/text/Label.h"
#include "platform/vcl/core/SysUtils.h"
#include "platform/vcl/dialogs/OwnedModal.h"
#include "platform/windows/WinUser.h"

namespace {

constexpr int kClientWidth = 432;
constexpr int kClientHeight = 234;
constexpr int kScreenDpi = 96;
constexpr int kPointsPerInch = 72;
constexpr int kSizes[] = {8, 9, 10, 11, 12, 14, 16, 18, 20, 22, 24, 26, 28, 36, 48, 72};
// Sizes from a caller or typed are held to this many points, so that their
// heights and tenths of a point stay far inside an int.
constexpr int kMaxPoints = 1638;
// Regular, Italic, Bold, Bold Italic: bit 0 italic, bit 1 bold.
const char* const kStyles[] = {"Regular", "Italic", "Bold", "Bold Italic"};
constexpr char16_t kSampleText[] = u"AaBbYyZz";
constexpr char16_t kNoSuchFace[] = u"There is no font with that name.\nChoose a font from the list of fonts.";
constexpr char16_t kSizeNotNumber[] = u"Size must be a number.";

TLabel* PlaceLabel(TWinControl* parent, const char* caption, int left, int top, TWinControl* focus) {
  auto label = PlaceControl<TLabel>(parent, parent, left, top, 100, 14);
  label->SetCaption(caption);
  label->SetFocusControl(focus);
  return label;
}

// value x num / den, rounded half away from zero.
int MulDiv(int value, int num, int den) {
  // The product is formed in 64 bits so that it cannot overflow. For 8 points, 8 x 96 = 768, plus
  // 36 is 804, and 804 / 72 gives 11 pixels.
  const long long product = static_cast<long long>(value) * num;
  return int((product >= 0 ? product + den / 2 : product - den / 2) / den);
}

std::string Narrow(const std::u16string& text) { return AnsiTextCodec().Narrow(text); }
std::u16string Widen(const std::string& text) { return AnsiTextCodec().Widen(text); }

int CallbackAddFace(const LOGFONTW* font, const TEXTMETRICW*, DWORD fontType, LPARAM data) {
  auto& faces = *reinterpret_cast<std::pair<std::set<std::u16string>, bool>*>(data);
  // Raster fonts are passed over when the flag in the pair is set. Returning 1 keeps the
  // enumeration going, and the set keeps a face once however often it is reported.
  if (faces.second && (fontType & RASTER_FONTTYPE) != 0) return 1;
  faces.first.insert(std::u16string(reinterpret_cast<const char16_t*>(font->lfFaceName)));
  return 1;
}

// The result indexes kStyles and the style list alike, and Current takes the same two bits apart
// again, so the order of the list must not change.
int StyleIndex(bool bold, bool italic) { return (bold ? 2 : 0) + (italic ? 1 : 0); }

// Whole points from a font height: a negative height is the character
// height, a positive one the cell's, both read at the screen's resolution.
int PointsOfHeight(LONG height) {
  // Widening before std::abs keeps the lowest LONG from overflowing. A height of -11 gives (792 +
  // 48) / 96 = 8 points, so the 8 points that became 11 pixels come back unchanged.
  const long long points =
      (std::abs(static_cast<long long>(height)) * kPointsPerInch + kScreenDpi / 2) / kScreenDpi;
  return int(std::min<long long>(points, kMaxPoints));
}

// A size as typed: digits only, held to the largest size.
int PointsOfText(const std::string& typed) {
  int points = 0;
  for (const char digit : typed) {
    if (digit < '0' || digit > '9') return 0;
    // Holding the value at every digit, not just at the end, keeps a long run of digits from
    // overflowing: "99999" goes 9, 99, 999, 1638, 1638. Empty text, like text with a non-digit,
    // yields 0, which Accept refuses.
    points = std::min(points * 10 + (digit - '0'), kMaxPoints);
  }
  return points;
}

// A caller's face name stops at its NUL or at the end of its array.
std::u16string FaceOf(const WCHAR (&face)[LF_FACESIZE]) {
  return std::u16string(reinterpret_cast<const char16_t*>(face),
                        std::find(std::begin(face), std::end(face), WCHAR(0)) - std::begin(face));
}

TFontChoice ChoiceOf(const LOGFONTW& font) {
  TFontChoice choice;
  choice.Face = FaceOf(font.lfFaceName);
  choice.Size = PointsOfHeight(font.lfHeight);
  // The dialog knows two weights only, so anything lighter than FW_BOLD starts as not bold and is
  // handed back as FW_NORMAL.
  choice.Bold = font.lfWeight >= FW_BOLD;
  choice.Italic = font.lfItalic != 0;
  choice.Underline = font.lfUnderline != 0;
  choice.StrikeOut = font.lfStrikeOut != 0;
  return choice;
}

void HandBack(const TFontChoice& choice, DWORD flags, CHOOSEFONTW& choose) {
  LOGFONTW& font = *choose.lpLogFont;
  // Clearing the whole array first, then copying at most LF_FACESIZE - 1 characters, leaves the
  // name NUL-ended and no remains of a longer earlier name.
  std::fill(std::begin(font.lfFaceName), std::end(font.lfFaceName), WCHAR(0));
  std::copy_n(choice.Face.begin(), std::min<std::size_t>(choice.Face.size(), LF_FACESIZE - 1),
              font.lfFaceName);
  // The negative sign asks for a character height rather than a cell height: 12 points become -16.
  font.lfHeight = -MulDiv(choice.Size, kScreenDpi, kPointsPerInch);
  font.lfWidth = 0;
  font.lfWeight = choice.Bold ? FW_BOLD : FW_NORMAL;
  font.lfItalic = choice.Italic ? 1 : 0;
  // Without the effects flag the caller's underline and strike-out stay as they came in, since the
  // user had no boxes to change them with.
  if ((flags & CF_EFFECTS) != 0) {
    font.lfUnderline = choice.Underline ? 1 : 0;
    font.lfStrikeOut = choice.StrikeOut ? 1 : 0;
  }
  choose.iPointSize = choice.Size * 10;
}

}  // namespace

TChooseFontAnswer& ChooseFontAnswer() {
  // The one shared answer is handed out by reference, so assigning through the call installs or
  // clears it for later ChooseFontW calls.
  static TChooseFontAnswer answer;
  return answer;
}

BOOL ChooseFontW(CHOOSEFONTW* choose) {
  if (choose == nullptr || choose->lStructSize != sizeof(CHOOSEFONTW) || choose->lpLogFont == nullptr)
    return FALSE;
  // An installed answer works directly on the caller's record, before any form is built, so
  // neither ChoiceOf nor HandBack runs and its changes remain even when it returns false.
  if (ChooseFontAnswer()) return ChooseFontAnswer()(*choose) ? TRUE : FALSE;
  const DWORD flags = choose->Flags;
  const TFontChoice start =
      (flags & CF_INITTOLOGFONTSTRUCT) != 0 ? ChoiceOf(*choose->lpLogFont) : TFontChoice{};
  const bool limited = (flags & CF_LIMITSIZE) != 0;
  // Zeros stand for no limit, as the form applies the range only when its maximum is above 0.
  TFontDialogForm form(start, flags, limited ? choose->nSizeMin : 0, limited ? choose->nSizeMax : 0);
  const bool chosen = ShowModalOver(form, choose->hwndOwner) == mrOk;
  // Leaving here keeps the caller's record untouched on a cancel.
  if (!chosen) return FALSE;
  HandBack(form.Choice(), flags, *choose);
  return TRUE;
}

TFontDialogForm::TFontDialogForm(const TFontChoice& start, DWORD flags, int sizeMin, int sizeMax)
    : TForm(nullptr), flags_(flags), sizeMin_(sizeMin), sizeMax_(sizeMax), choice_(start) {
  SetBorderStyle(bsDialog);
  SetPosition(poScreenCenter);
  SetCaption("Font");
  Font()->SetName("Tahoma");
  Font()->SetHeight(-11);
  SetClientWidth(kClientWidth);
  SetClientHeight(kClientHeight);
  // The order matters. The handlers set in BuildLists use sample_, which BuildEffectsAndSample
  // creates, so both must run before ShowChoice puts texts into the edits. The lists are filled
  // before that too, so that typed-text matching has entries to look through.
  BuildLists();
  BuildEffectsAndSample();
  FillFaces();
  FillSizes();
  ShowChoice(start);
  SetActiveControl(faceEdit_);
}

void TFontDialogForm::BuildLists() {
  faceEdit_ = PlaceControl<TEdit>(this, this, 8, 24, 160, 21);
  faceList_ = PlaceControl<TListBox>(this, this, 8, 46, 160, 108);
  PlaceLabel(this, "&Font:", 8, 8, faceEdit_);
  styleEdit_ = PlaceControl<TEdit>(this, this, 176, 24, 110, 21);
  // The style can be picked from the list only, which is why this edit has no OnChange handler and
  // Current reads the list instead of the text.
  styleEdit_->SetReadOnly(true);
  styleList_ = PlaceControl<TListBox>(this, this, 176, 46, 110, 108);
  PlaceLabel(this, "Font st&yle:", 176, 8, styleEdit_);
  for (const char* style : kStyles) styleList_->Items()->Add(style);
  sizeEdit_ = PlaceControl<TEdit>(this, this, 294, 24, 56, 21);
  sizeList_ = PlaceControl<TListBox>(this, this, 294, 46, 56, 108);
  PlaceLabel(this, "&Size:", 294, 8, sizeEdit_);
  okButton_ = PlaceControl<TButton>(this, this, 360, 24, 64, 23);
  okButton_->SetCaption("OK");
  okButton_->SetDefault(true);
  // OK has no modal result of its own: Accept sets it after the checks, so a refused choice keeps
  // the dialog open. Cancel needs no check and closes through its modal result.
  okButton_->OnClick = [this](TPersistent*) { Accept(); };
  cancelButton_ = PlaceControl<TButton>(this, this, 360, 52, 64, 23);
  cancelButton_->SetCaption("Cancel");
  cancelButton_->SetCancel(true);
  cancelButton_->SetModalResult(mrCancel);
  for (TWinControl* control : std::initializer_list<TWinControl*>{faceEdit_, faceList_, styleEdit_,
                                                                  styleList_, sizeEdit_, sizeList_}) {
    control->SetTabStop(true);
  }
  faceEdit_->OnChange = [this](TPersistent*) {
    // Typing only moves the list's selection; the edit keeps what was typed, and that text is what
    // Current reads.
    SelectTyped(*faceList_, faceEdit_->Text());
    sample_->Invalidate();
  };
  sizeEdit_->OnChange = [this](TPersistent*) {
    SelectTyped(*sizeList_, sizeEdit_->Text());
    sample_->Invalidate();
  };
  faceList_->OnClick = [this](TPersistent*) { ListClicked(*faceList_, *faceEdit_); };
  styleList_->OnClick = [this](TPersistent*) { ListClicked(*styleList_, *styleEdit_); };
  sizeList_->OnClick = [this](TPersistent*) { ListClicked(*sizeList_, *sizeEdit_); };
}

void TFontDialogForm::BuildEffectsAndSample() {
  effects_ = PlaceControl<TGroupBox>(this, this, 8, 162, 160, 62);
  effects_->SetCaption("Effects");
  strikeOut_ = PlaceControl<TCheckBox>(effects_, effects_, 10, 16, 140, 17);
  strikeOut_->SetCaption("Stri&keout");
  underline_ = PlaceControl<TCheckBox>(effects_, effects_, 10, 36, 140, 17);
  underline_->SetCaption("&Underline");
  for (TCheckBox* box : {strikeOut_, underline_}) {
    box->SetTabStop(true);
    box->OnClick = [this](TPersistent*) { sample_->Invalidate(); };
  }
  // The boxes are created even when hidden, because ShowChoice and Current use them whatever the
  // flags are.
  effects_->SetVisible((flags_ & CF_EFFECTS) != 0);
  auto* frame = PlaceControl<TGroupBox>(this, this, 176, 162, 174, 62);
  frame->SetCaption("Sample");
  sample_ = PlaceControl<TPaintBox>(frame, frame, 6, 16, 162, 40);
  sample_->OnPaint = [this](TPersistent*) { PaintSample(); };
}

void TFontDialogForm::FillFaces() {
  std::pair<std::set<std::u16string>, bool> faces{{}, (flags_ & CF_SCALABLEONLY) != 0};
  LOGFONTW filter{};
  // With DEFAULT_CHARSET and an empty face name, the enumeration covers the families of all
  // character sets.
  filter.lfCharSet = DEFAULT_CHARSET;
  const HDC screen = GetDC(0);
  EnumFontFamiliesExW(screen, &filter, CallbackAddFace, reinterpret_cast<LPARAM>(&faces), 0);
  ReleaseDC(0, screen);
  std::vector<std::string> names;
  for (const std::u16string& face : faces.first) names.push_back(Narrow(face));
  // The set is ordered by UTF-16 code units, which puts capitals before small letters; this sort
  // gives the order without regard to case that a reader expects.
  std::sort(names.begin(), names.end(),
            [](const std::string& a, const std::string& b) { return AnsiCompareText(a, b) < 0; });
  faceList_->Items()->Clear();
  for (const std::string& name : names) faceList_->Items()->Add(name);
}

void TFontDialogForm::FillSizes() {
  sizeList_->Items()->Clear();
  for (int size : kSizes) {
    // Both bounds are included: 10 to 14 leaves 10, 11, 12 and 14. The list is only an offer, so
    // Accept tests a typed size again.
    if (sizeMax_ > 0 && (size < sizeMin_ || size > sizeMax_)) continue;
    sizeList_->Items()->Add(std::to_string(size));
  }
}

void TFontDialogForm::ShowChoice(const TFontChoice& choice) {
  faceEdit_->SetText(Narrow(choice.Face));
  const int style = StyleIndex(choice.Bold, choice.Italic);
  styleList_->SetItemIndex(style);
  styleEdit_->SetText(kStyles[style]);
  // An unknown size shows as an empty edit rather than "0", and OK is refused until a size is
  // entered.
  sizeEdit_->SetText(choice.Size > 0 ? std::to_string(choice.Size) : "");
  underline_->SetChecked(choice.Underline);
  strikeOut_->SetChecked(choice.StrikeOut);
}

void TFontDialogForm::SelectTyped(TListBox& list, const std::string& typed) {
  // Empty text would count as the beginning of every entry and select the first one.
  if (typed.empty()) return;
  for (int i = 0; i < list.Items()->Count(); ++i) {
    const std::string& item = list.Items()->Strings(i);
    // In the full size list "1" selects "10", the first entry that starts with it, and "12" then
    // moves on to "12". When nothing fits, the earlier selection stays.
    if (item.size() >= typed.size() && AnsiCompareText(item.substr(0, typed.size()), typed) == 0) {
      list.SetItemIndex(i);
      return;
    }
  }
}

void TFontDialogForm::ListClicked(TListBox& list, TEdit& edit) {
  const int index = list.ItemIndex();
  if (index < 0) return;
  edit.SetText(list.Items()->Strings(index));
  sample_->Invalidate();
}

TFontChoice TFontDialogForm::Current() const {
  TFontChoice choice;
  choice.Face = Widen(faceEdit_->Text());
  choice.Size = PointsOfText(sizeEdit_->Text());
  // No selection counts as entry 0, Regular; a -1 would otherwise have both style bits set.
  const int style = std::max(0, styleList_->ItemIndex());
  choice.Bold = (style & 2) != 0;
  choice.Italic = (style & 1) != 0;
  choice.Underline = underline_->Checked();
  choice.StrikeOut = strikeOut_->Checked();
  return choice;
}

void TFontDialogForm::PaintSample() {
  // The choice is read from the controls at each painting, so the handlers need do no more than
  // invalidate the sample.
  const TFontChoice choice = Current();
  TCanvas& canvas = *sample_->Canvas();
  const RECT area{0, 0, sample_->Width(), sample_->Height()};
  canvas.Brush()->SetColor(clBtnFace);
  canvas.FillRect(area);
  LOGFONTW font{};
  std::copy_n(choice.Face.begin(), std::min<std::size_t>(choice.Face.size(), LF_FACESIZE - 1),
              font.lfFaceName);
  // An empty or faulty size reads as 0, and a height of 0 would ask for the default one, so at
  // least 1 point is used. The upper bound limits just the sample, not the size handed back.
  font.lfHeight = -MulDiv(std::clamp(choice.Size, 1, 72), kScreenDpi, kPointsPerInch);
  font.lfWeight = choice.Bold ? FW_BOLD : FW_NORMAL;
  font.lfItalic = choice.Italic ? 1 : 0;
  font.lfUnderline = choice.Underline ? 1 : 0;
  font.lfStrikeOut = choice.StrikeOut ? 1 : 0;
  const HFONT handle = CreateFontIndirectW(&font);
  const HDC dc = canvas.Handle();
  const HGDIOBJ old = SelectObject(dc, handle);
  SetBkMode(dc, TRANSPARENT);
  SetTextColor(dc, ColorToRGB(clWindowText));
  RECT text = area;
  DrawTextW(dc, reinterpret_cast<const WCHAR*>(kSampleText), -1, &text,
            DT_CENTER | DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX);
  // The earlier font goes back into the device context before the delete, because GDI objects must
  // not be deleted while selected.
  SelectObject(dc, old);
  DeleteObject(handle);
}

void TFontDialogForm::Accept() {
  TFontChoice choice = Current();
  if ((flags_ & CF_FORCEFONTEXIST) != 0) {
    // The whole text is looked up, not the list's selection, which may rest on an entry that
    // merely begins with what was typed. Without the flag, the typed name is taken as it stands.
    const int found = faceList_->Items()->IndexOf(faceEdit_->Text());
    if (found < 0) {
      Refuse(kNoSuchFace, *faceEdit_);
      return;
    }
    // The face as the list spells it.
    choice.Face = Widen(faceList_->Items()->Strings(found));
  }
  const std::string typed = sizeEdit_->Text();
  // The size test also catches "0", which consists of digits but is no usable size.
  if (typed.empty() || typed.find_first_not_of("0123456789") != std::string::npos || choice.Size <= 0) {
    Refuse(kSizeNotNumber, *sizeEdit_);
    return;
  }
  // The value compared is the one already held to kMaxPoints, so a typed "2000" is tested as 1638.
  if (sizeMax_ > 0 && (choice.Size < sizeMin_ || choice.Size > sizeMax_)) {
    const std::string text =
        "Size must be between " + std::to_string(sizeMin_) + " and " + std::to_string(sizeMax_) + " points.";
    Refuse(Widen(text), *sizeEdit_);
    return;
  }
  // Every refusal has returned by now, so Choice() keeps the starting value until a choice has
  // passed all checks.
  choice_ = choice;
  SetModalResult(mrOk);
}

void TFontDialogForm::Refuse(const std::u16string& text, TEdit& edit) {
  MessageBoxW(Handle(), text.c_str(), u"Font", MB_OK | MB_ICONWARNING);
  // The form gives the focus back to its active control as it comes back
  // to the front.
  SetActiveControl(&edit);
  // With the text selected, the next key typed replaces the refused entry.
  edit.SelectAll();
}

TFontDialog::TFontDialog(TComponent* owner) : TComponent(owner), font_(std::make_unique<TFont>()) {}

TFontDialog::~TFontDialog() = default;

// Copies the font into a record, lets ChooseFontW edit it, and copies it back on OK. A cancel
// returns before the font is touched.
bool TFontDialog::Execute() {
  LOGFONTW log{};
  const std::u16string face = Widen(font_->Name());
  std::copy_n(face.begin(), std::min<std::size_t>(face.size(), LF_FACESIZE - 1), log.lfFaceName);
  // The clamp keeps the pixel height, and the tenths of a point made from it later, within an int.
  log.lfHeight = -MulDiv(std::clamp(font_->Size(), -kMaxPoints, kMaxPoints), kScreenDpi, kPointsPerInch);
  log.lfWeight = font_->Style().Contains(fsBold) ? FW_BOLD : FW_NORMAL;
  log.lfItalic = font_->Style().Contains(fsItalic) ? 1 : 0;
  log.lfUnderline = font_->Style().Contains(fsUnderline) ? 1 : 0;
  log.lfStrikeOut = font_->Style().Contains(fsStrikeOut) ? 1 : 0;
  log.lfCharSet = DEFAULT_CHARSET;
  CHOOSEFONTW choose;
  choose.hwndOwner = GetActiveWindow();
  choose.lpLogFont = &log;
  choose.Flags = CF_SCREENFONTS | CF_INITTOLOGFONTSTRUCT;
  if (Options.Contains(fdEffects)) choose.Flags |= CF_EFFECTS;
  if (Options.Contains(fdForceFontExist)) choose.Flags |= CF_FORCEFONTEXIST;
  if (Options.Contains(fdScalableOnly)) choose.Flags |= CF_SCALABLEONLY;
  if (Options.Contains(fdLimitSize)) {
    // The flag alone does not limit anything: with MaxFontSize at 0 the form accepts every size up
    // to its own maximum.
    choose.Flags |= CF_LIMITSIZE;
    choose.nSizeMin = MinFontSize;
    choose.nSizeMax = MaxFontSize;
  }
  if (!ChooseFontW(&choose)) return false;
  font_->SetName(Narrow(reinterpret_cast<const char16_t*>(log.lfFaceName)));
  // The size comes from the tenths of a point, 120 giving 12, and not from the rounded pixel
  // height.
  font_->SetSize(choose.iPointSize / 10);
  // The style is rebuilt from nothing, so attributes switched off in the dialog disappear. Without
  // fdEffects the form leaves underline and strike-out in the record as set above, and they carry
  // over.
  TFontStyles style;
  if (log.lfWeight >= FW_BOLD) style.Include(fsBold);
  if (log.lfItalic != 0) style.Include(fsItalic);
  if (log.lfUnderline != 0) style.Include(fsUnderline);
  if (log.lfStrikeOut != 0) style.Include(fsStrikeOut);
  font_->SetStyle(style);
  return true;
}
