#include "app/window_placement.h"

namespace quorvel {

void window_placement::restore(const screen_rect& normal, bool maximized, int min_width, int min_height)
{
    normal_ = normal;
    maximized_ = maximized;
    seen_maximized_ = false;
    min_width_ = min_width;
    min_height_ = min_height;
    place_again();
}

void window_placement::place_again()
{
    placing_ = true;
    attempts_left_ = placing_attempts;
    patience_left_ = placing_patience;
    last_asked_ = screen_rect{};
}

window_placement::action window_placement::observe(const observation& seen)
{
    // A minimized frame reports a few pixels somewhere off-screen.
    if (!seen.shown || seen.minimized)
        return action::none;
    if (seen.maximized) {
        maximized_ = true;
        seen_maximized_ = true;
        placing_ = false;
        return action::none;
    }
    if (seen_maximized_) {
        // Un-maximized: the manager brings back what it noted before, which may be the
        // few pixels the frame was first mapped at, or where it placed them.
        seen_maximized_ = false;
        maximized_ = false;
        if (seen.outer == normal_)
            return action::none;
        place_again();
        --attempts_left_;
        last_asked_ = seen.outer;
        return action::restore_normal;
    }
    // Mapped small first (wxGTK waiting for the decoration sizes) or passing through the
    // minimum on the way to the size asked for: never a size to keep.
    if (tiny(seen.outer))
        return action::none;
    if (placing_) {
        if (seen.outer == normal_) {
            placing_ = false;
            return action::none;
        }
        // Placed by the manager where it liked, or not yet at the size asked for; a size
        // and a move event tell the same, and asking once for each geometry is enough.
        if (seen.outer == last_asked_) {
            if (!seen.rechecked || --patience_left_ > 0)
                return action::none;
        } else if (attempts_left_ > 0) {
            --attempts_left_;
            patience_left_ = placing_patience;
            last_asked_ = seen.outer;
            return action::restore_normal;
        }
        // The manager insists: what it gives is what the window has.
        placing_ = false;
    }
    maximized_ = false;
    normal_ = seen.outer;
    return action::none;
}

} // namespace quorvel
