#include "controls/std/ZKHintWindow.h"

#include "foundation/widetext/FontToolW.h"
#include "foundation/widetext/UnicodeFunctions.h"
#include "platform/base/TextCodec.h"
#include "platform/modules/SystemVersion.h"

namespace {

constexpr char kHintFace[] = "Tahoma";

// The window holds the hint's letters, not the numbers that stand for
// them: the desktop titles a window with its text.
class EntityTextCodec final : public TTextCodec {
 public:
  std::u16string Widen(std::string_view text) const override {
    std::u16string wide;
    EntityStrToWide(std::string(text), wide);
    return wide;
  }
  std::string Narrow(std::u16string_view text) const override {
    return WideToEntityStr(std::u16string(text));
  }
};

const TTextCodec& HintTextCodec() {
  static const EntityTextCodec codec;
  return codec;
}

}  // namespace

ZKHintWindow::ZKHintWindow(TComponent* owner) : THintWindow(owner) {
  SetTextCodec(&HintTextCodec());
  EntityStrToWide(Caption(), wideText_);
  Font()->SetName(kHintFace);
  Canvas()->Font()->SetName(kHintFace);
}

void ZKHintWindow::CreateParams(TCreateParams& params) {
  THintWindow::CreateParams(params);
  if (WinVersionAtLeast(5, 1)) params.WindowClass.style |= CS_DROPSHADOW;
}

void ZKHintWindow::ActivateHint(RECT rect, const std::string& hint) { ActivateHintData(rect, hint, nullptr); }

void ZKHintWindow::ActivateHintData(RECT rect, const std::string& hint, void* data) {
  EntityStrToWide(hint, wideText_);
  const RECT size = CalcHintRect(640, hint, data);
  rect.right = rect.left + size.right - size.left;
  rect.bottom = rect.top + size.bottom - size.top;
  THintWindow::ActivateHint(rect, hint);
}

// The application sizes a hint before it activates it, the window perhaps
// still holding the last one's text: the size is the given hint's.
RECT ZKHintWindow::CalcHintRect(int maxWidth, const std::string& hint, void* data) {
  Canvas()->Font()->SetName(kHintFace);
  std::u16string wide;
  EntityStrToWide(hint, wide);
  SIZE extent{};
  UGetTextExtentPoint32W(Canvas()->Handle(), wide.c_str(), UlstrlenW(wide.c_str()), &extent);
  return {0, 0, extent.cx + 6, extent.cy + 2};
}

void ZKHintWindow::Paint() {
  TCanvas* canvas = Canvas();
  canvas->Font()->Assign(Font());
  RECT rect = ClientRect();
  canvas->Brush()->SetColor(Color());
  canvas->FillRect(rect);
  canvas->Brush()->SetStyle(bsClear);
  rect.top += 1;
  DrawSingleLineW(canvas->Handle(), rect, wideText_.c_str(), int(wideText_.size()), DT_CENTER | DT_NOCLIP);
}

void InstallHintWindow() {
  HintWindowClass = [](TComponent* owner) { return new ZKHintWindow(owner); };
}
