#include "elements/image_block.h"

#include <algorithm>
#include <cstdlib>
#include <limits>
#include <utility>

#include "elements/blend_mask.h"
#include "elements/handle_at_edges.h"
#include "elements/read_ahead_pictures.h"
#include "elements/selection_frame.h"
#include "imaging/picture_window.h"

namespace quorvel {

namespace {

bool fits_int32(std::int64_t value)
{
    return value >= std::numeric_limits<std::int32_t>::min()
        && value <= std::numeric_limits<std::int32_t>::max();
}

std::int32_t span(std::int32_t from, std::int32_t to)
{
    const std::int64_t d = std::llabs(static_cast<std::int64_t>(to) - from);
    return d > std::numeric_limits<std::int32_t>::max() ? std::numeric_limits<std::int32_t>::max()
                                                        : static_cast<std::int32_t>(d);
}

// The other side of a picture kept at its own proportions: the quotient is a
// single-precision float, the product rounds half up.
std::int64_t proportional_side(std::int64_t side, std::int32_t own_side, std::int32_t own_other)
{
    const float quotient = static_cast<float>(static_cast<double>(side) / own_side);
    const double other = static_cast<double>(quotient) * own_other + 0.5;
    if (!(other < 4294967296.0))
        return std::int64_t(1) << 40;  // rejected by the range check of the caller
    return static_cast<std::int64_t>(other);
}

// Moves [from, to] the least that brings both ends into the int range, keeping its
// length (which always fits: it is at most a picture's side).
void shift_into_int_range(std::int64_t& from, std::int64_t& to)
{
    constexpr std::int64_t low = std::numeric_limits<std::int32_t>::min();
    constexpr std::int64_t high = std::numeric_limits<std::int32_t>::max();
    const std::int64_t shift = to > high ? high - to : from < low ? low - from : 0;
    from += shift;
    to += shift;
}

} // namespace

std::int32_t image_block::width() const { return span(left_, right_); }

std::int32_t image_block::height() const { return span(top_, bottom_); }

bool image_block::contains(std::int32_t x, std::int32_t y) const
{
    return left_ <= x && x <= right_ && top_ <= y && y <= bottom_;
}

bool image_block::move_position(std::int64_t new_left, std::int64_t new_top)
{
    const std::int64_t new_right = new_left + width();
    const std::int64_t new_bottom = new_top + height();
    if (!fits_int32(new_left) || !fits_int32(new_top) || !fits_int32(new_right) || !fits_int32(new_bottom))
        return false;
    const bool moved = new_left != left_ || new_top != top_ || new_right != right_ || new_bottom != bottom_;
    left_ = static_cast<std::int32_t>(new_left);
    top_ = static_cast<std::int32_t>(new_top);
    right_ = static_cast<std::int32_t>(new_right);
    bottom_ = static_cast<std::int32_t>(new_bottom);
    return moved;
}

bool image_settings::operator==(const image_settings& other) const
{
    return left == other.left && top == other.top && right == other.right && bottom == other.bottom
        && mask_type == other.mask_type && mask_scale == other.mask_scale
        && distance_scale == other.distance_scale && visible == other.visible;
}

image_settings image_block::settings() const
{
    return {left_, top_, right_, bottom_, mask_type_, mask_scale_, distance_scale_, visible_};
}

void image_block::show_stretched(const image_settings& wanted)
{
    set_mask_type(wanted.mask_type);
    set_mask_scale(wanted.mask_scale);
    set_distance_scale(wanted.distance_scale);
    set_visible(wanted.visible);
    left_ = wanted.left;
    top_ = wanted.top;
    right_ = wanted.right;
    bottom_ = wanted.bottom;
}

void image_block::apply(const image_settings& wanted)
{
    set_mask_type(wanted.mask_type);
    set_mask_scale(wanted.mask_scale);
    set_distance_scale(wanted.distance_scale);
    set_visible(wanted.visible);
    set_placement(wanted.left, wanted.top, wanted.right, wanted.bottom);
}

void image_block::set_placement(std::int32_t left, std::int32_t top, std::int32_t right, std::int32_t bottom)
{
    left_ = left;
    top_ = top;
    right_ = right;
    bottom_ = bottom;
    if (!cache_is_current())
        rebuild_cache();
}

std::optional<image_settings> image_block::at_original_size() const
{
    // A block whose file change failed has no picture; a size of 0 x 0 would hide it.
    if (shown_.picture.empty())
        return std::nullopt;
    const std::int64_t right = static_cast<std::int64_t>(left_) + shown_.whole.width;
    const std::int64_t bottom = static_cast<std::int64_t>(top_) + shown_.whole.height;
    if (!fits_int32(right) || !fits_int32(bottom))
        return std::nullopt;
    image_settings wanted = settings();
    wanted.right = static_cast<std::int32_t>(right);
    wanted.bottom = static_cast<std::int32_t>(bottom);
    return wanted;
}

void image_block::set_picture(image picture)
{
    display_picture whole;
    whole.whole = {picture.width(), picture.height()};
    whole.picture = std::move(picture);
    set_picture(std::move(whole));
}

void image_block::set_picture(display_picture picture)
{
    shown_ = std::move(picture);
    rebuild_cache();
}

void image_block::end_resize()
{
    rebuild_cache();
}

bool image_block::cache_is_current() const
{
    return cache_.width() == width() && cache_.height() == height();
}

picture_sides image_block::placed_size(const picture_sides& whole)
{
    const std::int32_t w = whole.width;
    const std::int32_t h = whole.height;
    if (w <= max_placed_side && h <= max_placed_side)
        return whole;
    if (w > h) {
        const float ratio = static_cast<float>(static_cast<double>(max_placed_side) / w);
        return {max_placed_side, static_cast<std::int32_t>(static_cast<double>(ratio) * h)};
    }
    const float ratio = static_cast<float>(static_cast<double>(max_placed_side) / h);
    return {static_cast<std::int32_t>(static_cast<double>(ratio) * w), max_placed_side};
}

bool image_block::load_file(const std::wstring& path, std::int32_t cx, std::int32_t cy,
                            const read_ahead_pictures* ahead)
{
    display_picture read;
    if (!(ahead ? ahead->picture_for({path, std::nullopt}, read) : read_ahead_pictures::read_one({path, std::nullopt}, read))) {
        shown_ = display_picture();
        return false;
    }
    shown_ = std::move(read);

    const picture_sides placed = placed_size(shown_.whole);
    const std::int32_t w = placed.width;
    const std::int32_t h = placed.height;
    std::int64_t l = static_cast<std::int64_t>(cx) - w / 2;
    std::int64_t t = static_cast<std::int64_t>(cy) - h / 2;
    std::int64_t r = l + w;
    std::int64_t b = t + h;
    // Centred near an end of the int range, the picture keeps its size and moves inward.
    shift_into_int_range(l, r);
    shift_into_int_range(t, b);
    left_ = static_cast<std::int32_t>(l);
    right_ = static_cast<std::int32_t>(r);
    top_ = static_cast<std::int32_t>(t);
    bottom_ = static_cast<std::int32_t>(b);

    rebuild_cache();
    file_ = path;
    return true;
}

void image_block::rebuild_cache()
{
    // No source pixels after a failed file change: keep showing what was there.
    if (shown_.picture.empty())
        return;
    const std::int32_t w = width();
    const std::int32_t h = height();
    if (w <= 0 || h <= 0) {
        cache_.clear();
        return;
    }
    // A reduced picture follows the placement: decoded again larger when it no longer covers
    // it, smaller when a smaller one would. Without the memory for that, it stays as it is.
    const std::int32_t reduction = reduction_to_cover(shown_, {w, h});
    if (reduction != shown_.reduction) {
        image again;
        if (decode_again(shown_, reduction, again)) {
            shown_.picture = std::move(again);
            shown_.reduction = reduction;
        }
    }
    cache_.assign(shown_.picture, w, h);
}

void image_block::draw(pixel_surface& surface, std::int32_t xoff, std::int32_t yoff) const
{
    draw_from(cache_, surface, xoff, yoff);
}

bool image_block::draw_whole(pixel_surface& surface, std::int32_t xoff, std::int32_t yoff) const
{
    if (missing_)
        return true;
    // A band of an export that the picture does not reach costs no decoding.
    if (static_cast<std::int64_t>(right_) - xoff <= 0 || static_cast<std::int64_t>(left_) - xoff >= surface.width
        || static_cast<std::int64_t>(bottom_) - yoff <= 0 || static_cast<std::int64_t>(top_) - yoff >= surface.height)
        return true;
    // A cache of its own, filled here: the screen's changes as the window draws, which it may
    // do meanwhile. A reduced picture is decoded from the bytes kept at loading, so a file
    // changed or gone since still gives the picture shown. The cache takes the size the
    // screen's has, stale or not.
    image whole = cache_.source();
    if (shown_.reduction != 1 && !decode_again(shown_, 1, whole))
        return false;
    resampled_picture cache;
    cache.assign(whole, cache_.width(), cache_.height());
    draw_from(cache, surface, xoff, yoff);
    return true;
}

void image_block::draw_from(resampled_picture& cache, pixel_surface& surface, std::int32_t xoff,
                            std::int32_t yoff) const
{
    // A missing picture has no pixels: the screen marks it apart, exports leave it out.
    if (missing_)
        return;
    const std::int64_t x0 = static_cast<std::int64_t>(left_) - xoff;
    const std::int64_t y0 = static_cast<std::int64_t>(top_) - yoff;
    if (!fits_int32(x0) || !fits_int32(y0))
        return;
    if (cache.width() != width() || cache.height() != height()) {
        cache.draw_stretched(surface, static_cast<std::int32_t>(x0), static_cast<std::int32_t>(y0), width(),
                             height());
        return;
    }
    if (prepare_part(cache, surface, x0, y0))
        blend_into(cache.window(), static_cast<std::int32_t>(x0), static_cast<std::int32_t>(y0), surface,
                   mask_type_, mask_scale_, distance_scale_);
}

pixel_area image_block::draw_over(pixel_surface& surface, const pixel_surface& beneath, std::int32_t xoff,
                                  std::int32_t yoff, kept_opacities* kept) const
{
    const std::int64_t x0 = static_cast<std::int64_t>(left_) - xoff;
    const std::int64_t y0 = static_cast<std::int64_t>(top_) - yoff;
    if (missing_ || !fits_int32(x0) || !fits_int32(y0))
        return {};
    if (!cache_is_current() || !prepare_part(cache_, surface, x0, y0))
        return {};
    return blend_into(cache_.window(), static_cast<std::int32_t>(x0), static_cast<std::int32_t>(y0), surface,
                      mask_type_, mask_scale_, distance_scale_, {&beneath, kept});
}

bool image_block::prepare_part(resampled_picture& cache, const pixel_surface& surface, std::int64_t x0,
                               std::int64_t y0) const
{
    // The part of the placement on the surface, resampled with some room on each side, so
    // that a short scroll or move does not resample again. The room is small beside a large
    // surface (an export), which must not pay for four times its own area.
    const std::int64_t w = width(), h = height(), sw = surface.width, sh = surface.height;
    auto in = [](std::int64_t v, std::int64_t size) { return std::int32_t(std::clamp<std::int64_t>(v, 0, size)); };
    const pixel_area needed{in(-x0, w), in(-y0, h), in(sw - x0, w), in(sh - y0, h)};
    if (needed.empty() || !surface.pixels)
        return false;
    const std::int64_t mx = std::min<std::int64_t>(sw / 2, 256), my = std::min<std::int64_t>(sh / 2, 256);
    const pixel_area wanted{in(-x0 - mx, w), in(-y0 - my, h), in(sw - x0 + mx, w), in(sh - y0 + my, h)};
    return cache.prepare(needed, wanted);
}

void image_block::draw_selection_frame(pixel_surface& surface, std::int32_t xoff,
                                       std::int32_t yoff) const
{
    selection_frame::draw(surface, static_cast<std::int64_t>(left_) - xoff,
                          static_cast<std::int64_t>(top_) - yoff,
                          static_cast<std::int64_t>(right_) - xoff,
                          static_cast<std::int64_t>(bottom_) - yoff);
}

block_handle image_block::hit_handle(std::int32_t x, std::int32_t y) const
{
    const std::int64_t X = x, Y = y;
    const bool on_left = std::llabs(X - left_) <= handle_tolerance && top_ <= y && y <= bottom_;
    const bool on_right = std::llabs(X - right_) <= handle_tolerance && top_ <= y && y <= bottom_;
    const bool on_top = std::llabs(Y - top_) <= handle_tolerance && left_ <= x && x <= right_;
    const bool on_bottom = std::llabs(Y - bottom_) <= handle_tolerance && left_ <= x && x <= right_;
    return handle_at_edges(on_left, on_right, on_top, on_bottom);
}

void image_block::drag_handle(std::int32_t x, std::int32_t y, bool keep_aspect, block_handle handle)
{
    if (const auto dragged = with_handle_at(settings(), x, y, keep_aspect, handle)) {
        left_ = dragged->left;
        right_ = dragged->right;
        top_ = dragged->top;
        bottom_ = dragged->bottom;
    }
}

std::optional<image_settings> image_block::with_handle_at(const image_settings& from, std::int32_t x, std::int32_t y,
                                                          bool keep_aspect, block_handle handle) const
{
    // 64-bit throughout, so a far-away pointer cannot overflow the 8-pixel tests.
    const std::int64_t X = x, Y = y;
    std::int64_t l = from.left, r = from.right, t = from.top, b = from.bottom;
    const std::int64_t min_side = min_dragged_side;
    switch (handle) {
    case block_handle::left:
        if (r - X < min_side) return std::nullopt;
        l = X;
        break;
    case block_handle::right:
        if (X - l < min_side) return std::nullopt;
        r = X;
        break;
    case block_handle::top:
        if (b - Y < min_side) return std::nullopt;
        t = Y;
        break;
    case block_handle::bottom:
        if (Y - t < min_side) return std::nullopt;
        b = Y;
        break;
    case block_handle::top_left:
        if (r - X < min_side || b - Y < min_side) return std::nullopt;
        l = X;
        t = Y;
        break;
    case block_handle::top_right:
        if (X - l < min_side || b - Y < min_side) return std::nullopt;
        r = X;
        t = Y;
        break;
    case block_handle::bottom_left:
        if (r - X < min_side || Y - t < min_side) return std::nullopt;
        l = X;
        b = Y;
        break;
    case block_handle::bottom_right:
        if (X - l < min_side || Y - t < min_side) return std::nullopt;
        r = X;
        b = Y;
        break;
    default:
        return std::nullopt;
    }

    // Without a picture there are no proportions to keep (and nothing to divide by). A
    // reduced picture keeps the whole one's.
    const std::int32_t pw = shown_.whole.width;
    const std::int32_t ph = shown_.whole.height;
    if (keep_aspect && !shown_.picture.empty()) {
        switch (handle) {
        case block_handle::left:
        case block_handle::right:
        case block_handle::bottom_left:
        case block_handle::bottom_right:
            b = t + proportional_side(std::llabs(r - l), pw, ph);
            break;
        case block_handle::top:
        case block_handle::bottom:
            r = l + proportional_side(std::llabs(b - t), ph, pw);
            break;
        case block_handle::top_left:
        case block_handle::top_right:
            t = b - proportional_side(std::llabs(r - l), pw, ph);
            break;
        default:
            break;
        }
    }

    if (!fits_int32(l) || !fits_int32(r) || !fits_int32(t) || !fits_int32(b))
        return std::nullopt;
    image_settings dragged = from;
    dragged.left = static_cast<std::int32_t>(l);
    dragged.right = static_cast<std::int32_t>(r);
    dragged.top = static_cast<std::int32_t>(t);
    dragged.bottom = static_cast<std::int32_t>(b);
    return dragged;
}

} // namespace quorvel
