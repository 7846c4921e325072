/*
 * Exercises the font reader with files built in memory, written to a temporary folder and loaded
 * by path. Loading checks the whole layout and keeps the numbers and glyphs, while atlas pixels
 * are read when first asked for, so a file can still fail after a good load. The tests therefore
 * look at three things: what load returns, what the sizes hold, and the last message in the log.
 * That log is one instance shared by all tests, so its message is read right after the call that
 * should have set it.
 */
#include <gtest/gtest.h>

#include <climits>
#include <filesystem>
#include <sys/stat.h>
#include <string>
#include <thread>
#include <vector>

#include "foundation/error_log.h"
#include "imaging/gfont.h"
#include "imaging/gfont_fixture.h"
#include "support/test_support.h"

namespace quorvel {
namespace {

using testing::fixture_glyph;
using testing::fixture_size;
using testing::gfont_bytes;
using testing::gfont_file;

// Size 10 with two glyphs and a 2 × 1 atlas; sizes 24 and 72 with none.
std::vector<fixture_size> three_sizes()
{
    // Each stored byte of this atlas is different, so a swapped channel or pixel cannot go unseen.
    // The 1 x 1 atlases below need four bytes each.
    fixture_size ten{10, {1, -2, 3, -4}, 13,
                     {{65, 7, -1, 9, 1, 1, 0.0f, 0.5f, 0.25f, 0.75f},
                      {-23, 5, 2, 11, 1, 1, 0.0f, 0.0f, 1.5f, -2.5f}},
                     2, 1, std::string("\x10\x20\x30\x40\xF0\xE0\xD0\xC0", 8)};
    fixture_size twenty_four{24, {0, 0, 0, 0}, 30, {}, 1, 1, std::string(4, '\0')};
    fixture_size seventy_two{72, {0, 0, 0, 0}, 90, {}, 1, 1, std::string(4, '\0')};
    return {ten, twenty_four, seventy_two};
}

// Each test gets a folder and an empty font of its own. The font is declared last and so destroyed
// first, letting go of its file before the folder goes.
class gfont_test : public ::testing::Test {
protected:
    // Writing under the same name again replaces the content. The wide path returned is the one
    // given to load, and the messages are expected to end with it.
    std::wstring write(const std::string& bytes, const std::string& name = "font.gfont")
    {
        testing::write_bytes(folder.file(name), bytes);
        return folder.wfile(name);
    }

