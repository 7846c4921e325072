// The canvas's view without a window: one step of a drag, a wheel turn on the selected
// picture and a zoom step, each from the pointer's board point to screen pixels ready,
// on the reference and the large benchmark boards in a 1920 x 1080 view. Beside them in
// the same run: a plain memory pass over the view (copying its pixels once) and the
// plain path (composing the whole visible board and scaling it for every step).
// Run from the build folder (the fonts are read from data/fonts/); the boards are
// written into bench-boards/ on the first run.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <cstdio>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "bench_boards.h"
#include "memory_pass.h"
#include "board/board_document.h"
#include "board/board_edits.h"
#include "board/board_fonts.h"
#include "board/board_notices.h"
#include "board/project_file.h"
#include "elements/image_block_list.h"
#include "foundation/path_functions.h"
#include "foundation/text_encoding.h"
#include "view/board_view.h"
#include "view/move_gesture.h"
#include "view/view_geometry.h"
#include "view/view_scaler.h"

namespace {

using namespace quorvel;

constexpr std::int32_t view_w = 1920;
constexpr std::int32_t view_h = 1080;

class no_notices final : public board_notices {
public:
    void board_changed(const board_change&) override {}
};

// One board with its editing path, its view and a screen.
struct shown_board {
    board_document board;
    no_notices notices;
    std::unique_ptr<board_edits> edits;
    view_geometry geometry;
    board_view view;
    std::vector<std::uint32_t> words = std::vector<std::uint32_t>(std::size_t(view_w) * view_h);
    pixel_surface screen{words.data(), view_w, view_h};

    std::unique_ptr<move_gesture> gesture;

    void show() { view.update(board, edits->selection(), geometry, screen); }
};

board_fonts fonts;
std::unique_ptr<shown_board> reference;
std::unique_ptr<shown_board> large;

std::unique_ptr<shown_board> open_board(bench::board_kind kind)
{
    std::string error;
    const std::string project = bench::write_board("bench-boards", {kind, bench::picture_kind::photo, "png"}, error);
    auto shown = std::make_unique<shown_board>();
    if (project.empty() || !load_project(shown->board, fonts, from_utf8(project))) {
        std::fprintf(stderr, "cannot open the board: %s\n", error.c_str());
        return nullptr;
    }
    shown->edits = std::make_unique<board_edits>(shown->board, shown->notices);
    shown->geometry.set_board(shown->board.board_width, shown->board.board_height);
    shown->geometry.set_view(view_w, view_h);
    return shown;
}

// The zooms the figures are taken at.
enum zoom_choice { at_fit = 0, at_100 = 1 };

void place(shown_board& b, zoom_choice zoom)
{
    if (zoom == at_fit) {
        b.geometry.fit();
    } else {
        b.geometry.zoom_about({1, 1}, 0, 0);
        // The middle of the board in view.
        b.geometry.scroll_to((b.geometry.zoomed_width() - view_w) / 2, (b.geometry.zoomed_height() - view_h) / 2);
    }
    b.view.forget();
    b.show();
}

// The topmost picture whose middle is in view, pressed there.
bool grab(shown_board& b, std::int32_t& x, std::int32_t& y)
{
    const view_rect visible = b.geometry.visible_board();
    const auto& blocks = b.board.image_blocks->blocks();
    for (std::size_t i = blocks.size(); i-- > 0;) {
        const image_block& p = *blocks[i];
        x = p.left() + p.width() / 2;
        y = p.top() + p.height() / 2;
        if (x < visible.left || x >= visible.right || y < visible.top || y >= visible.bottom)
            continue;
        b.edits->select(b.board.image_blocks->id_at(i));
        b.gesture = std::make_unique<move_gesture>(*b.edits, x, y);
        return true;
    }
    return false;
}

// A drag under way: the view placed at the zoom, the topmost picture in view pressed, and
// the board point of each step, a few screen pixels apart as a hand moves.
class drag_under_way {
public:
    drag_under_way(shown_board& b, zoom_choice zoom) : b_(b)
    {
        place(b, zoom);
        grabbed_ = grab(b, x_, y_);
        step_ = std::int32_t(3 * b.geometry.zoom().board / b.geometry.zoom().screen + 1);
    }
    bool grabbed() const { return grabbed_; }
    // Moves the picture to the next point through the edits.
    void next()
    {
        ++n_;
        b_.gesture->to(*b_.edits, x_ + (n_ & 1) * step_, y_ + (n_ & 2 ? step_ : 0));
    }
    void end()
    {
        b_.gesture->end(*b_.edits);
        b_.gesture.reset();
        b_.edits->deselect_all();
    }

private:
    shown_board& b_;
    bool grabbed_ = false;
    std::int32_t x_ = 0, y_ = 0, step_ = 1;
    int n_ = 0;
};

// One pointer move of a drag: the picture follows through the edits, the view brings the
// screen up to date.
void drag_step(benchmark::State& state, shown_board* b, zoom_choice zoom)
{
    drag_under_way drag(*b, zoom);
    if (!drag.grabbed()) {
        state.SkipWithError("no picture to grab");
        return;
    }
    for (auto _ : state) {
        drag.next();
        b->show();
        benchmark::ClobberMemory();
    }
    drag.end();
    b->show();
}

// The same steps with the plain path: the visible board composed anew and scaled.
void drag_step_plain(benchmark::State& state, shown_board* b, zoom_choice zoom)
{
    drag_under_way drag(*b, zoom);
    if (!drag.grabbed()) {
        state.SkipWithError("no picture to grab");
        return;
    }
    const view_rect visible = b->geometry.visible_board();
    std::vector<std::uint32_t> board_words(std::size_t(visible.area()));
    for (auto _ : state) {
        drag.next();
        pixel_surface target{board_words.data(), std::int32_t(visible.width()), std::int32_t(visible.height())};
        b->board.compose(target, std::int32_t(visible.left), std::int32_t(visible.top), selection_frames::hidden);
        const board_pixels source{board_words.data(), std::int32_t(visible.width()), std::int32_t(visible.height()),
                                  visible.left, visible.top};
        scale_view(b->geometry, source, b->screen, {0, 0, view_w, view_h}, board_view::surround);
        benchmark::ClobberMemory();
    }
    drag.end();
    b->view.forget();
}

// A wheel turn on the selected picture: its blending steps up or down.
void wheel_step(benchmark::State& state, shown_board* b, zoom_choice zoom)
{
    place(*b, zoom);
    std::int32_t x = 0, y = 0;
    if (!grab(*b, x, y)) {
        state.SkipWithError("no picture to select");
        return;
    }
    b->gesture->end(*b->edits);
    b->gesture.reset();
    int n = 0;
    for (auto _ : state) {
        ++n;
        b->edits->turn_wheel(n & 1 ? 120 : -120, false);
        b->show();
        benchmark::ClobberMemory();
    }
    b->edits->deselect_all();
    b->show();
}

// Ctrl+wheel about the view's middle: one step in, the next out.
void zoom_step(benchmark::State& state, shown_board* b, zoom_choice zoom)
{
    place(*b, zoom);
    int n = 0;
    for (auto _ : state) {
        ++n;
        const zoom_ratio now = b->geometry.zoom();
        b->geometry.zoom_about(n & 1 ? zoom_in_step(now) : zoom_out_step(now), view_w / 2, view_h / 2);
        b->show();
        benchmark::ClobberMemory();
    }
}

} // namespace

