/*
 * Drives save_project and load_project with real files in a temporary folder, from plain round
 * trips to refused files, odd attribute values and saves that fail. The fixture provides fonts,
 * pictures and small builders of project text; a test writes such text, loads it into a
 * board_document and looks at the board. Where a board must come through unchanged, board_summary
 * is taken before and after. A report_recorder made before the call collects the messages meant
 * for the user. The last tests work on the process itself, with changed working directories, child
 * processes and a file size limit, so they put back or isolate what they alter.
 */
#include "board/project_file.h"

#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <climits>
#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "board/project_fixture.h"
#include "foundation/config_document.h"
#include "foundation/text_encoding.h"
#include "support/inserted_pictures.h"

namespace quorvel::testing {
namespace {

// GoogleTest makes a new fixture object for each test, so no test sees the files or fonts of
// another. The folder is declared before the fonts and therefore outlives them.
class project_file_test : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The fonts have to be on disk before fonts.load reads the folder. A fatal failure here
        // keeps the test body from running, so tests can take the fonts and pictures for granted.
        write_board_fonts(folder);
        write_pictures(folder);
        std::wstring error;
        ASSERT_TRUE(fonts.load(from_utf8(folder.path() + "/"), error)) << to_utf8(error);
    }

    std::wstring project_path() const { return folder.wfile("board.moodwall"); }

    // An image block element for warm.bmp with one attribute replaced (or added) or, given "", left out.
    std::string image_element(const std::string& name = "", const std::string& value = "") const
    {
        // The placement is 40 by 30, from 1 to 41 and from 2 to 32. There is no visible attribute
        // in the list, so image_element("visible", "false") adds one at the end, while
        // image_element() gives a picture that says nothing of its visibility.
        std::vector<std::pair<std::string, std::string>> attributes = {
            {"type", "image_block"}, {"filename", folder.file("warm.bmp")},
            {"placement_left", "1"}, {"placement_right", "41"},
            {"placement_top", "2"},  {"placement_bottom", "32"},
            {"mask_type", "1"},      {"mask_scale", "3"},
            {"distance_scale", "4"},
        };
        return element(attributes, name, value);
    }

    static std::string text_element(const std::string& name = "", const std::string& value = "")
    {
        // The numbers are spelled in different ways on purpose of reading them back: "0.5",
        // "0.250000" and a bare "1" are all taken as fractions. Unlike the picture's list this one
        // has visible, so a test that names it replaces the value in place.
        std::vector<std::pair<std::string, std::string>> attributes = {
            {"type", "text_block"}, {"x", "12"},          {"y", "-7"},
            {"text", "Hello"},      {"visible", "true"},  {"font", "Soul"},
            {"font_size", "24"},    {"font_r", "0.5"},    {"font_g", "0.250000"},
            {"font_b", "1"},        {"transparency", "0.75"}, {"shadow", "0"},
        };
        return element(attributes, name, value);
    }

    // Builds one element from the list with at most one change. A name in the list gets the new
    // value in its old position, or is dropped if the value is empty; a name not in the list goes
    // to the end. So image_element("distance_scale") has eight attributes and
    // image_element("mask_scale", "7") still nine. Values are written without escaping and must
    // not hold quotes, ampersands or angle brackets.
    static std::string element(const std::vector<std::pair<std::string, std::string>>& attributes,
                               const std::string& name, const std::string& value)
    {
        std::string out = "<block";
        bool replaced = false;
        for (const auto& [key, text] : attributes) {
            // Noted before the skip below: a dropped attribute counts as dealt with, otherwise the
            // code after the loop would add it again as an empty one.
            replaced = replaced || key == name;
            if (key == name && value.empty())
                continue;
            out += " " + key + "=\"" + (key == name ? value : text) + "\"";
        }
        if (!replaced && !name.empty())
            out += " " + name + "=\"" + value + "\"";
        return out + "/>";
    }

    // Puts the two parts into the file unchecked, so a test can pass broken attributes or blocks
    // as easily as valid ones.
    static std::string project(const std::string& root_attributes, const std::string& blocks)
    {
        return "<?xml version=\"1.0\" ?>\n<settings " + root_attributes + ">" + blocks + "</settings>\n";
    }

    // As a signed 32-bit word, background -1 is 0xFFFFFFFF, the value
    // unknown_block_types_are_passed_over expects after loading.
    static std::string valid_root() { return "type=\"olma\" version=\"1\" width=\"800\" height=\"600\" background=\"-1\""; }

    temp_folder folder;
    board_fonts fonts;
};

// Saves a filled board and loads it into another, then compares the summaries of both and, field
// by field, the values fill_board is known to give. The second check would catch a field that
// board_summary leaves out.
TEST_F(project_file_test, round_trip_keeps_every_field_and_the_order)
{
    board_document original;
    fill_board(original, fonts, folder);
    report_recorder reports;
    ASSERT_TRUE(save_project(original, project_path()));

    board_document opened;
    // The receiving board starts with a wrong width and a caption of its own. If loading added to
    // the board instead of replacing its contents, the summaries and the count of two captions
    // would not match.
    opened.board_width = 99;
    opened.text_blocks->add(fonts.font_by_name(L"Steel"), L"Steel", L"old", 5, 5);
    ASSERT_TRUE(load_project(opened, fonts, project_path()));
    EXPECT_TRUE(reports.messages.empty());

    EXPECT_EQ(board_summary(original), board_summary(opened));

    ASSERT_EQ(opened.image_blocks->blocks().size(), 2u);
    const image_block& warm = *opened.image_blocks->blocks()[0];
    EXPECT_EQ(warm.file(), folder.wfile("warm.bmp"));
    EXPECT_EQ(warm.left(), 100);
    EXPECT_EQ(warm.right(), 180);
    EXPECT_EQ(warm.top(), 50);
    EXPECT_EQ(warm.bottom(), 110);
    EXPECT_EQ(warm.mask_type(), mask_kind::vertical_cylinder);
    // The two pictures take opposite ends of both scales: this one has 6 and 0, the other 0 and 8.
    // One step beyond, 7 and 9, is refused in the failure cases.
    EXPECT_EQ(warm.mask_scale(), 6);
    EXPECT_EQ(warm.distance_scale(), 0);
    EXPECT_TRUE(warm.cache_is_current());
    EXPECT_TRUE(warm.is_visible());
    EXPECT_EQ(opened.image_blocks->blocks()[1]->file(), folder.wfile("cool.bmp"));
    EXPECT_FALSE(opened.image_blocks->blocks()[1]->is_visible());

    ASSERT_EQ(opened.text_blocks->blocks().size(), 2u);
    const text_block& sample = *opened.text_blocks->blocks()[0];
    // Ampersand, quotes and angle brackets have a meaning in XML, so this text survives only if
    // saving escapes them and loading undoes it.
    EXPECT_EQ(sample.text, L"Tom & \"Jerry\" <3>");
    EXPECT_EQ(sample.font, fonts.font_by_name(L"Venus"));
    EXPECT_FALSE(sample.visible);
    EXPECT_EQ(sample.colour.green, 0.5f);
    EXPECT_EQ(sample.transparency, 0.5f);
    EXPECT_EQ(sample.shadow, 0);
    EXPECT_EQ(opened.text_blocks->blocks()[1]->text, L"Caption");
    // Unlike 0.5, 0.9 has no exact binary form. The comparison is exact all the same, so the
    // decimal text in the file must read back to the very same float.
    EXPECT_EQ(opened.text_blocks->blocks()[1]->transparency, 0.9f);
    // Ids are not in the file: every item read gets one of its own.
    const std::vector<item_id> ids = opened.all_items();
    ASSERT_EQ(ids.size(), 4u);
    for (std::size_t i = 0; i < ids.size(); ++i) {
        EXPECT_TRUE(ids[i]);
        // Comparing with the earlier ids alone still covers each pair once, six pairs for the four
        // items.
        for (std::size_t j = 0; j < i; ++j)
            EXPECT_NE(ids[i], ids[j]);
    }
}

