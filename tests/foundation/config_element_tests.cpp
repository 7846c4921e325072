/*
 * Tests config_element as a tree in memory, then its passage through write_config_xml and
 * read_config_xml as a string, without files. Children form an ordered list in which names may
 * repeat, while properties are unique by name; most checks rest on that difference. Identity is
 * checked by comparing addresses, and whole trees by comparing their dumps.
 */
#include <gtest/gtest.h>

#include "foundation/config_element.h"
#include "foundation/config_xml.h"
#include "support/config_tree_dump.h"

namespace quorvel {
namespace {

TEST(config_element, add_child_appends_even_when_the_name_exists)
{
    config_element e;
    // Both references are compared after further children were added, so add_child must not move
    // existing children. Callers hold such references while they build a tree.
    config_element& first = e.add_child(L"block");
    config_element& second = e.add_child(L"block");
    e.add_child(L"other");
    ASSERT_EQ(e.child_count(), 3u);
    EXPECT_EQ(&e.child_at(0), &first);
    EXPECT_EQ(&e.child_at(1), &second);
    EXPECT_EQ(e.find_child(L"block"), &first);
    EXPECT_EQ(e.find_child(L"Block"), nullptr);   // names are case-sensitive
    EXPECT_EQ(e.find_child(L"none"), nullptr);
}

TEST(config_element, property_creates_an_empty_one_once)
{
    config_element e;
    // The lookups come before property() because they must not create anything, while property()
    // does when the name is missing. Its later calls return the same object, so the count stays at
    // one.
    EXPECT_FALSE(e.has_property(L"x"));
    EXPECT_EQ(e.find_property(L"x"), nullptr);
    config_property& x = e.property(L"x");
    EXPECT_TRUE(e.has_property(L"x"));
    EXPECT_EQ(x.value, L"");
    EXPECT_EQ(x.as_int(), 0);
    x.set_int(7);
    EXPECT_EQ(&e.property(L"x"), &x);
    EXPECT_EQ(e.find_property(L"x"), &x);
    EXPECT_EQ(e.properties.size(), 1u);
}

TEST(config_element, clear_removes_children_and_properties)
{
    config_element e(L"root");
    e.add_child(L"a").add_child(L"b");
    e.property(L"p").set_string(L"v");
    e.clear();
    EXPECT_EQ(e.child_count(), 0u);
    EXPECT_TRUE(e.properties.empty());
    // Clearing empties the element but keeps its name.
    EXPECT_EQ(e.name, L"root");
}

TEST(config_element, a_copy_is_deep_and_replaces_what_was_there)
{
    config_element original(L"block");
    original.property(L"type").set_string(L"image_block");
    original.add_child(L"future").property(L"a").set_string(L"1");
    original.add_child(L"future").add_child(L"inner");
    config_element copy(L"old");
    // The copy starts with a name, a property and a child of its own. Were copy_from to merge
    // instead of replace, these would show up in the dump.
    copy.property(L"stale").set_string(L"x");
    copy.add_child(L"stale");

    copy.copy_from(original);
    EXPECT_EQ(testing::dump_config_tree(copy), testing::dump_config_tree(original));
    EXPECT_EQ(copy.name, L"block");
    // Nothing is shared: changing the copy leaves the original.
    copy.child_at(0).property(L"a").set_string(L"2");
    copy.child_at(1).add_child(L"more");
    EXPECT_EQ(original.child_at(0).find_property(L"a")->value, L"1");
    EXPECT_EQ(original.child_at(1).child_count(), 1u);
    // Copying an element onto itself must not clear it before reading from it, or the count below
    // would be 0.
    copy.copy_from(copy);
    EXPECT_EQ(copy.child_count(), 2u);
}

TEST(config_element, write_then_read_gives_the_same_tree)
{
    // This name is lost on purpose: the writer puts settings in its place, and the copy takes its
    // name from the text it reads.
    config_element source(L"ignored");
    source.property(L"b").set_string(L"2");
    // Set after b but expected first in the output. The value holds both kinds of quotes, so
    // whichever kind encloses it, the other tests the escaping.
    source.property(L"a").set_string(L"<&\"'>");
    config_element& window = source.add_child(L"window");
    window.add_child(L"position").property(L"x").set_int(-3);
    source.add_child(L"window").property(L"n").set_string(L"second");

    std::string xml = write_config_xml(source);
    // Properties are written sorted by name, under "settings"; a value with a
    // double quote goes in single quotes.
    EXPECT_NE(xml.find("<settings a='&lt;&amp;&quot;&apos;&gt;' b=\"2\">"), std::string::npos) << xml;

    config_element copy;
    std::wstring refusal;
    ASSERT_TRUE(read_config_xml(xml, copy, refusal));
    EXPECT_EQ(copy.name, L"settings");
    EXPECT_EQ(copy.property(L"a").value, L"<&\"'>");
    EXPECT_EQ(copy.property(L"b").as_int(), 2);
    ASSERT_EQ(copy.child_count(), 2u);
    EXPECT_EQ(copy.child_at(0).name, L"window");
    EXPECT_EQ(copy.child_at(0).find_child(L"position")->property(L"x").as_int(), -3);
    EXPECT_EQ(copy.child_at(1).property(L"n").value, L"second");
}

TEST(config_element, reading_skips_text_and_comments_and_adds_to_what_is_there)
{
    std::string xml = "<r k=\"v\">text<!-- note --><a/>more<b/></r>";
    config_element e;
    // read_config_xml appends to the element it is given. The child kept stays first and the two
    // from the text follow, which makes three; a caller who wants only the file's content must
    // pass an empty element.
    e.add_child(L"kept");
    std::wstring refusal;
    ASSERT_TRUE(read_config_xml(xml, e, refusal));
    ASSERT_EQ(e.child_count(), 3u);
    EXPECT_EQ(e.child_at(0).name, L"kept");
    EXPECT_EQ(e.child_at(1).name, L"a");
    EXPECT_EQ(e.child_at(2).name, L"b");
    EXPECT_EQ(e.property(L"k").value, L"v");
}

} // namespace
} // namespace quorvel
