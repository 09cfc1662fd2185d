/* tvasim end to end: commands run on the emulated host and see its sysfs,
 * nodes, state and faults. Needs root (mount namespace, FUSE). */
#include <gtest/gtest.h>

#include "process.h"
#include "tva_ioctl.h"

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

namespace {

// Built executables live under this prefix; the build supplies TVA_BINARY_DIR as a string literal,
// so the two literals join at compile time.
const std::string bin = TVA_BINARY_DIR "/bin/";
// This directory goes first on PATH inside each run, so the script finds tvasim_probe ahead of any
// program of the same name.
const std::string testbin = TVA_BINARY_DIR "/tests/";

using Result = tvatest::Result;
using tvatest::ShellQuote;

/* tvasim run OPTIONS -- sh -c SCRIPT, with the probe on PATH; standard error
 * joins standard output. */
Result run(const std::vector<std::string> &opts, const std::string &script)
{
    // The script is passed as one argument to sh -c, so it needs no quoting. The "--" keeps tvasim
    // from reading the command's words as its own options.
    std::vector<std::string> argv = {bin + "tvasim", "run"};
    argv.insert(argv.end(), opts.begin(), opts.end());
    argv.insert(argv.end(), {"--", "sh", "-c", script});
    tvatest::RunOptions o;
    // The test directory is prepended to the caller's PATH so standard commands still resolve
    // inside the emulated host.
    o.env = {"PATH=" + testbin + ":" + getenv("PATH")};
    // Error messages from tvasim and from the script land in r.out. The refusal tests search there
    // for texts such as "parse error" or "fault".
    o.merge_err = true;
    return tvatest::Run(argv, o);
}

// Scratch directory for scenario files and state directories; it lives as long as the test object
// and is removed with everything in it.
class TempDir {
public:
    TempDir()
    {
        // mkdtemp rewrites the XXXXXX in place, so the template must be a writable array rather
        // than a string literal.
        char t[] = "/tmp/tvasim-test.XXXXXX";
        // The std::string copies the rewritten name before the local array goes out of scope.
        path = mkdtemp(t);
    }
    ~TempDir()
    {
        // ShellQuote keeps the path one word for rm. A failed removal is only reported, so the
        // destructor never throws.
        std::string cmd = "rm -rf " + ShellQuote(path);
        if (std::system(cmd.c_str()) != 0)
            std::fprintf(stderr, "cannot remove %s\n", path.c_str());
    }
    // Writes text to name inside the directory, replacing any earlier file of that name, and
    // returns the full path. The stream is a temporary, so it is flushed and closed at the end of
    // the statement, before tvasim can read the file.
    std::string file(const std::string &name, const std::string &text) const
    {
        std::string p = path + "/" + name;
        std::ofstream(p) << text;
        return p;
    }
    // Set once by the constructor; tests also build subpaths from it, such as a state directory.
    std::string path;
};

// Base fixture for every emulator test: tvasim needs a mount namespace and FUSE, so the tests run
// only as root.
class Tvasim : public ::testing::Test {
protected:
    void SetUp() override
    {
        // GTEST_SKIP in SetUp keeps the test body from running and marks the test skipped rather
        // than failed.
        if (geteuid() != 0)
            GTEST_SKIP() << "tvasim needs root";
    }
};

/* ---- layout of the default host ------------------------------------------ */

TEST_F(Tvasim, DefaultHostLayout)
{
    // Each script is paired with its exact expected output, compared byte for byte, newlines
    // included.
    struct Case {
        const char *script;
        const char *expect;
    } cases[] = {
        /* directory order, as the scan reads it: PCI address order */
        {"ls -f /sys/bus/pci/drivers/tva | grep :", "0000:0a:00.0\n0000:0a:00.1\n0000:0b:00.0\n0000:0b:00.1\n"},
        {"ls -f /sys/bus/pci/drivers/tvn | grep :", "0000:0b:00.2\n0000:0b:00.3\n"},
        {"cat /sys/bus/pci/drivers/tva/0000:0a:00.1/vendor /sys/bus/pci/drivers/tva/0000:0a:00.1/device "
         "/sys/bus/pci/drivers/tva/0000:0a:00.1/subsystem_vendor /sys/bus/pci/drivers/tva/0000:0a:00.1/subsystem_device",
         "0x1657\n0x0013\n0x1657\n0x0015\n"},
        {"ls /sys/bus/pci/drivers/tva/0000:0b:00.1 | grep host", "host6\n"},
        {"find /sys -name subsystem_vendor | wc -l", "6\n"},
        {"cat /sys/class/fc_host/host3/port_name /sys/class/fc_host/host3/max_npiv_vports "
         "/sys/class/fc_host/host3/npiv_vports_inuse",
         "0x10000016570a0000\n16\n0\n"},
        {"ls /sys/class/scsi_device/3:0:0:1/device/scsi_generic /sys/class/scsi_device/3:0:0:1/device/block",
         "/sys/class/scsi_device/3:0:0:1/device/block:\nsdc\n\n/sys/class/scsi_device/3:0:0:1/device/scsi_generic:\nsg2\n"},
        {"cat /sys/class/fc_remote_ports/rport-3:0-0/port_name", "0x500601603b200001\n"},
        {"for n in /dev/bsg/fc_host3 /dev/bsg/fc_host4 /dev/bsg/fc_host5 /dev/bsg/fc_host6 /dev/bsg/rport-3:0-0 "
         "/dev/sg1 /dev/sg3 /dev/tvn /dev/tvaipfc; do test -c $n && echo $n; done | wc -l",
         "9\n"},
        {"ls /sys/kernel/debug/tvn/pci_dev:0000:0b:00.3", "drvtrc\nfwsave\nfwtrc\nregrd\nregwr\n"},
        {"cat /sys/class/net/eth3/address", "00:16:57:0b:00:03\n"},
        {"cat /etc/hba.conf | grep -v '^#'", "com.telvarn.tvahbaapi\t/usr/lib/tvahbaapi.so\n"},
        {"test -d /var/zqm && ls -A /var/zqm | wc -l && ls /etc/tva.conf 2>&1 | grep -c 'No such'", "0\n1\n"},
    };
    /* one run; each case's output follows a marker line */
    std::string script;
    // Each case is preceded by an "@@" marker line. The cases are joined with ";" rather than
    // "&&", so a failing case still lets the later ones print.
    for (const auto &c : cases)
        script += "echo @@; " + std::string(c.script) + ";";
    // One tvasim run serves all cases; the exit status is the status of the last case's pipeline.
    Result r = run({}, script);
    ASSERT_EQ(r.status, 0) << r.out;
    std::vector<std::string> outs;
    // Splits the output at every "@@\n" marker; each piece runs to the next marker or to the end.
    // For example, "@@\nA\n@@\nB\n" yields "A\n" and "B\n".
    for (size_t pos = 0; (pos = r.out.find("@@\n", pos)) != std::string::npos;) {
        // Skips the three characters of the marker itself.
        pos += 3;
        size_t next = r.out.find("@@\n", pos);
        outs.push_back(r.out.substr(pos, next == std::string::npos ? std::string::npos : next - pos));
    }
    // Checking the piece count first means a lost marker fails here, instead of shifting every
    // later comparison by one case.
    ASSERT_EQ(outs.size(), std::size(cases)) << r.out;
    for (size_t i = 0; i < outs.size(); ++i)
        EXPECT_EQ(outs[i], cases[i].expect) << cases[i].script;
}

TEST_F(Tvasim, DefaultHostAnswersThroughTheLibrary)
{
    // Four probe runs in one shell: the attributes of one host node, the two Ethernet instances,
    // and a raw request code sent with argument 0. Their outputs are concatenated, so each check
    // below searches for its own line.
    Result r = run({}, "tvasim_probe attr /dev/bsg/fc_host5; tvasim_probe eth-info 0; tvasim_probe eth-info 1;"
                       "tvasim_probe raw /dev/bsg/fc_host3 0xc0084399 0");
    // The status is that of the last probe, the raw request; an unanswered code still exits 0 and
    // reports its status in the text.
    ASSERT_EQ(r.status, 0) << r.out;
    EXPECT_NE(r.out.find("status 0 serial TVA7654321 model Telvarn-M11 type 2 state 6 port 0 pcifn 0 device 0014 "
                         "pwwn 10:00:00:16:57:0b:00:00\n"),
              std::string::npos)
        << r.out;
    /* the two Ethernet instances are the two Ethernet functions */
    EXPECT_NE(r.out.find("hwpath 0000:0b:00.2 eth eth2 mac 00:16:57:0b:00:02"), std::string::npos) << r.out;
    // The last three bytes of each MAC follow the PCI bus, device and function of its function:
    // 0b:00.3 gives 0b:00:03.
    EXPECT_NE(r.out.find("hwpath 0000:0b:00.3 eth eth3 mac 00:16:57:0b:00:03"), std::string::npos) << r.out;
    /* a code nobody answers */
    EXPECT_NE(r.out.find("status 26\n"), std::string::npos) << r.out;
}

/* The Ethernet port's configuration from the scenario, and counters that
 * moved with the traffic and start again from 0 at the reset. */
TEST_F(Tvasim, EthernetPortConfigurationAndCounters)
{
    // Holds the scenario file for the length of the test.
    TempDir d;
    // One adapter with an FCoE function and an Ethernet function that sets MTU and pause. The
    // traffic section gives frame rates that drive the counters.
    std::string sc = d.file("s.json", R"({
      "traffic": { "tx_frames_per_s": 100000, "rx_frames_per_s": 100000 },
      "adapters": [ { "serial": "SN0000043", "model": "M11", "cna_capable": true, "max_speed": 10,
        "functions": [ { "pci": "0000:0b:00.0", "type": "fcoe", "port": 0 },
                       { "pci": "0000:0b:00.2", "type": "eth", "port": 0, "eth_name": "eth2",
                         "mtu": 9000, "pause": false } ] } ] })");
    // The pause gives the scenario's traffic time to move the counters before the probe reads the
    // port.
    Result r = run({"--scenario", sc}, "sleep 0.2; tvasim_probe ethport 0");
    ASSERT_EQ(r.status, 0) << r.out;
    // MTU 9000 and pause off come straight from the scenario's Ethernet function.
    EXPECT_NE(r.out.find("cfg mtu 9000 pause 0/0 rss 1\n"), std::string::npos) << r.out;
    // Index 0 holds the first stats line the probe prints and index 1 the second; per the comment
    // above, the counters restart from 0 at a reset between the two.
    unsigned long long tx[2] = {}, rx[2] = {}, uc[2] = {};
    char table[2][16] = {};
    // Parsing starts at the first "stats " in the output. %15s is bounded to leave room for the
    // terminator in the 16-byte buffers, and the "\n" in the format matches any run of whitespace
    // between the two lines. Eight conversions means both lines were complete.
    ASSERT_EQ(std::sscanf(r.out.c_str() + r.out.find("stats "), "stats %15s tx_packets %llu rx_packets %llu txf_ucast %llu\n"
                                                                "stats %15s tx_packets %llu rx_packets %llu txf_ucast %llu",
                          table[0], &tx[0], &rx[0], &uc[0], table[1], &tx[1], &rx[1], &uc[1]),
              8)
        << r.out;
    // Only the first line's table name is checked.
    EXPECT_STREQ(table[0], "table");
    EXPECT_GT(tx[0], 0u) << r.out;
    EXPECT_GT(uc[0], 0u) << r.out;
    // The second reading started from zero at the reset, so it stays below the count accumulated
    // before it.
    EXPECT_LT(tx[1], tx[0]) << r.out;
    EXPECT_NE(r.out.find("status 0\n"), std::string::npos) << r.out;
}

