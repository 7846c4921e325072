#pragma once
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <utility>

#include "elements/blend_mask.h"
#include "elements/block_handle.h"
#include "imaging/display_picture.h"
#include "imaging/image.h"
#include "imaging/pixel_surface.h"
#include "imaging/resampled_picture.h"

namespace quorvel {

class config_element;
class kept_opacities;
struct missing_picture;
class read_ahead_pictures;

// Which pictures a board is drawn from: those shown on the screen, which may be decoded
// reduced, or every picture whole, as an export wants them.
enum class picture_detail { shown, whole };

// What an image block's settings are apart from its picture: where it lies, how it
// fades, whether it is shown. Edits keep one from before and one from after.
struct image_settings {
    std::int32_t left = 0;
    std::int32_t top = 0;
    std::int32_t right = 0;
    std::int32_t bottom = 0;
    mask_kind mask_type = mask_kind::radial;
    std::int32_t mask_scale = 4;
    std::int32_t distance_scale = 5;
    bool visible = true;

    bool operator==(const image_settings& other) const;
    bool operator!=(const image_settings& other) const { return !(*this == other); }
};

// One photograph on the board: its picture, the rectangle it covers, how it fades
// into what lies beneath, and a cache of the picture resampled to that rectangle. The
// cache holds only the part of the rectangle that is drawn, filled on the first draw
// that needs it, so an enormous rectangle costs no more than the surface.
// The block keeps its cache right itself: only a handle drag leaves it stale (the block
// is then drawn stretched) until the resize ends.
// A JPEG placed far smaller than itself is held decoded at the smallest DCT reduction that
// covers the placement, beside its file's bytes: the screen draws from the reduced picture,
// an export from the whole one decoded again from those bytes, and a placement the reduced
// picture no longer covers decodes them again larger. The reduction follows the placement
// alone, so undoing a resize shows the very pixels shown before it.
class image_block {
public:
    // Longest side a picture gets when it is placed.
    static constexpr std::int32_t max_placed_side = 800;
    // Narrowest and lowest a handle drag may make the block.
    static constexpr std::int32_t min_dragged_side = 8;
    // How far from an edge the pointer still grabs it.
    static constexpr std::int32_t handle_tolerance = 5;

    image_block() = default;
    image_block(const image_block&) = delete;
    image_block& operator=(const image_block&) = delete;

    // Loads the picture and centres it on (cx, cy) at its own size, at most 800 pixels
    // on its longer side. On failure the picture is empty and all else is unchanged. The
    // picture is taken from `ahead` when it was read there.
    bool load_file(const std::wstring& path, std::int32_t cx, std::int32_t cy,
                   const read_ahead_pictures* ahead = nullptr);
    // Masked from the cache, or stretched and unmasked while the cache is stale. Fills the
    // cache as it goes, so only the window's thread draws this way.
    void draw(pixel_surface& surface, std::int32_t xoff, std::int32_t yoff) const;
    // What draw gives had the picture been decoded whole: a reduced picture's file is
    // decoded whole for the time of the call. Only reads the block, so an export may call it
    // on its own thread. False, drawing nothing, when memory runs out for the decoding.
    bool draw_whole(pixel_surface& surface, std::int32_t xoff, std::int32_t yoff) const;
    // The size a picture of the given sides takes when it is placed anew: its own, at most
    // 800 pixels on its longer side.
    static picture_sides placed_size(const picture_sides& whole);
    // Draws from the cache over `beneath`, a surface of the target's size whose words lie
    // under the target's, and returns the rectangle of the target written, every pixel of
    // it; nothing, with nothing written, without a current cache. `kept` keeps the mask's
    // opacities from one call to the next.
    pixel_area draw_over(pixel_surface& surface, const pixel_surface& beneath, std::int32_t xoff, std::int32_t yoff,
                         kept_opacities* kept) const;
    void draw_selection_frame(pixel_surface& surface, std::int32_t xoff, std::int32_t yoff) const;
    // The resize handle under the board point, none if none.
    block_handle hit_handle(std::int32_t x, std::int32_t y) const;
    // Moves the edge or corner named by handle to the point, unless that would leave
    // the block narrower or lower than 8 pixels. The cache is left stale until end_resize.
    void drag_handle(std::int32_t x, std::int32_t y, bool keep_aspect, block_handle handle);
    // The settings `from` with the edge or corner named by handle at the point, as
    // drag_handle would leave them; none when that is refused.
    std::optional<image_settings> with_handle_at(const image_settings& from, std::int32_t x, std::int32_t y,
                                                 bool keep_aspect, block_handle handle) const;
    // The resize is over: the cache is resampled to the placement's size.
    void end_resize();
    std::wstring error_text() const { return error_; }
    image_settings settings() const;
    // Takes all the settings; the cache follows a change of size.
    void apply(const image_settings& wanted);
    // Takes all the settings but leaves the cache as it is: a resize under way is drawn
    // stretched, and apply makes the cache at the size it ends with.
    void show_stretched(const image_settings& wanted);
    // The settings with the placement at the picture's own size from the same top-left
    // corner; none without a picture or when an edge would leave the int range.
    std::optional<image_settings> at_original_size() const;
    // Fills the block's settings and file from a project "block" element; the picture is
    // the project reader's to find and load. On failure error_text() says why.
    bool read_element(const config_element& element);
    void write_element(config_element& element) const;
    // Reads the picture for a block that is already placed (from a project): the placement
    // stays and the cache follows. False, with the block as it was, when it cannot be read.
    // The picture is taken from `ahead` when it was read there. On failure error_text()
    // gives the decoder's reason, or "" when it gave none.
    bool load_picture(const std::wstring& path, const read_ahead_pictures* ahead = nullptr);
    // Shows another picture in the same placement; the cache follows. An empty picture
    // leaves the cache as it was, so a failed change still shows what was there.
    void set_picture(image picture);
    void set_picture(display_picture picture);
    // A block whose picture was not found: it keeps the element it was read from (after
    // read_element) and is written back as it was. It has no pixels; the screen shows it
    // as a box and exports leave it out. Loading a picture ends it.
    void become_placeholder(const config_element& element);
    bool placeholder() const { return missing_ != nullptr; }

