#pragma once
#include "elements/image_block.h"
#include "foundation/config_element.h"

namespace quorvel {

// What an image block keeps while its picture is missing: the project element it was
// read from and the settings it had there. The block is written back as that element,
// with only the settings changed on the board since replaced, so a project saved with a
// missing picture keeps it for the day the picture is back.
struct missing_picture {
    config_element element;
    image_settings settings;
};

} // namespace quorvel
