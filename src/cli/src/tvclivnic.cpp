// tvcli vnic commands.
#include <cstdio>
#include <cstring>
#include <new>

#include "tval_port.h"
#include "tval_vnic.h"
#include "tvcli.h"

// The extended flag is ignored. The text shows which commands need the full adapter/port/pcifn
// form and the rules for giving bandwidth.
void tvcli_vnic_usage(int extended)
{
    (void)extended;
    fputs("\nUsage: tvcli vnic [OPTIONS] [ARGUMENTS] ...\n", stdout);
    fputs("Available commands are:\n\n", stdout);
    fputs("\t--bw <pcifn> [-bmin <min bandwidth>] [-bmax <max bandwidth>]\n", stdout);
    fputs("\t\t Sets the bandwidth for the vNIC\n\n", stdout);
    fputs("\t--create <port_id> [-bmin <min bandwidth>] [-bmax <max bandwidth>]\n", stdout);
    fputs("\t\tCreates additional vNIC\n\n", stdout);
    fputs("\t--delete <pcifn>\n", stdout);
    fputs("\t\tDeletes given vNIC\n\n", stdout);
    fputs("\t--disable <pcifn>\n", stdout);
    fputs("\t\t Disables the vNIC\n\n", stdout);
    fputs("\t--enable <pcifn>\n", stdout);
    fputs("\t\t Enables the vNIC\n\n", stdout);
    fputs("\t--query <pcifn>\n", stdout);
    fputs("\t\tQueries vNIC status\n\n", stdout);
    fputs("\t--stats <pcifn>\n", stdout);
    fputs("\t\t Displays statistics of the vNIC\n\n", stdout);
    fputs("\t--statsclr <pcifn>\n", stdout);
    fputs("\t\t Clears statistics of the vNIC\n\n", stdout);
    tvcli_usage_port_ids();
    fputs("\n\tFor --delete and --bw, pcifn id has to be:\n", stdout);
    fputs("\t\t<adapter_id/port_id/pcifn_id>\n", stdout);
    fputs("\n\tFor all other commands pcifn id could be any of:\n", stdout);
    fputs("\t\t<adapter_id/port_id>\n", stdout);
    fputs("\t\t<adapter_id/port_id/pcifn_id>\n", stdout);
    fputs("\n\tbandwidth can be specified either as an absolute value\n", stdout);
    // The percent signs are passed through %s so that printf does not read them as conversions.
    printf("\tor a percentage weight i.e., %s\n", "0% to 100%");
    printf("\tAbsolute value could range from %d[M] to %dG\n", 0, 10);
    fputs("\twhere M is Mbps and G is Gbps. Default unit is Mbps\n", stdout);
    printf("\tDefault values for min bandwidth = 0 and max bandwidth = 10000M/%s\n", "100%");
    fputs("\tAbsolute bandwidth value has to be in multiples of 100Mbps\n", stdout);
    fputs("\tFor eg; 100M, 300M 6.5G, 10G etc are valid entries\n\n", stdout);
    fputs("\tHowever please note that -bmax = 0 is not an valid entry\n", stdout);
}

/* The -bmin and -bmax pairs from argv[4] on, into *min and *max (left as
 * they are when not given). */
static int tvcli_vnic_get_bw(char **argv, int argc, int *min, int *max)
{
    bool seen_min = false, seen_max = false;
    // Options are read in pairs starting at argv[4]; for example, "-bmin 300M -bmax 6G" sets both
    // values. A flag at the end with no value is reported as too few arguments.
    for (int i = 4; i < argc; i += 2) {
        if (i + 1 >= argc)
            return E_CLI_TOO_FEW_ARGS;
        bool is_min = strcmp(argv[i], "-bmin") == 0;
        // Any word other than -bmin or -bmax where a flag is expected is an incorrect command.
        if (!is_min && strcmp(argv[i], "-bmax") != 0)
            return E_CLI_INCORRECT_CMD;
        bool &seen = is_min ? seen_min : seen_max;
        // Each flag may appear only once. A repeat is rejected instead of overwriting the first
        // value.
        if (seen)
            return E_CLI_INCORRECT_CMD;
        seen = true;
        // tval_convert_bw parses the value straight into *min or *max. An earlier pair may already
        // be stored when a later one fails.
        int rc = tval_convert_bw(argv[i + 1], is_min ? min : max);
        if (rc != TVA_STATUS_OK)
            return rc;
    }
    return TVA_STATUS_OK;
}

