/* Boot-code update: check the boot image file, read it into memory and
 * write each adapter's partitions, one thread per adapter in the
 * all-adapters mode. */
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <pthread.h>
#include <unistd.h>

#include "tval_adapter.h"
#include "tval_boot.h"
#include "tval_flash.h"
#include "tval_transport.h"

namespace {

/* Copy of a member for patching and swapping; null for an empty one. */
uint8_t *member_copy(const IMAGEFILE_DATA_T *m)
{
    // Allocates at least one byte; the result is null when malloc fails.
    uint8_t *p = static_cast<uint8_t *>(malloc(m->isize > 0 ? (size_t)m->isize : 1));
    if (p && m->isize > 0)
        memcpy(p, m->ibuf, (size_t)m->isize);
    return p;
}

/* One adapter's write sequence: its IOC, and how many partitions it has
 * written so far. */
typedef struct flash_seq_s {
    tval_t *ioc;
    // Count of successful partition writes; flash_section treats zero as a sign that the archive
    // held nothing for this card.
    int written;
} flash_seq_t;

int write_member(flash_seq_t *seq, int type, uint8_t instance, const uint8_t *data, int size)
{
    // Each member is written whole, from offset 0 of its partition, with instance choosing which
    // copy of the partition.
    int rc = tval_flash_update_part(seq->ioc, type, instance, data, 0, (uint32_t)size);
    if (rc == TVA_STATUS_OK)
        seq->written++;
    return rc;
}

/* Patched (optionally) and swapped copy written to an option ROM or
 * overlay partition. */
int write_swapped(flash_seq_t *seq, int type, const IMAGEFILE_DATA_T *m, bool patch, uint16_t devid,
                  int capture)
{
    // Works on a copy, so the image shared by all adapter threads at once is never patched or
    // swapped in place.
    uint8_t *copy = member_copy(m);
    if (!copy)
        return TVA_STATUS_ENOMEM;
    int rc = TVA_STATUS_OK;
    if (patch)
        rc = tval_update_device_id_chksum(copy, (size_t)m->isize, devid, capture);
    if (rc == TVA_STATUS_OK) {
        // Swapped only after patching, so the patch sees the bytes as they came from the archive.
        tval_swap32(copy, (size_t)m->isize);
        rc = write_member(seq, type, 0, copy, m->isize);
    }
    free(copy);
    return rc;
}

int vpd_step(flash_seq_t *seq, const tva_ioc_attr_t *attr)
{
    const tva_adapter_attr_t &ad = attr->adapter_attr;
    tval_vpd_model_t model = tval_boot_vpd_model(ad.model_descr, sizeof(ad.model_descr));
    uint8_t vpd[TVAL_VPD_SIZE];
    // When no VPD can be built, the step is skipped and counts as success. tval_boot_curr_fwver,
    // reset at the start of tval_boot_flash_data, is passed in.
    if (!tval_boot_build_vpd(model, ad.vpd.version, ad.vpd.len, ad.vpd.data, ad.serial_num,
                             tval_boot_curr_fwver, vpd))
        return TVA_STATUS_OK;
    return write_member(seq, TVA_FLASH_PART_VPD, 0, vpd, TVAL_VPD_SIZE);
}

/* The partitions of one card section, in their fixed order; the first
 * failing write ends it. */
int flash_section(flash_seq_t *seq, const CARD_DATA_T *card, const tval_boot_image_t *img,
                  const tva_ioc_attr_t *attr, uint16_t devid)
{
    auto member = [img](const char *name) {
        return tval_boot_find_image(img->pimagefiledata, img->image_count, name);
    };
    const IMAGEFILE_DATA_T *m;
    int rc;

    // Members missing from the archive are skipped; each present one must be written before the
    // next is tried.
    if ((m = member(card->firmware_name)) &&
        (rc = write_member(seq, TVA_FLASH_PART_FWIMG, 0, m->ibuf, m->isize)) != TVA_STATUS_OK)
        return rc;
    if ((m = member(card->option_rom_name))) {
        // The primary option ROM is patched with capture 1 and the second one with 0; the overlays
        // are swapped but not patched.
        if ((rc = write_swapped(seq, TVA_FLASH_PART_OPTROM, m, true, devid, 1)) != TVA_STATUS_OK)
            return rc;
        // VPD is rewritten only when a primary option ROM was present.
        if ((rc = vpd_step(seq, attr)) != TVA_STATUS_OK)
            return rc;
    }
    if ((m = member(card->option_rom_2_name)) &&
        (rc = write_swapped(seq, TVA_FLASH_PART_OPTROM2, m, true, devid, 0)) != TVA_STATUS_OK)
        return rc;
    if ((m = member(card->boot_overlay_name)) &&
        (rc = write_swapped(seq, TVA_FLASH_PART_BOOTOVL, m, false, devid, 0)) != TVA_STATUS_OK)
        return rc;
    if ((m = member(card->pxe_overlay_name)) &&
        (rc = write_swapped(seq, TVA_FLASH_PART_PXEOVL, m, false, devid, 0)) != TVA_STATUS_OK)
        return rc;
    if ((m = member(card->fw_config_name))) {
        // The firmware config is written once per port listed in the card section, with the port
        // number as instance.
        for (int i = 0; i < card->portcnt; i++)
            if ((rc = write_member(seq, TVA_FLASH_PART_FWCFG, card->port[i], m->ibuf, m->isize)) !=
                TVA_STATUS_OK)
                return rc;
    }
    if ((m = member(card->asic_block_name)) &&
        (rc = write_member(seq, TVA_FLASH_PART_ASIC, 0, m->ibuf, m->isize)) != TVA_STATUS_OK)
        return rc;
    /* A section whose every member is missing from the archive installed
     * nothing: that adapter has not been updated. */
    if (seq->written == 0)
        return TVA_STATUS_BAD_FILE;
    // After all partitions, the option ROM is enabled on this IOC, and that call's result is the
    // section's result.
    return tval_flash_enable_optrom(seq->ioc);
}

// Per-adapter record for one update thread. ad_id is 1-based, code keeps the caller's value unless
// the thread reaches flashing, and ret holds what the thread returned.
struct bootupdt_s {
    uint32_t ad_id;
    const tval_boot_image_t *img;
    uint32_t thread_sts;
    tva_status_t code;
    size_t ret;
    tval_t *ioc; /* the adapter's first IOC, from the targets; null when none */
};

void *tval_update_adapter_flash(void *arg)
{
    bootupdt_s *u = static_cast<bootupdt_s *>(arg);
    // With no IOC or no attributes, the thread ends with null and leaves code unchanged.
    if (!u->ioc)
        return nullptr;
    tva_ioc_attr_t attr;
    if (tval_ioc_get_attr(u->ioc, &attr) != TVA_STATUS_OK)
        return nullptr;
    u->code = (tva_status_t)tval_boot_flash_data(u->ioc, attr.pci_attr.device_id,
                                                 attr.adapter_attr.card_type, u->img);
    // Success is reported as the 1-based adapter id cast to a pointer, so the join loop can build
    // the mask; any failure returns null.
    return u->code == TVA_STATUS_OK ? reinterpret_cast<void *>((uintptr_t)u->ad_id) : nullptr;
}

/* A descriptor of the copy's own, or -1. */
int dup_fd(int fd)
{
    // F_DUPFD_CLOEXEC gives the lowest free descriptor and marks it close-on-exec.
    return fd >= 0 ? fcntl(fd, F_DUPFD_CLOEXEC, 0) : -1;
}

/* An IOC record that outlives the adapter tree it was copied from. */
bool ioc_copy(tval_t *dst, const tval_t *src)
{
    *dst = *src;
    // The copy must not follow the source's list or own its sg_fd; only fd and ipfc_fd get
    // duplicates.
    dst->next = nullptr;
    dst->sg_fd = -1;
    dst->fd = dup_fd(src->fd);
    dst->ipfc_fd = dup_fd(src->ipfc_fd);
    // If either needed duplicate failed, the one that succeeded is closed so the failed copy owns
    // nothing.
    if ((src->fd >= 0 && dst->fd < 0) || (src->ipfc_fd >= 0 && dst->ipfc_fd < 0)) {
        if (dst->fd >= 0)
            close(dst->fd);
        if (dst->ipfc_fd >= 0)
            close(dst->ipfc_fd);
        return false;
    }
    return true;
}

} // namespace

