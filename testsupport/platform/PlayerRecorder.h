// A recording sub-class put over a window already sub-classed by its host:
// every message the window gets is logged before it goes on, so a test sees
// the commands a host sends to the player window in their order.
#pragma once

#include <vector>

#include "platform/windows/WinUser.h"
#include "platform/windows/messages/MessageQueue.h"
#include "platform/windows/window/WindowStyles.h"
#include "platform/windows/window/WindowTree.h"

class PlayerRecorder final {
 public:
  struct Entry {
    UINT Message;
    WPARAM WParam;
    LPARAM LParam;
  };
  explicit PlayerRecorder(HWND window) : window_(window) {
    Self() = this;
    next_ =
        reinterpret_cast<WNDPROC>(SetWindowLongPtrW(window, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(&Proc)));
  }
  ~PlayerRecorder() {
    if (IsWindow(window_)) SetWindowLongPtrW(window_, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(next_));
    Self() = nullptr;
  }
  PlayerRecorder(const PlayerRecorder&) = delete;
  PlayerRecorder& operator=(const PlayerRecorder&) = delete;

  // The logged messages within [first, last].
  std::vector<Entry> Between(UINT first, UINT last) const {
    std::vector<Entry> found;
    for (const Entry& entry : log_)
      if (entry.Message >= first && entry.Message <= last) found.push_back(entry);
    return found;
  }
  void Clear() { log_.clear(); }

 private:
  static PlayerRecorder*& Self() {
    static PlayerRecorder* self = nullptr;
    return self;
  }
  static LRESULT Proc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    PlayerRecorder* self = Self();
    self->log_.push_back({message, wParam, lParam});
    return CallWindowProcW(self->next_, window, message, wParam, lParam);
  }

  HWND window_;
  WNDPROC next_ = nullptr;
  std::vector<Entry> log_;
};
