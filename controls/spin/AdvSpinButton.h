// The up-and-down button of the spin edit: the upper half steps up, the
// lower half down, once on the press and then every 100 ms while held.
#pragma once

#include <functional>

#include "controls/scheme/Control256.h"

enum TSpinEvent { seDecrease, seIncrease };
using TSpinClickEvent = std::function<void(TPersistent* sender, TSpinEvent event)>;

class TAdvSpinEdit;

class TAdvSpinButton final : public TCustomControl256 {
 public:
  explicit TAdvSpinButton(TComponent* owner);
  ~TAdvSpinButton() override;

  // Flat: no frames, while a hot-tracking edit is not lit.
  bool FlatLook() const { return flat_; }
  void SetFlatLook(bool flat);
  // The edit it serves, which takes the focus on a press.
  void SetSpinEdit(TAdvSpinEdit* edit) { edit_ = edit; }
  bool Repeating() const { return repeat_ != kNone; }
  void Fire(TSpinEvent event);

  TSpinClickEvent OnEvent;

  void Dispatch(TMessage& message) override;

 protected:
  void Paint() override;

 private:
  static constexpr int kNone = -1;
  // The halves as they are painted: the upper one across the full width.
  RECT UpperHalf() const;
  RECT LowerHalf() const;
  void PaintHalf(const RECT& half, TSpinEvent event, bool pressed);
  void Press(POINT point);
  void Release();
  void StopRepeat();

  TAdvSpinEdit* edit_ = nullptr;
  bool flat_ = false;
  int repeat_ = kNone;  // the TSpinEvent repeating
};
