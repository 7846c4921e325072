#include "elements/read_ahead_pictures.h"

#include <set>
#include <utility>

#include "foundation/error_log.h"
#include "foundation/parallel_tasks.h"
#include "platform/work_progress.h"

namespace quorvel {

read_ahead_pictures read_ahead_pictures::read_files(const std::vector<std::wstring>& paths, work_progress* progress)
{
    std::vector<std::wstring> files;
    std::set<std::wstring> seen;
    for (const std::wstring& path : paths)
        if (seen.insert(path).second)
            files.push_back(path);
    if (progress)
        progress->total += static_cast<std::int64_t>(files.size());

    std::vector<outcome> read(files.size());
    std::vector<char> begun(files.size(), 0);
    run_in_parallel(
        files.size(),
        [&](std::size_t i) {
            begun[i] = 1;
            read[i].picture = image::read_file(files[i], read[i].log_entry);
            if (progress)
                ++progress->done;
        },
        progress ? &progress->stop : nullptr);

    read_ahead_pictures pictures;
    for (std::size_t i = 0; i < files.size(); ++i)
        if (begun[i])
            pictures.add(files[i], std::move(read[i]));
    return pictures;
}

void read_ahead_pictures::add(const std::wstring& path, outcome read)
{
    read_[path] = std::move(read);
}

bool read_ahead_pictures::picture_for(const std::wstring& path, image& picture) const
{
    const auto found = read_.find(path);
    if (found == read_.end())
        return picture.load(path);
    if (found->second.picture.empty()) {
        picture.clear();
        error_log::instance().append(found->second.log_entry);
        return false;
    }
    // Blocks showing one file share its words.
    picture = found->second.picture;
    return true;
}

} // namespace quorvel
