// The adapter scan on emulated hosts: scan_dump runs inside `tvasim run`
// and prints the tree, a few lookups and the setting lines of /etc/tva.conf.
#include <gtest/gtest.h>

#include "process.h"

#include <cstdio>
#include <cstdlib>
#include <string>
#include <sys/wait.h>
#include <vector>

namespace {

using SimRun = tvatest::Result;

// Builds one shell line: tvasim run with the scenario arguments, then "--", then scan_dump with
// its own arguments. 2>&1 merges standard error into the captured output, so expected texts
// include anything either program prints there.
SimRun tvasim(const std::string &args, const std::string &dump_args = "")
{
    std::string cmd = std::string(TVA_BINARY_DIR) + "/bin/tvasim run " + args + " -- " +
                      TVA_BINARY_DIR + "/tests/scan_dump " + dump_args + " 2>&1";
    return tvatest::RunShell(cmd);
}

// Gives the --scenario option with the path of a JSON file in the source tree's tests/scan
// directory.
std::string scenario(const char *name)
{
    return std::string("--scenario ") + TVA_SOURCE_DIR + "/tests/scan/" + name;
}

struct ScanCase {
    // Used only as the trace label for the case.
    const char *what;
    std::string args;
    // Compared with the status RunShell reports for the whole command.
    int status;
    // The complete expected output. Across these cases the number after "scan" equals the number
    // of adapter lines, and the number after "flat" equals the number of conf lines. The value
    // after "last" is 13 in each case that injects a status:13 fault.
    std::string out;
};

TEST(AdapterScan, Scenarios)
{
    // In the case where an information read fails, inst numbers keep a gap (0, 2, 3) while the
    // conf records are renumbered tva0 to tva2. In the last case the CNA port keeps only its
    // Ethernet slot, so its type becomes 3 with one IOC.
    const std::vector<ScanCase> cases = {
        {"two functions on bus 0a form one adapter with two ports, bus 0b a second one",
         scenario("two_buses.json"), 0,
         "scan 2 last 133 flat 3\n"
         "adapter 1 sn=SCANA00001 name=hba-a hw=0000:0a:00.0 type=HBA ports=2 cna=0\n"
         "  port 0 type=1 iocs=1\n"
         "    slot 0 fc 0000:0a:00.0 inst=0 pcifn=0 ad=1 type=1 dev=/dev/bsg/fc_host3 "
         "pwwn=10:00:00:16:57:0a:00:00\n"
         "  port 1 type=1 iocs=1\n"
         "    slot 0 fc 0000:0a:00.1 inst=1 pcifn=1 ad=1 type=1 dev=/dev/fc_host4 "
         "pwwn=10:00:00:16:57:0a:00:01\n"
         "adapter 2 sn=SCANB00002 name=hba-b hw=0000:0b:00.0 type=AnyIO ports=1 cna=0\n"
         "  port 0 type=1 iocs=1\n"
         "    slot 0 fc 0000:0b:00.0 inst=2 pcifn=0 ad=2 type=1 dev=/dev/bsg/fc_host5 "
         "pwwn=10:00:00:16:57:0b:00:00\n"
         "lookup idx0=null above=null port-count-above=-1\n"
         "conf tva0-port-wwn = \"10:00:00:16:57:0a:00:00\";\n"
         "conf tva1-port-wwn = \"10:00:00:16:57:0a:00:01\";\n"
         "conf tva2-port-wwn = \"10:00:00:16:57:0b:00:00\";\n"},
        {"an FCoE and an Ethernet function of one port share the port record",
         scenario("cna_port.json"), 0,
         "scan 1 last 0 flat 2\n"
         "adapter 1 sn=SCANC00003 name=cna-c hw=0000:0c:00.0 type=CNA ports=1 cna=1\n"
         "  port 0 type=2 iocs=2\n"
         "    slot 0 fc 0000:0c:00.0 inst=0 pcifn=0 ad=1 type=2 dev=/dev/bsg/fc_host7 "
         "pwwn=10:00:00:16:57:0c:00:00 mac=00:16:57:0c:00:00\n"
         "    slot 1 eth 0000:0c:00.2 inst=0 pcifn=2 ad=1 type=3 dev=/dev/tvn "
         "mac=00:16:57:0c:00:02 eth=eth4\n"
         "lookup idx0=null above=null port-count-above=-1\n"
         "conf tva0-port-wwn = \"10:00:00:16:57:0c:00:00\";\n"
         "conf tvn0-port-mac = \"00:16:57:0c:00:02\";\n"},
        {"a storage function without a host entry is skipped", scenario("no_host_entry.json"), 0,
         "scan 1 last 133 flat 1\n"
         "adapter 1 sn=SCAND00004 name=hba-d hw=0000:0d:00.0 type=HBA ports=2 cna=0\n"
         "  port 1 type=1 iocs=1\n"
         "    slot 0 fc 0000:0d:00.1 inst=0 pcifn=1 ad=1 type=1 dev=/dev/bsg/fc_host4 "
         "pwwn=10:00:00:16:57:0d:00:01\n"
         "lookup idx0=null above=null port-count-above=-1\n"
         "conf tva0-port-wwn = \"10:00:00:16:57:0d:00:01\";\n"},
        {"only the Ethernet driver: the Ethernet adapters are found", scenario("eth_only.json"), 0,
         "scan 1 last 133 flat 1\n"
         "adapter 1 sn=SCANE00005 name=nic-e hw=0000:0e:00.0 type=NIC ports=1 cna=0\n"
         "  port 0 type=3 iocs=1\n"
         "    slot 0 eth 0000:0e:00.2 inst=0 pcifn=2 ad=1 type=3 dev=/dev/tvn "
         "mac=00:16:57:0e:00:02 eth=eth0\n"
         "lookup idx0=null above=null port-count-above=-1\n"
         "conf tvn0-port-mac = \"00:16:57:0e:00:02\";\n"},
        {"no driver at all gives 133", scenario("no_driver.json"), 1,
         "scan 0 last 133 flat 0\n"
         "lookup idx0=null above=null port-count-above=-1\n"},
        {"a function whose attributes cannot be read fails the whole scan",
         scenario("two_buses.json") + " --fault 0xc6504306@0000:0a:00.1=status:13", 1,
         "scan 0 last 13 flat 3\n"
         "lookup idx0=null above=null port-count-above=-1\n"
         "conf tva0-port-wwn = \"10:00:00:16:57:0a:00:00\";\n"
         "conf tva1-port-wwn = \"10:00:00:16:57:0a:00:01\";\n"
         "conf tva2-port-wwn = \"10:00:00:16:57:0b:00:00\";\n"},
        {"a function whose information cannot be read is left out, the others stay",
         scenario("four_functions.json") + " --fault 0xc2104307@0000:0a:00.1=status:13", 0,
         "scan 3 last 13 flat 4\n"
         "adapter 1 sn=SCANF00006 name=hba-f hw=0000:0a:00.0 type=HBA ports=1 cna=0\n"
         "  port 0 type=1 iocs=1\n"
         "    slot 0 fc 0000:0a:00.0 inst=0 pcifn=0 ad=1 type=1 dev=/dev/bsg/fc_host3 "
         "pwwn=10:00:00:16:57:0a:00:00\n"
         "adapter 2 sn=SCANG00007 name=hba-g hw=0000:0b:00.0 type=HBA ports=2 cna=0\n"
         "  port 0 type=1 iocs=1\n"
         "    slot 0 fc 0000:0b:00.0 inst=2 pcifn=0 ad=2 type=1 dev=/dev/bsg/fc_host5 "
         "pwwn=10:00:00:16:57:0b:00:00\n"
         "  port 1 type=1 iocs=1\n"
         "    slot 0 fc 0000:0b:00.1 inst=3 pcifn=1 ad=2 type=1 dev=/dev/bsg/fc_host6 "
         "pwwn=10:00:00:16:57:0b:00:01\n"
         "adapter 3 sn=SCANH00008 name=nic-h hw=0000:0c:00.0 type=NIC ports=1 cna=0\n"
         "  port 0 type=3 iocs=1\n"
         "    slot 0 eth 0000:0c:00.0 inst=0 pcifn=0 ad=3 type=3 dev=/dev/tvn "
         "mac=00:16:57:0c:00:00 eth=eth0\n"
         "lookup idx0=null above=null port-count-above=-1\n"
         "conf tva0-port-wwn = \"10:00:00:16:57:0a:00:00\";\n"
         "conf tva1-port-wwn = \"10:00:00:16:57:0b:00:00\";\n"
         "conf tva2-port-wwn = \"10:00:00:16:57:0b:00:01\";\n"
         "conf tvn0-port-mac = \"00:16:57:0c:00:00\";\n"},
        {"the only storage function of a host is left out, the Ethernet one stays",
         scenario("cna_port.json") + " --fault 0xc2104307@0000:0c:00.0=status:13", 0,
         "scan 1 last 13 flat 1\n"
         "adapter 1 sn=SCANC00003 name=cna-c hw=0000:0c:00.0 type=CNA ports=1 cna=1\n"
         "  port 0 type=3 iocs=1\n"
         "    slot 0 eth 0000:0c:00.2 inst=0 pcifn=2 ad=1 type=3 dev=/dev/tvn "
         "mac=00:16:57:0c:00:02 eth=eth4\n"
         "lookup idx0=null above=null port-count-above=-1\n"
         "conf tvn0-port-mac = \"00:16:57:0c:00:02\";\n"},
    };
    // Each case starts its own tvasim process; the trace names the case when the output differs.
    for (const ScanCase &c : cases) {
        SCOPED_TRACE(c.what);
        SimRun r = tvasim(c.args);
        EXPECT_EQ(r.status, c.status);
        EXPECT_EQ(r.out, c.out);
    }
}

// Identifier lookups on a converged port whose FCoE function is disabled:
// the operational-function rule moves to the Ethernet function of the port.
TEST(AdapterScan, LookupsAndOperationalFunction)
{
    SimRun r = tvasim(scenario("cna_disabled.json"),
                     "--lookups SCANC00003 cna-c 0000:0c:00.0 0000:0c:00.2 eth4 nothing");
    EXPECT_EQ(r.status, 0);
    const std::string want =
        "by-str SCANC00003: adapter 0000:0c:00.0 ioc 0000:0c:00.0\n"
        "by-str cna-c: adapter 0000:0c:00.0 ioc null\n"
        "by-str 0000:0c:00.0: adapter 0000:0c:00.0 ioc 0000:0c:00.0\n"
        "by-str 0000:0c:00.2: adapter null ioc 0000:0c:00.2\n"
        "by-str eth4: adapter null ioc null\n"
        "by-str nothing: adapter null ioc null\n"
        "adapter 0000:0c:00.0: first 0000:0c:00.0 by-pwwn 0000:0c:00.0 by-nwwn 0000:0c:00.0 "
        "by-inst 0000:0c:00.0\n"
        "  port 0: first 0000:0c:00.0 fc 0000:0c:00.0 eth 0000:0c:00.2 slot1 0000:0c:00.2 "
        "pcifn2 0000:0c:00.2 operational 0 -> 0000:0c:00.2\n"
        "wwn-0 null inst-99 null oper-null 0\n";
    // find rather than equality: the output also holds the tree and conf lines, and the lookup
    // block only has to appear whole and in order.
    EXPECT_NE(r.out.find(want), std::string::npos) << r.out;
}

// A second scan finds every function already registered: /etc/tva.conf
// keeps one record per IOC.
TEST(AdapterScan, RescanKeepsOneRecordPerIoc)
{
    // mkdtemp replaces XXXXXX in tmpl itself, so tmpl then holds the new directory's path.
    char tmpl[] = "/tmp/scanstate.XXXXXX";
    ASSERT_NE(mkdtemp(tmpl), nullptr);
    // Both runs get the same --state directory, so the second scan starts from what the first one
    // left.
    std::string args = scenario("cna_port.json") + " --state " + tmpl;
    SimRun first = tvasim(args), second = tvasim(args);
    EXPECT_EQ(first.status, 0);
    // Identical output means the second scan added no duplicate records.
    EXPECT_EQ(second.out, first.out);
    (void)!system((std::string("rm -rf ") + tmpl).c_str());
}

// Names recorded for an adapter and a port are found again by the checks
// that keep names unique, and survive the next scan.
TEST(AdapterScan, AdapterAndPortNamesAreRecorded)
{
    char tmpl[] = "/tmp/scanstate.XXXXXX";
    ASSERT_NE(mkdtemp(tmpl), nullptr);
    std::string args = scenario("two_buses.json") + " --state " + tmpl;
    SimRun named = tvasim(args, "--name-adapter SCANB00002 lab-b");
    EXPECT_EQ(named.status, 0);
    // The naming run must print this block exactly as one run of lines.
    EXPECT_NE(named.out.find("sync 0\nad-name-exists same-serial=0 other-serial=1 "
                             "port-name-exists=1 other-port=0\n"),
              std::string::npos)
        << named.out;
    // The second run has no naming option; the names must come from the saved state.
    SimRun again = tvasim(args);
    for (const SimRun *r : {&named, &again}) {
        EXPECT_NE(r->out.find("conf adapter-SCANB00002-name = \"lab-b\";\n"), std::string::npos)
            << r->out;
        // The port name sits in the record of the adapter's function.
        size_t w = r->out.find("-port-wwn = \"10:00:00:16:57:0b:00:00\";");
        EXPECT_NE(w, std::string::npos) << r->out;
        // Without this, substr below would be given npos.
        if (w == std::string::npos)
            continue;
        // Moving back to the "conf " that starts the line gives the record prefix: for "conf
        // tva2-port-wwn = ..." the prefix is "conf tva2", so the next check looks for "conf
        // tva2-port-name = \"lab-b\";".
        size_t start = r->out.rfind("conf ", w);
        std::string rec = r->out.substr(start, w - start);
        EXPECT_NE(r->out.find(rec + "-port-name = \"lab-b\";\n"), std::string::npos) << r->out;
    }
    (void)!system((std::string("rm -rf ") + tmpl).c_str());
}

} // namespace
