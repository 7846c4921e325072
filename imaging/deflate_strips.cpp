/*
 * Compresses a batch of byte strips on several threads and joins the results, in order, into one
 * zlib stream that runs on from batch to batch. The threads take strip numbers from a shared
 * counter and each result goes into its own slot; the calling thread works too, then joins the
 * helpers and appends the slots alone. The header flag and the running checksum carry over between
 * calls, so batches must come in stream order.
 */
#include "imaging/deflate_strips.h"

#include <zlib.h>

#include <algorithm>
#include <atomic>
#include <new>
#include <system_error>
#include <thread>

namespace quorvel {

namespace {

unsigned core_count()
{
    // hardware_concurrency may return 0 when the count is unknown; the clamp makes that 1, and
    // holds 32 cores to 8.
    return std::clamp(std::thread::hardware_concurrency(), 1u, 8u);
}

struct compressed_strip {
    std::vector<std::uint8_t> bytes;
    std::uint32_t adler = 0;
    bool ok = false;
};

// A raw deflate stream of the strip, ended by a sync flush, or by the final block when `final`.
void compress_strip(const std::vector<std::uint8_t>& strip, bool final, compressed_strip& out)
{
    out.ok = false;
    out.adler = std::uint32_t(adler32_z(adler32_z(0, nullptr, 0), strip.data(), strip.size()));
    z_stream z{};
    // Negative window bits give raw deflate without a header or checksum of its own, so that the
    // strips can stand one after another under a single zlib header.
    if (deflateInit2(&z, Z_DEFAULT_COMPRESSION, Z_DEFLATED, -15, 8, Z_RLE) != Z_OK)
        return;
    try {
        // Room for the worst case and the flush's empty stored block.
        out.bytes.resize(deflateBound(&z, uLong(strip.size())) + 16);
    } catch (const std::bad_alloc&) {
        deflateEnd(&z);
        return;
    }
    z.next_in = const_cast<Bytef*>(strip.data());
    z.avail_in = uInt(strip.size());
    z.next_out = out.bytes.data();
    z.avail_out = uInt(out.bytes.size());
    const int result = deflate(&z, final ? Z_FINISH : Z_SYNC_FLUSH);
    out.ok = final ? result == Z_STREAM_END : result == Z_OK && z.avail_in == 0;
    out.bytes.resize(out.bytes.size() - z.avail_out);
    deflateEnd(&z);
}

} // namespace

deflate_strips::deflate_strips(unsigned cores)
    : cores_(cores ? cores : core_count()), adler_(std::uint32_t(adler32_z(0, nullptr, 0)))
{
}

bool deflate_strips::compress(const std::vector<std::vector<std::uint8_t>>& strips, bool last,
                              std::vector<std::uint8_t>& out, std::string& reason)
{
    out.clear();
    std::vector<compressed_strip> done;
    try {
        done.resize(strips.size());
    } catch (const std::bad_alloc&) {
        reason = "Out of memory";
        return false;
    }
    std::atomic<std::size_t> next{0};
    auto work = [&] {
        // The atomic increment hands each index to one thread, so the slots need no lock.
        for (std::size_t i; (i = next++) < strips.size();)
            compress_strip(strips[i], last && i + 1 == strips.size(), done[i]);
    };
    std::vector<std::thread> helpers;
    // Counts from 1 because the calling thread is a worker too: 4 cores and 3 strips start two
    // helpers.
    for (unsigned i = 1; i < std::min<std::size_t>(cores_, strips.size()); ++i) {
        try {
            helpers.emplace_back(work);
        } catch (const std::exception&) {
            break;  // fewer threads, the same bytes
        }
    }
    work();
    for (std::thread& helper : helpers)
        helper.join();

    try {
        if (!started_) {
            // The zlib header: deflate with a 32 KiB window, default level, no dictionary.
            out.push_back(0x78);
            out.push_back(0x9C);
            started_ = true;
        }
        for (std::size_t i = 0; i < strips.size(); ++i) {
            if (!done[i].ok) {
                reason = "Out of memory";
                return false;
            }
            out.insert(out.end(), done[i].bytes.begin(), done[i].bytes.end());
            // The combination needs the strip's length before compression, and depends on order
            // like the bytes do.
            adler_ = std::uint32_t(adler32_combine(adler_, done[i].adler, z_off_t(strips[i].size())));
        }
        // zlib stores the checksum high byte first: 0x11223344 goes out as 11 22 33 44.
        if (last)
            for (int shift = 24; shift >= 0; shift -= 8)
                out.push_back(std::uint8_t(adler_ >> shift));
    } catch (const std::bad_alloc&) {
        reason = "Out of memory";
        return false;
    }
    return true;
}

} // namespace quorvel
