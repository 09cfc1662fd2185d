/*
 * The adapter models of the family, each known by a tag ("M12"): the
 * card-type code the driver reports for it (adapter attributes, CARDTYPE
 * lines of a boot image, manufacturing block) and the model description the
 * adapter attributes carry ("Telvarn-M12"), which is what tells the models
 * apart where they differ. One table for the library, the emulated host and
 * the tools; it is all in this header, so nothing has to link it.
 */
#ifndef TVAL_MODEL_H
#define TVAL_MODEL_H

#include <cstddef>
#include <cstdint>

/* Card-type codes: the number of the model's tag. The family has no M15. */
typedef enum tva_card_type_e {
    TVA_CARD_TYPE_M01 = 1,
    TVA_CARD_TYPE_M02 = 2,
    TVA_CARD_TYPE_M03 = 3,
    TVA_CARD_TYPE_M04 = 4,
    TVA_CARD_TYPE_M05 = 5,
    TVA_CARD_TYPE_M06 = 6,
    TVA_CARD_TYPE_M07 = 7,
    TVA_CARD_TYPE_M08 = 8,
    TVA_CARD_TYPE_M09 = 9,
    TVA_CARD_TYPE_M10 = 10,
    TVA_CARD_TYPE_M11 = 11,
    TVA_CARD_TYPE_M12 = 12,
    TVA_CARD_TYPE_M13 = 13,
    TVA_CARD_TYPE_M14 = 14,
    TVA_CARD_TYPE_M16 = 16,
    TVA_CARD_TYPE_M17 = 17,
    TVA_CARD_TYPE_M18 = 18,
} tva_card_type_t;

/* What the manufacturing block of a model holds besides the common fields:
 * its MAC, or capability bytes and an ASIC block. */
typedef enum tval_model_mfg_e {
    TVAL_MODEL_MFG_NO_MAC = 0, /* a MAC must not be given */
    TVAL_MODEL_MFG_MAC = 1,    /* a MAC must be given */
    TVAL_MODEL_MFG_CAPS = 2,   /* capability bytes and an ASIC block */
} tval_model_mfg_t;

typedef struct tval_model_s {
    const char *tag;         /* "M12" */
    uint32_t card_type;      /* tva_card_type_t */
    const char *model_descr; /* "Telvarn-M12" */
    uint8_t fc_gbps;         /* speed class of an FC function, 0: none */
    uint8_t eth_gbps;        /* of an FCoE or Ethernet function, 0: none */
    tval_model_mfg_t mfg;
} tval_model_t;

inline constexpr tval_model_t tval_model_table[] = {
    /* tag, card type, description, FC and Ethernet speed class, manufacturing block */
    {"M01", TVA_CARD_TYPE_M01, "Telvarn-M01", 4, 4, TVAL_MODEL_MFG_NO_MAC},
    {"M02", TVA_CARD_TYPE_M02, "Telvarn-M02", 4, 4, TVAL_MODEL_MFG_NO_MAC},
    {"M03", TVA_CARD_TYPE_M03, "Telvarn-M03", 8, 8, TVAL_MODEL_MFG_NO_MAC},
    {"M04", TVA_CARD_TYPE_M04, "Telvarn-M04", 8, 8, TVAL_MODEL_MFG_NO_MAC},
    {"M05", TVA_CARD_TYPE_M05, "Telvarn-M05", 8, 8, TVAL_MODEL_MFG_NO_MAC},
    {"M06", TVA_CARD_TYPE_M06, "Telvarn-M06", 0, 0, TVAL_MODEL_MFG_NO_MAC},
    {"M07", TVA_CARD_TYPE_M07, "Telvarn-M07", 10, 10, TVAL_MODEL_MFG_MAC},
    {"M08", TVA_CARD_TYPE_M08, "Telvarn-M08", 10, 10, TVAL_MODEL_MFG_MAC},
    {"M09", TVA_CARD_TYPE_M09, "Telvarn-M09", 10, 10, TVAL_MODEL_MFG_MAC},
    {"M10", TVA_CARD_TYPE_M10, "Telvarn-M10", 10, 10, TVAL_MODEL_MFG_MAC},
    {"M11", TVA_CARD_TYPE_M11, "Telvarn-M11", 10, 10, TVAL_MODEL_MFG_MAC},
    {"M12", TVA_CARD_TYPE_M12, "Telvarn-M12", 16, 10, TVAL_MODEL_MFG_CAPS},
    {"M13", TVA_CARD_TYPE_M13, "Telvarn-M13", 10, 10, TVAL_MODEL_MFG_CAPS},
    {"M14", TVA_CARD_TYPE_M14, "Telvarn-M14", 16, 16, TVAL_MODEL_MFG_CAPS},
    {"M16", TVA_CARD_TYPE_M16, "Telvarn-M16", 10, 10, TVAL_MODEL_MFG_CAPS},
    {"M17", TVA_CARD_TYPE_M17, "Telvarn-M17", 10, 10, TVAL_MODEL_MFG_CAPS},
    {"M18", TVA_CARD_TYPE_M18, "Telvarn-M18", 16, 16, TVAL_MODEL_MFG_CAPS},
};

/* Whether the first n bytes of a (up to a NUL) are exactly the text b. */
constexpr bool tval_model_text_is(const char *a, size_t n, const char *b)
{
    size_t i = 0;
    for (; i < n && a[i] != '\0'; i++)
        if (b[i] != a[i])
            return false;
    return b[i] == '\0';
}

/* The model of a card-type code; null when the family has no such card. */
constexpr const tval_model_t *tval_model_by_card_type(uint32_t card_type)
{
    for (const tval_model_t &m : tval_model_table)
        if (m.card_type == card_type)
            return &m;
    return nullptr;
}

/* The model of a tag ("M12"); null for an unknown tag. */
constexpr const tval_model_t *tval_model_by_tag(const char *tag)
{
    for (const tval_model_t &m : tval_model_table)
        if (tval_model_text_is(tag, SIZE_MAX, m.tag))
            return &m;
    return nullptr;
}

/* The model a description names, read from a fixed field of size bytes
 * that need not end in a NUL; null when it names none. */
constexpr const tval_model_t *tval_model_by_descr(const char *descr, size_t size)
{
    for (const tval_model_t &m : tval_model_table)
        if (tval_model_text_is(descr, size, m.model_descr))
            return &m;
    return nullptr;
}

/* Speed class of a function of the model in Gbit/s (the prefix of its port
 * type text): an FC function has the FC class, FCoE and Ethernet functions
 * the Ethernet one. 0 when the model has none. */
constexpr unsigned tval_model_speed_gbps(const tval_model_t *m, bool fc_function)
{
    return m ? (fc_function ? m->fc_gbps : m->eth_gbps) : 0;
}

/* A tag's number is its card-type code. */
constexpr bool tval_model_table_consistent()
{
    for (const tval_model_t &m : tval_model_table)
        if (m.tag[0] != 'M' || uint32_t((m.tag[1] - '0') * 10 + (m.tag[2] - '0')) != m.card_type ||
            m.tag[3] != '\0' || !tval_model_text_is(m.model_descr + 8, 4, m.tag))
            return false;
    return true;
}
static_assert(tval_model_table_consistent(), "a model's tag, card type and description disagree");

#endif
