#pragma once
// The process heap keeps large freed blocks for the next edit instead of giving them back (see the
// allocator's settings in qtapp.cpp). After a burst of large buffers that will not come again soon
// (a document read whole and copied, the windows' first layout) the program gives them back here,
// so that they do not add to what the process holds from then on.

namespace pm::sys {

void returnFreeHeap();

} // namespace pm::sys
