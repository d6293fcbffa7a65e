// Headless, virtual-time fixture of the control kit's tests: a borderless
// form in the test face, and helpers for placing controls and injecting
// clicks and keys.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "platform/base/Clock.h"
#include "platform/headless/Headless.h"
#include "platform/vcl/controls/base/PlaceControl.h"
#include "platform/vcl/forms/Application.h"
#include "platform/vcl/forms/Forms.h"

// A control owned by the form at the root of parent and placed on parent.
template <class T>
T* Place(TWinControl* parent, int left, int top, int width, int height) {
  TWinControl* root = parent;
  while (root->Parent() != nullptr) root = root->Parent();
  return PlaceControl<T>(root, parent, left, top, width, height);
}

class KitTest : public ::testing::Test {
 protected:
  void SetUp() override {
    vxheadless::Install();
    vxclock::UseVirtualTime(true);
    vxheadless::MoveMouse({900, 900});
    form = std::make_unique<TForm>(nullptr);
    form->SetBorderStyle(bsNone);
    form->SetBounds(0, 0, 300, 200);
    form->Font()->SetName("VX Test Fixed");
    form->Font()->SetHeight(-10);
  }
  void TearDown() override {
    form.reset();
    vxheadless::PumpMessages();
    vxclock::UseVirtualTime(false);
  }
  void ShowForm() {
    form->Show();
    Pump();
  }
  static void Pump() { Application->ProcessMessages(); }
  static void MoveTo(TControl* control, POINT point) {
    vxheadless::MoveMouse(control->ClientToScreen(point));
    Pump();
  }
  static void ClickAt(TControl* control, POINT point) {
    const POINT screen = control->ClientToScreen(point);
    vxheadless::MoveMouse(screen);
    vxheadless::Click(screen);
    Pump();
    vxheadless::AdvanceTime(1000);  // no double click with the next one
  }
  static void Press(int key) {
    vxheadless::PressKey(key);
    Pump();
  }
  static void Type(const std::string& keys) {
    for (char key : keys) vxheadless::PressKey(key);
    Pump();
  }
  // What the form shows at a client point, as 0x00RRGGBB.
  std::uint32_t ShownAt(int x, int y) const {
    const Surface* pixels = vxheadless::WindowPixels(form->Handle());
    return pixels->pixels[std::size_t(y * pixels->width + x)] & 0xFFFFFF;
  }

  std::unique_ptr<TForm> form;
};
