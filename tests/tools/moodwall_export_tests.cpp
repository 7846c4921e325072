// Runs the built moodwall-export program and checks it against the application's own code.
#include <sys/wait.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "board/board_export.h"
#include "board/project_file.h"
#include "board/project_fixture.h"
#include "foundation/text_encoding.h"
#include "imaging/image.h"

namespace quorvel::testing {
namespace {

// The tests start the exporter through the shell, collect its exit code and output in a
// run_result, and compare its pictures with ones exported in this process or worked out by hand.
// SetUp must first put fonts and pictures into the shared folder, because the projects refer to
// them by path. decoded turns a picture file into a list of words, so one comparison covers size
// and pixels. run reuses the same two output files, reading them back before it returns. An exit
// code of -1 means the command did not end normally.
struct run_result {
    int exit_code = -1;
    std::string out;
    std::string err;
};

// Single quotes stop the shell from interpreting the text. A quote inside closes the string, adds
// an escaped quote and reopens it, so it's becomes 'it'\''s'. Empty text becomes '', which still
// reaches the program as an argument.
std::string quoted(const std::string& text)
{
    std::string out = "'";
    for (char c : text)
        out += c == '\'' ? std::string("'\\''") : std::string(1, c);
    return out + "'";
}

// GoogleTest makes a new fixture object for each test, so files written by one test are not seen
// by the next.
class moodwall_export_test : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The font files must exist before fonts.load reads them. If loading fails, the assertion
        // ends SetUp and GoogleTest does not run the test body.
        write_board_fonts(folder);
        write_pictures(folder);
        std::wstring error;
        ASSERT_TRUE(fonts.load(from_utf8(folder.path() + "/"), error));
    }

    // Runs the exporter with the arguments, in `directory` (the build folder by default). Its
    // own font folder is data_home's, and the system's hold none, whoever runs the tests.
    run_result run(const std::vector<std::string>& arguments, const std::string& directory = MW_BINARY_DIR) const
    {
        // cd and env act in the shell that system starts, so the test process keeps its own folder
        // and environment. The && stops the exporter from running if cd fails.
        std::string command = "cd " + quoted(directory) + " && env XDG_DATA_HOME=" + quoted(data_home.path()) +
                              " XDG_DATA_DIRS=" + quoted(data_home.file("none")) + " " +
                              quoted(std::string(MW_BINARY_DIR) + "/moodwall-export");
        for (const std::string& argument : arguments)
            command += " " + quoted(argument);
        // The redirections belong to the exporter command alone, as the last one in the && list.
        command += " >" + quoted(folder.file("out.txt")) + " 2>" + quoted(folder.file("err.txt"));
        const int status = std::system(command.c_str());
        run_result result;
        // system returns a wait status and not an exit code, with -1 when no child could be made.
        // WIFEXITED has to hold before WEXITSTATUS is read.
        if (status != -1 && WIFEXITED(status))
            result.exit_code = WEXITSTATUS(status);
        result.out = read_bytes(folder.file("out.txt"));
        result.err = read_bytes(folder.file("err.txt"));
        return result;
    }

    // A project with pictures under every mask and captions in two fonts.
    std::string write_project(const std::string& name)
    {
        // fill_board takes its pictures from folder, so the saved project is usable only while
        // this fixture's files are there.
        board_document board;
        fill_board(board, fonts, folder);
        board.image_blocks->blocks()[1]->set_mask_type(mask_kind::radial);
        board.image_blocks->blocks()[1]->set_placement(150, 60, 170, 110);
        board.text_blocks->blocks()[0]->visible = true;
        EXPECT_TRUE(save_project(board, folder.wfile(name)));
        return folder.file(name);
    }

    // The application's export of the same project: read and written in this process.
    std::vector<std::uint32_t> application_export(const std::string& project, const std::string& output)
    {
        // The board is loaded afresh from the saved file, so both sides of a comparison start from
        // the same bytes on disk.
        board_document board;
        EXPECT_TRUE(load_project(board, fonts, from_utf8(project)));
        EXPECT_TRUE(export_image(board, from_utf8(output)));
        return decoded(output);
    }