int main(int argc, char** argv)
{
    benchmark::Initialize(&argc, argv);
    std::wstring error;
    if (!fonts.load(join_path(L"data/fonts/", current_folder()), error)) {
        std::fprintf(stderr, "cannot read the fonts (run from the build folder): %s\n", to_utf8(error).c_str());
        return 1;
    }
    reference = open_board(bench::board_kind::reference);
    large = open_board(bench::board_kind::large);
    if (!reference || !large)
        return 1;

    auto add = [](const char* name, auto function, shown_board* b, zoom_choice zoom) {
        benchmark::RegisterBenchmark(name, function, b, zoom)->Unit(benchmark::kMillisecond);
    };
    benchmark::RegisterBenchmark("memory_pass/view", bench::memory_pass<view_w, view_h>)->Unit(benchmark::kMillisecond);
    add("reference/drag_step/100", drag_step, reference.get(), at_100);
    add("reference/drag_step_plain/100", drag_step_plain, reference.get(), at_100);
    add("large/drag_step/fit", drag_step, large.get(), at_fit);
    add("large/drag_step/100", drag_step, large.get(), at_100);
    add("large/drag_step_plain/fit", drag_step_plain, large.get(), at_fit);
    add("large/drag_step_plain/100", drag_step_plain, large.get(), at_100);
    add("large/wheel_step/fit", wheel_step, large.get(), at_fit);
    add("large/wheel_step/100", wheel_step, large.get(), at_100);
    add("large/zoom_step/fit", zoom_step, large.get(), at_fit);
    add("large/zoom_step/100", zoom_step, large.get(), at_100);

    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    reference.reset();
    large.reset();
    return 0;
}
