/*
 * Keeps a source image at a requested size, resampling just the area asked for, and draws the
 * result stretched onto a pixel surface. assign sets source and size and drops what was held;
 * prepare fills the held words for an area; window and draw_stretched read them. The held words
 * and held_, their place in picture coordinates, describe each other and so are always replaced
 * together. draw_stretched also works without a prepare, because it takes pixels that are not held
 * from the source.
 */
#include "imaging/resampled_picture.h"

#include <algorithm>
#include <new>
#include <vector>

#include "imaging/sample_positions.h"
#include "platform/fresh_memory.h"

namespace quorvel {

namespace {

std::uint32_t channel(std::uint32_t word, int shift)
{
    return (word >> shift) & 0xFFu;
}

// Pixel (x, y) of the source with five-point smoothing: the mean of it and its four
// neighbours in red, green and blue (integer division, opaque); the border as it is.
std::uint32_t smoothed(const image& source, std::int32_t x, std::int32_t y)
{
    const std::int32_t w = source.width();
    const std::uint32_t* line = source.row(y);
    const std::uint32_t centre = line[x];
    // A border pixel lacks at least one neighbour, so reading on would leave the image; a picture
    // one or two pixels wide or high is all border.
    if (y == 0 || y >= source.height() - 1 || x == 0 || x >= w - 1)
        return centre;
    // Stepping by w to the rows above and below relies on the source's rows lying exactly w words
    // apart, without padding.
    const std::uint32_t left = line[x - 1], right = line[x + 1], up = line[x - w], down = line[x + w];
    std::uint32_t word = 0xFF000000u;
    for (int shift = 16; shift >= 0; shift -= 8) {
        // At most 5 * 255 = 1275, so the division by 5 stays within the channel's 8 bits and
        // cannot spill into the next one.
        const std::uint32_t sum = channel(centre, shift) + channel(left, shift) + channel(right, shift)
                                + channel(up, shift) + channel(down, shift);
        word |= (sum / 5) << shift;
    }
    return word;
}

// The positions in `wanted` (ascending, possibly repeated) of the target pixels, looked up later.
class position_table {
public:
    // Sorting and removing repeats lets each position be worked out once and found by binary
    // search; positions_ runs parallel to indexes_. With `identity` a position is its own index.
    position_table(std::int32_t source, std::int32_t target, std::vector<std::int32_t> wanted, bool identity)
        : indexes_(std::move(wanted))
    {
        std::sort(indexes_.begin(), indexes_.end());
        indexes_.erase(std::unique(indexes_.begin(), indexes_.end()), indexes_.end());
        positions_ = identity ? indexes_ : sample_positions_at(source, target, indexes_);
    }
    // `index` must be one of the wanted ones: lower_bound gives the next larger entry, or the end,
    // for any other, and nothing here checks for that.
    std::int32_t at(std::int32_t index) const
    {
        return positions_[std::size_t(std::lower_bound(indexes_.begin(), indexes_.end(), index) - indexes_.begin())];
    }

private:
    std::vector<std::int32_t> indexes_, positions_;
};

// draw_stretched's own five-point mean of all four channels, through 5.0 and single precision.
std::uint32_t plain_mean(const std::uint32_t (&five)[5])
{
    std::uint32_t word = 0;
    for (int shift = 0; shift < 32; shift += 8) {
        int sum = 0;
        for (std::uint32_t w : five)
            sum += int(channel(w, shift));
        // The cast truncates: a sum of 14 gives 2.8 and so 2.
        const auto mean = static_cast<std::uint32_t>(static_cast<float>(sum / 5.0));
        word |= std::min<std::uint32_t>(mean, 255) << shift;
    }
    return word;
}

// The plain mean's alpha; red, green and blue weighted by alpha, truncated like the plain
// mean so that pixels of one alpha mix exactly as there. Where all five are transparent
// the colour is black: it is not seen.
std::uint32_t alpha_weighted_mean(const std::uint32_t (&five)[5])
{
    std::uint32_t alpha_sum = 0;
    for (std::uint32_t w : five)
        alpha_sum += channel(w, 24);
    // One pixel of alpha 255 and red 200 among four transparent ones gives alpha 255 / 5 = 51 and
    // red 200 * 255 / 255 = 200, where the plain mean would darken red to 40.
    std::uint32_t word = std::min<std::uint32_t>(alpha_sum / 5, 255) << 24;
    if (alpha_sum == 0)
        return word;
    for (int shift = 0; shift < 24; shift += 8) {
        std::uint32_t weighted = 0;
        for (std::uint32_t w : five)
            weighted += channel(w, shift) * channel(w, 24);
        // Dividing by the sum of the weights keeps the result at 255 or less, and the early return
        // above keeps the divisor from being zero.
        word |= (weighted / alpha_sum) << shift;
    }
    return word;
}

// Target pixel values of a stretched drawing: each sampled pixel mixed with its four
// neighbours by `mix`; the border as it is.
template <typename fetch_word, typename mix_five>
void draw_rows(pixel_surface& target, std::int32_t x0, std::int32_t y0, std::int32_t first_column,
               std::int32_t first_row, const std::vector<std::int32_t>& columns, const std::vector<std::int32_t>& rows,
               std::int32_t width, std::int32_t height, const fetch_word& fetch, const mix_five& mix)
{
    for (std::size_t r = 0; r < rows.size(); ++r) {
        const std::int32_t iy = rows[r];
        const bool inner_row = iy != 0 && iy < height - 1;
        // The caller's first_row is at least -y0, so y0 + first_row is not negative and the
        // conversion to an unsigned size is sound; the same holds for the columns.
        std::uint32_t* out = target.pixels + (std::size_t(y0 + first_row) + r) * std::size_t(target.width);
        for (std::size_t c = 0; c < columns.size(); ++c) {
            const std::int32_t ix = columns[c];
            const std::uint32_t centre = fetch(ix, iy);
            std::uint32_t word = centre;
            if (inner_row && ix != 0 && ix < width - 1) {
                const std::uint32_t five[5] = {centre, fetch(ix - 1, iy), fetch(ix + 1, iy), fetch(ix, iy - 1),
                                               fetch(ix, iy + 1)};
                word = mix(five);
            }
            out[std::size_t(x0 + first_column) + c] = word;
        }
    }
}

// Chooses the mean once for the whole drawing instead of for each pixel. A last argument of type
// stretch_mean selects this more specialised overload; the mixing functions passed on select the
// one above.
template <typename fetch_word>
void draw_rows(pixel_surface& target, std::int32_t x0, std::int32_t y0, std::int32_t first_column,
               std::int32_t first_row, const std::vector<std::int32_t>& columns, const std::vector<std::int32_t>& rows,
               std::int32_t width, std::int32_t height, const fetch_word& fetch, stretch_mean mean)
{
    if (mean == stretch_mean::by_alpha)
        draw_rows(target, x0, y0, first_column, first_row, columns, rows, width, height, fetch, alpha_weighted_mean);
    else
        draw_rows(target, x0, y0, first_column, first_row, columns, rows, width, height, fetch, plain_mean);
}

// An area wholly outside collapses to an empty one at the edge; {-10, 5, 30, 200} in 100 x 80
// becomes {0, 5, 30, 80}.
pixel_area clipped(const pixel_area& a, std::int32_t w, std::int32_t h)
{
    return {std::clamp(a.x0, 0, w), std::clamp(a.y0, 0, h), std::clamp(a.x1, 0, w), std::clamp(a.y1, 0, h)};
}

} // namespace

void resampled_picture::assign(const image& source, std::int32_t width, std::int32_t height)
{
    source_ = source;
    width_ = width;
    height_ = height;
    held_words_.clear();
    held_ = {};
    // At its own size the picture is the source unsmoothed, so all of it counts as held from the
    // start.
    if (!empty() && own_size()) {
        held_words_ = source;
        held_ = {0, 0, width, height};
    }
}

void resampled_picture::clear()
{
    assign(image(), 0, 0);
}

// Makes sure the needed area is held, false if the picture is empty or memory runs out. The wanted
// area only matters when something must be worked out: it is then widened to take in the needed
// one, so that later calls nearby may find their pixels held.
bool resampled_picture::prepare(const pixel_area& needed_area, const pixel_area& wanted_area)
{
    if (empty())
        return false;
    const pixel_area needed = clipped(needed_area, width_, height_);
    if (held_.contains(needed))
        return true;
    pixel_area area = clipped(wanted_area, width_, height_);
    area = {std::min(area.x0, needed.x0), std::min(area.y0, needed.y0), std::max(area.x1, needed.x1),
            std::max(area.y1, needed.y1)};
    // The old words are let go before the new ones are allocated, which keeps the two from adding
    // up in memory. If the allocation fails, nothing is held, and held_ says so.
    held_words_.clear();
    held_ = {};
    const std::int32_t w = area.x1 - area.x0, h = area.y1 - area.y0;
    std::unique_ptr<std::uint32_t[]> words(new (std::nothrow) std::uint32_t[std::size_t(w) * std::size_t(h)]);
    if (!words)
        return false;
    platform::take_pages_now(words.get(), std::size_t(w) * std::size_t(h) * sizeof(std::uint32_t));
    // One source position for each column and row of the area, so the loops below combine them
    // without computing any position per pixel.
    const std::vector<std::int32_t> columns = sample_positions(source_.width(), width_, area.x0, area.x1);
    const std::vector<std::int32_t> rows = sample_positions(source_.height(), height_, area.y0, area.y1);
    for (std::int32_t r = 0; r < h; ++r) {
        std::uint32_t* out = words.get() + std::size_t(r) * std::size_t(w);
        for (std::int32_t c = 0; c < w; ++c)
            out[c] = smoothed(source_, columns[std::size_t(c)], rows[std::size_t(r)]);
    }
    held_words_ = image::adopt(std::move(words), w, h, true);
    held_ = area;
    return true;
}

// The view's first word is pixel (x0, y0) of the picture, and its stride is the held area's width,
// not the picture's. With nothing held the view is left as constructed.
picture_window resampled_picture::window() const
{
    picture_window view;
    if (held_words_.empty())
        return view;
    view.words = held_words_.words();
    view.stride = held_words_.width();
    view.width = width_;
    view.height = height_;
    view.x0 = held_.x0;
    view.y0 = held_.y0;
    view.x1 = held_.x1;
    view.y1 = held_.y1;
    return view;
}

bool resampled_picture::draw_stretched(pixel_surface& target, std::int32_t x0, std::int32_t y0, std::int32_t w,
                                       std::int32_t h, stretch_mean mean) const
{
    const std::int32_t sw = target.width;
    const std::int32_t sh = target.height;
    if (empty() || !target.pixels || sw <= 0 || sh <= 0)
        return false;
    // The sums are taken in 64 bits, as x0 + w may not fit in 32. Passing these checks also leaves
    // at least one column and row, which front() and back() below depend on, and rules out an x0
    // or y0 too low to negate.
    if (w <= 0 || h <= 0 || x0 >= sw || y0 >= sh || std::int64_t(x0) + w <= 0 || std::int64_t(y0) + h <= 0)
        return false;

    // The visible part, counted in the drawing's own columns and rows: with x0 = -20, w = 200 and
    // a target 100 wide, columns 20 to 119 are drawn.
    const std::int32_t first_column = std::max(0, -x0);
    const std::int32_t end_column = std::int32_t(std::min<std::int64_t>(w, std::int64_t(sw) - x0));
    const std::int32_t first_row = std::max(0, -y0);
    const std::int32_t end_row = std::int32_t(std::min<std::int64_t>(h, std::int64_t(sh) - y0));
    const std::vector<std::int32_t> columns = sample_positions(width_, w, first_column, end_column);
    const std::vector<std::int32_t> rows = sample_positions(height_, h, first_row, end_row);

    // The part of this picture the drawing reads: each sampled pixel and its neighbours.
    const pixel_area read = {std::max(0, columns.front() - 1), std::max(0, rows.front() - 1),
                             std::min(width_, columns.back() + 2), std::min(height_, rows.back() + 2)};
    const picture_window held = window();
    if (held_.contains(read)) {
        draw_rows(target, x0, y0, first_column, first_row, columns, rows, width_, height_,
                  [&](std::int32_t x, std::int32_t y) { return *held.at(x, y); }, mean);
        return true;
    }

    // Worked out from the source where nothing is held.
    auto around = [](const std::vector<std::int32_t>& positions, std::int32_t size) {
        // Neighbours outside the picture are left out, as border pixels are drawn without them:
        // positions 0 and 3 of size 4 give 0, 1, 2, 3. Repeats are left for position_table to
        // remove.
        std::vector<std::int32_t> wanted;
        for (std::int32_t p : positions)
            for (std::int32_t d = -1; d <= 1; ++d)
                if (p + d >= 0 && p + d < size)
                    wanted.push_back(p + d);
        return wanted;
    };
    // Must follow the same test as assign, so that a picture at its own size is read unsmoothed
    // here too.
    const bool identity = own_size();
    const position_table source_columns(source_.width(), width_, around(columns, width_), identity);
    const position_table source_rows(source_.height(), height_, around(rows, height_), identity);
    draw_rows(target, x0, y0, first_column, first_row, columns, rows, width_, height_,
              [&](std::int32_t x, std::int32_t y) {
                  // Decided pixel by pixel, so a drawing that only partly overlaps the held area
                  // still uses what is there.
                  if (held_.contains({x, y, x + 1, y + 1}))
                      return *held.at(x, y);
                  const std::int32_t sx = source_columns.at(x), sy = source_rows.at(y);
                  return identity ? source_.row(sy)[sx] : smoothed(source_, sx, sy);
              },
              mean);
    return true;
}

} // namespace quorvel
