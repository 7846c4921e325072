/*
 * Compares each dialog with the values stored at construction and returns the stored answer; a
 * mismatch is recorded without stopping the handler, so the dialog is still answered.
 */
#include "support/dialog_answers.h"

#include <gtest/gtest.h>

namespace quorvel::testing {
namespace {

// "/a/" and "/a" name the same folder.
wxString without_final_slash(wxString folder)
{
    // A lone "/" stays, or the root would become an empty name.
    while (folder.length() > 1 && folder.EndsWith("/"))
        folder.RemoveLast();
    return folder;
}

} // namespace

int expect_message::OnInvoked(wxMessageDialog* box) const
{
    EXPECT_EQ(caption_.ToStdWstring(), box->GetCaption().ToStdWstring());
    if (!text_.empty()) {
        EXPECT_EQ(text_.ToStdWstring(), box->GetMessage().ToStdWstring());
    }
    return answer_;
}

int expect_save_prompt::OnInvoked(mw_save_changes_prompt* prompt) const
{
    EXPECT_EQ("Save Changes?", prompt->GetTitle());
    EXPECT_EQ(text_.ToStdWstring(), prompt->text().ToStdWstring());
    return answer_;
}

int expect_file_dialog::OnInvoked(wxFileDialog* dialog) const
{
    EXPECT_EQ(title_, dialog->GetMessage());
    if (!wildcard_.empty()) {
        EXPECT_EQ(wildcard_, dialog->GetWildcard());
    }
    EXPECT_EQ(without_final_slash(folder_), without_final_slash(dialog->GetDirectory()));
    if (!name_.empty()) {
        EXPECT_EQ(name_, dialog->GetFilename());
    }
    // Other window style bits are masked off, so only these four flags have to match.
    EXPECT_EQ(style_, dialog->GetWindowStyle() & (wxFD_OPEN | wxFD_SAVE | wxFD_FILE_MUST_EXIST |
                                                  wxFD_OVERWRITE_PROMPT));
    // The path is filled in for OK only; any other result leaves the dialog's path alone.
    if (result_ == wxID_OK)
        dialog->SetPath(answer_);
    return result_;
}

} // namespace quorvel::testing