    // The picture's file as the project names it.
    const std::wstring& file() const { return file_; }
    void set_file(std::wstring path) { file_ = std::move(path); }
    // How the picture fades into what lies beneath: the kind, its strength and its
    // distance factor (indexes into the blend tables).
    mask_kind mask_type() const { return mask_type_; }
    std::int32_t mask_scale() const { return mask_scale_; }
    std::int32_t distance_scale() const { return distance_scale_; }
    void set_mask_type(mask_kind type) { mask_type_ = type; }
    void set_mask_scale(std::int32_t index) { mask_scale_ = index; }
    void set_distance_scale(std::int32_t index) { distance_scale_ = index; }
    // A hidden block is passed over when its list draws or picks at a point.
    bool is_visible() const { return visible_; }
    void set_visible(bool visible) { visible_ = visible; }

    // The placement: the picture covers left..right by top..bottom.
    std::int32_t left() const { return left_; }
    std::int32_t top() const { return top_; }
    std::int32_t right() const { return right_; }
    std::int32_t bottom() const { return bottom_; }
    // Moves the block's edges; the cache follows a change of size.
    void set_placement(std::int32_t left, std::int32_t top, std::int32_t right, std::int32_t bottom);
    std::int32_t width() const;   // |right - left|
    std::int32_t height() const;  // |bottom - top|
    bool contains(std::int32_t x, std::int32_t y) const;
    // What its list asks of a block: the hit test, the corner a grab is measured
    // from, and a move of that corner, refused when the block would leave the int range.
    bool hit(std::int32_t x, std::int32_t y) const { return contains(x, y); }
    std::pair<std::int64_t, std::int64_t> grab_origin() const { return {left_, top_}; }
    bool move_position(std::int64_t new_left, std::int64_t new_top);

    // The picture shown, perhaps reduced; its whole sides; the file's bytes a reduced one keeps.
    const image& picture() const { return shown_.picture; }
    picture_sides picture_sides_whole() const { return shown_.whole; }
    const kept_file* kept() const { return shown_.file.get(); }
    // Filled while drawing: a memo of the resampled picture, not part of the block's state.
    const resampled_picture& cache() const { return cache_; }
    bool cache_is_current() const;

private:
    // Sets the cache to the picture resampled to the placement's size; keeps the old cache
    // when the picture is empty, so a failed file change leaves the block looking as before.
    void rebuild_cache();
    // Resamples into `cache` what drawing at (x0, y0) on the surface needs; false when
    // nothing is to be drawn there.
    bool prepare_part(resampled_picture& cache, const pixel_surface& surface, std::int64_t x0, std::int64_t y0) const;
    void write_placeholder(config_element& element) const;
    // Draws from `cache`: masked when it has the placement's size, else stretched.
    void draw_from(resampled_picture& cache, pixel_surface& surface, std::int32_t xoff, std::int32_t yoff) const;

    std::wstring file_;
    mask_kind mask_type_ = mask_kind::radial;
    std::int32_t mask_scale_ = 4;      // "Strong"
    std::int32_t distance_scale_ = 5;  // "100%"
    bool visible_ = true;
    std::wstring error_;
    // Set while the block is a placeholder; shared, never changed.
    std::shared_ptr<const missing_picture> missing_;
    std::int32_t top_ = 0;
    std::int32_t bottom_ = 0;
    std::int32_t left_ = 0;
    std::int32_t right_ = 0;
    // Filled by draw, on the window's thread only: an export draws whole, from its own.
    mutable resampled_picture cache_;
    display_picture shown_;
};

} // namespace quorvel
