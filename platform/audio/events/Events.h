// Event objects that sound buffers signal at their notification positions,
// and the waits on them. Handles are 32-bit values from a checked table; a
// wait on a handle that is closed meanwhile ends with WAIT_FAILED.
#pragma once

#include <functional>
#include <vector>

#include "platform/base/WinTypes.h"

constexpr DWORD INFINITE = 0xFFFFFFFF;
constexpr DWORD WAIT_OBJECT_0 = 0;
constexpr DWORD WAIT_TIMEOUT = 258;
constexpr DWORD WAIT_FAILED = 0xFFFFFFFF;

// Names are not supported: every event is private to its creator.
HANDLE CreateEventW(const void* attributes, BOOL manualReset, BOOL initialState, const WCHAR* name);
BOOL SetEvent(HANDLE event);
BOOL ResetEvent(HANDLE event);
BOOL CloseHandle(HANDLE event);
// Time-outs are in real milliseconds.
DWORD WaitForSingleObject(HANDLE event, DWORD milliseconds);
// Wait-all is not supported (FALSE is the only use).
DWORD WaitForMultipleObjects(DWORD count, const HANDLE* events, BOOL waitAll, DWORD milliseconds);

// Calls `signaled` with the index of the event, on the platform's one
// watching thread, each time one of `events` is signaled, until it returns
// false or one of the events is closed. It runs without the events' lock,
// so it may create, set and close events.
void WatchEvents(std::vector<HANDLE> events, std::function<bool(DWORD which)> signaled);
