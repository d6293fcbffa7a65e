// An edit box that records a key combination as a menu shortcut and shows
// its text; typing and the context menu do nothing. Its border is drawn in
// the colour scheme.
#pragma once

#include "controls/scheme/PaletteAware.h"
#include "platform/vcl/controls/base/ShortCuts.h"
#include "platform/vcl/controls/text/Edit.h"

class TAdvCustomHotKey : public TPaletteAware<TCustomEdit> {
 public:
  explicit TAdvCustomHotKey(TComponent* owner);
  TShortCut HotKey() const { return hotKey_; }
  // The shortcut's text (empty for 0) when it differs.
  void SetHotKey(TShortCut hotKey);
  void Dispatch(TMessage& message) override;

 private:
  void KeyPressed(WORD key);
  TShortCut hotKey_ = 0;
};

class TAdvHotKey final : public TAdvCustomHotKey {
 public:
  using TAdvCustomHotKey::TAdvCustomHotKey;
};
