// The hint window of every deliverable: one line of wide text, given as
// 8-bit text in which "&#" and decimal digits stand for one UTF-16 character.
#pragma once

#include <string>

#include "platform/vcl/forms/HintWindow.h"

class ZKHintWindow final : public THintWindow {
 public:
  explicit ZKHintWindow(TComponent* owner);
  const std::u16string& WideText() const { return wideText_; }
  // Keeps rect's top-left corner and takes the size of the wide text.
  void ActivateHint(RECT rect, const std::string& hint) override;
  void ActivateHintData(RECT rect, const std::string& hint, void* data) override;
  // (0, 0, text width + 6, text height + 2) of the hint's wide text, on one line.
  RECT CalcHintRect(int maxWidth, const std::string& hint, void* data) override;

 protected:
  void CreateParams(TCreateParams& params) override;
  void Paint() override;

 private:
  std::u16string wideText_;
};

// Makes ZKHintWindow the application's hint window class.
void InstallHintWindow();
