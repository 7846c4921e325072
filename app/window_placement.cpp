#include "app/window_placement.h"

namespace quorvel {

void window_placement::restore(const screen_rect& normal, bool maximized, int min_width, int min_height)
{
    normal_ = normal;
    maximized_ = maximized;
    seen_maximized_ = false;
    min_width_ = min_width;
    min_height_ = min_height;
    starting_ = true;
    settling_ = false;
}

void window_placement::settle()
{
    settling_ = true;
    settle_count_ = 0;
}

window_placement::action window_placement::observe(const observation& seen)
{
    // A minimized frame reports a few pixels somewhere off-screen.
    if (!seen.shown || seen.minimized)
        return action::none;
    if (seen.maximized) {
        maximized_ = true;
        seen_maximized_ = true;
        starting_ = false;
        settling_ = false;
        return action::none;
    }
    if (maximized_ && seen_maximized_) {
        // Un-maximized: the manager brings back what it noted, which may be the tiny first map.
        maximized_ = false;
        seen_maximized_ = false;
        starting_ = false;
        if (seen.outer == normal_)
            return action::none;
        settle();
        return action::restore_normal;
    }
    if (tiny(seen.outer)) {
        // Mapped small first (wxGTK waiting for the decoration sizes): the manager
        // places that, not the position asked for.
        if (starting_) {
            starting_ = false;
            settle();
        }
        return action::none;
    }
    if (starting_) {
        starting_ = false;
        if (seen.outer == normal_)
            return action::none;
        // Placed by the manager where it likes, at the size asked for.
        if (seen.outer.same_size(normal_))
            return action::restore_normal;
    } else if (settling_) {
        if (seen.outer.same_size(normal_)) {
            settling_ = false;
            return seen.outer == normal_ ? action::none : action::restore_normal;
        }
        if (++settle_count_ < settle_limit)
            return action::none;
        settling_ = false;
    }
    maximized_ = false;
    normal_ = seen.outer;
    return action::none;
}

} // namespace quorvel
