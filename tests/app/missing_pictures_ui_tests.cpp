// Opening a project whose pictures are not where it says: found by name, located, skipped, cancelled.
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "app/missing_pictures_dialog.h"
#include "elements/image_block.h"
#include "menu_fixture.h"
#include "support/picture_files.h"
#include "support/inserted_pictures.h"

namespace quorvel {
namespace {

using namespace quorvel::testing;
namespace fs = std::filesystem;

// Checks the paths the dialog lists, then answers it with `answer` for entry `chosen`.
class expect_missing_pictures : public wxExpectModalBase<mw_missing_pictures, expect_missing_pictures> {
public:
    // `paths` must be in the order the dialog lists them, since the two vectors are compared
    // element by element. `chosen` counts from 0 in that same list, so the default picks the first
    // entry.
    expect_missing_pictures(std::vector<std::wstring> paths, int answer, int chosen = 0)
        : paths_(std::move(paths)), answer_(answer), chosen_(chosen)
    {
    }

protected:
    // Runs in place of showing the dialog, and the value returned here becomes the result of its
    // ShowModal call. A wrong list fails the test, but the answer is still given, so the opening
    // runs on to its end.
    int OnInvoked(mw_missing_pictures* dialog) const override
    {
        EXPECT_EQ(dialog->GetTitle(), "Missing Pictures");
        EXPECT_EQ(dialog->paths(), paths_);
        // Set before returning, because the result carries just the button; which entry it applies
        // to is read from the dialog.
        dialog->chosen = chosen_;
        return answer_;
    }

private:
    std::vector<std::wstring> paths_;
    int answer_;
    int chosen_;
};

// A project in "project/" with three pictures saved from "old/"; each case moves them.
class missing_pictures : public menu_commands {
public:
    // Public because the answer lambdas call it through a `missing_pictures&`. The test class
    // derives from this one, and C++ would refuse it a protected member on an object of the base
    // type.
    std::wstring old(const char* name) const { return work.wfile(std::string("old/") + name); }

protected:
    void SetUp() override
    {
        menu_commands::SetUp();
        for (const char* folder : {"old", "project/photos", "new", "other"})
            fs::create_directories(work.file(folder));
        // Unlike the 120 x 90 of the board saved below, so width and title tell which of the two
        // projects is open.
        frame->board.board_width = 200;
        frame->board.board_height = 150;
        for (const char* name : {"a.bmp", "b.bmp", "c.bmp"}) {
            const std::wstring path = save_solid_picture(work, std::string("old/") + name, 4, 3, 0xFF336699u);
            ASSERT_TRUE(testing::insert_picture(frame->board, path, 50, 40));
        }
        // Saved while the pictures still lie in "old/", so these are the places the project file
        // names. Moving a picture afterwards is what makes it go astray.
        ASSERT_TRUE(save_project(frame->board, project()));
        written = read_bytes(work.file("project/board.moodwall"));
        // The board open before: a caption on a 120 x 90 board with a path of its own.
        frame->board.image_blocks->clear();
        // This also leaves the frame with "before.moodwall" as its project path, the state a
        // cancelled opening has to keep.
        save_small_board(work.wfile("before.moodwall"));
    }

    std::wstring project() const { return work.wfile("project/board.moodwall"); }
    // Renames instead of copying, so nothing is left in "old/" for the project to find. `to` is
    // relative to the work folder, and its directory must be one that SetUp created.
    void move(const char* name, const std::string& to) const
    {
        fs::rename(work.file(std::string("old/") + name), work.file(to));
    }
    // Gives one entry per block in block order, so index 0 is a.bmp, 1 is b.bmp and 2 is c.bmp. A
    // placeholder is reported by a fixed word instead of a path.
    std::vector<std::wstring> files() const
    {
        std::vector<std::wstring> paths;
        for (const auto& block : frame->board.image_blocks->blocks())
            paths.push_back(block->placeholder() ? L"missing" : block->file());
        return paths;
    }

