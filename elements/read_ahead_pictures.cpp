/*
 * Decodes a batch of pictures in parallel, then hands them out one request at a time. read_files
 * drops duplicates by key, lets each task fill its own slot, and moves the slots into the map
 * afterwards; picture_for looks up the same kind of key and reads the file on the spot when
 * nothing is found. The detail shapes the keys, so it is kept with the map and governs later
 * lookups too.
 */
#include "elements/read_ahead_pictures.h"

#include <set>
#include <utility>

#include "foundation/error_log.h"
#include "foundation/parallel_tasks.h"
#include "platform/work_progress.h"

namespace quorvel {

read_ahead_pictures::key read_ahead_pictures::key_of(const picture_request& request, picture_detail detail)
{
    if (detail == picture_detail::whole)
        return {request.path, 0, 0};
    if (!request.placement)
        return {request.path, -1, -1};
    const picture_sides& sides = *request.placement;
    // A side of 0 or less asks for the whole picture, which also keeps -1 free to mean no
    // placement.
    if (sides.width <= 0 || sides.height <= 0)
        return {request.path, 0, 0};
    return {request.path, sides.width, sides.height};
}

display_size read_ahead_pictures::cover_of(const picture_request& request, picture_detail detail)
{
    const key sides = key_of(request, detail);
    // The sides to cover then depend on the file's own, hence a function rather than a fixed size.
    if (std::get<1>(sides) < 0)
        return [](const picture_sides& whole) { return image_block::placed_size(whole); };
    const picture_sides cover{std::get<1>(sides), std::get<2>(sides)};
    return [cover](const picture_sides&) { return cover; };
}

read_ahead_pictures read_ahead_pictures::read_files(const std::vector<picture_request>& requests,
                                                    work_progress* progress, picture_detail detail)
{
    std::vector<picture_request> files;
    std::set<key> seen;
    for (const picture_request& request : requests)
        if (seen.insert(key_of(request, detail)).second)
            files.push_back(request);
    if (progress)
        progress->total += static_cast<std::int64_t>(files.size());

    std::vector<outcome> read(files.size());
    // char rather than bool: vector<bool> packs its flags together, and tasks setting neighbouring
    // ones would race.
    std::vector<char> begun(files.size(), 0);
    run_in_parallel(
        files.size(),
        [&](std::size_t i) {
            // Set before the read, so a picture that fails still counts as begun and its failure
            // is kept.
            begun[i] = 1;
            read[i].picture =
                read_for_display(files[i].path, cover_of(files[i], detail), read[i].log_entry, &read[i].reason);
            if (progress)
                ++progress->done;
        },
        progress ? &progress->stop : nullptr);

    read_ahead_pictures pictures;
    // add builds its keys from detail_, so this must come before the loop.
    pictures.detail_ = detail;
    // A slot not begun looks just like a failure with an empty log line; leaving it out makes
    // picture_for read the file instead.
    for (std::size_t i = 0; i < files.size(); ++i)
        if (begun[i])
            pictures.add(files[i], std::move(read[i]));
    return pictures;
}

read_ahead_pictures read_ahead_pictures::read_files(const std::vector<std::wstring>& paths, work_progress* progress)
{
    std::vector<picture_request> requests;
    for (const std::wstring& path : paths)
        requests.push_back({path, std::nullopt});
    return read_files(requests, progress);
}

bool read_ahead_pictures::read_one(const picture_request& request, display_picture& picture, picture_detail detail,
                                   std::wstring* reason)
{
    std::wstring log_entry;
    picture = read_for_display(request.path, cover_of(request, detail), log_entry, reason);
    if (!picture.picture.empty())
        return true;
    error_log::instance().append(log_entry);
    return false;
}

void read_ahead_pictures::add(const picture_request& request, outcome read)
{
    read_[key_of(request, detail_)] = std::move(read);
}

// A miss is not stored, so asking again reads the file again; a stored failure is logged at each
// lookup.
bool read_ahead_pictures::picture_for(const picture_request& request, display_picture& picture,
                                      std::wstring* reason) const
{
    const auto found = read_.find(key_of(request, detail_));
    if (found == read_.end())
        return read_one(request, picture, detail_, reason);
    if (found->second.picture.picture.empty()) {
        picture = display_picture();
        if (reason)
            *reason = found->second.reason;
        error_log::instance().append(found->second.log_entry);
        return false;
    }
    // Blocks showing one file share its words.
    picture = found->second.picture;
    return true;
}

bool read_ahead_pictures::picture_for(const std::wstring& path, image& picture) const
{
    display_picture shown;
    const bool read = picture_for({path, std::nullopt}, shown);
    picture = std::move(shown.picture);
    return read;
}

} // namespace quorvel
