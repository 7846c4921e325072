#pragma once
#include <string>
#include <vector>

namespace quorvel {

// What `moodwall [PROJECT]` was asked to do. Read before the windowing
// toolkit starts, so --help and --version need no display.
struct command_line {
    enum class action { run, help, version, wrong };
    action what = action::run;
    std::string project;  // as given, "" for none
    std::string problem;  // why the arguments are wrong
};

command_line parse_command_line(const std::vector<std::string>& arguments);

extern const char* const moodwall_usage;

} // namespace quorvel
