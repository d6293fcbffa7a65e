// An editor view for tests, with no window: it lays its document out on a
// memory context between fixed page limits in a client of fixed height,
// keeps the caret and the selection as the editor window does, records
// each call in order, and answers the host's notices, the message boxes and
// the file dialogs as the test sets them.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "editor/editing/EditorView.h"
#include "editor/layout/LineDrawing.h"
#include "editor/layout/LineLayout.h"

namespace vxedit::testing {

struct Notice {
  UINT Code = 0;
  WPARAM WParam = 0;
  LPARAM LParam = 0;
};

class RecordingView final : public TEditorView {
 public:
  explicit RecordingView(TEditorOutside& outside, int width = 300, int height = 200);
  ~RecordingView() override;

  // The operations called, by name ("SetCaret", "Repaint", "TakeFocus",
  // ...), in call order; the questions (ClientHeight, CaretLayoutX, ...)
  // are left out.
  std::vector<std::string> Calls;
  std::vector<Notice> Notices;
  // The host's answer to a notice; 0 while unset.
  std::function<LRESULT(const Notice&)> HostAnswer;
  std::vector<std::u16string> Errors;
  std::vector<std::u16string> Questions;
  bool AnswerYes = false;
  // The file both file dialogs choose, with the filter the open dialog
  // hands back; none: they are cancelled.
  std::optional<std::string> ChosenFile;
  int ChosenFilter = 1;
  // The modifier keys held (TKeyBits), and a picture on the clipboard.
  BYTE Keys = 0;
  bool PictureOnClipboard = false;

  int Count(std::string_view call) const;
  int NoticeCount(UINT code) const;
  std::u16string Text() const;

  void LayoutAll() override;
  void FitObjects() override;
  void RelayoutInsert(int line, LONG count) override;
  void RelayoutRange(DWORD first, DWORD last) override;
  void Reformat() override;
  void Repaint() override;
  void SetCaret(DWORD position) override;
  void SetCaretTop(DWORD position) override;
  void UpdateCaret() override;
  void ScrollToLine(int line) override;
  int LargestFirstLine() const override { return State().Lines.Count(); }
  void VertScroll(int code, int position) override;
  void SelectRange(DWORD first, DWORD second) override;
  void ExtendRange(DWORD first, DWORD second) override;
  void DocumentLoaded() override;
  void Clear() override;
  int ClientHeight() const override { return height_; }
  int CaretLayoutX() override;
  DWORD PositionOnLine(int line, int x) override;
  BYTE HeldKeys() const override { return Keys; }
  bool ClipboardHoldsPicture() const override { return PictureOnClipboard; }
  LRESULT Notify(UINT code, WPARAM wParam, LPARAM lParam) override;
  void TakeFocus() override;
  void SetDialogColors() override;
  void StartDrawingTool() override;
  void ShowError(const std::u16string& text) override;
  bool AskYesNo(const std::u16string& text) override;
  bool ChooseFileToOpen(bool templates, std::string& name, int& filter) override;
  bool ChooseFileToSave(bool templates, std::string& name) override;

 private:
  void Layout();
  TLayoutFields FieldsOf(int line);

  int width_;
  int height_;
  HDC dc_;
  TLineLayout layout_{State().Document};
  TLineDrawing drawing_{layout_};
};

}  // namespace vxedit::testing
