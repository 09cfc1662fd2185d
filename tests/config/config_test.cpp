// /etc/tva.conf: file text in, file text out; locking between processes and
// the atomic rewrite.
#include <gtest/gtest.h>

#include <atomic>
#include <csignal>
#include <ctime>
#include <cstdlib>
#include <cstring>
#include <dirent.h>
#include <fstream>
#include <algorithm>
#include <functional>
#include <sstream>
#include <string>
#include <sys/file.h>
#include <sys/ptrace.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

#include "tva_ioctl.h"
#include "tva_status.h"
#include "tval.h"
#include "tval_config.h"

// The library's lock waits call sleep(); in this program they resolve to
// this one, which counts them and returns at once when a test asks.
std::atomic<int> sleeps;
// When true, the sleep below skips the real wait but still counts. Only
// HeldLockIsWaitedForOncePerCommand sets it, and it clears it again before returning.
std::atomic<bool> fast_sleep;

// C linkage gives this definition the plain symbol name, so calls to sleep in this executable land
// here. That includes the forked child in LockIsRetriedWhileAnotherProcessHoldsIt. The result is
// always 0, which reports that the full time passed.
extern "C" unsigned int sleep(unsigned int seconds)
{
    // The count goes up before the fast path is chosen, so a skipped wait is still counted. Tests
    // compare the count against TVAL_CFG_LOCK_TRIES.
    sleeps++;
    if (!fast_sleep) {
        // The whole seconds go to nanosleep. A null remainder means an interrupted wait is not
        // resumed.
        struct timespec ts = {(time_t)seconds, 0};
        nanosleep(&ts, nullptr);
    }
    return 0;
}

