#pragma once
// What each fuzz target does with one input. The libFuzzer programs and the
// regression test (fuzz_regression_tests.cpp) share these, so every kept
// input is read the same way under the plain build and the sanitizers.
#include <cstddef>
#include <cstdint>

namespace quorvel::fuzz {

// A project file read as the application reads one (through its path), then
// composed into a small view; what was read is written as a project and read
// again, which must give the same tree.
int project_reader(const std::uint8_t* data, std::size_t size);
// A configuration file read, written again and read back: both reads must
// give the same tree.
int config_reader(const std::uint8_t* data, std::size_t size);
// A GFONT file read; when it loads, a line of text measured and drawn.
int gfont_reader(const std::uint8_t* data, std::size_t size);
// The first byte picks the extension (png, jpg, tga, bmp), the rest is the
// picture, loaded through quorvel::image and copied into a pixel buffer. A PNG is
// also decoded with and without the one-piece path: both must agree.
int picture_loader(const std::uint8_t* data, std::size_t size);

} // namespace quorvel::fuzz
