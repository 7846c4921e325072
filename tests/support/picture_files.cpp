/*
 * Fills a picture with one pixel word, saves it through the image class and returns its path as a
 * wide string; a failed step is recorded and the next still runs.
 */
#include "support/picture_files.h"

#include <gtest/gtest.h>

#include "foundation/text_encoding.h"
#include "imaging/image.h"

namespace quorvel::testing {

std::wstring save_solid_picture(const temp_folder& folder, const std::string& name, int width, int height,
                                std::uint32_t word)
{
    image picture;
    EXPECT_TRUE(picture.create(width, height));
    std::uint32_t* words = picture.mutable_words();
    for (int i = 0; i < width * height; ++i)
        words[i] = word;
    const std::wstring path = from_utf8(folder.file(name));
    EXPECT_TRUE(picture.save(path));
    return path;
}

} // namespace quorvel::testing