namespace {

// A missing or unreadable path gives an empty string. Callers cannot tell it apart from an empty
// file.
std::string read_file(const std::string &path)
{
    std::ifstream in(path, std::ios::binary);
    std::stringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

// Binary mode writes the bytes as given. The CR LF case relies on its "\r" reaching the file
// unchanged.
void write_file(const std::string &path, const std::string &text)
{
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out << text;
}

// The body of each part of the written file; conf() adds the fixed comments.
struct Parts {
    // Each part defaults to empty, so a case names only the parts it expects filled. Designated
    // initializers must name fields in this declaration order, e.g. .naming before .port before
    // .trunk.
    std::string adname = {}, adtrunk = {}, naming = {}, port = {}, trunk = {}, enable = {},
                log = {}, vf = {}, vport = {}, auth = {}, im = {}, qos = {}, intr = {};
};

// Every header is always present and each part follows its header directly. Part strings must
// therefore end in their own "\n". conf({}) is the text a file with no settings comes out as, as
// in the "empty file" case.
std::string conf(const Parts &p)
{
    // The written file is compared byte for byte against this text. The trailing spaces and the
    // difference between "# " and "#" lines must stay exactly as they are.
    return "# Syntax for global parameter (applied to all HBA instances):\n"
           "#   param_name=param_value \n"
           "#   tva<instance_number>-param_name=param_value \n"
           "# \n"
           "\n#\n# Persistent naming of adapter\n# \n" +
           p.adname + "\n#\n# Trunking of adapter\n# \n" + p.adtrunk +
           "\n#\n# Persistent naming of port\n#\n" + p.naming +
           "\n#\n# Port configuration\n#\n" + p.port + "\n# trunking\n" + p.trunk +
           "\n# disable a port persistently\n" + p.enable +
           "\n#\n# Driver log level\n# level: INFO, WARN, ERROR, CRITICAL\n#\n" + p.log +
           "\n#\n# VF configuration\n#\n" + p.vf +
           "\n#\n# vport configuration\n#\n# vport-<id> = pwwn, nwwn,symname, roles [, vf_id]\n#\n" +
           p.vport + "\n#\n# Authentication\n#\n" + p.auth +
           "\n#\n# Initiator mode configuration\n#\n" + p.im +
           "\n#\n# QoS, rate limiting configuration\n#\n" + p.qos +
           "\n#\n# IOC intr configuration\n#\n" + p.intr;
}

// These are the text forms of the pwwns of fc_ioc(1) and fc_ioc(2), written in lowercase hex.
const char *kWwn0 = "10:00:00:05:1e:00:00:01";
const char *kWwn1 = "10:00:00:05:1e:00:00:02";

// Builds an FC IOC whose pwwn differs only in its last byte. For example, fc_ioc(1) carries kWwn0,
// so it finds record 0 in any file holding wwn_line(0, kWwn0).
tval_t fc_ioc(uint8_t last)
{
    tval_t ioc{};
    const uint8_t b[8] = {0x10, 0x00, 0x00, 0x05, 0x1e, 0x00, 0x00, last};
    ioc.pwwn = tval_wwn_from_bytes(b);
    ioc.ioc_type = TVA_IOC_TYPE_FC;
    // With every descriptor at -1, the IOC has no device open. Only its pwwn and type matter to
    // the config calls.
    ioc.fd = ioc.sg_fd = ioc.ipfc_fd = -1;
    return ioc;
}

// For example, wwn_line(0, kWwn0) gives tva0-port-wwn = "10:00:00:05:1e:00:00:01"; plus a newline.
// This is the form the sync writes, so the same string works as input and as expected output.
std::string wwn_line(int i, const char *wwn)
{
    return "tva" + std::to_string(i) + "-port-wwn = \"" + wwn + "\";\n";
}

// Each test runs in its own fresh temporary directory, so file names, inodes and leftover
// temporaries never mix between tests.
class ConfigFile : public ::testing::Test {
protected:
    void SetUp() override
    {
        // mkdtemp replaces the Xs in place, so tmpl holds the created directory's name afterwards.
        char tmpl[] = "/tmp/tvaconf.XXXXXX";
        ASSERT_NE(mkdtemp(tmpl), nullptr);
        dir = tmpl;
        path = dir + "/tva.conf";
        // config_all outlives a load (see GlobalBitSurvivesLoadAndEndsOnChange). Clearing it stops
        // global flags from an earlier test reaching this one's output.
        memset(config_all, 0, sizeof(config_all));
        // Starts a new command. Otherwise a lock wait given up in an earlier test would make this
        // test's loads fail at once.
        tval_config_new_command();
    }
    void TearDown() override
    {
        // Ends any load a test left open before the directory, with any leftover temporary files,
        // is removed.
        tval_config_unload();
        std::string cmd = "rm -rf '" + dir + "'";
        (void)!system(cmd.c_str());
    }

    // Loads `in`, applies `change`, syncs, and returns the written text.
    std::string cycle(const std::string &in, const std::function<void()> &change = {})
    {
        // The input is written first, so every cycle starts from the given text whatever the
        // previous cycle wrote.
        write_file(path, in);
        // EXPECT rather than ASSERT lets a failed load still reach sync and the read. The returned
        // text then shows what was left in the file.
        EXPECT_EQ(tval_config_load(path.c_str()), TVA_STATUS_OK);
        if (change)
            change();
        EXPECT_EQ(tval_config_sync(path.c_str()), TVA_STATUS_OK);
        // The text returned is the file as the sync left it, read fresh from disk.
        return read_file(path);
    }

    // Names starting with '.' are skipped, which drops "." and "..". A directory that cannot be
    // opened yields an empty list.
    std::vector<std::string> dir_entries()
    {
        std::vector<std::string> names;
        DIR *d = opendir(dir.c_str());
        // readdir returns null at the end of the directory. A failed opendir ends the loop through
        // the same null.
        while (dirent *e = d ? readdir(d) : nullptr)
            if (e->d_name[0] != '.')
                names.push_back(e->d_name);
        if (d)
            closedir(d);
        return names;
    }

    std::string dir, path;
};

// what labels the case in SCOPED_TRACE, change runs between load and sync (empty for none), and
// out holds the expected parts.
struct TextCase {
    const char *what;
    std::string in;
    std::function<void()> change;
    Parts out;
};

TEST_F(ConfigFile, TextInTextOut)
{
    // ioc0 finds record 0 only in cases whose file holds w0. In the case whose file holds just w1,
    // it has no record and its setter changes nothing.
    tval_t ioc0 = fc_ioc(1);
    const std::string w0 = wwn_line(0, kWwn0), w1 = wwn_line(1, kWwn1);
    const std::string both = w0 + w1;
    // Several cases come in boundary pairs. Instance 127 is kept and 128 dropped, a 485-character
    // secret is kept and 486 dropped, and maxfrsize 2048 is kept while 70000 is dropped.
    const std::vector<TextCase> cases = {
        {"empty file", "", {}, {}},
        {"global line after the port-wwn lines reaches the records and stays global",
         both + "port-speed = 8\n", {}, {.naming = both, .port = "port-speed = 8;\n"}},
        {"a setter that changes a global value ends the global form",
         w0 + "port-speed = 8;\n", [&] { tval_config_speed(&ioc0, 4); },
         {.naming = w0, .port = "tva0-port-speed = 4;\n"}},
        {"a setter with the same value keeps the global form", w0 + "port-speed = 8;\n",
         [&] { tval_config_speed(&ioc0, 8); }, {.naming = w0, .port = "port-speed = 8;\n"}},
        {"global line before every port-wwn line keeps its value in record 0, as it is written back",
         "port-speed = 8;\n" + w0, {}, {.naming = w0, .port = "port-speed = 8;\n"}},
        {"vport fields the line leaves out are written back empty (the name blank) and read back so",
         "tva1-vport-0 = \"20:00:00:00:00:00:00:01,20:00:00:00:00:00:00:02\";\n"
         "tva1-vport-1 = \"20:00:00:00:00:00:00:03,,,,\";\n",
         {},
         {.vport = "tva1-vport-0 = \"20:00:00:00:00:00:00:01,20:00:00:00:00:00:00:02, ,,0\";\n"
                   "tva1-vport-1 = \"20:00:00:00:00:00:00:03,, ,,0\";\n"}},
        {"instance 128 is dropped", w0 + "tva128-port-speed = 8;\n", {}, {.naming = w0}},
        {"instance 127 is kept", "tva127-port-speed = 8;\n", {},
         {.port = "tva127-port-speed = 8;\n"}},
        {"topology outside the vocabulary drops the setting",
         w0 + "tva0-port-topology = \"loop\";\ntva0-port-topology = fabric;\n", {},
         {.naming = w0}},
        {"p2p is stored as 5 and written back as p2p", w0 + "tva0-port-topology = p2p;\n", {},
         {.naming = w0, .port = "tva0-port-topology = \"p2p\";\n"}},
        {"unknown log level keeps the flag and the value", "tva0-log-level = \"Debug\";\n", {},
         {.log = "tva0-log-level = \"None\";\n"}},
        {"CR LF keeps the CR, so the boolean is dropped",
         "tva0-port-enable = \"FALSE\"\r\ntva1-port-enable = \"FALSE\";\n", {},
         {.enable = "tva1-port-enable = \"FALSE\";\n"}},
        {"a value holding the word adapter makes an adapter line",
         "tva0-port-name = adapter-one\n", {},
         {.adname = "adapter-port-name = \"adapter-one\";\n"}},
        {"an adapter id that would run into the value (holding the \"=\") is ignored",
         "tvaport-name = adapter-one\n", {}, {}},
        {"adapter lines", "adapter-SN123-name = \"lab\";\nadapter-SN123-trunk = TRUE;\n"
                          "adapter-SN9-trunk = maybe;\n", {},
         {.adname = "adapter-SN123-name = \"lab\";\n",
          .adtrunk = "adapter-SN123-trunk = \"TRUE\";\n"}},
        {"an empty but flagged trunk map is not written (its line would have no end)", w0,
         [&] { tval_config_trunk(&ioc0, 0, 1); }, {.naming = w0}},
        {"a trunk bit outside the map is ignored, the next line is kept",
         "tva0-port-trunk = 70;\ntva1-port-trunk = 1;\ntva2-port-trunk = 0, 32;\n"
         "tva3-vf-list = 16;\nport-trunk = 40;\n",
         {}, {.trunk = "tva1-port-trunk = 1;\n"}},
        {"numbers the field cannot hold are ignored",
         w0 + "tva0-port-maxfrsize = 2048;\ntva0-port-maxfrsize = 70000;\n"
              "tva0-port-hardalpa = 0x100;\ntva0-qdepth = 99999999999999999999999;\n"
              "port-speed = 4294967296;\ntva0-port-hardalpa = -1;\n",
         {}, {.naming = w0, .port = "tva0-port-maxfrsize = 2048;\n"}},
        {"a secret too long to be written back as one line is ignored",
         "tva0-auth-encrypt = " + std::string(486, '1') + ";\ntva1-auth-encrypt = " +
             std::string(485, '2') + ";\n",
         {}, {.auth = "tva1-auth-encrypt = \"" + std::string(485, '2') + "\";\n"}},
        {"an empty trunk value reads back as bit 0", w0 + "tva0-port-trunk = \n", {},
         {.naming = w0, .trunk = "tva0-port-trunk = 0;\n"}},
        {"bit lists in ascending order", "tva3-port-trunk = 1, 0;\ntva3-vf-list = 15,2;\n", {},
         {.trunk = "tva3-port-trunk = 0, 1;\n", .vf = "tva3-vf-list = 2, 15;\n"}},
        {"speed 15 is stored as 0 and clears the flag", w0 + "tva0-port-speed = 8;\n",
         [&] { tval_config_speed(&ioc0, 15); }, {.naming = w0}},
        {"maxfrsize 2112 clears the flag", w0 + "tva0-port-maxfrsize = 1024;\n",
         [&] { tval_config_maxfrsz(&ioc0, 2112); }, {.naming = w0}},
        {"an enabled port is not written", w0 + "tva0-port-enable = FALSE;\n",
         [&] { tval_config_enable(&ioc0, 1); }, {.naming = w0}},
        {"a disabled port is written", w0, [&] { tval_config_enable(&ioc0, 0); },
         {.naming = w0, .enable = "tva0-port-enable = \"FALSE\";\n"}},
        {"hard alpa is hexadecimal and has no global form",
         w0 + "port-hardalpa = 0x10;\ntva0-port-hardalpa = 0xEf;\n", {},
         {.naming = w0, .port = "tva0-port-hardalpa = 0xef;\n"}},
        {"a setter on an IOC without record does nothing", w1,
         [&] { tval_config_speed(&ioc0, 4); }, {.naming = w1}},
        {"numbers are the digits that end the value", "tva0-qdepth = abc12;\ntva0-pathtov = 7x;\n",
         {}, {.im = "tva0-pathtov = 0;\ntva0-qdepth = 12;\n"}},
        {"unknown keys, comments and lines without = are dropped",
         "# tva0-port-speed = 4\nnum-ios = 5\ntva0-bogus = 1\njust text\n", {}, {}},
        {"ethernet lines; port-mtu is read but not written",
         "tvn2-port-mac = \"00:05:1e:00:00:10\";\ntvn2-port-name = eth-lab;\ntvn2-port-mtu = 9000;\n",
         {}, {.naming = "tvn2-port-mac = \"00:05:1e:00:00:10\";\ntvn2-port-name = \"eth-lab\";\n"}},
        {"vf lines: vf-enable has no semicolon",
         w0 + "tva0-vf-enable = TRUE;\ntva0-vf-default = 3;\n", {},
         {.naming = w0, .vf = "tva0-vf-enable = \"TRUE\"\ntva0-vf-default = 3;\n"}},
        {"auth vocabularies", "tva0-auth-policy = on;\ntva0-auth-algo = sha1;\ntva0-auth-group = 2;\n"
                              "tva0-auth-secretsource = RADIUS;\ntva0-auth-encrypt = \"1,2\";\n"
                              "tva1-auth-policy = ON;\ntva1-auth-algo = md4;\n", {},
         {.auth = "tva0-auth-policy = \"on\";\ntva0-auth-algo = \"sha1\";\ntva0-auth-group = 2;\n"
                  "tva0-auth-secretsource = \"RADIUS\";\ntva0-auth-encrypt = \"1,2\";\n"}},
        {"secret string setter joins the numbers", w0,
         [&] {
             // The numbers are joined with bare commas, signs kept, giving "12,-3,400".
             const int v[] = {12, -3, 400};
             // The count 3 is the number of entries in v; the setter reads that many.
             tval_config_auth_secretstring(&ioc0, v, 3);
         },
         {.naming = w0, .auth = "tva0-auth-encrypt = \"12,-3,400\";\n"}},
        {"global lines of every group, in their order",
         w0 + "qos = TRUE\nratelim = FALSE\nratelim-defspeed = 4\ncoalesce = off\ndelay = 5\n"
              "latency = 6\npathtov = 30\nqdepth = 16\npersistent-binding = TRUE\n"
              "vf-enable = TRUE\nvf-default = 2\nvf-list = 1\nlog-level = Error\n"
              "ipfc-enable = FALSE\nport-enable = TRUE\nport-trunk = 0,1\n"
              "port-topology = loop\nport-maxfrsize = 1024\n",
         {},
         {.naming = w0,
          .port = "port-topology = \"loop\";\nport-maxfrsize = 1024;\n",
          .trunk = "port-trunk = 0, 1;\n",
          .enable = "port-enable = \"TRUE\";\nipfc-enable = \"FALSE\";\n",
          .log = "log-level = \"Error\";\n",
          .vf = "vf-enable = \"TRUE\"\nvf-default = 2;\nvf-list = 1;\n",
          .im = "pathtov = 30;\nqdepth = 16;\npersistent-binding = \"TRUE\";\n",
          .qos = "qos = \"TRUE\";\nratelim = \"FALSE\";\nratelim-defspeed = 4;\n",
          .intr = "coalesce = \"off\";\ndelay = 5;\nlatency = 6;\n"}},
        {"interrupt defaults clear every flag", w0 + "tva0-coalesce = off;\ntva0-delay = 10;\n",
         [&] { tval_config_iocfc_intr(&ioc0, 1, 1125, 225); }, {.naming = w0}},
        {"interrupt settings off", w0,
         [&] { tval_config_iocfc_intr(&ioc0, 0, 0, 0); },
         {.naming = w0, .intr = "tva0-coalesce = \"off\";\n"}},
        {"vport lines keep their order; a repeated pwwn overwrites",
         "tva1-vport-0 = \"20:00:00:00:00:00:00:01,20:00:00:00:00:00:00:02,\"srv a\",IM,0\";\n"
         "tva1-vport-1 = \"20:00:00:00:00:00:00:03,20:00:00:00:00:00:00:04,b,IM + TM,2\";\n"
         "tva1-vport-7 = \"20:00:00:00:00:00:00:01,20:00:00:00:00:00:00:09,c,TM,5\";\n",
         {},
         {.vport = "tva1-vport-0 = \"20:00:00:00:00:00:00:01,20:00:00:00:00:00:00:09,c,TM,5\";\n"
                   "tva1-vport-1 = \"20:00:00:00:00:00:00:03,20:00:00:00:00:00:00:04,b,IM + TM,2\";\n"}},
        {"adding a virtual port builds its value from the logical port", w0,
         [&] {
             // Value-initialisation zeroes every field not set below.
             tva_lport_cfg_t cfg{};
             const uint8_t pw[8] = {0x20, 0, 0, 0, 0, 0, 0, 1}, nw[8] = {0x20, 0, 0, 0, 0, 0, 0, 2};
             cfg.pwwn = tval_wwn_from_bytes(pw);
             cfg.nwwn = tval_wwn_from_bytes(nw);
             // snprintf keeps the name within the field. The space in it is written inside the
             // quoted value without extra quotes.
             snprintf(cfg.sym_name, sizeof(cfg.sym_name), "vp one");
             // The two roles together appear in the line as "IM + IP".
             cfg.roles = TVA_LPORT_ROLE_FCP_IM | TVA_LPORT_ROLE_FCP_IPFC;
             // vf id 3 becomes the last field of the value. As the record's first virtual port, it
             // is written as vport-0.
             tval_config_vport_add(&ioc0, 3, &cfg);
         },
         {.naming = w0,
          .vport = "tva0-vport-0 = \"20:00:00:00:00:00:00:01,20:00:00:00:00:00:00:02,vp one,IM + IP,3\";\n"}},
        {"deleting a virtual port renumbers the rest",
         w0 + "tva0-vport-0 = 20:00:00:00:00:00:00:01,20:00:00:00:00:00:00:02,a,IM,0\n"
              "tva0-vport-1 = 20:00:00:00:00:00:00:03,20:00:00:00:00:00:00:04,b,IM,0\n",
         [&] {
             // This pwwn belongs to vport-0. Deleting it leaves vport-1, which is written back as
             // vport-0.
             const uint8_t pw[8] = {0x20, 0, 0, 0, 0, 0, 0, 1};
             tval_config_vport_del(&ioc0, tval_wwn_from_bytes(pw));
         },
         {.naming = w0,
          .vport = "tva0-vport-0 = \"20:00:00:00:00:00:00:03,20:00:00:00:00:00:00:04,b,IM,0\";\n"}},
    };
    // Each case runs a full load, change and sync on the one file path, in list order.
    for (const TextCase &c : cases) {
        SCOPED_TRACE(c.what);
        // Without this reset, a global flag set by one case's file would still be written in later
        // cases' output.
        memset(config_all, 0, sizeof(config_all));
        // The whole file is compared, so a case also fails if text appears in a part it left
        // empty.
        EXPECT_EQ(cycle(c.in, c.change), conf(c.out));
    }
}

TEST_F(ConfigFile, GlobalBitSurvivesLoadAndEndsOnChange)
{
    // config_all is process-wide: a later load of a file without the global
    // line still writes it, until a setter changes the value.
    tval_t ioc0 = fc_ioc(1);
    const std::string w0 = wwn_line(0, kWwn0);
    // The file's global line sets the global flag in config_all and value 8.
    EXPECT_EQ(cycle(w0 + "port-speed = 8\n"), conf({.naming = w0, .port = "port-speed = 8;\n"}));
    // The flag outlives the load, but the new file sets no speed, so the global line is written
    // with 0.
    EXPECT_EQ(cycle(w0), conf({.naming = w0, .port = "port-speed = 0;\n"}));
    // Setting the value it already has, 0, keeps the global form.
    EXPECT_EQ(cycle(w0, [&] { tval_config_speed(&ioc0, 0); }),
              conf({.naming = w0, .port = "port-speed = 0;\n"}));
    // A different value, 4, ends the global form and writes record 0's own line instead.
    EXPECT_EQ(cycle(w0, [&] { tval_config_speed(&ioc0, 4); }),
              conf({.naming = w0, .port = "tva0-port-speed = 4;\n"}));
}

TEST_F(ConfigFile, LongLineContinuesAsNextLine)
{
    // Lines are read 511 characters at a time: the rest is a line of its own.
    std::string pad(511 - strlen("# "), 'x');
    // "# " plus 509 x's is exactly 511 characters, so the first read takes only the comment. The
    // remainder, tva0-port-speed = 4;, arrives as its own line and is parsed, not dropped with the
    // comment.
    std::string in = "# " + pad + "tva0-port-speed = 4;\n";
    EXPECT_EQ(cycle(in), conf({.port = "tva0-port-speed = 4;\n"}));
}

TEST_F(ConfigFile, RegistrationAndKeys)
{
    // Their pwwns end in 01 and 02. Only ioc0's appears in the file.
    tval_t ioc0 = fc_ioc(1), ioc1 = fc_ioc(2);
    mac_t mac = {{0x00, 0x05, 0x1e, 0xaa, 0xbb, 0x0c}};
    std::string out = cycle("tva0-port-wwn = \"10:00:00:05:1E:00:00:01\";\n", [&] {
        // The file spells the wwn in uppercase yet still matches record 0. The naming line is
        // written back in its original case.
        EXPECT_EQ(tval_config_ioc_lookup(ioc0.pwwn), 0); // read back as bytes
        EXPECT_EQ(tval_config_ioc_lookup(ioc1.pwwn), -1);
        // Add takes the next free index, 1, since record 0 is in use.
        EXPECT_EQ(tval_config_ioc_add(ioc1.pwwn), 1);
        EXPECT_EQ(tval_config_ioc_lookup(ioc1.pwwn), 1);
        EXPECT_EQ(tval_config_ethioc_lookup(mac), -1);
        // Ethernet records are numbered apart from FC ones. The first MAC gets 0 although FC
        // record 0 is taken.
        EXPECT_EQ(tval_config_ethioc_add(mac), 0); // its own key space
        EXPECT_EQ(tval_config_ethioc_lookup(mac), 0);
        EXPECT_EQ(tval_config_ad_lookup("SN42"), -1);
        // Adapter records are keyed by serial string; the first one gets index 0.
        EXPECT_EQ(tval_config_ad_add("SN42"), 0);
        EXPECT_EQ(tval_config_ad_lookup("SN42"), 0);
        // The name goes to record 1, the one just added, and is written after that record's wwn
        // line.
        tval_config_ioc_name(&ioc1, "disk-b");
    });
    // An adapter record holding only its serial number is not written.
    EXPECT_EQ(out, conf({.naming = "tva0-port-wwn = \"10:00:00:05:1E:00:00:01\";\n" +
                                   wwn_line(1, kWwn1) + "tva1-port-name = \"disk-b\";\n" +
                                   "tvn0-port-mac = \"00:05:1e:aa:bb:0c\";\n"}));

    // All 128 records taken: add does nothing.
    ASSERT_EQ(tval_config_load(path.c_str()), TVA_STATUS_OK);
    // Flagging a pwwn in every record leaves no free index.
    for (int i = 0; i < TVAL_CFG_MAX_IOC; i++)
        ioc_config_data[i].flags[0] |= TVAL_CFG_PWWN;
    // fc_ioc(9) has no record and no free index remains, so add returns -1.
    EXPECT_EQ(tval_config_ioc_add(fc_ioc(9).pwwn), -1);
    // This ends the load above without a sync; the test reads nothing back from this state.
    EXPECT_EQ(tval_config_unload(), TVA_STATUS_OK);
}

TEST_F(ConfigFile, WrittenFileReadsBackUnchanged)
{
    // Every per-record setting on two records; rewriting what was written
    // must give the same bytes.
    std::string in;
    // Records 0 and 5 leave a gap in the indexes. Their wwns end in 00 and 05.
    for (int i : {0, 5}) {
        std::string p = "tva" + std::to_string(i) + "-";
        in += p + "port-wwn = 10:00:00:05:1e:00:00:0" + std::to_string(i) + "\n" + p +
              "port-name = n" + std::to_string(i) + "\n" + p + "port-speed = 16\n" + p +
              "port-topology = auto\n" + p + "port-hardalpa = 1f\n" + p +
              "port-maxfrsize = 512\n" + p + "port-trunk = 0, 1\n" + p + "port-enable = FALSE\n" +
              p + "ipfc-enable = FALSE\n" + p + "log-level = Warning\n" + p + "vf-enable = TRUE\n" +
              p + "vf-default = 4\n" + p + "vf-list = 3, 4\n" + p +
              "vport-0 = 20:00:00:00:00:00:00:0a,20:00:00:00:00:00:00:0b,\"vp\",IM,0\n" + p +
              "auth-policy = on\n" + p + "auth-algo = ms\n" + p + "auth-group = 3\n" + p +
              "auth-secretsource = TACACS\n" + p + "auth-encrypt = 9,8\n" + p + "pathtov = 20\n" +
              p + "qdepth = 64\n" + p + "persistent-binding = TRUE\n" + p + "qos = TRUE\n" + p +
              "ratelim = TRUE\n" + p + "ratelim-defspeed = 2\n" + p + "coalesce = on\n" + p +
              "delay = 7\n" + p + "latency = 8\n";
    }
    in += "tvn3-port-mac = 00:05:1e:00:00:03\ntvn3-port-name = e3\n";
    in += "adapter-SN1-name = one\nadapter-SN1-trunk = FALSE\n";
    // The first cycle puts the input into the written layout. A second cycle over that output must
    // change no byte.
    std::string first = cycle(in);
    EXPECT_EQ(cycle(first), first);
    // hardalpa given as "1f" is read as hex and written back with a 0x prefix.
    EXPECT_NE(first.find("tva5-port-hardalpa = 0x1f;\n"), std::string::npos);
    // The quotes around "vp" in the input are not kept inside the written value.
    EXPECT_NE(first.find("tva5-vport-0 = \"20:00:00:00:00:00:00:0a,20:00:00:00:00:00:00:0b,vp,IM,0\";\n"),
              std::string::npos);
}

TEST_F(ConfigFile, CycleThatChangesNothingKeepsTheFile)
{
    // Registering a function the file already holds rewrites nothing; a
    // file in another layout is rewritten even when the settings agree.
    const std::string text = conf({.naming = wwn_line(0, kWwn0)});
    // Comparing inodes shows whether the path now names a new file. The atomic rewrite replaces
    // the file, which gives it a new inode.
    struct stat before, after;
    write_file(path, text);
    ASSERT_EQ(stat(path.c_str(), &before), 0);
    // The lookup guard makes the add happen only when record 0 is missing. This file already holds
    // it, so the settings stay as read.
    EXPECT_EQ(cycle(text,
                    [] {
                        if (tval_config_ioc_lookup(fc_ioc(1).pwwn) < 0)
                            tval_config_ioc_add(fc_ioc(1).pwwn);
                    }),
              text);
    ASSERT_EQ(stat(path.c_str(), &after), 0);
    // The same inode means the sync left the file in place.
    EXPECT_EQ(after.st_ino, before.st_ino);

    // Bare wwn lines give the same settings as text, but the layout differs, so the file is
    // rewritten into text.
    EXPECT_EQ(cycle(wwn_line(0, kWwn0)), text);
    ASSERT_EQ(stat(path.c_str(), &after), 0);
    // A new inode shows the file was replaced rather than left alone.
    EXPECT_NE(after.st_ino, before.st_ino);
}

TEST_F(ConfigFile, LockAndFileErrors)
{
    // A second load in one process, and a sync without load.
    ASSERT_EQ(tval_config_load(path.c_str()), TVA_STATUS_OK);
    // A second load while the first is still open in this process fails.
    EXPECT_EQ(tval_config_load(path.c_str()), TVA_STATUS_FAILED);
    // The sync ends the open load, so the next sync has none and fails.
    EXPECT_EQ(tval_config_sync(path.c_str()), TVA_STATUS_OK);
    EXPECT_EQ(tval_config_sync(path.c_str()), TVA_STATUS_FAILED);

    // The file cannot be created.
    EXPECT_EQ(tval_config_load((dir + "/none/tva.conf").c_str()), TVA_STATUS_EFOPEN);

    // Something other than a regular file at the path is refused at once,
    // without blocking in open or read.
    std::string fifo = dir + "/fifo.conf";
    // Opening a FIFO for reading would wait for a writer, so the refusal must come before any
    // blocking open or read.
    ASSERT_EQ(mkfifo(fifo.c_str(), 0644), 0);
    EXPECT_EQ(tval_config_load(fifo.c_str()), TVA_STATUS_EFOPEN);
    // A directory at the path is refused the same way.
    EXPECT_EQ(tval_config_load(dir.c_str()), TVA_STATUS_EFOPEN);
    // A character device is refused even though it can be opened and read.
    EXPECT_EQ(tval_config_load("/dev/null"), TVA_STATUS_EFOPEN);

    // Writing fails: the lock is released and the status is EFOPEN.
    std::string sub = dir + "/sub";
    // The config lives in its own subdirectory so it can be removed while still loaded.
    ASSERT_EQ(mkdir(sub.c_str(), 0755), 0);
    std::string p2 = sub + "/tva.conf";
    write_file(p2, "tva0-port-speed = 4\n");
    ASSERT_EQ(tval_config_load(p2.c_str()), TVA_STATUS_OK);
    // With the directory gone, the sync has nowhere to write its file.
    ASSERT_EQ(system(("rm -rf '" + sub + "'").c_str()), 0);
    // The write failure is reported as EFOPEN.
    EXPECT_EQ(tval_config_sync(p2.c_str()), TVA_STATUS_EFOPEN);
    // This load succeeding shows the failed sync ended the first load; otherwise the second-load
    // rule above would make it fail.
    EXPECT_EQ(tval_config_load(path.c_str()), TVA_STATUS_OK); // lock was released
    EXPECT_EQ(tval_config_unload(), TVA_STATUS_OK);
}

TEST_F(ConfigFile, RewriteKeepsModeAndLink)
{
    // Mode 0600 differs from what write_file would usually create, so keeping it is visible.
    write_file(path, "");
    ASSERT_EQ(chmod(path.c_str(), 0600), 0);
    std::string link = dir + "/link.conf";
    // The load and sync go through the link to check that the rewrite lands on the target.
    ASSERT_EQ(symlink(path.c_str(), link.c_str()), 0);
    ASSERT_EQ(tval_config_load(link.c_str()), TVA_STATUS_OK);
    // A record gives the written file a wwn line to check against below.
    tval_config_ioc_add(fc_ioc(1).pwwn);
    ASSERT_EQ(tval_config_sync(link.c_str()), TVA_STATUS_OK);

    struct stat st, lst;
    ASSERT_EQ(stat(path.c_str(), &st), 0);
    // The replacement file carries the old file's permission bits.
    EXPECT_EQ(st.st_mode & 07777, 0600u);
    ASSERT_EQ(lstat(link.c_str(), &lst), 0);
    // The link is still a symlink, so the rewrite replaced the target rather than the link.
    EXPECT_TRUE(S_ISLNK(lst.st_mode));
    EXPECT_EQ(read_file(path), conf({.naming = wwn_line(0, kWwn0)}));
    // Only tva.conf and link.conf remain.
    EXPECT_EQ(dir_entries().size(), 2u); // no temporary file left
}

TEST_F(ConfigFile, LockIsRetriedWhileAnotherProcessHoldsIt)
{
    write_file(path, "");
    int ready[2];
    ASSERT_EQ(pipe(ready), 0);
    // The child takes the lock on its own open file, so the parent's lock attempt conflicts with
    // it.
    pid_t holder = fork();
    if (holder == 0) {
        // The child's flock blocks only if someone else holds the lock, and the file is free here.
        int fd = open(path.c_str(), O_RDWR);
        flock(fd, LOCK_EX);
        (void)!write(ready[1], "x", 1);
        // This call reaches the counting sleep above with fast_sleep false, so the child really
        // holds the lock for two seconds.
        sleep(2);
        // _exit skips the test framework's exit handlers in the child. Exiting closes fd, which
        // releases the lock.
        _exit(0);
    }
    char c;
    // Waiting for the byte ensures the lock is held before timing starts.
    ASSERT_EQ(read(ready[0], &c, 1), 1);
    // time() counts whole seconds, so at least 1 means the load waited and retried rather than
    // failing at once.
    time_t t0 = time(nullptr);
    EXPECT_EQ(tval_config_load(path.c_str()), TVA_STATUS_OK);
    EXPECT_GE(time(nullptr) - t0, 1);
    tval_config_unload();
    // The child is reaped after the load succeeds, once it has exited.
    waitpid(holder, nullptr, 0);
    close(ready[0]);
    close(ready[1]);
}

// A lock held for longer than the wait: the command waits once (60 tries,
// announced once, naming the holder), then every later cycle of the same
// command fails at once; the next command waits again.
TEST_F(ConfigFile, HeldLockIsWaitedForOncePerCommand)
{
    // The file holds a record so a successful load later has something to read.
    write_file(path, wwn_line(0, kWwn0));
    int ready[2], done[2];
    ASSERT_EQ(pipe(ready), 0);
    ASSERT_EQ(pipe(done), 0);
    pid_t holder = fork();
    if (holder == 0) {
        // The child holds the lock until the parent writes to the done pipe, longer than any wait.
        int fd = open(path.c_str(), O_RDWR);
        flock(fd, LOCK_EX);
        (void)!write(ready[1], "x", 1);
        char c;
        (void)!read(done[0], &c, 1);
        // _exit skips the test framework's exit handlers; the exit releases the lock.
        _exit(0);
    }
    char c;
    ASSERT_EQ(read(ready[0], &c, 1), 1);

    // Skipping the real sleeps lets the full wait run instantly while still counting it.
    fast_sleep = true;
    sleeps = 0;
    testing::internal::CaptureStderr();
    // A fresh command means this load makes the full wait.
    tval_config_new_command();
    EXPECT_EQ(tval_config_load(path.c_str()), TVA_STATUS_EFOPEN);
    // A sleep falls between tries, so there is one fewer sleep than tries; with 60 tries, that is
    // 59.
    EXPECT_EQ(sleeps, TVAL_CFG_LOCK_TRIES - 1);
    EXPECT_EQ(tval_config_load(path.c_str()), TVA_STATUS_EFOPEN);
    // The count is unchanged: a second load in the same command fails without waiting again.
    EXPECT_EQ(sleeps, TVAL_CFG_LOCK_TRIES - 1);
    const std::string said = testing::internal::GetCapturedStderr();
    // The holder is named by pid and by its process name in parentheses. The forked child keeps
    // this program's name, while the end-to-end test sees "flock". The message appears only once
    // over both loads.
    EXPECT_EQ(said, path + " is locked by process " + std::to_string(holder) +
                        " (config_test); waiting up to 60 seconds\n");

    // A new command gives the full wait again, doubling the sleep count.
    tval_config_new_command();
    testing::internal::CaptureStderr();
    EXPECT_EQ(tval_config_load(path.c_str()), TVA_STATUS_EFOPEN);
    EXPECT_EQ(sleeps, 2 * (TVAL_CFG_LOCK_TRIES - 1));
    // The new wait is announced again.
    EXPECT_NE(testing::internal::GetCapturedStderr(), "");

    (void)!write(done[1], "x", 1);
    // Reaping the child ensures its lock is gone before the next load.
    waitpid(holder, nullptr, 0);
    // A lock that is free again is taken, also after a wait that gave up.
    EXPECT_EQ(tval_config_load(path.c_str()), TVA_STATUS_OK);
    EXPECT_EQ(tval_config_unload(), TVA_STATUS_OK);
    // Later tests, and the forked child in LockIsRetriedWhileAnotherProcessHoldsIt, need real
    // sleeps again.
    fast_sleep = false;
    // All four pipe ends are closed, the child being gone.
    for (int fd : {ready[0], ready[1], done[0], done[1]})
        close(fd);
}

// Temporary files of writers killed before their rename are removed when
// the lock is taken, once they are a minute old; other files stay.
TEST_F(ConfigFile, StaleTemporaryFilesAreRemoved)
{
    write_file(path, "");
    // Access and modification times two minutes back are older than the one-minute limit.
    const struct timespec old_times[2] = {{time(nullptr) - 120, 0}, {time(nullptr) - 120, 0}};
    // Only tva.conf.Ab3xY9 and tva.conf.Zz9aa0 are expected to go. The other names are kept for
    // differing in base name, suffix length or characters, age, or file type.
    for (const char *name : {"tva.conf.Ab3xY9", "tva.conf.fresh1", "tva.conf.orig", "tva.conf.old-12",
                             "other.conf.Ab3xY9", "tva.conf.Zz9aa0"}) {
        write_file(dir + "/" + name, "x");
        // tva.conf.fresh1 keeps its current time, so it is under a minute old.
        if (strcmp(name, "tva.conf.fresh1") != 0) {
            ASSERT_EQ(utimensat(AT_FDCWD, (dir + "/" + name).c_str(), old_times, 0), 0);
        }
    }
    // A symlink with a temporary-looking name is expected to stay; it gets no old time set.
    ASSERT_EQ(symlink("/etc/hostname", (dir + "/tva.conf.Lnk123").c_str()), 0);
    // The clean-up runs when load takes the lock.
    ASSERT_EQ(tval_config_load(path.c_str()), TVA_STATUS_OK);
    EXPECT_EQ(tval_config_unload(), TVA_STATUS_OK);
    std::vector<std::string> left = dir_entries();
    // readdir order is unspecified, so sorting lets the list be compared.
    std::sort(left.begin(), left.end());
    EXPECT_EQ(left, (std::vector<std::string>{"other.conf.Ab3xY9", "tva.conf", "tva.conf.Lnk123",
                                              "tva.conf.fresh1", "tva.conf.old-12", "tva.conf.orig"}));
}

// Eight processes each set their own record's name 50 times on one file:
// every last value must be there and the file must be well formed.
TEST_F(ConfigFile, EightProcessesKeepEveryUpdate)
{
    // Eight processes each make fifty full cycles under the lock. A lost update would show up as
    // an older round's name.
    constexpr int kProcs = 8, kRounds = 50;
    std::string in;
    // Record p gets a wwn ending in p+1, which fc_ioc(p+1) finds.
    for (int p = 0; p < kProcs; p++) {
        char w[32];
        snprintf(w, sizeof(w), "10:00:00:05:1e:00:00:%02x", p + 1);
        in += wwn_line(p, w);
    }
    write_file(path, in);
    std::vector<pid_t> kids;
    for (int p = 0; p < kProcs; p++) {
        // Each child works on its own copy of the library state and shares only the file and its
        // lock.
        pid_t pid = fork();
        ASSERT_GE(pid, 0);
        if (pid == 0) {
            // Each child names only its own record, so the final names show whether any process's
            // last write was lost.
            tval_t ioc = fc_ioc((uint8_t)(p + 1));
            for (int r = 0; r < kRounds; r++) {
                // Exit codes 2 and 3 tell a failed load from a failed sync in the parent's report.
                if (tval_config_load(path.c_str()) != TVA_STATUS_OK)
                    _exit(2);
                char name[32];
                // For example, process 3's last round writes "p3-r49".
                snprintf(name, sizeof(name), "p%d-r%d", p, r);
                tval_config_ioc_name(&ioc, name);
                if (tval_config_sync(path.c_str()) != TVA_STATUS_OK)
                    _exit(3);
            }
            // _exit keeps the child out of the framework's exit handlers.
            _exit(0);
        }
        kids.push_back(pid);
    }
    // A child that failed or crashed shows its raw status in the failure message.
    for (pid_t pid : kids) {
        int st = 0;
        waitpid(pid, &st, 0);
        EXPECT_TRUE(WIFEXITED(st) && WEXITSTATUS(st) == 0) << st;
    }
    std::string naming;
    for (int p = 0; p < kProcs; p++) {
        char w[32];
        snprintf(w, sizeof(w), "10:00:00:05:1e:00:00:%02x", p + 1);
        // The expected naming part pairs each record's wwn line with its round-49 name.
        naming += wwn_line(p, w) + "tva" + std::to_string(p) + "-port-name = \"p" +
                  std::to_string(p) + "-r" + std::to_string(kRounds - 1) + "\";\n";
    }
    EXPECT_EQ(read_file(path), conf({.naming = naming}));
    // The single entry shows that no writer left a temporary file.
    EXPECT_EQ(dir_entries().size(), 1u);
}

// A process killed at any point of a cycle leaves the old file or the new
// one. The child is traced and killed at its k-th system call, for every k
// until it completes.
TEST_F(ConfigFile, KilledCycleLeavesOldOrNewFile)
{
    // old_text and new_text are the only two contents allowed at any kill point.
    const std::string old_text = conf({.naming = wwn_line(0, kWwn0)});
    const std::string new_text =
        conf({.naming = wwn_line(0, kWwn0) + "tva0-port-name = \"renamed\";\n"});
    int killed = 0;
    // k walks through every stop index until a child finishes untouched, which ends the loop.
    for (int k = 1; k < 100000; k++) {
        // Each attempt restarts from the old text.
        write_file(path, old_text);
        pid_t pid = fork();
        ASSERT_GE(pid, 0);
        if (pid == 0) {
            // Exit code 77 tells the parent tracing is not permitted here.
            if (ptrace(PTRACE_TRACEME, 0, nullptr, nullptr) != 0)
                _exit(77);
            // The child stops itself so the parent controls it before any library call.
            raise(SIGSTOP);
            tval_t ioc = fc_ioc(1);
            if (tval_config_load(path.c_str()) != TVA_STATUS_OK)
                _exit(2);
            tval_config_ioc_name(&ioc, "renamed");
            _exit(tval_config_sync(path.c_str()) == TVA_STATUS_OK ? 0 : 3);
        }
        int st = 0;
        waitpid(pid, &st, 0);
        if (WIFEXITED(st) && WEXITSTATUS(st) == 77)
            GTEST_SKIP() << "ptrace is not permitted here";
        // The first reported state must be that self-stop.
        ASSERT_TRUE(WIFSTOPPED(st));
        bool done = false;
        // Each PTRACE_SYSCALL runs the child to its next system-call entry or exit, so stops
        // counts half-calls.
        for (int stops = 0;; stops++) {
            if (stops == k) {
                // SIGKILL cannot be caught, so the child ends exactly at this stop.
                kill(pid, SIGKILL);
                waitpid(pid, &st, 0);
                break;
            }
            ptrace(PTRACE_SYSCALL, pid, nullptr, nullptr);
            waitpid(pid, &st, 0);
            // The child ran to its end before the k-th stop.
            if (WIFEXITED(st) || WIFSIGNALED(st)) {
                done = true;
                break;
            }
        }
        std::string now = read_file(path);
        if (done) {
            // A completed cycle must report success and leave exactly the new text.
            EXPECT_EQ(WEXITSTATUS(st), 0);
            EXPECT_EQ(now, new_text);
            break;
        }
        // Counts the attempts that really killed a cycle partway.
        killed++;
        // A kill at any stop must leave one whole file, never a mix or a truncation.
        ASSERT_TRUE(now == old_text || now == new_text) << "killed at stop " << k << ":\n" << now;
        // A killed writer may leave its temporary file behind; never the target.
        for (const std::string &e : dir_entries())
            if (e != "tva.conf")
                unlink((dir + "/" + e).c_str());
    }
    // More than ten kill points shows the cycle was interrupted at many stages, not only at its
    // start.
    EXPECT_GT(killed, 10);
}

} // namespace