    // The result is width, height, then the pixels row by row, so pixel (x, y) is at 2 + y * width
    // + x. An unreadable picture gives an empty list.
    static std::vector<std::uint32_t> decoded(const std::string& path)
    {
        image picture;
        if (!picture.load(from_utf8(path)))
            return {};
        std::vector<std::uint32_t> words{std::uint32_t(picture.width()), std::uint32_t(picture.height())};
        // Widening the width first makes the product a size_t and not an int.
        words.insert(words.end(), picture.words(), picture.words() + std::size_t(picture.width()) * picture.height());
        return words;
    }

    temp_folder folder;
    // XDG_DATA_HOME points here. It holds no fonts unless a test adds some, so a font installed by
    // whoever runs the tests cannot change a result.
    temp_folder data_home;
    board_fonts fonts;
};

TEST_F(moodwall_export_test, renders_what_the_application_exports)
{
    const std::string project = write_project("board.moodwall");
    // Both formats store pixels without loss, so the two pictures can be compared exactly.
    for (const char* extension : {".png", ".bmp"}) {
        SCOPED_TRACE(extension);
        const std::string tool_output = folder.file(std::string("tool") + extension);
        const run_result result = run({project, tool_output, "--fonts", folder.path()});
        EXPECT_EQ(result.exit_code, 0);
        EXPECT_EQ(result.out, "");
        EXPECT_EQ(result.err, "");

        const std::vector<std::uint32_t> expected = application_export(project, folder.file(std::string("app") + extension));
        const std::vector<std::uint32_t> actual = decoded(tool_output);
        // Two unreadable pictures would both decode to empty lists and compare equal, so the size
        // is asserted first: 640 * 480 + 2 = 307,202 words.
        ASSERT_EQ(actual.size(), std::size_t(640) * 480 + 2);
        EXPECT_TRUE(actual == expected);
        // The board is not blank: background, a blended picture and a caption all show.
        EXPECT_EQ(actual[2] & 0xFFFFFFu, 0x102030u);
        // Index 2 is the top left pixel, which shows plain background. 2 + 80 * 640 + 140 = 51,342
        // is the pixel at x 140, y 80, where something must have been drawn.
        EXPECT_NE(actual[2 + 80 * 640 + 140], actual[2]);
    }
}

TEST_F(moodwall_export_test, a_hidden_picture_stays_hidden_through_save_open_and_the_exporter)
{
    // The board as the application holds it: the second picture hidden where it would show.
    board_document board;
    fill_board(board, fonts, folder);
    // The reference stays tied to this board, so the end of the test can show the same picture
    // again without reloading anything.
    image_block& hidden = *board.image_blocks->blocks()[1];
    hidden.set_placement(150, 60, 170, 110);
    // The test rests on fill_board leaving this picture hidden. If that changed, the comparisons
    // below would no longer be about hiding.
    ASSERT_FALSE(hidden.is_visible());
    ASSERT_TRUE(export_image(board, folder.wfile("app.png")));
    ASSERT_TRUE(save_project(board, folder.wfile("hidden.moodwall")));

    const run_result result = run({folder.file("hidden.moodwall"), folder.file("tool.png"), "--fonts", folder.path()});
    EXPECT_EQ(result.exit_code, 0);
    EXPECT_EQ(result.err, "");
    EXPECT_TRUE(decoded(folder.file("tool.png")) == decoded(folder.file("app.png")));

    // Equal pixels alone would not show that the flag itself was stored, so the reopened board is
    // asked directly.
    board_document reopened;
    ASSERT_TRUE(load_project(reopened, fonts, folder.wfile("hidden.moodwall")));
    EXPECT_FALSE(reopened.image_blocks->blocks()[1]->is_visible());
    EXPECT_TRUE(application_export(folder.file("hidden.moodwall"), folder.file("again.png")) ==
                decoded(folder.file("app.png")));

    // Shown, the picture changes the export: the comparisons above could fail.
    hidden.set_visible(true);
    ASSERT_TRUE(export_image(board, folder.wfile("shown.png")));
    // Exactly one thing has changed since app.png was written, so a difference here proves that
    // the picture lies where it can be seen.
    EXPECT_FALSE(decoded(folder.file("shown.png")) == decoded(folder.file("app.png")));
}

