/*
 * Base64 cuts each three-byte group into four six-bit digits, FNV-1a folds each byte in by XOR and
 * a multiply that wraps at the type's width, and hexOf() writes either hash as fixed-width
 * hexadecimal.
 */
#include "digest.h"

#include <algorithm>

namespace pelworth::text {

namespace {

template <typename Unsigned>
std::string hexOf(Unsigned value) {
    constexpr std::string_view kDigits = "0123456789abcdef";
    // Digits are filled from the right, four bits at a time, so leading zeros stay: 0x1f as a
    // uint32_t gives "0000001f".
    std::string out(sizeof(Unsigned) * 2, '0');
    for (std::size_t at = out.size(); at > 0; --at) {
        out[at - 1] = kDigits[value & 0xFU];
        value >>= 4U;
    }
    return out;
}

}  // namespace

std::string base64(std::string_view bytes) {
    constexpr std::string_view kDigits =
        "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
    std::string out;
    out.reserve((bytes.size() + 2) / 3 * 4);
    for (std::size_t i = 0; i < bytes.size(); i += 3) {
        std::uint32_t group = 0;
        // At the tail count may be 1 or 2; the absent bytes count as zero so the group is always
        // 24 bits.
        const std::size_t count = std::min<std::size_t>(3, bytes.size() - i);
        for (std::size_t j = 0; j < 3; ++j) {
            group = (group << 8U) | (j < count ? static_cast<unsigned char>(bytes[i + j]) : 0U);
        }
        for (std::size_t j = 0; j < 4; ++j) {
            // count bytes need count + 1 digits and the rest are '=': a last lone "M" (0x4D) makes
            // the group 0x4D0000, written "TQ==".
            out += j <= count ? kDigits[(group >> (18 - 6 * j)) & 0x3FU] : '=';
        }
    }
    return out;
}

std::uint32_t fnv1a32(std::string_view bytes) {
    std::uint32_t hash = 0x811c9dc5U;
    for (const char byte : bytes) hash = (hash ^ static_cast<unsigned char>(byte)) * 0x01000193U;
    return hash;
}

std::uint64_t fnv1a64(std::string_view bytes) {
    std::uint64_t hash = 0xcbf29ce484222325U;
    for (const char byte : bytes) hash = (hash ^ static_cast<unsigned char>(byte)) * 0x100000001b3U;
    return hash;
}

std::string hexDigits(std::uint32_t value) { return hexOf(value); }
std::string hexDigits(std::uint64_t value) { return hexOf(value); }

}  // namespace pelworth::text
