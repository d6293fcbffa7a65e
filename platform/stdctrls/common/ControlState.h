// What a control keeps between messages, one record per window, owned here
// and looked up by handle: a stale handle finds nothing.
#pragma once

#include <map>
#include <memory>

#include "platform/windows/window/UserTypes.h"

namespace vxctl {

template <typename State>
class ControlStates final {
 public:
  State* Find(HWND hwnd) const {
    auto it = states_.find(hwnd);
    return it == states_.end() ? nullptr : it->second.get();
  }
  State& Create(HWND hwnd) { return *(states_[hwnd] = std::make_unique<State>()); }
  void Erase(HWND hwnd) { states_.erase(hwnd); }

 private:
  std::map<HWND, std::unique_ptr<State>> states_;
};

// The states of every window of one class.
template <typename State>
ControlStates<State>& StatesOf() {
  static ControlStates<State> states;
  return states;
}

}  // namespace vxctl