// The expectation is worked out here, not by the export code the tool itself runs: a
// 12 x 8 board, an unmasked 4 x 2 picture and one 3 x 3 glyph in the test font's yellow.
TEST_F(moodwall_export_test, draws_the_project_pixel_for_pixel)
{
    write_bytes(folder.file("blue.bmp"), solid_bmp(4, 2, 0x336699));
    // The background is a signed 32-bit number: -15720400 is 0xFF102030, so its low 24 bits are
    // the 0x102030 expected below.
    write_bytes(folder.file("small.moodwall"),
                "<settings type=\"olma\" version=\"1\" width=\"12\" height=\"8\" background=\"-15720400\">"
                "<block type=\"image_block\" filename=\"" + folder.file("blue.bmp") + "\" placement_left=\"2\""
                " placement_right=\"6\" placement_top=\"1\" placement_bottom=\"3\" mask_type=\"0\""
                " mask_scale=\"0\" distance_scale=\"0\"/>"
                "<block type=\"text_block\" x=\"8\" y=\"3\" text=\"A\" visible=\"true\" font=\"Venus\""
                " font_size=\"24\" font_r=\"1\" font_g=\"1\" font_b=\"1\" transparency=\"1\" shadow=\"0\"/>"
                "</settings>");
    const run_result result = run({folder.file("small.moodwall"), folder.file("small.png"), "--fonts", folder.path()});
    ASSERT_EQ(result.exit_code, 0) << result.err;
    const std::vector<std::uint32_t> words = decoded(folder.file("small.png"));
    // 12 * 8 pixels and the two size words make 98. The loop below indexes without checks and
    // relies on this assertion.
    ASSERT_EQ(words.size(), std::size_t(12) * 8 + 2);
    ASSERT_EQ(words[0], 12u);
    ASSERT_EQ(words[1], 8u);
    int glyph_pixels = 0;
    for (int y = 0; y < 8; ++y)
        for (int x = 0; x < 12; ++x) {
            // Pixel (8, 3), for example, is at 2 + 3 * 12 + 8 = 46. The mask drops the top byte,
            // so only the colour is compared.
            const std::uint32_t rgb = words[2 + std::size_t(y) * 12 + std::size_t(x)] & 0xFFFFFFu;
            SCOPED_TRACE(std::to_string(x) + "," + std::to_string(y));
            // Right and bottom edges are exclusive: left 2 and right 6 cover columns 2 to 5, top 1
            // and bottom 3 cover rows 1 and 2, eight pixels in all.
            if (x >= 2 && x < 6 && y >= 1 && y < 3) {
                EXPECT_EQ(rgb, 0x336699u);
            } else if (rgb == 0xFFFF00u) {
                // The glyph lies in the caption's box: one advance wide, one line high.
                EXPECT_TRUE(x >= 8 && x < 12 && y >= 3 && y < 8);
                ++glyph_pixels;
            } else {
                EXPECT_EQ(rgb, 0x102030u);
            }
        }
    // The loop would also accept a board with no caption, since each pixel could then be
    // background. The count demands the full 3 x 3 glyph, leaving 96 - 8 - 9 = 79 background
    // pixels.
    EXPECT_EQ(glyph_pixels, 9);
}

