// Hostile picture files, each loaded in a child process limited to 1 GiB of address space:
// every one must end with its message, never with a signal or by running out of memory.
#include <gtest/gtest.h>

#include <png.h>

#include <fcntl.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "foundation/error_log.h"
#include "foundation/text_encoding.h"
#include "imaging/image.h"
#include "imaging/picture_decoder.h"
#include "support/address_checked.h"
#include "support/picture_makers.h"
#include "support/test_support.h"

namespace quorvel {
namespace {

using testing::temp_folder;
using testing::write_bytes;

// Low byte first, as BMP and Targa both store numbers: 1000 (0x03E8) becomes E8 03. Bits above the
// sixteenth are dropped.
void put16(std::string& b, std::uint32_t v)
{
    b += char(v & 0xFF);
    b += char(v >> 8 & 0xFF);
}

// Low half first, so the whole number is little-endian. A negative BMP height arrives here as its
// two's complement: INT32_MIN becomes 00 00 00 80.
void put32(std::string& b, std::uint32_t v)
{
    put16(b, v & 0xFFFF);
    put16(b, v >> 16);
}

// Builds exactly 18 bytes: 2 zeros, the type, 9 zeros, two 16-bit sizes, the depth and a zero
// descriptor. The zeros mean no identification text, no colour map and an origin at 0, so a test
// that wants a colour map patches bytes 1, 5 and 7 afterwards.
std::string targa_header(int type, int width, int height, int depth)
{
    std::string b(2, '\0');
    b += char(type);
    b += std::string(9, '\0');
    put16(b, std::uint32_t(width));
    put16(b, std::uint32_t(height));
    b += char(depth);
    b += '\0';
    return b;
}

// Builds the 14-byte file header, the 40-byte info header and the palette, without pixels. The
// result is 54 + 4 * palette bytes long: 1078 with 256 colours, 310 with 64. The file sizes quoted
// in expected messages follow from this, each with 2 bytes of runs added.
std::string bmp_header(std::int32_t width, std::int32_t height, int bits, int compression, int palette)
{
    std::string b = "BM";
    // The file size field stays 0 in these headers, so it tells a reader nothing about how many
    // bytes really follow.
    put32(b, 0);
    put32(b, 0);
    put32(b, std::uint32_t(54 + 4 * palette));
    put32(b, 40);
    put32(b, std::uint32_t(width));
    put32(b, std::uint32_t(height));
    put16(b, 1);
    put16(b, std::uint32_t(bits));
    put32(b, std::uint32_t(compression));
    // Image size and the two resolutions; an image size of 0 is allowed for uncompressed pictures.
    for (int i = 0; i < 3; ++i)
        put32(b, 0);
    put32(b, std::uint32_t(palette));  // colours used
    put32(b, 0);
    // Every palette byte is 0x40, so any index not patched later reads as the grey 0x404040.
    b += std::string(std::size_t(4 * palette), '\x40');
    return b;
}

// libpng calls this for each piece of output, so it must append and not replace. The pointer it
// gets back is the string that blank_png registered with png_set_write_fn.
void append_png(png_structp png, png_bytep data, png_size_t length)
{
    static_cast<std::string*>(png_get_io_ptr(png))->append(reinterpret_cast<const char*>(data), length);
}

// A grey PNG of blank rows, written a row at a time: small files that claim a lot.
std::string blank_png(std::uint32_t width, std::uint32_t height, int bit_depth)
{
    std::string out;
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png_create_info_struct(png);
    png_set_write_fn(png, &out, append_png, nullptr);
    // Top compression and no row filter let long stretches of zeros shrink about a thousandfold:
    // 32000 x 32000 pixels at 1 bit are 128,000,000 bytes of rows, yet the file is about 125 KB.
    png_set_compression_level(png, 9);
    png_set_filter(png, 0, PNG_FILTER_NONE);
    png_set_IHDR(png, info, width, height, bit_depth, PNG_COLOR_TYPE_GRAY, PNG_INTERLACE_NONE,
                 PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    png_write_info(png, info);
    // Bits are rounded up to whole bytes: 32000 pixels of 1 bit need 4000. One buffer serves all
    // rows, so building the file takes little memory here.
    std::vector<png_byte> row((std::size_t(width) * std::size_t(bit_depth) + 7) / 8, 0);
    for (std::uint32_t y = 0; y < height; ++y)
        png_write_row(png, row.data());
    png_write_end(png, info);
    png_destroy_write_struct(&png, &info);
    return out;
}

// The start of frame's size fields (baseline or progressive) set to other values.
std::string jpeg_claiming(std::string jpeg, std::uint32_t width, std::uint32_t height)
{
    // The frame header comes before the scans, so the first match from the front is taken; a
    // progressive file has FF C2 in place of FF C0.
    std::size_t sof = jpeg.find("\xFF\xC0");
    if (sof == std::string::npos)
        sof = jpeg.find("\xFF\xC2");
    // Behind the 2 marker bytes lie a 2-byte length and 1 byte of precision, which puts the height
    // at offset 5 and the width at 7, both high byte first: 8000 (0x1F40) is written as 1F 40. The
    // compressed data is left alone, so the file stays small.
    jpeg[sof + 5] = char(height >> 8);
    jpeg[sof + 6] = char(height & 0xFF);
    jpeg[sof + 7] = char(width >> 8);
    jpeg[sof + 8] = char(width & 0xFF);
    return jpeg;
}

// The last scan of a progressive JPEG repeated until there are far too many.
std::string jpeg_with_scans(const std::string& jpeg, int copies)
{
    // Searching for markers works because JPEG puts a 00 after any FF inside compressed data, so
    // FF DA and FF D9 cannot turn up there by chance.
    const std::size_t last_scan = jpeg.rfind("\xFF\xDA");
    const std::size_t end = jpeg.rfind("\xFF\xD9");
    const std::string scan = jpeg.substr(last_scan, end - last_scan);
    // Everything but the end marker is kept, so the result holds the original scans plus `copies`
    // more; the end marker goes back on last.
    std::string out = jpeg.substr(0, end);
    for (int i = 0; i < copies; ++i)
        out += scan;
    return out + "\xFF\xD9";
}

// The first marker `from` changed to `to` (a frame's kind, say).
std::string jpeg_marked(std::string jpeg, char from, char to)
{
    // Only the byte after the FF changes. Turning C0 into C9 relabels a Huffman-coded frame as
    // arithmetic-coded while the data stays as it was.
    jpeg[jpeg.find(std::string("\xFF") + from) + 1] = to;
    return jpeg;
}

// A progressive JPEG cut where its second scan would begin.
std::string jpeg_cut_after_first_scan(const std::string& jpeg)
{
    // The second search starts 2 bytes past the first scan's marker, or it would find that same
    // marker again. The result has no end marker.
    return jpeg.substr(0, jpeg.find("\xFF\xDA", jpeg.find("\xFF\xDA") + 2));
}

// `count` packets of 128 equal 32-bit pixels.
std::string runs_of_128(int count)
{
    // In the packet byte 0xFF the top bit means a run and the low seven bits, 127, mean 128
    // pixels. Ten packets are 50 bytes, which with the 18-byte header gives the 68 bytes of the
    // test, coding 1280 pixels where 400,000,000 are declared.
    std::string b;
    for (int i = 0; i < count; ++i)
        b += std::string("\xFF\x10\x20\x30\x40", 5);
    return b;
}

// One file and the message it must produce. The name goes into the child's output and into failed
// expectations, so it has to be recognisable by itself.
struct hostile_case {
    std::string name;
    std::string file;   // in the temporary folder
    std::string bytes;  // written unless the fixture makes the file itself
    // Compared in full, so a changed wording or rounding in the decoder fails the test.
    std::string reason;
};

// Runs image::load over every case in a child with 1 GiB of address space (unlimited when
// AddressSanitizer checks the build); the reasons in order.
std::vector<std::string> load_in_limited_child(const std::vector<hostile_case>& cases, const temp_folder& folder,
                                               std::string& failure)
{
    // The pipe carries the child's lines back, since memory changed after the fork is not shared.
    // If it cannot be made, the empty result fails the caller's count of results.
    int channel[2];
    if (::pipe(channel) != 0)
        return {};
    // A crash or a fatal lack of memory ends the child alone, and the test program lives on to
    // report it.
    const pid_t child = ::fork();
    if (child == 0) {
        ::close(channel[0]);
        // Soft and hard limit are equal, and they are set in the child so that the test program
        // keeps its own.
        const rlimit limit{rlim_t(1) << 30, rlim_t(1) << 30};
        if (!testing::address_checked)
            ::setrlimit(RLIMIT_AS, &limit);
        ::alarm(60);
        // The 60-second alarm covers the whole loop: a load that hangs ends the child with
        // SIGALRM, which the parent reports like a crash. After the loop, _exit skips the
        // destructors and exit handlers copied from the parent.
        for (const hostile_case& c : cases) {
            const std::string path = folder.file(c.file);
            // Written before the load and without stdio buffering, so the line survives a crash
            // and names the case that caused it.
            const std::string started = "start " + c.name + "\n";
            (void)!::write(channel[1], started.data(), started.size());
            image picture;
            std::wstring reason;
            const bool loaded = picture.load(path_from_bytes(path), reason);
            // A refusal counts only if it was logged with this very path. Each case has its own
            // file name, so an entry left by the case before cannot pass for this one.
            const bool logged = error_log::instance().last() == L"Unable to load image: " + path_from_bytes(path);
            const std::string line = std::string(loaded ? "loaded" : logged ? "refused" : "unlogged") + " "
                                   + to_utf8(reason) + "\n";
            (void)!::write(channel[1], line.data(), line.size());
        }
        ::_exit(0);
    }
    ::close(channel[1]);
    std::string output;
    char buffer[4096];
    // The read returns 0 once the child has ended, because the parent closed its own write end
    // first. The pipe is drained before waiting: a child blocked on a full pipe would never exit.
    for (ssize_t n; (n = ::read(channel[0], buffer, sizeof buffer)) > 0;)
        output.append(buffer, std::size_t(n));
    ::close(channel[0]);
    int status = 0;
    ::waitpid(child, &status, 0);
    // Signal 0 in this text means that the child exited by itself with a non-zero status. The last
    // "start" line of the output shows where it stopped.
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0)
        failure = "the child ended with signal " + std::to_string(WIFSIGNALED(status) ? WTERMSIG(status) : 0)
                + " after:\n" + output;
    std::vector<std::string> results;
    std::size_t at = 0;
    // Only complete lines count. The "start" lines are dropped, which leaves one result for each
    // finished case, in the order of the cases.
    for (std::size_t end; (end = output.find('\n', at)) != std::string::npos; at = end + 1) {
        const std::string line = output.substr(at, end - at);
        if (line.rfind("start ", 0) != 0)
            results.push_back(line);
    }
    return results;
}

// Builds the files, lets the child load them all, then compares result i with case i. Sizes in the
// messages are width x height x 4 bytes, rounded to MiB: 32000 x 32000 gives 4,096,000,000 bytes,
// or 3906 MiB.
TEST(hostile_pictures, each_ends_with_its_message_in_bounded_memory)
{
    temp_folder folder;
    const std::string too_large_png = blank_png(32000, 32000, 1);
    // Kept in a variable because its length depends on the compressor and is part of the expected
    // message.
    const std::string blank_9000 = blank_png(9000, 9000, 8);
    testing::jpeg_recipe small;
    small.width = small.height = 16;
    const std::string small_jpeg = testing::jpeg_bytes(small);
    testing::jpeg_recipe progressive = small;
    progressive.progressive = true;
    // The expected 427 MiB are 7 bytes for each of the 64,000,000 pixels, where the finished
    // picture takes 4. The message is about memory although there are also more than 500 scans, so
    // memory must be judged first.
    const std::string wasteful_jpeg = jpeg_with_scans(jpeg_claiming(testing::jpeg_bytes(progressive), 8000, 8000), 500);
    testing::jpeg_recipe large = small;
    large.width = large.height = 256;
    const std::string large_jpeg = testing::jpeg_bytes(large);

    // Each packet is 0x7F and 128 literal pixels, 385 bytes. 82 of them are 31,570 bytes, just
    // more than the 31,252 that 7813 run packets would need for 1,000,000 pixels. Length alone
    // therefore does not rule the picture out, and decoding has to notice the end after 10,496
    // pixels.
    std::string targa_rle_ends_early = targa_header(10, 1000, 1000, 24);
    for (int packet = 0; packet < 82; ++packet)
        targa_rle_ends_early += char(0x7F) + std::string(128 * 3, '\x20');
    // Byte 1 announces a colour map, byte 5 gives it 255 entries and byte 7 makes them 24 bits
    // wide: 765 bytes, in a file that stops after its 18-byte header.
    std::string mapped_past_end = targa_header(1, 10, 10, 8);
    mapped_past_end[1] = 1;
    mapped_past_end[5] = char(0xFF);
    mapped_past_end[7] = 24;

    const std::string no_more = "The file is too short for the ";
    // Order matters little here, but file names must stay distinct, and the five special names
    // below are also listed in the loop that writes the files.
    const std::vector<hostile_case> cases = {
        {"a Targa of 17 bytes", "cut.tga", targa_header(10, 2000, 2000, 32).substr(0, 17),
         "The file is too short for a Targa picture."},
        {"an 18-byte Targa header", "header.tga", targa_header(2, 4000, 4000, 24),
         no_more + "4000 x 4000 pixels its Targa header declares."},
        {"an 18-byte Targa header of the largest size", "largest.tga", targa_header(2, 65535, 65535, 32),
         no_more + "65535 x 65535 pixels its Targa header declares."},
        {"a run-length Targa of 68 bytes", "runs.tga",
         targa_header(10, 20000, 20000, 32) + runs_of_128(10),
         no_more + "20000 x 20000 pixels its Targa header declares."},
        {"a run-length Targa whose packets end early", "early.tga", targa_rle_ends_early,
         "The Targa picture's data ends before its last pixel."},
        {"a Targa colour map past the end", "map.tga", mapped_past_end,
         "The file is too short for the Targa picture's colour map."},
        {"a 125 KB PNG of 32000 x 32000 pixels", "large.png", too_large_png,
         "The picture is 32000 x 32000 pixels; it would take 3906 MiB in memory, more than the 1024 MiB allowed "
         "for one picture."},
        {"a small PNG of 9000 x 9000 pixels", "blank.png", blank_9000,
         "The picture is 9000 x 9000 pixels; it would take 309 MiB in memory from a file of "
             + std::to_string(blank_9000.size())
             + " bytes. Past 256 MiB, a picture may take at most 1024 times its file's size."},
        {"a PNG with a damaged header", "damaged.png", blank_png(4, 4, 8).replace(16, 4, "\xFF\xFF\xFF\xFF"),
         "The PNG data is damaged (IHDR: CRC error)."},
        {"a BMP header of 30000 x 30000 pixels", "header.bmp", bmp_header(30000, 30000, 24, 0, 0),
         "The file holds no pixels where its BMP header says they begin."},
        {"a BMP of 30000 x 30000 pixels with a few rows", "rows.bmp",
         bmp_header(30000, 30000, 24, 0, 0) + std::string(90000 * 3, '\x11'),
         no_more + "30000 x 30000 pixels its BMP header declares."},
        {"a BMP of the largest size", "largest.bmp", bmp_header(INT32_MAX, INT32_MIN, 32, 0, 0) + "\x01\x02",
         no_more + "2147483647 x 2147483648 pixels its BMP header declares."},
        {"a run-length BMP ending at once", "runs.bmp", bmp_header(9000, 9000, 8, 1, 256) + std::string("\x00\x01", 2),
         "The picture is 9000 x 9000 pixels; it would take 309 MiB in memory from a file of 1080 bytes. Past "
         "256 MiB, a picture may take at most 1024 times its file's size."},
        {"a run-length BMP of 312 bytes ending at once", "small_runs.bmp",
         bmp_header(7000, 7000, 8, 1, 64) + std::string("\x00\x01", 2),
         "The picture is 7000 x 7000 pixels; it would take 187 MiB in memory from a file of 312 bytes. Past "
         "16 MiB, a picture may take at most 1024 times its file's size."},
        {"a JPEG claiming 65000 x 65000 pixels", "large.jpg", jpeg_claiming(small_jpeg, 65000, 65000),
         "The picture is 65000 x 65000 pixels; it would take 16117 MiB in memory, more than the 1024 MiB "
         "allowed for one picture."},
        {"a small JPEG claiming 9000 x 9000 pixels", "claims.jpg", jpeg_claiming(small_jpeg, 9000, 9000),
         "The picture is 9000 x 9000 pixels; it would take 309 MiB in memory from a file of "
             + std::to_string(small_jpeg.size())
             + " bytes. Past 256 MiB, a picture may take at most 1024 times its file's size."},
        {"a JPEG of 600 scans", "scans.jpg", jpeg_with_scans(testing::jpeg_bytes(progressive), 600),
         "The JPEG picture has more than 500 scans."},
        // Each scan walks the whole picture, and the coefficients are held from the first.
        {"a small progressive JPEG of 8000 x 8000 pixels and 500 scans", "wasteful.jpg", wasteful_jpeg,
         "The picture is 8000 x 8000 pixels; it would take 427 MiB in memory while it is decoded from a file of "
             + std::to_string(wasteful_jpeg.size())
             + " bytes. Past 256 MiB, a picture may take at most 1024 times its file's size."},
        {"a progressive JPEG of 8000 x 4000 pixels and 200 scans", "long.jpg",
         jpeg_with_scans(jpeg_claiming(testing::jpeg_bytes(progressive), 8000, 4000), 200),
         "The JPEG picture has more than 67 scans for its 8000 x 4000 pixels."},
        {"a progressive JPEG cut after its first scan", "first_scan.jpg",
         jpeg_cut_after_first_scan(testing::jpeg_bytes(progressive)),
         "The JPEG data ends before the picture is complete (Premature end of JPEG file)."},
        {"a baseline JPEG cut in its data", "cut_data.jpg", large_jpeg.substr(0, large_jpeg.size() / 2),
         "The JPEG data ends before the picture is complete (Premature end of JPEG file)."},
        {"an arithmetic frame over Huffman data", "arithmetic.jpg", jpeg_marked(small_jpeg, '\xC0', '\xC9'),
         "The JPEG picture's frame says arithmetic coding, but its data is Huffman-coded."},
        {"a JPEG cut after its markers", "cut.jpg", small_jpeg.substr(0, 4),
         "The JPEG data is damaged (JPEG datastream contains no image)."},
        {"an empty PNG", "empty.png", "", "The file is not a PNG picture."},
        {"an empty JPEG", "empty.jpg", "", "The file is not a JPEG picture."},
        {"an empty Targa", "empty.tga", "", "The file is too short for a Targa picture."},
        {"an empty BMP", "empty.bmp", "", "The file is not a BMP picture."},
        {"a named pipe", "pipe.png", "", "Not a regular file."},
        {"a folder", "folder.png", "", "Not a regular file."},
        {"a device", "device.png", "", "Not a regular file."},
        {"a missing file", "missing.bmp", "", "No such file."},
        {"a file over 1 GiB", "huge.tga", "", "File too large."},
    };
    // The five skipped names are not ordinary files with contents: writing them here would make
    // mkfifo, mkdir and symlink fail because the name exists, and the missing file would be there.
    for (const hostile_case& c : cases)
        if (c.file != "pipe.png" && c.file != "folder.png" && c.file != "device.png" && c.file != "missing.bmp"
            && c.file != "huge.tga")
            write_bytes(folder.file(c.file), c.bytes);
    // Nobody writes to this pipe, so a plain blocking open for reading would wait until the alarm.
    ASSERT_EQ(::mkfifo(folder.file("pipe.png").c_str(), 0600), 0);
    ASSERT_EQ(::mkdir(folder.file("folder.png").c_str(), 0700), 0);
    // /dev/zero never reaches an end, so its kind has to be checked before it is read; the link
    // gives it a name with a picture extension.
    ASSERT_EQ(::symlink("/dev/zero", folder.file("device.png").c_str()), 0);
    write_bytes(folder.file("huge.tga"), "");
    // 2^30 + 1 bytes, one past 1 GiB. Extending an empty file normally leaves a hole, so hardly
    // any disk space is used.
    ASSERT_EQ(::truncate(folder.file("huge.tga").c_str(), (off_t(1) << 30) + 1), 0);

    std::string failure;
    const std::vector<std::string> results = load_in_limited_child(cases, folder, failure);
    // Not fatal, so that a crash is described before the count below, which it makes too small,
    // stops the test.
    EXPECT_EQ(failure, "");
    ASSERT_EQ(results.size(), cases.size());
    for (std::size_t i = 0; i < cases.size(); ++i)
        EXPECT_EQ(results[i], "refused " + cases[i].reason) << cases[i].name;
}

// Run-length pictures: runs may code a large picture from a small file, jumps only a small one.
TEST(hostile_pictures, run_length_bmp_beyond_a_small_allowance_must_be_coded_by_runs)
{
    // Rows of full runs of colour 1, each closed by an end of line, then the end of bitmap.
    auto coded_by_runs = [](std::int32_t width, std::int32_t height) {
        // A run holds at most 255 pixels, so a row of 4096 takes 16 full runs and one of 16: 34
        // bytes, and 36 with the end of line. 4096 such rows are 147,456 bytes.
        std::string rows;
        for (std::int32_t y = 0; y < height; ++y) {
            for (std::int32_t left = width; left > 0; left -= 255)
                rows += {char(std::min(left, 255)), '\x01'};
            rows += std::string("\x00\x00", 2);
        }
        return rows + std::string("\x00\x01", 2);
    };
    // The length is given because the text begins with a zero byte, which would otherwise end it
    // at once.
    const std::string ends_at_once("\x00\x01", 2);
    // 2048 x 2048 pixels take exactly 16 MiB and must pass; one more row must not. The last two
    // share a size and differ in how many rows are coded: 100 rows leave a file of under 4 KB,
    // whose 1024-fold is far below 64 MiB.
    const struct {
        std::int32_t width, height;
        std::string runs;
        bool decoded;
        std::uint32_t colour;  // of the first and last pixel
    } cases[] = {
        {2048, 2048, ends_at_once, true, 0x404040},    // 16 MiB: within the allowance, colour 0
        {2048, 2049, ends_at_once, false, 0},
        {4096, 4096, coded_by_runs(4096, 4096), true, 0x302010},  // 64 MiB from 147 KB of runs
        {4096, 4096, coded_by_runs(4096, 100), false, 0},         // the rest left to the end of bitmap
    };
    for (const auto& c : cases) {
        std::string file = bmp_header(c.width, c.height, 8, 1, 2) + c.runs;
        // The palette starts at byte 54 with 4 bytes a colour, so colour 1 is at 58. It is stored
        // blue, green, red, which makes 10 20 30 the word 0x302010.
        file.replace(58, 3, "\x10\x20\x30");  // colour 1
        // Decodes from memory in this process, so neither the child nor its address limit is
        // involved.
        const decode_result result = decode_picture(picture_format::bmp, reinterpret_cast<const std::uint8_t*>(file.data()),
                                                    file.size());
        SCOPED_TRACE(::testing::Message() << c.width << " x " << c.height << " from " << file.size() << " bytes");
        ASSERT_EQ(!result.picture.empty(), c.decoded) << result.reason;
        if (c.decoded) {
            // The last pixel shows that the runs were followed to the final row, whichever way up
            // the rows are stored.
            EXPECT_EQ(result.picture.words()[0], c.colour);
            EXPECT_EQ(result.picture.words()[std::size_t(c.width) * std::size_t(c.height) - 1], c.colour);
        } else {
            EXPECT_NE(result.reason.find("Past 16 MiB, a picture may take at most 1024 times its file's size."),
                      std::string::npos) << result.reason;
        }
    }
}

} // namespace
} // namespace quorvel
