/*
 * Keeps a picture as one row-major vector of words that tests fill through at() and pass on
 * through window(); allocate() comes first, as it sets the width the indexing uses.
 */
#pragma once
#include <cstdint>
#include <vector>

#include "imaging/picture_window.h"

namespace quorvel::testing {

// A picture of 0xAARRGGBB words held whole, for the drawing tests.
struct test_picture {
    std::int32_t width = 0;
    std::int32_t height = 0;
    std::vector<std::uint32_t> words;

    void allocate(std::int32_t w, std::int32_t h)
    {
        width = w;
        height = h;
        words.assign(std::size_t(w) * std::size_t(h), 0);
    }
    std::uint32_t& at(std::int32_t x, std::int32_t y) { return words[std::size_t(x) + std::size_t(y) * std::size_t(width)]; }
    std::uint32_t at(std::int32_t x, std::int32_t y) const
    {
        return words[std::size_t(x) + std::size_t(y) * std::size_t(width)];
    }
    picture_window window() const
    {
        if (words.empty())
            return {};
        // The window gets a pointer into words, so the picture must outlive it and must not be
        // allocated again meanwhile.
        return {words.data(), width, width, height, 0, 0, width, height};
    }
};

} // namespace quorvel::testing
