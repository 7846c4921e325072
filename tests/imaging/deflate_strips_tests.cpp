#include <gtest/gtest.h>

#include <zlib.h>

#include <cstdint>
#include <random>
#include <vector>

#include "imaging/deflate_strips.h"

namespace quorvel {
namespace {

using strips = std::vector<std::vector<std::uint8_t>>;

// Strips of runs and noise, of lengths from one byte to several hundred kilobytes.
strips sample_strips(unsigned seed)
{
    std::mt19937 random(seed);
    strips result;
    for (std::size_t length : {1u, 700u, 300000u, 65536u, 2u, 123457u, 40000u, 9u, 250000u}) {
        std::vector<std::uint8_t> strip(length);
        for (std::size_t i = 0; i < length; ++i)
            strip[i] = random() % 4 == 0 ? std::uint8_t(random()) : std::uint8_t(i / 37);
        result.push_back(std::move(strip));
    }
    return result;
}

// The strips sent in batches of `batch`, the last batch marked.
std::vector<std::uint8_t> stream_of(const strips& all, unsigned cores, std::size_t batch)
{
    deflate_strips stream(cores);
    std::vector<std::uint8_t> whole, part;
    std::string reason;
    for (std::size_t first = 0; first < all.size(); first += batch) {
        const std::size_t end = std::min(all.size(), first + batch);
        const strips some(all.begin() + std::ptrdiff_t(first), all.begin() + std::ptrdiff_t(end));
        EXPECT_TRUE(stream.compress(some, end == all.size(), part, reason)) << reason;
        whole.insert(whole.end(), part.begin(), part.end());
    }
    return whole;
}

// One zlib stream that inflates, checksum included, to the strips in their order, with the
// same bytes on one thread or several and whatever the batches.
TEST(deflate_strips, one_stream_of_the_same_bytes_on_any_number_of_cores)
{
    const strips all = sample_strips(42);
    std::vector<std::uint8_t> joined;
    for (const auto& strip : all)
        joined.insert(joined.end(), strip.begin(), strip.end());

    const std::vector<std::uint8_t> alone = stream_of(all, 1, all.size());
    std::vector<std::uint8_t> inflated(joined.size() + 1);
    uLongf size = uLongf(inflated.size());
    ASSERT_EQ(uncompress(inflated.data(), &size, alone.data(), uLong(alone.size())), Z_OK);
    inflated.resize(size);
    EXPECT_TRUE(inflated == joined);

    for (const unsigned cores : {2u, 3u, 8u})
        for (const std::size_t batch : {std::size_t(1), std::size_t(4), all.size()})
            EXPECT_TRUE(stream_of(all, cores, batch) == alone) << cores << " cores, batches of " << batch;
}

} // namespace
} // namespace quorvel
