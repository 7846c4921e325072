#pragma once
#include <cstdint>
#include <map>
#include <memory>
#include <mutex>
#include <string>

#include "imaging/display_picture.h"
#include "imaging/image.h"
#include "imaging/picture_decoder.h"
#include "imaging/picture_format.h"

namespace quorvel {

// What tells picture files apart: their size, a 64-bit hash and the CRC-32 and Adler-32 of
// their bytes, and their format.
struct file_identity {
    std::uint64_t size = 0, hash = 0, other_hash = 0;
    picture_format format = picture_format::png;
    bool operator<(const file_identity& o) const;
};

// A picture file's bytes as they were read; never changed, shared by whoever keeps them.
struct kept_file {
    file_identity identity;
    std::string bytes;
};

// Decoded pictures by the bytes of the file they came from (and the reduction they were
// decoded at), so that every block showing one file holds a single copy of its words. The
// file is still read each time (a file rewritten since cannot be told apart by its name,
// size and time alone); only the decoding and the second copy are saved. Kept files'
// bytes are shared the same way. It keeps nothing alive by itself, and may be used from
// several threads at once.
class picture_store {
public:
    static picture_store& shared();

    // The picture of the file at `path` (the bytes the file system gave): the words
    // already decoded from this very file while some image still holds them, else decoded
    // now. False, with the picture empty and a sentence on why, when it cannot be read.
    bool load(const std::string& path, picture_format format, image& picture, std::string& reason);
    // The same, to cover the size `shown_at` gives for the picture's sides: a JPEG that
    // still covers it at a DCT reduction is decoded reduced and keeps its file's bytes.
    bool load_for_display(const std::string& path, picture_format format, const display_size& shown_at,
                          display_picture& shown, std::string& reason);
    // The kept file decoded at 1/reduction (1: whole), shared as `load` shares.
    bool decode(const kept_file& file, std::int32_t reduction, image& picture, std::string& reason);

    // Decodes whose words some image still holds.
    std::size_t held() const;
    // Kept files whose bytes some picture still holds.
    std::size_t held_files() const;

private:
    struct key {
        file_identity file;
        std::int32_t reduction = 1;
        bool operator<(const key& o) const;
    };
    static file_identity identity_of(const std::string& bytes, picture_format format);
    static bool read_bytes(const std::string& path, std::string& bytes, std::string& reason);
    bool find_or_decode(const key& identity, const std::string& bytes, image& picture, std::string& reason);
    std::shared_ptr<const kept_file> keep(const file_identity& identity, std::string&& bytes);

    mutable std::mutex mutex_;
    std::map<key, image::weak_reference> pictures_;
    std::map<file_identity, std::weak_ptr<const kept_file>> files_;
};

} // namespace quorvel
