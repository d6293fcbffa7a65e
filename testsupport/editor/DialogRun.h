// Runs the format dialogs modally on the headless back end in virtual time:
// a script hands an action to the form of a class once its modal run has
// started, and a form's pixels are compared with a committed reference. To
// regenerate a reference after an intended change, run:
//   VX_UPDATE_REFERENCE=1 ctest --test-dir build/<dir> -R <test>
#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>

#include "platform/vcl/components/Timer.h"
#include "platform/vcl/forms/Forms.h"

namespace vxedit {

class TModalScript final {
 public:
  ~TModalScript();
  // The action runs on the first open form of class Form, after the modal
  // run has started.
  template <class Form>
  void WhileOpen(std::function<void(Form&)> action) {
    WhileAnyOpen([action](TForm* form) {
      auto* wanted = dynamic_cast<Form*>(form);
      if (wanted != nullptr) action(*wanted);
      return wanted != nullptr;
    });
  }

 private:
  void WhileAnyOpen(std::function<bool(TForm*)> action);
  std::unique_ptr<TTimer> timer_;
};

// Shows the form at the screen's corner and compares its pixels with the
// reference `name`.
void ExpectLooksLikeReference(TForm& form, const std::string& name);

// Each test starts with no message box shown and ends with the file
// dialogs' answer hook cleared.
class DialogTest : public ::testing::Test {
 protected:
  void SetUp() override;
  void TearDown() override;

  // The text of the last message box shown; empty when none was.
  static std::u16string LastMessage();

  template <class Form>
  void WhileOpen(std::function<void(Form&)> action) {
    script_->WhileOpen<Form>(std::move(action));
  }

 private:
  std::unique_ptr<TModalScript> script_;
};

}  // namespace vxedit
