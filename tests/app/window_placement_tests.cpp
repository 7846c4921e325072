/*
 * Feeds recorded sequences of window observations to window_placement and checks its answer to
 * each one, without opening a window. A sequence begins with a restored geometry, then passes its
 * steps in order to the same object, because the right answer depends on what was seen before. At
 * the end the geometry and maximized state that would be kept are compared as well.
 */
#include "app/window_placement.h"

#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

namespace quorvel {
namespace {

using action = window_placement::action;

// One observation and the answer it must get. The flag for a repeated look comes last with a
// default, so rows for ordinary events can leave it out.
struct step {
    screen_rect outer;
    bool shown, maximized, minimized;
    action expected;
    bool rechecked = false;  // looked at again after a quiet while, not an event
};

// The steps check the answers along the way, while the last two fields are compared only once all
// steps have run. A sequence can therefore give the right answers and still fail for keeping the
// wrong geometry.
struct sequence {
    const char* name;
    bool start_maximized;
    std::vector<step> steps;
    screen_rect normal;   // what is kept at the end
    bool maximized;
};

// Left, top, width and height handed to every sequence as the geometry to restore. A step showing
// exactly this rectangle has arrived where it should be and expects no action.
constexpr screen_rect stored{100, 80, 900, 700};
constexpr action none = action::none;
constexpr action restore = action::restore_normal;

// The steps of `parts` one after another, each part `times` over.
std::vector<step> joined(std::initializer_list<std::pair<int, step>> parts)
{
    // Repeats are expanded into separate steps, so a reported step number counts these and not the
    // rows of the table. With parts of 1, 1, 20, 7 and 1 there are 30 steps, and the quiet looks
    // are numbers 22 to 29.
    std::vector<step> steps;
    for (const auto& [times, s] : parts)
        steps.insert(steps.end(), times, s);
    return steps;
}

// Event sequences as wxGTK reported them under openbox, and what the frame must do.
const sequence sequences[] = {
    {"no window manager: shown where asked", false,
     {{stored, true, false, false, none}},
     stored, false},
    {"mapped tiny first, then placed at 0, 0 on the way to the asked size: moved back", false,
     {{{1, 20, 900, 700}, false, false, false, none},   // before the frame is mapped
      {{1, 20, 4, 26}, false, false, false, none},
      {{0, 0, 4, 26}, true, false, false, none},
      {{0, 0, 400, 300}, true, false, false, restore},
      {{0, 0, 900, 700}, true, false, false, restore},
      {stored, true, false, false, none},
      {{120, 90, 900, 700}, true, false, false, none}},
     {120, 90, 900, 700}, false},
    {"placed elsewhere at the asked size without a tiny map: moved back", false,
     {{{30, 40, 900, 700}, true, false, false, restore}, {stored, true, false, false, none}},
     stored, false},
    {"restarted maximized, un-maximized to the tiny map's size: the stored geometry comes back", true,
     {{{1, 20, 4, 26}, false, true, false, none},
      {{1, 20, 4, 26}, true, true, false, none},
      {{-1, -1, 1280, 1024}, true, true, false, none},
      {{0, 0, 1280, 1024}, true, false, false, restore},
      {{0, 0, 402, 306}, true, false, false, restore},
      {stored, true, false, false, none}},
     stored, false},
    {"un-maximized where the manager noted it right: nothing to do", false,
     {{stored, true, false, false, none},
      {{-1, -1, 1280, 1024}, true, true, false, none},
      {stored, true, false, false, none}},
     stored, false},
    {"moved and resized by the user: kept", false,
     {{stored, true, false, false, none},
      {{300, 200, 900, 700}, true, false, false, none},
      {{300, 200, 640, 480}, true, false, false, none}},
     {300, 200, 640, 480}, false},
    {"maximized: the normal geometry stays the one from before", false,
     {{stored, true, false, false, none}, {{-1, -1, 1280, 1024}, true, true, false, none}},
     stored, true},
    {"minimized: its few pixels off-screen are not kept", false,
     {{stored, true, false, false, none}, {{-32000, -32000, 160, 28}, true, false, true, none}},
     stored, false},
    {"a size below the minimum passing by is not kept", false,
     {{stored, true, false, false, none}, {{100, 80, 4, 26}, true, false, false, none}},
     stored, false},
    {"a manager that keeps its own placing: asked once, then after a quiet while it is kept", false,
     joined({{1, {{0, 0, 4, 26}, true, false, false, none}},
             {1, {{0, 0, 500, 400}, true, false, false, restore}},
             {20, {{0, 0, 500, 400}, true, false, false, none}},
             {7, {{0, 0, 500, 400}, true, false, false, none, true}},
             {1, {{0, 0, 500, 400}, true, false, false, none, true}}}),
     {0, 0, 500, 400}, false},
    {"many events of one placing leave the manager time to answer", true,
     joined({{1, {{-1, -1, 1280, 1024}, true, true, false, none}},
             {1, {{0, 0, 402, 306}, true, false, false, restore}},
             {12, {{0, 0, 402, 306}, true, false, false, none}},
             {3, {{0, 0, 402, 306}, true, false, false, none, true}},
             {1, {{100, 80, 402, 306}, true, false, false, restore}},
             {12, {{100, 80, 402, 306}, true, false, false, none}},
             {1, {stored, true, false, false, none}}}),
     stored, false},
    {"a size and a move event of the same placing: asked for once", false,
     {{{0, 0, 900, 700}, true, false, false, restore}, {{0, 0, 900, 700}, true, false, false, none},
      {{0, 0, 402, 306}, true, false, false, restore}, {stored, true, false, false, none}},
     stored, false},
    {"restarted maximized without a manager to maximize it: still stored maximized", true,
     {{stored, true, false, false, none}},
     stored, true},
};

TEST(window_placement, follows_the_frames_events)
{
    for (const sequence& s : sequences) {
        // A new object for each sequence, since requests already made and geometry already seen
        // would otherwise change the answers in the next one.
        window_placement placement;
        // 400 x 300 is the smallest size taken seriously. A shown frame of 4 x 26 at 0, 0 gets no
        // action, as it is still on its way to its size, while one of exactly 400 x 300 there is
        // asked to go back.
        placement.restore(stored, s.start_maximized, 400, 300);
        for (std::size_t i = 0; i < s.steps.size(); ++i) {
            const step& e = s.steps[i];
            window_placement::observation seen;
            seen.outer = e.outer;
            seen.shown = e.shown;
            seen.maximized = e.maximized;
            seen.minimized = e.minimized;
            seen.rechecked = e.rechecked;
            // A restore is expected once per wrong rectangle: 402 x 306 at 0, 0 gets one, its
            // repeats get none, and the same size at 100, 80 gets another. A mismatch does not
            // stop the loop, so later steps may fail as a result of the first; read the lowest
            // step number first.
            EXPECT_EQ(placement.observe(seen), e.expected) << s.name << ", step " << i;
        }
        // This is the geometry to return to, not the last one seen: after a maximized 1280 x 1024
        // it is still the stored 900 x 700. A user's move to 120, 90 replaces it. So does a
        // placing the manager insists on, here after eight quiet looks; after three, a changed
        // rectangle is still answered with a restore.
        EXPECT_EQ(placement.normal(), s.normal) << s.name;
        // A frame restored as maximized but never seen so must still report true, so that running
        // without a manager does not lose the setting. Once it was seen maximized and then normal,
        // it must report false.
        EXPECT_EQ(placement.maximized(), s.maximized) << s.name;
    }
}

} // namespace
} // namespace quorvel
