/*
 * Drives config_document through real files in a temporary folder: a test writes bytes or fills a
 * root, calls load or save, then checks the tree, the bytes on disk and the reported reason.
 * Failures show up in two places, the document's own refusal or save_failure and the error log.
 * That log is shared by the whole process, so the tests look at its last entry right after the
 * failure or count from its size before the call. Resource limits, signals and file permissions
 * make saves fail on purpose, which ties the tests to a POSIX system.
 */
#include <gtest/gtest.h>

#include <csignal>
#include <filesystem>
#include <sys/resource.h>

#include "foundation/config_document.h"
#include "foundation/error_log.h"
#include "foundation/text_encoding.h"
#include "support/test_support.h"

namespace quorvel {
namespace {

using testing::read_bytes;
using testing::temp_folder;
using testing::write_bytes;

// Counts the direct entries of the folder, a subfolder as one, without going deeper. The save
// tests use it to see whether a temporary file was left beside the target.
std::size_t files_in(const std::string& folder)
{
    std::size_t count = 0;
    for ([[maybe_unused]] const auto& entry : std::filesystem::directory_iterator(folder))
        ++count;
    return count;
}

TEST(config_document, round_trip_keeps_duplicate_children_in_order)
{
    temp_folder folder;
    std::wstring path = folder.wfile("project.moodwall");
    config_document out;
    out.root.property(L"type").set_string(L"olma");
    // The third caption mixes markup characters, both kinds of quotes, a newline and a tab. A
    // reader that normalises attribute values turns a raw newline or tab into a blank, so these
    // two are the easiest to lose.
    const std::wstring captions[] = {L"first", L"caf\u00E9 \u20AC \U0001F600", L"<&\"'>\n\tend"};
    for (int i = 0; i < 3; ++i) {
        config_element& block = out.root.add_child(L"block");
        block.property(L"index").set_int(i);
        block.property(L"text").set_string(captions[i]);
        // Gives 0, 0.25 and 0.5, which six decimals hold exactly, so the check after loading can
        // compare floats for equality.
        block.add_child(L"inner").property(L"f").set_float(0.25f * static_cast<float>(i));
    }
    ASSERT_TRUE(out.save(path));

    config_document in;
    ASSERT_TRUE(in.load(path));
    EXPECT_EQ(in.root.name, L"settings");
    EXPECT_EQ(in.root.property(L"type").value, L"olma");
    ASSERT_EQ(in.root.child_count(), 3u);
    // With several children of one name, find_child gives the first; the others are reached by
    // index.
    EXPECT_EQ(in.root.find_child(L"block"), &in.root.child_at(0));
    for (int i = 0; i < 3; ++i) {
        const config_element& block = in.root.child_at(static_cast<std::size_t>(i));
        EXPECT_EQ(block.name, L"block");
        EXPECT_EQ(block.find_property(L"index")->as_int(), i);
        EXPECT_EQ(block.find_property(L"text")->value, captions[i]);
        EXPECT_EQ(block.find_child(L"inner")->find_property(L"f")->as_float(), 0.25f * static_cast<float>(i));
    }
}

// The loaded name stays in memory as project, and only the written file says settings. Saving
// therefore does not preserve a foreign top element's name.
TEST(config_document, writes_utf8_under_a_settings_element_whatever_the_root_is_called)
{
    temp_folder folder;
    write_bytes(folder.file("in.xml"), "<project a=\"1\"><window x=\"2\"/><empty/></project>");
    config_document doc;
    ASSERT_TRUE(doc.load(folder.wfile("in.xml")));
    EXPECT_EQ(doc.root.name, L"project");
    doc.root.property(L"b").set_string(L"\u00E9");

    ASSERT_TRUE(doc.save(folder.wfile("out.xml")));
    // Comparing the whole file pins down the layout too: the declaration, four blanks of
    // indentation, the blank before a closing slash and the final newline. The two escaped bytes
    // are the UTF-8 form of U+00E9.
    EXPECT_EQ(read_bytes(folder.file("out.xml")),
              "<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"no\" ?>\n"
              "<settings a=\"1\" b=\"\xC3\xA9\">\n"
              "    <window x=\"2\" />\n"
              "    <empty />\n"
              "</settings>\n");
}

TEST(config_document, failed_loads_log_and_leave_the_tree_alone)
{
    temp_folder folder;
    // A null pointer means that the file is not created at all, while an empty string creates a
    // file of no bytes. The two fail at different stages and log differently.
    struct { std::string name; const char* bytes; } cases[] = {
        {"missing.xml", nullptr},
        {"not_xml.xml", "hello world"},
        {"empty.xml", ""},
        {"comment_only.xml", "<?xml version=\"1.0\"?><!-- nothing -->"},
        {"broken.xml", "<a><b></a>"},
    };
    for (const auto& c : cases) {
        if (c.bytes)
            write_bytes(folder.file(c.name), c.bytes);
        // The document starts with a name and a child of its own, so a load that cleared or partly
        // filled the tree before failing would be noticed.
        config_document doc;
        doc.root.name = L"before";
        doc.root.add_child(L"keep");
        std::size_t logged = error_log::instance().entries().size();

        EXPECT_FALSE(doc.load(folder.wfile(c.name))) << c.name;
        EXPECT_EQ(doc.root.name, L"before");
        ASSERT_EQ(doc.root.child_count(), 1u);
        EXPECT_TRUE(doc.root.properties.empty());
        EXPECT_EQ(error_log::instance().last(), L"Unable to load configuration: " + folder.wfile(c.name));
        // A missing file logs twice: first that the file could not be loaded, then that the
        // configuration could not. When the bytes were read but make no document, only the second
        // message appears.
        std::size_t expected_entries = c.bytes ? 1 : 2;
        ASSERT_EQ(error_log::instance().entries().size(), logged + expected_entries) << c.name;
        if (!c.bytes) {
            EXPECT_EQ(error_log::instance().entries()[logged],
                      L"Unable to load file: " + folder.wfile(c.name) + L".");
        }
    }
}

// For a count of 2 this gives a settings element with a0="0" and a1="1". The names must differ,
// since a repeated attribute is refused as malformed before any limit would be shown to work.
std::string with_attributes(int count)
{
    std::string xml = "<settings";
    for (int i = 0; i < count; ++i)
        xml += " a" + std::to_string(i) + "=\"" + std::to_string(i) + "\"";
    return xml + "/>";
}

// The top element counts as the first level: nested(100) is 100 elements in all and still loads,
// nested(101) does not.
std::string nested(int depth)
{
    std::string xml;
    for (int i = 0; i < depth; ++i)
        xml += "<e>";
    for (int i = 0; i < depth; ++i)
        xml += "</e>";
    return xml;
}

// The settings element counts as an item as well. 249999 children make 250000 items, which is just
// allowed; one child more makes 250001 and is refused.
std::string with_children(int count)
{
    std::string xml = "<settings>";
    for (int i = 0; i < count; ++i)
        xml += "<a/>";
    return xml + "</settings>";
}

TEST(config_document, files_past_a_limit_are_refused_with_the_limit_named)
{
    const std::wstring attributes = L"more than 1000 attributes in one element";
    const std::wstring depth = L"elements nested more than 100 deep";
    const std::wstring items = L"more than 250000 elements and attributes";
    // An empty refusal marks a file that must load. The cases far beyond the attribute or depth
    // limit use 100,000 items, below the limit on items, so the message named can only come from
    // the limit being tested.
    struct { const char* name; std::string bytes; std::wstring refusal; } cases[] = {
        {"1000 attributes", with_attributes(1000), L""},
        {"1001 attributes", with_attributes(1001), attributes},
        {"100,000 attributes", with_attributes(100000), attributes},
        {"100 deep", nested(100), L""},
        {"101 deep", nested(101), depth},
        {"100,000 deep", nested(100000), depth},
        {"249,999 children", with_children(249999), L""},
        {"250,000 children", with_children(250000), items},
        // pugixml's own tree for these would pass its memory budget first.
        {"1,000,000 children", with_children(1000000), items},
    };
    temp_folder folder;
    for (const auto& c : cases) {
        write_bytes(folder.file("limits.xml"), c.bytes);
        config_document doc;
        doc.root.name = L"before";
        const bool read = doc.load(folder.wfile("limits.xml"));
        EXPECT_EQ(read, c.refusal.empty()) << c.name;
        EXPECT_EQ(doc.refusal, c.refusal) << c.name;
        if (!read) {
            EXPECT_EQ(doc.root.name, L"before");
            // The limit's text is appended to the log message in brackets, so the log alone tells
            // why a well-formed file was turned down.
            EXPECT_EQ(error_log::instance().last(),
                      L"Unable to load configuration: " + folder.wfile("limits.xml") + L" (" + c.refusal + L")");
        }
    }
}

// Malformed text is not a matter of limits: refusal stays empty and the log message ends without
// brackets.
TEST(config_document, a_repeated_attribute_is_not_well_formed)
{
    temp_folder folder;
    write_bytes(folder.file("twice.xml"), "<settings a=\"1\" b=\"2\" a=\"3\"/>");
    config_document doc;
    EXPECT_FALSE(doc.load(folder.wfile("twice.xml")));
    EXPECT_EQ(doc.refusal, L"");
    EXPECT_EQ(error_log::instance().last(), L"Unable to load configuration: " + folder.wfile("twice.xml"));
}

TEST(config_document, text_that_looks_like_a_reference_comes_back_as_it_was)
{
    // TinyXML wrote "&#x" unescaped, so "&#x41;" came back as "A" and "&#xZZ;"
    // made the whole file unreadable.
    temp_folder folder;
    config_document out;
    const std::wstring texts[] = {L"&#x41;", L"&#xZZ;", L"&#65;", L"&amp;", L"a &#x"};
    for (const std::wstring& text : texts)
        out.root.add_child(L"caption").property(L"text").set_string(text);
    ASSERT_TRUE(out.save(folder.wfile("refs.xml")));
    // The ampersand alone has to be escaped for this text. The reader then turns it back into an
    // ampersand followed by plain characters, and all six characters return instead of the letter
    // A.
    EXPECT_NE(read_bytes(folder.file("refs.xml")).find("text=\"&amp;#x41;\""), std::string::npos);
    config_document in;
    ASSERT_TRUE(in.load(folder.wfile("refs.xml")));
    ASSERT_EQ(in.root.child_count(), std::size(texts));
    for (std::size_t i = 0; i < std::size(texts); ++i)
        EXPECT_EQ(in.root.child_at(i).find_property(L"text")->value, texts[i]);
}

TEST(config_document, reads_8_bit_files_as_latin1_and_utf8_files_as_utf8)
{
    // Bytes that are not valid UTF-8, such as a lone E9, are read as an 8-bit encoding. A
    // declaration outweighs that test: C3 A9 without one is the single character U+00E9, but
    // declared as ISO-8859-1 it stays two characters. The lone E9 means the same in Latin-1 and
    // Windows-1252, so these cases do not tell those two apart.
    struct { std::string bytes; std::wstring text; } cases[] = {
        {"<settings t=\"caf\xE9\"/>", L"caf\u00E9"},                                   // old 8-bit file
        {"<settings t=\"caf\xC3\xA9\"/>", L"caf\u00E9"},                               // UTF-8, undeclared
        {"\xEF\xBB\xBF<settings t=\"caf\xC3\xA9\"/>", L"caf\u00E9"},                   // byte-order mark
        {"<?xml version=\"1.0\" encoding=\"utf-8\"?><settings t=\"\xE2\x82\xAC\"/>", L"\u20AC"},
        {"<?xml version=\"1.0\" encoding=\"ISO-8859-1\"?><settings t=\"\xC3\xA9\"/>", L"\u00C3\u00A9"},
        {"<settings t=\"\xE9 &#x20AC;\"/>", L"\u00E9 \u20AC"},                        // references still work
    };
    temp_folder folder;
    for (const auto& c : cases) {
        write_bytes(folder.file("t.xml"), c.bytes);
        config_document doc;
        ASSERT_TRUE(doc.load(folder.wfile("t.xml"))) << c.bytes;
        EXPECT_EQ(doc.root.property(L"t").value, c.text) << c.bytes;
    }
}

TEST(config_document, failed_save_onto_a_folder_changes_nothing)
{
    temp_folder folder;
    std::filesystem::create_directory(folder.file("target"));
    config_document doc;
    doc.root.property(L"a").set_int(1);
    EXPECT_FALSE(doc.save(folder.wfile("target")));
    EXPECT_TRUE(std::filesystem::is_directory(folder.file("target")));
    // The one entry is the target folder itself.
    EXPECT_EQ(files_in(folder.path()), 1u);   // no temporary file left behind
    EXPECT_EQ(error_log::instance().last(), L"Unable to save configuration: " + folder.wfile("target") + L" (Is a directory).");
    // save_failure holds the bare reason, which the log message wraps in brackets together with
    // the path.
    EXPECT_EQ(doc.save_failure, L"Is a directory");

    // A missing parent folder is not created, and the second failure replaces the reason left by
    // the first.
    EXPECT_FALSE(doc.save(folder.wfile("no_such_folder/settings.xml")));
    EXPECT_EQ(doc.save_failure, L"No such file or directory");
}

TEST(config_document, a_read_only_file_is_not_replaced)
{
    temp_folder folder;
    write_bytes(folder.file("settings.xml"), "<settings a=\"1\"/>");
    // On POSIX, renaming a new file over an old one needs write permission on the folder, not on
    // the old file. The refusal must therefore come from looking at the file itself, and its
    // reason is not a system error text.
    std::filesystem::permissions(folder.file("settings.xml"), std::filesystem::perms::owner_read);
    config_document doc;
    doc.root.property(L"a").set_int(2);
    EXPECT_FALSE(doc.save(folder.wfile("settings.xml")));
    EXPECT_EQ(read_bytes(folder.file("settings.xml")), "<settings a=\"1\"/>");
    EXPECT_EQ(error_log::instance().last(),
              L"Unable to save configuration: " + folder.wfile("settings.xml") + L" (The file is read-only).");
}

TEST(config_document, save_cut_short_by_the_disk_leaves_the_old_file_intact)
{
    temp_folder folder;
    // Longer than the 100 bytes allowed below, so an old file that had been truncated or rewritten
    // in place would differ from this text.
    std::string old_content = "<settings old=\"" + std::string(200, 'o') + "\"/>";
    write_bytes(folder.file("settings.xml"), old_content);
    config_document doc;
    // 5000 characters pass the limit whatever the markup around them takes up.
    doc.root.property(L"new").set_string(std::wstring(5000, L'n'));

    // Files may not grow past 100 bytes while saving: the write fails midway.
    rlimit previous;
    ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &previous), 0);
    // By default SIGXFSZ ends the process. Once it is ignored, the write that passes the limit
    // returns an error instead, which save can report.
    auto previous_handler = std::signal(SIGXFSZ, SIG_IGN);
    // Only the soft limit is lowered. The hard limit stays as it was, because an ordinary process
    // could not raise it again afterwards.
    rlimit small = previous;
    small.rlim_cur = 100;
    ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &small), 0);
    bool saved = doc.save(folder.wfile("settings.xml"));
    // Both settings hold for the whole process, so they are put back before anything is checked: a
    // failing check may write output of its own. The limit goes first, so that no write can meet
    // it with the default signal handling back in place.
    setrlimit(RLIMIT_FSIZE, &previous);
    std::signal(SIGXFSZ, previous_handler);

    EXPECT_FALSE(saved);
    EXPECT_EQ(doc.save_failure, L"File too large");
    EXPECT_EQ(read_bytes(folder.file("settings.xml")), old_content);
    // Just settings.xml remains; the partly written data is gone.
    EXPECT_EQ(files_in(folder.path()), 1u);

    // Without the limit the same save goes through and replaces the file.
    ASSERT_TRUE(doc.save(folder.wfile("settings.xml")));
    config_document back;
    ASSERT_TRUE(back.load(folder.wfile("settings.xml")));
    EXPECT_EQ(back.root.property(L"new").value.size(), 5000u);
    // A save replaces the file's content and does not merge with it, so the old property must have
    // vanished.
    EXPECT_FALSE(back.root.has_property(L"old"));
}

TEST(config_document, saves_to_and_loads_from_a_name_outside_ascii)
{
    temp_folder folder;
    std::wstring path = from_utf8(folder.path()) + L"/\u00E9t\u00E9 \u20AC.moodwall";
    config_document doc;
    doc.root.add_child(L"x");
    ASSERT_TRUE(doc.save(path));
    // Looks the file up by the UTF-8 bytes of its name, C3 A9 for U+00E9 and E2 82 AC for the euro
    // sign. This shows which encoding save used for the name, which loading through the same wide
    // path would not.
    EXPECT_FALSE(read_bytes(folder.file("\xC3\xA9t\xC3\xA9 \xE2\x82\xAC.moodwall")).empty());
    config_document back;
    ASSERT_TRUE(back.load(path));
    EXPECT_NE(back.root.find_child(L"x"), nullptr);
}

} // namespace
} // namespace quorvel
