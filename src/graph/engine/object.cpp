/*
 * The root object's release (object.h).
 */
#include "graph/engine/object.h"

void BGRObject::Destroy(int flag) {
    if (flag & 1) zvshrPoolFree(heap, this);
}
