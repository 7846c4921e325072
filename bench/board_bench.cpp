// Speed of composing a full board, as on every pointer move and idle event:
// twelve 800 x 600 pictures with Radial masks and five 72-pixel captions on a
// 1920 x 1080 board, into a plain pixel_surface and through the canvas window.
// Then the large benchmark board in the frame, in a 1920 x 1080 view: a wheel turn on
// the selected picture through the canvas's handler, with everything the windows do
// on the notice (the canvas, the property sheet, the board items list, the status bar),
// beside a plain memory pass over the view; a drag of one picture and of all fifty through
// the canvas, and through the edits alone; Select All, Delete and Undo through the edits.
// Run from the build folder (the fonts are read from data/fonts/); the window
// path needs a display, e.g. xvfb-run -s "-screen 0 2048x1280x24".
#include <benchmark/benchmark.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include <wx/app.h>
#include <wx/event.h>
#include <wx/init.h>

#include "app/mw_application.h"
#include "bench_boards.h"
#include "memory_pass.h"
#include "board/board_document.h"
#include "board/board_edits.h"
#include "board/board_fonts.h"
#include "board/board_notices.h"
#include "board/project_file.h"
#include "canvas/mw_canvas.h"
#include "elements/image_block_list.h"
#include "view/move_gesture.h"
#include "elements/text_block_list.h"
#include "foundation/path_functions.h"
#include "foundation/text_encoding.h"
#include "imaging/image.h"

