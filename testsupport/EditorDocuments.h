// Document images for the tests of the editor hosts, written by a real
// editor window: one paragraph a line, in the editor's default font.
#pragma once

#include <string>
#include <vector>

#include "CustomFormatEditor.h"
#include "EditorMessages.h"
#include "WinUser.h"

// A new global block holding the document; 0 without the editor library.
inline HGLOBAL DocumentOfLines(TWinControl* parent, const std::vector<std::u16string>& lines) {
  vxhosts::TFormatEditor writer(nullptr);
  writer.SetParent(parent);
  for (const std::u16string& line : lines) {
    std::vector<BYTE> attributes(line.size() + 2, 0);
    const vxedit::TAppendTextRec append{line.c_str(), attributes.data(), nullptr};
    SendMessageW(writer.Handle(), vxedit::FEM_APPENDTEXT, 0, reinterpret_cast<LPARAM>(&append));
  }
  return HGLOBAL(SendMessageW(writer.Handle(), vxedit::FEM_SAVETOMEMORY, 0, 0));
}

inline HGLOBAL DocumentOfLineCount(TWinControl* parent, int count) {
  return DocumentOfLines(parent, std::vector<std::u16string>(std::size_t(count), u"Read the text and fill in the gaps."));
}
