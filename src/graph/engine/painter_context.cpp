/*
 * The painter context's release (painter_context.h).
 */
#include "graph/engine/painter_context.h"

#include "graph/draw/drawing.h"

// Empties both caches with flag 0, which does not ask for their blocks, and destroys the last
// drawing.
void BGRPainterContext::Release() {
    tools->Destroy(0);
    symbols->Destroy(0);
    BGRDestroyDrawing(drawing);
    drawing = nullptr;
}

void BGRPainterContext::Destroy(int flag) {
    Release();
    BGRObject::Destroy(flag);
}
