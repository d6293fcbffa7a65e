// Special text and the formula editor: drawing and measuring a long line
// with embedded equations, building special text from a large editor, and
// one keystroke in the editing control on a large equation.
#include <benchmark/benchmark.h>

#include <array>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "equations/editor/WinEq.h"
#include "equations/exports/EqExports.h"
#include "equations/forms/EqTextForm.h"
#include "equations/items/FractionItems.h"
#include "equations/items/TextItems.h"
#include "equations/specialtext/SpecialText.h"
#include "platform/base/GlobalMemory.h"
#include "platform/headless/Headless.h"
#include "platform/vcl/forms/Forms.h"
#include "platform/vcl/graphics/GraphicsCanvas.h"
#include "platform/windows/WinUser.h"
#include "testsupport/platform/DibCanvas.h"
#include "ui/editwire/EditorMessages.h"

namespace {

using namespace vxeq;

// 5000 characters: words with codes, and 20 fractions in text form.
std::u16string LongSpecialText() {
  TEquation row;
  auto fraction = std::make_unique<TFraction>();
  auto one = std::make_unique<TSimpleExpr>();
  one->SetText(u"1");
  fraction->GetRow(0)->Add(std::move(one));
  row.Add(std::move(fraction));
  std::string form;
  int pos = 1;
  ExportTo(row, form, pos);
  // The text form is widened byte by byte and set between the codes that open and close an
  // equation.
  const std::u16string equation = u"\\E" + std::u16string(form.begin(), form.end()) + u"\\e ";
  std::u16string text;
  for (int i = 0; text.size() < 5000; ++i) {
    text += i % 12 == 0 ? u"~Bbold~B " : u"word\\_2\\0 ";
    // An equation goes in once every twelve words. None starts at 4700 or later, so one of up to
    // 300 characters ends before the cut at 5000.
    if (i % 12 == 6 && text.size() < 4700) text += equation;
  }
  return text.substr(0, 5000);
}

void BM_DrawSpecText(benchmark::State& state) {
  const std::u16string text = LongSpecialText();
  DibCanvas surface(800, 2000);
  TCanvas canvas;
  canvas.SetHandle(surface.dc());
  canvas.Font()->SetName("Arial");
  canvas.Font()->SetSize(12);
  for (auto _ : state) {
    // The rectangle is made anew for each pass, so nothing a call may leave in it reaches the next
    // one.
    RECT rect{0, 0, 780, 0};
    benchmark::DoNotOptimize(DrawSpecialText(canvas, rect, text, int(state.range(0)), kDefaultSpecTextMarks));
  }
  // The canvas lets go of the surface's device context before either of them is destroyed.
  canvas.SetHandle(0);
}
BENCHMARK(BM_DrawSpecText)
    ->Arg(0)
    ->Arg(SPECTEXT_MEASURE_ONLY)
    ->ArgName("measure")
    ->Unit(benchmark::kMillisecond);

// An editor window that answers from 50,000 characters in two formats.
struct BigEditor {
  std::u16string text;
  std::vector<BYTE> attrs;
  std::array<std::array<BYTE, vxedit::charformat::kRecordSize>, 2> fonts{};
};
// The window procedure reaches the editor only through this pointer, so it must be set before the
// window gets its first editor message, and the editor must outlive the window.
BigEditor* g_editor = nullptr;

LRESULT BigEditorProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case vxedit::FEM_GETTEXTPTR:
      return reinterpret_cast<LRESULT>(g_editor->text.c_str());
    case vxedit::FEM_GETATTRPTR:
      return reinterpret_cast<LRESULT>(g_editor->attrs.data());
    case vxedit::FEM_GETFONTCOUNT:
      return 2;
    case vxedit::FEM_GETFONT:
      // wParam is the index of the format and lParam the caller's buffer, which must have room for
      // a whole record. at() throws on an index past the two records.
      std::memcpy(reinterpret_cast<BYTE*>(lParam), g_editor->fonts.at(wParam).data(),
                  vxedit::charformat::kRecordSize);
      return 0;
    default:
      return DefWindowProcW(hwnd, message, wParam, lParam);
  }
}

void BM_GetEquationCode(benchmark::State& state) {
  vxheadless::Install();
  BigEditor editor;
  for (int i = 0; i < 50000; ++i) {
    editor.text += char16_t(u'a' + i % 26);
    // The format changes every 7 characters: 0 to 6 have format 0, 7 to 13 format 1, and so on,
    // which makes 7143 runs in 50,000 characters.
    editor.attrs.push_back(BYTE((i / 7) % 2));
  }
  std::strcpy(reinterpret_cast<char*>(editor.fonts[0].data()), "Arial");
  std::strcpy(reinterpret_cast<char*>(editor.fonts[1].data()), "Arial");
  // The two records differ in this byte alone, so a change of format is never a change of face.
  editor.fonts[1][vxedit::charformat::kStyleAt] = 1;
  g_editor = &editor;
  WNDCLASSW wc{};
  wc.lpfnWndProc = BigEditorProc;
  wc.lpszClassName = u"VxBenchEditor";
  // The library may call this function several times to settle the iteration count. The result is
  // ignored, since a class registered by an earlier call has the same procedure.
  RegisterClassW(&wc);
  const HWND window = CreateWindowExW(0, wc.lpszClassName, u"", 0, 0, 0, 10, 10, 0, 0, 0, nullptr);
  // The caller owns the block returned; freeing it is part of the time measured.
  for (auto _ : state) GlobalFree(GetEquationCode(window));
  DestroyWindow(window);
}
BENCHMARK(BM_GetEquationCode)
    ->Name("ours:GetEquationCode of 50,000 characters")
    ->Unit(benchmark::kMillisecond);

// One character typed into the edit box on an equation of 150 items: the
// text changes, the equation is laid out again and the box follows.
void BM_Keystroke(benchmark::State& state) {
  vxheadless::Install();
  TForm form(nullptr);
  form.SetBounds(0, 0, 800, 300);
  auto* control = new TWinEq(&form);
  control->SetBounds(0, 0, 780, 280);
  control->SetParent(&form);
  form.Show();
  // The kinds alternate from 1 to 1 over 149 items, and the one added below is again of kind 1: 76
  // of kind 1 and 74 of kind 2.
  for (int i = 0; i < 149; ++i) control->InsertItem(i % 2 == 0 ? 1 : 2);
  control->InsertItem(1);
  for (auto _ : state) {
    control->TextEditor()->Perform(WM_CHAR, 'x', 0);
    // Character 8 is the backspace. It takes the x away again, so the equation does not grow from
    // one iteration to the next.
    control->TextEditor()->Perform(WM_CHAR, 8, 0);
  }
  state.SetItemsProcessed(state.iterations() * 2);
}
BENCHMARK(BM_Keystroke)
    ->Name("ours:keystroke on a 150-item equation (two keys an iteration)")
    ->Unit(benchmark::kMillisecond);

}  // namespace
