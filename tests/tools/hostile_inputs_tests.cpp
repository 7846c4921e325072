// Hostile files given to the headless exporter, each in a child process held
// to 1 GiB of address space and 60 s: every one must end with its message
// and exit 1, never with a signal, a hang or an abort.
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <fcntl.h>
#include <unistd.h>

#include <chrono>
#include <climits>
#include <filesystem>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "board/project_fixture.h"
#include "support/picture_makers.h"
#include "support/address_checked.h"

namespace quorvel::testing {
namespace {

// The test writes awkward projects and pictures into a temporary folder, feeds each project to a
// forked exporter and compares how that process ended with a table of expected messages.
// project_text and picture_block build the XML, and export_limited runs one case and returns an
// outcome. The initial values stand for a run that gave no result, so a failed fork or wait reads
// as neither an exit nor a signal. The exit and the error text are asserted, while time and peak
// memory are only printed.
struct outcome {
    bool exited = false;
    int exit_code = -1;
    int signal = 0;
    std::string err;
    double seconds = 0;
    long peak_kib = 0;
};

// Runs moodwall-export PROJECT OUTPUT --fonts FOLDER under the limits.
outcome export_limited(const std::string& project, const std::string& output, const std::string& fonts,
                       const std::string& err_file)
{
    const auto started = std::chrono::steady_clock::now();
    const pid_t child = ::fork();
    if (child == 0) {
        // Soft and hard limits are equal and survive execl, so they bind the exporter and not the
        // test process. The shift gives 1,073,741,824 bytes.
        const rlimit memory{rlim_t(1) << 30, rlim_t(1) << 30};
        const rlimit processor{60, 60};
        // With address_checked set the address space stays uncapped, but both time limits still
        // apply.
        if (!address_checked)
            ::setrlimit(RLIMIT_AS, &memory);
        ::setrlimit(RLIMIT_CPU, &processor);
        ::alarm(60);   // waiting uses no processor time: a hang ends here too
        // The cases share one error file, so O_TRUNC is needed to keep an earlier message out of
        // this result.
        const int err = ::open(err_file.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
        ::dup2(err, 2);
        // execl returns only on failure. The child then leaves with 127, which matches neither
        // expected code, and _exit skips the exit handlers inherited from the test program.
        const std::string program = std::string(MW_BINARY_DIR) + "/moodwall-export";
        ::execl(program.c_str(), program.c_str(), project.c_str(), output.c_str(), "--fonts", fonts.c_str(),
                static_cast<char*>(nullptr));
        ::_exit(127);
    }
    outcome result;
    int status = 0;
    rusage usage{};
    // wait4 reaps the child and also hands back its own resource usage. After a failed fork, child
    // is -1 and the defaults stay.
    if (child > 0 && ::wait4(child, &status, 0, &usage) == child) {
        result.exited = WIFEXITED(status);
        // WEXITSTATUS means something only after a normal exit. A child ended by the alarm
        // therefore keeps -1 here and reports SIGALRM in signal.
        result.exit_code = result.exited ? WEXITSTATUS(status) : -1;
        result.signal = WIFSIGNALED(status) ? WTERMSIG(status) : 0;
        result.peak_kib = usage.ru_maxrss;
    }
    result.seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
    result.err = read_bytes(err_file);
    return result;
}

// The attributes go in as raw text, so a case can give a width or height that is out of range or
// no number at all.
std::string project_text(const std::string& root_attributes, const std::string& blocks)
{
    return "<?xml version=\"1.0\" ?>\n<settings type=\"olma\" version=\"1\" background=\"-1\" " + root_attributes + ">" +
           blocks + "</settings>\n";
}

// The edges are strings so that the extremes of int reach the file unchanged. The path is not
// escaped and must hold no XML special characters.
std::string picture_block(const std::string& path, const char* left, const char* right, const char* top,
                          const char* bottom)
{
    return std::string("<block type=\"image_block\" filename=\"") + path + "\" placement_left=\"" + left +
           "\" placement_right=\"" + right + "\" placement_top=\"" + top + "\" placement_bottom=\"" + bottom +
           "\" mask_type=\"1\" mask_scale=\"4\" distance_scale=\"5\"/>";
}

TEST(hostile_inputs, each_ends_with_its_message_within_the_limits)
{
    temp_folder folder;
    write_board_fonts(folder);
    write_pictures(folder);
    const std::string board = "width=\"640\" height=\"480\"";

    // Opening a pipe for reading blocks until a writer appears, and none does here, so an exporter
    // that simply opened it would wait until the alarm.
    ASSERT_EQ(::mkfifo(folder.file("pipe.moodwall").c_str(), 0600), 0);
    std::filesystem::create_directory(folder.file("folder.moodwall"));
    write_bytes(folder.file("large.moodwall"), project_text(board, ""));
    // The file is one byte over the limit: 67,108,864 + 1. It starts with a valid project, and the
    // bytes added by resize_file are zeros.
    std::filesystem::resize_file(folder.file("large.moodwall"), (64u << 20) + 1);   // sparse
    // The names a0 to a99999 all differ, so the count is at fault and not a repeated attribute,
    // which XML forbids as well.
    std::string attributes = "<settings";
    for (int i = 0; i < 100000; ++i)
        attributes += " a" + std::to_string(i) + "=\"" + std::to_string(i) + "\"";
    write_bytes(folder.file("attributes.moodwall"), attributes + "/>");
    // Opening and closing tags balance, which leaves the depth as the only thing wrong with this
    // document.
    std::string nested;
    for (int i = 0; i < 100000; ++i)
        nested += "<block>";
    for (int i = 0; i < 100000; ++i)
        nested += "</block>";
    write_bytes(folder.file("nested.moodwall"), project_text(board, nested));
    // At four bytes a pixel this board would take 4,294,836,224 bytes, just under 2^32 and about
    // four times the memory limit, so it has to be refused before any such buffer is made.
    write_bytes(folder.file("huge_board.moodwall"), project_text("width=\"32768\" height=\"32767\"", ""));
    // The first picture spans 2147483647 - (-2147483648) = 4294967295, which does not fit in a
    // 32-bit int. The second span just fits. Both are valid input, and the export is expected to
    // succeed.
    write_bytes(folder.file("placements.moodwall"),
                project_text(board, picture_block(folder.file("warm.bmp"), "-2147483648", "2147483647",
                                                  "-2147483648", "2147483647") +
                                        picture_block(folder.file("cool.bmp"), "0", "2147483647", "0", "2147483647")));
    ASSERT_EQ(::mkfifo(folder.file("pipe.bmp").c_str(), 0600), 0);
    write_bytes(folder.file("pipe_picture.moodwall"),
                project_text(board, picture_block(folder.file("pipe.bmp"), "0", "10", "0", "10")));
    write_bytes(folder.file("two_roots.moodwall"), project_text(board, "") + project_text(board, ""));
    write_bytes(folder.file("no_width.moodwall"), project_text("width=\"0\" height=\"480\"", ""));
    write_bytes(folder.file("nan_height.moodwall"), project_text("width=\"640\" height=\"NaN\"", ""));
    // A progressive JPEG cut where its second scan would begin: the rest would be grey.
    jpeg_recipe progressive;
    progressive.progressive = true;
    const std::string jpeg = jpeg_bytes(progressive);
    // FF DA is the JPEG marker that starts a scan. The inner find locates the first one, the outer
    // find starts two bytes after it and gets the second, and substr keeps what comes before that.
    write_bytes(folder.file("first_scan.jpg"), jpeg.substr(0, jpeg.find("\xFF\xDA", jpeg.find("\xFF\xDA") + 2)));
    write_bytes(folder.file("first_scan.moodwall"),
                project_text(board, picture_block(folder.file("first_scan.jpg"), "0", "37", "0", "23")));

    // This form of the message names the path. The size and content errors in the table carry only
    // the reason.
    const auto cannot_open = [](const std::string& path, const char* why) {
        return "Load Error: Unable to open project file " + path + " (" + why + ".)\n";
    };
    // Each message is the whole expected error output, compared exactly, so an extra warning also
    // fails the case.
    struct {
        const char* name;
        std::string project;
        std::string message;   // "" where the export succeeds
    } cases[] = {
        {"pipe", folder.file("pipe.moodwall"), cannot_open(folder.file("pipe.moodwall"), "not a regular file")},
        {"device", "/dev/zero", cannot_open("/dev/zero", "not a regular file")},
        {"folder", folder.file("folder.moodwall"), cannot_open(folder.file("folder.moodwall"), "a folder, not a file")},
        {"64 MiB + 1", folder.file("large.moodwall"), "Load Error: Unable to open project file (larger than 64 MiB.)\n"},
        {"100,000 attributes", folder.file("attributes.moodwall"),
         "Load Error: Unable to open project file (more than 1000 attributes in one element.)\n"},
        {"100,000 nested elements", folder.file("nested.moodwall"),
         "Load Error: Unable to open project file (elements nested more than 100 deep.)\n"},
        {"32768 x 32767 board", folder.file("huge_board.moodwall"),
         "Load Error: Unable to open project file (width \"32768\" is not a whole number from 1 to 16384.)\n"},
        {"two root elements", folder.file("two_roots.moodwall"),
         "Load Error: Unable to open project file (more than one top element.)\n"},
        {"board width 0", folder.file("no_width.moodwall"),
         "Load Error: Unable to open project file (width \"0\" is not a whole number from 1 to 16384.)\n"},
        {"board height NaN", folder.file("nan_height.moodwall"),
         "Load Error: Unable to open project file (height \"NaN\" is not a whole number from 1 to 16384.)\n"},
        {"JPEG cut after its first scan", folder.file("first_scan.moodwall"),
         "Load Error: Unable to load project: Unable to load file: " + folder.file("first_scan.jpg") +
             ": The JPEG data ends before the picture is complete (Premature end of JPEG file).\n"},
        {"INT_MIN / INT_MAX placements", folder.file("placements.moodwall"), ""},
        {"picture that is a pipe", folder.file("pipe_picture.moodwall"),
         "Load Error: Unable to load project: Unable to load file: " + folder.file("pipe.bmp") + ": Not a regular file.\n"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const outcome result = export_limited(c.project, folder.file("out.png"), folder.path() + "/", folder.file("err.txt"));
        EXPECT_TRUE(result.exited) << "signal " << result.signal << "\n" << result.err;
        // The table holds no exit code of its own: an empty message means 0, any other means 1.
        EXPECT_EQ(result.exit_code, c.message.empty() ? 0 : 1);
        EXPECT_EQ(result.err, c.message);
        std::printf("  %-30s exit %d in %.2f s, peak %ld KiB\n", c.name, result.exit_code, result.seconds, result.peak_kib);
    }
}

} // namespace
} // namespace quorvel::testing