namespace {

using namespace quorvel;

constexpr int board_w = 1920;
constexpr int board_h = 1080;

// An 800 x 600 picture file with a pattern, so nothing is uniform.
std::wstring write_picture(const std::wstring& folder, int index)
{
    const std::wstring path = folder + L"picture" + std::to_wstring(index) + L".bmp";
    image picture;
    if (!picture.create(800, 600))
        return std::wstring();
    std::uint32_t* words = picture.mutable_words();
    for (int y = 0; y < 600; ++y)
        for (int x = 0; x < 800; ++x)
            words[std::size_t(x) + std::size_t(y) * 800] =
                0xFF000000u | std::uint32_t(x * 7 + y * 3 + index * 40) * 2654435761u >> 8;
    return picture.save(path) ? path : std::wstring();
}

// Four columns by three rows of overlapping pictures and five captions across the board.
bool fill_board(board_document& board, const board_fonts& fonts, const std::wstring& folder)
{
    board.board_width = board_w;
    board.board_height = board_h;
    class quiet final : public board_notices {
    public:
        void board_changed(const board_change&) override {}
    } notices;
    board_edits edits(board, notices);
    for (int i = 0; i < 12; ++i) {
        const std::wstring path = write_picture(folder, i);
        if (path.empty() || !edits.insert_picture(path, 240 + (i % 4) * 480, 180 + (i / 4) * 360))
            return false;
        board.image_blocks->blocks().back()->set_mask_type(mask_kind::radial);
    }
    gfont* venus = fonts.font_by_name(L"Venus");
    if (!venus)
        return false;
    const wchar_t* texts[] = {L"Moodwall", L"Summer by the sea", L"Sample", L"Blue hour", L"Quorvel 1234"};
    for (int i = 0; i < 5; ++i)
        edits.insert_caption(venus, L"Venus", texts[i], 300 + i * 330, 150 + i * 180);
    return true;
}

std::wstring work_folder()
{
    char pattern[] = "/tmp/board_bench_XXXXXX";
    const char* made = mkdtemp(pattern);
    return made ? from_utf8(made) + L"/" : std::wstring();
}

board_document* engine_board = nullptr;
board_edits* engine_edits = nullptr;
mw_canvas* window_canvas = nullptr;
mw_application* window_frame = nullptr;
constexpr int view_w = 1920;
constexpr int view_h = 1080;

// Composes the board on every notice, as the frame has the canvas do.
class composing_notices final : public board_notices {
public:
    void board_changed(const board_change&) override
    {
        if (board && target.pixels)
            board->compose(target, 0, 0, selection_frames::shown, picture_detail::shown, *selection);
    }
    const board_document* board = nullptr;
    const item_selection* selection = nullptr;
    pixel_surface target{};
};
composing_notices engine_notices;

void send_motion(wxEventType type, int x, int y)
{
    wxMouseEvent event(type);
    event.m_x = x;
    event.m_y = y;
    event.SetEventObject(window_canvas);
    window_canvas->GetEventHandler()->ProcessEvent(event);
}

void compose_into_pixel_surface(benchmark::State& state)
{
    std::vector<std::uint32_t> words(std::size_t(board_w) * board_h);
    pixel_surface target{words.data(), board_w, board_h};
    for (auto _ : state) {
        engine_board->compose(target, 0, 0, selection_frames::hidden);
        benchmark::DoNotOptimize(words.data());
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(state.iterations() * board_w * board_h);
}

// One pointer move of a drag, as the canvas did it before the edits went through one
// path: the selected picture follows the pointer, then the board is composed.
void drag_step_plain(benchmark::State& state)
{
    std::vector<std::uint32_t> words(std::size_t(board_w) * board_h);
    pixel_surface target{words.data(), board_w, board_h};
    image_block& dragged = *engine_board->image_blocks->blocks()[11];
    const item_selection framed{engine_board->image_blocks->id_at(11)};
    int step = 0;
    for (auto _ : state) {
        ++step;
        dragged.move_position(600 + (step & 1), 200);
        engine_board->compose(target, 0, 0, selection_frames::shown, picture_detail::shown, framed);
        benchmark::ClobberMemory();
    }
}

// The same move through the editing path: the picture follows the pointer, the drag is
// tracked for its one undo step, and the notice has the board composed.
void drag_step_through_edits(benchmark::State& state)
{
    std::vector<std::uint32_t> words(std::size_t(board_w) * board_h);
    engine_notices.board = engine_board;
    engine_notices.target = pixel_surface{words.data(), board_w, board_h};
    // Grabbed in its middle, wherever the plain drag left it.
    const image_block& dragged = *engine_board->image_blocks->blocks()[11];
    const std::int32_t x = dragged.left() + dragged.width() / 2, y = dragged.top() + dragged.height() / 2;
    engine_edits->select(engine_board->image_blocks->id_at(11));
    move_gesture drag(*engine_edits, x, y);
    int step = 0;
    for (auto _ : state) {
        ++step;
        drag.to(*engine_edits, x + (step & 1), y);
        benchmark::ClobberMemory();
    }
    drag.end(*engine_edits);
    engine_edits->deselect_all();
    engine_notices.target = pixel_surface{};
}

// What the editing path adds to a drag step, without the composing both share: the
// block's move alone against the move through board_edits with a notice nobody draws for.
void move_plain(benchmark::State& state)
{
    image_block& dragged = *engine_board->image_blocks->blocks()[11];
    int step = 0;
    for (auto _ : state) {
        ++step;
        benchmark::DoNotOptimize(dragged.move_position(600 + (step & 1), 200));
    }
}

void move_through_edits(benchmark::State& state)
{
    engine_notices.target = pixel_surface{};
    const image_block& dragged = *engine_board->image_blocks->blocks()[11];
    const std::int32_t x = dragged.left() + dragged.width() / 2, y = dragged.top() + dragged.height() / 2;
    engine_edits->select(engine_board->image_blocks->id_at(11));
    move_gesture drag(*engine_edits, x, y);
    int step = 0;
    for (auto _ : state) {
        ++step;
        drag.to(*engine_edits, x + (step & 1), y);
        benchmark::ClobberMemory();
    }
    drag.end(*engine_edits);
    engine_edits->deselect_all();
}

// One pointer move of a drag through the canvas window's own event handler, with the
// frame's notice to the windows.
void drag_step_through_the_window(benchmark::State& state)
{
    send_motion(wxEVT_LEFT_DOWN, 700, 500);
    int step = 0;
    for (auto _ : state) {
        ++step;
        send_motion(wxEVT_MOTION, 700 + (step & 1), 500);
    }
    send_motion(wxEVT_LEFT_UP, 700, 500);
}

void compose_through_the_window(benchmark::State& state)
{
    for (auto _ : state) {
        window_canvas->compose();
        benchmark::ClobberMemory();
    }
    state.counters["surface_width"] = window_canvas->surface.width;
    state.counters["surface_height"] = window_canvas->surface.height;
}

void settle()
{
    for (int i = 0; i < 20; ++i)
        wxYield();
}

// The large board opened in the frame once, its canvas given a 1920 x 1080 view.
bool show_large_board()
{
    static int shown = -1;
    if (shown >= 0)
        return shown == 1;
    shown = 0;
    std::string error;
    const std::string project =
        bench::write_board("bench-boards", {bench::board_kind::large, bench::picture_kind::photo, "png"}, error);
    window_frame->edits.mark_saved();
    if (project.empty() || !window_frame->open_project(from_utf8(project))) {
        std::fprintf(stderr, "cannot open the large board: %s\n", error.c_str());
        return false;
    }
    settle();
    shown = 1;
    return true;
}

// A wheel turn over the selected picture, as the canvas gets it from GTK.
void send_wheel(const wxPoint& at, int rotation)
{
    wxMouseEvent event(wxEVT_MOUSEWHEEL);
    event.m_x = at.x;
    event.m_y = at.y;
    event.m_wheelRotation = rotation;
    event.m_wheelDelta = 120;
    event.m_linesPerAction = 3;
    event.SetEventObject(window_canvas);
    window_canvas->GetEventHandler()->ProcessEvent(event);
}

// Steps the selected picture's blending up and down with the wheel: the canvas's
// handler, the edit, and the frame's notice to every window. With `paint`, the paints
// the change asked for are dealt with too.
void wheel_step_with_panels(benchmark::State& state, bool at_fit, bool paint)
{
    if (!show_large_board()) {
        state.SkipWithError("no large board");
        return;
    }
    mw_canvas& canvas = *window_canvas;
    const auto place = [&] {
        if (at_fit) {
            canvas.zoom_to_fit();
        } else {
            canvas.zoom_to_actual_size();
            const view_geometry& g = canvas.geometry();
            canvas.scroll_view_to((g.zoomed_width() - g.view_width()) / 2, (g.zoomed_height() - g.view_height()) / 2);
        }
        settle();
    };
    place();
    // The frame sized so that the view is 1920 x 1080, whatever the panes and bars take.
    for (int attempt = 0; attempt < 3; ++attempt) {
        const view_geometry& g = canvas.geometry();
        const int dw = view_w - g.view_width(), dh = view_h - g.view_height();
        if (dw == 0 && dh == 0)
            break;
        const wxSize size = window_frame->GetSize();
        window_frame->SetSize(size.x + dw, size.y + dh);
        settle();
        place();
    }
    // The topmost picture whose middle is in view, selected, the pointer on its middle.
    const view_geometry& g = canvas.geometry();
    const view_rect visible = g.visible_board();
    const auto& blocks = window_frame->board.image_blocks->blocks();
    wxPoint at(-1, -1);
    for (std::size_t i = blocks.size(); i-- > 0;) {
        const std::int64_t x = blocks[i]->left() + blocks[i]->width() / 2;
        const std::int64_t y = blocks[i]->top() + blocks[i]->height() / 2;
        if (x < visible.left || x >= visible.right || y < visible.top || y >= visible.bottom)
            continue;
        window_frame->edits.select(window_frame->board.image_blocks->id_at(i));
        at = wxPoint(int(g.screen_x(x)), int(g.screen_y(y)));
        break;
    }
    if (at.x < 0) {
        state.SkipWithError("no picture in view");
        return;
    }
    settle();
    int n = 0;
    for (auto _ : state) {
        ++n;
        send_wheel(at, n & 1 ? 120 : -120);
        if (paint)
            wxYield();
    }
    state.counters["view_width"] = g.view_width();
    state.counters["view_height"] = g.view_height();
    window_frame->edits.deselect_all();
    settle();
}

// The large board read into a board of its own whose edits tell nobody: what the editing
// path costs without composing.
struct quiet_board final : board_notices {
    void board_changed(const board_change&) override {}
    board_document board;
    std::unique_ptr<board_edits> edits;
};
quiet_board* large_engine = nullptr;

bool read_large_board(const board_fonts& fonts, quiet_board& into)
{
    std::string error;
    const std::string project =
        bench::write_board("bench-boards", {bench::board_kind::large, bench::picture_kind::photo, "png"}, error);
    if (project.empty() || !read_project_file(into.board, fonts, from_utf8(project), project_reading{}).read)
        return false;
    into.edits = std::make_unique<board_edits>(into.board, into);
    return true;
}

// One pointer move of a drag of the topmost picture, alone or with every picture selected:
// through the edits alone (`window` false), or through the canvas's handler with the view
// brought up to date, at fit in the 1920 x 1080 view.
void large_drag_step(benchmark::State& state, bool all_pictures, bool window)
{
    if (window ? !show_large_board() : !large_engine) {
        state.SkipWithError("no large board");
        return;
    }
    board_edits& edits = window ? window_frame->edits : *large_engine->edits;
    const board_document& board = edits.board();
    if (board.image_blocks->size() < 50) {
        state.SkipWithError("fewer than 50 pictures");
        return;
    }
    const image_block& top = *board.image_blocks->blocks().back();
    item_selection chosen;
    if (all_pictures)
        for (std::size_t i = 0; i < board.image_blocks->size(); ++i)
            chosen.add(board.image_blocks->id_at(i));
    chosen.add(board.image_blocks->id_at(board.image_blocks->size() - 1));
    edits.select(chosen);
    const std::int32_t x = top.left() + top.width() / 2, y = top.top() + top.height() / 2;
    wxPoint at;
    if (window) {
        window_canvas->zoom_to_fit();
        settle();
        const view_geometry& g = window_canvas->geometry();
        at = wxPoint(int(g.screen_x(x)), int(g.screen_y(y)));
        send_motion(wxEVT_LEFT_DOWN, at.x, at.y);
    }
    // What the press left selected: every picture, or the one.
    const double selected = double(edits.selection().size());
    move_gesture drag(edits, x, y);
    int step = 0;
    for (auto _ : state) {
        ++step;
        if (window)
            send_motion(wxEVT_MOTION, at.x + (step & 1) * 2, at.y);
        else
            drag.to(edits, x + (step & 1) * 2, y);
        benchmark::ClobberMemory();
    }
    if (window)
        send_motion(wxEVT_LEFT_UP, at.x, at.y);
    else
        drag.end(edits);
    while (edits.can_undo())
        edits.undo();
    edits.deselect_all();
    state.counters["items"] = selected;
}

// Select All, Delete and Undo on the large board through the edits, without composing.
void large_select_all_delete_undo(benchmark::State& state)
{
    if (!large_engine) {
        state.SkipWithError("no large board");
        return;
    }
    board_edits& edits = *large_engine->edits;
    for (auto _ : state) {
        edits.select_all();
        edits.delete_selection();
        edits.undo();
        benchmark::ClobberMemory();
    }
    state.counters["items"] = double(large_engine->board.all_items().size());
    edits.deselect_all();
}

class bench_app : public wxApp {
public:
    bool OnInit() override { return true; }
};

} // namespace

int main(int argc, char** argv)
{
    benchmark::Initialize(&argc, argv);
    const std::wstring folder = work_folder();
    const std::wstring font_folder = join_path(L"data/fonts/", current_folder());

    board_fonts fonts;
    board_document board;
    std::wstring error;
    if (folder.empty() || !fonts.load(font_folder, error) || !fill_board(board, fonts, folder)) {
        std::fprintf(stderr, "cannot build the board (run from the build folder): %s\n", to_utf8(error).c_str());
        return 1;
    }
    engine_board = &board;
    benchmark::RegisterBenchmark("compose_into_pixel_surface", compose_into_pixel_surface)
        ->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark("drag_step_plain", drag_step_plain)->Unit(benchmark::kMillisecond);
    board_edits edits(board, engine_notices);
    engine_edits = &edits;
    engine_notices.selection = &edits.selection();
    benchmark::RegisterBenchmark("drag_step_through_edits", drag_step_through_edits)->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark("move_plain", move_plain);
    benchmark::RegisterBenchmark("move_through_edits", move_through_edits);
    quiet_board large_board;
    if (read_large_board(fonts, large_board)) {
        large_engine = &large_board;
        benchmark::RegisterBenchmark("large/drag_step_through_edits/one", large_drag_step, false, false);
        benchmark::RegisterBenchmark("large/drag_step_through_edits/50", large_drag_step, true, false);
        benchmark::RegisterBenchmark("large/select_all_delete_undo", large_select_all_delete_undo)
            ->Unit(benchmark::kMillisecond);
    }

    // The window path: the canvas of a frame that is not started further than needed.
    bool window_started = false;
    mw_application* frame = nullptr;
    if (std::getenv("DISPLAY") && *std::getenv("DISPLAY")) {
        wxApp::SetInstance(new bench_app);
        window_started = wxEntryStart(argc, argv) && wxTheApp->CallOnInit();
    }
    if (window_started) {
        // The whole frame, its settings kept in the work folder.
        ::setenv("XDG_CONFIG_HOME", to_utf8(folder).c_str(), 1);
        frame = new mw_application();
        if (frame->initialise() && fill_board(frame->board, frame->fonts, folder)) {
            frame->SetSize(0, 0, board_w + 500, board_h + 200);
            frame->Show();
            frame->canvas->SetSize(0, 0, board_w + 40, board_h + 40);
            board_change everything;
            everything.board = everything.item_list = everything.items = everything.selection = true;
            frame->board_changed(everything);
            for (int i = 0; i < 50; ++i)
                wxYield();
            window_canvas = frame->canvas;
            benchmark::RegisterBenchmark("compose_through_the_window", compose_through_the_window)
                ->Unit(benchmark::kMillisecond);
            benchmark::RegisterBenchmark("drag_step_through_the_window", drag_step_through_the_window)
                ->Unit(benchmark::kMillisecond);
            // The large board's figures: its view 1920 x 1080 with the scroll bars' strips.
            window_frame = frame;
            frame->SetSize(0, 0, view_w + 700, view_h + 300);
            benchmark::RegisterBenchmark("memory_pass/view", bench::memory_pass<view_w, view_h>)->Unit(benchmark::kMillisecond);
            benchmark::RegisterBenchmark("large/wheel_step_with_panels/fit", wheel_step_with_panels, true, false)
                ->Unit(benchmark::kMillisecond);
            benchmark::RegisterBenchmark("large/wheel_step_with_panels/100", wheel_step_with_panels, false, false)
                ->Unit(benchmark::kMillisecond);
            benchmark::RegisterBenchmark("large/wheel_step_with_panels_and_paints/fit", wheel_step_with_panels, true,
                                         true)
                ->Unit(benchmark::kMillisecond);
            benchmark::RegisterBenchmark("large/drag_step_through_the_window/one", large_drag_step, false, true)
                ->Unit(benchmark::kMillisecond);
            benchmark::RegisterBenchmark("large/drag_step_through_the_window/50", large_drag_step, true, true)
                ->Unit(benchmark::kMillisecond);
        }
    } else {
        std::fprintf(stderr, "no display: the window path is skipped\n");
    }

    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();

    if (frame) {
        frame->edits.mark_saved();
        frame->Destroy();
    }
    if (window_started) {
        wxYield();
        wxEntryCleanup();
    }
    return 0;
}