TEST_F(moodwall_export_test, a_missing_picture_stops_the_export_unless_skipped)
{
    board_document board;
    fill_board(board, fonts, folder);
    // fill_board leaves this picture hidden. It is shown here so that the saved project really
    // needs its file.
    board.image_blocks->blocks()[1]->set_visible(true);
    ASSERT_TRUE(save_project(board, folder.wfile("board.moodwall")));
    // The file goes only after the board was filled and saved, so the project on disk names a
    // picture that has since vanished.
    std::filesystem::remove(folder.file("cool.bmp"));

    const run_result refused = run({folder.file("board.moodwall"), folder.file("x.png"), "--fonts", folder.path()});
    EXPECT_EQ(refused.exit_code, 1);
    EXPECT_EQ(refused.err, "Load Error: Unable to load project: Unable to load file: " + folder.file("cool.bmp") + ": The file was not found.\n");
    // A refused export must leave no output. It also means that the x.png compared further down
    // can only come from the second run.
    EXPECT_FALSE(std::filesystem::exists(folder.file("x.png")));

    const run_result skipped =
        run({folder.file("board.moodwall"), folder.file("x.png"), "--skip-missing", "--fonts", folder.path()});
    EXPECT_EQ(skipped.exit_code, 0) << skipped.err;
    EXPECT_EQ(skipped.err, "");
    // As the application exports the board without that picture.
    board.image_blocks->blocks()[1]->set_visible(false);
    ASSERT_TRUE(export_image(board, folder.wfile("app.png")));
    EXPECT_EQ(decoded(folder.file("x.png")), decoded(folder.file("app.png")));
}

TEST_F(moodwall_export_test, fonts_default_to_data_fonts_under_the_current_folder)
{
    // The project keeps its pictures in folder, while start gets nothing but fonts, so the current
    // folder serves only the font lookup and the relative output name.
    const std::string project = write_project("board.moodwall");
    temp_folder start;
    std::filesystem::create_directories(start.file("data/fonts"));
    for (const char* name : {"angostura.gfont", "soulpapa.gfont", "steelfish.gfont", "venus.gfont", "vserif.gfont"})
        std::filesystem::copy_file(folder.file(name), start.file(std::string("data/fonts/") + name));

    // No --fonts is given. The relative output name is resolved against start, where the shell
    // changed to before starting the program.
    const run_result result = run({project, "relative.png"}, start.path());
    EXPECT_EQ(result.exit_code, 0) << result.err;
    EXPECT_EQ(decoded(start.file("relative.png")), application_export(project, folder.file("app.png")));
}

TEST_F(moodwall_export_test, a_users_own_font_replaces_the_one_of_that_name_by_default)
{
    const std::string project = write_project("board.moodwall");
    temp_folder start;
    // Two font sets are built: start gets the test fonts for the default lookup, and
    // expected_fonts gets what that lookup should amount to once the user's Venus has taken over.
    std::filesystem::create_directories(start.file("data/fonts"));
    std::filesystem::create_directories(data_home.file("moodwall/fonts"));
    temp_folder expected_fonts;
    for (const char* name : {"angostura.gfont", "soulpapa.gfont", "steelfish.gfont", "venus.gfont", "vserif.gfont"}) {
        std::filesystem::copy_file(folder.file(name), start.file(std::string("data/fonts/") + name));
        std::filesystem::copy_file(folder.file(name), expected_fonts.file(name));
    }
    // The board has a caption in Venus; the user's own Venus is the real one the build baked.
    const std::string baked = std::string(MW_BINARY_DIR) + "/data/fonts/venus.gfont";
    std::filesystem::copy_file(baked, data_home.file("moodwall/fonts/venus.gfont"));
    // The test Venus was already copied here by the loop, and copy_file reports an error for an
    // existing target unless told to overwrite it.
    std::filesystem::copy_file(baked, expected_fonts.file("venus.gfont"),
                               std::filesystem::copy_options::overwrite_existing);

    // Three exports of one project: own.png uses the default lookup, given.png the expected mix by
    // name, and plain.png the test fonts without the user's Venus.
    ASSERT_EQ(run({project, "own.png"}, start.path()).exit_code, 0);
    ASSERT_EQ(run({project, "given.png", "--fonts", expected_fonts.path()}, start.path()).exit_code, 0);
    ASSERT_EQ(run({project, "plain.png", "--fonts", start.file("data/fonts")}, start.path()).exit_code, 0);
    EXPECT_EQ(decoded(start.file("own.png")), decoded(start.file("given.png")));
    // The two Venus fonts must draw differently, or the equality above would hold even if the
    // user's font were ignored.
    EXPECT_NE(decoded(start.file("own.png")), decoded(start.file("plain.png")));
}

