/*
 * A PNG file as cairo's reader takes it (a reader outside the engine's own painting):
 * its size, a pixel's colour and how many pixels have a colour.
 */
#pragma once
#include <cairo.h>

#include <cstdint>
#include <filesystem>

namespace testtools {

class PngImage {
public:
    explicit PngImage(const std::filesystem::path& path)
        : surface_(cairo_image_surface_create_from_png(path.c_str())) {
        if (ok()) cairo_surface_flush(surface_);
    }
    ~PngImage() { cairo_surface_destroy(surface_); }
    PngImage(const PngImage&) = delete;
    PngImage& operator=(const PngImage&) = delete;

    bool ok() const { return cairo_surface_status(surface_) == CAIRO_STATUS_SUCCESS; }
    int width() const { return cairo_image_surface_get_width(surface_); }
    int height() const { return cairo_image_surface_get_height(surface_); }
    // 0xRRGGBB
    uint32_t pixel(int x, int y) const {
        const unsigned char* row = cairo_image_surface_get_data(surface_) + y * cairo_image_surface_get_stride(surface_);
        return reinterpret_cast<const uint32_t*>(row)[x] & 0xFFFFFF;
    }
    // The pixels of the colour; -1 when the file does not read.
    int count(uint32_t rgb) const {
        if (!ok()) return -1;
        int n = 0;
        for (int y = 0; y < height(); ++y)
            for (int x = 0; x < width(); ++x) n += pixel(x, y) == rgb;
        return n;
    }

private:
    cairo_surface_t* surface_;
};

}  // namespace testtools