/* ---- a scenario file ------------------------------------------------------- */

TEST_F(Tvasim, SmallScenario)
{
    // Holds the scenario file for the length of the test.
    TempDir d;
    // Function 0 asks for host 7 with a legacy node, function 1 opts out of a host entry, and
    // function 2 is Ethernet with its own interface name.
    std::string sc = d.file("s.json", R"({
      "adapters": [ {
        "serial": "SN0000042", "name": "tiny", "model": "M07",
        "functions": [
          { "pci": "0000:21:00.0", "type": "fc", "host": 7, "node": "legacy",
            "pwwn": "21:00:00:00:00:00:00:01",
            "rports": [ { "pwwn": "50:00:00:00:00:00:00:09", "target": 2,
                          "luns": [ { "lun": 5, "sg": "sg40", "block": "sdq" } ] } ] },
          { "pci": "0000:21:00.1", "type": "fc", "port": 1, "host_entry": false },
          { "pci": "0000:21:00.2", "type": "eth", "eth_name": "enp33s0f2" }
        ] } ] })");
    // Each check prints one line, and the sequence of lines is compared exactly below. grep -c
    // prints 0 because function 0000:21:00.1 has no host entry.
    Result r = run({"--scenario", sc},
                   "test -c /dev/fc_host7 && echo legacy; test -e /dev/bsg/fc_host7 || echo no-bsg;"
                   "ls /sys/bus/pci/drivers/tva/0000:21:00.1 | grep -c host;"
                   "ls /sys/class/scsi_device; ls /sys/class/scsi_device/7:0:2:5/device/scsi_generic;"
                   "tvasim_probe attr /dev/fc_host7; cat /sys/class/net/enp33s0f2/address");
    // The status is that of the last command, the cat of the interface address.
    EXPECT_EQ(r.status, 0) << r.out;
    // The SCSI device 7:0:2:5 combines host 7, target 2 and LUN 5 from the scenario. The MAC ends
    // in 21:00:02, taken from PCI address 0000:21:00.2.
    EXPECT_EQ(r.out, "legacy\nno-bsg\n0\n7:0:2:5\nsg40\n"
                     "status 0 serial SN0000042 model Telvarn-M07 type 1 state 6 port 0 pcifn 0 device 0013 "
                     "pwwn 21:00:00:00:00:00:00:01\n"
                     "00:16:57:21:00:02\n");
}

// Every malformed scenario must stop tvasim before the command starts, with a message naming the
// problem.
TEST_F(Tvasim, BadScenarioIsRefusedBeforeTheCommandRuns)
{
    // Holds the bad scenario file, which each case overwrites.
    TempDir d;
    struct Case {
        const char *text;
        const char *message;
    } cases[] = {
        {"{ nope", "parse error"},
        {R"({"adapters": [ {"functions": [ {"pci": "0a:00.0"} ] } ] })", "PCI address like"},
        {R"({"adapters": [ {"functions": [ {"pci": "0000:0a:00.0", "pwwn": "10:00"} ] } ] })", "bad WWN"},
        {R"({"adapters": [ {"functions": [ {"pci": "0000:0a:00.0", "type": "scsi"} ] } ] })", "\"fc\", \"fcoe\" or \"eth\""},
        {R"({"adapters": [ {"functions": [ {"pci": "0000:0a:00.0"}, {"pci": "0000:0a:00.0"} ] } ] })", "used twice"},
        {R"({"adapters": [ {"functions": [ {"pci": "0000:0a:00.0", "host": 3}, {"pci": "0000:0a:00.1", "host": 3} ] } ] })",
         "host 3 used twice"},
        {R"({"adapters": [ {"functions": [] } ] })", "non-empty list"},
        {R"({"adapters": [ {"model": "M15", "functions": [ {"pci": "0000:0a:00.0"} ] } ] })", "no model tag"},
        {R"({"adapters": [ {"model": "M12", "card_type": 825, "functions": [ {"pci": "0000:0a:00.0"} ] } ] })",
         "model M12 has card type 12"},
        // Values that name files must not reach outside the emulator's directories.
        {R"({"adapters": [ {"serial": "../../../x", "functions": [ {"pci": "0000:0a:00.0"} ] } ] })",
         "adapters[0].serial: \"../../../x\" cannot name a file"},
        {R"({"adapters": [ {"serial": "a/b", "functions": [ {"pci": "0000:0a:00.0"} ] } ] })", "cannot name a file"},
        {R"({"adapters": [ {"serial": "..", "functions": [ {"pci": "0000:0a:00.0"} ] } ] })", "cannot name a file"},
        {R"({"adapters": [ {"functions": [ {"pci": "0000:0a:00.0", "type": "eth", "eth_name": "../e"} ] } ] })",
         "eth_name: \"../e\" cannot name a file"},
        {R"({"adapters": [ {"functions": [ {"pci": "0000:0a:00.0", "rports": [ {"pwwn": "20:00:00:00:00:00:00:01",
            "luns": [ {"lun": 0, "sg": "../sda"} ] } ] } ] } ] })", "luns[0].sg: \"../sda\" cannot name a file"},
        {R"({"adapters": [ {"functions": [ {"pci": "0000:0a:00.0", "rports": [ {"pwwn": "20:00:00:00:00:00:00:01",
            "luns": [ {"lun": 0, "block": "x/y"} ] } ] } ] } ] })", "luns[0].block: \"x/y\" cannot name a file"},
    };
    for (const auto &c : cases) {
        // Each case overwrites the same file name, so only the current case's text is read.
        std::string sc = d.file("bad.json", c.text);
        Result r = run({"--scenario", sc}, "echo ran");
        // 125 is tvasim's own failure status, the same one it returns for bad command lines in
        // ExitStatusIsTheCommands.
        EXPECT_EQ(r.status, 125) << c.text;
        // No "ran" in the output proves the command itself never started.
        EXPECT_EQ(r.out.find("ran"), std::string::npos) << c.text;
        // Only a substring of the message is required, so the surrounding wording can vary.
        EXPECT_NE(r.out.find(c.message), std::string::npos) << c.text << "\n" << r.out;
    }
}

