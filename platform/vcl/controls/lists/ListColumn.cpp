/*
 * Each setter stores its value and then resends the whole column through the owning list under its
 * current position. Without a window the stored fields are the only effect.
 */
#include "platform/vcl/controls/lists/ListColumn.h"

#include "platform/vcl/controls/base/ControlMessages.h"
#include "platform/vcl/controls/lists/ListView.h"
#include "platform/windows/WinUser.h"

void TListColumn::SetCaption(const std::string& caption) {
  caption_ = caption;
  Update();
}

void TListColumn::SetWidth(int width) {
  width_ = width;
  Update();
}

void TListColumn::SetAlignment(TAlignment alignment) {
  alignment_ = alignment;
  Update();
}

int TListColumn::Index() const { return view_->columns_.IndexOf(this); }

void TListColumn::Update() { view_->columns_.SendColumn(LVM_SETCOLUMNW, Index()); }
