// Export Final Image: the file name, the export options, and the options kept in settings.xml.
#include "app/mw_application.h"

#include "app/message_boxes.h"
#include "app/mw_export_options.h"
#include "app/run_file_dialog.h"
#include "board/board_export.h"
#include "board/export_file.h"
#include "foundation/path_functions.h"
#include "imaging/picture_format.h"
#include "platform/progress_dialog.h"

namespace quorvel {

namespace {

// <export scale="50" quality="80" remember="true" pdf_jpeg="true"/> beside <window>; older builds pass it over.
const wchar_t* const export_element = L"export";

const config_property* stored_value(const config_document& settings, const wchar_t* name)
{
    const config_element* element = settings.root.find_child(export_element);
    return element ? element->find_property(name) : nullptr;
}

} // namespace

bool mw_application::stored_export_remember() const
{
    const config_property* remember = stored_value(settings, L"remember");
    return remember && remember->as_bool();
}

export_settings mw_application::stored_export_settings() const
{
    export_settings stored;
    if (!stored_export_remember())
        return stored;
    const config_property* scale = stored_value(settings, L"scale");
    const config_property* quality = stored_value(settings, L"quality");
    const config_property* pdf_jpeg = stored_value(settings, L"pdf_jpeg");
    if (scale)
        stored.scale_percent = scale->as_int();
    if (quality)
        stored.jpeg_quality = quality->as_int();
    stored.pdf_as_jpeg = pdf_jpeg && pdf_jpeg->as_bool();
    // A hand-edited file must not open the dialog outside its limits.
    return stored.valid() ? stored : export_settings{};
}

void mw_application::store_export_settings(const export_settings& chosen, bool remember)
{
    config_element* element = settings.root.find_child(export_element);
    if (!element)
        element = &settings.root.add_child(export_element);
    element->property(L"remember").set_bool(remember);
    if (remember) {
        element->property(L"scale").set_int(chosen.scale_percent);
        element->property(L"quality").set_int(chosen.jpeg_quality);
        // Only once chosen, so settings written before are written as they were.
        if (chosen.pdf_as_jpeg || element->has_property(L"pdf_jpeg"))
            element->property(L"pdf_jpeg").set_bool(chosen.pdf_as_jpeg);
    }
    if (!settings_folder.empty() && !settings.save(settings_path))
        show_error_box(this, "Error", "Unable to save settings.  Please check read-only status.");
}

bool mw_application::ask_export_options(const std::wstring& path, export_settings& chosen)
{
    const bool jpeg = format_of_path(path) == picture_format::jpeg;
    const bool remembered = stored_export_remember();
    mw_export_options options(this, board.board_width, board.board_height, jpeg, stored_export_settings(),
                              remembered, board.dpi, is_pdf_path(path));
    if (options.ShowModal() != wxID_OK)
        return false;
    chosen = options.chosen();
    // settings.xml is written only when something is or was remembered.
    if (options.remember() || remembered)
        store_export_settings(chosen, options.remember());
    return true;
}

void mw_application::on_export_image(wxCommandEvent&)
{
    std::wstring path;
    if (!run_file_dialog(L"Export Image...", this, file_dialog_mode::save, path, export_picture_filter(),
                         dialog_folder(), export_suggestion()))
        return;
    remember_dialog_folder(path);
    // A name no format goes with fails below without asking for options it could not use.
    export_settings chosen;
    if (is_export_path(path) && !ask_export_options(path, chosen))
        return;
    std::wstring reason;
    bool written = false;
    work_progress progress;
    unplaced_export file;
    // The board is only read meanwhile: the dialog keeps every other window from changing it.
    // The file is put in place here, so that a Cancel, however late, leaves the old one.
    if (!run_with_progress(this, "Exporting Image", wxString(L"Writing " + file_name_of(path) + L"..."), progress,
                           [&] { written = export_image(board, path, chosen, &reason, &progress, &file); }))
        return;
    if (!written || !file.place(reason)) {
        wxString text = "Unable to export image.";
        // The file named, as the reason alone ("No such file or directory") says nothing of which.
        if (!reason.empty())
            text << "\n" << wxString(path) << ": " << wxString(reason);
        show_error_box(this, "Export Error", text);
        return;
    }
    // The next export offers the same kind of file.
    file_settings().property(L"export_extension").set_string(wxString(extension_of(path)).Lower().ToStdWstring());
    save_settings_now();
}

} // namespace quorvel
