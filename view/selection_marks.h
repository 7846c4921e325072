#pragma once
#include <cstdint>
#include <vector>

#include "elements/block_handle.h"
#include "imaging/pixel_surface.h"
#include "view/view_geometry.h"
#include "view/view_rect.h"

namespace quorvel {

// What the screen shows of the selection: the frame around the selected item, drawn at
// screen resolution over the board whatever the zoom, and for a picture the eight
// resize handles. Never part of the board's own pixels, so never exported.
struct selection_marks {
    bool shown = false;
    // The frame's innermost lines in screen pixels, right and bottom included.
    view_rect frame;
    bool handles = false;

    bool operator==(const selection_marks& other) const
    {
        return shown == other.shown && (!shown || (frame == other.frame && handles == other.handles));
    }
    bool operator!=(const selection_marks& other) const { return !(*this == other); }
};

// Everything the screen shows over the board: the frame of each selected item (handles
// only on a single selected picture) and, while one is drawn, the rubber band.
struct screen_marks {
    std::vector<selection_marks> frames;
    bool band_shown = false;
    // The band's lines in screen pixels, right and bottom included.
    view_rect band;

    bool operator==(const screen_marks& other) const
    {
        return frames == other.frames && band_shown == other.band_shown && (!band_shown || band == other.band);
    }
    bool operator!=(const screen_marks& other) const { return !(*this == other); }
};

// Handles are squares this many pixels wide centred on the frame's corners and edge middles.
constexpr std::int32_t handle_size = 7;
constexpr std::uint32_t handle_fill = 0xFFFFFFFFu;
// The pointer grabs an edge within this many screen pixels, whatever the zoom.
constexpr std::int32_t resize_band = 5;

// The marks for a frame rectangle of the board (right and bottom included).
selection_marks marks_for(const view_geometry& geometry, const view_rect& board_frame, bool handles);
// Draws the frame and the handles, clipped to the surface.
void draw_marks(pixel_surface& screen, const selection_marks& marks);
void draw_marks(pixel_surface& screen, const screen_marks& marks);
// Screen rectangles that hold every pixel the marks draw.
std::vector<view_rect> marks_area(const selection_marks& marks);
// Those of the marks that differ between two sets (a frame is compared with the frame
// at its place in the other set).
std::vector<view_rect> changed_marks_area(const screen_marks& before, const screen_marks& after);
// The resize handle under a screen point: within the resize band
// of an edge, corners first, then bottom, top, right, left; none elsewhere.
block_handle handle_under(const selection_marks& marks, std::int64_t x, std::int64_t y);

} // namespace quorvel
