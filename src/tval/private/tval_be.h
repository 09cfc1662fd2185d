/* Big-endian fields of SCSI commands and FC frames. */
#ifndef TVAL_BE_H
#define TVAL_BE_H

#include <cstdint>

/* Reads two bytes with the first as the high byte; 01 02 gives 0x0102. */
static inline uint32_t tval_get_be16(const uint8_t *p)
{
    return (uint32_t(p[0]) << 8) | p[1];
}

static inline uint32_t tval_get_be24(const uint8_t *p)
{
    return (uint32_t(p[0]) << 16) | tval_get_be16(p + 1);
}

/* Built from the 24-bit read, so 00 00 01 00 gives 256. */
static inline uint32_t tval_get_be32(const uint8_t *p)
{
    return (uint32_t(p[0]) << 24) | tval_get_be24(p + 1);
}

static inline void tval_put_be16(uint8_t *p, uint32_t v)
{
    p[0] = uint8_t(v >> 8);
    p[1] = uint8_t(v);
}

static inline void tval_put_be24(uint8_t *p, uint32_t v)
{
    p[0] = uint8_t(v >> 16);
    tval_put_be16(p + 1, v);
}

/* Stores the high half first, so 256 becomes 00 00 01 00. */
static inline void tval_put_be32(uint8_t *p, uint32_t v)
{
    tval_put_be16(p, v >> 16);
    tval_put_be16(p + 2, v);
}

#endif