TEST_F(moodwall_export_test, started_anywhere_it_finds_the_fonts_built_beside_it)
{
    const std::string project = write_project("board.moodwall");
    // Starting in the root folder takes the build folder out of the current-folder lookup, so the
    // fonts must be found from the program's own place.
    const run_result result = run({project, folder.file("from_root.png")}, "/");
    EXPECT_EQ(result.exit_code, 0) << result.err;
    EXPECT_EQ(decoded(folder.file("from_root.png")).size(), std::size_t(640) * 480 + 2);

    // Where there are none, the message lists where they were looked for.
    temp_folder empty_build;
    // A copy of the program in an otherwise empty folder has no fonts beside it.
    std::filesystem::copy_file(std::string(MW_BINARY_DIR) + "/moodwall-export", empty_build.file("moodwall-export"));
    // run starts the program in the build folder, so the command for the copy is put together by
    // hand with the same two environment settings.
    const std::string command = "cd / && env XDG_DATA_HOME=" + quoted(data_home.path()) +
                                " XDG_DATA_DIRS=" + quoted(data_home.file("none")) + " " +
                                quoted(empty_build.file("moodwall-export")) + " " + quoted(project) + " " +
                                quoted(folder.file("none.png")) + " 2>" + quoted(folder.file("err.txt"));
    const int status = std::system(command.c_str());
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 1);
    // The folders appear in search order: the user's data folder, data/fonts under the current
    // folder (here the root), data/fonts beside the program, share next to the program's folder,
    // and last the system data folders.
    EXPECT_EQ(read_bytes(folder.file("err.txt")),
              "Load Error: Unable to find font: Angostura (angostura.gfont). Folders searched:\n" +
                  data_home.path() + "/moodwall/fonts/\n/data/fonts/\n" + empty_build.path() + "/data/fonts/\n" +
                  std::filesystem::path(empty_build.path()).parent_path().string() + "/share/moodwall/fonts/\n" +
                  data_home.path() + "/none/moodwall/fonts/\n");
}

TEST_F(moodwall_export_test, failures_print_the_application_message_and_exit_non_zero)
{
    const std::string project = write_project("board.moodwall");
    // Apart from its version this project is well formed and has a valid size, so the version is
    // what gets it refused.
    write_bytes(folder.file("v2.moodwall"),
                "<settings type=\"olma\" version=\"2\" width=\"64\" height=\"64\" background=\"0\"/>");
    write_bytes(folder.file("bad_font.moodwall"),
                "<settings type=\"olma\" version=\"1\" width=\"64\" height=\"64\" background=\"0\">"
                "<block type=\"text_block\" x=\"0\" y=\"0\" text=\"a\" visible=\"1\" font=\"Arial\" font_size=\"24\""
                " font_r=\"1\" font_g=\"1\" font_b=\"1\" transparency=\"1\" shadow=\"1\"/></settings>");
    struct failure {
        const char* name;
        std::vector<std::string> arguments;
        std::string message;
    };
    const std::string fonts_folder = folder.path();
    // The link's name ends in .png, so the extension is accepted and the refusal has to come from
    // what the link leads to, a device.
    std::filesystem::create_symlink("/dev/full", folder.file("full.png"));
    // The cases fail at different stages: opening or parsing the project, finding a font, choosing
    // the format from the extension, and writing the output.
    const failure cases[] = {
        {"missing project", {folder.file("absent.moodwall"), folder.file("x.png"), "--fonts", fonts_folder},
         "Load Error: Unable to open project file " + folder.file("absent.moodwall") + " (no such file.)\n"},
        {"version 2", {folder.file("v2.moodwall"), folder.file("x.png"), "--fonts", fonts_folder},
         "Load Error: Unable to open project file (invalid version.)\n"},
        {"unknown font", {folder.file("bad_font.moodwall"), folder.file("x.png"), "--fonts", fonts_folder},
         "Load Error: Unable to load project: Invalid font.\n"},
        {"unwritable output", {project, folder.file("no folder/x.png"), "--fonts", fonts_folder},
         "Export Error: Unable to export image.\nNo such file or directory\n"},
        {"gif output", {project, folder.file("x.gif"), "--fonts", fonts_folder},
         "Export Error: Unable to export image.\nThe file name must end in .png, .jpg, .jpeg, .tga, .bmp or .pdf\n"},
        {"a device", {project, folder.file("full.png"), "--fonts", fonts_folder},
         "Export Error: Unable to export image.\nNot a regular file\n"},
        {"no fonts", {project, folder.file("x.png"), "--fonts", folder.file("nothing")},
         "Load Error: Unable to load font: Angostura (" + folder.file("nothing") + "/angostura.gfont)\n"},
    };
    for (const failure& c : cases) {
        SCOPED_TRACE(c.name);
        const run_result result = run(c.arguments);
        EXPECT_EQ(result.exit_code, 1);
        EXPECT_EQ(result.err, c.message);
        EXPECT_EQ(result.out, "");
        // All cases share one folder, so this also catches an x.png left by an earlier case.
        EXPECT_FALSE(std::filesystem::exists(folder.file("x.png")));
    }
}

