// JPEG through libjpeg-turbo, reading the words as blue, green, red, padding bytes directly.
#include <cstdio>
#include <csetjmp>
#include <cstdint>
#include <memory>

#include <jpeglib.h>

#include "imaging/picture_writer.h"

namespace quorvel {

namespace {

constexpr std::size_t buffer_size = 64 * 1024;

// What the callbacks share, reached through client_data. It lives outside encode, so the message
// is still there after a longjmp, and on the heap because the buffer alone takes 64 KiB.
struct jpeg_job {
    jpeg_error_mgr errors;
    jpeg_destination_mgr destination;
    std::jmp_buf jump;
    byte_sink* sink;
    std::string message;
    JOCTET buffer[buffer_size];
};

jpeg_job& job_of(j_common_ptr cinfo)
{
    return *static_cast<jpeg_job*>(cinfo->client_data);
}

// libjpeg does not expect error_exit to return, so this jumps to the setjmp in encode. The first
// message is kept.
void on_error(j_common_ptr cinfo)
{
    jpeg_job& job = job_of(cinfo);
    if (job.message.empty()) {
        char text[JMSG_LENGTH_MAX];
        (*cinfo->err->format_message)(cinfo, text);
        job.message = text;
    }
    std::longjmp(job.jump, 1);
}

void on_message(j_common_ptr, int) {}

void on_start(j_compress_ptr cinfo)
{
    jpeg_job& job = job_of(reinterpret_cast<j_common_ptr>(cinfo));
    job.destination.next_output_byte = job.buffer;
    job.destination.free_in_buffer = buffer_size;
}

// A failed write leaves through encode's setjmp too, with the sink's own reason, so libjpeg never
// carries on after lost output.
void flush_buffer(j_compress_ptr cinfo, std::size_t size)
{
    jpeg_job& job = job_of(reinterpret_cast<j_common_ptr>(cinfo));
    if (!job.sink->write(job.buffer, size)) {
        if (job.message.empty())
            job.message = job.sink->failure();
        std::longjmp(job.jump, 1);
    }
}

boolean on_full(j_compress_ptr cinfo)
{
    // The whole buffer goes out, whatever free_in_buffer says: libjpeg does not keep that field up
    // to date when it calls this.
    flush_buffer(cinfo, buffer_size);
    on_start(cinfo);
    // FALSE would tell libjpeg to suspend, and the loop in encode has no way to resume it.
    return TRUE;
}

void on_finish(j_compress_ptr cinfo)
{
    // Only the used part is left to write: with 5,536 of the 65,536 bytes free, 60,000 go out.
    flush_buffer(cinfo, buffer_size - cinfo->dest->free_in_buffer);
}

// libjpeg leaves this by longjmp, so it holds nothing that needs destroying.
bool encode(jpeg_compress_struct& cinfo, jpeg_job& job, picture_rows& rows, int quality,
            const print_resolution& resolution)
{
    // Set before the first libjpeg call, since creating the compressor can already end in
    // on_error.
    if (setjmp(job.jump))
        return false;
    jpeg_create_compress(&cinfo);
    cinfo.client_data = &job;
    // Must follow jpeg_create_compress, which zeroes the struct except for err and client_data.
    cinfo.dest = &job.destination;
    cinfo.image_width = JDIMENSION(rows.width());
    cinfo.image_height = JDIMENSION(rows.height());
    cinfo.input_components = 4;
    cinfo.in_color_space = JCS_EXT_BGRX;
    // Needs in_color_space set, and resets quality and density, so those come after it.
    jpeg_set_defaults(&cinfo);
    jpeg_set_quality(&cinfo, quality, TRUE);
    cinfo.density_unit = 1;  // dots per inch
    cinfo.X_density = UINT16(resolution.dots_per_inch());
    cinfo.Y_density = UINT16(resolution.dots_per_inch());
    jpeg_start_compress(&cinfo, TRUE);
    while (cinfo.next_scanline < cinfo.image_height) {
        // libjpeg only reads the row; its interface is older than const.
        JSAMPROW row = reinterpret_cast<JSAMPROW>(const_cast<std::uint32_t*>(rows.row(std::int32_t(cinfo.next_scanline))));
        jpeg_write_scanlines(&cinfo, &row, 1);
    }
    jpeg_finish_compress(&cinfo);
    return true;
}

} // namespace

bool write_jpeg(picture_rows& rows, byte_sink& sink, int quality, std::string& reason,
                const print_resolution& resolution)
{
    static_assert(sizeof(std::uint32_t) == 4);
    if (quality < 1 || quality > 100) {
        reason = "The JPEG quality must be from 1 to 100";
        return false;
    }
    auto job = std::make_unique<jpeg_job>();
    job->sink = &sink;
    jpeg_compress_struct cinfo{};
    cinfo.err = jpeg_std_error(&job->errors);
    job->errors.error_exit = on_error;
    job->errors.emit_message = on_message;
    cinfo.client_data = job.get();
    job->destination.init_destination = on_start;
    job->destination.empty_output_buffer = on_full;
    job->destination.term_destination = on_finish;
    const bool written = encode(cinfo, *job, rows, quality, resolution);
    // Runs after success and after a longjmp alike. cinfo started zeroed, so this holds even when
    // creation failed early.
    jpeg_destroy_compress(&cinfo);
    if (!written)
        reason = job->message.empty() ? std::string("JPEG error") : job->message;
    return written;
}

} // namespace quorvel
