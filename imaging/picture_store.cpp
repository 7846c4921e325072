#include "imaging/picture_store.h"

#include <functional>
#include <iterator>
#include <string_view>
#include <tuple>

#include <zlib.h>

#include "platform/regular_file.h"

namespace quorvel {

namespace {

std::string capitalised(std::string text)
{
    if (!text.empty() && text[0] >= 'a' && text[0] <= 'z')
        text[0] = char(text[0] - 'a' + 'A');
    return text;
}

} // namespace

bool picture_store::key::operator<(const key& o) const
{
    return std::tie(size, hash, other_hash, format) < std::tie(o.size, o.hash, o.other_hash, o.format);
}

picture_store::key picture_store::key_of(const std::string& bytes, picture_format format)
{
    // zlib's CRC-32 and Adler-32 beside the library's own string hash: both run many bytes a
    // cycle, where a byte-by-byte hash cost as much as a tenth of decoding the picture.
    const auto* data = reinterpret_cast<const Bytef*>(bytes.data());
    const std::uint64_t crc = crc32_z(crc32_z(0, nullptr, 0), data, bytes.size());
    const std::uint64_t adler = adler32_z(adler32_z(0, nullptr, 0), data, bytes.size());
    return {bytes.size(), std::hash<std::string_view>()(bytes), crc << 32 | adler, format};
}

picture_store& picture_store::shared()
{
    static picture_store store;
    return store;
}

bool picture_store::load(const std::string& path, picture_format format, image& picture, std::string& reason)
{
    picture.clear();
    reason.clear();
    // A file larger than the largest picture allowed cannot be one we would decode.
    const decode_options options;
    platform::regular_file file(path, options.limits.most_bytes);
    if (!file.is_open()) {
        reason = capitalised(file.refusal_reason()) + ".";
        return false;
    }
    std::string bytes;
    if (!file.read_all(bytes)) {
        reason = "The file could not be read whole.";
        return false;
    }
    file.close();
    const key identity = key_of(bytes, format);
    {
        const std::lock_guard<std::mutex> lock(mutex_);
        const auto found = pictures_.find(identity);
        if (found != pictures_.end()) {
            picture = found->second.lock();
            if (!picture.empty())
                return true;
        }
    }
    decode_result decoded =
        decode_picture(format, reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size(), options);
    if (decoded.picture.empty()) {
        reason = decoded.reason;
        return false;
    }
    picture = std::move(decoded.picture);

    const std::lock_guard<std::mutex> lock(mutex_);
    for (auto it = pictures_.begin(); it != pictures_.end();)
        it = it->second.lock().empty() ? pictures_.erase(it) : std::next(it);
    // Another thread may have decoded the same file meanwhile; the first one kept stays.
    const auto [entry, inserted] = pictures_.emplace(identity, image::weak_reference());
    if (!inserted) {
        picture = entry->second.lock();
        return true;
    }
    entry->second = picture.share_by_file();
    return true;
}

std::size_t picture_store::held() const
{
    const std::lock_guard<std::mutex> lock(mutex_);
    std::size_t count = 0;
    for (const auto& entry : pictures_)
        count += entry.second.lock().empty() ? 0 : 1;
    return count;
}

} // namespace quorvel
