// The font dialog, headless: one run of the component's Execute on the
// default record, closed as soon as its first paint is done. The run builds
// the form and the selector in code, fills the face list from the system's
// faces, paints every control and the preview, and frees it all again.
// And the incremental face search: one keystroke in the face edit of a
// shown form, over the system's face list.
#include <benchmark/benchmark.h>

#include <iterator>

#include "platform/base/Clock.h"
#include "platform/headless/Headless.h"
#include "platform/vcl/components/Timer.h"
#include "platform/vcl/forms/Screen.h"
#include "ui/fontdlg/ExFontDialog.h"
#include "ui/fontdlg/SelFontDlg.h"

namespace {

void BM_FontDialogOpenAndClose(benchmark::State& state) {
  vxheadless::Install();
  vxclock::UseVirtualTime(true);
  TExFontDialog dialog(nullptr);
  // Timers come after the paints that are waiting.
  TTimer closer(nullptr);
  closer.SetInterval(1);
  closer.SetOnTimer([&closer](TPersistent*) {
    closer.SetEnabled(false);
    for (int i = 0; i < Screen->FormCount(); ++i)
      if (auto form = dynamic_cast<TSelFontDlg*>(Screen->Forms(i))) form->SetModalResult(mrCancel);
  });
  for (auto _ : state) {
    closer.SetEnabled(true);
    benchmark::DoNotOptimize(dialog.Execute());
  }
  vxclock::UseVirtualTime(false);
}
BENCHMARK(BM_FontDialogOpenAndClose)->Unit(benchmark::kMillisecond);

void BM_FaceSearchKeystroke(benchmark::State& state) {
  vxheadless::Install();
  TSelFontDlg form(nullptr);
  form.Show();
  TEdit256* edit = form.Selector()->FaceEdit();
  // "Arial" typed and taken back a letter at a time.
  const char* const kTyped[] = {"A", "Ar", "Ari", "Aria", "Arial", "Aria", "Ari", "Ar"};
  std::size_t next = 0;
  for (auto _ : state) {
    edit->SetText(kTyped[next]);
    next = (next + 1) % std::size(kTyped);
  }
  form.Hide();
}
BENCHMARK(BM_FaceSearchKeystroke)->Unit(benchmark::kMicrosecond);

}  // namespace
