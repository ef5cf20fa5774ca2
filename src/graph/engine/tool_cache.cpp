/*
 * The per-graph brush and pen cache (tool_cache.h).
 */
#include "graph/engine/tool_cache.h"

#include "platform/gdi.h"

// Frees each element whatever its count, so no colour object may use or release one after this.
void BGRToolCache::Destroy(int flag) {
    while (brushes) {
        // The head moves on before the free, because the next pointer lives inside the element
        // being freed.
        BGRBrush* b = brushes;
        brushes = b->next;
        if (b->brush) DeleteObject(b->brush);
        Free(b);
    }
    while (pens) {
        BGRPen* p = pens;
        pens = p->next;
        if (p->pen) DeleteObject(p->pen);
        Free(p);
    }
    BGRObject::Destroy(flag);
}

BGRBrush* BGRToolCache::Brush(uint32_t rgb, int32_t pattern) {
    for (BGRBrush* b = brushes; b; b = b->next)
        if (b->rgb == rgb && b->pattern == pattern) {
            // Each call that returns an element needs one matching Release, whether the element
            // was found or made.
            ++b->count;
            return b;
        }
    auto* b = static_cast<BGRBrush*>(Alloc(sizeof(BGRBrush)));
    b->rgb = rgb;
    b->pattern = pattern;
    b->count = 1;
    // A pattern outside 1 to 6 draws solid but is stored as given, so patterns 0 and 9 of one
    // colour are two elements.
    b->brush = pattern >= 1 && pattern <= 6 ? CreateHatchBrush(pattern - 1, rgb) : CreateSolidBrush(rgb);
    b->next = brushes;
    brushes = b;
    return b;
}

BGRPen* BGRToolCache::Pen(uint32_t rgb, int32_t style) {
    for (BGRPen* p = pens; p; p = p->next)
        if (p->rgb == rgb && p->style == style) {
            ++p->count;
            return p;
        }
    auto* p = static_cast<BGRPen*>(Alloc(sizeof(BGRPen)));
    p->rgb = rgb;
    p->style = style;
    p->count = 1;
    // Style 0x0301 gives pen style 1 and width 3.
    p->pen = CreatePen(style & 0xFF, int16_t((style >> 8) & 0xFFFF), rgb);
    p->next = pens;
    pens = p;
    return p;
}

void BGRToolCache::Release(BGRBrush* brush) {
    if (!brush || --brush->count > 0) return;
    // Walking the links rather than the elements lets the head be unlinked like any other.
    for (BGRBrush** link = &brushes; *link; link = &(*link)->next)
        if (*link == brush) {
            *link = brush->next;
            break;
        }
    if (brush->brush) DeleteObject(brush->brush);
    Free(brush);
}

void BGRToolCache::Release(BGRPen* pen) {
    if (!pen || --pen->count > 0) return;
    for (BGRPen** link = &pens; *link; link = &(*link)->next)
        if (*link == pen) {
            *link = pen->next;
            break;
        }
    if (pen->pen) DeleteObject(pen->pen);
    Free(pen);
}
