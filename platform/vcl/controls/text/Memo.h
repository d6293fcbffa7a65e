// A multi-line edit whose Lines follow the text both ways.
#pragma once

#include <memory>

#include "platform/vcl/controls/text/Edit.h"
#include "platform/vcl/core/Strings.h"

class TMemo : public TCustomEdit {
 public:
  explicit TMemo(TComponent* owner);
  ~TMemo() override;
  TStrings* Lines() const { return lines_.get(); }
  bool WordWrap() const { return wordWrap_; }
  void SetWordWrap(bool wordWrap);
  bool WantReturns() const { return wantReturns_; }
  void SetWantReturns(bool wantReturns) { wantReturns_ = wantReturns; }
  bool WantTabs() const { return wantTabs_; }
  void SetWantTabs(bool wantTabs) { wantTabs_ = wantTabs; }
  void Dispatch(TMessage& message) override;

 protected:
  void CreateParams(TCreateParams& params) override;
  void Change() override;

 private:
  void LinesChanged();
  std::unique_ptr<TStringList> lines_;
  // True leaves ES_AUTOHSCROLL out of the style when the window is created.
  bool wordWrap_ = true;
  bool wantReturns_ = true;
  // False removes DLGC_WANTTAB from the dialog-code answer, leaving Tab to the dialog's
  // navigation.
  bool wantTabs_ = false;
  // True while one side is being copied to the other; both directions test it before they copy.
  bool syncing_ = false;
};