static void tvcli_vnic_reboot_note(void)
{
    // Create and delete print this note after they succeed.
    printf("A host reboot is needed for the changes to be effective\n\n");
}

int tvcli_vnic_bw_hdlr(char **argv, int argc, tvcli_id_t *id)
{
    // pfn_ioc.tval is the handle passed to the verify and set calls. The function's own IOC is
    // found by port and pcifn under the same adapter and is used here only to read the current
    // bandwidth.
    tval_t *first = id->pfn_ioc.tval;
    if (!first)
        return TVA_STATUS_FAILED;
    const int port = id->pfn_ioc.port, pcifn = id->pfn_ioc.pcifn;
    // first->ad_id picks the adapter, and its port gives the IOC with the requested pcifn. If that
    // IOC is missing, the handler fails without printing.
    tval_port_t *pt = tval_adapter_get_port(tval_adapter_get_by_idx(first->ad_id), port);
    tval_t *own = tval_port_get_ioc_by_pcifn(pt, pcifn);
    if (!own)
        return TVA_STATUS_FAILED;
    int min, max;
    // The current values are loaded first so that a flag left out keeps its present setting. For
    // example, giving only -bmax 5G keeps the existing minimum.
    int rc = tval_pcifn_get_bandwidth(own, &min, &max);
    if (rc != TVA_STATUS_OK)
        return rc;
    if ((rc = tvcli_vnic_get_bw(argv, argc, &min, &max)) != TVA_STATUS_OK)
        return rc;
    // A max of 0 is refused, as the usage text says, and so is a min above max.
    if (max == 0 || min > max)
        return TVA_STATUS_INVALID_BW;
    // The pcifn id is checked against the configuration before the new bandwidth is set.
    if ((rc = tval_verify_cfg_pcifn_id(first, port, pcifn)) != TVA_STATUS_OK)
        return rc;
    if ((rc = tval_vnic_set_bw(first, min, max, port, pcifn)) != TVA_STATUS_OK)
        return rc;
    printf("vNIC speed changed\n");
    return TVA_STATUS_OK;
}

int tvcli_vnic_create_hdlr(char **argv, int argc, tvcli_id_t *id)
{
    tval_t *ioc = id->port_ioc.tval;
    if (!ioc)
        return TVA_STATUS_FAILED;
    // These are the starting min and max for a new vNIC, before any -bmin or -bmax overrides them.
    int min = 0, max = 100;
    int rc = tvcli_vnic_get_bw(argv, argc, &min, &max);
    if (rc != TVA_STATUS_OK)
        return rc;
    // Before creating, the only check is that min is not greater than max.
    if (min > max)
        return TVA_STATUS_INVALID_BW;
    int pcifn = -1;
    // tval_vnic_create writes the new function's number into pcifn, and the success line prints
    // it.
    if ((rc = tval_vnic_create(ioc, min, max, &pcifn, id->port_ioc.port)) != TVA_STATUS_OK)
        return rc;
    printf("vNIC %d created successfully\n", pcifn);
    tvcli_vnic_reboot_note();
    return TVA_STATUS_OK;
}

int tvcli_vnic_delete_hdlr(char **, int, tvcli_id_t *id)
{
    tval_t *first = id->pfn_ioc.tval;
    if (!first)
        return TVA_STATUS_FAILED;
    // The pcifn id is checked against the configuration before the delete, and a failed check
    // stops the handler with that status.
    int rc = tval_verify_cfg_pcifn_id(first, id->pfn_ioc.port, id->pfn_ioc.pcifn);
    if (rc != TVA_STATUS_OK)
        return rc;
    if ((rc = tval_vnic_delete(first, id->pfn_ioc.port, id->pfn_ioc.pcifn)) != TVA_STATUS_OK)
        return rc;
    printf("vNIC deleted successfully\n");
    tvcli_vnic_reboot_note();
    return TVA_STATUS_OK;
}

