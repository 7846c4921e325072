#include "board/board_export.h"

#include "board/board_document.h"
#include "imaging/image.h"
#include "imaging/pixel_surface.h"

namespace quorvel {

bool export_image(const board_document& board, const std::wstring& path)
{
    image picture;
    if (!picture.create(board.board_width, board.board_height))
        return false;
    pixel_surface surface{picture.pixels, picture.width, picture.height};
    board.compose(surface, 0, 0, selection_frames::hidden);
    return picture.save(path);
}

} // namespace quorvel
