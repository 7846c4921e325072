// JPEG pictures through libjpeg-turbo with the picture library's settings (the fast
// integer transform, plain upsampling), straight into the words, turned as the Exif
// orientation says.
#include <algorithm>
#include <climits>
#include <csetjmp>
#include <cstdio>
#include <cstring>

#include <jpeglib.h>
#include <jerror.h>

#include "imaging/decode_support.h"
#include "imaging/exif_orientation.h"

namespace quorvel::decoding {

namespace {

// More scans than any encoder writes: a file with more is an attempt to waste time.
constexpr int most_scans = 500;
// Each scan walks every block of the picture, however little data it has: a large picture
// gets fewer scans, about 2^31 pixels read in all, but never fewer than encoders write.
constexpr std::int64_t scan_pixel_budget = std::int64_t(1) << 31;
constexpr int fewest_scans_allowed = 16;

int scans_allowed(std::int64_t width, std::int64_t height)
{
    const std::int64_t pixels = std::max<std::int64_t>(1, width * height);
    return int(std::clamp<std::int64_t>(scan_pixel_budget / pixels, fewest_scans_allowed, most_scans));
}

struct jpeg_session {
    jpeg_decompress_struct cinfo{};
    jpeg_error_mgr errors{};
    jpeg_progress_mgr progress{};
    std::jmp_buf jump;
    char message[JMSG_LENGTH_MAX] = {};
    bool created = false;
    std::unique_ptr<std::uint32_t[]> words;
    std::int32_t width = 0, height = 0;
    int orientation = 1;
    int scan_limit = most_scans;
    bool too_many_scans = false;
    // A warning that says the picture would come out wrong: it is refused with it.
    std::string spoiled;
    // The data ended before the end marker, and on which output row.
    bool ended_early = false;
    JDIMENSION ended_at_row = 0;

