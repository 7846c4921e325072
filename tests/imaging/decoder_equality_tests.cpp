// The decoders against the FreeImage path they replaced: the same words, pixel for pixel,
// over every variant of the corpus.
#include <gtest/gtest.h>

#include <cstdio>
#include <vector>

#include "foundation/text_encoding.h"
#include "imaging/picture_decoder.h"
#include "support/freeimage_reference.h"
#include "support/picture_corpus.h"
#include "support/test_support.h"

namespace quorvel {
namespace {

using testing::corpus_picture;
using testing::reference_picture;

std::string hex(std::uint32_t word)
{
    // Eight digits and the closing zero fit in the twelve bytes.
    char text[12];
    std::snprintf(text, sizeof text, "%08x", word);
    return text;
}

// "" when equal, else where they first differ.
std::string difference(const reference_picture& expected, const image& actual)
{
    // The order of the checks matters: the sizes must be known to agree before the words are
    // compared by index, and a picture that was not decoded must be caught before it is asked for
    // its size.
    if (!expected.loaded)
        return "the reference could not read it";
    if (actual.empty())
        return "not decoded";
    if (actual.width() != expected.width || actual.height() != expected.height)
        return "size " + std::to_string(actual.width()) + "x" + std::to_string(actual.height()) + " instead of "
             + std::to_string(expected.width) + "x" + std::to_string(expected.height);
    // Checked apart from the words, since the flag can differ while each word agrees. "kept" means
    // the decoder reports alpha and the reference does not.
    if (actual.has_alpha() != expected.alpha)
        return std::string("alpha ") + (actual.has_alpha() ? "kept" : "dropped");
    std::size_t mismatches = 0, first = 0;
    // The count is raised just on a mismatch, because && skips its right side otherwise. The old
    // count is 0 once, so `first` keeps the earliest index.
    for (std::size_t i = 0; i < expected.words.size(); ++i)
        if (actual.words()[i] != expected.words[i] && mismatches++ == 0)
            first = i;
    if (!mismatches)
        return "";
    // Turns the index back into a position: in a picture 100 wide, index 205 is (5, 2).
    const std::size_t w = std::size_t(expected.width);
    return std::to_string(mismatches) + " words differ, first at (" + std::to_string(first % w) + ", "
         + std::to_string(first / w) + "): " + hex(actual.words()[first]) + " instead of "
         + hex(expected.words[first]);
}

TEST(decoder_equality, every_corpus_picture_decodes_to_the_words_of_before)
{
    const std::vector<corpus_picture> corpus = testing::picture_corpus();
    // A floor on the count, so that a corpus that came out empty or much reduced cannot pass by
    // comparing nothing.
    EXPECT_GE(corpus.size(), 250u);
    for (const corpus_picture& p : corpus) {
        // Where `truth` is filled, the reference reads those bytes in place of the picture's own,
        // under the same format. The decoder under test gets `bytes` in both cases.
        const reference_picture expected = testing::freeimage_decode(p.format, p.truth.empty() ? p.bytes : p.truth);
        const decode_result actual = decode_picture(p.format, reinterpret_cast<const std::uint8_t*>(p.bytes.data()),
                                                    p.bytes.size());
        // Comparing with "" makes a failure print where the pictures part, next to the decoder's
        // own reason.
        EXPECT_EQ(difference(expected, actual.picture), "") << p.name << ": " << actual.reason;
    }
}

// Files another program wrote (ImageMagick, kept in tests/data/pictures). Its version-5 BMP
// headers and its run-length BMP, which the old path refused, are held to the same pictures
// behind 40-byte headers or as that program decoded them.
TEST(decoder_equality, pictures_another_program_wrote)
{
    // An empty `truth` means the file serves as its own reference. Otherwise FreeImage reads the
    // named file and the decoder still reads `file`.
    const struct {
        const char* file;
        picture_format format;
        const char* truth;
    } cases[] = {
        {"base.png", picture_format::png, ""},        {"base_alpha.png", picture_format::png, ""},
        {"grey16.png", picture_format::png, ""},      {"palette.png", picture_format::png, ""},
        {"interlaced.png", picture_format::png, ""},  {"progressive.jpg", picture_format::jpeg, ""},
        {"cmyk.jpg", picture_format::jpeg, ""},       {"plain.tga", picture_format::targa, ""},
        {"rle.tga", picture_format::targa, ""},       {"alpha.tga", picture_format::targa, ""},
        {"v3.bmp", picture_format::bmp, ""},          {"v3_alpha.bmp", picture_format::bmp, ""},
        {"rle8.bmp", picture_format::bmp, "rle8_as_decoded.png"}, {"v5.bmp", picture_format::bmp, "v3.bmp"},
        {"v5_alpha.bmp", picture_format::bmp, "v3_alpha.bmp"},
    };
    const std::string folder = MW_SOURCE_DIR "/tests/data/pictures/";
    for (const auto& c : cases) {
        const std::string bytes = testing::read_bytes(folder + c.file);
        // The reference's format comes from the name of the truth file, not from the case:
        // rle8.bmp is checked against a PNG. The result of format_of_path is used unchecked, so a
        // truth name needs an extension it knows.
        const reference_picture expected =
            *c.truth ? testing::freeimage_decode(*format_of_path(from_utf8(c.truth)), testing::read_bytes(folder + c.truth))
                     : testing::freeimage_decode(c.format, bytes);
        const decode_result actual =
            decode_picture(c.format, reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size());
        EXPECT_EQ(difference(expected, actual.picture), "") << c.file << ": " << actual.reason;
    }
}

} // namespace
} // namespace quorvel
