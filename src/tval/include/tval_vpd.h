/*
 * The adapter's vital product data as the adapter query shows it: the OEM
 * views of the 512 VPD bytes of the adapter attributes, and the parser that
 * turns a PCI VPD image into name/value pairs.
 */
#ifndef TVAL_VPD_H
#define TVAL_VPD_H

#include <cstddef>
#include <cstdint>

#include "tva_status.h"

#define TVAL_VPD_IMAGE_SIZE 512
#define TVAL_VPD_NAME_LEN 25
#define TVAL_VPD_VALUE_LEN 257

typedef struct tval_vpd_name_value_s {
    char name[TVAL_VPD_NAME_LEN]; /* empty: the value stands alone */
    char value[TVAL_VPD_VALUE_LEN];
} tval_vpd_name_value_t;
static_assert(sizeof(tval_vpd_name_value_t) == 282);

/* The vendor byte of the adapter's VPD record says how its data reads:
 * three OEM layouts, and from 8 on the standard PCI VPD format. */
#define TVAL_VPD_VENDOR_IBM 1
#define TVAL_VPD_VENDOR_QV 2
#define TVAL_VPD_VENDOR_DELL 3
#define TVAL_VPD_VENDOR_PCI 8

/* OEM views; no field needs to end in a NUL. */
typedef struct ibm_vpd_data_s {
    char Product_Description[80];
    char Part_Number[16];
    char ECL[16];
    char FRU[16];
    char sn[24];
} ibm_vpd_data_t;
static_assert(sizeof(ibm_vpd_data_t) == 152);

typedef struct qv_vpd_data_s {
    char Product_Description[64];
    char Part_Number[16];
    char EDC[16];
    char sn[16];
    char misc[16];
    char MDC[8];
} qv_vpd_data_t;
static_assert(sizeof(qv_vpd_data_t) == 136);

typedef struct dell_vpd_data_s {
    char Product_ID[64];
    char Part_Number[16];
    char EDC[16];
    char sn[32];
    char rsvd1[32];
    char rsvd2[32];
    char rsvd3[32];
    char rsvd4[16];
} dell_vpd_data_t;
static_assert(sizeof(dell_vpd_data_t) == 240);

/* 1 for the vendor codes whose PCI VPD is shown (8, 16, 32, 248). */
int tval_vpd_vendor_supported(int vendor);

/* 1 when the keyword is shown, with its display name in name (at most 23
 * characters) and *vendor_specific set for the V0..V9, VA..VZ keywords;
 * else 0. */
int tval_vpd_keyword_is_supp(const char kw[2], char name[24], int *vendor_specific, int vendor);

/* Checks a 512-byte image (vendor, "RV" keyword, checksum, tags, "V0"
 * header) and counts the pairs tval_vpd_populate_params fills: the product
 * name and every shown keyword. *oem is 1 when the "V0" data starts with a
 * non-zero byte. */
int tval_vpd_get_size(const uint8_t *vpd, int *count, int *oem, int vendor);

/* Fills pairs from a 512-byte image checked by tval_vpd_get_size; more
 * pairs than capacity is TVA_STATUS_ENOMEM. */
int tval_vpd_populate_params(const uint8_t *vpd, int vendor, tval_vpd_name_value_t *pairs,
                             int capacity);

/* 1-based position of the first ":" in text, 0 when there is none. */
int findcolon(const char *text);

#endif
