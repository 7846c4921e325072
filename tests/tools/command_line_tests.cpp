// The three programs' own options, without a display: they are read before any window is made.
#include <sys/wait.h>

#include <cstdlib>
#include <string>

#include <gtest/gtest.h>

#include "support/test_support.h"

namespace quorvel::testing {
namespace {

// The exit code stays -1 unless the command ended normally, so it cannot be mistaken for a
// program's own 0, 1 or 2.
struct run_result {
    int exit_code = -1;
    std::string out;
    std::string err;
};

run_result run(const std::string& program, const std::string& arguments)
{
    temp_folder folder;
    // The shell splits the arguments, so one string can carry several. Both display variables are
    // removed for the child only, and the two streams go to separate files so each can be checked
    // alone.
    const std::string command = "env -u DISPLAY -u WAYLAND_DISPLAY " + std::string(MW_BINARY_DIR) + "/" + program +
                                " " + arguments + " >" + folder.file("out") + " 2>" + folder.file("err");
    const int status = std::system(command.c_str());
    run_result result;
    if (status != -1 && WIFEXITED(status))
        result.exit_code = WEXITSTATUS(status);
    // The files are read while the folder still exists; it goes away when this function returns.
    result.out = read_bytes(folder.file("out"));
    result.err = read_bytes(folder.file("err"));
    return result;
}

TEST(command_line, every_program_tells_its_version)
{
    for (const char* program : {"moodwall", "moodwall-export", "moodwall-font-bake"}) {
        SCOPED_TRACE(program);
        const run_result result = run(program, "--version");
        EXPECT_EQ(result.exit_code, 0);
        // The version is joined to its neighbours as a string literal, so the macro has to expand
        // to a quoted string.
        EXPECT_EQ(result.out, std::string(program) + " " MW_VERSION "\n");
        EXPECT_EQ(result.err, "");
    }
}

TEST(command_line, moodwall_help_and_wrong_arguments)
{
    const run_result help = run("moodwall", "--help");
    EXPECT_EQ(help.exit_code, 0);
    // Searching backwards from position 0 can only match at the start, so this is a prefix test.
    EXPECT_EQ(help.out.rfind("Usage: moodwall [PROJECT]\n", 0), 0u);
    EXPECT_EQ(help.err, "");

    // The last case shows that "--" ends the options and is not itself counted as a project.
    const struct {
        const char* arguments;
        const char* problem;
    } wrong[] = {
        {"a.moodwall b.moodwall", "moodwall: only one project can be opened\n"},
        {"--colour", "moodwall: unknown option --colour\n"},
        {"-- a.moodwall b.moodwall", "moodwall: only one project can be opened\n"},
    };
    for (const auto& c : wrong) {
        SCOPED_TRACE(c.arguments);
        const run_result result = run("moodwall", c.arguments);
        EXPECT_EQ(result.exit_code, 2);
        // The problem has to come first on the error stream, with the usage text somewhere after
        // it, and nothing may reach the normal output.
        EXPECT_EQ(result.err.rfind(c.problem, 0), 0u) << result.err;
        EXPECT_NE(result.err.find("Usage: moodwall [PROJECT]"), std::string::npos);
        EXPECT_EQ(result.out, "");
    }
}

} // namespace
} // namespace quorvel::testing
