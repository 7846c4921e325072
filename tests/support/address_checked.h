#pragma once

namespace quorvel::testing {

// AddressSanitizer reserves terabytes of address space for its shadow, so a
// checked build cannot run under an address-space limit.
#if defined(__SANITIZE_ADDRESS__)
constexpr bool address_checked = true;
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
constexpr bool address_checked = true;
#else
constexpr bool address_checked = false;
#endif
#else
constexpr bool address_checked = false;
#endif

} // namespace quorvel::testing
