// Headless, virtual-time fixture of the control kit's tests, with helpers
// for injected clicks and keys.
#pragma once

#include <gtest/gtest.h>

#include <string>

#include "Application.h"
#include "Clock.h"
#include "Control.h"
#include "Headless.h"

class KitTest : public ::testing::Test {
 protected:
  void SetUp() override {
    vxheadless::Install();
    vxclock::UseVirtualTime(true);
    vxheadless::MoveMouse({900, 900});
  }
  void TearDown() override {
    vxheadless::PumpMessages();
    vxclock::UseVirtualTime(false);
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
};