void tval_boot_image_free(tval_boot_image_t *img)
{
    // Frees the members and card sections, then zeroes the record's pointers and counts.
    tval_free_imagefiledata(img->pimagefiledata, img->image_count);
    tval_free_carddata(img->pcarddata, img->card_count);
    memset(img, 0, sizeof(*img));
}

int tval_populate_flash_data(FILE *fp, tval_boot_image_t *img)
{
    memset(img, 0, sizeof(*img));
    int rc = tval_read_image_archive(fp, &img->pimagefiledata, &img->image_count);
    if (rc != TVA_STATUS_OK)
        return rc;
    // The first archive member must have boot.txt in its name; its contents are parsed as the
    // index of card sections.
    if (strstr(img->pimagefiledata[0].iname, "boot.txt") == nullptr)
        return TVA_STATUS_BAD_FILE;
    return tval_parse_boot_index(reinterpret_cast<const char *>(img->pimagefiledata[0].ibuf),
                                 (size_t)img->pimagefiledata[0].isize, &img->pcarddata,
                                 &img->card_count);
}

int tval_boot_flash_data(tval_t *ioc, uint16_t devid, uint32_t card_type, const tval_boot_image_t *img)
{
    tval_boot_reset_fwver();
    tva_ioc_attr_t attr;
    int rc = tval_ioc_get_attr(ioc, &attr);
    if (rc != TVA_STATUS_OK)
        return rc;
    // The card section is chosen by the adapter's card type; without one, nothing is locked or
    // written.
    const CARD_DATA_T *card = tval_boot_find_card(img->pcarddata, img->card_count, card_type);
    if (!card)
        return TVA_STATUS_CARDTYPE_MISSING;

    tval_flash_lock_t lock = TVAL_FLASH_LOCK_INIT;
    // The flash lock is held across the whole section and released whatever the section's result.
    rc = tval_flash_lock(ioc, TVAL_FLASH_LOCK_WAIT_MS, &lock);
    if (rc != TVA_STATUS_OK)
        return rc;
    flash_seq_t seq = {ioc, 0};
    rc = flash_section(&seq, card, img, &attr, devid);
    tval_flash_unlock(&lock);
    return rc;
}

