// One decoded copy per picture file: images loading the same file share its words, a change
// asked for by one of them copies first, and a file rewritten since is decoded anew.
#include <gtest/gtest.h>

#include <thread>
#include <vector>

#include "imaging/image.h"
#include "imaging/picture_store.h"
#include "support/test_support.h"

namespace quorvel {
namespace {

using testing::temp_folder;

image picture_of(std::uint32_t colour, std::int32_t w = 6, std::int32_t h = 4)
{
    image picture;
    EXPECT_TRUE(picture.create(w, h));
    std::uint32_t* words = picture.mutable_words();
    for (std::int32_t i = 0; i < w * h; ++i)
        words[i] = colour + std::uint32_t(i);
    return picture;
}

TEST(picture_store, images_of_one_file_share_its_words_until_one_changes_them)
{
    temp_folder folder;
    ASSERT_TRUE(picture_of(0x00102030).save(folder.wfile("a.png")));
    ASSERT_TRUE(picture_of(0x00102030).save(folder.wfile("same bytes elsewhere.png")));
    ASSERT_TRUE(picture_of(0x00405060).save(folder.wfile("b.png")));

    image first, second, copy_elsewhere, other;
    ASSERT_TRUE(first.load(folder.wfile("a.png")));
    ASSERT_TRUE(second.load(folder.wfile("a.png")));
    ASSERT_TRUE(copy_elsewhere.load(folder.wfile("same bytes elsewhere.png")));
    ASSERT_TRUE(other.load(folder.wfile("b.png")));
    EXPECT_TRUE(first.shares_words_with(second));
    EXPECT_TRUE(first.shares_words_with(copy_elsewhere));
    EXPECT_FALSE(first.shares_words_with(other));
    EXPECT_EQ(picture_store::shared().held(), 2u);

    // The only holder that changes them still copies: a later load must see the file's words.
    const std::uint32_t before = first.words()[0];
    first.mutable_words()[0] = 0xDEADBEEF;
    EXPECT_FALSE(first.shares_words_with(second));
    EXPECT_EQ(second.words()[0], before);
    second.clear();
    copy_elsewhere.mutable_words()[1] = 1;
    image again;
    ASSERT_TRUE(again.load(folder.wfile("a.png")));
    EXPECT_EQ(again.words()[0], before);
    EXPECT_EQ(again.words()[1], before + 1);

    // Nothing is kept alive by the store.
    again.clear();
    other.clear();
    EXPECT_EQ(picture_store::shared().held(), 0u);
}

TEST(picture_store, a_file_rewritten_since_is_decoded_anew)
{
    temp_folder folder;
    ASSERT_TRUE(picture_of(0x00112233).save(folder.wfile("p.bmp")));
    image old;
    ASSERT_TRUE(old.load(folder.wfile("p.bmp")));
    ASSERT_TRUE(picture_of(0x00445566).save(folder.wfile("p.bmp")));
    image changed;
    ASSERT_TRUE(changed.load(folder.wfile("p.bmp")));
    EXPECT_FALSE(changed.shares_words_with(old));
    EXPECT_EQ(changed.words()[0], 0x00445566u);
    EXPECT_EQ(old.words()[0], 0x00112233u);
}

// Many threads loading the same files at once end with one copy per file.
TEST(picture_store, loads_from_many_threads_keep_one_copy_per_file)
{
    temp_folder folder;
    ASSERT_TRUE(picture_of(0x00010203, 64, 48).save(folder.wfile("a.tga")));
    ASSERT_TRUE(picture_of(0x00040506, 48, 64).save(folder.wfile("b.tga")));
    constexpr int threads = 8;
    std::vector<image> loaded(threads);
    std::vector<std::thread> workers;
    for (int i = 0; i < threads; ++i)
        workers.emplace_back([&, i] { loaded[std::size_t(i)].load(folder.wfile(i % 2 ? "b.tga" : "a.tga")); });
    for (std::thread& worker : workers)
        worker.join();
    for (int i = 0; i < threads; ++i) {
        ASSERT_FALSE(loaded[std::size_t(i)].empty()) << i;
        EXPECT_TRUE(loaded[std::size_t(i)].shares_words_with(loaded[std::size_t(i % 2)])) << i;
    }
    EXPECT_EQ(picture_store::shared().held(), 2u);
}

} // namespace
} // namespace quorvel