// With an empty adapter list, neither driver's directory nor the /dev/tvn node exists.
TEST_F(Tvasim, NoDriverLoaded)
{
    TempDir d;
    std::string sc = d.file("empty.json", R"({"adapters": []})");
    // The 2>&1 inside the script keeps any ls error text in the output, so the absence check below
    // also covers it.
    Result r = run({"--scenario", sc}, "ls /sys/bus/pci/drivers 2>&1; test -e /dev/tvn || echo no-tvn");
    EXPECT_EQ(r.status, 0) << r.out;
    EXPECT_NE(r.out.find("no-tvn"), std::string::npos) << r.out;
    // "tva" must not appear anywhere in the output, listing or error text.
    EXPECT_EQ(r.out.find("tva"), std::string::npos) << r.out;
}

/* ---- exit status ---------------------------------------------------------- */

TEST_F(Tvasim, ExitStatusIsTheCommands)
{
    // Each script is paired with the exit status tvasim must return for it.
    struct Case {
        const char *script;
        int status;
    } cases[] = {
        {"exit 0", 0}, {"exit 1", 1}, {"exit 3", 3}, {"exit 7", 7}, {"exit 255", 255},
        {"kill -TERM $$", 128 + 15}, {"exec /nonexistent/command", 127},
    };
    // Each case is a separate tvasim run through sh -c. A shell that kills itself with SIGTERM
    // (signal 15) yields 128 + 15 = 143, and an exec that cannot run yields 127.
    for (const auto &c : cases)
        EXPECT_EQ(run({}, c.script).status, c.status) << c.script;
    // This run has no shell: tvasim itself must report 127 for a program it cannot execute.
    // std::system returns a wait status, so WEXITSTATUS extracts the code.
    std::string cmd = ShellQuote(bin + "tvasim") + " run -- /nonexistent/program 2>&1";
    EXPECT_EQ(WEXITSTATUS(std::system(cmd.c_str())), 127);
    // Malformed command lines: run with no command, --fault with no value, an unknown subcommand,
    // and an unknown option. Each must yield 125.
    for (const char *bad : {" run", " run --fault", " frobnicate -- true", " run --bogus -- true"}) {
        // Output is discarded; only the status matters here.
        std::string c = ShellQuote(bin + "tvasim") + bad + " >/dev/null 2>&1";
        EXPECT_EQ(WEXITSTATUS(std::system(c.c_str())), 125) << bad;
    }
}

/* ---- state ------------------------------------------------------------------ */

std::string host_file(const char *path)
{
    // Reads the host's own copy of a file, outside any emulation, to check it before and after a
    // run.
    std::ifstream in(path);
    // The extra parentheses keep this a variable definition rather than a function declaration.
    std::string s((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    // Reading through stream buffer iterators leaves the stream's state alone, so a failed stream
    // here means the file could not be opened. An empty file still returns "".
    return in ? s : "(absent)";
}

// The state directory keeps a run's writes for the next run; the host's own files and the fresh
// default host stay unchanged.
TEST_F(Tvasim, StateIsKeptWithStateDirOnly)
{
    TempDir d;
    // These snapshots of the host's real files are compared after the writing run.
    const std::string host_conf = host_file("/etc/tva.conf"), host_log = host_file("/var/zqm/Component.log");
    // The subdirectory does not exist yet; tvasim is given its path.
    const std::string dir = d.path + "/state";
    // Debug register files of function 0000:0a:00.1; regwr takes "offset:value".
    const std::string regs = "/sys/kernel/debug/tva/pci_dev:0000:0a:00.1/";
    // The writing run changes a configuration file, a log, one register, and a new virtual port on
    // host 4 with its symbolic name. "done" is printed only if every step succeeded.
    Result w = run({"--state", dir},
                   "echo 'tva0-port-speed = 8;' > /etc/tva.conf && echo log > /var/zqm/Component.log &&"
                   "printf 40:c0ffee > " + regs + "regwr &&"
                   "printf 2000000000000001:2000000000000002 > /sys/class/fc_host/host4/vport_create &&"
                   "echo vp-name > /sys/class/fc_vports/vport-4:0-0/symbolic_name && echo done");
    // A zero status requires every step of the "&&" chain to succeed.
    ASSERT_EQ(w.status, 0) << w.out;
    /* the host's own files are untouched */
    EXPECT_EQ(host_file("/etc/tva.conf"), host_conf);
    // The log is checked like the configuration: both writes went to the emulated tree.
    EXPECT_EQ(host_file("/var/zqm/Component.log"), host_log);

    // regrd is opened read-write on fd 3. Writing "offset:count" selects the words, and reading
    // returns them, shown by od as 32-bit hex words with the spaces removed. Here "40:1" reads
    // back the one word written earlier.
    Result r = run({"--state", dir},
                   "cat /etc/tva.conf /var/zqm/Component.log; exec 3<>" + regs + "regrd; printf 40:1 >&3;"
                   "od -An -tx4 <&3 | tr -d ' '; cat /sys/class/fc_host/host4/npiv_vports_inuse "
                   "/sys/class/fc_vports/vport-4:0-0/port_name /sys/class/fc_vports/vport-4:0-0/symbolic_name");
    // The reading run uses the same state directory as the writing run.
    EXPECT_EQ(r.status, 0) << r.out;
    // The virtual port's port_name is the first WWN of the create string, 2000000000000001.
    EXPECT_EQ(r.out, "tva0-port-speed = 8;\nlog\n00c0ffee\n1\n0x2000000000000001\nvp-name\n");

    /* a run without the state directory starts fresh */
    Result f = run({}, "cat /etc/tva.conf 2>/dev/null; ls /var/zqm; cat /sys/class/fc_host/host4/npiv_vports_inuse");
    // Only the output is compared; the cat of the absent file fails without affecting it.
    EXPECT_EQ(f.out, "0\n");
}

/* ---- answering files ---------------------------------------------------------- */

TEST_F(Tvasim, VirtualPortFiles)
{
    // Holds the scenario file for the length of the test.
    TempDir d;
    // max_vports 1 makes the second create exceed the limit.
    std::string sc = d.file("s.json", R"({"adapters": [ {"functions": [
        {"pci": "0000:0a:00.0", "host": 3, "max_vports": 1} ] } ] })");
    // sysfs directory of host 3, the host the scenario gives its one function.
    const std::string host = "/sys/class/fc_host/host3/";
    // A create takes "port WWN:node WWN". A refused write makes printf fail, which selects the
    // "||" branch. After one create there is one port; after its delete there are none, and a
    // second delete of the same names is refused.
    Result r = run({"--scenario", sc},
                   "printf 2000000000000001:2000000000000002 > " + host + "vport_create && echo created;"
                   "printf 2000000000000003:2000000000000004 > " + host + "vport_create 2>/dev/null || echo full;"
                   "printf garbage > " + host + "vport_create 2>/dev/null || echo refused;"
                   "cat " + host + "npiv_vports_inuse; ls /sys/class/fc_vports;"
                   "printf 2000000000000001:2000000000000002 > " + host + "vport_delete && echo deleted;"
                   "printf 2000000000000001:2000000000000002 > " + host + "vport_delete 2>/dev/null || echo unknown;"
                   "cat " + host + "npiv_vports_inuse; ls /sys/class/fc_vports | wc -l");
    // The status is that of the final wc.
    EXPECT_EQ(r.status, 0) << r.out;
    // The creation the limit refused left no port behind: the in-use count is 1 and only
    // vport-3:0-0 exists.
    EXPECT_EQ(r.out, "created\nfull\nrefused\n1\nvport-3:0-0\ndeleted\nunknown\n0\n0\n");
}

