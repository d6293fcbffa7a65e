// An exercise page as the lesson screen shows one: the first byte picks the
// content kind, the second the option, and the rest is the block handed to
// the holder, which builds the kind's controls on a shown form. The page is
// painted, clicked across, typed into, checked, answered and restarted.
// Every input must come back within the run's time bound.
#include <cstddef>
#include <cstdint>
#include <memory>

#include "fuzz/FuzzTargets.h"
#include "fuzz/HeadlessFuzz.h"
#include "lessons/exercises/holder/ExerciseHolder.h"
#include "lessons/exercises/text/ExerContent.h"
#include "platform/headless/Headless.h"
#include "platform/vcl/forms/Application.h"
#include "platform/vcl/forms/Forms.h"

namespace {

constexpr int kFormWidth = 300;
constexpr int kFormHeight = 200;
constexpr int kClicks = 4;

void Exercise(TExerciseHolder& holder) {
  holder.RepaintAll();
  Application->ProcessMessages();
  for (int click = 0; click < kClicks; ++click) {
    const POINT point = holder.ClientToScreen({20 + 70 * click, 15 + 45 * click});
    vxheadless::Click(point);
    vxheadless::PressKey('B');
    Application->ProcessMessages();
  }
  holder.Score();
  holder.ShowAnswer();
  Application->ProcessMessages();
  holder.Restart();
  Application->ProcessMessages();
}

}  // namespace

VX_FUZZ_TARGET(ExerciseHolder)(const uint8_t* data, size_t size) {
  vxfuzz::StartHeadless();
  vxfuzz::Input input(data, size);
  const BYTE kind = input.Byte();
  const DWORD option = input.Byte();
  {
    auto form = std::make_unique<TForm>(nullptr);
    form->SetBorderStyle(bsNone);
    form->SetBounds(0, 0, kFormWidth, kFormHeight);
    auto* holder = new TExerciseHolder(form.get());
    holder->SetParent(form.get());
    holder->SetBounds(0, 0, kFormWidth, kFormHeight);
    form->Show();
    holder->LoadContent(kind, BytesBlock(input.Rest(), input.RestSize()), option);
    Exercise(*holder);
  }
  vxheadless::PumpMessages();
  return 0;
}
