// The checks of the equation readers, which the font record's reader shares
// with the file's and the item lists'.
#pragma once

#include "platform/files/ReadRefusal.h"

namespace vxeq {

// The file's own checks first, then those of the font record and of the
// item list every form shares.
enum class TEqReadGuard {
  None,
  Open,        // the file cannot be opened or read whole
  FileSize,    // 26 bytes or less
  Signature,   // not "KRCEquation" and its NUL
  StoredSize,  // the FileSize field is not the file's size
  FontRecord,  // the font record does not fit or its name has no NUL
  Ended,       // the data ends before a number or a field
  Field,       // a text-form field whose length or number is not decimal
  Kind,        // a kind outside the table
  RowCount,    // more rows than the data can hold
  Depth,       // lists nested too deep
  TextLength,  // a text's length below 0 or past the data
};

// What an equation reader throws where it stops; each public read records
// it and answers false.
using EEqFormat = EReadRefusal<TEqReadGuard>;

}  // namespace vxeq
