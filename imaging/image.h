#pragma once
#include <cstdint>
#include <memory>
#include <string>

#include "imaging/pixel_surface.h"

namespace quorvel {

// A picture in memory: 0xAARRGGBB words, row 0 at the top. Loads and saves PNG, JPEG,
// Targa and BMP by the file name's extension.
//
// Copies are cheap and share one set of words; the words are copied only when one of
// the sharers asks to change them (mutable_words, surface).
class image {
public:
    // A picture of this many words or more is refused rather than allocated.
    static constexpr std::int64_t word_limit = std::int64_t(1) << 30;

    image() = default;

    // width x height words of 0, without alpha.
    bool create(std::int32_t width, std::int32_t height);
    // Replaces the picture with the file's; a failure leaves the image empty and says why
    // in the error log.
    bool load(const std::wstring& path);
    // The same, and on failure a sentence on why, fit to show below the usual message
    // ("" when the reason is only that the extension names no format).
    bool load(const std::wstring& path, std::wstring& reason);
    // What `load` does, without the error log: on failure the picture is empty and the line
    // `load` would have appended is in `log_entry`. Safe on several threads at once (the
    // picture store it goes through locks itself).
    static image read_file(const std::wstring& path, std::wstring& log_entry, std::wstring& reason);
    static image read_file(const std::wstring& path, std::wstring& log_entry);
    // Writes the words in the format of the path's extension, with their alpha only when
    // the picture came from a file with alpha.
    bool save(const std::wstring& path) const;
    void clear();

    std::int32_t width() const { return data_ ? data_->width : 0; }
    std::int32_t height() const { return data_ ? data_->height : 0; }
    bool empty() const { return !data_; }
    // The file gave an alpha channel (32-bit pictures); for others every alpha byte is 0.
    bool has_alpha() const { return data_ && data_->alpha; }
    // width() x height() words, row after row; null when empty.
    const std::uint32_t* words() const { return data_ ? data_->words.get() : nullptr; }
    const std::uint32_t* row(std::int32_t y) const { return words() + std::size_t(y) * std::size_t(width()); }
    // The words to write into, copied first while another image shares them; null when
    // empty or when the copy cannot be made.
    std::uint32_t* mutable_words();
    // A writable view of the words (empty when there are none).
    pixel_surface surface();
    // True when this image and `other` hold the very same words.
    bool shares_words_with(const image& other) const { return data_ && data_ == other.data_; }

    // Takes words already filled (width x height of them); used by the decoders.
    static image adopt(std::unique_ptr<std::uint32_t[]> words, std::int32_t width, std::int32_t height,
                       bool alpha);

private:
    struct storage {
        std::int32_t width = 0;
        std::int32_t height = 0;
        bool alpha = false;
        // Handed out by the picture store to whoever loads the file: never changed in place.
        bool shared_by_file = false;
        std::unique_ptr<std::uint32_t[]> words;
    };
    std::shared_ptr<storage> data_;

public:
    // A reference that gives the words back while any image still holds them, without
    // keeping them alive itself.
    class weak_reference {
    public:
        weak_reference() = default;
        image lock() const;

    private:
        friend class image;
        std::weak_ptr<storage> data_;
    };
    // Marks the words as shared by everybody who loads the same file, so that a change
    // asked for by one of them makes a copy, and returns a weak reference to them.
    weak_reference share_by_file();
};

} // namespace quorvel