    testing::temp_folder folder;
    gfont font;
};

TEST_F(gfont_test, reads_every_field_of_a_well_formed_file)
{
    ASSERT_TRUE(font.load(write(gfont_file(three_sizes()))));
    ASSERT_EQ(font.sizes.size(), 3u);
    const gfont_size& ten = *font.sizes.at(10);
    EXPECT_EQ(ten.metric_1, 1);
    EXPECT_EQ(ten.metric_2, -2);
    EXPECT_EQ(ten.metric_3, 3);
    EXPECT_EQ(ten.metric_4, -4);
    EXPECT_EQ(ten.line_height, 13);
    // Not stored in the file: it is the larger of the two glyphs' ascents, 9 and 11.
    EXPECT_EQ(ten.max_ascent, 11);
    ASSERT_EQ(ten.glyphs.size(), 2u);

    const gfont_glyph* a = ten.glyph(65);
    ASSERT_NE(a, nullptr);
    EXPECT_EQ(a->code, 65);
    EXPECT_EQ(a->advance, 7);
    EXPECT_EQ(a->x_offset, -1);
    EXPECT_EQ(a->ascent, 9);
    EXPECT_EQ(a->width, 1);
    EXPECT_EQ(a->height, 1);
    // Exact comparison is right here, since the values are copied bit for bit and halves and
    // quarters have exact float forms.
    EXPECT_EQ(a->atlas_top, 0.0f);
    EXPECT_EQ(a->atlas_left, 0.5f);
    EXPECT_EQ(a->extra_1, 0.25f);
    EXPECT_EQ(a->extra_2, 0.75f);

    // Codes are signed: é is 0xE9, or 233, in Latin-1, and as a signed byte that is 233 - 256 =
    // -23.
    const gfont_glyph* e_acute = ten.glyph(-23);
    ASSERT_NE(e_acute, nullptr);
    EXPECT_EQ(e_acute->extra_1, 1.5f);
    EXPECT_EQ(e_acute->extra_2, -2.5f);
    EXPECT_EQ(ten.glyph(66), nullptr);
    EXPECT_EQ(font.sizes.at(72)->line_height, 90);
}

TEST_F(gfont_test, atlas_pixels_become_red_green_blue_alpha_bytes)
{
    ASSERT_TRUE(font.load(write(gfont_file(three_sizes()))));
    const rgba_buffer& atlas = font.sizes.at(10)->atlas();
    ASSERT_EQ(atlas.width, 2);
    ASSERT_EQ(atlas.height, 1);
    // Stored as 10 20 30 40, blue first; the first and third bytes change places and alpha stays
    // last.
    const std::uint8_t* first = atlas.at(0, 0);
    EXPECT_EQ(first[0], 0x30);
    EXPECT_EQ(first[1], 0x20);
    EXPECT_EQ(first[2], 0x10);
    EXPECT_EQ(first[3], 0x40);
    const std::uint8_t* second = atlas.at(1, 0);
    EXPECT_EQ(second[0], 0xD0);
    EXPECT_EQ(second[1], 0xE0);
    EXPECT_EQ(second[2], 0xF0);
    EXPECT_EQ(second[3], 0xC0);
}

TEST_F(gfont_test, atlases_come_from_the_file_that_was_checked_and_are_read_on_first_use)
{
    const std::wstring path = write(gfont_file(three_sizes()));
    ASSERT_TRUE(font.load(path));
    // A file renamed over the name later changes nothing: the checked file stays open.
    std::vector<fixture_size> other = three_sizes();
    // The other file differs from the first in these pixels alone, so the value read below tells
    // which file it came from.
    other[0].atlas_bytes = std::string(8, '\x77');
    write(gfont_file(other), "other.gfont");
    std::filesystem::rename(folder.file("other.gfont"), folder.file("font.gfont"));
    // This is the first use of the atlas, after the swap. Opening the path again would give 0x77.
    EXPECT_EQ(font.sizes.at(10)->atlas().at(0, 0)[0], 0x30);

    // The same file cut short after loading: the atlases not yet read are lost, and said so.
    gfont cut;
    // The path now names the second file. Shortening it in place changes the very file `cut` holds
    // open, unlike the rename above.
    ASSERT_TRUE(cut.load(path));
    // Size 10's pixels start at byte 125.
    std::filesystem::resize_file(folder.file("font.gfont"), 127);
    // The header takes 9 bytes, the size's numbers 28, two glyphs 80 and the atlas sides 8,
    // together 125. Cut at 127, two of the eight pixel bytes are left.
    const gfont_size& ten = *cut.sizes.at(10);
    EXPECT_TRUE(ten.atlas().empty());
    EXPECT_EQ(error_log::instance().last(), L"Unable to load font characters: " + path);
    // Glyphs and numbers were read by load, so losing the atlas does not touch them.
    EXPECT_NE(ten.glyph(65), nullptr);
    EXPECT_EQ(ten.line_height, 13);
}

TEST_F(gfont_test, atlases_asked_for_by_many_threads_at_once_are_read_whole)
{
    // Twelve sizes, each atlas 32 x 16 with bytes of its own.
    std::vector<fixture_size> sizes;
    // The first byte of each atlas is key * 7, from 70 to 147, so pixels read from another size's
    // place in the file would not match.
    for (std::int32_t key = 10; key < 22; ++key) {
        std::string pixels(32 * 16 * 4, '\0');
        for (std::size_t i = 0; i < pixels.size(); ++i)
            pixels[i] = static_cast<char>(key * 7 + i * 13);
        sizes.push_back({key, {0, 0, 0, 0}, key, {}, 32, 16, pixels});
    }
    ASSERT_TRUE(font.load(write(gfont_file(sizes))));

    std::vector<std::thread> threads;
    // Thread 0 takes all twelve in order, while thread 1 steps by two from the second, so several
    // threads meet at the same unread atlas. `t` is captured by value because the loop goes on
    // changing it.
    for (std::size_t t = 0; t < 6; ++t)
        threads.emplace_back([&, t] {
            // Every thread visits the sizes in another order.
            for (std::size_t i = 0; i < sizes.size(); ++i)
                font.sizes.at(sizes[(i * (t + 1) + t) % sizes.size()].key)->atlas();
        });
    // Joined before any check, so the comparison below sees what the concurrent reads left, and
    // the references captured by the threads stay valid.
    for (std::thread& thread : threads)
        thread.join();

    for (const fixture_size& size : sizes) {
        const rgba_buffer& atlas = font.sizes.at(size.key)->atlas();
        ASSERT_EQ(atlas.width, 32);
        ASSERT_EQ(atlas.height, 16);
        for (std::int32_t y = 0; y < 16; ++y)
            for (std::int32_t x = 0; x < 32; ++x) {
                // Four bytes per pixel, rows from the top. The casts matter where char is signed:
                // a stored 0xF0 would otherwise compare as -16.
                const std::size_t i = std::size_t(y * 32 + x) * 4;
                const std::uint8_t* p = atlas.at(x, y);
                ASSERT_EQ(p[0], std::uint8_t(size.atlas_bytes[i + 2])) << size.key;
                ASSERT_EQ(p[1], std::uint8_t(size.atlas_bytes[i + 1])) << size.key;
                ASSERT_EQ(p[2], std::uint8_t(size.atlas_bytes[i])) << size.key;
                ASSERT_EQ(p[3], std::uint8_t(size.atlas_bytes[i + 3])) << size.key;
            }
    }
}

TEST_F(gfont_test, size_near_gives_the_nearest_size_and_none_without_sizes)
{
    EXPECT_EQ(font.size_near(12), nullptr);
    ASSERT_TRUE(font.load(write(gfont_file(three_sizes()))));
    ASSERT_NE(font.size_near(12), nullptr);
    // 12 is 2 away from 10 and 12 away from 24.
    EXPECT_EQ(font.size_near(12)->line_height, 13);  // the size 10
    EXPECT_EQ(font.size_near(100)->line_height, 90);  // the size 72
    // Asking changes nothing: the font has no size of its own.
    EXPECT_EQ(font.size_near(12)->line_height, 13);
}

TEST_F(gfont_test, nearest_size_picks_the_closest_key)
{
    ASSERT_TRUE(font.load(write(gfont_file(three_sizes()))));
    // 47 is 23 from 24 and 25 from 72; 49 is the reverse. The two extreme ints guard the
    // subtraction: 10 - INT_MIN does not fit in 32 bits, and a wrapped distance would pick a wrong
    // key.
    const struct {
        std::int32_t wanted, expected;
    } cases[] = {
        {24, 24}, {20, 24}, {100, 72}, {12, 10}, {10, 10}, {0, 10}, {-5, 10},
        {47, 24}, {49, 72}, {INT_MIN, 10}, {INT_MAX, 72},
        {17, 10},   // as near to 10 as to 24: the smaller key is visited first
    };
    for (const auto& c : cases)
        EXPECT_EQ(font.nearest_size(c.wanted), c.expected) << "wanted " << c.wanted;
}

TEST_F(gfont_test, nearest_size_without_sizes_is_the_largest_int)
{
    // With no sizes the answer is not a key that can be looked up; size_near gives null in the
    // same case.
    EXPECT_EQ(font.nearest_size(12), 2147483647);
    EXPECT_EQ(font.size_near(12), nullptr);
}

TEST_F(gfont_test, a_later_size_with_the_same_key_replaces_the_earlier)
{
    fixture_size first{12, {0, 0, 0, 0}, 5, {{65, 1, 0, 1, 0, 0, 0, 0, 0, 0}}, 1, 1, std::string(4, '\0')};
    fixture_size second{12, {0, 0, 0, 0}, 7, {{66, 2, 0, 3, 0, 0, 0, 0, 0, 0}}, 1, 1, std::string(4, '\0')};
    ASSERT_TRUE(font.load(write(gfont_file({first, second}))));
    // The file holds two records, but the later one takes the place of the whole earlier size: its
    // glyph 65 is gone, not merged.
    ASSERT_EQ(font.sizes.size(), 1u);
    const gfont_size& size = *font.sizes.at(12);
    EXPECT_EQ(size.line_height, 7);
    EXPECT_EQ(size.max_ascent, 3);
    EXPECT_EQ(size.glyph(65), nullptr);
    ASSERT_NE(size.glyph(66), nullptr);
}

TEST_F(gfont_test, a_later_glyph_with_the_same_code_replaces_the_earlier)
{
    // The replaced glyph's ascent was still seen while reading.
    fixture_size size{12, {0, 0, 0, 0}, 5,
                      {{65, 4, 0, 9, 0, 0, 0, 0, 0, 0}, {65, 6, 0, 3, 0, 0, 0, 0, 0, 0}}, 1, 1,
                      std::string(4, '\0')};
    ASSERT_TRUE(font.load(write(gfont_file({size}))));
    const gfont_size& loaded = *font.sizes.at(12);
    ASSERT_EQ(loaded.glyphs.size(), 1u);
    EXPECT_EQ(loaded.glyph(65)->advance, 6);
    EXPECT_EQ(loaded.glyph(65)->ascent, 3);
    EXPECT_EQ(loaded.max_ascent, 9);
}

TEST_F(gfont_test, max_ascent_is_never_below_zero)
{
    // Both ascents are negative, so a maximum started from the first glyph would give -2. It has
    // to start from 0.
    fixture_size size{12, {0, 0, 0, 0}, 5,
                      {{65, 4, 0, -2, 0, 0, 0, 0, 0, 0}, {66, 6, 0, -7, 0, 0, 0, 0, 0, 0}}, 1, 1,
                      std::string(4, '\0')};
    ASSERT_TRUE(font.load(write(gfont_file({size}))));
    EXPECT_EQ(font.sizes.at(12)->max_ascent, 0);
}

TEST_F(gfont_test, an_empty_atlas_is_accepted_and_trailing_bytes_ignored)
{
    // A width of 0 makes the product 0 whatever the height, so no pixel bytes follow. An empty
    // atlas is the right result here, not a failed read.
    fixture_size size{12, {0, 0, 0, 0}, 5, {{65, 4, 0, 2, 0, 0, 0, 0, 0, 0}}, 0, 5, ""};
    ASSERT_TRUE(font.load(write(gfont_file({size}) + "extra")));
    EXPECT_TRUE(font.sizes.at(12)->atlas().empty());
    EXPECT_NE(font.sizes.at(12)->glyph(65), nullptr);
}

TEST_F(gfont_test, header_failures_log_their_messages)
{
    // Two messages divide the header: anything but the five exact magic bytes is a wrong format,
    // while a count that is incomplete, zero or negative means no characters. In "count cut short"
    // the literal ends at its zero byte, so the file has one of the four count bytes.
    const struct {
        const char* name;
        std::string bytes;
        const wchar_t* message;
    } cases[] = {
        {"empty", "", L"Invalid font format: "},
        {"short magic", "GFON", L"Invalid font format: "},
        {"wrong magic", gfont_bytes().text("GFONX").int32(1).data, L"Invalid font format: "},
        {"lower case", gfont_bytes().text("gfont").int32(1).data, L"Invalid font format: "},
        {"magic only", "GFONT", L"Font contains no characters: "},
        {"count cut short", "GFONT\x01\x00", L"Font contains no characters: "},
        {"count zero", gfont_bytes().text("GFONT").int32(0).data, L"Font contains no characters: "},
        {"count negative", gfont_bytes().text("GFONT").int32(-3).data, L"Font contains no characters: "},
    };
    for (const auto& c : cases) {
        const std::wstring path = write(c.bytes, std::string(c.name) + ".gfont");
        EXPECT_FALSE(font.load(path)) << c.name;
        EXPECT_EQ(error_log::instance().last(), c.message + path) << c.name;
        EXPECT_EQ(font.size_near(12), nullptr) << c.name;
    }
}

TEST_F(gfont_test, only_a_regular_file_is_opened)
{
    // Opening a pipe for reading normally waits for a writer, and /dev/zero has no end, so a
    // reader that did not check the kind of file first could hang here.
    ASSERT_EQ(::mkfifo(folder.file("pipe.gfont").c_str(), 0600), 0);
    for (const std::wstring& path : {folder.wfile("absent.gfont"), folder.wfile(""), folder.wfile("pipe.gfont"),
                                     std::wstring(L"/dev/zero")}) {
        EXPECT_FALSE(font.load(path));
        EXPECT_EQ(error_log::instance().last(), L"Invalid to open font: " + path);
    }
}

TEST_F(gfont_test, every_truncation_of_a_good_file_fails_cleanly)
{
    // 213 bytes in all: 9 of header, 124 for size 10 and 40 for each of the others. Cuts start at
    // 9 because shorter files fail with the header's messages. Cuts inside an atlas must fail too,
    // so load has to check that the pixels are there although it reads them later.
    const std::string whole = gfont_file(three_sizes());
    for (std::size_t length = 9; length < whole.size(); ++length) {
        const std::wstring path = write(whole.substr(0, length));
        EXPECT_FALSE(font.load(path)) << "cut at " << length;
        EXPECT_EQ(error_log::instance().last(), L"Unable to load font characters: " + path)
            << "cut at " << length;
        EXPECT_EQ(font.size_near(12), nullptr);
    }
}

TEST_F(gfont_test, damaged_counts_and_sizes_fail_without_huge_allocations)
{
    // One whole glyph record of zeros. `size_head` holds the six numbers before the glyph count,
    // so each case goes on with a count and the atlas sides.
    const std::string glyph(40, '\0');
    const std::string size_head = gfont_bytes().int32(12).int32(0).int32(0).int32(0).int32(0).int32(5).data;
    // Sides of -1 and -1 multiply to 1, matching the four bytes given, so each side needs its own
    // sign check. 65536 x 65536 wraps to 0 in 32 bits and would pass for an empty atlas; INT_MAX x
    // INT_MAX wraps to 1. Counts likewise have to be held against the bytes left before memory is
    // set aside for them.
    const struct {
        const char* name;
        std::string bytes;
    } cases[] = {
        {"more sizes than records",
         gfont_bytes().text("GFONT").int32(2).text(size_head).int32(0).int32(1).int32(1).text("ABCD").data},
        {"huge size count", gfont_bytes().text("GFONT").int32(INT_MAX).text(size_head).int32(0).int32(0).int32(0).data},
        {"negative glyph count", gfont_bytes().text("GFONT").int32(1).text(size_head).int32(-1).int32(0).int32(0).data},
        {"glyph count beyond the file",
         gfont_bytes().text("GFONT").int32(1).text(size_head).int32(INT_MAX).text(glyph).int32(0).int32(0).data},
        {"negative atlas width", gfont_bytes().text("GFONT").int32(1).text(size_head).int32(0).int32(-1).int32(-1).text("ABCD").data},
        {"negative atlas height", gfont_bytes().text("GFONT").int32(1).text(size_head).int32(0).int32(1).int32(-4).data},
        {"gigabyte atlas", gfont_bytes().text("GFONT").int32(1).text(size_head).int32(0).int32(65536).int32(65536).text("ABCD").data},
        {"atlas product overflowing 32 bits",
         gfont_bytes().text("GFONT").int32(1).text(size_head).int32(0).int32(INT_MAX).int32(INT_MAX).data},
        {"atlas one pixel short", gfont_bytes().text("GFONT").int32(1).text(size_head).int32(0).int32(2).int32(1).text("ABCD").data},
    };
    for (const auto& c : cases) {
        const std::wstring path = write(c.bytes);
        EXPECT_FALSE(font.load(path)) << c.name;
        EXPECT_EQ(error_log::instance().last(), L"Unable to load font characters: " + path) << c.name;
    }
}

TEST_F(gfont_test, loading_again_replaces_the_previous_font)
{
    ASSERT_TRUE(font.load(write(gfont_file(three_sizes()), "first.gfont")));
    fixture_size only{36, {0, 0, 0, 0}, 40, {}, 1, 1, std::string(4, '\0')};
    ASSERT_TRUE(font.load(write(gfont_file({only}), "second.gfont")));
    ASSERT_EQ(font.sizes.size(), 1u);
    // Had the first font's sizes stayed, 10 would be the nearest to 12.
    EXPECT_EQ(font.nearest_size(12), 36);
}

} // namespace
} // namespace quorvel
