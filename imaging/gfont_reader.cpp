// The GFONT reader. Every count and size in the file is checked against the
// bytes that are left before anything is allocated or read, so a damaged or
// truncated file fails cleanly instead of yielding garbage or huge atlases.
#include <cstring>
#include <memory>
#include <utility>
#include <vector>

#include "foundation/error_log.h"
#include "foundation/size_arithmetic.h"
#include "foundation/virtual_file_system.h"
#include "imaging/gfont.h"

namespace quorvel {
namespace {

constexpr std::int64_t size_header_bytes = 28;   // key, four metrics, line height, glyph count
constexpr std::int64_t glyph_record_bytes = 40;
constexpr std::int64_t atlas_header_bytes = 8;

// A font file read front to back through the virtual file system; every read
// must fit in what the file still holds.
class font_file {
public:
    bool open(const std::wstring& path)
    {
        file_ = virtual_file_system::instance().open(path);
        return file_ != nullptr;
    }

    ~font_file()
    {
        if (file_)
            virtual_file_system::instance().close(std::move(file_));
    }

    std::int64_t remaining() const { return std::int64_t(file_->size) - file_->position; }

    bool read(void* buffer, std::int64_t count)
    {
        if (count < 0 || count > remaining())
            return false;
        // count fits in int32 now: the file's size does.
        return count == 0 ||
               virtual_file_system::instance().read(static_cast<std::int32_t>(count), *file_, buffer) == count;
    }

    bool read_int(std::int32_t& value)
    {
        unsigned char bytes[4];
        if (!read(bytes, 4))
            return false;
        value = little_endian_int(bytes);
        return true;
    }

    static std::int32_t little_endian_int(const unsigned char* bytes)
    {
        const std::uint32_t word = std::uint32_t(bytes[0]) | std::uint32_t(bytes[1]) << 8 |
                                   std::uint32_t(bytes[2]) << 16 | std::uint32_t(bytes[3]) << 24;
        std::int32_t value;
        std::memcpy(&value, &word, 4);
        return value;
    }

    static float little_endian_float(const unsigned char* bytes)
    {
        const std::int32_t word = little_endian_int(bytes);
        float value;
        std::memcpy(&value, &word, 4);
        return value;
    }

private:
    std::unique_ptr<vfs_file> file_;
};

bool read_glyphs(font_file& file, gfont_size& size)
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
        glyph.code = font_file::little_endian_int(record);
        glyph.advance = font_file::little_endian_int(record + 4);
        glyph.x_offset = font_file::little_endian_int(record + 8);
        glyph.ascent = font_file::little_endian_int(record + 12);
        glyph.width = font_file::little_endian_int(record + 16);
        glyph.height = font_file::little_endian_int(record + 20);
        glyph.atlas_top = font_file::little_endian_float(record + 24);
        glyph.atlas_left = font_file::little_endian_float(record + 28);
        glyph.extra_1 = font_file::little_endian_float(record + 32);
        glyph.extra_2 = font_file::little_endian_float(record + 36);
        if (glyph.ascent > size.max_ascent)
            size.max_ascent = glyph.ascent;
        size.glyphs[glyph.code] = glyph;
    }
    return true;
}

bool read_atlas(font_file& file, gfont_size& size)
{
    std::int32_t width = 0;
    std::int32_t height = 0;
    if (!file.read_int(width) || !file.read_int(height) || width < 0 || height < 0)
        return false;
    // A size without pixels keeps an empty atlas; its glyphs then draw nothing.
    if (width == 0 || height == 0)
        return true;
    std::int64_t bytes = 0;
    if (!checked_product(width, height, 4, bytes) || bytes > file.remaining())
        return false;
    size.atlas.allocate(width, height);
    if (size.atlas.empty())
        return false;
    std::uint8_t* pixels = size.atlas.bytes.get();
    if (!file.read(pixels, bytes))
        return false;
    // File order is blue, green, red, alpha (little-endian 0xAARRGGBB).
    for (std::int64_t i = 0; i < bytes; i += 4)
        std::swap(pixels[i], pixels[i + 2]);
    return true;
}

bool read_size(font_file& file, gfont& font)
{
    if (file.remaining() < size_header_bytes + atlas_header_bytes)
        return false;
    auto size = std::make_unique<gfont_size>();
    std::int32_t key = 0;
    file.read_int(key);
    file.read_int(size->metric_1);
    file.read_int(size->metric_2);
    file.read_int(size->metric_3);
    file.read_int(size->metric_4);
    file.read_int(size->line_height);
    if (!read_glyphs(file, *size) || !read_atlas(file, *size))
        return false;
    font.sizes[key] = std::move(size);
    return true;
}

} // namespace

bool gfont::load(const std::wstring& path)
{
    current_size = 0;
    sizes.clear();

    font_file file;
    if (!file.open(path)) {
        error_log::instance().append(L"Invalid to open font: " + path);
        return false;
    }

    char magic[5] = {};
    if (!file.read(magic, 5) || std::memcmp(magic, "GFONT", 5) != 0) {
        error_log::instance().append(L"Invalid font format: " + path);
        return false;
    }

    // A file that ends before its size count holds no characters either.
    std::int32_t count = 0;
    if (!file.read_int(count) || count <= 0) {
        error_log::instance().append(L"Font contains no characters: " + path);
        return false;
    }

    // Each record takes at least 36 bytes, so a false count runs out of file quickly.
    for (std::int32_t i = 0; i < count; ++i) {
        if (!read_size(file, *this)) {
            error_log::instance().append(L"Unable to load font characters: " + path);
            return false;
        }
    }

    select_size(12);
    return true;
}

} // namespace quorvel