TEST_F(Tvasim, DebugFiles)
{
    // Debug files of function 0000:0a:00.0.
    const std::string dir = "/sys/kernel/debug/tva/pci_dev:0000:0a:00.0/";
    // The script prints the three trace files' sizes and checks that a two-word read returns two
    // words. It writes one register, reads it back as the second word from offset 100, and tries
    // an unaligned offset. Closing fd 3 before reopening starts the next read afresh. The subshell
    // keeps a failed open or write from ending the whole script.
    Result r = run({}, "for f in drvtrc fwtrc fwsave; do wc -c < " + dir + "$f; done;"
                       "exec 3<>" + dir + "regrd; printf 100:2 >&3; od -An -tx4 <&3 | wc -w; exec 3>&-;"
                       "printf 104:1234abcd > " + dir + "regwr;"
                       "exec 3<>" + dir + "regrd; printf 100:2 >&3; od -An -tx4 <&3 | awk '{print $2}';"
                       "(exec 3<>" + dir + "regrd; printf 3:1 >&3) 2>/dev/null || echo unaligned;"
                       "test -e /sys/kernel/debug/tva/pci_dev:0000:0b:00.2 || echo eth-not-under-tva");
    // The status is that of the final test-or-echo line.
    EXPECT_EQ(r.status, 0) << r.out;
    // All three trace files have the same size, and 104 is read back as the second word because it
    // lies four bytes past 100.
    EXPECT_EQ(r.out, "65568\n65568\n65568\n2\n1234abcd\nunaligned\neth-not-under-tva\n");
}

TEST_F(Tvasim, EthtoolEepromThroughTheShim)
{
    // Holds the scenario file for the length of the test.
    TempDir d;
    // Two flash partitions, at 0 and at 0x100 with 64 bytes each, behind an Ethernet function with
    // device_id 0x14 named eth2.
    std::string sc = d.file("s.json", R"({"adapters": [ {
        "flash": [ {"type": 1, "offset": 0, "size": 64}, {"type": 2, "offset": "0x100", "size": 64} ],
        "functions": [ {"pci": "0000:0b:00.2", "type": "eth", "device_id": "0x14", "eth_name": "eth2"} ] } ] })");
    /* a write carries its length first, 4 bytes ahead of the partition
     * (at 0 for the partition at 0); reads come from the partition */
    Result r = run({"--scenario", sc},
                   "export MAGIC=0x00141657;"
                   "tvasim_probe eeprom eth2 0 8 0400000011223344 && tvasim_probe eeprom eth2 0 6;"
                   "tvasim_probe eeprom eth2 0xfc 6 02000000abcd && tvasim_probe eeprom eth2 0x100 3;"
                   "MAGIC=0x1 tvasim_probe eeprom eth2 0 4; tvasim_probe eeprom nosuchif0 0 4");
    // A 6-byte read returns the 4 written bytes followed by two unwritten ones.
    EXPECT_NE(r.out.find("data 11223344ffff\n"), std::string::npos) << r.out;
    // A 3-byte read returns the two written bytes followed by one unwritten one.
    EXPECT_NE(r.out.find("data abcdff\n"), std::string::npos) << r.out;
    /* a wrong magic is refused by the driver; an unknown interface reaches the real kernel */
    EXPECT_NE(r.out.find("errno 22\n"), std::string::npos) << r.out;
    // errno 22 is EINVAL, from the driver refusing the wrong MAGIC; errno 19 is ENODEV, from the
    // kernel for the unknown interface.
    EXPECT_NE(r.out.find("errno 19\n"), std::string::npos) << r.out;
}

/* ---- pass-through: the remote port behind the SCSI generic and bsg nodes ---- */

TEST_F(Tvasim, PassThroughThroughTheLibrary)
{
    // WWN of rport-3:0-0 on the default host, the port the DefaultHostLayout test reads from
    // sysfs.
    const std::string rp = "50:06:01:60:3b:20:00:01";
    // Each case runs with its own fault options, and the probe's whole output is compared exactly.
    struct Case {
        std::vector<std::string> faults;
        std::string args;
        const char *expect;
    } cases[] = {
        {{}, "scsi /dev/bsg/fc_host3 " + rp + " 1 0x12", "status 0 scsi 0 vendor TELVARN  product EMUDISK         \n"},
        {{}, "scsi /dev/bsg/fc_host3 " + rp + " 0 0xa0", "status 0 scsi 0 luns 0 1 2\n"},
        /* an unknown operation code: CHECK CONDITION, illegal request */
        {{}, "scsi /dev/bsg/fc_host3 " + rp + " 2 0x77", "status 1 scsi 2\n"},
        /* ELS ECHO to the remote port comes back; through the host node too */
        {{}, "fcpt /dev/bsg/fc_host3 " + rp + " 1", "status 0 len 16 data 02000000a5a5a5a5a5a5a5a5a5a5a5a5\n"},
        {{}, "fcpt /dev/bsg/fc_host3 0 1", "status 0 len 16 data 02000000a5a5a5a5a5a5a5a5a5a5a5a5\n"},
        /* the name server lists the port itself and the one remote port of
         * its zone (last entry flagged) */
        {{}, "fcpt /dev/bsg/fc_host3 0 0x20",
         "status 0 len 24 data 01000000fc02000080020000000000000001010080010200\n"},
        {{"--fault", "0xc060ba02=status:5"}, "fcpt /dev/bsg/fc_host3 " + rp + " 1", "status 5 len 0\n"},
        {{"--fault", "0xc060ba02=errno:EIO"}, "fcpt /dev/bsg/fc_host3 0 1", "status 42 len 0\n"},
        {{"--fault", "0xc050ba01=errno:ENXIO"}, "scsi /dev/bsg/fc_host3 " + rp + " 0 0x12", "status 44 scsi 255\n"},
    };
    // Each case is its own tvasim run, so a fault never carries over to the next case.
    for (const auto &c : cases) {
        Result r = run(c.faults, "tvasim_probe " + c.args);
        // The whole output must match, since each probe prints a single line.
        EXPECT_EQ(r.out, c.expect) << c.args;
    }
}

/* ---- faults ------------------------------------------------------------------ */

