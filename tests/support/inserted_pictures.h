#pragma once
#include <cstdint>
#include <string>

#include "board/board_document.h"
#include "board/board_edits.h"
#include "board/board_notices.h"

namespace quorvel::testing {

// Puts a picture on `board` as Insert Image does, through the board's edits: centred on
// (x, y), on top and selected; "Load Error" reported when it cannot be read. No window hears
// of it: for the board a test starts from.
inline bool insert_picture(board_document& board, const std::wstring& path, std::int32_t x, std::int32_t y)
{
    class quiet final : public board_notices {
    public:
        void board_changed(const board_change&) override {}
    } notices;
    board_edits edits(board, notices);
    return edits.insert_picture(path, x, y);
}

} // namespace quorvel::testing
