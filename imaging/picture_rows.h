#pragma once
#include <cstdint>

#include "imaging/pixel_surface.h"

namespace quorvel {

// What a picture writer reads: rows of 0xAARRGGBB words, asked for one at a time in
// whatever order the file format stores them, so a scaled picture never exists whole.
class picture_rows {
public:
    virtual ~picture_rows() = default;
    virtual std::int32_t width() const = 0;
    virtual std::int32_t height() const = 0;
    // Row y, 0 at the top; valid until the next call.
    virtual const std::uint32_t* row(std::int32_t y) = 0;
};

// The rows of a surface as they are.
class surface_rows : public picture_rows {
public:
    explicit surface_rows(const pixel_surface& surface) : surface_(surface) {}
    std::int32_t width() const override { return surface_.width; }
    std::int32_t height() const override { return surface_.height; }
    const std::uint32_t* row(std::int32_t y) override
    {
        return surface_.pixels + std::size_t(y) * std::size_t(surface_.width);
    }

private:
    pixel_surface surface_;
};

} // namespace quorvel
