#pragma once
#include <cstdint>
#include <memory>
#include <vector>

#include "imaging/picture_rows.h"

namespace quorvel {

// Rows of a surface scaled to another size by area averaging: each new pixel is the mean of
// the source area it covers, every source pixel weighted by how much of it lies inside. The
// sums are exact integers, rounded once at the end, so the result does not depend on the
// order in which rows are asked for. Shrinking by half averages 2 x 2 blocks; doubling
// repeats each pixel; the same size gives the source's colours back unchanged. Alpha is 0.
class area_scaled_rows : public picture_rows {
public:
    // The source must outlive this; both sizes must be positive.
    area_scaled_rows(const pixel_surface& source, std::int32_t width, std::int32_t height);
    // Rows of any source, each asked for once per new row that covers it, in the order of
    // the new rows: a source composed in bands is asked for them in band order.
    area_scaled_rows(picture_rows& source, std::int32_t width, std::int32_t height);
    std::string failure() const override { return source_->failure(); }

    std::int32_t width() const override { return width_; }
    std::int32_t height() const override { return height_; }
    const std::uint32_t* row(std::int32_t y) override;

private:
    // One pixel's share of a span: the first source index it covers and the weights from there on.
    struct span {
        std::int32_t first;
        std::int32_t count;
        std::size_t weights;  // into weights_
    };
    void set_up();
    static std::vector<span> spans(std::int32_t source_size, std::int32_t size, std::vector<std::uint64_t>& weights);
    // Source row r shrunk or stretched across: red, green and blue sums per new column.
    const std::uint64_t* across(std::int32_t r);

    std::unique_ptr<surface_rows> own_source_;
    picture_rows* source_;
    std::int32_t width_;
    std::int32_t height_;
    std::vector<span> columns_;
    std::vector<std::uint64_t> column_weights_;
    std::vector<span> lines_;
    std::vector<std::uint64_t> line_weights_;
    // Rows already taken across, slot r % count; a row asks for fewer consecutive source rows
    // than there are slots, so none it needs pushes out another.
    std::vector<std::int32_t> cached_row_;
    std::vector<std::uint64_t> cached_sums_;
    std::vector<std::uint64_t> sums_;
    std::vector<std::uint32_t> out_;
};

// `size` scaled by `percent`, rounded to the nearest pixel and never below 1.
std::int64_t scaled_size(std::int32_t size, std::int32_t percent);

} // namespace quorvel
