#pragma once
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace quorvel {

// One zlib stream made of strips of bytes compressed apart, several at a time on every core,
// and joined in their order: each strip ends on a byte boundary (a sync flush) and the checksum
// of the whole is put together from the strips'. The bytes do not depend on the number of
// cores. zlib's run-length strategy looks back only one byte, so a strip loses nothing by
// starting afresh.
class deflate_strips {
public:
    // Compresses on every core, or on `cores` threads when given.
    explicit deflate_strips(unsigned cores = 0);

    // Compresses a batch of strips, the last batch when `last`; `out` receives the stream's
    // bytes for them, the zlib header before the first and the checksum after the last.
    // False when memory runs out or zlib refuses; `reason` then says why.
    bool compress(const std::vector<std::vector<std::uint8_t>>& strips, bool last, std::vector<std::uint8_t>& out,
                  std::string& reason);

    // How many strips a batch should hold to keep every core busy.
    std::size_t batch_size() const { return 2 * std::size_t(cores_); }

private:
    unsigned cores_;
    bool started_ = false;
    std::uint32_t adler_;
};

} // namespace quorvel