void tval_boot_targets_get(tval_t *ioc, tval_boot_targets_t *t)
{
    memset(t, 0, sizeof(*t));
    if (ioc) {
        t->single = 1;
        t->count = 1;
        // Single mode works on a copy of the given IOC with its own descriptors, and has_ioc
        // records whether the copy succeeded.
        t->has_ioc[0] = ioc_copy(&t->ioc[0], ioc);
        return;
    }
    // count is the full adapter count even above TVAL_BOOT_MAX_ADAPTERS; only that many slots are
    // filled, and tval_update_adapter_thread rejects such a count.
    t->count = tval_adapter_get_count();
    for (int i = 0; i < t->count && i < TVAL_BOOT_MAX_ADAPTERS; i++) {
        // Adapters are looked up by 1-based index, so slot i holds adapter i + 1.
        tval_adapter_t *ad = tval_adapter_get_by_idx(i + 1);
        tval_t *first = ad ? tval_adapter_get_first_ioc(ad) : nullptr;
        if (first)
            t->has_ioc[i] = ioc_copy(&t->ioc[i], first);
    }
}

void tval_boot_targets_release(tval_boot_targets_t *t)
{
    for (int i = 0; i < TVAL_BOOT_MAX_ADAPTERS; i++) {
        if (!t->has_ioc[i])
            continue;
        // Only slots marked by has_ioc own descriptors.
        if (t->ioc[i].fd >= 0)
            close(t->ioc[i].fd);
        if (t->ioc[i].ipfc_fd >= 0)
            close(t->ioc[i].ipfc_fd);
        t->has_ioc[i] = false;
    }
}

int tval_update_adapter_thread(const tval_boot_targets_t *targets, uint16_t *mask,
                               tva_status_t statuses[TVAL_BOOT_MAX_ADAPTERS], const tval_boot_image_t *img)
{
    int n = targets->count;
    // Too many adapters fails with 1 before any thread starts, and statuses is not written.
    if (n > TVAL_BOOT_MAX_ADAPTERS) {
        printf("Adapter count exceeds the maximum!\n");
        return 1;
    }
    /* This update's own records: another update of the same process may
     * be running (a timed-out one in the shell). */
    bootupdt_s bootupdt[TVAL_BOOT_MAX_ADAPTERS];
    pthread_t thread_id[TVAL_BOOT_MAX_ADAPTERS];
    // All slots are prepared, not just the first n, because the status and mask loops below read
    // every slot. Unused slots report TVA_STATUS_FAILED and set no mask bit.
    for (int i = 0; i < TVAL_BOOT_MAX_ADAPTERS; i++) {
        bootupdt_s &u = bootupdt[i];
        u.ad_id = (uint32_t)i + 1;
        u.img = img;
        u.thread_sts = 0;
        u.code = TVA_STATUS_FAILED;
        u.ret = 0;
        /* the thread writes through it; the targets themselves stay shared
         * and unchanged */
        u.ioc = targets->has_ioc[i] ? const_cast<tval_t *>(&targets->ioc[i]) : nullptr;
        statuses[i] = TVA_STATUS_FAILED;
    }
    // A failed pthread_create is kept in thread_sts so that slot is not joined.
    for (int i = 0; i < n; i++)
        bootupdt[i].thread_sts =
            (uint32_t)pthread_create(&thread_id[i], nullptr, tval_update_adapter_flash, &bootupdt[i]);
    for (int i = 0; i < n; i++) {
        if (bootupdt[i].thread_sts != 0)
            continue;
        void *ret = nullptr;
        pthread_join(thread_id[i], &ret);
        bootupdt[i].ret = (size_t)(uintptr_t)ret;
    }
    uint16_t m = 0;
    for (int i = 0; i < TVAL_BOOT_MAX_ADAPTERS; i++) {
        statuses[i] = bootupdt[i].code;
        // A slot that returned adapter id k sets bit k - 1, so adapters 1 and 3 succeeding give
        // mask 0x5. The call returns 0 whatever the per-adapter results.
        if (bootupdt[i].ret != 0 && bootupdt[i].ret <= TVAL_BOOT_MAX_ADAPTERS)
            m = (uint16_t)(m | (1u << (bootupdt[i].ret - 1)));
    }
    *mask = m;
    return 0;
}

