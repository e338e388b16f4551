#pragma once

// Bytes written as other bytes: base64 (RFC 4648, with padding) and the FNV-1a hashes. Small
// helpers that more than one writer needs, kept here so that each is written once.

#include <cstdint>
#include <string>
#include <string_view>

namespace pelworth::text {

// The bytes in base64's standard alphabet, padded with "=" to a multiple of four.
std::string base64(std::string_view bytes);

// FNV-1a over the bytes: 32 and 64 bits (the offset bases and primes the algorithm names).
std::uint32_t fnv1a32(std::string_view bytes);
std::uint64_t fnv1a64(std::string_view bytes);

// A hash as lower-case hexadecimal digits, two for each of its bytes: 8 or 16.
std::string hexDigits(std::uint32_t value);
std::string hexDigits(std::uint64_t value);

}  // namespace pelworth::text
