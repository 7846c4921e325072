// make_bench_boards: writes the benchmark boards as project files with their pictures.
#include <cstdio>
#include <string>

#include "bench_boards.h"

namespace {

// The defaults named here have to agree with the initial values of board_request, since main sets
// only the fields whose option is given.
const char* const usage_text =
    "Usage: make_bench_boards [--board reference|large|poster] [--pictures photo|noisy] [--format png|jpg] FOLDER\n"
    "\n"
    "Writes FOLDER/NAME.moodwall and its pictures FOLDER/NAME-NN.FORMAT and prints the\n"
    "project's path. NAME is the board (reference, large or poster), followed by -noisy for noisy\n"
    "pictures. Defaults: the reference board with photo-like PNG pictures. Pictures already\n"
    "in FOLDER are kept; delete the folder to make them again.\n";

} // namespace

// Exit status is 0 for a written board or help, 1 when writing fails and 2 for a bad command line.
// Errors go to stderr, so on success stdout holds just the project's path.
int main(int argc, char** argv)
{
    quorvel::bench::board_request request;
    std::string folder;
    for (int i = 1; i < argc; ++i) {
        const std::string argument = argv[i];
        // Empty after the last argument, so a closing "--board" matches no option branch and ends
        // as unexpected, just as "--board huge" does.
        const std::string value = i + 1 < argc ? argv[i + 1] : "";
        if (argument == "--board" && (value == "reference" || value == "large" || value == "poster")) {
            request.board = value == "large"    ? quorvel::bench::board_kind::large
                            : value == "poster" ? quorvel::bench::board_kind::poster
                                                : quorvel::bench::board_kind::reference;
            // Steps over the value; otherwise "large" would next be taken as the folder.
            ++i;
        } else if (argument == "--pictures" && (value == "photo" || value == "noisy")) {
            request.pictures = value == "noisy" ? quorvel::bench::picture_kind::noisy : quorvel::bench::picture_kind::photo;
            ++i;
        } else if (argument == "--format" && (value == "png" || value == "jpg")) {
            request.format = value;
            ++i;
        } else if (argument == "--help" || argument == "-h") {
            std::fputs(usage_text, stdout);
            // Only the first plain argument is the folder; a second one, or an unknown option,
            // falls through to the error.
            return 0;
        } else if (folder.empty() && !argument.empty() && argument[0] != '-') {
            folder = argument;
        } else {
            std::fprintf(stderr, "make_bench_boards: unexpected %s\n\n%s", argument.c_str(), usage_text);
            return 2;
        }
    }
    if (folder.empty()) {
        std::fputs(usage_text, stderr);
        return 2;
    }
    std::string error;
    const std::string project = quorvel::bench::write_board(folder, request, error);
    // An empty path is the sign of failure, with the reason in error.
    if (project.empty()) {
        std::fprintf(stderr, "make_bench_boards: %s\n", error.c_str());
        return 1;
    }
    std::puts(project.c_str());
    return 0;
}
