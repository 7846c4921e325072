#include "fuzz/fuzz_bodies.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "board/board_document.h"
#include "board/board_fonts.h"
#include "board/project_file.h"
#include "elements/user_report.h"
#include "foundation/config_document.h"
#include "foundation/config_xml.h"
#include "foundation/text_encoding.h"
#include "imaging/gfont.h"
#include "imaging/image.h"
#include "imaging/picture_decoder.h"
#include "imaging/resampled_picture.h"
#include "imaging/text_rasterizer.h"
#include "imaging/gfont_fixture.h"
#include "support/config_tree_dump.h"

namespace quorvel::fuzz {

namespace {

// A folder of our own for the whole run: inputs are written here and read by
// path, as the program reads its files. It holds the five board fonts and a
// picture "a.bmp" that projects may name.
class workspace {
public:
    workspace()
    {
        std::string pattern = (std::filesystem::temp_directory_path() / "moodwall-fuzz-XXXXXX").string();
        if (!::mkdtemp(pattern.data()))
            std::abort();
        folder_ = pattern + "/";
        const std::string font = testing::gfont_file({tiny_font_size(24), tiny_font_size(72)});
        for (const char* name : {"angostura", "soulpapa", "steelfish", "venus", "vserif"})
            write(std::string(name) + ".gfont", font.data(), font.size());
        const std::string bmp = small_bmp();
        write("a.bmp", bmp.data(), bmp.size());
        // Relative picture paths in a project are taken from the current folder.
        std::filesystem::current_path(folder_);
        set_report_handler([](const std::wstring&, const std::wstring&) {});
        std::wstring error;
        if (!fonts.load(path_from_bytes(folder_), error))
            std::abort();
    }
    ~workspace()
    {
        std::error_code ignored;
        std::filesystem::remove_all(folder_, ignored);
    }

    // Writes the bytes to NAME in the folder and returns its path.
    std::wstring write(const std::string& name, const void* data, std::size_t size) const
    {
        const std::string path = folder_ + name;
        std::FILE* file = std::fopen(path.c_str(), "wb");
        if (!file || (size && std::fwrite(data, 1, size, file) != size) || std::fclose(file) != 0)
            std::abort();
        return path_from_bytes(path);
    }

    board_fonts fonts;

private:
    static testing::fixture_size tiny_font_size(std::int32_t key)
    {
        testing::fixture_size size{key, {key, key / 4, key, key / 2}, key, {}, 4, 4, std::string(64, '\x80')};
        for (std::int32_t code = 32; code < 127; ++code)
            size.glyphs.push_back({code, key / 2, 0, key / 2, 4, 4, 0.0f, 0.0f, 0.0f, 0.0f});
        return size;
    }

    // 3 x 2 pixels, 24 bits, bottom-up.
    static std::string small_bmp()
    {
        const unsigned char header[] = {
            'B', 'M', 78, 0, 0, 0, 0, 0, 0, 0, 54, 0, 0, 0,          // file header
            40, 0, 0, 0, 3, 0, 0, 0, 2, 0, 0, 0, 1, 0, 24, 0,         // info header
            0, 0, 0, 0, 24, 0, 0, 0, 0x13, 0x0B, 0, 0, 0x13, 0x0B, 0, 0,
            0, 0, 0, 0, 0, 0, 0, 0,
        };
        std::string bytes(reinterpret_cast<const char*>(header), sizeof header);
        for (int row = 0; row < 2; ++row) {
            for (int x = 0; x < 3; ++x)
                bytes += std::string{char(40 * x), char(100 + row * 50), char(200)};
            bytes += std::string(3, '\0');   // rows padded to four bytes
        }
        return bytes;
    }

