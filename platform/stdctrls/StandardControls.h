// The system's own control classes, drawn by this layer. They are global
// classes that exist as soon as any window class is looked up.
#pragma once

#include "platform/stdctrls/ButtonClass.h"
#include "platform/stdctrls/EditClass.h"
#include "platform/stdctrls/HeaderClass.h"
#include "platform/stdctrls/ListBoxClass.h"
#include "platform/stdctrls/ListViewClass.h"
#include "platform/stdctrls/OwnerDraw.h"
#include "platform/stdctrls/ScrollBarClass.h"
#include "platform/stdctrls/StaticClass.h"
#include "platform/stdctrls/TabControlClass.h"
#include "platform/stdctrls/TreeViewClass.h"
#include "platform/stdctrls/UpDownClass.h"
#include "platform/stdctrls/WindowScrollBars.h"
