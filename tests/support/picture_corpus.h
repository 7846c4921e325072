#pragma once
#include <string>
#include <vector>

#include "imaging/picture_format.h"

namespace quorvel::testing {

// Valid pictures in many variants of each format: bit depths, palettes, grey, alpha and
// transparency, gamma, interlacing, progressive and CMYK JPEG, Exif orientations,
// run-length Targa and BMP, both row orders and every BMP header version.
struct corpus_picture {
    std::string name;
    picture_format format;
    std::string bytes;
    // The same picture in a form the old path reads right, where it misread or refused
    // `bytes` (a newer BMP header, a Targa colour map of 15 bits or not starting at 0).
    std::string truth = {};
};

std::vector<corpus_picture> picture_corpus();

} // namespace quorvel::testing
