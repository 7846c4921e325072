#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <string>

#include "foundation/config_corpus_trees.h"
#include "foundation/config_document.h"
#include "foundation/text_encoding.h"
#include "support/config_tree_dump.h"
#include "support/test_support.h"

namespace quorvel {
namespace {

namespace fs = std::filesystem;
using testing::read_bytes;
using testing::temp_folder;

const fs::path corpus = fs::path(MW_SOURCE_DIR) / "tests/data/config_corpus";

std::string read_tree(const std::wstring& path)
{
    config_document document;
    return document.load(path) ? testing::dump_config_tree(document.root) : "unreadable\n";
}

// Inputs that no build ever wrote, read differently on purpose. TinyXML
// dropped the "&" of a reference it did not know (or refused the file, or
// read a NUL); its writer let "&#x" through unescaped, so a caption such as
// "&#xZZ;" made the project unreadable. Such text now reads as written.
// TinyXML also took values without quotes, which XML does not allow.
const std::map<std::string, std::string> changed_on_purpose = {
    {"unknown_entity.xml", "element \"settings\"\n  \"a\" = \"&nbsp;\"\n  \"b\" = \"&AMP;\"\n"},
    {"bare_ampersand.xml", "element \"settings\"\n  \"a\" = \"fish & chips\"\n  \"b\" = \"end &\"\n"},
    {"empty_char_reference.xml", "element \"settings\"\n  \"a\" = \"&#;\"\n"},
    {"empty_hex_reference.xml", "element \"settings\"\n  \"a\" = \"&#x;\"\n"},
    {"bad_hex_reference.xml", "element \"settings\"\n  \"a\" = \"&#xZZ;\"\n"},
    {"unended_reference.xml", "element \"settings\"\n  \"a\" = \"&#xE9\"\n"},
    {"unquoted_value.xml", "unreadable\n"},
    // TinyXML took the first of two top elements; such a file is two run together, or damaged.
    {"two_roots.xml", "unreadable\n"},
    // TinyXML read every 8-bit file as Latin-1; one that names Windows-1252 (as one
    // without a declaration) has its euro at 0x80.
    {"declared_windows1252.xml", "element \"settings\"\n  \"a\" = \"\\u{E9}\"\n  \"euro\" = \"\\u{20AC}\"\n"},
};

TEST(config_corpus, every_file_reads_as_it_did)
{
    int files = 0;
    for (const char* folder : {"written", "read"}) {
        for (const auto& entry : fs::directory_iterator(corpus / folder)) {
            if (entry.path().extension() == ".tree")
                continue;
            ++files;
            const std::string name = entry.path().filename().string();
            auto changed = changed_on_purpose.find(name);
            const std::string expected =
                changed != changed_on_purpose.end() ? changed->second : read_bytes(entry.path().string() + ".tree");
            EXPECT_EQ(read_tree(path_from_bytes(entry.path().string())), expected) << folder << "/" << name;
        }
    }
    EXPECT_GE(files, 40);
}

TEST(config_corpus, the_writer_gives_the_bytes_written_before)
{
    temp_folder folder;
    for (const testing::corpus_tree& tree : testing::written_corpus_trees()) {
        config_document document;
        tree.fill(document.root);
        ASSERT_TRUE(document.save(folder.wfile(tree.file))) << tree.file;
        EXPECT_EQ(read_bytes(folder.file(tree.file)), read_bytes((corpus / "written" / tree.file).string()))
            << tree.file;
    }
}

TEST(config_corpus, a_written_tree_reads_back_unchanged)
{
    temp_folder folder;
    for (const testing::corpus_tree& tree : testing::written_corpus_trees()) {
        config_document written;
        tree.fill(written.root);
        written.root.name = L"settings";   // the top element is always called so
        ASSERT_TRUE(written.save(folder.wfile(tree.file)));
        EXPECT_EQ(read_tree(folder.wfile(tree.file)), testing::dump_config_tree(written.root)) << tree.file;
    }
}

} // namespace
} // namespace quorvel