// The file keeps a caption exactly as typed, whatever its font can draw of it.
TEST_F(project_file_test, captions_are_kept_as_typed_in_utf8)
{
    // The text mixes characters of different lengths in UTF-8: the quotes, dash, euro sign and
    // arrow take three bytes, the emoji four, and the control character U+0092 two. The last would
    // be lost if control characters were filtered out.
    const std::wstring typed = L"Anna\u2019s \u201Cparty\u201D \u2014 5\u20AC \u2192 \U0001F600 \u0092";
    board_document original;
    original.board_width = 64;
    original.board_height = 48;
    original.text_blocks->add(fonts.font_by_name(L"Venus"), L"Venus", typed, 10, 10);
    ASSERT_TRUE(save_project(original, project_path()));
    const std::string bytes = read_bytes(to_utf8(project_path()));
    EXPECT_NE(bytes.find(to_utf8(typed)), std::string::npos) << bytes;
    // The apostrophe U+2019 is spelled here as its bytes E2 80 99, so this check does not depend
    // on to_utf8, which the check above uses for its expected text.
    EXPECT_NE(bytes.find("Anna\xE2\x80\x99s"), std::string::npos) << bytes;

    board_document opened;
    ASSERT_TRUE(load_project(opened, fonts, project_path()));
    ASSERT_EQ(opened.text_blocks->blocks().size(), 1u);
    EXPECT_EQ(opened.text_blocks->blocks()[0]->text, typed);
}

// Reads the saved file as a plain config_document instead of through load_project. A round trip
// cannot see a change of spelling that saving and loading share; comparing the attribute text can.
TEST_F(project_file_test, attributes_are_written_in_their_text_form)
{
    board_document board;
    fill_board(board, fonts, folder);
    ASSERT_TRUE(save_project(board, project_path()));

    config_document written;
    ASSERT_TRUE(written.load(project_path()));
    const config_element& root = written.root;
    EXPECT_EQ(root.name, L"settings");
    const std::pair<const wchar_t*, const wchar_t*> root_values[] = {
        {L"type", L"olma"}, {L"version", L"1"}, {L"width", L"640"}, {L"height", L"480"},
        {L"background", L"-15720400"},  // 0xFF102030 read as a signed word
    };
    for (const auto& [name, value] : root_values) {
        // find_property gives a pointer that is used at once below, so the presence of the
        // attribute is asserted first.
        ASSERT_TRUE(root.has_property(name)) << to_utf8(name);
        EXPECT_EQ(root.find_property(name)->value, value) << to_utf8(name);
    }

    ASSERT_EQ(root.child_count(), 4u);
    // A shown picture is written as before; only the hidden one says so. Both lie in the
    // project's folder, so each has its path relative to it too.
    EXPECT_FALSE(root.child_at(0).has_property(L"visible"));
    // Nine attributes describe the picture and relative_filename is the tenth. The hidden picture
    // has visible as well, hence the eleven further down. The counts catch an attribute that was
    // added without being expected here.
    EXPECT_EQ(root.child_at(0).properties.size(), 10u);
    EXPECT_EQ(root.child_at(0).find_property(L"relative_filename")->value, L"warm.bmp");
    const config_element& cool = root.child_at(1);
    const config_element& sample = root.child_at(2);
    const std::pair<const wchar_t*, std::wstring> block_values[] = {
        {L"type", L"image_block"}, {L"filename", folder.wfile("cool.bmp")}, {L"placement_left", L"-5"},
        {L"placement_right", L"15"}, {L"placement_top", L"400"}, {L"placement_bottom", L"450"},
        {L"mask_type", L"0"}, {L"mask_scale", L"0"}, {L"distance_scale", L"8"}, {L"visible", L"false"},
        {L"relative_filename", L"cool.bmp"},
    };
    // A missing attribute is compared as "(none)", which fails with its name in the output and
    // lets the loop go on to the others.
    for (const auto& [name, value] : block_values)
        EXPECT_EQ(cool.find_property(name) ? cool.find_property(name)->value : L"(none)", value) << to_utf8(name);
    EXPECT_EQ(cool.properties.size(), 11u);
    // Fractions are written with six decimals, so 0.25 becomes "0.250000", while position, size
    // and shadow are plain whole numbers. The text is compared after config_document has undone
    // the escaping.
    const std::pair<const wchar_t*, std::wstring> text_values[] = {
        {L"type", L"text_block"}, {L"x", L"300"}, {L"y", L"200"}, {L"text", L"Tom & \"Jerry\" <3>"},
        {L"visible", L"false"}, {L"font", L"Venus"}, {L"font_size", L"72"}, {L"font_r", L"0.250000"},
        {L"font_g", L"0.500000"}, {L"font_b", L"1.000000"}, {L"transparency", L"0.500000"}, {L"shadow", L"0"},
    };
    for (const auto& [name, value] : text_values)
        EXPECT_EQ(sample.find_property(name) ? sample.find_property(name)->value : L"(none)", value) << to_utf8(name);
    EXPECT_EQ(sample.properties.size(), 12u);
    EXPECT_EQ(root.child_at(3).find_property(L"visible")->value, L"true");
}

