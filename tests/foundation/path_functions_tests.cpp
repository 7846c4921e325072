/*
 * Checks the path helpers with tables: each row holds the arguments and the exact result expected,
 * and a loop compares them with EXPECT_EQ, so a failing row does not hide the rows after it. The
 * tests of pure text handling need no file to exist. Those for existence, size and encoded names
 * write into a temporary folder first, since only a real disk can answer them.
 */
#include <gtest/gtest.h>

#include "foundation/path_functions.h"
#include "foundation/text_encoding.h"
#include "support/test_support.h"

namespace quorvel {
namespace {

struct text_case {
    std::wstring input;
    std::wstring expected;
};

// Only the space character counts, and only at the ends. In the last row the leading space goes,
// the tab then stops the trimming, and the space behind the tab stays.
TEST(path_functions, trim_removes_spaces_only)
{
    const text_case cases[] = {
        {L"  a b  ", L"a b"}, {L"\ta\t", L"\ta\t"}, {L"   ", L""}, {L"", L""}, {L" \t x", L"\t x"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(trim(c.input), c.expected) << c.input;
}

// A replacement may form a new match with the text around it, so "a////b" shrinks to "a///b",
// "a//b" and then "a/b" in one call. A `to` that holds `from` would never run out of matches,
// which is why that row must come back unchanged, as must an empty `from`.
TEST(path_functions, replace_all_scans_again_from_the_start)
{
    struct { std::wstring text, from, to, expected; } cases[] = {
        {L"aaa", L"a", L"b", L"bbb"},
        {L"aab", L"ab", L"b", L"b"},          // "aab" -> "ab" -> "b"
        {L"a////b", L"//", L"/", L"a/b"},
        {L"x", L"x", L"xx", L"x"},            // `to` holds `from`: nothing replaced
        {L"abc", L"", L"z", L"abc"},
        {L"abc", L"d", L"z", L"abc"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(replace_all(c.text, c.from, c.to), c.expected) << c.text << L" " << c.from;
}

// The name comes first and the folder second. Both are trimmed and their separators unified, so
// the double backslash that opens a server path ends as a single slash. An empty folder adds no
// separator, while an empty name leaves the folder with its slash.
TEST(path_functions, join_path_cases)
{
    struct { std::wstring name, folder, expected; } cases[] = {
        {L"a.png", L"C:\\pics", L"C:/pics/a.png"},
        {L"a.png", L"C", L"C/a.png"},                 // one letter is a folder
        {L"x", L".", L"x"},                           // one non-letter is dropped...
        {L"x", L"/", L"/x"},                          // ...except the root folder
        {L"x", L"\\", L"/x"},
        {L" x ", L" dir/ ", L"dir/x"},
        {L"x", L"\\\\server\\share", L"/server/share/x"},
        {L"", L"dir", L"dir/"},
        {L"a//b///c", L"", L"a/b/c"},
        {L"x", L"   ", L"x"},
        {L"sub\\file.txt", L"/home/u", L"/home/u/sub/file.txt"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(join_path(c.name, c.folder), c.expected) << c.name << L" in " << c.folder;
}

// A slash at the end survives, so a folder path still reads as a folder after normalising.
TEST(path_functions, normalise_path_cases)
{
    const text_case cases[] = {
        {L"  a\\b//c.txt ", L"a/b/c.txt"},
        {L"/home//u/", L"/home/u/"},
        {L"", L""},
        {L"/", L"/"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(normalise_path(c.input), c.expected) << c.input;
}

// The result keeps its final slash, so a file name can be appended directly.
TEST(path_functions, directory_of_cases)
{
    const text_case cases[] = {
        {L"C:\\dir\\a.txt", L"C:/dir/"},
        {L"/usr/lib/x.so", L"/usr/lib/"},
        {L"C:/dir/", L"C:/dir/"},
        {L"a.txt", L""},
        {L"", L""},
        {L"/a.txt", L"/"},                            // a file in the root folder
    };
    for (const auto& c : cases)
        EXPECT_EQ(directory_of(c.input), c.expected) << c.input;
}

// Together with directory_of this splits a path, except for a bare name: "a.txt" gives an empty
// string from both, so joining the two halves does not restore it.
TEST(path_functions, file_name_of_cases)
{
    const text_case cases[] = {
        {L"a.txt", L""},                              // a bare name has no separator
        {L"C:/dir/", L""},
        {L"C:/dir/a.txt", L"a.txt"},
        {L"C:\\dir\\b.png", L"b.png"},
        {L"", L""},
        {L"/x", L"x"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(file_name_of(c.input), c.expected) << c.input;
}

// "." and ".." are resolved before the comparison: "/p/./photos/../a.png" becomes "/p/a.png" and
// lies inside, "/p/../q/a.png" becomes "/q/a.png" and does not. An empty result stands for
// outside, for a path that names a folder, and for an empty argument alike.
TEST(path_functions, path_below_a_folder_cases)
{
    struct below_case {
        std::wstring folder;
        std::wstring path;
        std::wstring expected;
    };
    const std::wstring latin1 = path_from_bytes("/p/caf\xE9/a.png");
    const below_case cases[] = {
        {L"/p/", L"/p/a.png", L"a.png"},
        {L"/p", L"/p/photos/2024/a.png", L"photos/2024/a.png"},
        {L"/p/", L"/p/./photos/../a.png", L"a.png"},
        {L"/p/", L"/pq/a.png", L""},          // a folder whose name begins alike is not inside
        {L"/p/", L"/p/../q/a.png", L""},
        {L"/p/", L"/other/a.png", L""},
        {L"/p/", L"/p/", L""},
        {L"/p/", L"/p/sub/", L""},
        {L"", L"/p/a.png", L""},
        {L"/p/", L"", L""},
        {L"/p/", latin1, path_from_bytes("caf\xE9/a.png")},
    };
    for (const below_case& c : cases)
        EXPECT_EQ(path_below(c.folder, c.path), c.expected) << to_utf8(c.folder) << " " << to_utf8(c.path);
    // A relative path is taken from the current folder.
    EXPECT_EQ(path_below(current_folder(), L"photos/a.png"), L"photos/a.png");
    // ".." cancels "photos" although no such folder has to exist. The plain concatenation works
    // because current_folder ends in a slash.
    EXPECT_EQ(absolute_path(L"photos/../a.png"), current_folder() + L"a.png");
}

// The result is upper case and without the dot, ready to compare with constants such as "PNG". The
// last dot counts, and a name ending in a dot gives the same empty result as one without a dot.
TEST(path_functions, extension_of_cases)
{
    const text_case cases[] = {
        {L"photo.Jpeg", L"JPEG"},
        {L"C:/my.pics/photo", L"PICS/PHOTO"},         // the dot is searched in the whole path
        {L"noext", L""},
        {L" a.png ", L"PNG"},
        {L"a.", L""},
        {L"archive.tar.gz", L"GZ"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(extension_of(c.input), c.expected) << c.input;
}

TEST(path_functions, existence_and_size_on_disk)
{
    testing::temp_folder folder;
    testing::write_bytes(folder.file("five.bin"), "12345");
    testing::write_bytes(folder.file("empty.bin"), "");
    // A size of 0 is ambiguous: an empty file, a folder, a missing file and an empty path all give
    // it. Callers that must tell them apart need file_exists or directory_exists.
    struct { std::wstring path; bool file, directory; std::int64_t size; } cases[] = {
        {folder.wfile("five.bin"), true, false, 5},
        {folder.wfile("empty.bin"), true, false, 0},
        {from_utf8(folder.path()), false, true, 0},
        {from_utf8(folder.path()) + L"/", false, true, 0},
        {folder.wfile("missing.bin"), false, false, 0},
        {L"", false, false, 0},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(file_exists(c.path), c.file) << c.path;
        EXPECT_EQ(directory_exists(c.path), c.directory) << c.path;
        EXPECT_EQ(file_size(c.path), c.size) << c.path;
    }
}

TEST(path_functions, names_outside_ascii_reach_the_disk_as_utf8)
{
    testing::temp_folder folder;
    testing::write_bytes(folder.file("caf\xC3\xA9 \xE2\x82\xAC.txt"), "abc");
    std::wstring wide = from_utf8(folder.path()) + L"/caf\u00E9 \u20AC.txt";
    EXPECT_TRUE(file_exists(wide));
    EXPECT_EQ(file_size(wide), 3);
}

TEST(path_functions, current_folder_ends_in_a_slash)
{
    std::wstring folder = current_folder();
    // Has to stop the test here, because back() on an empty string is undefined.
    ASSERT_FALSE(folder.empty());
    EXPECT_EQ(folder.back(), L'/');
    EXPECT_TRUE(directory_exists(folder));
}

} // namespace
} // namespace quorvel