int tvcli_vnic_disable_hdlr(char **, int, tvcli_id_t *id)
{
    // This uses the same shared helper as the vHBA handlers, labelled vNIC.
    return tvcli_switch_function(id->tval, 0, "vNIC", tval_vnic_enable, tval_vnic_disable);
}

int tvcli_vnic_enable_hdlr(char **, int, tvcli_id_t *id)
{
    return tvcli_switch_function(id->tval, 1, "vNIC", tval_vnic_enable, tval_vnic_disable);
}

/* A bandwidth in 100 Mbit/s units; -1 (or a failed read) is unknown. */
static void tvcli_vnic_print_bw(const char *label, int ok, int value)
{
    printf("%s", label);
    if (!ok || value == -1)
        printf("--\n");
    else if (value < 10)
        printf("%d Mbps\n", value * 100);
    else if (value % 10 == 0)
        printf("%d Gbps\n", value / 10);
    else
        printf("%d.%d Gbps\n", value / 10, value % 10);
}

static const char *tvcli_vnic_onoff(unsigned v)
{
    // Any nonzero value counts as enabled, so masked offload bits don't need shifting.
    return v ? "Enabled" : "Disabled";
}

/* The driver's counts, limited to the arrays that hold the entries. */
static unsigned tvcli_vnic_count(uint64_t n, unsigned room)
{
    // This clamps a driver count to the size of its array. For example, n = 40 with room 32 gives
    // 32. The comparison is done in 64 bits, so a very large count can't wrap to a small one.
    return n < room ? static_cast<unsigned>(n) : room;
}

static void tvcli_vnic_print_macs(const char *label, uint32_t n, const mac_t *list)
{
    // The label is a format with one %d for the reported count n. That count may be larger than
    // the number of addresses actually listed.
    printf(label, n);
    for (unsigned k = 0; k < tvcli_vnic_count(n, TVA_VNIC_MAX_MACS); k++) {
        printf("\t\t");
        tvcli_print_mac(list[k]);
        printf("\n");
    }
}

/* The heading and the three ID lines of a transmit or receive function. */
template <class F> static void tvcli_vnic_print_fn_ids(const char *heading, unsigned i, const F &f)
{
    // The heading holds one %d for the index i. F must have id, hw_id and os_id members.
    printf(heading, i);
    printf("\tHost assigned ID\t\t\t: %d\n", f.id);
    printf("\tHW assigned ID\t\t\t\t: %d\n", f.hw_id);
    printf("\tvmq/netqueue ID\t\t\t\t: %d\n", f.os_id);
}

