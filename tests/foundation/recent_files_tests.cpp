/*
 * Exercises the list of recently used files, which is kept as "recent" children of a config
 * element, newest first, each with its path in a property. Adding a path moves or inserts it at
 * the front and cuts the list to the limit given with that call; reading walks the children in
 * order. Each test builds its own element, so no state passes between them.
 */
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "foundation/config_element.h"
#include "foundation/recent_files.h"
#include "foundation/text_encoding.h"

namespace quorvel {
namespace {

using paths = std::vector<std::wstring>;

TEST(recent_files, newest_first_once_each_at_most_the_limit)
{
    config_element list(L"files");
    for (const wchar_t* path : {L"/a", L"/b", L"/c"})
        add_recent_file(list, path, 3);
    EXPECT_EQ(recent_files(list), (paths{L"/c", L"/b", L"/a"}));

    add_recent_file(list, L"/a", 3);  // used again: first, not twice
    EXPECT_EQ(recent_files(list), (paths{L"/a", L"/c", L"/b"}));

    add_recent_file(list, L"/d", 3);  // the oldest goes
    EXPECT_EQ(recent_files(list), (paths{L"/d", L"/a", L"/c"}));

    remove_recent_file(list, L"/a");
    // Removing a path that is not listed must leave the list as it is.
    remove_recent_file(list, L"/never");
    EXPECT_EQ(recent_files(list), (paths{L"/d", L"/c"}));
}

TEST(recent_files, other_children_of_the_element_stay)
{
    // The element may hold children of other kinds and incomplete entries. The limit of 10 is far
    // above the number of children, so nothing here disappears by being cut off.
    config_element list(L"files");
    list.add_child(L"other").property(L"path").set_string(L"/not-recent");
    list.add_child(L"recent");                                  // no path: passed over
    list.add_child(L"recent").property(L"path").set_string(L"");  // empty: passed over
    add_recent_file(list, L"/x", 10);
    EXPECT_EQ(recent_files(list), (paths{L"/x"}));
    ASSERT_NE(list.find_child(L"other"), nullptr);
    EXPECT_EQ(list.find_child(L"other")->find_property(L"path")->value, L"/not-recent");
}

TEST(recent_files, a_path_that_is_not_utf8_comes_back_as_its_bytes)
{
    const std::wstring latin = path_from_bytes("/pics/caf\xE9.moodwall");
    config_element list(L"files");
    add_recent_file(list, latin, 10);
    add_recent_file(list, L"/plain", 10);
    EXPECT_EQ(recent_files(list), (paths{L"/plain", latin}));
    // In the file: the name as shown, and its bytes beside it.
    const config_element& stored = list.child_at(1);
    EXPECT_EQ(stored.find_property(L"path")->value, L"/pics/caf\u00E9.moodwall");
    EXPECT_EQ(stored.find_property(L"path_bytes")->value, L"/pics/caf%E9.moodwall");
    EXPECT_FALSE(list.child_at(0).has_property(L"path_bytes"));
    remove_recent_file(list, latin);
    EXPECT_EQ(recent_files(list), (paths{L"/plain"}));
}

} // namespace
} // namespace quorvel
