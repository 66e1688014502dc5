#pragma once

// Whether the tests are built with AddressSanitizer, whose shadow memory does not fit in an
// address-space limit (ulimit -v): tests of memory limits leave that part out under it.
// GCC says so with __SANITIZE_ADDRESS__, clang through __has_feature.
namespace oracles {

#if defined(__SANITIZE_ADDRESS__)
inline constexpr bool kUnderAddressSanitizer = true;
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
inline constexpr bool kUnderAddressSanitizer = true;
#else
inline constexpr bool kUnderAddressSanitizer = false;
#endif
#else
inline constexpr bool kUnderAddressSanitizer = false;
#endif

}  // namespace oracles