static void tvcli_vnic_print_attr(const tva_vnic_attr_t &a)
{
    printf("MTU\t\t\t: %d\n", a.mtu);
    // The iSCSI priority is printed only when it is not the no-priority marker.
    if (a.iscsi_prio != TVA_VNIC_NO_ISCSI_PRIO)
        printf("iSCSI priority\t\t: %d\n", a.iscsi_prio);
    printf("Default NW priority\t: %d\n", a.def_nw_prio);
    printf("Total tx functions\t: %d\n", a.num_txf);
    printf("Total rx functions\t: %d\n", a.num_rxf);
    printf("Offloads\n");
    printf("\tTx IPv4 header checksum\t: %s\n", tvcli_vnic_onoff(a.offloads & TVA_VNIC_OFFLOAD_TX_IPV4_CSUM));
    printf("\tTx TCP checksum\t\t: %s\n", tvcli_vnic_onoff(a.offloads & TVA_VNIC_OFFLOAD_TX_TCP_CSUM));
    printf("\tTx UDP checksum\t\t: %s\n", tvcli_vnic_onoff(a.offloads & TVA_VNIC_OFFLOAD_TX_UDP_CSUM));
    printf("\tLSO\t\t\t: %s\n", tvcli_vnic_onoff(a.offloads & TVA_VNIC_OFFLOAD_LSO));
    printf("\tRx IPv4 header checksum\t: %s\n", tvcli_vnic_onoff(a.offloads & TVA_VNIC_OFFLOAD_RX_IPV4_CSUM));
    printf("\tRx TCP checksum\t\t: %s\n", tvcli_vnic_onoff(a.offloads & TVA_VNIC_OFFLOAD_RX_TCP_CSUM));
    printf("\tRx UDP checksum\t\t: %s\n", tvcli_vnic_onoff(a.offloads & TVA_VNIC_OFFLOAD_RX_UDP_CSUM));

    // Every nested loop clamps its count with tvcli_vnic_count, so no index goes past its array
    // even when the reported number does. The printed totals still show the driver's own counts.
    for (unsigned i = 0; i < tvcli_vnic_count(a.num_txf, TVA_VNIC_MAX_TXF); i++) {
        const tva_vnic_txf_info_t &f = a.txf_info[i];
        tvcli_vnic_print_fn_ids("Tx function %d\n", i, f);
        printf("\tTotal tx queues\t\t\t\t: %d\n", f.num_txq);
        for (unsigned j = 0; j < tvcli_vnic_count(f.num_txq, TVA_VNIC_MAX_TXQ); j++) {
            const tva_vnic_txq_info_t &q = f.txq_info[j];
            printf("\tTx queue %d\n", j);
            printf("\t\tHost assigned ID\t\t: %d\n", q.id);
            printf("\t\tHW assigned ID\t\t\t: %d\n", q.hw_id);
            printf("\t\tMSIX vector\t\t\t: %d\n", q.msix_vector);
            printf("\t\tPriority\t\t\t: %d\n", q.priority);
            printf("\t\tDepth\t\t\t\t: %d\n", q.q_depth);
        }
    }
    for (unsigned i = 0; i < tvcli_vnic_count(a.num_rxf, TVA_VNIC_MAX_RXF); i++) {
        const tva_vnic_rxf_info_t &f = a.rxf_info[i];
        tvcli_vnic_print_fn_ids("Rx function %d\n", i, f);
        tvcli_vnic_print_macs("\tNum unicast MAC address\t\t\t: %d\n", f.num_ucmac, f.ucmac_list);
        printf("\tNum unicast MAC + VLANs\t\t\t: %d\n", f.num_ucmac_vlan);
        // The unicast MAC and VLAN pairs share the MAC array limit and print each address followed
        // by its VLAN.
        for (unsigned k = 0; k < tvcli_vnic_count(f.num_ucmac_vlan, TVA_VNIC_MAX_MACS); k++) {
            printf("\t\t");
            tvcli_print_mac(f.ucmac_vlan_list[k].mac);
            printf("\t%d\n", f.ucmac_vlan_list[k].vlan);
        }
        tvcli_vnic_print_macs("\tNum multicast MAC address\t\t: %d\n", f.num_mcmac, f.mcmac_list);
        printf("\tPromiscuous mode\t\t\t: %s\n", tvcli_vnic_onoff(f.promisc_status));
        printf("\tDefault mode\t\t\t\t: %s\n", tvcli_vnic_onoff(f.default_status));
        printf("\tVLAN filter\t\t\t\t: %s\n", tvcli_vnic_onoff(f.vlan_filter_status));
        printf("\tRSS\t\t\t\t\t: %s\n", tvcli_vnic_onoff(f.rss_status));
        printf("\tTotal Rx paths\t\t\t\t: %d\n", f.num_rxp);
        for (unsigned j = 0; j < tvcli_vnic_count(f.num_rxp, TVA_VNIC_MAX_RXP); j++) {
            const tva_vnic_rxp_info_t &p = f.rxp_info[j];
            printf("\tRx path %d\n", j);
            printf("\t\tCQ ID\t\t\t\t: %d\n", p.cq_id);
            printf("\t\tHW assigned CQ ID\t\t: %d\n", p.hw_cq_id);
            printf("\t\tMSIX vector\t\t\t: %d\n", p.msix_vector);
            // Receive queues are listed under each path without a separate total line.
            for (unsigned k = 0; k < tvcli_vnic_count(p.num_rxq, TVA_VNIC_MAX_RXQ); k++) {
                const tva_vnic_rxq_info_t &q = p.rxq_info[k];
                printf("\t\tRx queue %d\n", k);
                printf("\t\t\tHost assigned ID\t: %d\n", q.id);
                printf("\t\t\tHW assigned ID\t\t: %d\n", q.hw_id);
                printf("\t\t\tBuffer size\t\t: %d\n", q.buf_size);
                printf("\t\t\tDepth\t\t\t: %d\n", q.q_depth);
            }
        }
    }
}

