// libFuzzer entry for the config reader; the body is shared with fuzz_regression_tests.
#include "fuzz/fuzz_bodies.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    return quorvel::fuzz::config_reader(data, size);
}
