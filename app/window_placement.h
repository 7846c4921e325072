#pragma once

namespace quorvel {

// A window's outer rectangle in screen pixels.
struct screen_rect {
    int x = 0;
    int y = 0;
    int width = 0;
    int height = 0;
    bool same_size(const screen_rect& other) const { return width == other.width && height == other.height; }
    bool operator==(const screen_rect& other) const
    {
        return x == other.x && y == other.y && same_size(other);
    }
    bool operator!=(const screen_rect& other) const { return !(*this == other); }
};

// Keeps the frame's normal (not maximized) geometry from its size and move events and
// says when the frame must put it back. Window managers do not always keep it: a frame
// that wxWidgets maps at a few pixels first (while it waits for the decoration sizes)
// gets placed where the manager likes and un-maximizes to that tiny size.
class window_placement {
public:
    enum class action { none, restore_normal };

    struct observation {
        screen_rect outer;
        bool shown = false;
        bool maximized = false;
        bool minimized = false;
        // Looked at again after a quiet while, not told by an event: how many events
        // one placing sends varies, the time the manager is given to answer does not.
        bool rechecked = false;
    };

    // The geometry the frame starts with; smaller observations are passing states.
    void restore(const screen_rect& normal, bool maximized, int min_width, int min_height);
    // One size or move event's view of the frame.
    action observe(const observation& seen);

    const screen_rect& normal() const { return normal_; }
    bool maximized() const { return maximized_; }
    // Still waiting to see the normal geometry asked for: the frame looks again shortly,
    // since a move wxGTK believes done sends no event.
    bool placing() const { return placing_; }

private:
    // Geometries the normal one is asked for again from, before what the manager gives
    // is kept.
    static constexpr int placing_attempts = 8;
    // Quiet looks that find the frame still where it was when the normal geometry was
    // last asked for, before that is taken as the manager's answer.
    static constexpr int placing_patience = 8;

    bool tiny(const screen_rect& outer) const { return outer.width < min_width_ || outer.height < min_height_; }
    void place_again();

    screen_rect normal_;
    bool maximized_ = false;
    bool seen_maximized_ = false;
    int min_width_ = 0;
    int min_height_ = 0;
    // The normal geometry was asked for and has not been seen yet: other geometries are
    // the manager's placing or passing states, not the user's.
    bool placing_ = false;
    int attempts_left_ = 0;
    int patience_left_ = 0;
    // The geometry seen when the normal one was last asked for.
    screen_rect last_asked_;
};

} // namespace quorvel
