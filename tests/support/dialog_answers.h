// Answers for the modal dialogs the windows open, for use in wxTEST_DIALOG.
#pragma once
#include <cstdint>

#include <wx/filedlg.h>
#include <wx/msgdlg.h>
#include <wx/string.h>

#include "app/save_changes_prompt.h"
#include "support/modal_hook.h"

namespace quorvel::testing {

// Answers a message box after checking its caption and, unless `text` is
// empty, its text.
class expect_message : public wxExpectModalBase<wxMessageDialog, expect_message> {
public:
    expect_message(const wxString& caption, const wxString& text, int answer = wxID_OK)
        : caption_(caption), text_(text), answer_(answer)
    {
    }

protected:
    int OnInvoked(wxMessageDialog* box) const override;

private:
    wxString caption_;
    wxString text_;
    int answer_;
};

// Answers the save-changes prompt with wxID_SAVE, wxID_NO or wxID_CANCEL after
// checking its caption and text.
class expect_save_prompt : public wxExpectModalBase<mw_save_changes_prompt, expect_save_prompt> {
public:
    expect_save_prompt(const wxString& text, int answer) : text_(text), answer_(answer) {}

protected:
    int OnInvoked(mw_save_changes_prompt* prompt) const override;

private:
    wxString text_;
    int answer_;
};

// Checks how a file dialog was set up (an empty wildcard or name is not
// checked; name is the file name it offers), then answers it like the stock hook.
class expect_file_dialog : public wxExpectModalBase<wxFileDialog, expect_file_dialog> {
public:
    expect_file_dialog(const wxString& title, const wxString& wildcard, const wxString& folder, long style,
                       const wxString& answer, int result = wxID_OK, const wxString& name = wxString())
        : title_(title), wildcard_(wildcard), folder_(folder), style_(style), answer_(answer), result_(result),
          name_(name)
    {
    }

protected:
    int OnInvoked(wxFileDialog* dialog) const override;

private:
    wxString title_, wildcard_, folder_;
    long style_;
    wxString answer_;
    int result_;
    wxString name_;
};

// Gives the New Project or Project Settings dialog the values a user typed
// and closes it with OK.
template <class dialog_type>
class answer_board_dialog : public wxExpectModalBase<dialog_type, answer_board_dialog<dialog_type>> {
public:
    answer_board_dialog(int width, int height, std::uint32_t colour) : width_(width), height_(height), colour_(colour)
    {
    }

protected:
    int OnInvoked(dialog_type* dialog) const override
    {
        dialog->width = width_;
        dialog->height = height_;
        dialog->colour = colour_;
        return 1;
    }

private:
    int width_, height_;
    std::uint32_t colour_;
};

// Answers a dialog of the given class with a result, as its own buttons
// would, and touches nothing in it.
template <class dialog_type>
class answer_dialog : public wxExpectModalBase<dialog_type, answer_dialog<dialog_type>> {
public:
    explicit answer_dialog(int result) : result_(result) {}

protected:
    int OnInvoked(dialog_type*) const override { return result_; }

private:
    int result_;
};

} // namespace quorvel::testing