int tval_boot_fwupdate_targets(const tval_boot_targets_t *targets, const char *file, uint16_t devid,
                               uint16_t *mask, tva_status_t statuses[TVAL_BOOT_MAX_ADAPTERS])
{
    tva_ioc_attr_t attr;
    bool have_attr = false;
    uint16_t use_devid = 0;
    uint32_t card_type = 0;
    FILE *fp = nullptr;
    int tmp_made = 0;
    char tmpname[256];
    tval_boot_image_t img;
    int rc;
    tval_t *ioc = nullptr;

    memset(&img, 0, sizeof(img));
    if (targets->single) {
        if (!targets->has_ioc[0]) {
            rc = TVA_STATUS_FAILED;
            goto early;
        }
        ioc = const_cast<tval_t *>(&targets->ioc[0]);
        have_attr = tval_ioc_get_attr(ioc, &attr) == TVA_STATUS_OK;
    }
    // devid 0 keeps the adapter's own device id; any other value must be one of the four listed
    // devices.
    if (devid != 0 && devid != TVA_PCI_DEVICE_GEN1_FC && devid != TVA_PCI_DEVICE_GEN2_CNA &&
        devid != TVA_PCI_DEVICE_GEN1_CNA && devid != TVA_PCI_DEVICE_GEN2_FC) {
        rc = TVA_STATUS_INVALID_DEVID;
        goto early;
    }
    // Device id and card type are chosen here only in single mode; each thread reads its own
    // adapter's attributes and uses that device id.
    if (ioc && have_attr) {
        use_devid = devid ? devid : attr.pci_attr.device_id;
        card_type = attr.adapter_attr.card_type;
    }

    // tval_check_file_contains_tar may create a temporary file, which is unlinked on every path
    // once the archive has been read or rejected.
    rc = tval_check_file_contains_tar(file, &fp, &tmp_made, tmpname);
    if (rc != TVA_STATUS_OK) {
        if (fp)
            fclose(fp);
        if (tmp_made)
            unlink(tmpname);
        goto early;
    }
    rc = tval_populate_flash_data(fp, &img);
    fclose(fp);
    if (tmp_made)
        unlink(tmpname);
    if (rc != TVA_STATUS_OK) {
        tval_boot_image_free(&img);
        goto early;
    }

    // mask and statuses are written only on the all-adapters path and at early; in single mode the
    // return code is the whole result.
    if (ioc)
        rc = tval_boot_flash_data(ioc, use_devid, card_type, &img);
    else
        rc = tval_update_adapter_thread(targets, mask, statuses, &img);
    tval_boot_image_free(&img);
    return rc;

early:
    // Every slot receives the same early failure code.
    for (int i = 0; i < TVAL_BOOT_MAX_ADAPTERS; i++)
        statuses[i] = (tva_status_t)rc;
    return rc;
}

int tval_boot_fwupdate(tval_t *ioc, const char *file, uint16_t devid, uint16_t *mask,
                       tva_status_t statuses[TVAL_BOOT_MAX_ADAPTERS])
{
    tval_boot_targets_t targets;
    // The update runs on copies with duplicated descriptors, which are released afterwards.
    tval_boot_targets_get(ioc, &targets);
    int rc = tval_boot_fwupdate_targets(&targets, file, devid, mask, statuses);
    tval_boot_targets_release(&targets);
    return rc;
}

int tval_boot_get_cfg_version(tval_t *ioc, char out[TVA_BOOT_CFG_VERSION_LEN])
{
    struct {
        tva_ioctl_flash_t rec;
        char text[TVA_BOOT_CFG_VERSION_LEN];
    } req = {};
    // The record and its text buffer are sent as one block, with buf_ptr pointing at the text
    // inside it; the assertion fixes that block at 88 bytes.
    static_assert(sizeof(req) == 88);
    req.rec.type = 0;
    req.rec.bufsz = TVA_BOOT_CFG_VERSION_LEN;
    req.rec.buf_ptr = (uint64_t)(uintptr_t)req.text;
    // The text buffer's size is passed as the extra length that follows the record.
    int rc = tval_send<TVA_IOCTL_BOOT_GET_CFG_VERSION>(ioc, &req.rec, sizeof(req.text));
    if (rc == TVA_STATUS_OK)
        memcpy(out, req.text, sizeof(req.text));
    return rc;
}
