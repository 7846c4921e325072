#pragma once
#include <map>
#include <optional>
#include <string>
#include <tuple>
#include <vector>

#include "elements/image_block.h"
#include "imaging/display_picture.h"
#include "imaging/image.h"

namespace quorvel {

struct work_progress;

// A picture to read, and the size it is read to cover: a block's placement, or none for a
// picture placed anew (its own size, at most 800 on its longer side). A large JPEG is then
// decoded only as large as that needs (display_picture).
struct picture_request {
    std::wstring path;
    std::optional<picture_sides> placement;
};

// Pictures read before the blocks that show them are built, by the file name the project
// gives, so that a project's pictures can be decoded all at once and still be taken, and
// their failures told, in the order of the file.
class read_ahead_pictures {
public:
    // What reading one file gave: the picture, or the error-log line of its failure.
    struct outcome {
        display_picture picture;
        std::wstring log_entry;
        std::wstring reason;  // the decoder's, when it gave one
    };

    // Reads each of the requests once, on all cores, logging nothing: the failures are told
    // when picture_for comes to them. `progress`, when given, counts the files and may stop
    // the reading; files not begun are then left out (picture_for would read them itself).
    // With `detail` whole, every picture is decoded whole, whatever it covers.
    static read_ahead_pictures read_files(const std::vector<picture_request>& requests,
                                          work_progress* progress = nullptr,
                                          picture_detail detail = picture_detail::shown);
    // Pictures placed anew.
    static read_ahead_pictures read_files(const std::vector<std::wstring>& paths, work_progress* progress = nullptr);
    // One picture read now, as picture_for gives it (the failure logged).
    static bool read_one(const picture_request& request, display_picture& picture,
                         picture_detail detail = picture_detail::shown, std::wstring* reason = nullptr);

    void add(const picture_request& request, outcome read);
    std::size_t size() const { return read_.size(); }

    // The picture of the request as image::load would give it, reduced as it allows: on
    // failure false, with the failure's line appended to the error log now. A request not
    // read ahead is read here. `reason`, when given, gets the decoder's reason for a failure.
    bool picture_for(const picture_request& request, display_picture& picture, std::wstring* reason = nullptr) const;
    // The whole picture of a file placed anew, the words alone.
    bool picture_for(const std::wstring& path, image& picture) const;

private:
    // The path and the sides covered: (-1, -1) placed anew, (0, 0) whole.
    using key = std::tuple<std::wstring, std::int32_t, std::int32_t>;
    static key key_of(const picture_request& request, picture_detail detail);
    static display_size cover_of(const picture_request& request, picture_detail detail);

    picture_detail detail_ = picture_detail::shown;
    std::map<key, outcome> read_;
};

} // namespace quorvel
