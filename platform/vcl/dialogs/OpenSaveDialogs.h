// The open and save dialogs as components: set the filter ("Text|*.txt|All
// files|*.*"), the starting folder and name, then Execute.
#pragma once

#include <string>

#include "platform/vcl/components/Component.h"
#include "platform/vcl/core/Set.h"

enum TOpenOption { ofOverwritePrompt, ofFileMustExist };
using TOpenOptions = TSet<TOpenOption>;

class TOpenDialog : public TComponent {
 public:
  explicit TOpenDialog(TComponent* owner);

  std::string Filter;
  int FilterIndex = 1;  // 1-based, handed back after every run
  std::string InitialDir;
  std::string FileName;  // in, and out when a file was chosen
  std::string DefaultExt;
  std::string Title;
  TOpenOptions Options;

  // True when a file was chosen.
  bool Execute();

 protected:
  virtual bool Saving() const { return false; }
};

class TSaveDialog final : public TOpenDialog {
 public:
  using TOpenDialog::TOpenDialog;

 protected:
  bool Saving() const override { return true; }
};
