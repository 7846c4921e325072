#pragma once
#include <map>
#include <mutex>
#include <string>

#include "imaging/image.h"
#include "imaging/picture_decoder.h"
#include "imaging/picture_format.h"

namespace quorvel {

// Decoded pictures by the bytes of the file they came from, so that every block showing
// one file holds a single copy of its words. The file is still read each time (a file
// rewritten since cannot be told apart by its name, size and time alone); only the
// decoding and the second copy are saved. It keeps no picture alive by itself, and may be
// used from several threads at once.
class picture_store {
public:
    static picture_store& shared();

    // The picture of the file at `path` (the bytes the file system gave): the words
    // already decoded from this very file while some image still holds them, else decoded
    // now. False, with the picture empty and a sentence on why, when it cannot be read.
    bool load(const std::string& path, picture_format format, image& picture, std::string& reason);

    // Files whose words some image still holds.
    std::size_t held() const;

private:
    // The file's size, a 64-bit hash and the CRC-32 and Adler-32 of its bytes, and its format.
    // Reduced-size decoding, when it comes, belongs in the key too.
    struct key {
        std::uint64_t size, hash, other_hash;
        picture_format format;
        bool operator<(const key& o) const;
    };
    static key key_of(const std::string& bytes, picture_format format);

    mutable std::mutex mutex_;
    std::map<key, image::weak_reference> pictures_;
};

} // namespace quorvel