int tvcli_vnic_query_hdlr(char **, int, tvcli_id_t *id)
{
    tval_t *ioc = id->tval;
    // Only IOCs of type TVA_IOC_TYPE_LL are queried as vNICs. Any other type fails before anything
    // is printed.
    if (!ioc || ioc->ioc_type != TVA_IOC_TYPE_LL)
        return TVA_STATUS_FAILED;
    tval_adapter_t *ad;
    int port, pcifn;
    if (tvcli_function_index(ioc, &ad, &port, &pcifn) != TVA_STATUS_OK)
        return TVA_STATUS_FAILED;
    printf("PCI Function Index\t: ");
    printf("%d/%d/%d\n", ad->id, port, pcifn);
    // The hardware path is bounded by its field size, in case it has no terminator.
    printf("HW Path\t\t\t: %.*s\n", (int)strnlen(ioc->ioc_hwpath, sizeof(ioc->ioc_hwpath)), ioc->ioc_hwpath);

    tva_ioc_attr_t attr;
    int rc = tval_ioc_get_attr(ioc, &attr);
    if (rc != TVA_STATUS_OK)
        return rc;
    const char *fw = attr.adapter_attr.fw_ver;
    printf("Firmware Ver\t\t: %.*s\n", (int)strnlen(fw, sizeof(attr.adapter_attr.fw_ver)), fw);
    printf("Port type\t\t: Ethernet\n");
    tva_port_attr_t pattr;
    if ((rc = tval_port_get_attr(ioc, &pattr)) != TVA_STATUS_OK)
        return rc;

    int min = -1, max = -1;
    // min and max start at -1, so a value the driver leaves unset prints as --. A failed read
    // makes ok zero, which forces -- for both.
    int ok = tval_pcifn_get_bandwidth(ioc, &min, &max) == TVA_STATUS_OK;
    tvcli_vnic_print_bw("Min Bandwidth\t\t: ", ok, min);
    tvcli_vnic_print_bw("Max Bandwidth\t\t: ", ok, max);

    printf("IOC state\t\t: ");
    printf("%-8s\n", tval_ioc_state_to_string(static_cast<int>(attr.state)));
    mac_t mac;
    tval_ioc_get_mac(ioc, &mac);
    printf("MAC\t\t\t: ");
    tvcli_print_mac(mac);
    printf("\n");
    // The same mac buffer is reused for the factory address after the current MAC has been
    // printed.
    tval_ioc_get_factory_mac(ioc, &mac);
    printf("Factory MAC\t\t: ");
    tvcli_print_mac(mac);
    printf("\n");
    const char *eth = tval_ioc_get_eth_name(ioc);
    // A null Ethernet name prints as empty, and a longer name is cut at TVAL_NAME_LEN characters.
    printf("OS Eth Device\t\t: %.*s\n", eth ? (int)strnlen(eth, TVAL_NAME_LEN) : 0, eth ? eth : "");

    /* 39 KB: not on the stack */
    tva_vnic_attr_t *vattr = new (std::nothrow) tva_vnic_attr_t;
    // An allocation failure returns ENOMEM after all the lines above have already been printed.
    if (!vattr)
        return TVA_STATUS_ENOMEM;
    // vattr is freed on both paths, and the get call's status becomes the handler's return value.
    rc = tval_vnic_get_attr(ioc, vattr);
    if (rc == TVA_STATUS_OK)
        tvcli_vnic_print_attr(*vattr);
    delete vattr;
    return rc;
}

