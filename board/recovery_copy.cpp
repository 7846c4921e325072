/*
 * Wraps a board being edited in a document of its own: the root holds a type mark, the project's
 * path and the placeholder indexes, and its child is the project as `write_project` makes it.
 * Reading checks the mark, then hands that child to `read_project` along with the folder and
 * placeholders from the root. File names carry a process number, which is how `abandoned` tells
 * copies left behind from those of running programs. No state is kept between calls.
 */
#include "board/recovery_copy.h"

#include <algorithm>
#include <filesystem>
#include <sstream>
#include <system_error>

#include "board/board_document.h"
#include "board/project_file.h"
#include "elements/image_block_list.h"
#include "elements/user_report.h"
#include "foundation/config_document.h"
#include "foundation/path_functions.h"
#include "foundation/path_property.h"
#include "foundation/text_encoding.h"
#include "platform/file_queries.h"
#include "platform/processes.h"
#include "platform/user_folders.h"

namespace quorvel {

namespace {

// The file's root element is always written as "settings"; this attribute tells a copy apart.
constexpr const wchar_t* copy_type = L"moodwall_recovery";
constexpr const wchar_t* project_name = L"settings";
constexpr const char* prefix = "board-";
constexpr const char* suffix = ".moodwall-recovery";

// The process a copy's file name was made for; 0 for any other file.
int process_of(const std::string& name)
{
    const std::string head = prefix, tail = suffix;
    // `<=` also turns away a name with nothing between prefix and suffix, so `digits` is never
    // empty below.
    if (name.size() <= head.size() + tail.size() || name.compare(0, head.size(), head) != 0 ||
        name.compare(name.size() - tail.size(), tail.size(), tail) != 0)
        return 0;
    const std::string digits = name.substr(head.size(), name.size() - head.size() - tail.size());
    // Nine digits reach at most 999999999, which fits a 32-bit int, so `stoi` cannot throw;
    // "board-12.moodwall-recovery" gives 12.
    if (digits.size() > 9 || !std::all_of(digits.begin(), digits.end(), [](char c) { return c >= '0' && c <= '9'; }))
        return 0;
    return std::stoi(digits);
}

bool refuse()
{
    report_error(L"Load Error", L"Unable to open recovered board.");
    return false;
}

} // namespace

std::wstring recovery_copy::default_folder()
{
    const std::string state = platform::user_state_directory();
    return state.empty() ? std::wstring() : path_from_bytes(state + "/Moodwall/recovery/");
}

std::wstring recovery_copy::path_in(const std::wstring& folder, int process)
{
    return folder + path_from_bytes(prefix + std::to_string(process) + suffix);
}

std::vector<std::wstring> recovery_copy::abandoned(const std::wstring& folder)
{
    std::vector<std::string> names;
    for (const platform::directory_entry& entry : platform::list_directory(path_to_bytes(folder))) {
        const int process = entry.is_directory ? 0 : process_of(entry.name);
        // This program's own copy is left out, as are folders and foreign names, which came out as
        // 0.
        if (process > 0 && process != platform::current_process() && !platform::process_running(process))
            names.push_back(entry.name);
    }
    // Plain text order, not by number: process 10 comes before process 9.
    std::sort(names.begin(), names.end());
    std::vector<std::wstring> paths;
    for (const std::string& name : names)
        paths.push_back(folder + path_from_bytes(name));
    return paths;
}

bool recovery_copy::write(const board_document& board, const std::wstring& project_path, const std::wstring& file)
{
    std::error_code ignored;
    // An error here is not reported by itself; the caller learns the outcome from the save at the
    // end.
    std::filesystem::create_directories(std::filesystem::path(path_to_bytes(directory_of(file))), ignored);

    config_document document;
    config_element& root = document.root;
    root.property(L"type").set_string(copy_type);
    store_path(root, L"project_path", project_path);
    std::wostringstream placeholders;
    const auto& blocks = board.image_blocks->blocks();
    // Blocks 0 and 3 give "0 3", and a board without placeholders gives "". The indexes fit only
    // while the blocks are read back in this same order.
    for (std::size_t i = 0; i < blocks.size(); ++i)
        if (blocks[i]->placeholder())
            placeholders << (placeholders.tellp() > 0 ? L" " : L"") << i;
    root.property(L"placeholders").set_string(placeholders.str());
    // Relative paths as the project's own save would write them.
    write_project(board, project_path.empty() ? std::wstring() : project_folder_of(project_path),
                  root.add_child(project_name));
    return document.save(file);
}

bool recovery_copy::read(const std::wstring& file, const board_fonts& fonts, board_document& board,
                         std::wstring& project_path)
{
    config_document document;
    const config_property* type = nullptr;
    // `type` is set only after the load succeeds, so the order of these tests matters.
    if (!document.load(file, project_file_limit) || !(type = document.root.find_property(L"type")) ||
        type->value != copy_type)
        return refuse();
    const config_element* project = nullptr;
    for (std::size_t i = 0; i < document.root.child_count() && !project; ++i)
        if (document.root.child_at(i).name == project_name)
            project = &document.root.child_at(i);
    if (!project)
        return refuse();

    const std::wstring stored = stored_path(document.root, L"project_path");
    project_reading reading;
    reading.folder = stored.empty() ? std::wstring() : project_folder_of(stored);
    // Refusing over one missing picture would lose the whole recovered board.
    reading.missing = missing_pictures::kept;
    const config_property* listed = document.root.find_property(L"placeholders");
    std::wistringstream indexes(listed ? listed->value : std::wstring());
    // Stops at the end or at the first thing that is not a number. An index beyond the last block
    // matches none and does no harm.
    for (std::size_t index = 0; indexes >> index;)
        reading.placeholders.push_back(index);
    // `read_project` has already shown its own message, so `refuse` here would show a second one.
    if (!read_project(*project, fonts, reading, board))
        return false;
    // Set last, so a failed read leaves the caller's path as it was.
    project_path = stored;
    return true;
}

void recovery_copy::remove(const std::wstring& file)
{
    // Taking an error code keeps `remove` from throwing on a file system error; a copy that is
    // already gone is no error.
    std::error_code ignored;
    std::filesystem::remove(std::filesystem::path(path_to_bytes(file)), ignored);
}

} // namespace quorvel