// 0xFFC8C8C8 is 0x00373738, or 3618616, short of 2 to the power of 32, so as a signed 32-bit word
// it is -3618616. Loading has to turn the negative number back into the same unsigned colour.
TEST_F(project_file_test, default_background_is_written_as_a_negative_number)
{
    board_document board;
    board.board_width = 1024;
    board.board_height = 768;
    ASSERT_EQ(board.background, 0xFFC8C8C8u);
    ASSERT_TRUE(save_project(board, project_path()));
    EXPECT_NE(read_bytes(folder.file("board.moodwall")).find("background=\"-3618616\""), std::string::npos);

    board_document opened;
    // Cleared first, since a new board already has the default colour and would pass even if
    // loading ignored the attribute.
    opened.background = 0;
    ASSERT_TRUE(load_project(opened, fonts, project_path()));
    EXPECT_EQ(opened.background, 0xFFC8C8C8u);
    EXPECT_EQ(opened.board_width, 1024);
    EXPECT_EQ(opened.board_height, 768);
    EXPECT_TRUE(opened.image_blocks->blocks().empty());
    EXPECT_TRUE(opened.text_blocks->blocks().empty());
}

// Each ASCII character of `text` as a unit of `width` bytes, little-endian, after a byte-order mark.
std::string wide_text(const std::string& text, std::size_t width)
{
    // The length is given because the UTF-32 mark contains zero bytes, at which a string made from
    // a plain literal would stop. The UTF-32 mark also begins with the whole UTF-16 one, FF FE, so
    // a reader has to look at four bytes to tell them apart.
    std::string bytes = width == 2 ? std::string("\xFF\xFE", 2) : std::string("\xFF\xFE\0\0", 4);
    for (const char c : text) {
        bytes += c;
        // The character is the low byte and comes first; zeros fill the rest. "<" becomes 3C 00
        // for width 2 and 3C 00 00 00 for width 4.
        bytes += std::string(width - 1, '\0');
    }
    return bytes;
}

// The file of a failure case: "-" not XML at all, "-2" two top elements, "-16" and "-32" a
// valid project in UTF-16 and UTF-32; else the root's attributes and the blocks.
std::string whole_file(const std::string& root, const std::string& blocks)
{
    // Has no XML declaration, so that for "-2" it can be repeated and the second top element is
    // the sole thing wrong with the file.
    const std::string valid = "<settings type=\"olma\" version=\"1\" width=\"8\" height=\"8\" background=\"0\"/>\n";
    if (root == "-")
        return "<settings type=\"olma\"";
    if (root == "-2")
        return valid + valid;
    if (root == "-16" || root == "-32")
        return wide_text("<?xml version=\"1.0\" ?>\n" + valid, root == "-16" ? 2 : 4);
    return "<?xml version=\"1.0\" ?>\n<settings " + root + ">" + blocks + "</settings>\n";
}

struct failure_case {
    const char* name;
    std::string root;        // attributes of the root; "-", "-2", "-16", "-32": see whole_file
    std::string blocks;      // "{image}" and "{text}" stand for valid blocks
    std::wstring message;    // "{path}" stands for the missing picture's path
};

