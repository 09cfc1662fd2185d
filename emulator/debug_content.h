/* Contents the emulated drivers hand out for dumps whose format is their
 * own (firmware core, driver state): deterministic bytes named by a kind
 * and the function's PCI address, so that a reader can tell them apart and
 * tests can compare a dump with what the emulated host produced. Header
 * only: the tests use it too. */
#ifndef TVASIM_DEBUG_CONTENT_H
#define TVASIM_DEBUG_CONTENT_H

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>

namespace tvasim {

/* Bytes 0..63: "TVA <kind> <pci>" padded with NULs; then a pseudo-random
 * stream seeded by kind and address. */
inline constexpr size_t debug_content_header = 64;

inline uint64_t debug_content_mix(uint64_t x)
{
    x += 0x9e3779b97f4a7c15ull;
    x = (x ^ (x >> 30)) * 0xbf58476d1ce4e5b9ull;
    x = (x ^ (x >> 27)) * 0x94d049bb133111ebull;
    return x ^ (x >> 31);
}

/* n bytes of the stream from offset on, into out. */
inline void debug_content(const char *kind, const std::string &pci, uint64_t offset, uint8_t *out, size_t n)
{
    std::string head = std::string("TVA ") + kind + " " + pci;
    uint64_t seed = 1469598103934665603ull;
    for (char c : head)
        seed = (seed ^ static_cast<uint8_t>(c)) * 1099511628211ull;
    for (size_t i = 0; i < n;) {
        uint64_t pos = offset + i;
        if (pos < debug_content_header) {
            out[i++] = pos < head.size() ? static_cast<uint8_t>(head[pos]) : 0;
            continue;
        }
        uint64_t word = debug_content_mix(seed ^ (pos / 8));
        for (uint64_t b = pos % 8; b < 8 && i < n; ++b)
            out[i++] = static_cast<uint8_t>(word >> (8 * b));
    }
}

} // namespace tvasim

#endif
