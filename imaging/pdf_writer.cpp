// A PDF of one page written by hand rather than through cairo: cairo's PDF surface keeps
// every image painted on a page until the page ends, the whole board in memory (620 MiB
// for an A0 board at 300 dpi), where this holds one band. The objects: 1 catalogue, 2 page
// tree, 3 page, 4 its drawing; then per band an image and, after it, the image's length,
// so each image streams out as it is compressed.
#include "imaging/pdf_writer.h"

#include <algorithm>
#include <cstdio>
#include <new>
#include <vector>

#include "imaging/deflate_strips.h"
#include "imaging/picture_writer.h"
#include "imaging/png_row_filter.h"

namespace quorvel {

namespace {

// Filtered bytes aimed at for one strip, the unit handed to the compressor.
constexpr std::size_t strip_bytes = std::size_t(512) << 10;

// Counts the bytes passed on, for the cross-reference table.
class counting_sink : public byte_sink {
public:
    explicit counting_sink(byte_sink& sink) : sink_(sink) {}
    std::uint64_t count() const { return count_; }

protected:
    bool put(const void* data, std::size_t size, std::string& reason) override
    {
        if (!sink_.write(data, size)) {
            reason = sink_.failure();
            return false;
        }
        // Counted only once the inner sink took the bytes, so count() is the position of the next
        // byte relative to where this sink started.
        count_ += size;
        return true;
    }

private:
    byte_sink& sink_;
    std::uint64_t count_ = 0;
};

// Holds one band's JPEG whole, because write_jpeg reports no size and the length object needs it.
class memory_sink : public byte_sink {
public:
    std::vector<std::uint8_t> bytes;

protected:
    bool put(const void* data, std::size_t size, std::string&) override
    {
        const auto* begin = static_cast<const std::uint8_t*>(data);
        bytes.insert(bytes.end(), begin, begin + size);
        return true;
    }
};

// Rows top .. top + height of another source.
class band_of_rows : public picture_rows {
public:
    band_of_rows(picture_rows& rows, std::int32_t top, std::int32_t height) : rows_(rows), top_(top), height_(height) {}
    std::int32_t width() const override { return rows_.width(); }
    std::int32_t height() const override { return height_; }
    // Row 0 of the band is row top of the picture: with top 300, row 5 here is row 305 there.
    const std::uint32_t* row(std::int32_t y) override { return rows_.row(top_ + y); }

private:
    picture_rows& rows_;
    std::int32_t top_;
    std::int32_t height_;
};

// A PDF number may not have an exponent, hence the fixed notation. The six decimals guarantee a
// point, so only zeros after it are stripped: 0.240000 gives 0.24, and 100.000000 gives 100. and
// then 100.
std::string number(double value)
{
    char text[64];
    std::snprintf(text, sizeof text, "%.6f", value);
    std::string out = text;
    out.erase(out.find_last_not_of('0') + 1);
    if (out.back() == '.')
        out.pop_back();
    return out;
}

bool put_text(byte_sink& sink, const std::string& text)
{
    return sink.write(text.data(), text.size());
}

// The band's rows PNG-filtered and deflated on every core, written as they come.
bool write_flate(band_of_rows& band, byte_sink& sink, std::uint64_t& length, std::string& reason)
{
    const std::int32_t width = band.width();
    const std::size_t row_bytes = std::size_t(width) * 3;
    // The added byte is the filter type that starts each PNG row. At 1000 pixels a row takes 3001
    // bytes, so a strip has 524288 / 3001 = 174 rows. A row longer than a strip still gets one;
    // with 0 the loop would never advance.
    const std::size_t strip_rows = std::max<std::size_t>(1, strip_bytes / (row_bytes + 1));
    deflate_strips stream;
    const std::size_t batch = stream.batch_size();
    // PNG filtering takes the row above the first as zeros. Each band is an image of its own, so
    // it starts again from zeros here.
    std::vector<std::uint8_t> raw(row_bytes), above(row_bytes, 0), sub(row_bytes), up(row_bytes), compressed;
    std::vector<std::vector<std::uint8_t>> strips(batch);
    std::int32_t y = 0;
    while (y < band.height()) {
        std::size_t filled = 0;
        for (; filled < batch && y < band.height(); ++filled) {
            std::vector<std::uint8_t>& strip = strips[filled];
            strip.clear();
            for (std::size_t n = 0; n < strip_rows && y < band.height(); ++n, ++y) {
                filter_row(band.row(y), width, false, raw, above, sub, up, strip);
                // The row just filtered becomes the one above the next. This carries on across
                // strips and batches, as the predictor runs through the whole image.
                raw.swap(above);
            }
        }
        // The last batch may be short; without this, strips left from the batch before would be
        // compressed again.
        strips.resize(filled);
        // The second argument is true only for the batch that holds the band's last row.
        if (!stream.compress(strips, y == band.height(), compressed, reason))
            return false;
        strips.resize(batch);
        if (!sink.write(compressed.data(), compressed.size())) {
            reason = sink.failure();
            return false;
        }
        // Compressed bytes only: this becomes the stream's /Length, which leaves out the
        // dictionary and the endstream line.
        length += compressed.size();
    }
    return true;
}

bool write_document(picture_rows& rows, counting_sink& out, const pdf_options& options, std::string& reason)
{
    const std::int32_t width = rows.width(), height = rows.height();
    const std::int32_t band_rows = std::max(1, options.band_rows);
    // Rounded up: 1000 rows in bands of 300 make 4 bands, the last with 100 rows.
    const std::int32_t bands = (height + band_rows - 1) / band_rows;
    // The drawing is in pixels, scaled once to the page.
    const double scale_x = options.page_width / width, scale_y = options.page_height / height;
    // Entry i is the position of object i + 1. Object numbers come from this vector's size, so
    // objects must be written in number order.
    std::vector<std::uint64_t> offsets;
    // The position is noted before any of the object's text goes out. The results of these writes
    // are dropped; out.failed() is asked instead.
    const auto object = [&](const std::string& body) {
        offsets.push_back(out.count());
        return put_text(out, std::to_string(offsets.size()) + " 0 obj\n" + body + "\nendobj\n");
    };
    // Band 0 is object 5 with its length in 6, band 1 is object 7 with its length in 8. Another
    // fixed object before the images would shift this 5.
    const auto image_number = [](std::int32_t band) { return 5 + 2 * band; };

    // The four bytes above 127 in the second line mark the file as binary for tools that would
    // otherwise treat it as text.
    put_text(out, "%PDF-1.4\n%\xE2\xE3\xCF\xD3\n");
    object("<< /Type /Catalog /Pages 2 0 R >>");
    object("<< /Type /Pages /Kids [3 0 R] /Count 1 >>");
    std::string images, drawing = number(scale_x) + " 0 0 " + number(scale_y) + " 0 0 cm\n";
    // The page and its drawing name each image before it exists; only its number and place are
    // needed, so no row is read yet.
    for (std::int32_t band = 0; band < bands; ++band) {
        const std::int32_t top = band * band_rows, count = std::min(band_rows, height - top);
        images += " /Im" + std::to_string(band) + " " + std::to_string(image_number(band)) + " 0 R";
        // PDF's y runs upwards; each image fills the unit square the matrix maps to its rows.
        drawing += "q " + std::to_string(width) + " 0 0 " + std::to_string(count) + " 0 "
                 + std::to_string(height - top - count) + " cm /Im" + std::to_string(band) + " Do Q\n";
    }
    object("<< /Type /Page /Parent 2 0 R /MediaBox [0 0 " + number(options.page_width) + " " + number(options.page_height)
           + "] /Resources << /XObject <<" + images + " >> >> /Contents 4 0 R >>");
    object("<< /Length " + std::to_string(drawing.size()) + " >>\nstream\n" + drawing + "endstream");

    // Stops at a failed sink, so no further band is compressed in vain.
    for (std::int32_t band = 0; band < bands && !out.failed(); ++band) {
        const std::int32_t top = band * band_rows, count = std::min(band_rows, height - top);
        band_of_rows part(rows, top, count);
        std::string dictionary = "<< /Type /XObject /Subtype /Image /Width " + std::to_string(width) + " /Height "
                               + std::to_string(count) + " /ColorSpace /DeviceRGB /BitsPerComponent 8";
        if (options.jpeg)
            dictionary += " /Filter /DCTDecode";
        else
            dictionary += " /Filter /FlateDecode /DecodeParms << /Predictor 15 /Colors 3 /BitsPerComponent 8 /Columns "
                        + std::to_string(width) + " >>";
        dictionary += " /Length " + std::to_string(image_number(band) + 1) + " 0 R >>\nstream\n";
        // Written without the object helper, which would close the object before its stream. The
        // position still has to be noted here to keep the numbering in step.
        offsets.push_back(out.count());
        put_text(out, std::to_string(image_number(band)) + " 0 obj\n" + dictionary);
        std::uint64_t length = 0;
        if (options.jpeg) {
            memory_sink jpeg;
            if (!write_jpeg(part, jpeg, options.jpeg_quality, reason))
                return false;
            out.write(jpeg.bytes.data(), jpeg.bytes.size());
            length = jpeg.bytes.size();
        } else if (!write_flate(part, out, length, reason)) {
            return false;
        }
        // The line break before endstream is not part of the stream and is not counted in length.
        put_text(out, "\nendstream\nendobj\n");
        // Gets the number the image's /Length refers to only because it is the very next object.
        object(std::to_string(length));
    }

    // Taken before the table is written, since startxref must point at the word xref.
    const std::uint64_t table = out.count();
    // One more than the objects written, for entry 0, the head of the free list.
    std::string xref = "xref\n0 " + std::to_string(offsets.size() + 1) + "\n0000000000 65535 f \n";
    for (const std::uint64_t offset : offsets) {
        char entry[32];
        // An entry must be exactly 20 bytes, as readers find entry n by multiplying; the space
        // before the line break is part of that.
        std::snprintf(entry, sizeof entry, "%010llu 00000 n \n", static_cast<unsigned long long>(offset));
        xref += entry;
    }
    xref += "trailer\n<< /Size " + std::to_string(offsets.size() + 1) + " /Root 1 0 R >>\nstartxref\n"
          + std::to_string(table) + "\n%%EOF\n";
    put_text(out, xref);
    // Answers for the writes above whose results were dropped.
    if (out.failed()) {
        reason = out.failure();
        return false;
    }
    return true;
}

} // namespace

bool write_pdf(picture_rows& rows, byte_sink& sink, const pdf_options& options, std::string& reason)
{
    if (rows.width() <= 0 || rows.height() <= 0) {
        reason = "The picture is empty";
        return false;
    }
    // Written as a negated comparison so that a NaN is refused as well.
    if (!(options.page_width > 0) || !(options.page_height > 0)) {
        reason = "The page must have a size";
        return false;
    }
    counting_sink out(sink);
    // Covers the buffers and strings built on the way. After any failure the sink may already hold
    // part of a document.
    try {
        return write_document(rows, out, options, reason);
    } catch (const std::bad_alloc&) {
        reason = "Out of memory";
        return false;
    }
}

} // namespace quorvel
