/*
 * Registration of the built-in cursors: each compiled-in drawing is read into
 * pixels, an AND mask and a hot spot and handed to the platform as a cursor
 * resource of the engine's module.
 */
#include "base/cursor_resources.h"

#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

#include "base/module_instance.h"
#include "platform/cursor.h"
#include "platform/resources.h"

namespace {

struct Drawing {
    int width = 0, height = 0, hotX = 0, hotY = 0;
    std::vector<uint32_t> pixels;
    std::vector<uint8_t> mask;
};

// Reads a drawing; false for a missing hot spot line, rows of unequal length,
// an unknown character or a hot spot outside the image.
bool readDrawing(const char* text, Drawing* d) {
    std::string all(text);
    size_t end = all.find('\n');
    if (end == std::string::npos || std::sscanf(all.c_str(), "hotspot %d %d", &d->hotX, &d->hotY) != 2) return false;
    for (size_t at = end + 1; at < all.size();) {
        size_t next = all.find('\n', at);
        std::string row = all.substr(at, next == std::string::npos ? std::string::npos : next - at);
        at = next == std::string::npos ? all.size() : next + 1;
        if (row.empty()) continue;
        if (d->height == 0) d->width = int(row.size());
        if (int(row.size()) != d->width) return false;
        for (char c : row) {
            if (c != '.' && c != '#' && c != 'o') return false;
            d->pixels.push_back(c == 'o' ? 0xFFFFFFu : 0);
            d->mask.push_back(c == '.' ? 1 : 0);
        }
        ++d->height;
    }
    return d->width > 0 && d->hotX >= 0 && d->hotY >= 0 && d->hotX < d->width && d->hotY < d->height;
}

} // namespace

bool tfRegisterCursorResources() {
    static const bool registered = [] {
        bool all = true;
        for (size_t i = 0; i < tfCursorResourceCount; ++i) {
            const TFCursorResource& r = tfCursorResources[i];
            Drawing d;
            all = readDrawing(r.drawing, &d) &&
                  pfRegisterCursorResource(tfModuleInstance(), r.id, d.width, d.height, d.pixels.data(), d.mask.data(),
                                           d.hotX, d.hotY) &&
                  all;
        }
        return all;
    }();
    return registered;
}

HCURSOR tfModuleCursor(int id) { return LoadCursorW(tfModuleInstance(), MAKEINTRESOURCEW(id)); }
