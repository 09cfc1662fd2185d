// The driver's answers come from the input: this program's tval_ioctl stands
// in for the transport, and every library request it serves is answered
// with the next piece of input. What the library hands back must be usable
// as what it claims: a status (0-254), a function type, an IOC state, a
// partition count that fits its table.
#include <cstdint>
#include <cstdlib>
#include <cstring>

#include "tva_ioctl.h"
#include "tva_status.h"
#include "tval_adapter.h"
#include "tval_boot.h"
#include "tval_fcpim.h"
#include "tval_flash.h"
#include "tval_fruvpd.h"
#include "tval_itnim.h"
#include "tval_phy.h"
#include "tval_port.h"
#include "tval_rport.h"
#include "tval_transport.h"

namespace {

const uint8_t *in_data;
size_t in_left;

uint8_t next_byte()
{
    if (!in_left)
        return 0;
    in_left--;
    return *in_data++;
}

void check(bool ok)
{
    if (!ok)
        abort();
}

// A library result: a transport or payload status, never a value whose low
// eight bits (the exit status) could read as success.
void status(int rc)
{
    check(rc >= 0 && rc < TVA_STATUS_COUNT);
}

} // namespace

// One answer per request. The first byte says how the driver answers:
// 0 the whole payload from the input, 1 the request as sent with the next
// byte as its status, 2 an error of the request itself, 3 only as many
// payload bytes as the next byte times four.
int tval_ioctl(tval_t *ioc, uint32_t, void *buf, uint32_t, uint32_t, uint32_t size)
{
    if (!ioc || !buf)
        return TVA_STATUS_EINVAL;
    if (size == 0)
        size = TVA_IOCTL_BUF_SIZE;
    auto *p = static_cast<uint8_t *>(buf);
    uint8_t mode = next_byte();
    size_t n = size;
    switch (mode & 3) {
    case 1: {
        uint32_t st = next_byte();
        memcpy(p, &st, sizeof st);
        return TVA_STATUS_OK;
    }
    case 2:
        return tval_get_status(mode >> 2);
    case 3:
        n = (size_t)next_byte() * 4;
        break;
    }
    if (n > size)
        n = size;
    if (n > in_left)
        n = in_left;
    if (n == 0)
        return TVA_STATUS_OK;
    memcpy(p, in_data, n);
    in_data += n;
    in_left -= n;
    return TVA_STATUS_OK;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    in_data = data;
    in_left = size;

    tval_t fc{}, eth{};
    fc.fd = fc.sg_fd = fc.ipfc_fd = -1;
    fc.ioc_type = TVA_IOC_TYPE_FC;
    fc.instance = 1;
    eth = fc;
    eth.ioc_type = TVA_IOC_TYPE_LL;

    for (tval_t *ioc : {&fc, &eth}) {
        tva_ioc_attr_t attr;
        int rc = tval_ioc_get_attr(ioc, &attr);
        status(rc);
        if (rc == TVA_STATUS_OK) {
            check(attr.ioc_type >= TVA_IOC_TYPE_FC && attr.ioc_type <= TVA_IOC_TYPE_LL);
            check(attr.state >= TVA_IOC_UNINIT && attr.state <= TVA_IOC_ACQ_ADDR);
            check(attr.pci_attr.pcifn <= 255);
            // As the scan and the tree use them.
            switch ((tva_ioc_type_t)attr.ioc_type) {
            case TVA_IOC_TYPE_FC:
            case TVA_IOC_TYPE_FCoE:
            case TVA_IOC_TYPE_LL:
                break;
            }
        }
        tva_ioctl_ioc_info_t info;
        rc = tval_ioc_get_info(ioc, &info);
        status(rc);
        if (rc == TVA_STATUS_OK)
            check(info.ioc_type >= TVA_IOC_TYPE_FC && info.ioc_type <= TVA_IOC_TYPE_LL);
        int operational = 0;
        status(tval_ioc_is_operational(ioc, &operational));
        mac_t mac;
        status(tval_ioc_get_current_mac(ioc, &mac));

        tva_flash_attr_t fattr;
        rc = tval_flash_get_attr(ioc, &fattr);
        status(rc);
        if (rc == TVA_STATUS_OK)
            check(fattr.npart <= TVA_FLASH_PART_MAX);
        uint8_t part[600];
        status(tval_flash_read_part(ioc, TVA_FLASH_PART_VPD, 0, part, sizeof part, 0));
        memset(part, 0x5a, sizeof part);
        status(tval_flash_update_part(ioc, TVA_FLASH_PART_OPTROM, 0, part, 0, sizeof part));
        status(tval_flash_erase_part(ioc, TVA_FLASH_PART_FWIMG, 0));
        status(tval_flash_enable_optrom(ioc));
        status(tval_flash_disable_optrom(ioc));
        uint32_t mask;
        status(tval_flash_read_adapter_capability(ioc, &mask));
        char cfg[64];
        status(tval_boot_get_cfg_version(ioc, cfg));

        tva_port_attr_t pattr;
        status(tval_port_get_attr(ioc, &pattr));
        const tval_stats_t *desc;
        tva_port_stats_t pstats;
        status(tval_port_get_stats(ioc, &desc, &pstats));
        tva_fw_stats_t fwstats;
        status(tval_ioc_get_fwstats(ioc, &desc, &fwstats));
        tva_phy_attr_t phy;
        status(tval_phy_get_attr(ioc, &phy));
        tva_phy_stats_t phystats;
        status(tval_phy_get_stats(ioc, &desc, &phystats));
        uint8_t phyfw[256];
        status(tval_phy_read(ioc, phyfw, sizeof phyfw, 0));
        tva_itnim_attr_t iattr;
        status(tval_itnim_get_attr(ioc, 0, 1, 2, &iattr));
        tva_ioctl_fcpim_lunmask_query_t lm;
        status(tval_fcpim_lunmask_query(ioc, &lm));
        int mode, min, max;
        status(tval_port_mode_get(ioc, 1, &mode));
        tva_trunk_attr_t trunk;
        status(tval_port_get_trunk_attr(ioc, &trunk));
        tva_faa_attr_t faa;
        status(tval_faa_query(ioc, &faa));
        tva_ablk_cfg_t ablk;
        status(tval_pcifn_cfg_get(ioc, &ablk));
        tval_pcifn_get_bandwidth(ioc, &min, &max);
        uint32_t fru_size;
        status(tval_fruvpd_get_max_size(ioc, &fru_size));
        uint32_t host, bus, target;
        status(tval_rport_get_scsi_address(ioc, 0, 1, 2, &host, &bus, &target));
    }
    return 0;
}