TEST_F(moodwall_export_test, help_and_wrong_arguments)
{
    const run_result help = run({"--help"});
    EXPECT_EQ(help.exit_code, 0);
    // rfind with position 0 can match only at the start, so this checks that the help begins with
    // the usage line.
    EXPECT_EQ(help.out.rfind("Usage: moodwall-export PROJECT OUTPUT [--fonts FOLDER] [--scale PERCENT] [--quality Q]\n", 0), 0u);
    EXPECT_NE(help.out.find("--fonts FOLDER"), std::string::npos);
    EXPECT_NE(help.out.find("--scale PERCENT"), std::string::npos);
    EXPECT_NE(help.out.find("extension:\n.png, .jpg, .jpeg, .tga, .bmp or .pdf, in any letter case.\n"), std::string::npos);
    EXPECT_NE(help.out.find("board, 25 to 400 (default 100);\n                  other than 100 the board"),
              std::string::npos);
    EXPECT_NE(help.out.find("JPEG quality, 1 to 100 (default 90); other formats ignore it\n"), std::string::npos);
    EXPECT_EQ(help.err, "");

    // 24 and 401 lie just outside the scale range of 25 to 400, as 0 and 101 do for quality. A
    // percent sign is refused after a quality, though the next test passes 250% as a scale.
    const std::vector<std::string> wrong[] = {
        {}, {"only.moodwall"}, {"a.moodwall", "b.png", "c.png"}, {"a.moodwall", "b.png", "--fonts"},
        {"a.moodwall", "b.png", "--colour"}, {"a.moodwall", "b.png", "--scale"},
        {"a.moodwall", "b.png", "--scale", "24"}, {"a.moodwall", "b.png", "--scale", "401"},
        {"a.moodwall", "b.png", "--scale", "50.5"}, {"a.moodwall", "b.png", "--scale", "x"},
        {"a.moodwall", "b.png", "--quality", "0"}, {"a.moodwall", "b.png", "--quality", "101"},
        {"a.moodwall", "b.png", "--quality", "90%"}, {"a.moodwall", "b.png", "--quality", ""},
    };
    for (const auto& arguments : wrong) {
        const run_result result = run(arguments);
        // 2 is kept for wrong arguments, while load and export failures give 1, so the two kinds
        // can be told apart by the exit code.
        EXPECT_EQ(result.exit_code, 2);
        EXPECT_NE(result.err.find("Usage: moodwall-export"), std::string::npos);
        EXPECT_EQ(result.out, "");
    }
}

