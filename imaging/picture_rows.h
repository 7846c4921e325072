#pragma once
#include <cstdint>
#include <string>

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
    // Empty while every row given was right; else why not, so the file is not kept.
    virtual std::string failure() const { return {}; }
};

// The rows of a surface, or of any words row after row, as they are.
class surface_rows : public picture_rows {
public:
    explicit surface_rows(const pixel_surface& surface)
        : surface_rows(surface.pixels, surface.width, surface.height)
    {
    }
    surface_rows(const std::uint32_t* words, std::int32_t width, std::int32_t height)
        : words_(words), width_(width), height_(height)
    {
    }
    std::int32_t width() const override { return width_; }
    std::int32_t height() const override { return height_; }
    const std::uint32_t* row(std::int32_t y) override { return words_ + std::size_t(y) * std::size_t(width_); }

private:
    const std::uint32_t* words_;
    std::int32_t width_;
    std::int32_t height_;
};

} // namespace quorvel
