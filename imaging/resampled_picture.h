#pragma once
#include <cstdint>

#include "imaging/image.h"
#include "imaging/picture_window.h"
#include "imaging/pixel_surface.h"

namespace quorvel {

// How a stretched drawing mixes a pixel with its neighbours: `plain` means every channel
// as it is (the board's drawing); `by_alpha` weighs red, green and blue by each pixel's
// alpha, so the colour of transparent pixels does not bleed in as a fringe.
enum class stretch_mean { plain, by_alpha };

// A rectangle of columns [x0, x1) and rows [y0, y1).
struct pixel_area {
    std::int32_t x0 = 0, y0 = 0, x1 = 0, y1 = 0;
    bool empty() const { return x0 >= x1 || y0 >= y1; }
    bool contains(const pixel_area& o) const { return o.empty() || (x0 <= o.x0 && y0 <= o.y0 && o.x1 <= x1 && o.y1 <= y1); }
};

// A picture resampled to another size with five-point smoothing, as an image block shows
// it. Only a rectangle of it is held, the part that is drawn, so an enormous size costs no
// more memory than the surface it is drawn on; at the picture's own size the picture's
// words are used as they are, without a copy. Every pixel equals what resampling the
// whole picture would give.
class resampled_picture {
public:
    // The picture to show at width x height. Nothing is resampled until prepare.
    void assign(const image& source, std::int32_t width, std::int32_t height);
    void clear();

    bool empty() const { return source_.empty() || width_ <= 0 || height_ <= 0; }
    std::int32_t width() const { return width_; }
    std::int32_t height() const { return height_; }
    const image& source() const { return source_; }
    // What is held now.
    pixel_area held() const { return held_; }

    // Makes sure that `needed` is held; when it is not, resamples `wanted` (which must
    // contain it; both are clipped to the size). False when memory runs out.
    bool prepare(const pixel_area& needed, const pixel_area& wanted);
    picture_window window() const;

    // Draws the picture stretched to w x h with its top-left corner at (x0, y0), smoothed
    // again and unmasked, as a block is shown while its size is being changed. Pixels
    // outside what is held are worked out from the source. False when nothing was drawn.
    bool draw_stretched(pixel_surface& target, std::int32_t x0, std::int32_t y0, std::int32_t w, std::int32_t h,
                        stretch_mean mean = stretch_mean::plain) const;

private:
    bool own_size() const { return width_ == source_.width() && height_ == source_.height(); }

    image source_;
    std::int32_t width_ = 0, height_ = 0;
    image held_words_;  // the source itself at its own size
    pixel_area held_;
};

} // namespace quorvel
