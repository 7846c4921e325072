/*
 * Turns the arguments into one decision in a single pass from left to right. The first argument
 * that settles the matter ends it, so "--version --bad" shows the version while "--bad --version"
 * is an error.
 */
#include "app/command_line.h"

namespace quorvel {

const char* const moodwall_usage =
    "Usage: moodwall [PROJECT]\n"
    "\n"
    "Composes a picture board from photographs and captions. PROJECT, a .moodwall\n"
    "file, is opened once the window is up; without it Moodwall starts with an\n"
    "empty board.\n"
    "\n"
    "  --help     shows this text\n"
    "  --version  shows the version\n";

command_line parse_command_line(const std::vector<std::string>& arguments)
{
    command_line line;
    bool options_ended = false;
    int projects = 0;
    for (const std::string& argument : arguments) {
        // After "--" every argument is a project name, so a file whose name starts with a dash can
        // be opened.
        if (!options_ended && argument == "--") {
            options_ended = true;
            continue;
        }
        if (!options_ended && (argument == "--help" || argument == "-h")) {
            line.what = command_line::action::help;
            return line;
        }
        if (!options_ended && argument == "--version") {
            line.what = command_line::action::version;
            return line;
        }
        // A lone "-" is not an option and is taken as the project's name.
        if (!options_ended && argument.size() > 1 && argument[0] == '-') {
            line.what = command_line::action::wrong;
            line.problem = "unknown option " + argument;
            return line;
        }
        // An empty argument counts as a project too.
        if (++projects > 1) {
            line.what = command_line::action::wrong;
            line.problem = "only one project can be opened";
            return line;
        }
        line.project = argument;
    }
    return line;
}

} // namespace quorvel