    ~jpeg_session()
    {
        if (created)
            jpeg_destroy_decompress(&cinfo);
    }
};

[[noreturn]] void on_error(j_common_ptr cinfo)
{
    auto* s = static_cast<jpeg_session*>(cinfo->client_data);
    cinfo->err->format_message(cinfo, s->message);
    std::longjmp(s->jump, 1);
}

// Most warnings (stray bytes before a marker, a damaged stretch of data) leave a picture
// worth showing, as before. An arithmetic decoder fed other data draws noise: that stops
// the decoding. Data that ends early is noted; whether it left the picture incomplete
// is judged once the decoder has what there was (incomplete_after_an_early_end).
void on_message(j_common_ptr cinfo, int level)
{
    if (level != -1)
        return;
    const int code = cinfo->err->msg_code;
    auto* s = static_cast<jpeg_session*>(cinfo->client_data);
    if (code == JWRN_JPEG_EOF && !s->ended_early) {
        s->ended_early = true;
        s->ended_at_row = reinterpret_cast<j_decompress_ptr>(cinfo)->output_scanline;
        cinfo->err->format_message(cinfo, s->message);
    } else if (code == JWRN_ARITH_BAD_CODE) {
        cinfo->err->format_message(cinfo, s->message);
        s->spoiled = "The JPEG data does not match its arithmetic coding";
        std::longjmp(s->jump, 1);
    }
}

// Left grey where the data ran out. A progressive picture is complete once every
// coefficient has had its last bit; any other once the data lasted into its last row of
// blocks (a file that lacks only its end marker still shows whole).
bool incomplete_after_an_early_end(const jpeg_session& s)
{
    if (!s.ended_early)
        return false;
    const jpeg_decompress_struct& c = s.cinfo;
    if (c.progressive_mode && c.coef_bits) {
        for (int i = 0; i < c.num_components; ++i)
            for (int k = 0; k < DCTSIZE2; ++k)
                if (c.coef_bits[i][k] != 0)
                    return true;
        return false;
    }
#if JPEG_LIB_VERSION >= 70
    const JDIMENSION last_row = JDIMENSION(c.max_v_samp_factor) * JDIMENSION(c.min_DCT_v_scaled_size);
#else
    const JDIMENSION last_row = JDIMENSION(c.max_v_samp_factor) * JDIMENSION(c.min_DCT_scaled_size);
#endif
    return c.output_height > last_row && s.ended_at_row < c.output_height - last_row;
}

void on_progress(j_common_ptr cinfo)
{
    auto* d = reinterpret_cast<j_decompress_ptr>(cinfo);
    auto* session = static_cast<jpeg_session*>(cinfo->client_data);
    if (d->input_scan_number > session->scan_limit) {
        auto* s = static_cast<jpeg_session*>(cinfo->client_data);
        s->too_many_scans = true;
        std::longjmp(s->jump, 1);
    }
}

// Four-channel pictures are stored inverted (as Adobe writes them): each colour scaled by K.
void cmyk_to_words(std::uint32_t* words, std::size_t count)
{
    for (std::size_t i = 0; i < count; ++i) {
        const std::uint32_t v = words[i];
        const std::uint32_t c = v & 0xFF, m = v >> 8 & 0xFF, y = v >> 16 & 0xFF, k = v >> 24;
        words[i] = (k * y / 255) | (k * m / 255) << 8 | (k * c / 255) << 16;
    }
}

int orientation_of(const jpeg_decompress_struct& cinfo)
{
    for (jpeg_saved_marker_ptr m = cinfo.marker_list; m; m = m->next)
        if (m->marker == JPEG_APP0 + 1 && m->data_length >= 6 && std::memcmp(m->data, "Exif\0\0", 6) == 0)
            return exif_orientation(m->data, m->data_length);
    return 1;
}

bool reduction_allowed(std::int32_t reduction)
{
    return reduction == 1 || reduction == 2 || reduction == 4 || reduction == 8;
}

// The coefficients a picture of several scans keeps whole until its last scan, in bytes.
std::int64_t coefficient_bytes(const jpeg_decompress_struct& cinfo)
{
    if (!jpeg_has_multiple_scans(const_cast<j_decompress_ptr>(&cinfo)))
        return 0;
    const auto rounded_up = [](std::int64_t n, std::int64_t by) { return by > 0 ? (n + by - 1) / by * by : n; };
    std::int64_t bytes = 0;
    for (int i = 0; i < cinfo.num_components; ++i) {
        const jpeg_component_info& c = cinfo.comp_info[i];
        bytes += rounded_up(c.width_in_blocks, c.h_samp_factor) * rounded_up(c.height_in_blocks, c.v_samp_factor) *
                 std::int64_t(sizeof(JBLOCK));
    }
    return bytes;
}

// Huffman tables in a file whose frame says arithmetic coding: the data is Huffman-coded
// under a damaged or forged frame marker, and would decode to noise without a word.
bool huffman_tables_under_arithmetic_frame(const std::uint8_t* bytes, std::size_t size)
{
    bool arithmetic = false, huffman_tables = false;
    std::size_t at = 2;
    while (at + 4 <= size && bytes[at] == 0xFF) {
        const std::uint8_t marker = bytes[at + 1];
        if (marker == 0xFF) {  // fill byte
            ++at;
            continue;
        }
        if (marker == 0xDA || marker == 0xD9)
            break;
        if (marker == 0xC4)
            huffman_tables = true;
        if (marker >= 0xC9 && marker <= 0xCF && marker != 0xCC)
            arithmetic = true;
        at += 2 + (std::size_t(bytes[at + 2]) << 8 | bytes[at + 3]);
    }
    return arithmetic && huffman_tables;
}

void start_session(jpeg_session& s)
{
    s.cinfo.err = jpeg_std_error(&s.errors);
    s.errors.error_exit = on_error;
    s.errors.emit_message = on_message;
    s.cinfo.client_data = &s;
}

bool run(jpeg_session& s, const std::uint8_t* bytes, std::size_t size, const decode_options& options,
         std::string& reason)
{
    if (setjmp(s.jump))
        return false;
    jpeg_mem_src(&s.cinfo, bytes, static_cast<unsigned long>(size));
    jpeg_save_markers(&s.cinfo, JPEG_APP0 + 1, 0xFFFF);
    jpeg_read_header(&s.cinfo, TRUE);
    // A picture of several scans holds its coefficients too, from the first scan on.
    if (!size_allowed(s.cinfo.image_width, s.cinfo.image_height, size, true, options.limits, reason,
                      coefficient_bytes(s.cinfo)))
        return false;
    s.scan_limit = scans_allowed(s.cinfo.image_width, s.cinfo.image_height);
    s.orientation = orientation_of(s.cinfo);

    s.cinfo.dct_method = JDCT_IFAST;
    s.cinfo.do_fancy_upsampling = FALSE;
    s.cinfo.scale_num = 1;
    s.cinfo.scale_denom = reduction_allowed(options.reduction) ? unsigned(options.reduction) : 1;
    const bool four = s.cinfo.num_components == 4;
    s.cinfo.out_color_space = four ? JCS_CMYK : JCS_EXT_BGRX;
    // The coefficients of a progressive picture are held whole: allow about twice the words.
    s.cinfo.mem->max_memory_to_use = long(std::min<std::int64_t>(
        LONG_MAX, std::int64_t(s.cinfo.image_width) * s.cinfo.image_height * 8 + (std::int64_t(64) << 20)));
    jpeg_start_decompress(&s.cinfo);
    // A picture of several scans has read them all by now.
    if (jpeg_has_multiple_scans(&s.cinfo) && incomplete_after_an_early_end(s)) {
        s.spoiled = "The JPEG data ends before the picture is complete";
        return false;
    }
    if (s.cinfo.output_components != 4) {
        std::snprintf(s.message, sizeof s.message, "%d colour components", s.cinfo.output_components);
        std::longjmp(s.jump, 1);
    }
    s.width = std::int32_t(s.cinfo.output_width);
    s.height = std::int32_t(s.cinfo.output_height);
    s.words = allocate_words(s.width, s.height, size);
    if (!s.words) {
        reason = out_of_memory;
        return false;
    }
    while (s.cinfo.output_scanline < s.cinfo.output_height) {
        JSAMPROW row = reinterpret_cast<JSAMPROW>(s.words.get() + std::size_t(s.cinfo.output_scanline) * std::size_t(s.width));
        jpeg_read_scanlines(&s.cinfo, &row, 1);
    }
    if (incomplete_after_an_early_end(s)) {
        s.spoiled = "The JPEG data ends before the picture is complete";
        return false;
    }
    jpeg_finish_decompress(&s.cinfo);
    return true;
}

} // namespace

decode_result decode_jpeg(const std::uint8_t* bytes, std::size_t size, const decode_options& options)
{
    if (size < 4 || bytes[0] != 0xFF || bytes[1] != 0xD8)
        return failure("The file is not a JPEG picture.");
    if (huffman_tables_under_arithmetic_frame(bytes, size))
        return failure("The JPEG picture's frame says arithmetic coding, but its data is Huffman-coded.");
    jpeg_session s;
    start_session(s);
    s.progress.progress_monitor = on_progress;
    std::string reason;
    if (setjmp(s.jump)) {
        return failure(std::string("The JPEG data is damaged (") + s.message + ").");
    }
    jpeg_create_decompress(&s.cinfo);
    s.created = true;
    s.cinfo.progress = &s.progress;
    if (!run(s, bytes, size, options, reason)) {
        if (s.too_many_scans && s.scan_limit == most_scans)
            reason = "The JPEG picture has more than " + std::to_string(most_scans) + " scans.";
        else if (s.too_many_scans)
            reason = "The JPEG picture has more than " + std::to_string(s.scan_limit) + " scans for its " +
                     std::to_string(s.cinfo.image_width) + " x " + std::to_string(s.cinfo.image_height) + " pixels.";
        else if (!s.spoiled.empty())
            reason = s.spoiled + " (" + s.message + ").";
        else if (reason.empty())
            reason = std::string("The JPEG data is damaged (") + s.message + ").";
        return failure(reason);
    }

    const std::size_t count = std::size_t(s.width) * std::size_t(s.height);
    if (s.cinfo.out_color_space == JCS_CMYK) {
        cmyk_to_words(s.words.get(), count);
    } else {
        for (std::size_t i = 0; i < count; ++i)
            s.words[i] &= 0x00FFFFFFu;
    }
    if (!apply_orientation(s.orientation, s.words, s.width, s.height))
        return failure(out_of_memory);
    return success(std::move(s.words), s.width, s.height, false);
}

} // namespace quorvel::decoding