static void tvcli_vnic_print_rad(const char *name, const tva_vnic_stats_rad_t &r)
{
    // This is used for both the RAD and RLB blocks, which share one record type.
    printf("%s\n", name);
    printf("\tRx frames\t: %llu\n", (unsigned long long)r.rx_frames);
    printf("\tRx octets\t: %llu\n", (unsigned long long)r.rx_octets);
    printf("\tRx vlan frames\t: %llu\n", (unsigned long long)r.rx_vlan_frames);
    printf("\tRx ucast\t: %llu\n", (unsigned long long)r.rx_ucast);
    printf("\tRx ucast_octets\t: %llu\n", (unsigned long long)r.rx_ucast_octets);
    printf("\tRx ucast vlan\t: %llu\n", (unsigned long long)r.rx_ucast_vlan);
    printf("\tRx mcast\t: %llu\n", (unsigned long long)r.rx_mcast);
    printf("\tRx mcast_octets\t: %llu\n", (unsigned long long)r.rx_mcast_octets);
    printf("\tRx mcast vlan\t: %llu\n", (unsigned long long)r.rx_mcast_vlan);
    printf("\tRx bcast\t: %llu\n", (unsigned long long)r.rx_bcast);
    printf("\tRx bcast_octets\t: %llu\n", (unsigned long long)r.rx_bcast_octets);
    printf("\tRx bcast vlan\t: %llu\n", (unsigned long long)r.rx_bcast_vlan);
    printf("\tRx drops\t: %llu\n", (unsigned long long)r.rx_drops);
}

static void tvcli_vnic_print_prio(const char *label, const uint64_t (&v)[8])
{
    printf("%s", label);
    // All eight entries print on one line, each followed by ", ", including the last.
    for (uint64_t x : v)
        printf("%llu, ", (unsigned long long)x);
    printf("\n");
}

/* The unicast, multicast and broadcast lines of a transmit or receive
 * function (the same members in both records). */
template <class F> static void tvcli_vnic_print_casts(const F &f)
{
    printf("\tUcast packets\t: %llu\n", (unsigned long long)f.ucast);
    printf("\tUcast bytes\t: %llu\n", (unsigned long long)f.ucast_octets);
    printf("\tUcast vlan\t: %llu\n", (unsigned long long)f.ucast_vlan);
    printf("\tMcast packets\t: %llu\n", (unsigned long long)f.mcast);
    printf("\tMcast bytes\t: %llu\n", (unsigned long long)f.mcast_octets);
    printf("\tMcast vlan\t: %llu\n", (unsigned long long)f.mcast_vlan);
    printf("\tBcast packets\t: %llu\n", (unsigned long long)f.bcast);
    printf("\tBcast bytes\t: %llu\n", (unsigned long long)f.bcast_octets);
    printf("\tBcast vlan\t: %llu\n", (unsigned long long)f.bcast_vlan);
}