TEST_F(Tvasim, Faults)
{
    // A fault takes the form CODE[@PCI]=ACTION[,after=N,times=N], where CODE is a number, a
    // request name in either case, or "*". ACTION is status:N, errno:NAME-or-number, or delay:ms.
    struct Case {
        std::vector<std::string> faults;
        const char *script;
        const char *expect;
    } cases[] = {
        {{"--fault", "0xc6504306=status:52"}, "tvasim_probe attr /dev/bsg/fc_host3 | cut -c1-9", "status 52\n"},
        /* by request name, in either case */
        {{"--fault", "IOC_GET_ATTR=status:52"}, "tvasim_probe attr /dev/bsg/fc_host3 | cut -c1-9", "status 52\n"},
        {{"--fault", "ioc_get_attr=status:53"}, "tvasim_probe attr /dev/bsg/fc_host3 | cut -c1-9", "status 53\n"},
        /* ENOTTY maps to status 43 in the library */
        {{"--fault", "0xc6504306=errno:ENOTTY"}, "tvasim_probe attr /dev/bsg/fc_host3", "transport 43\n"},
        {{"--fault", "0xc6504306=errno:5"}, "tvasim_probe attr /dev/bsg/fc_host3", "transport 42\n"},
        /* only one function */
        {{"--fault", "0xc6504306@0000:0a:00.1=status:1"},
         "tvasim_probe attr /dev/bsg/fc_host3 | cut -c1-8; tvasim_probe attr /dev/bsg/fc_host4 | cut -c1-8",
         "status 0\nstatus 1\n"},
        /* the first request passes, the next one fails, then it is over */
        {{"--fault", "*=status:13,after=1,times=1"},
         "for i in 1 2 3; do tvasim_probe attr /dev/bsg/fc_host3 | cut -c1-9; done", "status 0 \nstatus 13\nstatus 0 \n"},
        {{"--fault", "0xc0204310=errno:EACCES"},
         "(exec 3<>/sys/kernel/debug/tva/pci_dev:0000:0a:00.0/regrd) 2>/dev/null || echo denied", "denied\n"},
        {{"--fault", "0xc0184351=errno:EIO"}, "MAGIC=0x00141657 tvasim_probe eeprom eth2 0 4", "errno 5\n"},
    };
    // Each case is its own run. The message prints faults[1], the fault text, since every case
    // here passes exactly "--fault" and one value.
    for (const auto &c : cases) {
        Result r = run(c.faults, c.script);
        EXPECT_EQ(r.out, c.expect) << c.faults[1];
    }
    // Elapsed time includes tvasim's start-up, so only the lower bound of the 400 ms delay can be
    // checked; the request itself still succeeds.
    auto t0 = std::chrono::steady_clock::now();
    Result d = run({"--fault", "0xc6504306=delay:400"}, "tvasim_probe attr /dev/bsg/fc_host3 | cut -c1-8");
    auto ms = std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - t0).count();
    EXPECT_EQ(d.out, "status 0\n");
    EXPECT_GE(ms, 400);

    // Malformed fault texts: no action, status 300, an unknown request name, an unknown errno
    // name, a non-numeric delay or count, and an empty function after "@". Each is refused with
    // 125 and a message mentioning "fault" before the command runs.
    for (const char *bad : {"0xc6504306", "0xc6504306=status:300", "zzz=status:1", "0xc6504306=errno:ENOPE",
                            "0xc6504306=delay:x", "0xc6504306=status:1,times=x", "0xc6504306@=status:1"}) {
        Result r = run({"--fault", bad}, "echo ran");
        EXPECT_EQ(r.status, 125) << bad;
        EXPECT_NE(r.out.find("fault"), std::string::npos) << bad << "\n" << r.out;
    }
}

/* ---- the request list ---------------------------------------------------------- */

/* Every request of the list reaches the emulated host on every path it
 * takes and gets an answer; faults on the driver's nodes come back through
 * the library as their statuses; the requests without a handler are exactly
 * those listed as not answered yet. */
TEST_F(Tvasim, ContractOfTheRequestList)
{
    // Request names that have no handler on purpose, read from a checked-in list; empty lines and
    // lines starting with "#" are skipped.
    std::set<std::string> listed;
    {
        std::ifstream in(TVA_SOURCE_DIR "/tests/emulator/unanswered.txt");
        for (std::string line; std::getline(in, line);)
            if (!line.empty() && line[0] != '#')
                listed.insert(line);
    }
    // This call runs tvasim directly, outside the helper, without the probe's PATH and with
    // standard error kept apart. It prints one row per request: name, code, storage node, Ethernet
    // node, state.
    Result req = tvatest::Run({bin + "tvasim", "requests"});
    ASSERT_EQ(req.status, 0) << req.err;
    std::set<std::string> unanswered;
    std::istringstream rows(req.out);
    // Reading stops at the first row without all five columns.
    for (std::string name, code, storage, eth, state; rows >> name >> code >> storage >> eth >> state;)
        if (state == "unanswered")
            unanswered.insert(name);
    // The two checks make the set of unanswered requests equal to the listed set, with a message
    // telling which side to change.
    for (const std::string &n : unanswered)
        EXPECT_TRUE(listed.count(n)) << n << " has no handler: add one, or list it in tests/emulator/unanswered.txt";
    for (const std::string &n : listed)
        EXPECT_TRUE(unanswered.count(n)) << n << " is answered now: remove it from tests/emulator/unanswered.txt";

    /* Which paths go to the driver's own nodes, where faults apply. */
    auto driver_path = [](const tva_request_info_t &r, const std::string &path) {
        return path == "storage" ? (r.storage == TVA_NODE_BSG || r.storage == TVA_NODE_IPFC) : r.eth == TVA_NODE_ETH;
    };
    // The contract scenario and the probe's arguments: host 3, two PCI functions and the eth0
    // interface. The probe prints "NAME path rc status" for each path a request takes.
    const std::string sc = TVA_SOURCE_DIR "/tests/emulator/contract.json";
    const std::string probe = "tvasim_probe contract 3 0000:0a:00.0 0000:0a:00.2 eth0";
    // rc -1 marks the run without faults, where only unanswered requests are checked, for the "not
    // supported" status.
    struct Run {
        std::vector<std::string> faults;
        int rc;          // expected on the driver paths
        unsigned status; // likewise
    } runs[] = {
        {{}, -1, 0},
        {{"--fault", "*=status:77"}, 0, 77},
        {{"--fault", "*=errno:EIO"}, TVA_STATUS_EIO, 0},
    };
    // Every run uses the contract scenario, with that run's faults appended.
    for (const auto &run_case : runs) {
        std::vector<std::string> opts = {"--scenario", sc};
        opts.insert(opts.end(), run_case.faults.begin(), run_case.faults.end());
        Result r = run(opts, probe);
        ASSERT_EQ(r.status, 0) << r.out;
        std::map<std::string, std::pair<int, unsigned>> got; // "NAME path" -> rc, status
        std::istringstream lines(r.out);
        // Each answer is four tokens; reading stops at the first line that does not parse.
        for (std::string name, path; lines >> name >> path;) {
            int rc;
            unsigned st;
            lines >> rc >> st;
            got[name + " " + path] = {rc, st};
        }
        // tva_requests comes from tva_ioctl.h, so a request added there is covered here without
        // editing the test.
        for (const tva_request_info_t &row : tva_requests) {
            for (const char *path : {"storage", "eth"}) {
                tva_node n = std::string(path) == "storage" ? row.storage : row.eth;
                std::string key = std::string(row.name) + " " + path;
                // A request that does not use this path must get no line from the probe.
                if (n == TVA_NODE_NONE) {
                    EXPECT_FALSE(got.count(key)) << key;
                    continue;
                }
                // ASSERT stops the test at the first path without an answer, since the later
                // checks would all follow from it.
                ASSERT_TRUE(got.count(key)) << key << ": no answer\n" << r.out;
                // Paths outside the driver need an answer but skip the status checks.
                if (!driver_path(row, path))
                    continue;
                auto [rc, st] = got[key];
                // Without faults, the results of answered requests are not checked here.
                if (run_case.rc < 0) {
                    /* a request without a handler is "not supported" */
                    if (unanswered.count(row.name)) {
                        EXPECT_EQ(std::make_pair(rc, st), std::make_pair(0, unsigned(TVA_STATUS_CMD_NOTSUPP))) << key;
                    }
                } else {
                    // With a fault on "*", every driver-path request shows that fault: rc 0 and
                    // status 77, or rc TVA_STATUS_EIO and status 0.
                    EXPECT_EQ(std::make_pair(rc, st), std::make_pair(run_case.rc, run_case.status))
                        << key << " " << run_case.faults[1];
                }
            }
        }
    }
}

/* A size that a request claims is answered, never obeyed blindly: data
 * claimed past what a bsg request moved is refused with a status, a transfer
 * past the driver's limit fails the request (EINVAL, status 2), and the host
 * keeps serving. */
TEST_F(Tvasim, ClaimedSizesNeverBringTheHostDown)
{
    // A claim of 0 bytes passes. Claims of 64, 0x80000000 and 0xffffffff bytes all exceed what the
    // request moved, so even the largest claim does not slip through. The raw request with a
    // length of 0x80000000 fails at the driver's limit. The final attribute query shows the host
    // still answering.
    Result r = run({}, "tvasim_probe flash-claim /dev/bsg/fc_host3 0;"
                       "tvasim_probe flash-claim /dev/bsg/fc_host3 64;"
                       "tvasim_probe flash-claim /dev/bsg/fc_host3 0x80000000;"
                       "tvasim_probe flash-claim /dev/bsg/fc_host3 0xffffffff;"
                       "tvasim_probe raw /dev/bsg/fc_host3 0xc0184351 0x80000000;"
                       "tvasim_probe attr /dev/bsg/fc_host3 | cut -c1-8");
    // The raw request prints its result as "transport 2", while the refused claims print "status
    // 2".
    EXPECT_EQ(r.out, "status 0\nstatus 2\nstatus 2\nstatus 2\ntransport 2\nstatus 0\n");
}

