#pragma once
// Whether this test program runs under AddressSanitizer (g++ and clang spell it
// differently). Sanitized builds run about ten times slower and keep their own heap, so
// long sweeps take a smaller slice there and heap counts are not compared.

namespace kelvra::test {

#if defined(__SANITIZE_ADDRESS__)
inline constexpr bool kUnderSanitizer = true;
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
inline constexpr bool kUnderSanitizer = true;
#else
inline constexpr bool kUnderSanitizer = false;
#endif
#else
inline constexpr bool kUnderSanitizer = false;
#endif

}  // namespace kelvra::test
