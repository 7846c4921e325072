#pragma once
#include <string>

// The boards everybody's benchmarks measure, written as ordinary project files with their
// pictures, so the application, the headless exporter and other programs can open them.
namespace quorvel::bench {

enum class board_kind {
    reference,  // 1920 x 1080, twelve 800 x 600 pictures at their own size, five 72-px captions
    large,      // 4096 x 4096, fifty 1600 x 1200 pictures at their own size, ten 72-px captions
    poster,     // A0 at 300 dpi, 9933 x 14043, forty 1600 x 1200 pictures at their own size, twenty captions
};

enum class picture_kind {
    photo,  // smooth shapes, gradients, fine texture and a little sensor noise
    noisy,  // every pixel random: the worst case for a compressor
};

struct board_request {
    board_kind board = board_kind::reference;
    picture_kind pictures = picture_kind::photo;
    std::string format = "png";  // of the pictures: "png" or "jpg"
};

// Writes `folder`/NAME.moodwall and its pictures `folder`/NAME-NN.FORMAT, where NAME is
// "reference", "large" or "poster" followed by "-noisy" for noisy pictures. Pictures already there
// are kept (delete the folder to make them again). The project's path, or "" with `error` set.
std::string write_board(const std::string& folder, const board_request& request, std::string& error);

} // namespace quorvel::bench