/* ---- load ---------------------------------------------------------------------- */

TEST_F(Tvasim, SixteenThreadsGetTheirOwnAnswers)
{
    // 16 threads send 60 requests each, 16 × 60 = 960 in all, spread over the default host's 6
    // functions. Every answer must match its own request.
    Result r = run({}, "tvasim_probe load 16 60");
    EXPECT_EQ(r.status, 0) << r.out;
    // Any mismatched answer would show up as a nonzero "bad" count.
    EXPECT_EQ(r.out, "good 960 bad 0 functions 6\n");
}

// Only the code sent to function 0000:0a:00.0 (host 3) is delayed. Host 4 is function
// 0000:0a:00.1, so its query must not wait for the delay.
TEST_F(Tvasim, DelayedRequestDoesNotHoldUpOthers)
{
    /* one function answers slowly; the others keep answering meanwhile */
    Result r = run({"--fault", "0xc2104307@0000:0a:00.0=delay:1500"},
                   "tvasim_probe raw /dev/bsg/fc_host3 0xc2104307 0 >/dev/null & sleep 0.3; start=$(date +%s%N);"
                   "tvasim_probe attr /dev/bsg/fc_host4 | cut -c1-8; end=$(date +%s%N); wait;"
                   "test $(( (end - start) / 1000000 )) -lt 1000 && echo quick");
    // The background request's output goes to /dev/null, so this status comes from host 4's query.
    EXPECT_NE(r.out.find("status 0\n"), std::string::npos) << r.out;
    EXPECT_NE(r.out.find("quick\n"), std::string::npos) << r.out;
}

} // namespace

/* ---- the SAN: fabric services, targets, link events, time ----------------- */

const std::string san_scenario = TVA_SOURCE_DIR "/tests/emulator/san.json";

/* "status 0 len N data HEX..." of the probe, up to the hex of the answer. */
std::string answer_hex(const std::string &out)
{
    // Returns the hex after " data " up to the end of its line, or the whole output when there is
    // none, so a mismatch shows what the probe printed. substr clamps its length, so output
    // without a final newline still works.
    auto d = out.find(" data ");
    // The 6 skipped characters are " data " itself.
    return d == std::string::npos ? out : out.substr(d + 6, out.find('\n', d) - d - 6);
}

/* One initiator behind two switches, four targets (three in its zone),
 * reached through the library's pass-through: what a real fabric answers. */
TEST_F(Tvasim, FabricServicesAndTargets)
{
    // ns and ms send CT requests to the well-known name server (fffffc) and management server
    // (fffffa) addresses; each case appends its command's payload hex.
    const std::string ns = "tvasim_probe ct /dev/bsg/fc_host7 fffffc 01000000fc020000";
    const std::string ms = "tvasim_probe ct /dev/bsg/fc_host7 fffffa 01000000fa010000";
    // Every accepted or rejected answer begins with the same header as its request's server.
    const std::string nsh = "01000000fc020000", msh = "01000000fa010000"; /* the answers' CT headers */
    // Prefix shared by both trace-route cases; each appends the target WWN and the rest of its
    // payload.
    const std::string trace = ms + "0400000000000000" "0000000100020008" "1000001657210000" "00020008";
    // Each script's answer is compared only up to the expected prefix.
    struct Case {
        const char *what;
        std::string script;
        std::string expect; /* the answer's hex starts so */
    } cases[] = {
        {"GID_FT FCP: the port itself and the three targets of its zone, not the fourth",
         ns + "0171000000000000" "00000008", nsh + "8002000000000000" "000a0400000a050000140700" "80140800"},
        {"GPN_ID of the target outside the zone: port id not registered",
         ns + "0112000000000000" "00140900", nsh + "8001000000090100"},
        {"GID_PN", ns + "0121000000000000" "5000000000000002", nsh + "8002000000000000" "00140700"},
        {"GNN_ID", ns + "0113000000000000" "000a0500", nsh + "8002000000000000" "5000000000000100"},
        {"GSPN_ID: length and name", ns + "0118000000000000" "000a0500",
         nsh + "8002000000000000" "0f" "41525241592d3120" "4354302e464330"},
        {"GFF_ID: FCP target", ns + "011f000000000000" "00140700", nsh + "8002000000000000" "00000000" "00000001"},
        {"RSPN_ID registers the sender's name, GSPN_ID reads it back",
         ns + "0218000000000000" "000a0400" "0568656c6c6f >/dev/null; " + ns + "0118000000000000" "000a0400",
         nsh + "8002000000000000" "0568656c6c6f"},
        {"RSPN_ID for another port: unacceptable port id", ns + "0218000000000000" "000a0500" "0161",
         nsh + "8001000000091100"},
        {"an unknown name-server command: not supported", ns + "0199000000000000" "00000000",
         nsh + "80010000000b0000"},
        {"ELS ECHO through the remote port's node",
         "tvasim_probe els /dev/bsg/fc_host7 50:00:00:00:00:00:00:02 0 10000000a5a5a5a5", "02000000a5a5a5a5"},
        {"ELS ECHO to a port that does not answer it: command not supported",
         "tvasim_probe els /dev/bsg/fc_host7 0 140800 10000000a5a5a5a5", "01000000000b0000"},
        {"ELS ECHO to the target outside the zone: no such port",
         "tvasim_probe els /dev/bsg/fc_host7 0 140900 10000000a5a5a5a5", "0100000000091f00"},
        {"ELS RNID, general topology format",
         "tvasim_probe els /dev/bsg/fc_host7 0 0a0500 78000000df000000",
         "02000000df100034" "5000000000000001" "5000000000000100" "54454c5641524e20454d554152524159" "0000000a"
         "00000005"},
        {"ELS RPSC: 16G capable and running",
         "tvasim_probe els /dev/bsg/fc_host7 0 fffffd 7d000000000a0400", "020000012c000400"},
        {"ELS ADISC", "tvasim_probe els /dev/bsg/fc_host7 50:00:00:00:00:00:00:01 0 52000000",
         "02000000000a0500" "5000000000000001" "5000000000000100" "000a0500"},
        {"FC ping through the configuration server: the token comes back",
         ms + "0401000000000000" "0000000100020008" "5000000000000002" "44435242",
         msh + "8002000000000000" "44435242"},
        {"FC ping of a port that does not answer ECHO: the switch's ECHO timed out",
         ms + "0401000000000000" "0000000100020008" "5000000000000003" "44435242", msh + "8001000000" "09f500"},
        {"trace route over the ISL: edge, core there, core, edge back",
         trace + "5000000000000002" "44435242" "00000000000000000000000000000000" "00000014",
         msh + "8002000000000000" "00000001" "44435242" "00000000000000000000000000000000" "00000000" "00000004"
         "100000053310000a" "0000000a" "200400053310000a" "00000004" "200000053310000a" "00000000"
         "1000000533200014" "00000014"},
        {"trace route to the target outside the zone: not in a common zone",
         trace + "5000000000000004" "44435242" "00000000000000000000000000000000" "00000014",
         msh + "8002000000000000" "00000001" "44435242" "00000000000000000000000000000000" "00000006" "00000000"},
    };
    // Each case is its own run. Comparing only the first c.expect.size() characters leaves
    // trailing bytes free; a shorter answer fails.
    for (const auto &c : cases) {
        Result r = run({"--scenario", san_scenario}, c.script);
        EXPECT_EQ(answer_hex(r.out).substr(0, c.expect.size()), c.expect) << c.what << "\n" << r.out;
    }

    /* the host's view: the three targets of its zone as remote ports and
     * LUNs, the principal switch's WWN as fabric name */
    Result r = run({"--scenario", san_scenario},
                   "cat /sys/class/fc_host/host7/fabric_name /sys/class/fc_host/host7/port_id; "
                   "ls /sys/class/fc_remote_ports; ls /sys/class/scsi_device; "
                   "tvasim_probe scsi /dev/bsg/fc_host7 50:00:00:00:00:00:00:01 0 0xa0; "
                   "tvasim_probe scsi /dev/bsg/fc_host7 50:00:00:00:00:00:00:03 5 0xa0");
    // Three remote ports and four LUNs appear: target 0 has LUNs 0 and 1, target 1 has LUN 0, and
    // target 2 has LUN 5. The fourth target, outside the zone, appears nowhere.
    EXPECT_EQ(r.out, "0x100000053310000a\n0x0a0400\n"
                     "rport-7:0-0\nrport-7:0-1\nrport-7:0-2\n"
                     "7:0:0:0\n7:0:0:1\n7:0:1:0\n7:0:2:5\n"
                     "status 0 scsi 0 luns 0 1\nstatus 0 scsi 0 luns 5\n");
}

