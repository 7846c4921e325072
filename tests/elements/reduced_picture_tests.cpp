// A JPEG placed far smaller than itself is held reduced for the screen, while drawing it
// whole (as an export does) gives every pixel a whole decode would, from the bytes read at
// loading, whatever became of the file since.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

#include "elements/image_block.h"
#include "imaging/picture_decoder.h"
#include "imaging/picture_store.h"
#include "support/picture_makers.h"
#include "support/test_support.h"

namespace quorvel {
namespace {

using testing::temp_folder;

// 803 x 611: sides no reduction divides evenly.
std::string jpeg_of(int orientation, int seed = 3)
{
    testing::jpeg_recipe recipe;
    recipe.width = 803;
    recipe.height = 611;
    recipe.seed = seed;
    const std::string plain = testing::jpeg_bytes(recipe);
    if (orientation == 1)
        return plain;
    testing::exif_recipe turned;
    turned.orientation = orientation;
    return testing::with_exif(plain, turned);
}

image decoded_whole(const std::string& bytes)
{
    return decode_picture(picture_format::jpeg, reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size())
        .picture;
}

std::vector<std::uint32_t> words_of(const image& picture)
{
    return std::vector<std::uint32_t>(picture.words(),
                                      picture.words() + std::size_t(picture.width()) * std::size_t(picture.height()));
}

std::vector<std::uint32_t> drawn(const image_block& block, bool whole, std::int32_t xoff = -7, std::int32_t yoff = 5)
{
    std::vector<std::uint32_t> pixels(std::size_t(700) * 500, 0xFF203040u);
    pixel_surface surface{pixels.data(), 700, 500};
    if (whole)
        EXPECT_TRUE(block.draw_whole(surface, xoff, yoff));
    else
        block.draw(surface, xoff, yoff);
    return pixels;
}

image_settings placed(std::int32_t width, std::int32_t height)
{
    image_settings settings;
    settings.left = 10;
    settings.top = 20;
    settings.right = 10 + width;
    settings.bottom = 20 + height;
    settings.mask_type = mask_kind::radial;
    settings.mask_scale = 2;
    return settings;
}

// A block placed first and given its picture after, as a project reads it.
void read_as_a_project_does(image_block& block, const image_settings& settings, const std::wstring& path)
{
    block.apply(settings);
    ASSERT_TRUE(block.load_picture(path));
}

TEST(reduced_picture, drawn_whole_it_equals_a_block_holding_the_whole_picture_for_each_placement_and_orientation)
{
    temp_folder folder;
    struct placement_case {
        int orientation;
        std::int32_t width, height;
        std::int32_t reduction;
    };
    // Turned a quarter (5 to 8), the picture shows 611 wide and 803 high.
    const placement_case cases[] = {
        {1, 100, 76, 8}, {1, 101, 77, 8}, {1, 102, 60, 4}, {1, 200, 153, 4}, {1, 300, 200, 2}, {1, 402, 306, 2},
        {1, 403, 10, 1}, {1, 803, 611, 1}, {1, 90, 300, 2}, {3, 150, 90, 4}, {6, 76, 100, 8}, {6, 100, 76, 4},
        {8, 300, 402, 2}, {5, 611, 803, 1},
    };
    for (const placement_case& c : cases) {
        SCOPED_TRACE("orientation " + std::to_string(c.orientation) + ", " + std::to_string(c.width) + " x "
                     + std::to_string(c.height));
        const std::string bytes = jpeg_of(c.orientation);
        const std::string name = "o" + std::to_string(c.orientation) + ".jpg";
        testing::write_bytes(folder.file(name), bytes);
        const image whole = decoded_whole(bytes);

        image_block reduced;
        read_as_a_project_does(reduced, placed(c.width, c.height), folder.wfile(name));
        image_block reference;
        reference.apply(placed(c.width, c.height));
        reference.set_picture(whole);

        EXPECT_EQ(reduced.picture_sides_whole(), (picture_sides{whole.width(), whole.height()}));
        EXPECT_EQ(reduced.picture().width(), (whole.width() + c.reduction - 1) / c.reduction);
        EXPECT_EQ(reduced.picture().height(), (whole.height() + c.reduction - 1) / c.reduction);
        // Held: the reduced picture and the file's bytes, nothing whole.
        EXPECT_EQ(reduced.kept() != nullptr, c.reduction > 1);
        if (reduced.kept()) {
            EXPECT_EQ(reduced.kept()->bytes, bytes);
        }
        EXPECT_EQ(drawn(reduced, true), drawn(reference, false));
        if (c.reduction == 1) {
            EXPECT_EQ(drawn(reduced, false), drawn(reference, false));
        }
    }
}

TEST(reduced_picture, a_file_changed_or_gone_since_loading_still_draws_whole_as_it_was)
{
    temp_folder folder;
    const std::string bytes = jpeg_of(6);
    testing::write_bytes(folder.file("photo.jpg"), bytes);
    image_block reference;
    reference.apply(placed(150, 200));
    reference.set_picture(decoded_whole(bytes));
    const std::vector<std::uint32_t> expected = drawn(reference, false);

    image_block changed, gone;
    read_as_a_project_does(changed, placed(150, 200), folder.wfile("photo.jpg"));
    read_as_a_project_does(gone, placed(150, 200), folder.wfile("photo.jpg"));
    ASSERT_NE(changed.kept(), nullptr);
    testing::write_bytes(folder.file("photo.jpg"), jpeg_of(6, 9));
    EXPECT_EQ(drawn(changed, true), expected);
    std::remove(folder.file("photo.jpg").c_str());
    EXPECT_EQ(drawn(gone, true), expected);
    // A larger placement decodes the kept bytes again, not the file.
    changed.apply(placed(600, 800));
    EXPECT_EQ(words_of(changed.picture()), words_of(decoded_whole(bytes)));
}

TEST(reduced_picture, the_reduction_follows_the_placement_and_drawing_whole_holds_nothing_after)
{
    temp_folder folder;
    const std::string bytes = jpeg_of(1);
    testing::write_bytes(folder.file("photo.jpg"), bytes);
    // A larger file read first on this thread: the bytes kept take no more than their size.
    testing::jpeg_recipe larger;
    larger.width = 1600;
    larger.height = 1200;
    testing::write_bytes(folder.file("larger.jpg"), testing::jpeg_bytes(larger));
    ASSERT_TRUE(image().load(folder.wfile("larger.jpg")));
    image_block block;
    read_as_a_project_does(block, placed(100, 76), folder.wfile("photo.jpg"));
    EXPECT_EQ(block.picture().width(), 101);
    ASSERT_NE(block.kept(), nullptr);
    EXPECT_LT(block.kept()->bytes.capacity(), bytes.size() + 64);
    const std::vector<std::uint32_t> small_words = words_of(block.picture());
    const std::vector<std::uint32_t> small_screen = drawn(block, false);
    EXPECT_EQ(picture_store::shared().held(), 1u);
    EXPECT_EQ(picture_store::shared().held_files(), 1u);
    drawn(block, true);
    EXPECT_EQ(picture_store::shared().held(), 1u);

    // Larger than the reduced picture covers: decoded again at 1/2.
    block.apply(placed(402, 306));
    EXPECT_EQ(block.picture().width(), 402);
    EXPECT_EQ(block.picture().height(), 306);
    // Its own size: whole, and at its own size the cache is the picture.
    const std::optional<image_settings> own = block.at_original_size();
    ASSERT_TRUE(own);
    EXPECT_EQ(own->right - own->left, 803);
    EXPECT_EQ(own->bottom - own->top, 611);
    block.apply(*own);
    EXPECT_EQ(words_of(block.picture()), words_of(decoded_whole(bytes)));
    EXPECT_TRUE(block.cache().source().shares_words_with(block.picture()));
    // Back to the first placement (an undo does this): the very pixels shown before.
    block.apply(placed(100, 76));
    EXPECT_EQ(words_of(block.picture()), small_words);
    EXPECT_EQ(drawn(block, false), small_screen);
    EXPECT_EQ(picture_store::shared().held(), 1u);
}

TEST(reduced_picture, proportions_and_a_new_placement_come_from_the_whole_picture)
{
    temp_folder folder;
    testing::write_bytes(folder.file("photo.jpg"), jpeg_of(1));
    image_block block;
    read_as_a_project_does(block, placed(100, 76), folder.wfile("photo.jpg"));
    // 400 / 803 x 611 = 304.4; the reduced 101 x 77 would give 305.
    block.drag_handle(10 + 400, 0, true, block_handle::right);
    EXPECT_EQ(block.height(), 304);

    testing::jpeg_recipe recipe;
    recipe.width = 1600;
    recipe.height = 1200;
    testing::write_bytes(folder.file("large.jpg"), testing::jpeg_bytes(recipe));
    image_block added;
    ASSERT_TRUE(added.load_file(folder.wfile("large.jpg"), 1000, 1000));
    EXPECT_EQ(added.left(), 600);
    EXPECT_EQ(added.right(), 1400);
    EXPECT_EQ(added.top(), 700);
    EXPECT_EQ(added.bottom(), 1300);
    EXPECT_EQ(added.picture().width(), 800);
    EXPECT_EQ(added.picture().height(), 600);
    EXPECT_NE(added.kept(), nullptr);
}

} // namespace
} // namespace quorvel
