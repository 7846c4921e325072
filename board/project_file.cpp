#include "board/project_file.h"

#include <algorithm>
#include <cstdint>
#include <filesystem>

#include "board/board_document.h"
#include "board/board_fonts.h"
#include "board/picture_search.h"
#include "elements/image_block_list.h"
#include "elements/read_ahead_pictures.h"
#include "elements/text_block_list.h"
#include "elements/user_report.h"
#include "foundation/config_document.h"
#include "foundation/path_functions.h"
#include "foundation/path_property.h"
#include "foundation/text_encoding.h"
#include "platform/file_replacement.h"
#include "platform/work_progress.h"

namespace quorvel {

namespace {

constexpr const wchar_t* project_type = L"olma";
constexpr const wchar_t* project_version = L"1";
constexpr const wchar_t* relative_name = L"relative_filename";

bool property_equals(const config_element& element, const wchar_t* name, const wchar_t* wanted)
{
    const config_property* property = element.find_property(name);
    return property && property->value == wanted;
}

project_outcome refused(const std::wstring& text)
{
    project_outcome outcome;
    outcome.error = text;
    return outcome;
}

// Why a project file could not be read, as far as the file system tells; the rest is its text.
std::wstring unread_reason(const std::wstring& path)
{
    std::error_code error;
    const std::filesystem::file_status status = std::filesystem::status(path_to_bytes(path), error);
    if (status.type() == std::filesystem::file_type::not_found)
        return L"no such file";
    if (status.type() == std::filesystem::file_type::directory)
        return L"a folder, not a file";
    if (status.type() != std::filesystem::file_type::regular)
        return L"not a regular file";
    return L"not a well-formed project file";
}

// As the C conversion reads it: white space, a sign, then at least one digit.
bool starts_with_a_number(const std::wstring& text)
{
    std::size_t at = 0;
    while (at < text.size() && (text[at] == L' ' || (text[at] >= L'\t' && text[at] <= L'\r')))
        ++at;
    if (at < text.size() && (text[at] == L'+' || text[at] == L'-'))
        ++at;
    return at < text.size() && text[at] >= L'0' && text[at] <= L'9';
}

// A message's text ends in one full stop, whether or not the part it ends with has its own.
std::wstring ended(const std::wstring& text)
{
    return !text.empty() && text.back() == L'.' ? text : text + L".";
}

bool reported(const project_outcome& outcome)
{
    if (!outcome.error.empty())
        report_error(L"Load Error", outcome.error);
    return outcome.read;
}

// The image block elements of a root, in the order the image list read them.
std::vector<const config_element*> image_elements(const config_element& root)
{
    std::vector<const config_element*> elements;
    for (std::size_t i = 0; i < root.child_count(); ++i)
        if (property_equals(root.child_at(i), L"type", L"image_block"))
            elements.push_back(&root.child_at(i));
    return elements;
}

// Each picture looked for, then all of them decoded at once, then loaded in file order, so
// that the messages and the first error are those of loading one after another. A picture
// found nowhere, or found but unreadable, refuses the project or leaves a placeholder, as
// the reading asks.
project_outcome load_pictures(const config_element& root, const project_reading& reading, image_block_list& blocks)
{
    const std::vector<const config_element*> elements = image_elements(root);
    const std::size_t count = std::min(elements.size(), blocks.size());
    const auto known_placeholder = [&reading](std::size_t index) {
        return std::find(reading.placeholders.begin(), reading.placeholders.end(), index) != reading.placeholders.end();
    };

    picture_search search(reading.folder);
    std::vector<std::wstring> found(count);
    for (std::size_t i = 0; i < count; ++i)
        if (!known_placeholder(i))
            found[i] = search.find(blocks.blocks()[i]->file(), stored_path(*elements[i], relative_name));

    // Each read to cover its block's placement, so a large JPEG shown small decodes small.
    std::vector<picture_request> files;
    for (std::size_t i = 0; i < count; ++i)
        if (!found[i].empty())
            files.push_back({found[i], picture_sides{blocks.blocks()[i]->width(), blocks.blocks()[i]->height()}});
    const read_ahead_pictures ahead = read_ahead_pictures::read_files(files, reading.progress, reading.pictures);
    if (reading.progress && reading.progress->stopped())
        return project_outcome();

    for (std::size_t i = 0; i < count; ++i) {
        image_block& block = *blocks.blocks()[i];
        if (!found[i].empty() && block.load_picture(found[i], &ahead))
            continue;
        if (reading.missing == missing_pictures::refused) {
            const std::wstring reason = found[i].empty() ? L"The file was not found." : block.error_text();
            return refused(L"Unable to load project: Unable to load file: " + block.file() +
                           (reason.empty() ? L"." : L": " + ended(reason)));
        }
        block.become_placeholder(*elements[i]);
    }
    project_outcome outcome;
    outcome.read = true;
    return outcome;
}

// The image blocks' elements start at child `first`. A placeholder keeps the element it
// was read from, its relative path included.
void store_relative_paths(const board_document& board, const std::wstring& folder, std::size_t first,
                          config_element& root)
{
    const auto& blocks = board.image_blocks->blocks();
    for (std::size_t i = 0; i < blocks.size() && first + i < root.child_count(); ++i) {
        if (blocks[i]->placeholder())
            continue;
        const std::wstring relative = path_below(folder, blocks[i]->file());
        if (!relative.empty())
            store_path(root.child_at(first + i), relative_name, relative);
    }
}

// The board's resolution when the root gives one as a plain number in range, else none.
std::int32_t board_dpi(const config_element& root)
{
    const config_property* property = root.find_property(L"dpi");
    if (!property || property->value.empty() || property->value.size() > 5)
        return 0;
    std::int32_t dpi = 0;
    for (const wchar_t c : property->value) {
        if (c < L'0' || c > L'9')
            return 0;
        dpi = dpi * 10 + (c - L'0');
    }
    return dpi >= 1 && dpi <= project_dpi_limit ? dpi : 0;
}

} // namespace

std::wstring project_folder_of(const std::wstring& path)
{
    return directory_of(absolute_path(path));
}

void write_project(const board_document& board, const std::wstring& folder, config_element& root)
{
    root.name = L"settings";
    root.property(L"type").set_string(project_type);
    root.property(L"version").set_string(project_version);
    root.property(L"width").set_int(board.board_width);
    root.property(L"height").set_int(board.board_height);
    root.property(L"background").set_int(static_cast<std::int32_t>(board.background));
    // Only a board with a resolution says so, so older boards are written as they were.
    if (board.dpi > 0)
        root.property(L"dpi").set_int(board.dpi);
    const std::size_t first = root.child_count();
    board.image_blocks->save(root);
    store_relative_paths(board, folder, first, root);
    board.text_blocks->save(root);
}

bool save_project(const board_document& board, const std::wstring& path)
{
    config_document document;
    write_project(board, project_folder_of(path), document.root);
    if (!document.save(path)) {
        report_error(L"Save Error", L"Unable to save project file " + path + L" (" + document.save_failure + L".)");
        return false;
    }
    return true;
}

bool load_project(board_document& board, const board_fonts& fonts, const std::wstring& path, missing_pictures missing,
                  picture_detail pictures)
{
    project_reading reading;
    reading.missing = missing;
    reading.pictures = pictures;
    return reported(read_project_file(board, fonts, path, reading));
}

project_outcome read_project_file(board_document& board, const board_fonts& fonts, const std::wstring& path,
                                  project_reading reading)
{
    // Looked at first, so that an enormous file is not read at all.
    if (file_size(path) > project_file_limit)
        return refused(L"Unable to open project file (larger than " + std::to_wstring(project_file_limit >> 20) +
                       L" MiB.)");
    // A save of this project that was killed left its half-written copy beside it.
    platform::remove_stale_temporaries(path_to_bytes(absolute_path(path)));
    config_document document;
    if (!document.load(path, project_file_limit)) {
        if (!document.refusal.empty())
            return refused(L"Unable to open project file (" + document.refusal + L".)");
        return refused(L"Unable to open project file " + path + L" (" + unread_reason(path) + L".)");
    }
    reading.folder = project_folder_of(path);
    return read_project_root(document.root, fonts, reading, board);
}

bool read_project(const config_element& root, const board_fonts& fonts, const project_reading& reading,
                  board_document& board)
{
    return reported(read_project_root(root, fonts, reading, board));
}

project_outcome read_project_root(const config_element& root, const board_fonts& fonts,
                                  const project_reading& reading, board_document& board)
{
    if (!property_equals(root, L"type", project_type))
        return refused(L"Unable to open project file (invalid type.)");
    if (!property_equals(root, L"version", project_version))
        return refused(L"Unable to open project file (invalid version.)");
    if (!root.has_property(L"width") || !root.has_property(L"height") || !root.has_property(L"background"))
        return refused(L"Unable to open project file (missing data.)");

    // A board with no pixels (or a side that is no number at all) cannot be shown or
    // exported: refused here, naming the side, rather than failing later without a word.
    for (const wchar_t* side : {L"width", L"height"}) {
        const config_property& value = *root.find_property(side);
        const std::int32_t number = value.as_int();
        if (!starts_with_a_number(value.value) || number < 1 || number > project_board_limit)
            return refused(L"Unable to open project file (" + std::wstring(side) + L" \"" + value.value +
                           L"\" is not a whole number from 1 to " + std::to_wstring(project_board_limit) + L".)");
    }
    const std::int32_t width = root.find_property(L"width")->as_int();
    const std::int32_t height = root.find_property(L"height")->as_int();

    // Everything goes into a board of its own; the open one is replaced only at the end.
    board_document loaded;
    loaded.board_width = width;
    loaded.board_height = height;
    loaded.background = static_cast<std::uint32_t>(root.find_property(L"background")->as_int());
    loaded.dpi = board_dpi(root);
    if (!loaded.image_blocks->load(root))
        return refused(L"Unable to load project: " + ended(loaded.image_blocks->error_text()));
    if (!loaded.text_blocks->load(root, fonts.font_table))
        return refused(L"Unable to load project: " + ended(loaded.text_blocks->error_text()));
    const project_outcome pictures = load_pictures(root, reading, *loaded.image_blocks);
    if (!pictures.read)
        return pictures;

    board.swap(loaded);
    return pictures;
}

} // namespace quorvel
