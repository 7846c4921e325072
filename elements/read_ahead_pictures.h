#pragma once
#include <map>
#include <string>
#include <vector>

#include "imaging/image.h"

namespace quorvel {

struct work_progress;

// Pictures read before the blocks that show them are built, by the file name the project
// gives, so that a project's pictures can be decoded all at once and still be taken, and
// their failures told, in the order of the file.
class read_ahead_pictures {
public:
    // What reading one file gave: the picture, or the error-log line of its failure.
    struct outcome {
        image picture;
        std::wstring log_entry;
    };

    // Reads each of the files once, on all cores, logging nothing: the failures are told
    // when picture_for comes to them. `progress`, when given, counts the files and may stop
    // the reading; files not begun are then left out (picture_for would read them itself).
    static read_ahead_pictures read_files(const std::vector<std::wstring>& paths, work_progress* progress = nullptr);

    void add(const std::wstring& path, outcome read);
    bool holds(const std::wstring& path) const { return read_.count(path) != 0; }
    std::size_t size() const { return read_.size(); }

    // The picture of `path` as image::load would give it: on failure false, with the
    // failure's line appended to the error log now. A name not read ahead is read here.
    bool picture_for(const std::wstring& path, image& picture) const;

private:
    std::map<std::wstring, outcome> read_;
};

} // namespace quorvel