static void tvcli_vnic_print_stats(const tva_vnic_stats_t &s)
{
    printf("Link toggle count\t: %llu\n", (unsigned long long)s.link_toggle);
    printf("CEE toggle count\t: %llu\n", (unsigned long long)s.cee_toggle);
    printf("BPC stats\n");
    // Each pause counter is an array of eight values, printed by tvcli_vnic_print_prio.
    tvcli_vnic_print_prio("\tTx Pause\t: ", s.bpc_stats.tx_pause);
    tvcli_vnic_print_prio("\tTx Zero Pause\t: ", s.bpc_stats.tx_zero_pause);
    tvcli_vnic_print_prio("\tTx First Pause\t: ", s.bpc_stats.tx_first_pause);
    tvcli_vnic_print_prio("\tRx Pause\t: ", s.bpc_stats.rx_pause);
    tvcli_vnic_print_prio("\tRx Zero Pause\t: ", s.bpc_stats.rx_zero_pause);
    tvcli_vnic_print_prio("\tRx First Pause\t: ", s.bpc_stats.rx_first_pause);
    tvcli_vnic_print_rad("RAD stats", s.rad_stats);
    tvcli_vnic_print_rad("RLB stats", s.rlb_stats);

    // The transmit and receive function lists are clamped to their arrays, as in the query output.
    // Only the IDs here come from the records themselves.
    for (unsigned i = 0; i < tvcli_vnic_count(s.num_txf, TVA_VNIC_MAX_TXF); i++) {
        const tva_vnic_stats_txf_t &f = s.txf_stats[i];
        printf("Tx Function %llu\n", (unsigned long long)f.id);
        tvcli_vnic_print_casts(f);
        printf("\tErrors\t\t: %llu\n", (unsigned long long)f.errors);
        printf("\tFilter vlan\t: %llu\n", (unsigned long long)f.filter_vlan);
        printf("\tFilter MAC\t: %llu\n", (unsigned long long)f.filter_mac_sa);
        for (unsigned j = 0; j < tvcli_vnic_count(f.num_txq, TVA_VNIC_MAX_TXQ); j++) {
            const tva_vnic_stats_txq_t &q = f.txq_stats[j];
            printf("\tTx Queue %llu\n", (unsigned long long)q.id);
            printf("\t\tTx stops\t: %llu\n", (unsigned long long)q.tx_stop);
            printf("\t\tTx resumes\t: %llu\n", (unsigned long long)q.tx_resume);
            printf("\t\tLSO4 packets\t: %llu\n", (unsigned long long)q.lso4);
            printf("\t\tLSO6 packets\t: %llu\n", (unsigned long long)q.lso6);
            printf("\t\tLSO packets\t: %llu\n", (unsigned long long)q.lso_errors);
            printf("\t\tTx bytes\t: %llu\n", (unsigned long long)q.tx_bytes);
            printf("\t\tTx packets\t: %llu\n", (unsigned long long)q.tx_packets);
            printf("\t\tIP4 cso packets\t: %llu\n", (unsigned long long)q.ip_cso);
            printf("\t\tTCP cso packets\t: %llu\n", (unsigned long long)q.tcp_cso);
            printf("\t\tUDP cso packets\t: %llu\n", (unsigned long long)q.udp_cso);
            printf("\t\tOut of wi\t: %llu\n", (unsigned long long)q.out_of_wi);
            printf("\t\tDMA map errors\t: %llu\n", (unsigned long long)q.dma_map_errors);
            printf("\t\tProducer index\t: %llu\n", (unsigned long long)q.prod_idx);
            printf("\t\tConsumer index\t: %llu\n", (unsigned long long)q.cons_idx);
            printf("\t\tUnmap producer index\t: %llu\n", (unsigned long long)q.unmap_prod_idx);
            printf("\t\tUnmap consumer index\t: %llu\n", (unsigned long long)q.unmap_cons_idx);
            printf("\t\tHW consumer index\t: %llu\n", (unsigned long long)q.hw_cons_idx);
        }
    }
    // The receive side prints the same cast lines as the transmit side through the shared
    // template, followed by frame drops and the nested paths and queues.
    for (unsigned i = 0; i < tvcli_vnic_count(s.num_rxf, TVA_VNIC_MAX_RXF); i++) {
        const tva_vnic_stats_rxf_t &f = s.rxf_stats[i];
        printf("Rx Function %llu\n", (unsigned long long)f.id);
        tvcli_vnic_print_casts(f);
        printf("\tFrame drops\t: %llu\n", (unsigned long long)f.frame_drops);
        for (unsigned j = 0; j < tvcli_vnic_count(f.num_rxp, TVA_VNIC_MAX_RXP); j++) {
            const tva_vnic_stats_rxp_t &p = f.rxp_stats[j];
            printf("\tRx Path %llu\n", (unsigned long long)p.id);
            printf("\t\tCQ producer index\t: %llu\n", (unsigned long long)p.cq_prod_idx);
            printf("\t\tCQ hw index\t\t: %llu\n", (unsigned long long)p.cq_hw_idx);
            for (unsigned k = 0; k < tvcli_vnic_count(p.num_rxq, TVA_VNIC_MAX_RXQ); k++) {
                const tva_vnic_stats_rxq_t &q = p.rxq_stats[k];
                printf("\t\tRx Queue %llu\n", (unsigned long long)q.id);
                printf("\t\t\tRx cleanups\t\t: %llu\n", (unsigned long long)q.rx_cleanup);
                printf("\t\t\tRx posts\t\t: %llu\n", (unsigned long long)q.rx_post);
                printf("\t\t\tRx schedules\t\t: %llu\n", (unsigned long long)q.rx_schedule);
                printf("\t\t\tRx low buf count\t: %llu\n", (unsigned long long)q.low_buf);
                printf("\t\t\tRx alloc failures\t: %llu\n", (unsigned long long)q.buf_alloc_fail);
                printf("\t\t\tRx bytes\t\t: %llu\n", (unsigned long long)q.rx_bytes);
                printf("\t\t\tRx packets\t\t: %llu\n", (unsigned long long)q.rx_packets);
                printf("\t\t\tRx mac errors\t\t: %llu\n", (unsigned long long)q.rx_mac_err);
                printf("\t\t\tRx checksum errors\t: %llu\n", (unsigned long long)q.rx_csum_err);
                printf("\t\t\tRx lro\t\t\t: %llu\n", (unsigned long long)q.lro);
                printf("\t\t\tRx lro flush\t\t: %llu\n", (unsigned long long)q.lro_flush);
                printf("\t\t\tProducer index\t\t: %llu\n", (unsigned long long)q.prod_idx);
                printf("\t\t\tConsumer index\t\t: %llu\n", (unsigned long long)q.cons_idx);
            }
        }
    }
}

