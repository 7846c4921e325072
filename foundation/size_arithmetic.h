#pragma once
#include <cstdint>

// Products of sizes read from files, checked: a hostile file can announce
// sizes whose product does not fit even 64 bits, and a signed overflow is
// undefined behaviour. Both GCC and clang have the checked builtins.
namespace quorvel {

// a * b into `product`; false when it does not fit.
inline bool checked_product(std::int64_t a, std::int64_t b, std::int64_t& product)
{
    return !__builtin_mul_overflow(a, b, &product);
}

// a * b * c into `product`; false when any step does not fit.
inline bool checked_product(std::int64_t a, std::int64_t b, std::int64_t c, std::int64_t& product)
{
    std::int64_t ab = 0;
    return checked_product(a, b, ab) && checked_product(ab, c, product);
}

} // namespace quorvel
