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

typedef struct tval_model_s {
    const char *tag;         /* "M12" */
    uint32_t card_type;      /* tva_card_type_t */
    const char *model_descr; /* "Telvarn-M12" */
} tval_model_t;

inline constexpr tval_model_t tval_model_table[] = {
    {"M01", TVA_CARD_TYPE_M01, "Telvarn-M01"}, {"M02", TVA_CARD_TYPE_M02, "Telvarn-M02"},
    {"M03", TVA_CARD_TYPE_M03, "Telvarn-M03"}, {"M04", TVA_CARD_TYPE_M04, "Telvarn-M04"},
    {"M05", TVA_CARD_TYPE_M05, "Telvarn-M05"}, {"M06", TVA_CARD_TYPE_M06, "Telvarn-M06"},
    {"M07", TVA_CARD_TYPE_M07, "Telvarn-M07"}, {"M08", TVA_CARD_TYPE_M08, "Telvarn-M08"},
    {"M09", TVA_CARD_TYPE_M09, "Telvarn-M09"}, {"M10", TVA_CARD_TYPE_M10, "Telvarn-M10"},
    {"M11", TVA_CARD_TYPE_M11, "Telvarn-M11"}, {"M12", TVA_CARD_TYPE_M12, "Telvarn-M12"},
    {"M13", TVA_CARD_TYPE_M13, "Telvarn-M13"}, {"M14", TVA_CARD_TYPE_M14, "Telvarn-M14"},
    {"M16", TVA_CARD_TYPE_M16, "Telvarn-M16"}, {"M17", TVA_CARD_TYPE_M17, "Telvarn-M17"},
    {"M18", TVA_CARD_TYPE_M18, "Telvarn-M18"},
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

#endif
