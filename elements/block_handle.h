#pragma once

namespace quorvel {

// The edges and corners by which a picture is resized; none away from them.
enum class block_handle { none, left, right, top, bottom, top_left, top_right, bottom_left, bottom_right };

} // namespace quorvel
