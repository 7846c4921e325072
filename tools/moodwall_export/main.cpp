// moodwall-export: renders a project file to a picture without opening a window,
// through the same reading and composing code as the application.
#include <cstdio>
#include <cstring>
#include <string>

#include "board/board_document.h"
#include "board/board_export.h"
#include "board/board_fonts.h"
#include "board/project_file.h"
#include "elements/user_report.h"
#include "foundation/path_functions.h"
#include "foundation/text_encoding.h"
#include "imaging/image_library.h"

namespace {

const char* const usage_text =
    "Usage: moodwall-export PROJECT OUTPUT [--fonts FOLDER]\n"
    "\n"
    "Renders the Moodwall project PROJECT (.moodwall) to the picture OUTPUT, exactly as\n"
    "Export Final Image does in the application. The format follows OUTPUT's extension:\n"
    ".png, .jpg, .jpeg, .tga or .bmp, in any letter case.\n"
    "\n"
    "  --fonts FOLDER  where the five .gfont files are (default: data/fonts/ under the\n"
    "                  current directory)\n"
    "  --help          shows this text\n"
    "\n"
    "Picture paths inside the project are read as the application reads them. Prints\n"
    "nothing and exits 0 on success; on failure prints the application's message to\n"
    "standard error and exits 1 (2 for wrong arguments).\n";

constexpr int exit_failed = 1;
constexpr int exit_usage = 2;

struct export_arguments {
    std::wstring project;
    std::wstring output;
    std::wstring fonts;
    bool help = false;
};

// False when the arguments make no sense; `problem` says why.
bool parse_arguments(int argc, char** argv, export_arguments& arguments, std::string& problem)
{
    int positional = 0;
    for (int i = 1; i < argc; ++i) {
        const std::string argument = argv[i];
        if (argument == "--help" || argument == "-h") {
            arguments.help = true;
            return true;
        }
        if (argument == "--fonts") {
            if (i + 1 >= argc) {
                problem = "--fonts needs a folder";
                return false;
            }
            arguments.fonts = quorvel::from_utf8(argv[++i]);
            continue;
        }
        if (argument.size() > 1 && argument[0] == '-') {
            problem = "unknown option " + argument;
            return false;
        }
        if (positional == 0)
            arguments.project = quorvel::from_utf8(argument);
        else if (positional == 1)
            arguments.output = quorvel::from_utf8(argument);
        ++positional;
    }
    if (positional != 2) {
        problem = positional < 2 ? "PROJECT and OUTPUT are required" : "too many arguments";
        return false;
    }
    return true;
}

void print_message(const std::wstring& caption, const std::wstring& text)
{
    std::fprintf(stderr, "%s: %s\n", quorvel::to_utf8(caption).c_str(), quorvel::to_utf8(text).c_str());
}

int render(const export_arguments& arguments)
{
    std::wstring folder = arguments.fonts.empty() ? quorvel::current_folder() + L"data/fonts/" : arguments.fonts;
    if (folder.back() != L'/')
        folder += L'/';

    quorvel::board_fonts fonts;
    std::wstring font_error;
    if (!fonts.load(folder, font_error)) {
        print_message(L"Load Error", font_error);
        return exit_failed;
    }

    quorvel::board_document board;
    if (!quorvel::load_project(board, fonts, arguments.project))
        return exit_failed;
    if (!quorvel::export_image(board, arguments.output)) {
        print_message(L"Export Error", L"Unable to export image.");
        return exit_failed;
    }
    return 0;
}

} // namespace

int main(int argc, char** argv)
{
    export_arguments arguments;
    std::string problem;
    if (!parse_arguments(argc, argv, arguments, problem)) {
        std::fprintf(stderr, "moodwall-export: %s\n\n%s", problem.c_str(), usage_text);
        return exit_usage;
    }
    if (arguments.help) {
        std::fputs(usage_text, stdout);
        return 0;
    }

    // What the application would show in a box goes to standard error instead.
    quorvel::set_report_handler(print_message);
    quorvel::image_library::start();
    const int result = render(arguments);
    quorvel::image_library::stop();
    return result;
}
