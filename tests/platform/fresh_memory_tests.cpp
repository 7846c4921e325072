#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "platform/fresh_memory.h"

namespace quorvel::platform {
namespace {

// Taking the pages of a block keeps what is written in it and around it, whatever its
// alignment and size, fresh or already written.
TEST(fresh_memory, taking_pages_keeps_every_word)
{
    std::vector<std::uint32_t> words(std::size_t(5) << 20);
    for (std::size_t i = 0; i < words.size(); ++i)
        words[i] = std::uint32_t(i * 2654435761u);
    const struct {
        std::size_t first, count;
    } blocks[] = {{0, words.size()}, {1, 1000}, {3, (std::size_t(1) << 20) + 7}, {4093, (std::size_t(3) << 20) - 11},
                  {0, 0}, {17, 65536}};
    for (const auto& block : blocks)
        take_pages_now(words.data() + block.first, block.count * sizeof(std::uint32_t));
    take_pages_now(nullptr, std::size_t(1) << 30);
    for (std::size_t i = 0; i < words.size(); ++i)
        ASSERT_EQ(words[i], std::uint32_t(i * 2654435761u)) << i;

    // A block just allocated reads and writes as any other.
    std::vector<std::uint32_t> fresh;
    fresh.reserve(std::size_t(3) << 20);
    take_pages_now(fresh.data(), fresh.capacity() * sizeof(std::uint32_t));
    fresh.assign(fresh.capacity(), 7u);
    EXPECT_EQ(fresh.front(), 7u);
    EXPECT_EQ(fresh.back(), 7u);
}

} // namespace
} // namespace quorvel::platform
