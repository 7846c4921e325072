/*
 * Keeps indexes into the board's image blocks, taken once from its placeholders, and drops each
 * one whose block loads a picture. Callers name a picture by its position in that shrinking list,
 * so positions shift after a successful `locate`, and the board's blocks must keep their order
 * meanwhile.
 */
#include "board/picture_locator.h"

#include "board/board_document.h"
#include "board/picture_search.h"
#include "elements/image_block_list.h"
#include "foundation/path_functions.h"

namespace quorvel {

picture_locator::picture_locator(board_document& board) : board_(board)
{
    const auto& blocks = board_.image_blocks->blocks();
    for (std::size_t i = 0; i < blocks.size(); ++i)
        if (blocks[i]->placeholder())
            missing_.push_back(i);
}

std::wstring picture_locator::stored_path(std::size_t n) const
{
    return n < missing_.size() ? board_.image_blocks->blocks()[missing_[n]]->file() : std::wstring();
}

bool picture_locator::locate(std::size_t n, const std::wstring& path)
{
    if (n >= missing_.size())
        return false;
    const auto& blocks = board_.image_blocks->blocks();
    if (!blocks[missing_[n]]->load_picture(path))
        return false;
    // Taken out before the sweep below, so the block just loaded is neither tried nor counted
    // twice.
    missing_.erase(missing_.begin() + static_cast<std::ptrdiff_t>(n));
    ++located_;

    const std::wstring folder = directory_of(path);
    std::vector<std::size_t> still;
    for (const std::size_t index : missing_) {
        image_block& block = *blocks[index];
        const std::wstring beside = picture_search::file_in(folder, picture_search::name_of(block.file()));
        if (!beside.empty() && block.load_picture(beside))
            ++located_;
        else
            still.push_back(index);
    }
    // Blocks that failed keep their stacking order.
    missing_ = std::move(still);
    return true;
}

} // namespace quorvel
