// The picture matching exercise: the pupil drags word or picture buttons
// onto the target areas of the picture; a target expects the button whose
// text equals its own. The picture questioner shares the buttons.
#pragma once

#include <functional>

#include "lessons/exercises/picture/PicMatchButton.h"

using TPicMatchButtonClick = std::function<void(TPersistent* sender, const std::u16string& text)>;

class TPicMatcher final : public TDexFilling {
 public:
  explicit TPicMatcher(TComponent* owner);
  ~TPicMatcher() override;

  TBlobResult LoadFromMemory(HGLOBAL block) override;
  HGLOBAL SaveToMemory() override;
  DWORD DataSize() override;
  void ClearContent() override;
  void Restart() override;
  double Score() override;
  void ShowAnswer() override;

  const std::vector<std::unique_ptr<TPicMatchButton>>& Buttons() const { return buttons_; }
  int ButtonCursor() const { return buttonCursor_; }
  void SetButtonCursor(int cursor) { buttonCursor_ = cursor; }
  TPicMatchButtonClick OnClick;
  TNotifyEvent OnAttached;

  void Dispatch(TMessage& message) override;

 protected:
  void AddButton(TPicMatchButtonRecord record);
  std::vector<BYTE> MatcherBytes() const;
  void DrawOverPicture(TCanvas* canvas) override;
  void PictureMouseMove(int x, int y) override;
  void PictureMouseDown(int x, int y) override;
  void PictureMouseUp(int x, int y) override;

 private:
  void UpdateCursor(int x, int y);
  void DragTo(int x, int y);
  void Drop(TPicMatchButton& button);
  void Animate();
  std::vector<const TEditFillingItem*> Targets() const;

  std::vector<std::unique_ptr<TPicMatchButton>> buttons_;
  TPicMatchButton* dragged_ = nullptr;
  POINT grab_{};
  int buttonCursor_ = -21;
};
