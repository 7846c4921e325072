// Every seed and every input a fuzz run ever found trouble with, read again
// through the fuzz targets' own bodies: none may crash, hang or leak (the
// sanitizer build, scripts/test --sanitize, checks the last two).
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "fuzz/fuzz_bodies.h"

namespace quorvel::fuzz {
namespace {

namespace fs = std::filesystem;

struct target {
    const char* name;
    int (*body)(const std::uint8_t*, std::size_t);
};

TEST(fuzz_regressions, every_kept_input_is_read_without_harm)
{
    const target targets[] = {
        {"project_reader", project_reader},
        {"config_reader", config_reader},
        {"gfont_reader", gfont_reader},
        {"picture_loader", picture_loader},
    };
    const fs::path root = fs::path(MW_SOURCE_DIR) / "tests/fuzz";
    for (const target& t : targets) {
        int inputs = 0;
        for (const char* kind : {"corpus", "regressions"}) {
            const fs::path folder = root / kind / t.name;
            if (!fs::is_directory(folder))
                continue;
            for (const auto& entry : fs::directory_iterator(folder)) {
                std::ifstream in(entry.path(), std::ios::binary);
                const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
                SCOPED_TRACE(entry.path().string());
                EXPECT_EQ(t.body(reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size()), 0);
                ++inputs;
            }
        }
        EXPECT_GT(inputs, 0) << t.name;
    }
}

} // namespace
} // namespace quorvel::fuzz
