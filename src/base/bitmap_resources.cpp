/*
 * Registration of the built-in bitmaps: each compiled-in BMP file is decoded
 * by the host's picture reader and handed to the platform as a resource of
 * the engine's module, as a program's own resources are found by id or name.
 */
#include "base/bitmap_resources.h"

#include <vector>

#include "base/module_instance.h"
#include "host/shr/picture_decode.h"
#include "platform/resources.h"

bool tfRegisterBitmapResources() {
    static const bool registered = [] {
        // Called directly, the registration stands for the loader attach left.
        pfSetBitmapResourceLoader(tfModuleInstance(), nullptr);
        bool all = true;
        for (size_t i = 0; i < tfBitmapResourceCount; ++i) {
            const TFBitmapResource& r = tfBitmapResources[i];
            auto picture = zvshrDecodePicture(r.bytes, r.size);
            if (!picture) {
                all = false;
                continue;
            }
            if (r.name) {
                // Named pictures are drawn by their palette (symbol bitmaps recolour
                // entry 0), so they stay indexed.
                const bool indexed = !picture->indexes.empty() &&
                                     pfRegisterIndexedBitmapResource(tfModuleInstance(), r.name, picture->width,
                                                                     picture->height, picture->bitCount,
                                                                     picture->colorTable.data(),
                                                                     int(picture->colorTable.size()),
                                                                     picture->indexes.data());
                all = indexed && all;
                continue;
            }
            std::vector<uint32_t> rgb(picture->pixels.size());
            for (size_t p = 0; p < rgb.size(); ++p) rgb[p] = picture->pixels[p] & 0xFFFFFF;
            all = pfRegisterBitmapResource(tfModuleInstance(), r.id, picture->width, picture->height, rgb.data()) && all;
        }
        return all;
    }();
    return registered;
}
