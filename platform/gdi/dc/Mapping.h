// Logical to device coordinates of a DC: the window origin and extent map
// onto the viewport origin and extent.
#pragma once

#include "platform/gdi/objects/GdiObjects.h"

POINT ToDevice(const DcState& state, POINT logical);
POINT ToLogical(const DcState& state, POINT device);
// A logical rectangle in device coordinates, corners ordered.
RECT ToDeviceRect(const DcState& state, const RECT& logical);
// A logical length along x and along y, in device pixels.
int DeviceWidth(const DcState& state, int logical);
int DeviceHeight(const DcState& state, int logical);
