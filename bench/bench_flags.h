#pragma once
#include <cstring>

namespace quorvel::bench {

// Takes `flag` out of the arguments, so Google Benchmark never sees an option it does not know.
inline bool take_flag(int& argc, char** argv, const char* flag)
{
    bool found = false;
    int kept = 0;
    for (int i = 0; i < argc; ++i) {
        if (i > 0 && std::strcmp(argv[i], flag) == 0)
            found = true;
        else
            argv[kept++] = argv[i];
    }
    argc = kept;
    return found;
}

} // namespace quorvel::bench
