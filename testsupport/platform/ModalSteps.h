// Driving a form a modal run holds: steps run one a timer tick on the
// visible form of their type, and keys go through the application, as the
// modal run takes them.
#pragma once

#include <cstddef>
#include <functional>
#include <memory>
#include <vector>

#include "platform/headless/Headless.h"
#include "platform/vcl/components/Timer.h"
#include "platform/vcl/forms/Application.h"
#include "platform/vcl/forms/Screen.h"

template <class Form>
class TModalSteps final {
 public:
  // Starts ticking: the steps run once the modal run shows the form.
  void Run(std::vector<std::function<void(Form&)>> steps) {
    timer_ = std::make_unique<TTimer>(nullptr);
    timer_->SetInterval(50);
    timer_->SetOnTimer([this, steps, next = std::size_t(0)](TPersistent*) mutable {
      for (int i = 0; i < Screen->FormCount(); ++i) {
        if (auto form = dynamic_cast<Form*>(Screen->Forms(i)); form && form->Visible()) {
          if (next < steps.size()) steps[next++](*form);
          if (next == steps.size()) timer_->SetEnabled(false);
        }
      }
    });
  }
  void Stop() { timer_.reset(); }

 private:
  std::unique_ptr<TTimer> timer_;
};

inline void ModalType(const char16_t* text) {
  vxheadless::TypeCharacters(text);
  Application->ProcessMessages();
}

inline void ModalPress(int vk) {
  vxheadless::PressKey(vk);
  Application->ProcessMessages();
}
