// The message record the class library hands to window methods.
#pragma once

#include "platform/windows/window/UserTypes.h"

struct TMessage {
  UINT Msg = 0;
  WPARAM WParam = 0;
  LPARAM LParam = 0;
  LRESULT Result = 0;
};