// Loads one faulty file after another into a freshly filled board. Each must give exactly one
// message with the expected text and leave the board with the same contents, the same ids and the
// same picture object.
TEST_F(project_file_test, each_refused_file_leaves_the_open_board_as_it_was)
{
    const std::string v = valid_root();
    // Valid blocks come ahead of the faulty one in the block cases, so the failure arrives after a
    // picture and a caption have been read. A loader that put blocks on the board as it went would
    // be found out.
    const std::string good = image_element() + text_element();
    const std::string missing_picture = folder.file("gone.bmp");
    // The five attributes of the valid root and 1000 more make 1005, above the limit of 1000 that
    // the message names.
    std::string crowded = v;
    for (int i = 0; i < 1000; ++i)
        crowded += " extra" + std::to_string(i) + "=\"\"";
    // Counting settings as the first level, the innermost of the 100 wrappers lies at level 101,
    // and the two valid blocks inside it at 102.
    std::string nested = good;
    for (int i = 0; i < 100; ++i)
        nested = "<block>" + nested + "</block>";
    // Root cases come first, then faults of the file as a whole, then blocks. A case usually has
    // one fault, so the message shows which check refused it; the 32768 x 32767 board has two and
    // expects the width to be reported. Limits are tried one step outside: 16385 and 0 for the
    // size, 7 and -1 for the blend, 9 for the distance. The sizes 16384 and 1 are accepted in
    // boards_up_to_the_file_limit_are_read.
    const failure_case cases[] = {
        {"not XML", "-", "", L"Unable to open project file {file} (not a well-formed project file.)"},
        {"no type", "version=\"1\" width=\"8\" height=\"8\" background=\"0\"", "", L"Unable to open project file (invalid type.)"},
        {"other type", "type=\"OLMA\" version=\"1\" width=\"8\" height=\"8\" background=\"0\"", "", L"Unable to open project file (invalid type.)"},
        {"version 2", "type=\"olma\" version=\"2\" width=\"8\" height=\"8\" background=\"0\"", "", L"Unable to open project file (invalid version.)"},
        {"no version", "type=\"olma\" width=\"8\" height=\"8\" background=\"0\"", "", L"Unable to open project file (invalid version.)"},
        {"no width", "type=\"olma\" version=\"1\" height=\"8\" background=\"0\"", "", L"Unable to open project file (missing data.)"},
        {"no height", "type=\"olma\" version=\"1\" width=\"8\" background=\"0\"", "", L"Unable to open project file (missing data.)"},
        {"no background", "type=\"olma\" version=\"1\" width=\"8\" height=\"8\"", "", L"Unable to open project file (missing data.)"},
        {"board too wide", "type=\"olma\" version=\"1\" width=\"16385\" height=\"8\" background=\"0\"", "",
         L"Unable to open project file (width \"16385\" is not a whole number from 1 to 16384.)"},
        {"board 32768 x 32767", "type=\"olma\" version=\"1\" width=\"32768\" height=\"32767\" background=\"0\"", "",
         L"Unable to open project file (width \"32768\" is not a whole number from 1 to 16384.)"},
        {"negative height", "type=\"olma\" version=\"1\" width=\"8\" height=\"-1\" background=\"0\"", "",
         L"Unable to open project file (height \"-1\" is not a whole number from 1 to 16384.)"},
        // A board without pixels cannot be shown or exported.
        {"width 0", "type=\"olma\" version=\"1\" width=\"0\" height=\"8\" background=\"0\"", "",
         L"Unable to open project file (width \"0\" is not a whole number from 1 to 16384.)"},
        {"empty height", "type=\"olma\" version=\"1\" width=\"8\" height=\"\" background=\"0\"", "",
         L"Unable to open project file (height \"\" is not a whole number from 1 to 16384.)"},
        {"width NaN", "type=\"olma\" version=\"1\" width=\"NaN\" height=\"8\" background=\"0\"", "",
         L"Unable to open project file (width \"NaN\" is not a whole number from 1 to 16384.)"},
        {"two root elements", "-2", "", L"Unable to open project file (more than one top element.)"},
        {"UTF-16", "-16", "", L"Unable to open project file (UTF-16 text; only UTF-8 and 8-bit text are read.)"},
        {"UTF-32", "-32", "", L"Unable to open project file (UTF-32 text; only UTF-8 and 8-bit text are read.)"},
        {"1001 attributes", crowded, "", L"Unable to open project file (more than 1000 attributes in one element.)"},
        {"nested 101 deep", v, nested, L"Unable to open project file (elements nested more than 100 deep.)"},
        {"block without type", v, good + "<block x=\"1\"/>", L"Unable to load project: Missing block type."},
        {"image: few attributes", v, good + "<block type=\"image_block\" filename=\"x\"/>", L"Unable to load project: Missing required image block tags."},
        {"image: no distance", v, good + image_element("distance_scale"), L"Unable to load project: Missing required image block tags."},
        {"image: no filename", v, good + image_element("filename"), L"Unable to load project: Missing required image block tags."},
        {"image: missing picture", v, good + image_element("filename", missing_picture), L"Unable to load project: Unable to load file: {path}: The file was not found."},
        {"image: blend 7", v, good + image_element("mask_scale", "7"), L"Unable to load project: Invalid blending scale index: 7."},
        {"image: blend -1", v, good + image_element("mask_scale", "-1"), L"Unable to load project: Invalid blending scale index: -1."},
        {"image: distance 9", v, good + image_element("distance_scale", "9"), L"Unable to load project: Invalid distance scale index: 9."},
        {"text: no shadow", v, good + text_element("shadow"), L"Unable to load project: Missing required text block tags."},
        {"text: no text", v, good + text_element("text"), L"Unable to load project: Missing required text block tags."},
        {"text: unknown font", v, good + text_element("font", "Comic"), L"Unable to load project: Invalid font."},
        {"text: font name case", v, good + text_element("font", "venus"), L"Unable to load project: Invalid font."},
    };
    for (const failure_case& c : cases) {
        SCOPED_TRACE(c.name);
        write_bytes(folder.file("bad.moodwall"), whole_file(c.root, c.blocks));

        board_document board;
        fill_board(board, fonts, folder);
        // Three things are kept for comparison, because a board rebuilt with equal contents could
        // have an equal summary and still be a different one: its pictures would be new objects
        // and its items could have new ids.
        const std::wstring before = board_summary(board);
        const std::vector<item_id> ids = board.all_items();
        const image_block* first_picture = board.image_blocks->blocks()[0].get();

        report_recorder reports;
        EXPECT_FALSE(load_project(board, fonts, folder.wfile("bad.moodwall")));
        std::wstring expected = c.message;
        const std::size_t at = expected.find(L"{path}");
        if (at != std::wstring::npos)
            expected.replace(at, 6, from_utf8(missing_picture));
        // "{file}" stands for the path of the project being loaded, used by the messages that name
        // it. Like "{path}" it is six characters long, hence the 6 in both replacements.
        if (const std::size_t named = expected.find(L"{file}"); named != std::wstring::npos)
            expected.replace(named, 6, folder.wfile("bad.moodwall"));
        // Fatal, because the lines below index the first message. It also refuses a second message
        // about the same failure.
        ASSERT_EQ(reports.messages.size(), 1u);
        EXPECT_EQ(reports.messages[0].caption, L"Load Error");
        EXPECT_EQ(reports.messages[0].text, expected);

        EXPECT_EQ(board_summary(board), before);
        EXPECT_EQ(board.image_blocks->blocks()[0].get(), first_picture);
        EXPECT_EQ(board.all_items(), ids);
    }
}

// Calls read_element directly, since load_project passes over elements of a type it does not know
// and so would not show this refusal. An element without a type is refused by both kinds.
TEST_F(project_file_test, a_block_refuses_an_element_of_the_other_kind)
{
    config_element image_like;
    image_like.property(L"type").set_string(L"image_block");
    config_element text_like;
    text_like.property(L"type").set_string(L"text_block");
    config_element untyped;

    for (const config_element* element : {&image_like, &untyped}) {
        text_block caption;
        EXPECT_FALSE(caption.read_element(*element, fonts.font_table));
        EXPECT_EQ(caption.error_text(), L"Invalid type.");
    }
    for (const config_element* element : {&text_like, &untyped}) {
        image_block picture;
        EXPECT_FALSE(picture.read_element(*element));
        EXPECT_EQ(picture.error_text(), L"Invalid type.");
    }
}

// Shows on image_block_list itself that a load either replaces the whole list or leaves it alone,
// which the refused files above rely on for the board.
TEST_F(project_file_test, a_list_keeps_its_blocks_when_a_later_element_fails)
{
    board_document board;
    fill_board(board, fonts, folder);
    config_element root;
    board.image_blocks->save(root);
    // The third child has a type and nothing else, so it fails after the two pictures saved before
    // it have been read.
    root.add_child(L"block").property(L"type").set_string(L"image_block");

    image_block_list pictures;
    // An element without children is a valid, empty list. The blank block appended next is what
    // the failing load has to keep.
    ASSERT_TRUE(pictures.load(config_element()));
    pictures.append(std::make_unique<image_block>());
    EXPECT_FALSE(pictures.load(root));
    EXPECT_EQ(pictures.error_text(), L"Missing required image block tags.");
    EXPECT_EQ(pictures.blocks().size(), 1u);

    // Without the faulty child the same root loads. The count is then two and not three, as the
    // blank block is replaced, and the earlier error text is cleared.
    root.children.pop_back();
    ASSERT_TRUE(pictures.load(root));
    EXPECT_EQ(pictures.error_text(), L"");
    ASSERT_EQ(pictures.blocks().size(), 2u);
    EXPECT_EQ(pictures.blocks()[1]->file(), folder.wfile("cool.bmp"));
}