/* What a LUN was written stays written: in the run, and across runs with
 * --state (a sparse file per LUN); blocks never written read as zeros. */
TEST_F(Tvasim, LunDataIsKeptAcrossRuns)
{
    // The directory itself serves as the state directory.
    TempDir dir;
    // Device, target WWN and LUN 1, with a trailing space so the block address follows.
    const std::string t1 = " /dev/bsg/fc_host7 50:00:00:00:00:00:00:01 1 ";
    // Writes text at block 100 and reads it back in the same run.
    Result w = run({"--scenario", san_scenario, "--state", dir.path},
                   "tvasim_probe write" + t1 + "100 'kept across runs' && tvasim_probe read" + t1 + "100");
    // The write prints only its status; the read prints the text it found.
    EXPECT_EQ(w.out, "status 0 scsi 0\nstatus 0 scsi 0 text \"kept across runs\"\n");
    // The second run reuses the state directory. Block 100 is still there, block 101 was never
    // written, and block 100 of LUN 0 is a different disk. Block 2097152 is one past the last
    // block, since the LUN holds 2097152 blocks.
    Result r = run({"--scenario", san_scenario, "--state", dir.path},
                   "tvasim_probe read" + t1 + "100; tvasim_probe read" + t1 + "101; "
                   "tvasim_probe read /dev/bsg/fc_host7 50:00:00:00:00:00:00:01 0 100; "
                   "tvasim_probe read" + t1 + "2097152");
    // Unwritten blocks read as empty text. The read past the end gets CHECK CONDITION (scsi 2)
    // with library status 1.
    EXPECT_EQ(r.out, "status 0 scsi 0 text \"kept across runs\"\nstatus 0 scsi 0 text \"\"\n"
                     "status 0 scsi 0 text \"\"\nstatus 1 scsi 2\n");
    struct stat st;
    // Each LUN's file is named from the target WWN without colons, a dash and the LUN number,
    // under luns/.
    ASSERT_EQ(stat((dir.path + "/luns/5000000000000001-1.img").c_str(), &st), 0);
    // The file's size is the full capacity: 2097152 blocks × 512 bytes = 1073741824 bytes, 1 GiB.
    EXPECT_EQ(st.st_size, 2097152LL * 512);
    // st_blocks counts 512-byte units, so less than 1 MiB allocated for a 1 GiB file shows the
    // disk is sparse.
    EXPECT_LT(st.st_blocks * 512, 1 << 20) << "the LUN file is sparse";
    /* without --state a run starts from empty disks */
    EXPECT_EQ(run({"--scenario", san_scenario}, "tvasim_probe read" + t1 + "100").out, "status 0 scsi 0 text \"\"\n");
}

/* A link goes down and comes back: the port query, sysfs, the remote
 * ports' logins, I/O and the link error counters follow. */
TEST_F(Tvasim, LinkEvents)
{
    // WWN of rport-3:0-0, the remote port that the second fault takes down.
    const std::string rp = "50:06:01:60:3b:20:00:01";
    // One look prints the port query, the host's and the remote port's sysfs states, and the first
    // two words of an INQUIRY to LUN 0. A link fault reads "link_down:PORT@START_MS,for=MS", where
    // PORT is a PCI address or a WWN. With a start at 100 ms and a duration of 3000 ms, the look
    // at about 400 ms falls inside the outage, and the one after the further 3 s falls after it.
    const std::string look = "tvasim_probe port /dev/bsg/fc_host3; "
                             "cat /sys/class/fc_host/host3/port_state /sys/class/fc_remote_ports/rport-3:0-0/port_state; "
                             "tvasim_probe scsi /dev/bsg/fc_host3 " + rp + " 0 0x12 | cut -d' ' -f1-2; ";
    /* the host's port: down 100 ms after the start for 3 s (room for a slow
     * machine to look while it is down); its link error counters (RLS to the
     * fabric) count one failure more than the bring-up at power-on left */
    Result r = run({"--fault", "link_down:0000:0a:00.0@100,for=3000"},
                   "sleep 0.4; " + look + "sleep 3; " + look +
                   "tvasim_probe els /dev/bsg/fc_host3 0 fffffd 0f00000000010100 | sed 's/.* data //' | cut -c1-24");
    /* the library finds no nexus to an offline remote port (52) */
    EXPECT_EQ(r.out, "status 0 state 4 pid 0x000000\nLinkdown\nBlocked\nstatus 52\n"
                     "status 0 state 5 pid 0x010100\nOnline\nOnline\nstatus 0\n"
                     "020000000000000200000003\n");
    /* the target's port: the host's port stays up, the remote port leaves */
    r = run({"--fault", "link_down:" + rp + "@50"}, "sleep 0.3; " + look);
    // The target's link goes down at 50 ms, and the look runs at about 300 ms, while it is still
    // down.
    EXPECT_EQ(r.out, "status 0 state 5 pid 0x010100\nOnline\nBlocked\nstatus 52\n");
    /* the same from the scenario's timeline */
    TempDir dir;
    // The same outage from the scenario's events list. An event with no duration leaves the link
    // down, so it is still Linkdown at 300 ms.
    std::string sc = dir.file("s.json", "{\"adapters\": [{\"functions\": [{\"pci\": \"0000:0a:00.0\", \"host\": 3, "
                                        "\"fcid\": \"0x010100\", \"rports\": [{\"pwwn\": \"" + rp + "\", \"luns\": [0]}]}]}], "
                                        "\"events\": [{\"at_ms\": 50, \"port\": \"0000:0a:00.0\", \"link\": \"down\"}]}");
    // The cat of the host's port_state is the only output, compared exactly below.
    r = run({"--scenario", sc}, "sleep 0.3; cat /sys/class/fc_host/host3/port_state");
    EXPECT_EQ(r.out, "Linkdown\n");
    // Refused with 125: a PCI address the host does not have, a link_down without a start time,
    // and a link_up event.
    for (const char *bad : {"link_down:0000:99:00.0@10", "link_down:0000:0a:00.0", "link_up:0000:0a:00.0@5,for=3"}) {
        r = run({"--fault", bad}, "true");
        EXPECT_EQ(r.status, 125) << bad;
    }
}

/* Adapters work at the same time: while one writes its flash (seconds at
 * the scenario's rate), another answers at once; a second request to the
 * busy adapter waits for the write. --time-scale shortens the write. */
TEST_F(Tvasim, AdaptersWorkAtTheSameTime)
{
    // Holds the two-adapter scenario.
    TempDir dir;
    // The host number equals the bus number. Bus 0x10 is written "10" in the PCI address and gives
    // host 16; bus 0x11 gives host 17. This is why the probe names fc_host16 and fc_host17.
    auto fn = [](int bus) {
        char b[160];
        std::snprintf(b, sizeof b, "{\"functions\": [{\"pci\": \"0000:%02x:00.0\", \"host\": %d}], "
                                   "\"flash_write_rate\": 32768, \"flash_erase_rate\": 32768}", bus, bus);
        return std::string(b);
    };
    // Two adapters, each with one function and the same slow flash rates.
    std::string sc = dir.file("two.json", "{\"adapters\": [" + fn(0x10) + ", " + fn(0x11) + "]}");
    auto t0 = std::chrono::steady_clock::now();
    // The probe writes 64 KiB to A's flash and queries B meanwhile, then sends A a second request.
    Result r = run({"--scenario", sc, "--time-scale", "1"}, "tvasim_probe overlap /dev/bsg/fc_host16 /dev/bsg/fc_host17 64");
    double secs = std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
    EXPECT_EQ(r.out, "write 0, B answered before the write ended, A's second request after it\n");
    // 65536 bytes erased at 32768 B/s take 2 s, and writing them takes 2 s more, so at least 4 s
    // in all.
    EXPECT_GE(secs, 4.0) << "64 KiB erased and written at 32 KiB/s each";
    t0 = std::chrono::steady_clock::now();
    // At a time scale of 0.01 the same flash work takes about 0.04 s, so it ends before B can
    // answer, and the whole run stays under 4 s.
    r = run({"--scenario", sc, "--time-scale", "0.01"}, "tvasim_probe overlap /dev/bsg/fc_host16 /dev/bsg/fc_host17 64");
    secs = std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
    EXPECT_EQ(r.out, "write 0, B answered NOT before the write ended, A's second request after it\n");
    EXPECT_LT(secs, 4.0);
}

