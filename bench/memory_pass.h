#pragma once
#include <benchmark/benchmark.h>
#include <cstdint>
#include <cstring>
#include <vector>

namespace quorvel::bench {

// Copying a view's pixels once: the floor every view figure is read against.
template <int Width, int Height>
void memory_pass(benchmark::State& state)
{
    std::vector<std::uint32_t> from(static_cast<std::size_t>(Width) * Height, 0xFF808080u);
    std::vector<std::uint32_t> to(from.size());
    for (auto _ : state) {
        std::memcpy(to.data(), from.data(), from.size() * 4);
        benchmark::DoNotOptimize(to.data());
        benchmark::ClobberMemory();
    }
}

} // namespace quorvel::bench
