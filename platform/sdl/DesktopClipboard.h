// The desktop's clipboard as the program reads it under X. SDL's own reader
// takes no text that its owner hands over in parts (as owners hand over
// large texts) and cannot tell when another program changed the clipboard,
// so it would fetch the whole text for every question about it. This one
// reads through an X connection of its own, in parts too, and follows the
// clipboard's changes of owner. The program's own text still goes out
// through SDL, which serves it to others.
#pragma once

#include <memory>
#include <optional>
#include <string>

struct SDL_Window;

namespace vxsdl {

class DesktopClipboard {
 public:
  // Without X (`onX` false) the clipboard is SDL's.
  explicit DesktopClipboard(bool onX);
  ~DesktopClipboard();
  DesktopClipboard(const DesktopClipboard&) = delete;
  DesktopClipboard& operator=(const DesktopClipboard&) = delete;

  // The program has just put its own text there through SDL; `window` is
  // one of its SDL windows, when it has one.
  void TookOwnership(SDL_Window* window);
  // Whether the clipboard may hold other text than when Text() last read
  // it: always where the desktop cannot say.
  bool Changed();
  // The UTF-8 text another program holds there now; none when the program
  // holds it itself, when there is none, or when its owner fails to hand it
  // over (or hands over more than a clipboard takes) in time.
  std::optional<std::string> Text();

 private:
  struct Connection;
  std::unique_ptr<Connection> x_;
  bool changed_ = true;
};

}  // namespace vxsdl