namespace quorvel {

std::optional<jpeg_sides> jpeg_shown_sides(const std::uint8_t* bytes, std::size_t size)
{
    using namespace decoding;
    if (!bytes || size < 4 || bytes[0] != 0xFF || bytes[1] != 0xD8)
        return std::nullopt;
    jpeg_session s;
    start_session(s);
    if (setjmp(s.jump))
        return std::nullopt;
    jpeg_create_decompress(&s.cinfo);
    s.created = true;
    jpeg_mem_src(&s.cinfo, bytes, static_cast<unsigned long>(size));
    jpeg_save_markers(&s.cinfo, JPEG_APP0 + 1, 0xFFFF);
    jpeg_read_header(&s.cinfo, TRUE);
    const auto w = std::int32_t(s.cinfo.image_width), h = std::int32_t(s.cinfo.image_height);
    // Turned a quarter, the picture's width is the file's height.
    if (orientation_of(s.cinfo) >= 5)
        return jpeg_sides{h, w};
    return jpeg_sides{w, h};
}

std::int32_t jpeg_reduction_to_cover(std::int32_t width, std::int32_t height, std::int32_t cover_width,
                                     std::int32_t cover_height)
{
    const auto divided = [](std::int64_t side, std::int64_t by) { return (side + by - 1) / by; };
    std::int32_t reduction = 1;
    for (std::int32_t next : {2, 4, 8}) {
        if (divided(width, next) < cover_width || divided(height, next) < cover_height)
            break;
        reduction = next;
    }
    return reduction;
}

} // namespace quorvel
