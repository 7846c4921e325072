// What the menu command tests share: a fixture with a started main frame
// whose menu commands the tests run as clicks would.
#pragma once
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <wx/app.h>
#include <wx/filedlg.h>
#include <wx/msgdlg.h>

#include "app/menu_ids.h"
#include "app/mw_application.h"
#include "app/mw_new_project.h"
#include "app/mw_project_settings.h"
#include "app/run_file_dialog.h"
#include "board/project_file.h"
#include "canvas/mw_canvas.h"
#include "elements/image_block_list.h"
#include "elements/text_block_list.h"
#include "foundation/path_functions.h"
#include "foundation/text_encoding.h"
#include "imaging/picture_format.h"
#include "support/dialog_answers.h"
#include "support/frame_fixture.h"
#include "support/test_support.h"

namespace quorvel {
namespace testing {

class menu_commands : public frame_fixture {
protected:
    void SetUp() override { ASSERT_TRUE(start_frame()); }

    // As a click on the menu item: false when the bar has no such enabled item.
    bool run(int id) { return frame->ProcessCommand(id); }

    std::wstring title() const { return frame->GetTitle().ToStdWstring(); }
    std::wstring expected_title(int width, int height, const std::wstring& name) const
    {
        return L"Moodwall - (" + std::to_wstring(width) + L" x " + std::to_wstring(height) + L") - " + name;
    }
    std::wstring expected_title(const std::wstring& name) const
    {
        return expected_title(frame->board.board_width, frame->board.board_height, name);
    }

    // Where a file dialog should start now.
    std::wstring folder() const { return frame->dialog_folder(); }

    // A small board with one caption, saved under path through Save As.
    void save_small_board(const std::wstring& path)
    {
        frame->board.board_width = 120;
        frame->board.board_height = 90;
        frame->board.background = 0xFF102030;
        frame->insert_text(false);
        wxTEST_DIALOG(EXPECT_TRUE(run(id_save_project_as)), wxExpectModal<wxFileDialog>(wxString(path)));
        ASSERT_EQ(path, frame->project_path);
    }
};

} // namespace testing
} // namespace quorvel
