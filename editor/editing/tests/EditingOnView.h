// Editing with no window: a document on a recording view with a recording
// outside, and the editing that works on them, typed into and commanded as
// the window hands it keys, characters and messages; a bench of its own for
// each case of a table, or the fixture of a test.
#pragma once

#include <gtest/gtest.h>

#include <string>

#include "editor/editing/Editing.h"
#include "editor/editing/EditingCommands.h"
#include "editor/editing/TypedChars.h"
#include "editor/model/ClipboardBlock.h"
#include "platform/windows/input/VirtualKeys.h"
#include "platform/windows/messages/MessageCodes.h"
#include "testsupport/editor/RecordingOutside.h"
#include "testsupport/editor/RecordingView.h"

namespace vxedit {

class EditingBench {
 public:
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
  // The same as a document to start from: nothing to undo, and the next
  // keystroke starts a burst of its own.
  void StartDocument(const std::u16string& text) {
    Start(text);
    Pause();
    editing.Undo.Clear();
  }
  // A pause longer than a burst of keystrokes: the next one takes an undo
  // step of its own.
  void Pause() { view.State().EndBurst(); }
  // A window message handed to editing with the modifier keys held; false
  // when editing leaves it to the window.
  bool Dispatch(TMessage& m, BYTE keys = 0) {
    view.Keys = keys;
    bool handled = false;
    const bool answered = DispatchEditing(editing, m, handled);
    view.Keys = 0;
    return answered && handled;
  }
  LRESULT Send(UINT msg, WPARAM wParam = 0, LPARAM lParam = 0, BYTE keys = 0) {
    TMessage m{msg, wParam, lParam};
    Dispatch(m, keys);
    return m.Result;
  }
  template <typename Record>
  LRESULT Send(UINT msg, WPARAM wParam, const Record* record) {
    return Send(msg, wParam, reinterpret_cast<LPARAM>(record));
  }
  void Command(WPARAM id) { Send(WM_COMMAND, id); }
  // A key pressed with the modifiers held; false when editing leaves it to
  // the window, as it does the letters, which come back as characters.
  bool Press(WORD vk, BYTE keys = 0) {
    TMessage m{WM_KEYDOWN, vk, 0};
    return Dispatch(m, keys);
  }
  void Select(DWORD first, DWORD second) { view.SelectRange(first, second); }
  // The plain text on the outside's clipboard.
  std::u16string ClipboardText() const { return outside.ClipboardText(); }
  const TCharFormat& FontAt(DWORD position) const {
    return view.State().Document.Fonts.GetItem(view.State().Document.Buffer.Attr[position])->Format;
  }

  testing::RecordingOutside outside;
  testing::RecordingView view{outside};
  TEditing editing{view};
};

class EditingOnView : public ::testing::Test, public EditingBench {};

}  // namespace vxedit