    // The project file's bytes as first saved, the reference for the save at the end of the
    // skipping case.
    std::string written;
};

using expectations = std::vector<std::shared_ptr<wxModalExpectation>>;

// The cases share one fixture, so the loop puts the pictures back and reopens the earlier board
// before it moves files and opens the project under test.
TEST_F(missing_pictures, each_answer_opens_what_it_says)
{
    const std::wstring missing = L"missing";
    struct missing_case {
        const char* name;
        std::vector<std::pair<const char*, std::string>> moves;
        // A function, not a ready list, so the expectations are built when their case runs and can
        // ask the fixture for its paths.
        std::function<expectations(missing_pictures&)> answers;
        bool opened;
        // True in the cases where the user located a picture. Finding one by name beside the
        // project or skipping it leaves the board unmodified.
        bool modified;
        std::vector<std::wstring> files;  // under work, "missing" for a placeholder
    };
    const auto at = [this](const std::string& name) { return work.wfile(name); };
    const missing_case cases[] = {
        {"found by name below the project: no question",
         {{"a.bmp", "project/a.bmp"}, {"b.bmp", "project/photos/b.bmp"}, {"c.bmp", "project/c.bmp"}},
         [](missing_pictures&) { return expectations{}; }, true, false,
         {at("project/a.bmp"), at("project/photos/b.bmp"), at("project/c.bmp")}},
        {"located: the others in that folder come along",
         {{"a.bmp", "new/a.bmp"}, {"b.bmp", "other/b.bmp"}, {"c.bmp", "new/c.bmp"}},
         [at](missing_pictures& t) {
             // Entry 2 is c.bmp. Pointing it at "new/" settles a.bmp from the same folder too, so
             // the second question lists b.bmp alone, which the default entry 0 then picks.
             return expectations{
                 std::make_shared<expect_missing_pictures>(
                     std::vector<std::wstring>{t.old("a.bmp"), t.old("b.bmp"), t.old("c.bmp")}, wxID_OPEN, 2),
                 std::make_shared<wxExpectModal<wxFileDialog>>(wxString(at("new/c.bmp"))),
                 std::make_shared<expect_missing_pictures>(std::vector<std::wstring>{t.old("b.bmp")}, wxID_OPEN),
                 std::make_shared<wxExpectModal<wxFileDialog>>(wxString(at("other/b.bmp"))),
             };
         },
         true, true, {at("new/a.bmp"), at("other/b.bmp"), at("new/c.bmp")}},
        {"one located, the rest skipped",
         {{"a.bmp", "new/a.bmp"}, {"b.bmp", "other/b.bmp"}},
         [at](missing_pictures& t) {
             // c.bmp stays in "old/" and is not asked about. Entry 1 is b.bmp; its new folder
             // "other/" does not hold a.bmp, so that one is asked about again and then skipped.
             return expectations{
                 std::make_shared<expect_missing_pictures>(std::vector<std::wstring>{t.old("a.bmp"), t.old("b.bmp")},
                                                           wxID_OPEN, 1),
                 std::make_shared<wxExpectModal<wxFileDialog>>(wxString(at("other/b.bmp"))),
                 std::make_shared<expect_missing_pictures>(std::vector<std::wstring>{t.old("a.bmp")}, wxID_IGNORE),
             };
         },
         true, true, {missing, at("other/b.bmp"), at("old/c.bmp")}},
        {"skipped: placeholders, and the file is saved back as it was",
         {{"a.bmp", "new/a.bmp"}, {"c.bmp", "new/c.bmp"}},
         [at](missing_pictures& t) {
             // b.bmp was not moved, so it is absent from both questions. The second list equals
             // the first because the cancelled file dialog settled nothing.
             return expectations{
                 // Locate, then the file dialog cancelled: asked again.
                 std::make_shared<expect_missing_pictures>(std::vector<std::wstring>{t.old("a.bmp"), t.old("c.bmp")},
                                                           wxID_OPEN),
                 std::make_shared<wxExpectModal<wxFileDialog>>(wxString(), wxID_CANCEL),
                 std::make_shared<expect_missing_pictures>(std::vector<std::wstring>{t.old("a.bmp"), t.old("c.bmp")},
                                                           wxID_IGNORE),
             };
         },
         true, false, {missing, at("old/b.bmp"), missing}},
        {"a file that is no picture is reported, then cancelled: nothing opens",
         {{"a.bmp", "new/a.bmp"}},
         [at](missing_pictures& t) {
             // The unreadable file leaves a.bmp unsettled, so the same list comes up a second time
             // after the message, and cancelling that one ends the opening.
             return expectations{
                 std::make_shared<expect_missing_pictures>(std::vector<std::wstring>{t.old("a.bmp")}, wxID_OPEN),
                 std::make_shared<wxExpectModal<wxFileDialog>>(wxString(at("new/broken.bmp"))),
                 std::make_shared<expect_message>(
                     "Load Error", wxString(L"Unsupported image file: " + at("new/broken.bmp") + L".")),
                 std::make_shared<expect_missing_pictures>(std::vector<std::wstring>{t.old("a.bmp")}, wxID_CANCEL),
             };
         },
         false, false, {}},
    };
    for (const missing_case& c : cases) {
        SCOPED_TRACE(c.name);
        // SetUp ran once for the whole table, so whatever the previous case moved is first brought
        // back to "old/". The folders tried are the places the cases move pictures to.
        for (const char* name : {"a.bmp", "b.bmp", "c.bmp"})
            for (const std::string folder : {"project/", "project/photos/", "new/", "other/"})
                if (fs::exists(work.file(folder + name)))
                    fs::rename(work.file(folder + name), work.file(std::string("old/") + name));
        write_bytes(work.file("new/broken.bmp"), "no picture");
        for (const auto& [name, to] : c.moves)
            move(name, to);
        // No hook is active here, so this must ask nothing, even after a case that left the board
        // modified. "before.moodwall" has no pictures that could be lost.
        ASSERT_TRUE(frame->open_project(work.wfile("before.moodwall")));
        const std::wstring title_before = title();

        // Declared outside the hook's block so that the expectations outlive the hook that uses
        // them.
        const expectations answers = c.answers(*this);
        {
            // A dialog nobody expected is reported as a failure, which is how the first case, with
            // its empty list, proves that no question was asked.
            gtest_modal_hook hook(__FILE__, __LINE__, c.name);
            for (const auto& answer : answers)
                hook.AddExpectation(*answer);
            EXPECT_EQ(frame->open_project(project()), c.opened);
            // Catches the opposite: an expected dialog that did not come up.
            hook.CheckUnmetExpectations();
        }
        // A cancelled opening must leave path, size, caption and title of the earlier board. The
        // remaining checks concern an opened project, so the case ends here.
        if (!c.opened) {
            EXPECT_EQ(frame->project_path, work.wfile("before.moodwall"));
            EXPECT_EQ(frame->board.board_width, 120);
            EXPECT_EQ(frame->board.text_blocks->size(), 1u);
            EXPECT_EQ(title(), title_before);
            continue;
        }
        EXPECT_EQ(frame->project_path, project());
        EXPECT_EQ(files(), c.files);
        EXPECT_EQ(frame->modified(), c.modified);
        EXPECT_EQ(title(), expected_title(200, 150, c.modified ? L"board.moodwall*" : L"board.moodwall"));
        // Placeholders keep their place: all three lie where they were saved.
        for (const auto& block : frame->board.image_blocks->blocks()) {
            // The 4 x 3 picture was inserted at 50, 40: half its width to the left of 50 gives 48,
            // and a top of 39 plus the height of 3 gives 42.
            EXPECT_EQ(block->left(), 48);
            EXPECT_EQ(block->bottom(), 42);
        }
        // True for the skipping case alone, where b.bmp stayed in place. Equal bytes show that the
        // two placeholders were written with the paths and values they were read with.
        if (c.files[1] == at("old/b.bmp")) {
            ASSERT_TRUE(save_project(frame->board, project()));
            EXPECT_EQ(read_bytes(work.file("project/board.moodwall")), written);
        }
    }
}

} // namespace
} // namespace quorvel
