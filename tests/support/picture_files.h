// Picture files the window tests write for themselves through the codec library.
#pragma once
#include <cstdint>
#include <string>

#include "support/test_support.h"

namespace quorvel::testing {

// A width x height picture of one pixel word saved as `name` in the folder,
// in the format of the name's extension; its path. Failures fail the test.
std::wstring save_solid_picture(const temp_folder& folder, const std::string& name, int width, int height,
                                std::uint32_t word);

} // namespace quorvel::testing