// The accepted side of the size limits: both ends, 16384 and 1, load without a message. The values
// one step outside are among the refused files.
TEST_F(project_file_test, boards_up_to_the_file_limit_are_read)
{
    for (const char* size : {"width=\"16384\" height=\"16384\"", "width=\"1\" height=\"1\""}) {
        write_bytes(folder.file("big.moodwall"), project(std::string("type=\"olma\" version=\"1\" background=\"0\" ") + size, ""));
        board_document board;
        report_recorder reports;
        EXPECT_TRUE(load_project(board, fonts, folder.wfile("big.moodwall"))) << size;
        EXPECT_TRUE(reports.messages.empty());
    }
}

// A resolution is read only as a plain whole number in range; anything else is passed over as
// older versions pass over the attribute. Saved, it comes back; a board without one writes none.
TEST_F(project_file_test, the_board_resolution_is_optional_and_read_warily)
{
    // An expected 0 means the board has no resolution. The refused texts differ from a plain
    // number by a sign, a leading blank, a unit, an exponent or nothing at all, and the last one
    // does not fit 32 bits. The range from 1 to 10000 is tried at both ends and one step beyond
    // each.
    const struct {
        const char* text;
        std::int32_t dpi;
    } cases[] = {
        {"300", 300}, {"1", 1},   {"10000", 10000}, {"0", 0},    {"10001", 0}, {"-300", 0},
        {"+300", 0},  {" 300", 0}, {"300dpi", 0},   {"3e2", 0},  {"", 0},      {"99999999999", 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        write_bytes(folder.file("board.moodwall"),
                    project(valid_root() + " dpi=\"" + c.text + "\"", ""));
        board_document board;
        // Some other value beforehand: a text that is passed over has to leave 0 on the board, not
        // the resolution it had before loading.
        board.dpi = 77;
        report_recorder reports;
        ASSERT_TRUE(load_project(board, fonts, project_path()));
        EXPECT_TRUE(reports.messages.empty());
        EXPECT_EQ(board.dpi, c.dpi);

        ASSERT_TRUE(save_project(board, folder.wfile("again.moodwall")));
        config_document written;
        ASSERT_TRUE(written.load(folder.wfile("again.moodwall")));
        const config_property* dpi = written.root.find_property(L"dpi");
        // A resolution of 0 is expected to leave no dpi attribute in the file, so "10001" is gone
        // after saving while "10000" comes back as it was.
        EXPECT_EQ(dpi ? to_utf8(dpi->value) : "(none)", c.dpi ? std::to_string(c.dpi) : "(none)");
    }
}

TEST_F(project_file_test, only_regular_files_within_64_mib_are_read)
{
    // Opening a pipe for reading normally waits for a writer, and there is none here. A loader
    // that did not find out the kind of file without waiting would hang the test instead of
    // failing it.
    ASSERT_EQ(::mkfifo(folder.file("pipe.moodwall").c_str(), 0600), 0);
    std::filesystem::create_directory(folder.file("folder.moodwall"));
    // A sparse file: 64 MiB and one byte on paper, nothing on disk.
    const std::string large = folder.file("large.moodwall");
    // The file begins with a valid project, so that its size is the reason for refusing it. The
    // limit is 67108864 bytes and the file has one more.
    write_bytes(large, project(valid_root(), ""));
    std::filesystem::resize_file(large, (64u << 20) + 1);
    struct {
        std::string path;
        std::wstring message;
    } cases[] = {
        {folder.file("pipe.moodwall"), L"Unable to open project file " + folder.wfile("pipe.moodwall") +
                                           L" (not a regular file.)"},
        {"/dev/zero", L"Unable to open project file /dev/zero (not a regular file.)"},
        {folder.file("folder.moodwall"), L"Unable to open project file " + folder.wfile("folder.moodwall") +
                                             L" (a folder, not a file.)"},
        {large, L"Unable to open project file (larger than 64 MiB.)"},
    };
    for (const auto& c : cases) {
        board_document board;
        report_recorder reports;
        // The paths are kept as bytes in the table and turned into the wide form here. The device
        // also has no end, so reading it until one is found would not return.
        EXPECT_FALSE(load_project(board, fonts, path_from_bytes(c.path))) << c.path;
        ASSERT_EQ(reports.messages.size(), 1u) << c.path;
        EXPECT_EQ(reports.messages[0].text, c.message) << c.path;
    }
}

// Follows a name that is not valid UTF-8 through inserting, saving, loading and saving again. The
// project file has to stay UTF-8 and still lead back to the same bytes on disk.
TEST_F(project_file_test, a_picture_named_in_latin1_is_inserted_saved_and_read_back)
{
    // The name's bytes on disk: "café", a blank, a Latin-1 control code 0x85, "%".
    const std::string name = "caf\xE9 \x85%.bmp";
    write_bytes(folder.file(name), solid_bmp(6, 4, 0x336699));
    // The byte E9 is not UTF-8 in this position, so path_from_bytes must carry it in a form that
    // leads back to the same byte; otherwise the picture could not be opened.
    const std::wstring path = path_from_bytes(folder.file(name));

    board_document board;
    board.board_width = 100;
    board.board_height = 80;
    ASSERT_TRUE(testing::insert_picture(board, path, 20, 20));
    ASSERT_TRUE(save_project(board, project_path()));

    // Still a UTF-8 file an older build reads: the name as shown, then its bytes.
    const std::string written = read_bytes(folder.file("board.moodwall"));
    // In the shown name E9 appears as é, which is C3 A9 in UTF-8, and the control code 85 as the
    // replacement character EF BF BD. That character no longer tells which byte it was, hence the
    // second attribute.
    EXPECT_NE(written.find("filename=\"" + folder.path() + "/caf\xC3\xA9 \xEF\xBF\xBD%.bmp\""), std::string::npos) << written;
    // Here bytes are given as a percent sign and two hex digits: E9 as %E9 and 85 as %85. The
    // percent sign of the name itself becomes %25, or it would be taken for the start of such a
    // code; the blank stays as it is.
    EXPECT_NE(written.find("filename_bytes=\"" + folder.path() + "/caf%E9 %85%25.bmp\""), std::string::npos) << written;

    board_document back;
    report_recorder reports;
    ASSERT_TRUE(load_project(back, fonts, project_path()));
    ASSERT_EQ(back.image_blocks->blocks().size(), 1u);
    // Equal to the path the picture was inserted with, so the exact bytes were used and not the
    // shown name. The width of 6 confirms that this picture was read.
    EXPECT_EQ(back.image_blocks->blocks()[0]->file(), path);
    EXPECT_EQ(back.image_blocks->blocks()[0]->picture().width(), 6);
    EXPECT_TRUE(reports.messages.empty());

    // Saved again, byte for byte the same file.
    ASSERT_TRUE(save_project(back, folder.wfile("again.moodwall")));
    EXPECT_EQ(read_bytes(folder.file("again.moodwall")), written);
}

TEST_F(project_file_test, the_exact_bytes_of_a_picture_name_count_only_while_they_match_the_name)
{
    // On disk the name holds the single byte E9. The shown name has C3 A9 in that place, which to
    // the file system is another name and belongs to no file here, so the picture loads only if
    // filename_bytes is used.
    write_bytes(folder.file("caf\xE9.bmp"), solid_bmp(6, 4, 0x336699));
    const std::string shown = folder.path() + "/caf\xC3\xA9.bmp";
    // An empty message means the project must load. The first case also writes its hex digits in
    // lower case. In the damaged one "%E." is not a percent sign with two hex digits, so the shown
    // name is tried instead and the message names it.
    struct {
        const char* name;
        std::string attributes;
        std::wstring message;
    } cases[] = {
        {"bytes that match", "filename=\"" + shown + "\" filename_bytes=\"" + folder.path() + "/caf%e9.bmp\"", L""},
        // A hand edit of the name alone: the name is taken, which names no file.
        {"name edited", "filename=\"" + folder.path() + "/other.bmp\" filename_bytes=\"" + folder.path() + "/caf%E9.bmp\"",
         L"Unable to load project: Unable to load file: " + from_utf8(folder.path()) + L"/other.bmp: The file was not found."},
        {"damaged bytes", "filename=\"" + shown + "\" filename_bytes=\"" + folder.path() + "/caf%E.bmp\"",
         L"Unable to load project: Unable to load file: " + from_utf8(shown) + L": The file was not found."},
        {"no bytes", "filename=\"" + shown + "\"", L"Unable to load project: Unable to load file: " + from_utf8(shown) + L": The file was not found."},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string block = "<block type=\"image_block\" " + c.attributes +
                                  " placement_left=\"0\" placement_right=\"6\" placement_top=\"0\" placement_bottom=\"4\""
                                  " mask_type=\"0\" mask_scale=\"0\" distance_scale=\"0\"/>";
        write_bytes(folder.file("bytes.moodwall"), project(valid_root(), block));
        board_document board;
        report_recorder reports;
        // One comparison covers both outcomes: loading succeeds exactly when no message is
        // expected.
        EXPECT_EQ(load_project(board, fonts, folder.wfile("bytes.moodwall")), c.message.empty());
        EXPECT_EQ(reports.messages.empty() ? std::wstring() : reports.messages[0].text, c.message);
    }
}

// The summary is taken before loading and compared after, as for the refused files, but here there
// is no file to read at all.
TEST_F(project_file_test, a_missing_file_is_refused_with_the_board_kept)
{
    board_document board;
    fill_board(board, fonts, folder);
    const std::wstring before = board_summary(board);
    report_recorder reports;
    EXPECT_FALSE(load_project(board, fonts, folder.wfile("absent.moodwall")));
    ASSERT_EQ(reports.messages.size(), 1u);
    EXPECT_EQ(reports.messages[0].caption, L"Load Error");
    EXPECT_EQ(reports.messages[0].text, L"Unable to open project file " + folder.wfile("absent.moodwall") +
                                            L" (no such file.)");
    EXPECT_EQ(board_summary(board), before);
}

// The unknown elements stand between known ones, so passing over them must not end the reading.
// The type image_block_v2 also shows that the whole type counts and not its beginning. The two
// captions keep their order although a picture lies between them.
TEST_F(project_file_test, unknown_block_types_are_passed_over)
{
    write_bytes(folder.file("mixed.moodwall"),
                project(valid_root(), text_element() + "<block type=\"sticker\" x=\"1\"/>" + image_element()
                                          + "<note type=\"image_block_v2\"/>" + text_element("text", "Second")));
    board_document board;
    ASSERT_TRUE(load_project(board, fonts, folder.wfile("mixed.moodwall")));
    EXPECT_EQ(board.board_width, 800);
    EXPECT_EQ(board.board_height, 600);
    EXPECT_EQ(board.background, 0xFFFFFFFFu);
    ASSERT_EQ(board.image_blocks->blocks().size(), 1u);
    EXPECT_EQ(board.image_blocks->blocks()[0]->right(), 41);
    EXPECT_EQ(board.image_blocks->blocks()[0]->mask_scale(), 3);
    ASSERT_EQ(board.text_blocks->blocks().size(), 2u);
    EXPECT_EQ(board.text_blocks->blocks()[0]->text, L"Hello");
    EXPECT_EQ(board.text_blocks->blocks()[1]->text, L"Second");
}

// The kind is a number only in the file: one outside the four draws opaque and goes
// back into the file as it came.
TEST_F(project_file_test, a_mask_number_outside_the_four_is_kept_through_open_and_save)
{
    // One number above the four kinds and one below. Unlike the blend and distance scales, which
    // refuse a project when out of range, the mask number has to load and be written again
    // unchanged.
    for (const std::string number : {"9", "-1"}) {
        SCOPED_TRACE(number);
        write_bytes(folder.file("odd.moodwall"), project(valid_root(), image_element("mask_type", number)));
        board_document board;
        ASSERT_TRUE(load_project(board, fonts, folder.wfile("odd.moodwall")));
        ASSERT_EQ(board.image_blocks->blocks().size(), 1u);
        EXPECT_EQ(mask_number(board.image_blocks->blocks()[0]->mask_type()), std::stoi(number));
        ASSERT_TRUE(save_project(board, folder.wfile("again.moodwall")));
        EXPECT_NE(read_bytes(folder.file("again.moodwall")).find("mask_type=\"" + number + "\""), std::string::npos);
    }
}

// Loads the caption of text_element() unchanged and checks the values its attributes give. The
// fractions 0.5, 0.25, 0.75 and 1 are exact in binary, so they can be compared without a
// tolerance.
TEST_F(project_file_test, text_block_values_are_read_with_the_c_conversions)
{
    write_bytes(folder.file("one.moodwall"), project(valid_root(), text_element()));
    board_document board;
    ASSERT_TRUE(load_project(board, fonts, folder.wfile("one.moodwall")));
    ASSERT_EQ(board.text_blocks->blocks().size(), 1u);
    const text_block& t = *board.text_blocks->blocks()[0];
    EXPECT_EQ(t.x, 12);
    EXPECT_EQ(t.y, -7);
    EXPECT_EQ(t.font, fonts.font_by_name(L"Soul"));
    EXPECT_EQ(t.font_name, L"Soul");
    EXPECT_EQ(t.font_size, 24);
    EXPECT_EQ(t.colour.red, 0.5f);
    EXPECT_EQ(t.colour.green, 0.25f);
    EXPECT_EQ(t.colour.blue, 1.0f);
    // The file has no attribute for alpha, so this value comes from the block itself; transparency
    // is a separate field with its own attribute.
    EXPECT_EQ(t.colour.alpha, 1.0f);
    EXPECT_EQ(t.transparency, 0.75f);
    EXPECT_EQ(t.shadow, 0);
}

// Tries each value on a caption and a picture in the same project, as both must read it alike.
// Anything not listed as true hides the block, even " true" with its leading blank. For a picture
// that differs from having no attribute at all, which the end of the test shows to mean visible.
TEST_F(project_file_test, visible_is_true_only_for_true_or_1_in_any_case)
{
    const std::pair<const char*, bool> cases[] = {
        {"true", true}, {"True", true}, {"TRUE", true}, {"1", true},
        {"yes", false}, {"false", false}, {"0", false}, {" true", false},
    };
    for (const auto& [value, expected] : cases) {
        SCOPED_TRACE(value);
        write_bytes(folder.file("visible.moodwall"), project(valid_root(), text_element("visible", value) +
                                                                               image_element("visible", value)));
        board_document board;
        ASSERT_TRUE(load_project(board, fonts, folder.wfile("visible.moodwall")));
        ASSERT_EQ(board.text_blocks->blocks().size(), 1u);
        EXPECT_EQ(board.text_blocks->blocks()[0]->visible, expected);
        ASSERT_EQ(board.image_blocks->blocks().size(), 1u);
        EXPECT_EQ(board.image_blocks->blocks()[0]->is_visible(), expected);
    }
    // A picture says nothing of its visibility in files written before it could: shown.
    write_bytes(folder.file("visible.moodwall"), project(valid_root(), image_element()));
    board_document board;
    ASSERT_TRUE(load_project(board, fonts, folder.wfile("visible.moodwall")));
    ASSERT_EQ(board.image_blocks->blocks().size(), 1u);
    EXPECT_TRUE(board.image_blocks->blocks()[0]->is_visible());
}

// The folder in the path does not exist, and saving must not create it but report the system's
// reason. The board is compared as well, since a failed save must leave the user's work as it was.
TEST_F(project_file_test, saving_into_a_missing_folder_reports_and_fails)
{
    board_document board;
    fill_board(board, fonts, folder);
    const std::wstring before = board_summary(board);
    report_recorder reports;
    EXPECT_FALSE(save_project(board, folder.wfile("no such folder/board.moodwall")));
    ASSERT_EQ(reports.messages.size(), 1u);
    EXPECT_EQ(reports.messages[0].caption, L"Save Error");
    EXPECT_EQ(reports.messages[0].text, L"Unable to save project file " + folder.wfile("no such folder/board.moodwall") +
                                            L" (No such file or directory.)");
    EXPECT_EQ(board_summary(board), before);
}

// A folder deeper than PATH_MAX below `base`, made and removed a level at a time (the
// system takes no longer path in one call); files are written into it by name.
class deep_folder {
public:
    // Makes 25 folders inside each other, each with a name of 200 characters, which adds 25 times
    // 201, or 5025, characters to the path. Every call gets a short relative name, so none meets
    // the path limit. The constructor ends in the deepest folder it reached; leave() takes the
    // process back to before_.
    explicit deep_folder(const std::string& base) : base_(base)
    {
        // With a null buffer glibc's getcwd allocates one of the right size, which is why it is
        // freed below. The working directory belongs to the whole process, so it is kept for
        // leave() to restore.
        char* here = ::getcwd(nullptr, 0);
        before_ = here ? here : "/";
        std::free(here);
        path_ = base;
        if (::chdir(base.c_str()) != 0)
            return;
        const std::string name(200, 'd');
        for (int level = 0; level < 25; ++level) {
            if (::mkdir(name.c_str(), 0700) != 0 || ::chdir(name.c_str()) != 0)
                return;
            path_ += "/" + name;
            // Counted after the step into the folder has worked. If one fails, levels_ has the
            // number of folders that can be entered, made() is false and the destructor takes away
            // that many.
            ++levels_;
        }
    }
    // Works from the deepest folder outwards, because rmdir takes only empty folders. The files
    // lie in the deepest one, so they go in the first round and their list is cleared. The object
    // is local to its test and is therefore destroyed before the fixture's folder.
    ~deep_folder()
    {
        enter();
        for (int level = levels_; level > 0; --level) {
            for (const std::string& file : files_)
                ::unlink(file.c_str());
            files_.clear();
            // A folder is removed by name from its parent, so the step up comes first. Without it
            // the rmdir would be looking in the wrong place, and the loop ends.
            if (::chdir("..") != 0)
                break;
            ::rmdir(std::string(200, 'd').c_str());
        }
        leave();
    }

    // Asks for the length as well as the levels, since a path that still fits PATH_MAX would let
    // the test pass without trying what it is for.
    bool made() const { return levels_ == 25 && path_.size() > PATH_MAX; }
    const std::string& path() const { return path_; }
    // Into the deepest folder, and back to where the test was.
    void enter() const
    {
        // Starts from base_ and goes down one name at a time, as the whole path is too long for a
        // single chdir. It can be called from wherever the process is, provided base_ is absolute
        // or still reachable.
        if (::chdir(base_.c_str()) == 0)
            for (int level = 0; level < levels_; ++level)
                if (::chdir(std::string(200, 'd').c_str()) != 0)
                    break;
    }
    // The negation is there for GCC, which warns of an ignored result of chdir even when it is
    // merely cast to void.
    void leave() const { (void)!::chdir(before_.c_str()); }
    void write(const std::string& name, const std::string& bytes)
    {
        // The file is written by its bare name from inside the folder and remembered for the
        // destructor, which could not empty the folder otherwise.
        enter();
        write_bytes(name, bytes);
        files_.push_back(name);
        leave();
    }

private:
    std::string base_, before_, path_;
    int levels_ = 0;
    std::vector<std::string> files_;
};

// The pictures of a project kept deeper than PATH_MAX are found by name in its folder,
// whether it is opened by its whole path or from its folder by its name alone.
TEST_F(project_file_test, pictures_are_found_by_name_in_a_folder_deeper_than_path_max)
{
    deep_folder deep(folder.path());
    ASSERT_TRUE(deep.made()) << "could not make the folders";
    deep.write("warm.bmp", read_bytes(folder.file("warm.bmp")));
    // The stored path leads to a folder that does not exist, and there is no relative_filename.
    // What remains is the file name warm.bmp, to be looked for beside the project.
    deep.write("board.moodwall", project(valid_root(),
        "<block distance_scale=\"0\" filename=\"/gone/warm.bmp\" mask_scale=\"0\" mask_type=\"0\""
        " placement_bottom=\"30\" placement_left=\"0\" placement_right=\"40\" placement_top=\"0\""
        " type=\"image_block\" />"));
    for (const bool from_its_folder : {false, true}) {
        SCOPED_TRACE(from_its_folder ? "from its folder" : "by its whole path");
        board_document board;
        report_recorder reports;
        if (from_its_folder)
            deep.enter();
        // In the second round the loader gets a bare file name and has to work out the folder
        // itself: the picture's path is expected to be the whole one in both rounds.
        const bool read = load_project(board, fonts, from_its_folder ? L"board.moodwall" : from_utf8(deep.path() + "/board.moodwall"));
        // Back to the old directory before the assertion, which returns from the test if it fails.
        // In the round that did not enter the folder this changes nothing.
        deep.leave();
        ASSERT_TRUE(read) << (reports.messages.empty() ? "" : to_utf8(reports.messages[0].text));
        ASSERT_EQ(board.image_blocks->size(), 1u);
        EXPECT_EQ(board.image_blocks->blocks()[0]->file(), from_utf8(deep.path() + "/warm.bmp"));
        EXPECT_EQ(board.image_blocks->blocks()[0]->picture().width(), 40);
    }
}

// A save that was killed leaves its temporary copy; opening the project clears it away
// once its process is gone, and leaves that of a save still running.
TEST_F(project_file_test, opening_removes_what_a_killed_save_left)
{
    board_document board;
    fill_board(board, fonts, folder);
    ASSERT_TRUE(save_project(board, project_path()));
    // The child exists to supply a process number that is no longer in use. It ends with _exit, so
    // it does not run the parent's exit handlers or write out its buffered output a second time.
    // Waiting for it is needed too, because an ended child keeps its number until its parent has
    // collected it.
    const pid_t child = ::fork();
    if (child == 0)
        ::_exit(0);
    ASSERT_GT(child, 0);
    ::waitpid(child, nullptr, 0);
    // A temporary copy is named after the project, followed by ".~", the number of the saving
    // process, a dash and a counter. For process 4321 that is board.moodwall.~4321-0.
    const std::string gone = folder.file("board.moodwall.~" + std::to_string(child) + "-0");
    // The parent of the test process is still running, so its number stands for a save in progress
    // in another process. Its copy must stay, as removing it would spoil that save.
    const std::string running = folder.file("board.moodwall.~" + std::to_string(::getppid()) + "-0");
    write_bytes(gone, "half");
    write_bytes(running, "half");

    board_document opened;
    ASSERT_TRUE(load_project(opened, fonts, project_path()));
    EXPECT_FALSE(std::filesystem::exists(gone));
    EXPECT_TRUE(std::filesystem::exists(running));
}

TEST_F(project_file_test, a_read_only_project_is_not_replaced)
{
    board_document small;
    small.board_width = 64;
    small.board_height = 64;
    ASSERT_TRUE(save_project(small, project_path()));
    const std::string previous = read_bytes(folder.file("board.moodwall"));
    // Replacing a file by renaming another over it needs write permission for the folder, not for
    // the file. The file's own permission therefore has to be looked at before saving, or the
    // read-only project would be replaced.
    std::filesystem::permissions(folder.file("board.moodwall"), std::filesystem::perms::owner_read);

    board_document large;
    fill_board(large, fonts, folder);
    report_recorder reports;
    EXPECT_FALSE(save_project(large, project_path()));
    ASSERT_EQ(reports.messages.size(), 1u);
    EXPECT_EQ(reports.messages[0].caption, L"Save Error");
    EXPECT_EQ(reports.messages[0].text, L"Unable to save project file " + project_path() + L" (The file is read-only.)");
    // The two boards differ in size and contents, so equal bytes show that nothing of the larger
    // one reached the file.
    EXPECT_EQ(read_bytes(folder.file("board.moodwall")), previous);
}

// The small board is saved first, then a larger one is saved over it under a limit that stops the
// write. The old file must keep its bytes and still open, and no temporary copy may remain beside
// it.
TEST_F(project_file_test, a_failed_write_leaves_the_previous_file_intact)
{
    board_document small;
    small.board_width = 64;
    small.board_height = 64;
    ASSERT_TRUE(save_project(small, project_path()));
    const std::string previous = read_bytes(folder.file("board.moodwall"));

    board_document large;
    fill_board(large, fonts, folder);
    // The write runs in a child whose file size limit is below the new document's size,
    // so the disk refuses it part-way through (as a full disk would).
    const pid_t child = ::fork();
    // Checked ahead of the branch: with -1 there is no child, and the wait below would have
    // nothing of its own to wait for.
    ASSERT_NE(child, -1);
    if (child == 0) {
        // Going over the file size limit sends SIGXFSZ, which ends a process by default. Ignored,
        // it lets the write fail with "File too large", so that save_project has an error to
        // handle.
        std::signal(SIGXFSZ, SIG_IGN);
        // Both the soft and the hard limit become 100 bytes. An ordinary process cannot raise its
        // hard limit again, which is why this happens in a child and not in the process that runs
        // the other tests.
        const rlimit limit{100, 100};
        ::setrlimit(RLIMIT_FSIZE, &limit);
        report_recorder reports;
        const bool saved = save_project(large, project_path());
        // Assertions made in the child would be recorded in its own copy of the test state and
        // lost. The outcome is put into the exit status instead: 0 if the save failed with the
        // expected message, 1 otherwise.
        const bool told = reports.messages.size() == 1 && reports.messages[0].caption == L"Save Error"
                       && reports.messages[0].text
                              == L"Unable to save project file " + project_path() + L" (File too large.)";
        ::_exit(!saved && told ? 0 : 1);
    }
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    // The exit status has a meaning only if the child ended by itself; one ended by a signal fails
    // here.
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0);

    EXPECT_EQ(read_bytes(folder.file("board.moodwall")), previous);
    std::size_t leftovers = 0;
    // Looks for ".~" in the names, the mark of a temporary copy, so it finds one whatever process
    // number and counter it has.
    for (const auto& entry : std::filesystem::directory_iterator(folder.path()))
        leftovers += entry.path().filename().string().find(".~") != std::string::npos;
    EXPECT_EQ(leftovers, 0u);

    // The width of 64 belongs to the small board, so the file left in place is the earlier project
    // and can still be read.
    board_document reopened;
    ASSERT_TRUE(load_project(reopened, fonts, project_path()));
    EXPECT_EQ(reopened.board_width, 64);
}

} // namespace
} // namespace quorvel::testing
