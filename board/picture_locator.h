#pragma once
#include <cstddef>
#include <string>
#include <vector>

namespace quorvel {

class board_document;

// The pictures of an opened project that were found nowhere (its placeholders), while the
// user locates or skips them. A located picture's folder is searched for the others.
class picture_locator {
public:
    // Every placeholder of the board, in stacking order.
    explicit picture_locator(board_document& board);

    // Image block indexes of the pictures still missing.
    const std::vector<std::size_t>& missing() const { return missing_; }
    // The path the project had for the n-th missing picture.
    std::wstring stored_path(std::size_t n) const;
    // The n-th missing picture is read from `path`, keeping its place; then each other missing
    // one whose file of the same name lies in that folder. False, with nothing changed, when
    // `path` cannot be read.
    bool locate(std::size_t n, const std::wstring& path);
    // How many pictures were located so far, the ones found beside a located one included.
    std::size_t located() const { return located_; }

private:
    board_document& board_;
    std::vector<std::size_t> missing_;
    std::size_t located_ = 0;
};

} // namespace quorvel
