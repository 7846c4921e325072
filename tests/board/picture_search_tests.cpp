/*
 * Checks where a picture is looked for when its stored path may no longer hold. The fixture lays
 * out a small tree of one-byte files, since only names and places count. Each test asks a
 * picture_search for a stored and a relative path and compares the full path it returns, empty
 * when nothing is found. A search remembers the folder of its last find, so the order of calls on
 * one object matters.
 */
#include "board/picture_search.h"

#include <filesystem>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "foundation/text_encoding.h"
#include "support/test_support.h"

namespace quorvel::testing {
namespace {

// A project folder "p/" with pictures at several depths, and a folder "elsewhere/" beside it.
class picture_search_test : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The same name at several places sets up the choices: one.png in two sibling folders,
        // two.png two levels down beside a longer name at the top, and three.png three levels
        // down.
        for (const char* name : {"p/top.png", "p/a/one.png", "p/b/one.png", "p/a/deep/two.png", "p/two.png.bak",
                                 "p/b/c/d/three.png", "p/.hidden/four.png", "p/a/deep/five.png",
                                 "elsewhere/six.png", "elsewhere/seven.png", "p/a/seven.png"})
            place(name);
    }

    void place(const std::string& name) const
    {
        // Creates the parent folders first, as opening a file for writing does not make them;
        // folders already there are no error.
        std::filesystem::create_directories(std::filesystem::path(root.file(name)).parent_path());
        write_bytes(root.file(name), "x");
    }

    // An empty name stays empty instead of becoming the root folder, so that it equals the result
    // of a search that finds nothing.
    std::wstring at(const std::string& name) const { return name.empty() ? std::wstring() : root.wfile(name); }
    std::wstring project() const { return root.wfile("p/"); }

    temp_folder root;
};

TEST_F(picture_search_test, each_place_is_tried_in_its_turn)
{
    struct search_case {
        const char* name;
        std::wstring stored;
        std::wstring relative;
        std::string expected;  // under the root; "" for none
    };
    const search_case cases[] = {
        {"stored path exists", at("elsewhere/six.png"), L"top.png", "elsewhere/six.png"},
        {"relative to the project", L"/gone/x/any.png", L"a/deep/two.png", "p/a/deep/two.png"},
        {"relative one gone too: by name", L"/gone/top.png", L"old/top.png", "p/top.png"},
        {"by name in a subfolder", L"/gone/two.png", L"", "p/a/deep/two.png"},
        {"same level: first folder by name", L"/gone/one.png", L"", "p/a/one.png"},
        {"nearer level first", L"/gone/seven.png", L"", "p/a/seven.png"},
        {"three levels down is too deep", L"/gone/three.png", L"", ""},
        {"hidden folders are passed over", L"/gone/four.png", L"", ""},
        {"a name stored from Windows", L"C:\\Photos\\top.png", L"", "p/top.png"},
        {"the name must match whole", L"/gone/two.png.ba", L"", ""},
        {"a folder is not a picture", L"/gone/a", L"", ""},
        {"found nowhere", L"/gone/none.png", L"none.png", ""},
        {"nothing stored", L"", L"", ""},
    };
    for (const search_case& c : cases) {
        SCOPED_TRACE(c.name);
        // A new search for each case, so that a folder remembered from one find cannot help the
        // next.
        picture_search search(project());
        EXPECT_EQ(search.find(c.stored, c.relative), at(c.expected));
    }
}

TEST_F(picture_search_test, the_folder_of_the_last_moved_picture_is_tried_next)
{
    picture_search search(project());
    // Not below the project: found only once a picture turned up in that folder.
    EXPECT_EQ(search.find(L"/gone/seven2.png", L""), L"");
    place("elsewhere/seven2.png");
    // The file exists by now but lies outside the project, so the search still cannot reach it.
    // This shows that the later find is due to found_in alone.
    EXPECT_EQ(search.find(L"/gone/seven2.png", L""), L"");
    search.found_in(at("elsewhere/"));
    EXPECT_EQ(search.find(L"/gone/seven2.png", L""), at("elsewhere/seven2.png"));
    // The remembered folder serves any name, not just the picture that led to it.
    EXPECT_EQ(search.find(L"/gone/six.png", L""), at("elsewhere/six.png"));
    // A picture found in the project's tree makes its folder the next one tried.
    EXPECT_EQ(search.find(L"/gone/five.png", L""), at("p/a/deep/five.png"));
    place("p/a/deep/late.png.jpg");
    EXPECT_EQ(search.find(L"/gone/late.png.jpg", L""), at("p/a/deep/late.png.jpg"));
}

TEST_F(picture_search_test, without_a_project_folder_only_the_stored_path_and_the_last_folder_count)
{
    picture_search search(L"");
    EXPECT_EQ(search.find(at("p/top.png"), L"top.png"), at("p/top.png"));
    // Both p/a/one.png and p/b/one.png exist, but without a project folder the relative path has
    // nothing to start from and no tree is searched.
    EXPECT_EQ(search.find(L"/gone/one.png", L"a/one.png"), L"");
    search.found_in(at("p/b/"));
    // The result is the copy in p/b, where a search of the project by name would pick p/a, so it
    // must come from the remembered folder.
    EXPECT_EQ(search.find(L"/gone/one.png", L"a/one.png"), at("p/b/one.png"));
}

} // namespace
} // namespace quorvel::testing
