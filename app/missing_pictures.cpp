// Opening a project some of whose pictures were found nowhere.
#include "app/missing_pictures.h"

#include "app/message_boxes.h"
#include "app/missing_pictures_dialog.h"
#include "app/run_file_dialog.h"
#include "board/picture_locator.h"
#include "board/picture_search.h"
#include "board/project_file.h"
#include "foundation/path_functions.h"
#include "imaging/picture_format.h"

namespace quorvel {

// `located` is written only on the way out with true; after a Cancel it still holds whatever the
// caller put there.
bool settle_missing_pictures(wxWindow* parent, board_document& opened, const std::wstring& path,
                             const std::function<void(const std::wstring&)>& chosen, bool& located)
{
    picture_locator locator(opened);
    // The file dialog starts where the project is, then where the last picture was located.
    std::wstring folder = project_folder_of(path);
    while (!locator.missing().empty()) {
        // Rebuilt each round because locating a picture changes what is missing. Entry n here must
        // stay the locator's entry n.
        std::vector<std::wstring> paths;
        for (std::size_t n = 0; n < locator.missing().size(); ++n)
            paths.push_back(locator.stored_path(n));
        mw_missing_pictures dialog(parent, paths);
        const int answer = dialog.ShowModal();
        // Skip leaves the loop instead of returning, so pictures located in earlier rounds still
        // count below.
        if (answer == wxID_IGNORE)
            break;
        if (answer != wxID_OPEN)
            return false;
        // The cast turns a negative `chosen` into a huge number, so -1 and 7 of 3 both fall back
        // to entry 0, which the loop condition guarantees.
        const std::size_t n = static_cast<std::size_t>(dialog.chosen) < paths.size() ? dialog.chosen : 0;
        std::wstring file;
        // Cancelling the file dialog only brings the list back.
        if (!run_file_dialog(L"Locate " + picture_search::name_of(paths[n]) + L"...", parent, file_dialog_mode::open,
                             file, open_picture_filter(), folder))
            continue;
        if (chosen)
            chosen(file);
        folder = directory_of(file);
        if (!locator.locate(n, file))
            show_error_box(parent, "Load Error", wxString(replace_all(L"Unsupported image file: %s.", L"%s", file)));
    }
    located = locator.located() > 0;
    return true;
}

} // namespace quorvel
