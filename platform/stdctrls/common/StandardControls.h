// The system's own control classes, drawn by this layer. They are global
// classes that exist as soon as any window class is looked up.
#pragma once

#include "platform/stdctrls/bars/HeaderClass.h"
#include "platform/stdctrls/bars/ScrollBarClass.h"
#include "platform/stdctrls/bars/TabControlClass.h"
#include "platform/stdctrls/bars/UpDownClass.h"
#include "platform/stdctrls/buttons/ButtonClass.h"
#include "platform/stdctrls/buttons/StaticClass.h"
#include "platform/stdctrls/common/OwnerDraw.h"
#include "platform/stdctrls/common/WindowScrollBars.h"
#include "platform/stdctrls/edit/EditClass.h"
#include "platform/stdctrls/lists/ListBoxClass.h"
#include "platform/stdctrls/lists/ListViewClass.h"
#include "platform/stdctrls/lists/TreeViewClass.h"
