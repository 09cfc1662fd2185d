/* Initiator-target nexus requests. */
#include <cstring>

#include "tval_itnim.h"
#include "tval_transport.h"

/* Fills the address of the nexus requests. */
static auto itnim_addr(uint16_t vf_id, wwn_t lpwwn, wwn_t rpwwn)
{
    // Returns a filler rather than a record, so one helper addresses every request type with
    // vf_id, lpwwn and rpwwn fields; the values are captured by copy.
    return [=](auto &p) {
        p.vf_id = vf_id;
        p.lpwwn = lpwwn;
        p.rpwwn = rpwwn;
    };
}

int tval_itnim_get_attr(tval_t *ioc, uint16_t vf_id, wwn_t lpwwn, wwn_t rpwwn, tva_itnim_attr_t *attr)
{
    return tval_get<TVA_IOCTL_ITNIM_GET_ATTR>(ioc, itnim_addr(vf_id, lpwwn, rpwwn), attr,
                                              &tva_ioctl_itnim_attr_t::attr);
}

int tval_itnim_get_itnstats(tval_t *ioc, uint16_t vf_id, wwn_t lpwwn, wwn_t rpwwn, const tval_stats_t **desc,
                            tva_itnim_stats_t *stats)
{
    return tval_get_stats<TVA_IOCTL_ITNIM_GET_ITNSTATS>(ioc, itnim_addr(vf_id, lpwwn, rpwwn), desc, stats,
                                                        &tva_ioctl_itnim_itnstats_t::itnstats, &tval_tva_itnim_stats);
}

int tval_itnim_get_iostats(tval_t *ioc, uint16_t vf_id, wwn_t lpwwn, wwn_t rpwwn, const tval_stats_t **desc,
                           tva_itnim_iostats_t *iostats)
{
    return tval_get_stats<TVA_IOCTL_ITNIM_GET_IOSTATS>(ioc, itnim_addr(vf_id, lpwwn, rpwwn), desc, iostats,
                                                       &tva_ioctl_itnim_iostats_t::iostats, &tval_tva_itnim_iostats);
}

int tval_itnim_reset_stats(tval_t *ioc, uint16_t vf_id, wwn_t lpwwn, wwn_t rpwwn)
{
    tva_ioctl_itnim_reset_stats_t p = {};
    itnim_addr(vf_id, lpwwn, rpwwn)(p);
    return tval_send<TVA_IOCTL_ITNIM_RESET_STATS>(ioc, &p);
}

// Scales the first index latency buckets, at most TVA_IOBUCKET_MAX, in place by
// clock_res_mul/clock_res_div; a zero divisor fails before anything changes.
int tval_itnim_convert_ioprofile(tva_itnim_ioprofile_t *prof)
{
    if (!prof)
        return TVA_STATUS_EINVAL;
    const uint64_t mul = prof->clock_res_mul, div = prof->clock_res_div;
    if (div == 0)
        return TVA_STATUS_FAILED;
    tva_itnim_latency_t &l = prof->io_latency;
    const uint32_t n = prof->index < TVA_IOBUCKET_MAX ? prof->index : TVA_IOBUCKET_MAX;
    for (uint32_t i = 0; i < n; i++) {
        // A minimum still at UINT64_MAX is set to 0 before scaling, so such a bucket reports 0.
        if (l.min[i] == UINT64_MAX)
            l.min[i] = 0;
        // Multiplying before dividing keeps the fraction: with mul 10 and div 3, a raw 9 becomes
        // 90/3 = 30.
        l.min[i] = l.min[i] * mul / div;
        l.max[i] = l.max[i] * mul / div;
        // avg arrives as a total and is turned into a mean: 300 over 3 samples with mul equal to
        // div gives 100; with count 0 it stays unscaled.
        if (l.count[i] != 0)
            l.avg[i] = (l.avg[i] * mul / div) / l.count[i];
    }
    return TVA_STATUS_OK;
}

int tval_itnim_get_ioprofile(tval_t *ioc, uint16_t vf_id, wwn_t lpwwn, wwn_t rpwwn, tva_itnim_ioprofile_t *profile)
{
    if (!profile)
        return TVA_STATUS_EINVAL;
    tva_ioctl_itnim_ioprofile_t p = {};
    itnim_addr(vf_id, lpwwn, rpwwn)(p);
    int rc = tval_send<TVA_IOCTL_ITNIM_GET_IOPROFILE>(ioc, &p);
    // The profile is converted inside the request and copied out only when the send and the
    // conversion both succeed.
    if (rc == TVA_STATUS_OK)
        rc = tval_itnim_convert_ioprofile(&p.ioprofile);
    if (rc == TVA_STATUS_OK)
        *profile = p.ioprofile;
    return rc;
}

// Adds the read and write byte counters of an I/O statistics record, finding each through its
// description text in desc rather than a fixed field; 0 on any null input.
uint32_t tval_itnim_get_iothroughput(const tval_stats_t *desc, const tva_itnim_iostats_t *iostats)
{
    if (!desc || !desc->desc || !iostats)
        return 0;
    static const char *const labels[] = {"Read data transferred in bytes", "Write data transferred in bytes"};
    const uint8_t *base = reinterpret_cast<const uint8_t *>(iostats);
    uint32_t total = 0;
    int found = 0;
    for (int i = 0; i < desc->count && found < 2; i++) {
        const tval_stats_desc_t &d = desc->desc[i];
        for (const char *label : labels) {
            // An offset that would reach past the record's end is skipped, so a mismatched table
            // is not read beyond the record.
            if (strcmp(d.desc, label) != 0 || d.offset > sizeof(*iostats) - sizeof(uint32_t))
                continue;
            uint32_t v;
            memcpy(&v, base + d.offset, sizeof v);
            total += v;
            found++;
        }
    }
    return total;
}
