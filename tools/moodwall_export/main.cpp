// moodwall-export: renders a project file to a picture without opening a window,
// through the same reading and composing code as the application.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <new>
#include <string>

#include "board/board_document.h"
#include "board/board_export.h"
#include "board/board_fonts.h"
#include "board/export_settings.h"
#include "board/font_folders.h"
#include "board/project_file.h"
#include "elements/user_report.h"
#include "foundation/path_functions.h"
#include "foundation/text_encoding.h"
#include "imaging/picture_format.h"
#include "platform/write_limits.h"

namespace {

// The extensions and the limits come from the tables the export itself uses.
std::string usage_text()
{
    using quorvel::export_settings;
    // The limits are inserted as text, so the help follows the constants when they change.
    const auto number = [](std::int32_t n) { return std::to_string(n); };
    return
    "Usage: moodwall-export PROJECT OUTPUT [--fonts FOLDER] [--scale PERCENT] [--quality Q]\n"
    "                      [--pdf-jpeg] [--skip-missing]\n"
    "\n"
    "Renders the Moodwall project PROJECT (.moodwall) to the picture OUTPUT, exactly as\n"
    "Export Final Image does in the application. The format follows OUTPUT's extension:\n"
    + quorvel::to_utf8(quorvel::export_extensions_text()) + ", in any letter case.\n"
    "A PDF is one page of the board's print size (at its resolution, 300 dots per inch\n"
    "without one).\n"
    "\n"
    "  --fonts FOLDER  where the five .gfont files are (default: looked for as the\n"
    "                  application looks for them; see moodwall-export(1))\n"
    "  --scale PERCENT picture size in percent of the board, " + number(export_settings::smallest_scale) + " to "
    + number(export_settings::largest_scale) + " (default " + number(export_settings::default_scale) + ");\n"
    "                  other than " + number(export_settings::default_scale)
    + " the board is scaled by area averaging\n"
    "  --quality Q     JPEG quality, " + number(export_settings::lowest_quality) + " to "
    + number(export_settings::highest_quality) + " (default " + number(export_settings::default_quality)
    + "); other formats ignore it\n"
    "  --pdf-jpeg      a PDF holds the board as JPEG at that quality (default: without loss)\n"
    "  --skip-missing  leave out pictures that are found nowhere or cannot be read,\n"
    "                  as the application does when they are skipped; without it\n"
    "                  such a picture stops the export\n"
    "  --help          shows this text\n"
    "  --version       shows the version\n"
    "\n"
    "Pictures are looked for as the application looks for them: at the stored path,\n"
    "at the path relative to the project's folder, then by name in that folder and\n"
    "two levels of its subfolders. Prints nothing and exits 0 on success; on failure\n"
    "prints the application's message to standard error and exits 1 (2 for wrong\n"
    "arguments).\n";
}

constexpr int exit_failed = 1;
constexpr int exit_usage = 2;

// What the command line asks for, filled by parse_arguments(). Options that are not given keep the
// defaults of export_settings; an empty `fonts` makes render() search the application's own
// places.
struct export_arguments {
    std::wstring project;
    std::wstring output;
    std::wstring fonts;
    quorvel::export_settings settings;
    bool skip_missing = false;
    bool help = false;
    bool version = false;
};

// A whole number within the limits; a scale may end in "%".
bool parse_number(std::string text, bool percent_sign, std::int32_t low, std::int32_t high, std::int32_t& value)
{
    // Drops a single sign: "50%" is read as 50, while "50%%" still holds a sign and "%" becomes
    // empty, and both are refused below.
    if (percent_sign && !text.empty() && text.back() == '%')
        text.pop_back();
    // Digits only, which rules out signs, blanks and fractions that strtol would accept or stop
    // at. Six digits at most fit a long everywhere, so strtol cannot overflow.
    if (text.empty() || text.size() > 6 || text.find_first_not_of("0123456789") != std::string::npos)
        return false;
    const long number = std::strtol(text.c_str(), nullptr, 10);
    if (number < low || number > high)
        return false;
    // Written only on success; a refused text leaves the caller's value alone.
    value = std::int32_t(number);
    return true;
}

// False when the arguments make no sense; `problem` says why.
bool parse_arguments(int argc, char** argv, export_arguments& arguments, std::string& problem)
{
    // Counts the arguments that are not options. They may stand anywhere among the options; the
    // first is the project and the second the output.
    int positional = 0;
    for (int i = 1; i < argc; ++i) {
        const std::string argument = argv[i];
        // Returns at once, before the count of names is checked, so --help works alone. Arguments
        // after it are not looked at, but a mistake before it is still reported.
        if (argument == "--help" || argument == "-h") {
            arguments.help = true;
            return true;
        }
        if (argument == "--version") {
            arguments.version = true;
            return true;
        }
        if (argument == "--skip-missing") {
            arguments.skip_missing = true;
            continue;
        }
        if (argument == "--pdf-jpeg") {
            arguments.settings.pdf_as_jpeg = true;
            continue;
        }
        if (argument == "--fonts") {
            if (i + 1 >= argc) {
                problem = "--fonts needs a folder";
                return false;
            }
            // The increment consumes the folder, so the loop does not take it for a name. Whatever
            // follows --fonts is accepted, even with a leading dash.
            arguments.fonts = quorvel::path_from_bytes(argv[++i]);
            continue;
        }
        if (argument == "--scale" || argument == "--quality") {
            // Both options take a limited whole number and share the code; they differ in limits,
            // target field and the percent sign, which only the scale accepts.
            const bool scale = argument == "--scale";
            const std::int32_t low = scale ? quorvel::export_settings::smallest_scale : quorvel::export_settings::lowest_quality;
            const std::int32_t high = scale ? quorvel::export_settings::largest_scale : quorvel::export_settings::highest_quality;
            std::int32_t value = 0;
            // The count is tested first, since past the last argument there is no string to parse.
            if (i + 1 >= argc || !parse_number(argv[i + 1], scale, low, high, value)) {
                problem = argument + " needs a whole number from " + std::to_string(low) + " to " + std::to_string(high);
                return false;
            }
            // Skips the number just read.
            ++i;
            (scale ? arguments.settings.scale_percent : arguments.settings.jpeg_quality) = value;
            continue;
        }
        // A lone "-" is not an option and counts as a file name.
        if (argument.size() > 1 && argument[0] == '-') {
            problem = "unknown option " + argument;
            return false;
        }
        if (positional == 0)
            arguments.project = quorvel::path_from_bytes(argument);
        else if (positional == 1)
            arguments.output = quorvel::path_from_bytes(argument);
        // Names beyond the second are counted but not stored, so that the check after the loop can
        // report them.
        ++positional;
    }
    if (positional != 2) {
        problem = positional < 2 ? "PROJECT and OUTPUT are required" : "too many arguments";
        return false;
    }
    return true;
}

// Has the form of a report handler, because main() installs it as one; render() also calls it
// directly for font and export failures. Wide text is turned into UTF-8 for the terminal.
void print_message(const std::wstring& caption, const std::wstring& text)
{
    std::fprintf(stderr, "%s: %s\n", quorvel::to_utf8(caption).c_str(),
                 quorvel::to_utf8(quorvel::display_path(text)).c_str());
}

// Loads the fonts, then the project, then writes the picture, and returns the exit code. The fonts
// come first because loading the project needs them, and the first failing step ends the run
// before the output is written.
int render(const export_arguments& arguments)
{
    quorvel::board_fonts fonts;
    std::wstring font_error;
    bool fonts_loaded = false;
    // Without --fonts the folders are searched as seen from the current one; with it only the
    // named folder is tried, with no falling back to the others.
    if (arguments.fonts.empty()) {
        const std::wstring here = quorvel::current_folder();
        fonts_loaded = fonts.load_found(quorvel::font_search_folders(quorvel::current_font_places(here)), font_error);
    } else {
        std::wstring folder = arguments.fonts;
        // The folder is known not to be empty here, so back() is valid. It is passed on with a
        // closing slash: "/a/fonts" becomes "/a/fonts/".
        if (folder.back() != L'/')
            folder += L'/';
        fonts_loaded = fonts.load(folder, font_error);
    }
    if (!fonts_loaded) {
        print_message(L"Load Error", font_error);
        return exit_failed;
    }

    quorvel::board_document board;
    // Chooses whether a picture that cannot be found stops the load or is kept in the board as
    // missing.
    const auto missing = arguments.skip_missing ? quorvel::missing_pictures::kept : quorvel::missing_pictures::refused;
    // Only exported: every picture decoded whole at once, none reduced for a screen.
    if (!quorvel::load_project(board, fonts, arguments.project, missing, quorvel::picture_detail::whole))
        return exit_failed;
    std::wstring reason;
    // `reason` may stay empty on failure; the message is then the general sentence alone, without
    // a second line.
    if (!quorvel::export_image(board, arguments.output, arguments.settings, &reason)) {
        print_message(L"Export Error", reason.empty() ? std::wstring(L"Unable to export image.")
                                                      : L"Unable to export image.\n" + reason);
        return exit_failed;
    }
    return 0;
}

} // namespace

int main(int argc, char** argv)
{
    export_arguments arguments;
    std::string problem;
    // Nothing has been loaded yet when this fails, so the usage text can follow the problem
    // directly.
    if (!parse_arguments(argc, argv, arguments, problem)) {
        std::fprintf(stderr, "moodwall-export: %s\n\n%s", problem.c_str(), usage_text().c_str());
        return exit_usage;
    }
    // Parsing stops at the first of --help and --version, so at most one of the two flags is set
    // here.
    if (arguments.help) {
        std::fputs(usage_text().c_str(), stdout);
        return 0;
    }
    if (arguments.version) {
        std::puts("moodwall-export " MW_VERSION);
        return 0;
    }

    // What the application would show in a box goes to standard error instead.
    quorvel::set_report_handler(print_message);
    // Has to be in place before render(), which is where the output gets written.
    quorvel::platform::fail_writes_past_size_limit();
    // Starts as a failure, so that running out of memory, which skips the assignment, still exits
    // with 1.
    int result = exit_failed;
    try {
        result = render(arguments);
    } catch (const std::bad_alloc&) {
        // Everything the render held is freed by now; say so instead of aborting.
        print_message(quorvel::out_of_memory_caption, quorvel::out_of_memory_text);
    }
    return result;
}
