// The picture fill-in exercise: a page-sized picture with answer fields at
// fixed rectangles (single-line and multi-line text, drop-downs and check
// boxes) and invisible hot regions. It marks the fields and returns the
// fraction right. The picture matcher and questioner derive from it.
#pragma once

#include <array>
#include <memory>
#include <string>
#include <vector>

#include "lessons/exercises/base/ScrolledExercise.h"
#include "lessons/exercises/fields/AnswerField.h"
#include "lessons/exercises/picture/DexFillingBlob.h"

class TDexFilling;
class TExerciseCheck;

using TDibTextHotrackEvent =
    std::function<void(TPersistent* sender, const RECT& rect, const std::string& id)>;

// One item of the picture; its control (null for kinds without one) belongs
// to the exercise's component list and goes with the item; Field is that
// control as an answer field.
struct TEditFillingItem {
  TEditFillingItem(TDexFilling* owner, TDexFieldRecord record) : Owner(owner), Record(std::move(record)) {}
  ~TEditFillingItem();
  TEditFillingItem(const TEditFillingItem&) = delete;
  TEditFillingItem& operator=(const TEditFillingItem&) = delete;

  TDexFilling* Owner;
  TDexFieldRecord Record;
  TWinControl* Control = nullptr;
  TAnswerField* Field = nullptr;
};

// Bits of CheckStyle: 1 always, 2 check-box style 1, 4 check-box style 2.
constexpr BYTE kCheckStyleBase = 1;
constexpr BYTE kCheckStyleTick = 2;
constexpr BYTE kCheckStyleFramed = 4;

class TDexFilling : public TScrolledExercise {
 public:
  explicit TDexFilling(TComponent* owner);
  ~TDexFilling() override;

  // The block stays the caller's; reads are bounded by its GlobalSize. A nil
  // block empties the exercise; a refused one leaves it empty, unpainted.
  virtual TBlobResult LoadFromMemory(HGLOBAL block);
  // A new moveable block the caller owns; 0 without a picture or when an
  // item cannot be stored.
  virtual HGLOBAL SaveToMemory();
  virtual DWORD DataSize();
  virtual void ClearContent();
  void SetPicture(TDibBaseObj* picture);
  void ScrollTo(int y) override;
  void RefreshView();
  // Enter's move: from field through the items (wrapping) to the next one
  // with a control; direction 1 forward, -1 back.
  void FocusNextField(TWinControl* field, int direction);

  TAnswerColors AnswerFieldColors;
  BYTE CheckStyle() const { return checkStyle_; }
  void SetCheckStyle(BYTE style) { checkStyle_ = style; }
  // None, true, false, QA none, QA check, QA wrong; not owned.
  void SetCheckImages(const std::array<TGraphic*, 6>& images) { checkImages_ = images; }
  int HotCursor() const { return hotCursor_; }
  void SetHotCursor(int cursor) { hotCursor_ = cursor; }
  TDibBaseObj* Picture() const { return picture_.get(); }
  const std::vector<std::unique_ptr<TEditFillingItem>>& Items() const { return items_; }
  int ScrollY() const { return scrollY_; }
  TWinControl* FocusedField() const { return focusedField_; }
  TDibTextHotrackEvent OnHottrack;

  void ResizeBuffer() override;
  void UpdateScrollbar() override;
  void DrawContent(TCanvas* canvas) override;
  void RevealHint() override;
  void Restart() override;
  double Score() override;
  void ShowAnswer() override;
  void Dispatch(TMessage& message) override;

 protected:
  int PictureHeight() const;
  TDibBaseObj* WorkDib() const { return workDib_.get(); }
  std::vector<TDexFieldRecord> ItemRecords() const;
  // What a descendant draws over the picture into the back buffer.
  virtual void DrawOverPicture(TCanvas*) {}
  // The mouse over the picture, in client coordinates, after the control's
  // own mouse handling.
  virtual void PictureMouseMove(int x, int y);
  // The focus and the hot regions.
  virtual void PictureMouseDown(int x, int y);
  virtual void PictureMouseUp(int, int) {}
  const TEditFillingItem* HotRegionAt(int x, int y) const;
  std::optional<int> BarTarget(const TMessage& message) const override;
  std::optional<int> WheelTarget(const TMessage& message) const override;
  void AddItem(TDexFieldRecord record);

 private:
  std::vector<BYTE> BlobBytes() const;
  void CreateControl(TEditFillingItem& item);
  TExerciseCheck* CreateCheck(TEditFillingItem& item);
  template <class Field>
  void SetupField(TEditFillingItem& item, Field* field);
  // The height a field of `kind` takes for the exercise's font: at least
  // `given`, with room for the font's whole height.
  int FieldHeight(BYTE kind, int given);
  TAnswerField* FieldOf(const TWinControl* control) const;
  void FieldKeyDown(TPersistent* sender, WORD& key);

  std::unique_ptr<TDibBaseObj> picture_;
  std::unique_ptr<TDibBaseObj> workDib_;
  std::vector<std::unique_ptr<TEditFillingItem>> items_;
  int scrollY_ = 0;
  TWinControl* focusedField_ = nullptr;
  BYTE checkStyle_ = kCheckStyleBase;
  std::array<TGraphic*, 6> checkImages_{};
  int hotCursor_ = -21;
};
