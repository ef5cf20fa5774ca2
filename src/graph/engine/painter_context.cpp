/*
 * The painter context's release (painter_context.h).
 */
#include "graph/engine/painter_context.h"

#include "graph/draw/drawing.h"

void BGRPainterContext::Release() {
    tools->Destroy(0);
    symbols->Destroy(0);
}

void BGRPainterContext::Destroy(int flag) {
    Release();
    BGRDestroyDrawing(drawing);
    drawing = nullptr;
    BGRObject::Destroy(flag);
}
