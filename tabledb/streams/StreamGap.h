// Opening a gap of zero bytes inside a stream, moving its tail up.
#pragma once

#include <cstdint>

class TStream;

// Count is at most 1024. True on success; False when the work block cannot be
// had, Count is out of range, or the stream fails (the stream may then be
// partly moved: callers that must not lose data work on a copy).
bool StreamInsertGap(TStream& Stream, std::int64_t Pos, std::int32_t Count);