int tvcli_vnic_stats_hdlr(char **, int, tvcli_id_t *id)
{
    tval_t *ioc = id->tval;
    if (!ioc)
        return TVA_STATUS_FAILED;
    const tval_stats_t *desc = nullptr;
    tva_ioc_drv_stats_t ioc_stats;
    // IOC statistics come first. If that read fails, the handler returns before any vNIC block is
    // printed.
    int rc = tval_ioc_get_stats(ioc, &desc, &ioc_stats);
    if (rc != TVA_STATUS_OK)
        return rc;
    printf("\nIOC statistics\n");
    tval_print_stats(desc, &ioc_stats, 0, nullptr);

    /* 78 KB: not on the stack */
    tva_vnic_stats_t *stats = new (std::nothrow) tva_vnic_stats_t;
    // An allocation failure returns ENOMEM after the IOC statistics have already been printed.
    if (!stats)
        return TVA_STATUS_ENOMEM;
    // desc is passed again and may be overwritten, but the vNIC block is printed by
    // tvcli_vnic_print_stats, not through desc.
    rc = tval_vnic_get_stats(ioc, &desc, stats);
    if (rc == TVA_STATUS_OK) {
        printf("\n");
        tvcli_vnic_print_stats(*stats);
    }
    // stats is freed on both paths, and the get call's status is returned.
    delete stats;
    return rc;
}

int tvcli_vnic_statsclr_hdlr(char **, int, tvcli_id_t *id)
{
    // The lambda clears IOC statistics first and clears the vNIC statistics only if that worked,
    // returning the first failing status.
    return tvcli_stats_reset(
        id,
        [](tval_t *ioc) {
            int rc = tval_ioc_reset_stats(ioc);
            return rc != TVA_STATUS_OK ? rc : tval_vnic_clear_stats(ioc);
        },
        "vNIC statistics cleared\n");
}