/* ---- standard Linux FC and SCSI tools on the emulated host --------------- */

/* The bsg nodes accept what the kernel's bsg and FC transport accept, and
 * refuse the rest with their errors, every time (flat buffers: the iovec
 * counts a sender leaves unset are not read). */
TEST_F(Tvasim, BsgNodesCheckWhatTheKernelChecks)
{
    // One probe run on the host node and the remote port's node; each check prints one line,
    // compared in order.
    Result r = run({}, "tvasim_probe bsgcheck /dev/bsg/fc_host3 /dev/bsg/rport-3:0-0");
    EXPECT_EQ(r.out, "els-echo ok answer 02 resid 28 reply 16 bytes, received 36\n"
                     "unset-iovec-counts ok answer 02 resid 28 reply 16 bytes, received 36\n"
                     "guard errno EINVAL\nprotocol errno EINVAL\n"
                     "no-request errno ENOMSG\nshort-request errno ENOMSG\n"
                     "unknown-message errno EBADR\nrport-message-on-host errno EBADR\n"
                     "no-reply-buffer errno EINVAL\nother-vendor errno ESRCH\n"
                     "rport-els ok answer 02 resid 28 reply 16 bytes, received 36\n"
                     "host-message-on-rport errno EBADR\n");
}

// Fixture for tests that drive standard Linux tools; it refuses to run when a tool cannot be
// found.
class StandardTools : public Tvasim {
protected:
    void SetUp() override
    {
        // When the base SetUp skips for lack of root, the tool check is not run either.
        Tvasim::SetUp();
        if (IsSkipped())
            return;
        // Some of these tools live in /usr/sbin, which may not be on PATH, hence the second test.
        // ASSERT here fails the test rather than skipping it.
        for (const char *tool : {"fcping", "lsscsi", "systool", "sg_inq", "sg_luns"})
            ASSERT_EQ(std::system(("command -v " + std::string(tool) + " >/dev/null || test -x /usr/sbin/" + tool).c_str()), 0)
                << tool << " missing: scripts/install-deps.sh installs it";
    }
};

/* fcoe-utils' fcping: every echo of 20 runs in a row accepted (each run a
 * new process, whose unset request fields hold what its stack held), with
 * the remote port's frame size from its sysfs entry (fcping reads "2048
 * bytes" as hexadecimal, as it does on a real server). -f: no pause after
 * the echo. */
TEST_F(StandardTools, FcpingByPortId)
{
    // /usr/sbin is added to PATH inside the emulated run. Each of the 20 loop passes starts a new
    // fcping process sending one echo to port id 0x010200, and "FAILED" marks a nonzero exit.
    Result r = run({}, "export PATH=$PATH:/usr/sbin; for i in $(seq 20); do "
                       "fcping -f -c 1 -h host3 -F 0x010200 || echo FAILED; done");
    // Counts every occurrence of a text in the output, searching again from one character past
    // each match.
    auto count = [&](const std::string &what) {
        size_t n = 0;
        for (size_t p = r.out.find(what); p != std::string::npos; p = r.out.find(what, p + 1))
            ++n;
        return n;
    };
    // The counts are compared against 20, one per fcping run.
    EXPECT_EQ(count("echo    1 accepted"), 20u) << r.out;
    EXPECT_EQ(count("error:"), 0u) << r.out;
    EXPECT_EQ(count("FAILED"), 0u) << r.out;
    EXPECT_EQ(count("Maximum ECHO data allowed by the Target (0x010200) : 8260 bytes."), 20u) << r.out;
}

/* lsscsi: hosts with their FC addresses, LUNs with their targets' transport
 * addresses, disk and generic nodes, through /sys/bus/scsi. */
TEST_F(StandardTools, LsscsiListsHostsAndLuns)
{
    // Three listings: hosts with their FC addresses, LUNs with transport addresses and generic
    // nodes, and one device in the default format.
    Result r = run({}, "lsscsi -H -t; lsscsi -t -g; lsscsi 4:0:0:1");
    // Each host line shows its port WWN and port id. Each LUN line shows its target's WWN and port
    // id, then its disk and generic nodes.
    EXPECT_EQ(r.out, "[3]    tvad          fc:0x10000016570a0000,0x010100\n"
                     "[4]    tvad          fc:0x10000016570a0001,0x020100\n"
                     "[5]    tvad          fc:0x10000016570b0000,0x030100\n"
                     "[6]    tvad          fc:0x10000016570b0001,0x040100\n"
                     "[3:0:0:0]    disk    fc:0x500601603b200001,0x010200  /dev/sdb   /dev/sg1 \n"
                     "[3:0:0:1]    disk    fc:0x500601603b200001,0x010200  /dev/sdc   /dev/sg2 \n"
                     "[3:0:0:2]    disk    fc:0x500601603b200001,0x010200  /dev/sdd   /dev/sg3 \n"
                     "[4:0:0:0]    disk    fc:0x500601683b200001,0x040200  /dev/sde   /dev/sg4 \n"
                     "[4:0:0:1]    disk    fc:0x500601683b200001,0x040200  /dev/sdf   /dev/sg5 \n"
                     "[4:0:0:1]    disk    TELVARN  EMUDISK          0001  /dev/sdf \n");
}

/* systool's views of the FC transport classes carry what the kernel's do. */
TEST_F(StandardTools, SystoolFcClasses)
{
    // Verbose views of all remote ports, and of the fc_host class entry for host3.
    Result r = run({}, "systool -c fc_remote_ports -v; systool -c fc_host -v -d host3");
    // Each wanted line may appear anywhere in the combined output; their order is not checked.
    for (const char *want : {"maxframe_size       = \"2048 bytes\"", "fast_io_fail_tmo    = \"off\"",
                             "roles               = \"FCP Target\"", "port_id             = \"0x010200\"",
                             "port_state          = \"Online\"", "fabric_name         = \"0x1000000533a10001\"",
                             "maxframe_size       = \"2112 bytes\"", "serial_number       = \"TVA1234567\"",
                             "vport_create        = <store method only>"})
        EXPECT_NE(r.out.find(want), std::string::npos) << want << "\n" << r.out;
}

/* sg3-utils on a LUN's generic node. */
TEST_F(StandardTools, SgInqAndSgLuns)
{
    // /dev/sg2 is LUN 3:0:0:1 and /dev/sg4 is LUN 4:0:0:0, as the lsscsi test lists them. The grep
    // keeps only the stable lines of each report.
    Result r = run({}, "sg_inq /dev/sg2 | grep -E 'identification|revision|PDT'; sg_luns /dev/sg2; "
                       "sg_readcap /dev/sg4 | grep -E 'Last LBA|length'");
    // The capacity lines report 2097152 blocks of 512 bytes, so the last LBA is 2097151.
    EXPECT_EQ(r.out, "  PQual=0  PDT=0  RMB=0  LU_CONG=0  hot_pluggable=0  version=0x06  [SPC-4]\n"
                     " Vendor identification: TELVARN \n"
                     " Product identification: EMUDISK         \n"
                     " Product revision level: 0001\n"
                     "Lun list length = 24 which imples 3 lun entries\n"
                     "Report luns [select_report=0x0]:\n"
                     "    0000000000000000\n    0001000000000000\n    0002000000000000\n"
                     "   Last LBA=2097151 (0x1fffff), Number of logical blocks=2097152\n"
                     "   Logical block length=512 bytes\n");
}
