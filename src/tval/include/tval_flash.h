/*
 * Flash partitions of an adapter: attributes, read, write with read-back
 * check, erase, option ROM enable and disable.
 */
#ifndef TVAL_FLASH_H
#define TVAL_FLASH_H

#include <cstddef>
#include <cstdint>

#include "tva_ioctl.h"
#include "tva_status.h"
#include "tval.h"

/* Most data one partition read or write can move: the record and its data
 * travel as one transfer whose length is 32 bits. */
#define TVAL_FLASH_MAX_DATA ((uint32_t)(UINT32_MAX - sizeof(tva_ioctl_flash_t)))

/* Bytes of the manufacturing block the capability characters come from. */
#define TVAL_FLASH_MFG_BLOCK_SIZE 256

/* Capability mask bits. */
#define TVAL_CAP_HBA 0x01
#define TVAL_CAP_CNA 0x02
#define TVAL_CAP_NIC 0x04
#define TVAL_CAP_FC16G 0x08
#define TVAL_CAP_SRIOV 0x10
#define TVAL_CAP_MEZZ 0x20

/* Copies the 1032-byte attribute record out when the transport worked;
 * returns the record status. */
int tval_flash_get_attr(tval_t *ioc, tva_flash_attr_t *attr);

/* Reads size bytes of a partition into buf (to_file 0) or into the file
 * named by buf (to_file 1, created or truncated). The buffer or file is
 * written whatever the record status, which is then returned. */
int tval_flash_read_part(tval_t *ioc, int type, uint8_t instance, void *buf, uint32_t size,
                         int to_file);

/* Writes a partition from buf (size bytes) or from the file named by buf
 * (from_file 1, its whole content), then reads it back and compares; a
 * difference is TVA_STATUS_FAILED. */
int tval_flash_update_part(tval_t *ioc, int type, uint8_t instance, const void *buf, int from_file,
                           uint32_t size);

/* Writes len bytes to a new file (created or truncated): TVA_STATUS_EFOPEN
 * when it cannot be opened, TVA_STATUS_FAILED when not all was written. */
int tval_file_write(const char *file, const void *data, size_t len);

/* Reads a whole file into a new buffer (free it). */
int tval_file_read(const char *file, uint32_t *size, uint8_t **buf);

int tval_flash_erase_part(tval_t *ioc, int type, uint8_t instance);
int tval_flash_enable_optrom(tval_t *ioc);
int tval_flash_disable_optrom(tval_t *ioc);

/* Erases the configuration partitions (FWCFG, DRV, BOOT, PBC, PXECFG) with
 * the IOC's port number as the instance. */
int tval_flash_clr_cfg(tval_t *ioc);

/* Capability mask (TVAL_CAP_*) from the manufacturing block. */
int tval_flash_read_adapter_capability(tval_t *ioc, uint32_t *mask);

/* ---- one writer per adapter ------------------------------------------------ */

/* Every sequence that writes an adapter's flash holds that adapter's lock:
 * flock on TVAL_FLASH_LOCK_DIR/tva-flash-<serial number>.lock, so that two
 * processes (or two updates of one process) never interleave their writes.
 * The kernel drops the lock when its holder dies. */
#define TVAL_FLASH_LOCK_DIR "/run/lock"
/* How long a second writer waits for the adapter before giving up. */
#define TVAL_FLASH_LOCK_WAIT_MS 30000

typedef struct tval_flash_lock_s {
    int fd; /* -1 while not held */
} tval_flash_lock_t;

#define TVAL_FLASH_LOCK_INIT {-1}

/* The lock file of the IOC's adapter: named by its serial number, as the
 * adapter reports it (else as the record holds it; the adapter's PCI path
 * when there is none), with every character other than letters, digits,
 * '-', '.' and '_' made '_'. */
int tval_flash_lock_path(const tval_t *ioc, char *path, size_t size);

/* Takes the adapter's lock, waiting at most wait_ms for another holder:
 * TVA_STATUS_DEVBUSY when it still holds it, TVA_STATUS_EFOPEN when the
 * lock file cannot be opened. */
int tval_flash_lock(const tval_t *ioc, uint32_t wait_ms, tval_flash_lock_t *lock);
/* Releases a lock that is held; nothing for one that is not. */
void tval_flash_unlock(tval_flash_lock_t *lock);

#endif
