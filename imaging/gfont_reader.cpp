// The GFONT reader. Every count and size in the file is checked against the
// bytes that are left before anything is allocated or read, so a damaged or
// truncated file fails cleanly instead of yielding garbage or huge atlases.
// Loading reads the whole structure but skips the atlases' pixels; each atlas is
// read when it is first drawn.
#include <cstring>
#include <memory>
#include <utility>
#include <vector>

#include "foundation/error_log.h"
#include "foundation/size_arithmetic.h"
#include "foundation/virtual_file_system.h"
#include "imaging/gfont.h"
#include "imaging/gfont_file.h"

namespace quorvel {
namespace {

constexpr std::int64_t size_header_bytes = 28;   // key, four metrics, line height, glyph count
constexpr std::int64_t glyph_record_bytes = 40;
constexpr std::int64_t atlas_header_bytes = 8;

bool read_glyphs(gfont_file& file, gfont_size& size)
{
    std::int32_t count = 0;
    std::int64_t record_bytes = 0;
    if (!file.read_int(count) || count < 0 || !checked_product(count, glyph_record_bytes, record_bytes) ||
        record_bytes > file.remaining())
        return false;
    std::vector<unsigned char> records(static_cast<std::size_t>(record_bytes));
    if (!file.read(records.data(), static_cast<std::int64_t>(records.size())))
        return false;
    for (std::int32_t i = 0; i < count; ++i) {
        const unsigned char* record = records.data() + i * glyph_record_bytes;
        gfont_glyph glyph;
        glyph.code = gfont_file::little_endian_int(record);
        glyph.advance = gfont_file::little_endian_int(record + 4);
        glyph.x_offset = gfont_file::little_endian_int(record + 8);
        glyph.ascent = gfont_file::little_endian_int(record + 12);
        glyph.width = gfont_file::little_endian_int(record + 16);
        glyph.height = gfont_file::little_endian_int(record + 20);
        glyph.atlas_top = gfont_file::little_endian_float(record + 24);
        glyph.atlas_left = gfont_file::little_endian_float(record + 28);
        glyph.extra_1 = gfont_file::little_endian_float(record + 32);
        glyph.extra_2 = gfont_file::little_endian_float(record + 36);
        if (glyph.ascent > size.max_ascent)
            size.max_ascent = glyph.ascent;
        size.glyphs[glyph.code] = glyph;
    }
    return true;
}

// Checks the atlas header and that its pixels are all there, and passes over them.
bool skip_atlas(const std::shared_ptr<gfont_file>& file, gfont_size& size)
{
    std::int32_t width = 0;
    std::int32_t height = 0;
    if (!file->read_int(width) || !file->read_int(height) || width < 0 || height < 0)
        return false;
    // A size without pixels keeps an empty atlas; its glyphs then draw nothing.
    if (width == 0 || height == 0)
        return true;
    std::int64_t bytes = 0;
    if (!checked_product(width, height, 4, bytes) || bytes > file->remaining())
        return false;
    size.read_atlas_from({file, file->position(), width, height});
    return file->skip(bytes);
}

bool read_atlas(const gfont_atlas_place& place, rgba_buffer& atlas)
{
    atlas.allocate(place.width, place.height);
    if (atlas.empty())
        return false;
    std::uint8_t* pixels = atlas.bytes.get();
    const std::int64_t bytes = std::int64_t(place.width) * place.height * 4;
    if (!place.file->read_at(place.offset, pixels, bytes)) {
        atlas.clear();
        return false;
    }
    // File order is blue, green, red, alpha (little-endian 0xAARRGGBB); swapped four bytes
    // at a time, which the compiler turns into vector code.
    for (std::int64_t i = 0; i < bytes; i += 4) {
        std::uint32_t quad;
        std::memcpy(&quad, pixels + i, 4);
        const std::uint32_t first = quad & 0xFFu, third = quad >> 16 & 0xFFu;
        quad = (quad & 0xFF00FF00u) | first << 16 | third;
        std::memcpy(pixels + i, &quad, 4);
    }
    return true;
}

bool read_size(const std::shared_ptr<gfont_file>& file, gfont& font)
{
    if (file->remaining() < size_header_bytes + atlas_header_bytes)
        return false;
    auto size = std::make_unique<gfont_size>();
    std::int32_t key = 0;
    file->read_int(key);
    file->read_int(size->metric_1);
    file->read_int(size->metric_2);
    file->read_int(size->metric_3);
    file->read_int(size->metric_4);
    file->read_int(size->line_height);
    if (!read_glyphs(*file, *size) || !skip_atlas(file, *size))
        return false;
    font.sizes[key] = std::move(size);
    return true;
}

} // namespace

const rgba_buffer& gfont_size::atlas() const
{
    std::call_once(read_once_, [this] {
        if (place_.file && !read_atlas(place_, atlas_))
            error_log::instance().append(L"Unable to load font characters: " + place_.file->path());
    });
    return atlas_;
}

rgba_buffer& gfont_size::atlas_to_fill()
{
    place_ = gfont_atlas_place();
    return atlas_;
}

bool gfont::load(const std::wstring& path)
{
    sizes.clear();

    std::unique_ptr<vfs_file> opened = virtual_file_system::instance().open(path);
    if (!opened) {
        error_log::instance().append(L"Invalid to open font: " + path);
        return false;
    }
    // Kept open by the sizes that read their atlases from it.
    const auto file = std::make_shared<gfont_file>(std::move(opened));

    char magic[5] = {};
    if (!file->read(magic, 5) || std::memcmp(magic, "GFONT", 5) != 0) {
        error_log::instance().append(L"Invalid font format: " + path);
        return false;
    }

    // A file that ends before its size count holds no characters either.
    std::int32_t count = 0;
    if (!file->read_int(count) || count <= 0) {
        error_log::instance().append(L"Font contains no characters: " + path);
        return false;
    }

    // Each record takes at least 36 bytes, so a false count runs out of file quickly.
    for (std::int32_t i = 0; i < count; ++i) {
        if (!read_size(file, *this)) {
            // The sizes read before the damage are no font: nothing of it is drawn.
            sizes.clear();
            error_log::instance().append(L"Unable to load font characters: " + path);
            return false;
        }
    }

    return true;
}

} // namespace quorvel
