// The system's own control classes, drawn by this layer. They are global
// classes that exist as soon as any window class is looked up.
#pragma once

#include "ButtonClass.h"
#include "EditClass.h"
#include "ListBoxClass.h"
#include "OwnerDraw.h"
#include "ScrollBarClass.h"
#include "StaticClass.h"
#include "WindowScrollBars.h"
