#include "board/project_file.h"

#include <cstdint>

#include "board/board_document.h"
#include "board/board_fonts.h"
#include "elements/image_block_list.h"
#include "elements/text_block_list.h"
#include "elements/user_report.h"
#include "foundation/config_document.h"
#include "foundation/path_functions.h"

namespace quorvel {

namespace {

constexpr const wchar_t* project_type = L"olma";
constexpr const wchar_t* project_version = L"1";

bool property_equals(const config_element& element, const wchar_t* name, const wchar_t* wanted)
{
    const config_property* property = element.find_property(name);
    return property && property->value == wanted;
}

bool refuse(const std::wstring& text)
{
    report_error(L"Load Error", text);
    return false;
}

} // namespace

bool save_project(const board_document& board, const std::wstring& path)
{
    config_document document;
    config_element& root = document.root;
    root.name = L"settings";
    root.property(L"type").set_string(project_type);
    root.property(L"version").set_string(project_version);
    root.property(L"width").set_int(board.board_width);
    root.property(L"height").set_int(board.board_height);
    root.property(L"background").set_int(static_cast<std::int32_t>(board.background));
    board.image_blocks->save(root);
    board.text_blocks->save(root);

    if (!document.save(path)) {
        report_error(L"Save Error", L"Unable to save project file.");
        return false;
    }
    return true;
}

bool load_project(board_document& board, const board_fonts& fonts, const std::wstring& path)
{
    board.deselect_all();

    // Looked at first, so that an enormous file is not read at all.
    if (file_size(path) > project_file_limit)
        return refuse(L"Unable to open project file (larger than " + std::to_wstring(project_file_limit >> 20) + L" MiB.)");
    config_document document;
    if (!document.load(path, project_file_limit)) {
        if (!document.refusal.empty())
            return refuse(L"Unable to open project file (" + document.refusal + L".)");
        return refuse(L"Unable to open project file.");
    }
    const config_element& root = document.root;
    if (!property_equals(root, L"type", project_type))
        return refuse(L"Unable to open project file (invalid type.)");
    if (!property_equals(root, L"version", project_version))
        return refuse(L"Unable to open project file (invalid version.)");
    if (!root.has_property(L"width") || !root.has_property(L"height") || !root.has_property(L"background"))
        return refuse(L"Unable to open project file (missing data.)");

    const std::int32_t width = root.find_property(L"width")->as_int();
    const std::int32_t height = root.find_property(L"height")->as_int();
    if (width < 0 || height < 0 || width > project_board_limit || height > project_board_limit)
        return refuse(L"Unable to open project file (board width and height must be 0 to " +
                      std::to_wstring(project_board_limit) + L".)");

    // Everything goes into a board of its own; the open one is replaced only at the end.
    board_document loaded;
    loaded.board_width = width;
    loaded.board_height = height;
    loaded.background = static_cast<std::uint32_t>(root.find_property(L"background")->as_int());
    if (!loaded.image_blocks->load(root))
        return refuse(L"Unable to load project: " + loaded.image_blocks->error_text() + L".");
    if (!loaded.text_blocks->load(root, fonts.font_table))
        return refuse(L"Unable to load project: " + loaded.text_blocks->error_text() + L".");

    board.swap(loaded);
    return true;
}

} // namespace quorvel
