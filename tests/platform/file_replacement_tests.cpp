/*
 * Checks that a file is replaced as a whole or not at all. A file_replacement is built for a
 * target, new bytes go to its stream, which writes a temporary file in the target's folder, and
 * commit puts them in the target's place; destroying the object without a commit discards them. A
 * refused target shows as a null stream, a false commit and a reason in failure(). Most tests
 * therefore compare three things afterwards: the target's bytes or type, the result of commit, and
 * the number of entries in the folder, which reveals a temporary file left behind.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include <signal.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <sys/wait.h>
#include <unistd.h>

#include "platform/file_replacement.h"
#include "support/test_support.h"

namespace quorvel::platform {
namespace {

using quorvel::testing::read_bytes;
using quorvel::testing::temp_folder;
using quorvel::testing::write_bytes;
namespace fs = std::filesystem;

// Counts entries of every kind directly inside the folder, hidden ones included; the iterator
// skips the dot entries and does not descend into subfolders.
std::size_t files_in(const std::string& folder)
{
    std::size_t count = 0;
    for ([[maybe_unused]] const auto& entry : fs::directory_iterator(folder))
        ++count;
    return count;
}

TEST(file_replacement, commit_replaces_the_target_and_keeps_its_permissions)
{
    temp_folder folder;
    write_bytes(folder.file("t"), "old");
    fs::permissions(folder.file("t"), fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);
    {
        // The inner block ends the object's life before the checks below, so they see the folder
        // after the destructor has run as well.
        file_replacement file(folder.file("t"));
        ASSERT_NE(file.stream(), nullptr);
        // Sharing the target's folder keeps the temporary file on the same file system, which a
        // rename needs.
        EXPECT_EQ(fs::path(file.temporary_path()).parent_path(), fs::path(folder.path()));
        std::fputs("new", file.stream());
        EXPECT_EQ(read_bytes(folder.file("t")), "old");   // untouched until commit
        EXPECT_TRUE(file.commit());
    }
    EXPECT_EQ(read_bytes(folder.file("t")), "new");
    EXPECT_EQ(fs::status(folder.file("t")).permissions() & fs::perms::all,
              fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);
    // One entry means just the target: the temporary file's name is gone.
    EXPECT_EQ(files_in(folder.path()), 1u);
}

TEST(file_replacement, without_commit_nothing_changes)
{
    temp_folder folder;
    write_bytes(folder.file("t"), "old");
    {
        file_replacement file(folder.file("t"));
        ASSERT_NE(file.stream(), nullptr);
        // No commit follows, so the end of this block drops the half-written version.
        std::fputs("half", file.stream());
    }
    EXPECT_EQ(read_bytes(folder.file("t")), "old");
    EXPECT_EQ(files_in(folder.path()), 1u);
}

TEST(file_replacement, creates_a_new_file)
{
    temp_folder folder;
    file_replacement file(folder.file("fresh"));
    ASSERT_NE(file.stream(), nullptr);
    std::fputs("x", file.stream());
    // The object is still alive when the file is read below, so commit itself must have put the
    // bytes in place without waiting for the destructor.
    ASSERT_TRUE(file.commit());
    EXPECT_EQ(read_bytes(folder.file("fresh")), "x");
}

TEST(file_replacement, fails_without_harm_where_it_cannot_write)
{
    temp_folder folder;
    fs::create_directory(folder.file("dir"));
    {
        // The folder could take a temporary file, but a directory stands at the target, so the
        // refusal comes at construction, before anything is written.
        file_replacement onto_folder(folder.file("dir"));
        EXPECT_EQ(onto_folder.stream(), nullptr);
        EXPECT_FALSE(onto_folder.commit());
        EXPECT_EQ(onto_folder.failure(), "Is a directory");
    }
    EXPECT_TRUE(fs::is_directory(folder.file("dir")));
    EXPECT_EQ(files_in(folder.path()), 1u);

    // Here the parent folder is absent, so there is no place for a temporary file either.
    file_replacement nowhere(folder.file("missing/t"));
    EXPECT_EQ(nowhere.stream(), nullptr);
    EXPECT_FALSE(nowhere.commit());
    EXPECT_EQ(nowhere.failure(), "No such file or directory");
    file_replacement empty("");
    EXPECT_FALSE(empty.commit());
}

TEST(file_replacement, a_read_only_target_is_refused_and_kept)
{
    temp_folder folder;
    write_bytes(folder.file("locked"), "old");
    fs::permissions(folder.file("locked"), fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read);
    {
        file_replacement file(folder.file("locked"));
        // Replacing a file by renaming needs write permission on its folder, not on the file, so
        // the target's own mode has to be respected by an explicit refusal.
        EXPECT_EQ(file.stream(), nullptr);
        EXPECT_FALSE(file.commit());
    }
    EXPECT_EQ(read_bytes(folder.file("locked")), "old");
    EXPECT_EQ(files_in(folder.path()), 1u);
}

TEST(file_replacement, a_link_survives_and_the_file_it_names_is_replaced)
{
    temp_folder folder;
    fs::create_directory(folder.file("real"));
    write_bytes(folder.file("real/t"), "old");
    fs::create_symlink(folder.file("real/t"), folder.file("link"));
    {
        file_replacement file(folder.file("link"));
        ASSERT_NE(file.stream(), nullptr);
        std::fputs("new", file.stream());
        EXPECT_TRUE(file.commit());
    }
    // A rename onto the link's own path would have put a plain file there and left real/t old; the
    // link must be followed first.
    EXPECT_TRUE(fs::is_symlink(folder.file("link")));
    EXPECT_EQ(read_bytes(folder.file("real/t")), "new");
    // Counted in the folder of the real file, where nothing but t may remain.
    EXPECT_EQ(files_in(folder.file("real")), 1u);
}

// Whatever stands at the target that is not a regular file (or a link to one) stays as it
// is: replacing it would turn a link into a plain file somewhere the user never chose, or
// swap a device or a pipe for a file, which root could do.
TEST(file_replacement, only_a_regular_file_is_replaced)
{
    // One kind of obstacle: make builds it at the name "target" in an empty folder, and reason is
    // the exact text expected from failure(). The lambdas capture nothing, so they convert to
    // plain function pointers, and they return void because gtest's fatal assertions require that.
    struct target_case {
        const char* name;
        void (*make)(const temp_folder& folder);
        const char* reason;
    };
    const target_case cases[] = {
        {"dangling link", [](const temp_folder& f) { fs::create_symlink(f.file("absent"), f.file("target")); },
         "The symbolic link names no file"},
        {"link loop",
         [](const temp_folder& f) {
             // The two links name each other, target to other and back to target, so resolving
             // either never reaches a file.
             fs::create_symlink(f.file("other"), f.file("target"));
             fs::create_symlink(f.file("target"), f.file("other"));
         },
         "Too many levels of symbolic links"},
        {"named pipe", [](const temp_folder& f) { ASSERT_EQ(::mkfifo(f.file("target").c_str(), 0600), 0); },
         "Not a regular file"},
        {"link to a named pipe",
         [](const temp_folder& f) {
             ASSERT_EQ(::mkfifo(f.file("pipe").c_str(), 0600), 0);
             fs::create_symlink(f.file("pipe"), f.file("target"));
         },
         "Not a regular file"},
        {"link to a device", [](const temp_folder& f) { fs::create_symlink("/dev/null", f.file("target")); },
         "Not a regular file"},
    };
    for (const target_case& c : cases) {
        SCOPED_TRACE(c.name);
        // A new folder for each case, as all of them build their obstacle under the same name.
        temp_folder folder;
        c.make(folder);
        // symlink_status looks at the link itself, so a link turned into a plain file would show,
        // and a dangling or looping link can be examined at all.
        const auto before = fs::symlink_status(folder.file("target")).type();
        // Taken after make, since the cases differ: the loop leaves two entries, the dangling link
        // one.
        const std::size_t entries = files_in(folder.path());
        {
            file_replacement file(folder.file("target"));
            EXPECT_EQ(file.stream(), nullptr);
            EXPECT_FALSE(file.commit());
            EXPECT_EQ(file.failure(), c.reason);
        }
        EXPECT_EQ(fs::symlink_status(folder.file("target")).type(), before);
        EXPECT_EQ(files_in(folder.path()), entries);
    }
}

// Root may write anywhere, so only the kind of file stops it from replacing a device node.
TEST(file_replacement, a_device_node_is_kept_even_for_root)
{
    if (::geteuid() != 0)
        GTEST_SKIP() << "making a device node needs root";
    temp_folder folder;
    ASSERT_EQ(::mknod(folder.file("null").c_str(), S_IFCHR | 0666, ::makedev(1, 3)), 0);
    {
        file_replacement file(folder.file("null"));
        EXPECT_EQ(file.stream(), nullptr);
        EXPECT_EQ(file.failure(), "Not a regular file");
    }
    EXPECT_EQ(fs::status(folder.file("null")).type(), fs::file_type::character);
    EXPECT_EQ(files_in(folder.path()), 1u);
}

// A pipe that appears at the target while the new version is written is not replaced either.
TEST(file_replacement, a_pipe_put_in_place_meanwhile_is_kept)
{
    temp_folder folder;
    // Nothing stands at the target yet, so construction succeeds and the later refusal has to come
    // from commit, which must look at the target again.
    file_replacement file(folder.file("target"));
    ASSERT_NE(file.stream(), nullptr);
    std::fputs("new", file.stream());
    ASSERT_EQ(::mkfifo(folder.file("target").c_str(), 0600), 0);
    EXPECT_FALSE(file.commit());
    EXPECT_EQ(fs::status(folder.file("target")).type(), fs::file_type::fifo);
    // The one entry is the pipe. The object still exists here, so the failed commit has already
    // removed the temporary file.
    EXPECT_EQ(files_in(folder.path()), 1u);
}

// A save killed halfway, as a crash or a power cut would leave it: its temporary file's name.
std::string killed_save(const temp_folder& folder, const std::string& name, long& pid)
{
    // Carries the temporary file's name from the child to the parent and doubles as the signal
    // that the child is ready to be killed.
    int ready[2];
    if (::pipe(ready) != 0)
        return {};
    const pid_t child = ::fork();
    if (child == 0) {
        file_replacement file(folder.file(name));
        std::fputs("half", file.stream());
        // Without the flush the bytes would sit in the child's stdio buffer and be lost with
        // SIGKILL.
        std::fflush(file.stream());
        // Sent after the flush, so once the parent has the name, the half-written file is on disk.
        // The child then pauses with its object alive, and SIGKILL lets no destructor run.
        const std::string temporary = fs::path(file.temporary_path()).filename().string();
        (void)!::write(ready[1], temporary.c_str(), temporary.size());
        ::pause();
        ::_exit(0);
    }
    char buffer[256] = {};
    // Blocks until the child reports; one byte of the buffer is kept back as a terminator.
    const ssize_t length = ::read(ready[0], buffer, sizeof buffer - 1);
    ::kill(child, SIGKILL);
    // Waiting reaps the child, so its process id no longer belongs to even a zombie when the next
    // save looks for leftovers.
    int status = 0;
    ::waitpid(child, &status, 0);
    ::close(ready[0]);
    ::close(ready[1]);
    pid = long(child);
    // An empty string tells the caller that no name arrived.
    return length > 0 ? std::string(buffer, std::size_t(length)) : std::string();
}

TEST(file_replacement, a_killed_saves_leftovers_go_with_the_next_save_of_that_file)
{
    temp_folder folder;
    write_bytes(folder.file("board.moodwall"), "old");
    long pid = 0;
    const std::string stale = killed_save(folder, "board.moodwall", pid);
    ASSERT_FALSE(stale.empty());
    ASSERT_EQ(read_bytes(folder.file(stale)), "half");
    const std::string dead = std::to_string(pid);
    // The parent of the test process serves as a process other than this one that is still
    // running.
    const std::string alive = std::to_string(::getppid());
    // Each name differs from a removable leftover in one respect: a living process, another
    // target, no counter, a counter that is not a number, or text after it. All must keep their
    // bytes through the save below.
    const std::string kept[] = {
        "board.moodwall.~" + alive + "-3",  // its save may still be running
        "other.moodwall.~" + dead + "-0",   // another file's
        "board.moodwall.~" + dead,           // not a name we give
        "board.moodwall.~" + dead + "-x",
        "board.moodwall.~" + dead + "-1.bak",
    };
    for (const std::string& name : kept)
        write_bytes(folder.file(name), "someone's");
    // The name alone would qualify, with a dead process and a numeric counter, so the entry's type
    // has to decide.
    fs::create_directory(folder.file("board.moodwall.~" + dead + "-2"));  // only files are removed
    {
        file_replacement file(folder.file("board.moodwall"));
        ASSERT_NE(file.stream(), nullptr);
        std::fputs("new", file.stream());
        ASSERT_TRUE(file.commit());
    }
    EXPECT_EQ(read_bytes(folder.file("board.moodwall")), "new");
    EXPECT_FALSE(fs::exists(folder.file(stale)));
    for (const std::string& name : kept)
        EXPECT_EQ(read_bytes(folder.file(name)), "someone's") << name;
    EXPECT_TRUE(fs::is_directory(folder.file("board.moodwall.~" + dead + "-2")));
}

TEST(file_replacement, temporary_names)
{
    struct name_case {
        const char* name;
        bool temporary;
        long pid;
    };
    // A temporary name is the target's name, then ".~", a process id, "-" and a counter, with
    // digits in both numbers and nothing after them. So a.png.~1-234 yields process 1, while
    // a.png.~-3 lacks the id and a.png.~12- the counter. The twenty-digit id does not fit a long
    // and must be rejected, not wrapped into some other process's id.
    const name_case cases[] = {
        {"a.png.~12-0", true, 12},  {"a.png.~1-234", true, 1},   {"a.png.~12-", false, 0},
        {"a.png.~-3", false, 0},    {"a.png.~12", false, 0},     {"a.png~12-0", false, 0},
        {"b.png.~12-0", false, 0},  {"a.png.~12-0x", false, 0},  {"a.png.~99999999999999999999-0", false, 0},
        {"a.png", false, 0},        {"a.png.~", false, 0},
    };
    for (const name_case& c : cases) {
        long pid = 0;
        EXPECT_EQ(is_temporary_name(c.name, "a.png", pid), c.temporary) << c.name;
        // The id is compared just for names that match; for the others no value is promised.
        if (c.temporary) {
            EXPECT_EQ(pid, c.pid) << c.name;
        }
    }
}

} // namespace
} // namespace quorvel::platform