    std::string folder_;
};

workspace& shared_workspace()
{
    static workspace instance;
    return instance;
}

} // namespace

int project_reader(const std::uint8_t* data, std::size_t size)
{
    workspace& space = shared_workspace();
    const std::wstring path = space.write("input.moodwall", data, size);
    board_document board;
    if (!load_project(board, space.fonts, path))
        return 0;
    std::vector<std::uint32_t> pixels(64 * 48);
    pixel_surface view{pixels.data(), 64, 48};
    board.compose(view, 0, 0, selection_frames::hidden);

    // What was read must survive writing it as a project and reading that again: the
    // same tree both times. Written through the file, without the save's sync.
    const std::wstring folder = project_folder_of(path);
    config_element first;
    write_project(board, folder, first);
    const std::string text = write_config_xml(first);
    const std::wstring again_path = space.write("again.moodwall", text.data(), text.size());
    board_document again;
    config_element second;
    if (!load_project(again, space.fonts, again_path) ||
        (write_project(again, folder, second), testing::dump_config_tree(first) != testing::dump_config_tree(second))) {
        std::fprintf(stderr, "the project read changed on writing and reading it again\n%s\n",
                     testing::dump_config_tree(first).c_str());
        std::abort();
    }
    return 0;
}

int config_reader(const std::uint8_t* data, std::size_t size)
{
    workspace& space = shared_workspace();
    config_document first;
    if (!first.load(space.write("input.xml", data, size)))
        return 0;
    // What was read must survive writing and reading again unchanged (the top
    // element is always written as "settings"). In memory: a save would sync
    // the disk on every run.
    first.root.name = L"settings";
    std::string text = write_config_xml(first.root);
    config_element second;
    std::wstring refusal;
    if (!read_config_xml(text, second, refusal) ||
        testing::dump_config_tree(first.root) != testing::dump_config_tree(second)) {
        std::fprintf(stderr, "the tree read changed on writing and reading it again\n");
        std::abort();
    }
    return 0;
}

int gfont_reader(const std::uint8_t* data, std::size_t size)
{
    workspace& space = shared_workspace();
    gfont font;
    if (!font.load(space.write("input.gfont", data, size)))
        return 0;
    std::vector<std::uint32_t> pixels(80 * 40);
    pixel_surface surface{pixels.data(), 80, 40};
    for (const std::int32_t wanted : {8, 24, 72}) {
        measure_text(L"Moodwall \u00E9!", font.size_near(wanted));
        draw_shadowed_text(L"Moodwall \u00E9!", font, wanted, surface, -3, 2, text_colour{}, 0.5f, 1);
    }
    return 0;
}

namespace {

// A PNG gives the same outcome, refusal or words, whether a plain one is inflated in one
// piece or every one is left to libpng row by row.
void same_png_either_way(const std::uint8_t* data, std::size_t size)
{
    decode_options by_rows;
    by_rows.png_in_one_piece = false;
    const decode_result fast = decode_picture(picture_format::png, data, size);
    const decode_result plain = decode_picture(picture_format::png, data, size, by_rows);
    const image& a = fast.picture;
    const image& b = plain.picture;
    if (fast.reason != plain.reason || a.width() != b.width() || a.height() != b.height()
        || a.has_alpha() != b.has_alpha()
        || (!b.empty() && std::memcmp(a.words(), b.words(), std::size_t(b.width()) * std::size_t(b.height()) * 4) != 0))
        std::abort();
}

} // namespace

int picture_loader(const std::uint8_t* data, std::size_t size)
{
    if (size == 0)
        return 0;
    if (data[0] % 4 == 0)
        same_png_either_way(data + 1, size - 1);
    static const char* const names[] = {"input.png", "input.jpg", "input.tga", "input.bmp"};
    workspace& space = shared_workspace();
    image picture;
    if (!picture.load(space.write(names[data[0] % 4], data + 1, size - 1)))
        return 0;
    resampled_picture smaller;
    smaller.assign(picture, 17, 13);
    smaller.prepare({0, 0, 17, 13}, {0, 0, 17, 13});
    return 0;
}

} // namespace quorvel::fuzz
