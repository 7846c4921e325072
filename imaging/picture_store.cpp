#include "imaging/picture_store.h"

#include <functional>
#include <iterator>
#include <optional>
#include <string_view>
#include <tuple>

#include <libdeflate.h>

#include "imaging/thread_kept_buffer.h"
#include "platform/regular_file.h"

namespace quorvel {

namespace {

struct file_bytes_tag;

std::string capitalised(std::string text)
{
    if (!text.empty() && text[0] >= 'a' && text[0] <= 'z')
        text[0] = char(text[0] - 'a' + 'A');
    return text;
}

} // namespace

bool file_identity::operator<(const file_identity& o) const
{
    return std::tie(size, hash, other_hash, format) < std::tie(o.size, o.hash, o.other_hash, o.format);
}

bool picture_store::key::operator<(const key& o) const
{
    return std::tie(file, reduction) < std::tie(o.file, o.reduction);
}

file_identity picture_store::identity_of(const std::string& bytes, picture_format format)
{
    // The CRC-32 and Adler-32 beside the library's own string hash: libdeflate's run many
    // bytes a cycle (zlib's took a twentieth of decoding the picture), where a byte-by-byte
    // hash cost as much as a tenth.
    const void* data = bytes.data();
    const std::uint64_t crc = libdeflate_crc32(0, data, bytes.size());
    const std::uint64_t adler = libdeflate_adler32(1, data, bytes.size());
    return {bytes.size(), std::hash<std::string_view>()(bytes), crc << 32 | adler, format};
}

picture_store& picture_store::shared()
{
    static picture_store store;
    return store;
}

bool picture_store::read_bytes(const std::string& path, std::string& bytes, std::string& reason)
{
    // A file larger than the largest picture allowed cannot be one we would decode.
    const decode_options options;
    platform::regular_file file(path, options.limits.most_bytes);
    if (!file.is_open()) {
        reason = capitalised(file.refusal_reason()) + ".";
        return false;
    }
    if (!file.read_all(bytes)) {
        reason = "The file could not be read whole.";
        return false;
    }
    return true;
}

bool picture_store::find_or_decode(const key& identity, const std::string& bytes, image& picture, std::string& reason)
{
    {
        const std::lock_guard<std::mutex> lock(mutex_);
        const auto found = pictures_.find(identity);
        if (found != pictures_.end()) {
            picture = found->second.lock();
            if (!picture.empty())
                return true;
        }
    }
    decode_options options;
    options.reduction = identity.reduction;
    decode_result decoded = decode_picture(identity.file.format, reinterpret_cast<const std::uint8_t*>(bytes.data()),
                                           bytes.size(), options);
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

std::shared_ptr<const kept_file> picture_store::keep(const file_identity& identity, std::string&& bytes)
{
    const std::lock_guard<std::mutex> lock(mutex_);
    for (auto it = files_.begin(); it != files_.end();)
        it = it->second.expired() ? files_.erase(it) : std::next(it);
    std::weak_ptr<const kept_file>& entry = files_[identity];
    if (std::shared_ptr<const kept_file> held = entry.lock())
        return held;
    auto file = std::make_shared<kept_file>();
    file->identity = identity;
    file->bytes = std::move(bytes);
    // The bytes may come in a buffer grown for a larger file before: held for the block's
    // life, they take no more than they need.
    file->bytes.shrink_to_fit();
    entry = file;
    return file;
}

bool picture_store::load(const std::string& path, picture_format format, image& picture, std::string& reason)
{
    picture.clear();
    reason.clear();
    // Read into a buffer the thread keeps: a project's pictures are read one after another.
    thread_kept_buffer<std::string, file_bytes_tag> buffer;
    std::string& bytes = buffer.get();
    if (!read_bytes(path, bytes, reason))
        return false;
    return find_or_decode({identity_of(bytes, format), 1}, bytes, picture, reason);
}

bool picture_store::load_for_display(const std::string& path, picture_format format, const display_size& shown_at,
                                     display_picture& shown, std::string& reason)
{
    shown = display_picture();
    reason.clear();
    // As in load; a JPEG kept reduced takes the bytes with it.
    thread_kept_buffer<std::string, file_bytes_tag> buffer;
    std::string& bytes = buffer.get();
    if (!read_bytes(path, bytes, reason))
        return false;
    const file_identity identity = identity_of(bytes, format);
    if (format == picture_format::jpeg) {
        const auto* data = reinterpret_cast<const std::uint8_t*>(bytes.data());
        const std::optional<jpeg_sides> sides = jpeg_shown_sides(data, bytes.size());
        const picture_sides cover = sides ? shown_at({sides->width, sides->height}) : picture_sides();
        std::int32_t reduction = 1;
        if (sides && cover.width > 0 && cover.height > 0)
            reduction = jpeg_reduction_to_cover(sides->width, sides->height, cover.width, cover.height);
        if (reduction > 1) {
            std::shared_ptr<const kept_file> file = keep(identity, std::move(bytes));
            if (find_or_decode({identity, reduction}, file->bytes, shown.picture, reason)) {
                shown.whole = {sides->width, sides->height};
                shown.reduction = reduction;
                shown.file = std::move(file);
                return true;
            }
            // Whole, below, for the failure decoding whole tells.
            bytes = file->bytes;
        }
    }
    if (!find_or_decode({identity, 1}, bytes, shown.picture, reason))
        return false;
    shown.whole = {shown.picture.width(), shown.picture.height()};
    return true;
}

bool picture_store::decode(const kept_file& file, std::int32_t reduction, image& picture, std::string& reason)
{
    picture.clear();
    reason.clear();
    return find_or_decode({file.identity, reduction}, file.bytes, picture, reason);
}

std::size_t picture_store::held() const
{
    const std::lock_guard<std::mutex> lock(mutex_);
    std::size_t count = 0;
    for (const auto& entry : pictures_)
        count += entry.second.lock().empty() ? 0 : 1;
    return count;
}

std::size_t picture_store::held_files() const
{
    const std::lock_guard<std::mutex> lock(mutex_);
    std::size_t count = 0;
    for (const auto& entry : files_)
        count += entry.second.expired() ? 0 : 1;
    return count;
}

} // namespace quorvel
