#pragma once
#include <cstdint>
#include <string>
#include <vector>

namespace quorvel {

// What the command line asks of the baker.
struct bake_options {
    bool help = false;
    bool version = false;
    std::string font_path;
    std::string output_path;
    std::vector<std::int32_t> sizes;
};

// False with a reason in `error` for a bad argument.
bool parse_bake_options(const std::vector<std::string>& arguments, bake_options& options, std::string& error);

std::string bake_usage();

} // namespace quorvel
