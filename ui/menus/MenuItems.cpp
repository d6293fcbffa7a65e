/*
 * Builds and deep-copies the tree of menu items, in which an item owns its sub-item list and a
 * list owns its items.
 */
#include "ui/menus/MenuItems.h"

TAdvMenuItem::TAdvMenuItem() : subItems_(new TAdvMenuItems) {}

// Defined here, where TAdvMenuItems is complete, as unique_ptr needs for deleting it.
TAdvMenuItem::~TAdvMenuItem() = default;

bool TAdvMenuItem::HasSubItems() const { return subItems_->Count() > 0; }

void TAdvMenuItem::Assign(const TAdvMenuItem& other) {
  Caption = other.Caption;
  ImageIndex = other.ImageIndex;
  Command = other.Command;
  Enabled = other.Enabled;
  Checked = other.Checked;
  Shortcut = other.Shortcut;
  CheckStyle = other.CheckStyle;
  Bold = other.Bold;
  subItems_->Assign(*other.subItems_);
}

TAdvMenuItem* TAdvMenuItems::Add() {
  items_.push_back(std::make_unique<TAdvMenuItem>());
  return items_.back().get();
}

TAdvMenuItem* TAdvMenuItems::Add(const std::u16string& caption, WORD command) {
  return Insert(Count(), caption, command);
}

// An index equal to Count() appends. The items live on the heap, so pointers to them stay valid as
// the vector grows.
TAdvMenuItem* TAdvMenuItems::Insert(int index, const std::u16string& caption, WORD command) {
  auto item = std::make_unique<TAdvMenuItem>();
  item->Caption = caption;
  item->Command = command;
  return items_.insert(items_.begin() + index, std::move(item))->get();
}

void TAdvMenuItems::Assign(const TAdvMenuItems& other) {
  // Clearing first would destroy the source of a self-assignment.
  if (&other == this) return;
  items_.clear();
  for (const auto& item : other.items_) Add()->Assign(*item);
}
