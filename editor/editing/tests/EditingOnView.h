// Editing with no window: a document on a recording view with a recording
// outside, and the editing that works on them, typed into as the window
// hands it keys.
#pragma once

#include <gtest/gtest.h>

#include <string>

#include "editor/editing/Editing.h"
#include "editor/editing/tests/RecordingView.h"
#include "testsupport/editor/RecordingOutside.h"

namespace vxedit {

class EditingOnView : public ::testing::Test {
 protected:
  void Type(const std::u16string& text, BYTE keys = 0) {
    for (const char16_t c : text) editing.TypeKey(c, keys);
  }
  // The view's text set as typed, with the calls and notices that made it
  // forgotten.
  void Start(const std::u16string& text) {
    Type(text);
    view.Calls.clear();
    view.Notices.clear();
    outside.Calls.clear();
  }

  testing::RecordingOutside outside;
  testing::RecordingView view{outside};
  TEditing editing{view};
};

}  // namespace vxedit
