// What the menu command tests share: answers for the dialogs the commands
// open, and a fixture with a started main frame.
#pragma once
#include <cstdlib>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <wx/app.h>
#include <wx/filedlg.h>
#include <wx/msgdlg.h>
#include <wx/weakref.h>

// A dialog nobody expected fails the test and is cancelled instead of
// waiting for a user who isn't there.
#define wxTEST_DIALOG_HOOK_CLASS gtest_modal_hook
#include <wx/testing.h>

#include "app/menu_ids.h"
#include "app/mw_application.h"
#include "app/mw_new_project.h"
#include "app/mw_project_settings.h"
#include "app/run_file_dialog.h"
#include "board/mw_canvas.h"
#include "elements/image_block_list.h"
#include "elements/text_block_list.h"
#include "foundation/path_functions.h"
#include "foundation/text_encoding.h"
#include "support/test_support.h"

class gtest_modal_hook : public wxTestingModalHook {
public:
    gtest_modal_hook(const char* file, int line, const char* func) : wxTestingModalHook(file, line, func) {}

protected:
    int Enter(wxDialog* dialog) override
    {
        const int result = wxTestingModalHook::Enter(dialog);
        return result == wxID_NONE ? wxID_CANCEL : result;
    }
    void ReportFailure(const wxString& message) override { ADD_FAILURE() << message.utf8_str(); }
};

namespace quorvel {
namespace testing {

// Answers a message box after checking its caption and, when given, its text.
class expect_message : public wxExpectModalBase<wxMessageDialog, expect_message> {
public:
    expect_message(const wxString& caption, const wxString& text, int answer)
        : caption_(caption), text_(text), answer_(answer)
    {
    }

protected:
    int OnInvoked(wxMessageDialog* box) const override
    {
        EXPECT_EQ(caption_.ToStdWstring(), box->GetCaption().ToStdWstring());
        if (!text_.empty()) {
            EXPECT_EQ(text_.ToStdWstring(), box->GetMessage().ToStdWstring());
        }
        return answer_;
    }

private:
    wxString caption_;
    wxString text_;
    int answer_;
};

inline wxString without_final_slash(wxString folder)
{
    while (folder.length() > 1 && folder.EndsWith("/"))
        folder.RemoveLast();
    return folder;
}

// Checks how a file dialog was set up (an empty wildcard is not checked),
// then answers it like the stock hook.
class expect_file_dialog : public wxExpectModalBase<wxFileDialog, expect_file_dialog> {
public:
    expect_file_dialog(const wxString& title, const wxString& wildcard, const wxString& folder, long style,
                       const wxString& answer, int result = wxID_OK)
        : title_(title), wildcard_(wildcard), folder_(folder), style_(style), answer_(answer), result_(result)
    {
    }

protected:
    int OnInvoked(wxFileDialog* dialog) const override
    {
        EXPECT_EQ(title_, dialog->GetMessage());
        if (!wildcard_.empty()) {
            EXPECT_EQ(wildcard_, dialog->GetWildcard());
        }
        EXPECT_EQ(without_final_slash(folder_), without_final_slash(dialog->GetDirectory()));
        EXPECT_EQ(style_, dialog->GetWindowStyle() & (wxFD_OPEN | wxFD_SAVE | wxFD_FILE_MUST_EXIST |
                                                      wxFD_OVERWRITE_PROMPT));
        if (result_ == wxID_OK)
            dialog->SetPath(answer_);
        return result_;
    }

private:
    wxString title_, wildcard_, folder_;
    long style_;
    wxString answer_;
    int result_;
};

// Gives the New Project or Project Settings dialog the values a user typed.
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

// Answers a dialog of the given class with a result, as its own buttons would.
template <class dialog_type>
class answer_dialog : public wxExpectModalBase<dialog_type, answer_dialog<dialog_type>> {
public:
    explicit answer_dialog(int result) : result_(result) {}

protected:
    int OnInvoked(dialog_type*) const override { return result_; }

private:
    int result_;
};

// Collects the About box's texts.
class menu_commands : public ::testing::Test {
protected:
    void SetUp() override
    {
        previous_config_ = std::getenv("XDG_CONFIG_HOME") ? std::getenv("XDG_CONFIG_HOME") : "";
        ::setenv("XDG_CONFIG_HOME", config_.path().c_str(), 1);
        frame_ = new mw_application();
        tracked_ = frame_;
        ASSERT_TRUE(frame_->initialise());
    }

    void TearDown() override
    {
        if (tracked_ && !wxPendingDelete.Member(tracked_.get()))
            delete tracked_.get();
        wxTheApp->ProcessPendingEvents();
        ::setenv("XDG_CONFIG_HOME", previous_config_.c_str(), 1);
    }

    // As a click on the menu item: false when the bar has no such enabled item.
    bool run(int id) { return frame_->ProcessCommand(id); }

    std::wstring title() const { return frame_->GetTitle().ToStdWstring(); }
    std::wstring expected_title(int width, int height, const std::wstring& name) const
    {
        return L"Moodwall - (" + std::to_wstring(width) + L" x " + std::to_wstring(height) + L") - " + name;
    }
    std::wstring expected_title(const std::wstring& name) const
    {
        return expected_title(frame_->canvas->board_width, frame_->canvas->board_height, name);
    }

    std::wstring folder() const { return frame_->program_folder; }
    bool frame_closed() const { return !tracked_ || wxPendingDelete.Member(tracked_.get()); }

    // A small board with one caption, saved under path through Save As.
    void save_small_board(const std::wstring& path)
    {
        frame_->canvas->board_width = 120;
        frame_->canvas->board_height = 90;
        frame_->canvas->background = 0xFF102030;
        frame_->canvas->insert_text(false);
        wxTEST_DIALOG(EXPECT_TRUE(run(id_save_project_as)), wxExpectModal<wxFileDialog>(wxString(path)));
        ASSERT_EQ(path, frame_->project_path);
    }

    temp_folder config_;
    temp_folder work_;
    mw_application* frame_ = nullptr;
    wxWeakRef<mw_application> tracked_;

private:
    std::string previous_config_;
};

} // namespace testing
} // namespace quorvel
