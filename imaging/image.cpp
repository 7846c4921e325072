/*
 * Keeps a picture's words in reference-counted storage that copies of an image share until one
 * asks to write. create and adopt set up fresh storage; mutable_words, which surface goes through,
 * first copies words that are shared. share_by_file marks the storage and gives a weak reference,
 * from which an image of the same words can be had while they live.
 */
#include "imaging/image.h"

#include <algorithm>
#include <new>

#include "platform/fresh_memory.h"

namespace quorvel {

namespace {

std::unique_ptr<std::uint32_t[]> allocate_words(std::int32_t w, std::int32_t h)
{
    // Multiplied in 64 bits because 65536 x 65536 no longer fits in 32.
    if (w <= 0 || h <= 0 || std::int64_t(w) * std::int64_t(h) >= image::word_limit)
        return nullptr;
    const std::size_t count = std::size_t(w) * std::size_t(h);
    std::unique_ptr<std::uint32_t[]> words(new (std::nothrow) std::uint32_t[count]);
    platform::take_pages_now(words.get(), count * sizeof(std::uint32_t));
    return words;
}

} // namespace

void image::clear()
{
    data_.reset();
}

bool image::create(std::int32_t w, std::int32_t h)
{
    clear();
    std::unique_ptr<std::uint32_t[]> words = allocate_words(w, h);
    if (!words)
        return false;
    std::fill_n(words.get(), std::size_t(w) * std::size_t(h), 0u);
    *this = adopt(std::move(words), w, h, false);
    return true;
}

image image::adopt(std::unique_ptr<std::uint32_t[]> words, std::int32_t w, std::int32_t h, bool alpha)
{
    image result;
    if (!words || w <= 0 || h <= 0)
        return result;
    auto data = std::make_shared<storage>();
    data->width = w;
    data->height = h;
    data->alpha = alpha;
    data->words = std::move(words);
    result.data_ = std::move(data);
    return result;
}

std::uint32_t* image::mutable_words()
{
    if (!data_)
        return nullptr;
    // The flag is needed beside the count, since a weak reference does not raise use_count: a
    // later lock could still hand out these words, so they must not change. The copy's storage
    // starts unmarked, so further writes need no copy until it is shared.
    if (data_.use_count() > 1 || data_->shared_by_file) {
        std::unique_ptr<std::uint32_t[]> copy = allocate_words(data_->width, data_->height);
        // The image still holds its old words here; null just means they may not be written.
        if (!copy)
            return nullptr;
        std::copy_n(data_->words.get(), std::size_t(data_->width) * std::size_t(data_->height), copy.get());
        *this = adopt(std::move(copy), data_->width, data_->height, data_->alpha);
    }
    return data_->words.get();
}

image::weak_reference image::share_by_file()
{
    weak_reference reference;
    if (data_) {
        data_->shared_by_file = true;
        reference.data_ = data_;
    }
    return reference;
}

image image::weak_reference::lock() const
{
    image result;
    // Once the last image has let go of the storage this yields null, and so an empty image.
    result.data_ = data_.lock();
    return result;
}

pixel_surface image::surface()
{
    std::uint32_t* words = mutable_words();
    if (!words)
        return {};
    return {words, width(), height()};
}

} // namespace quorvel
