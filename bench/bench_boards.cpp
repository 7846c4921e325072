/*
 * Makes repeatable boards for benchmarks, with their picture files and a saved project.
 * write_board picks a layout, has write_picture generate and encode each picture that is not yet
 * in the folder, then places pictures and captions by arithmetic on their index. The pixels come
 * from a hash seeded with the picture's number, not from a random device, so the same request
 * gives the same content on each run.
 */
#include "bench_boards.h"

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <vector>

#include "board/board_document.h"
#include "board/project_file.h"
#include "elements/image_block_list.h"
#include "elements/text_block_list.h"
#include "foundation/text_encoding.h"
#include "imaging/picture_writer.h"

namespace quorvel::bench {

namespace {

// Pictures fill the grid row by row; the number of rows follows from pictures and columns.
struct layout {
    const char* name;
    std::int32_t board_width, board_height;
    std::int32_t pictures, columns;
    std::int32_t picture_width, picture_height;
    std::int32_t captions;
    std::int32_t dpi;
};

const layout reference_layout{"reference", 1920, 1080, 12, 4, 800, 600, 5, 0};
const layout large_layout{"large", 4096, 4096, 50, 10, 1600, 1200, 10, 0};
// The size and resolution belong together: 9933 / 300 is 33.11 inches and 14043 / 300 is 46.81, or
// 84.1 x 118.9 cm.
const layout poster_layout{"poster", 9933, 14043, 40, 5, 1600, 1200, 20, 300};

// Each step can be undone, so different inputs give different results. Zero gives zero, which is
// why random adds a constant to the seed before hashing it.
std::uint32_t hash(std::uint32_t value)
{
    value ^= value >> 16;
    value *= 0x7feb352dU;
    value ^= value >> 15;
    value *= 0x846ca68bU;
    value ^= value >> 16;
    return value;
}

// The limits are tested before the cast, because converting a negative double to an unsigned
// integer is undefined.
std::uint32_t clamp_byte(double value)
{
    return value <= 0 ? 0 : value >= 255 ? 255 : std::uint32_t(value);
}

struct blob {
    double x, y, radius;
    double red, green, blue;
};

// Sky and ground gradients, a few soft shapes, a fine texture and +-3 of noise: about what
// a compressor meets in a photograph.
void photo_pixels(std::vector<std::uint32_t>& words, std::int32_t width, std::int32_t height, std::uint32_t seed)
{
    // Each draw replaces seed and maps it to low up to, but not including, high: a seed of
    // 2147483648 is half the range, so random(60, 140) gives 100. The braced lists below are
    // evaluated left to right, which fixes the order of the draws; adding or moving one changes
    // the pictures.
    auto random = [&seed](double low, double high) {
        seed = hash(seed + 0x9e3779b9U);
        return low + (high - low) * (seed / 4294967296.0);
    };
    const double sky[2][3] = {{random(60, 140), random(120, 200), random(180, 255)},
                              {random(150, 230), random(150, 230), random(150, 240)}};
    const double ground[2][3] = {{random(60, 160), random(60, 140), random(20, 90)},
                                 {random(20, 80), random(30, 90), random(10, 50)}};
    const double horizon = random(0.4, 0.7) * height;
    std::vector<blob> blobs(6);
    for (blob& b : blobs)
        b = blob{random(0, width), random(0, height), random(0.08, 0.3) * width,
                 random(0, 255), random(0, 255), random(0, 255)};
    const double fx = random(0.05, 0.3), fy = random(0.05, 0.3);
    for (std::int32_t y = 0; y < height; ++y) {
        const bool upper = y < horizon;
        // t runs from 0 at the top of each band towards 1 at its bottom. With a height of 600 and
        // the horizon at 300, rows 150 and 450 both give 0.5. The horizon lies between 0.4 and 0.7
        // of the height, so neither divisor is zero.
        const double t = upper ? y / horizon : (y - horizon) / (height - horizon);
        const double (*band)[3] = upper ? sky : ground;
        for (std::int32_t x = 0; x < width; ++x) {
            double channel[3];
            for (int c = 0; c < 3; ++c)
                channel[c] = band[0][c] + (band[1][c] - band[0][c]) * t;
            for (const blob& b : blobs) {
                const double d2 = ((x - b.x) * (x - b.x) + (y - b.y) * (y - b.y)) / (b.radius * b.radius);
                if (d2 >= 1)
                    continue;
                // The weight is 1 at the centre and falls smoothly to 0 at the edge; at half the
                // radius d2 is 0.25 and the weight 0.5625. Later blobs blend over earlier ones.
                const double weight = (1 - d2) * (1 - d2);
                channel[0] += (b.red - channel[0]) * weight;
                channel[1] += (b.green - channel[1]) * weight;
                channel[2] += (b.blue - channel[2]) * weight;
            }
            const double texture = 6 * std::sin(x * fx + 0.7 * std::sin(y * fy));
            const std::uint32_t noise = hash(std::uint32_t(x) * 7919u + std::uint32_t(y) * 104729u + seed);
            std::uint32_t word = 0xFF000000u;
            // Each channel takes its own byte of the noise, reduced to 0..6 and made a double
            // before 3 is taken off, since an unsigned value would wrap. Red lands in bits 16 to
            // 23, green in 8 to 15, blue in 0 to 7.
            for (int c = 0; c < 3; ++c)
                word |= clamp_byte(channel[c] + texture + double((noise >> (8 * c)) % 7) - 3) << (16 - 8 * c);
            words[std::size_t(y) * width + x] = word;
        }
    }
}

// Neighbouring pixels have nothing in common here, which leaves a compressor almost nothing to
// save.
void noisy_pixels(std::vector<std::uint32_t>& words, std::uint32_t seed)
{
    for (std::size_t i = 0; i < words.size(); ++i)
        words[i] = 0xFF000000u | (hash(std::uint32_t(i) ^ (seed * 0x9e3779b9U)) & 0xFFFFFFu);
}

bool write_picture(const std::string& path, const layout& shape, const board_request& request, std::uint32_t seed,
                   std::string& error)
{
    std::vector<std::uint32_t> words(std::size_t(shape.picture_width) * shape.picture_height);
    if (request.pictures == picture_kind::photo)
        photo_pixels(words, shape.picture_width, shape.picture_height, seed);
    else
        noisy_pixels(words, seed);
    surface_rows rows(pixel_surface{words.data(), shape.picture_width, shape.picture_height});
    std::FILE* file = std::fopen(path.c_str(), "wb");
    if (!file) {
        error = "cannot create " + path;
        return false;
    }
    stream_sink sink(file);
    std::string reason;
    const picture_format format = request.format == "jpg" ? picture_format::jpeg : picture_format::png;
    const bool written = write_picture(format, rows, sink, write_options{90}, reason);
    // fclose stands first so that the file is closed even when encoding failed; it also reports
    // buffered data that could not be written.
    if (std::fclose(file) != 0 || !written) {
        error = "cannot write " + path + ": " + reason;
        return false;
    }
    return true;
}

} // namespace

// Returns the project's path, or an empty string with the reason in error.
std::string write_board(const std::string& folder, const board_request& request, std::string& error)
{
    const layout& shape = request.board == board_kind::large    ? large_layout
                          : request.board == board_kind::poster ? poster_layout
                                                                : reference_layout;
    // Checked before anything is created, so a wrong format leaves the folder untouched.
    if (request.format != "png" && request.format != "jpg") {
        error = "pictures are png or jpg";
        return {};
    }
    std::error_code failed;
    std::filesystem::create_directories(folder, failed);
    const std::string absolute = std::filesystem::absolute(folder).lexically_normal().string();
    // The suffix keeps noisy and photo pictures from sharing file names in one folder.
    const std::string name =
        std::string(shape.name) + (request.pictures == picture_kind::noisy ? "-noisy" : "");

    board_document board;
    board.board_width = shape.board_width;
    board.board_height = shape.board_height;
    board.dpi = shape.dpi;
    board.background = 0xFF202428u;
    // Rounded up, so a part-filled last row counts: 12 pictures in 4 columns give 15 / 4 = 3 rows.
    const std::int32_t rows = (shape.pictures + shape.columns - 1) / shape.columns;
    // The steps spread the pictures from edge to edge, overlapping where they must: on the
    // reference board (1920 - 800) / 3 is 373, so the last column spans 1119 to 1919. The max
    // avoids dividing by zero for a single column or row.
    const std::int32_t step_x = (shape.board_width - shape.picture_width) / std::max(1, shape.columns - 1);
    const std::int32_t step_y = (shape.board_height - shape.picture_height) / std::max(1, rows - 1);
    for (std::int32_t i = 0; i < shape.pictures; ++i) {
        char file_name[64];
        std::snprintf(file_name, sizeof file_name, "%s-%02d.%s", name.c_str(), i + 1, request.format.c_str());
        const std::string path = absolute + "/" + file_name;
        if (!std::filesystem::exists(path) && !write_picture(path, shape, request, std::uint32_t(i + 1), error))
            return {};
        auto block = std::make_unique<image_block>();
        block->set_file(from_utf8(path));
        const std::int32_t left = (i % shape.columns) * step_x, top = (i / shape.columns) * step_y;
        block->set_placement(left, top, left + shape.picture_width, top + shape.picture_height);
        block->set_mask_type(mask_kind::radial);
        board.image_blocks->append(std::move(block));
    }

    // Both arrays need five entries, as the captions index them with i % 5.
    const wchar_t* fonts[] = {L"Angostura", L"Soul", L"Steel", L"Venus", L"VSerif"};
    const wchar_t* texts[] = {L"Summer by the sea", L"Blue hour", L"Moodwall", L"Morning light", L"Quorvel 1234"};
    for (std::int32_t i = 0; i < shape.captions; ++i) {
        auto caption = std::make_unique<text_block>();
        caption->font_name = fonts[i % 5];
        caption->font_size = 72;
        caption->text = texts[i % 5];
        caption->x = 60 + (i % 5) * (shape.board_width - 600) / 4;
        // Centres each caption's y in one of equal strips: five captions on a height of 1080 get
        // 132, 316, 500, 684 and 868.
        caption->y = 40 + (i * 2 + 1) * (shape.board_height - 160) / (2 * shape.captions);
        caption->colour = text_colour{1.0f, 0.95f - 0.1f * float(i % 5), 0.8f, 1.0f};
        caption->shadow = i % 2 == 0 ? 1 : 0;
        board.text_blocks->append(std::move(caption));
    }

    const std::string project = absolute + "/" + name + ".moodwall";
    if (!save_project(board, from_utf8(project))) {
        error = "cannot write " + project;
        return {};
    }
    return project;
}

} // namespace quorvel::bench
