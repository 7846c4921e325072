/*
 * Turns the baker's command line into bake_options and builds its help text. parse_bake_options
 * starts from the standard sizes, reads the arguments from left to right and hands a size list to
 * parse_sizes; the two remaining arguments become the font and output paths. Both the defaults and
 * the help text take their sizes from font_baker::standard_sizes, so they agree.
 */
#include "tools/gfont_bake/bake_options.h"

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <sstream>

#include "tools/gfont_bake/font_baker.h"

namespace quorvel {
namespace {

bool parse_sizes(const std::string& text, std::vector<std::int32_t>& sizes, std::string& error)
{
    // Drops the standard sizes or those of an earlier --sizes, so the last list given counts.
    sizes.clear();
    std::istringstream list(text);
    std::string item;
    while (std::getline(list, item, ',')) {
        char* end = nullptr;
        // strtol sets errno on overflow but does not clear it on success, so an old error would
        // otherwise reject a good number.
        errno = 0;
        const long value = std::strtol(item.c_str(), &end, 10);
        // The whole item must be a number: "12px" stops at the p and fails, and so does the empty
        // item in "12,,24". A single comma at the end passes, since getline yields no item after
        // it.
        if (item.empty() || *end != '\0' || errno != 0 || value < 1 || value > 512) {
            error = "invalid size '" + item + "' in --sizes (whole pixels from 1 to 512, separated by commas)";
            return false;
        }
        // A repeated size is dropped and the first place kept: "24,12,24" gives 24, 12.
        if (std::find(sizes.begin(), sizes.end(), value) == sizes.end())
            sizes.push_back(static_cast<std::int32_t>(value));
    }
    // An empty list yields no items at all, so the loop never reports it.
    if (sizes.empty()) {
        error = "--sizes needs at least one size";
        return false;
    }
    return true;
}

} // namespace

bool parse_bake_options(const std::vector<std::string>& arguments, bake_options& options, std::string& error)
{
    options = bake_options{};
    options.sizes = font_baker::standard_sizes();
    std::vector<std::string> files;
    for (std::size_t i = 0; i < arguments.size(); ++i) {
        const std::string& argument = arguments[i];
        // Returns at once, without asking for files or looking at later arguments. A bad argument
        // before it has already failed.
        if (argument == "--help" || argument == "-h") {
            options.help = true;
            return true;
        }
        if (argument == "--version") {
            options.version = true;
            return true;
        }
        if (argument == "--sizes") {
            if (i + 1 == arguments.size()) {
                error = "--sizes needs a list such as 12,24,48";
                return false;
            }
            // Takes the next argument whatever it looks like, so "--sizes --help" fails as an
            // invalid size.
            if (!parse_sizes(arguments[++i], options.sizes, error))
                return false;
        } else if (argument.rfind("--sizes=", 0) == 0) {
            // The 8 skips the length of "--sizes=".
            if (!parse_sizes(argument.substr(8), options.sizes, error))
                return false;
        } else if (argument.size() > 1 && argument[0] == '-') {
            // A lone "-" is too short to be an option and counts as a file name. A file whose name
            // starts with a dash needs a path in front, such as "./-name".
            error = "unknown option '" + argument + "'";
            return false;
        } else {
            files.push_back(argument);
        }
    }
    // Counted after the loop, so options may stand before, between or after the two files.
    if (files.size() != 2) {
        error = files.size() < 2 ? "a font file and an output file are needed" : "too many arguments";
        return false;
    }
    options.font_path = files[0];
    options.output_path = files[1];
    return true;
}

std::string bake_usage()
{
    // "8, 10, ... 48 and 72" from the one table of sizes.
    const std::vector<std::int32_t>& standard = font_baker::standard_sizes();
    std::string sizes;
    // The separator goes in front of each size: none before the first, " and " before the last, a
    // comma before the others. A single size stands alone, as the test for the first comes first.
    for (std::size_t i = 0; i < standard.size(); ++i)
        sizes += (i == 0 ? "" : i + 1 == standard.size() ? " and " : ", ") + std::to_string(standard[i]);
    return "Usage: moodwall-font-bake [--sizes LIST] FONT_FILE OUTPUT.gfont\n"
           "\n"
           "Renders a TrueType or OpenType font into a Moodwall GFONT bitmap font:\n"
           "the Windows-1252 characters (Latin-1 and the typographic quotes,\n"
           "dashes, euro and the like at 128-159) at the text sizes\n" +
           sizes +
           " pixels, white glyphs with\n"
           "their coverage in alpha, one tightly packed atlas per size.\n"
           "\n"
           "Options:\n"
           "  --sizes LIST  bake these pixel sizes instead, e.g. --sizes 12,24,48\n"
           "  --help        show this text\n"
           "  --version     show the version\n"
           "\n"
           "To use a font of your own in Moodwall, bake it under one of the five\n"
           "names the board loads into your own font folder, where it takes the\n"
           "place of the built-in font of that name, for example:\n"
           "\n"
           "  mkdir -p ~/.local/share/moodwall/fonts\n"
           "  moodwall-font-bake MyFont.ttf ~/.local/share/moodwall/fonts/venus.gfont\n"
           "\n"
           "(The folder is $XDG_DATA_HOME/moodwall/fonts/ when XDG_DATA_HOME is set.)\n"
           "The names are angostura.gfont (Angostura), soulpapa.gfont (Soul),\n"
           "steelfish.gfont (Steel), venus.gfont (Venus) and vserif.gfont (VSerif).\n"
           "Mind the font's licence before you ship the baked file.\n";
}

} // namespace quorvel
