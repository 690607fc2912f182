#include "platform/win/heap.h"

#include <malloc.h>

namespace pm::sys {

void returnFreeHeap() {
    malloc_trim(0);
}

} // namespace pm::sys
