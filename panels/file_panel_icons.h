#pragma once

class wxImageList;

namespace quorvel {

// Row icons of the file browser, 16 x 16 with masks, in the classic 16-colour palette.
enum file_panel_icon { picture_icon = 0, folder_icon = 1 };

// A new image list holding the picture and the folder icon; the caller owns it.
wxImageList* make_file_panel_icons();

} // namespace quorvel
