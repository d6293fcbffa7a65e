// The font dialog, headless: one run of the component's Execute on the
// default record, closed as soon as its first paint is done. The run builds
// the form and the selector in code, fills the face list from the system's
// faces, paints every control and the preview, and frees it all again.
#include <benchmark/benchmark.h>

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

}  // namespace