// --scale and --quality give the picture the application writes with the same settings.
TEST_F(moodwall_export_test, scale_and_quality_are_the_applications)
{
    const std::string project = write_project("board.moodwall");
    // width is the expected picture width in pixels. 0 marks the PDF cases, which are checked by
    // their content instead.
    struct settings_case {
        std::vector<std::string> options;
        const char* extension;
        export_settings settings;
        std::uint32_t width;
    };
    // The board is 640 wide, so 50 percent gives 320, 250 percent gives 1600 and 25 percent gives
    // 160. Where an option is left out, settings holds the tool's default, 100 for scale or 90 for
    // quality.
    const settings_case cases[] = {
        {{"--scale", "50"}, ".png", {50, 90}, 320},
        {{"--scale", "250%"}, ".bmp", {250, 90}, 1600},
        {{"--quality", "40", "--scale", "25"}, ".jpg", {25, 40}, 160},
        // A PDF holds the pixels without loss, or as JPEG at the quality when asked.
        {{"--scale", "50"}, ".pdf", {50, 90}, 0},
        {{"--pdf-jpeg", "--quality", "60"}, ".PDF", {100, 60, true}, 0},
    };
    for (const settings_case& c : cases) {
        SCOPED_TRACE(c.options[1]);
        const std::string tool_output = folder.file(std::string("tool") + c.extension);
        std::vector<std::string> arguments{project, tool_output, "--fonts", folder.path()};
        // The options follow --fonts here, and one case puts --quality before --scale.
        arguments.insert(arguments.end(), c.options.begin(), c.options.end());
        const run_result result = run(arguments);
        EXPECT_EQ(result.exit_code, 0) << result.err;

        board_document board;
        ASSERT_TRUE(load_project(board, fonts, from_utf8(project)));
        const std::string app_output = folder.file(std::string("app") + c.extension);
        ASSERT_TRUE(export_image(board, from_utf8(app_output), c.settings));
        // Whole files are compared and not decoded pixels, so JPEG quality and the PDF wrapping
        // have to agree as well.
        EXPECT_EQ(read_bytes(tool_output), read_bytes(app_output));
        if (c.width == 0) {
            // /DCTDecode is the PDF filter name for JPEG data, so it must appear exactly when the
            // settings ask for JPEG.
            EXPECT_EQ(read_bytes(tool_output).find("/DCTDecode") != std::string::npos, c.settings.pdf_as_jpeg);
            continue;
        }
        const std::vector<std::uint32_t> words = decoded(tool_output);
        // An unreadable picture decodes to an empty list, and reading words[0] from that would be
        // out of bounds.
        ASSERT_FALSE(words.empty());
        EXPECT_EQ(words[0], c.width);
    }
}

// A write past the file-size limit fails with its reason and a non-zero exit instead of
// killing the exporter, and the picture exported before stays as it was.
TEST_F(moodwall_export_test, a_cut_write_fails_and_keeps_the_previous_picture)
{
    const std::string project = write_project("board.moodwall");
    const std::string output = folder.file("board.bmp");
    // The old content need not be a picture. Any known bytes show whether the file was touched.
    write_bytes(output, "yesterday's picture");
    // ulimit counts in blocks of 512 or 1024 bytes, depending on the shell, so the limit is at
    // most 102,400 bytes. The 640 x 480 picture needs 921,600 even at three bytes a pixel. The
    // limit holds only in this shell and the exporter it starts.
    const std::string command = "ulimit -f 100 && " + quoted(std::string(MW_BINARY_DIR) + "/moodwall-export") + " "
        + quoted(project) + " " + quoted(output) + " --fonts " + quoted(folder.path()) + " 2>"
        + quoted(folder.file("err.txt"));
    const int status = std::system(command.c_str());
    ASSERT_TRUE(status != -1 && WIFEXITED(status));
    // By default the signal for passing the limit ends a process. Exit code 1 with a reason shows
    // that the exporter saw the failed write and reported it.
    EXPECT_EQ(WEXITSTATUS(status), 1);
    EXPECT_EQ(read_bytes(folder.file("err.txt")), "Export Error: Unable to export image.\nFile too large\n");
    EXPECT_EQ(read_bytes(output), "yesterday's picture");
    // No file with .~ in its name may stay behind in the folder after the failed write.
    for (const auto& entry : std::filesystem::directory_iterator(folder.path()))
        EXPECT_EQ(entry.path().filename().string().find(".~"), std::string::npos) << entry.path();
}

// Paths near the system's limit, where a fixed message buffer once ended the exporter: a
// picture there loads, a missing one and an output into a missing folder fail with the
// usual messages.
TEST_F(moodwall_export_test, paths_near_the_system_limit)
{
    // A folder path of exactly 3900 bytes, no name in it longer than the 255 bytes allowed.
    std::string deep = folder.path();
    const std::size_t room = 3900 - deep.size();
    // Each step adds a slash and a name, 201 bytes for a name of 200, so the first name takes up
    // the remainder. From 20 bytes, room is 3880 and 3880 % 201 = 61: a name of 60 leads to 81,
    // and 19 steps of 201 reach 3900. Remainders 0 and 1 would leave no usable name, so they give
    // 200 and 201 instead.
    std::size_t name = room % 201 <= 1 ? 200 + room % 201 : room % 201 - 1;  // then 200 each
    while (deep.size() < 3900) {
        deep += "/" + std::string(name, 'd');
        // create_directory makes one level at a time, so each folder is created as soon as its
        // name has been added.
        std::filesystem::create_directory(deep);
        name = 200;
    }
    ASSERT_EQ(deep.size(), 3900u);
    const std::string picture = deep + "/warm.bmp";
    // This path is 3900 + 1 + 150 + 4 = 4055 bytes long, close to the Linux limit of 4096, which
    // includes the closing zero.
    const std::string missing = deep + "/" + std::string(150, 'm') + ".bmp";
    std::filesystem::copy_file(folder.file("warm.bmp"), picture);
    // Writes a project with one picture at the given path and returns the project's own short
    // path, so only the picture's path is long.
    auto project_with = [&](const std::string& name, const std::string& path) {
        write_bytes(folder.file(name),
                    "<settings type=\"olma\" version=\"1\" width=\"64\" height=\"48\" background=\"0\">"
                    "<block type=\"image_block\" filename=\"" + path + "\" placement_left=\"0\" placement_right=\"30\""
                    " placement_top=\"0\" placement_bottom=\"20\" mask_type=\"1\" mask_scale=\"4\" distance_scale=\"5\"/>"
                    "</settings>");
        return folder.file(name);
    };
    ASSERT_GT(missing.size(), 4000u);

    const run_result loaded = run({project_with("long.moodwall", picture), folder.file("x.png"), "--fonts", folder.path()});
    EXPECT_EQ(loaded.exit_code, 0) << loaded.err;
    EXPECT_TRUE(std::filesystem::exists(folder.file("x.png")));

    // The output has a new name because x.png already exists from the run above.
    const run_result absent = run({project_with("absent.moodwall", missing), folder.file("y.png"), "--fonts", folder.path()});
    EXPECT_EQ(absent.exit_code, 1);
    EXPECT_EQ(absent.err, "Load Error: Unable to load project: Unable to load file: " + missing + ": The file was not found.\n");

    // Room left for the temporary name beside it.
    const std::string output = deep + "/n/" + std::string(170, 'o') + ".png";
    // The length is 3900 + 3 + 170 + 4 = 4077 bytes. Folder n is never created, so the expected
    // reason is a missing folder and not a name that is too long.
    ASSERT_GT(output.size(), 4070u);
    const run_result unwritable = run({project_with("long.moodwall", picture), output, "--fonts", folder.path()});
    EXPECT_EQ(unwritable.exit_code, 1);
    EXPECT_EQ(unwritable.err, "Export Error: Unable to export image.\nNo such file or directory\n");
}

} // namespace
} // namespace quorvel::testing
