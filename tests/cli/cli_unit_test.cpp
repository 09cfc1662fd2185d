// Word parsers, printers, error messages and the class table of tvcli,
// exercised in-process.
#include <gtest/gtest.h>

#include <cstring>
#include <set>
#include <string>
#include <vector>

#include "tvcli.h"

namespace {

// Copies the eight bytes of a wwn_t exactly as they lie in memory. The expected vectors below
// therefore check storage order, not the numeric value. For example, "20:..:55" must put 0x20
// first and 0x55 last on any host byte order.
std::vector<uint8_t> WwnBytes(wwn_t w)
{
    std::vector<uint8_t> b(8);
    std::memcpy(b.data(), &w, 8);
    return b;
}

// Looks a class up by name and records a non-fatal failure if the lookup returns nonzero. In that
// case it returns -1, so later calls get an index that is plainly invalid.
int ClassIndex(const char *name)
{
    int idx = -1;
    EXPECT_EQ(tvcli_get_class_id(name, &idx), 0) << name;
    return idx;
}

} // namespace

// tvcli_get_port_wwn returns 1 only for exactly eight two-digit hex groups joined by seven colons,
// in either letter case, and 0 otherwise. Each rejected row in the table breaks exactly one of
// these rules: length, colon placement, or hex digits.
TEST(CliSyntax, PortWwn)
{
    struct Case {
        const char *word;
        bool ok;
    } cases[] = {
        {"20:00:00:11:22:33:44:55", true},
        {"AB:cd:EF:01:23:45:67:89", true},
        {"20:00:00:11:22:33:44:5", false},    // 22 characters
        {"20:00:00:11:22:33:44:555", false},  // 24 characters
        {"2000:00:11:22:33:44:55:", false},   // right length, a 4-digit group
        {"20:00:00:11:22:33:44-55", false},   // six colons
        {"20:00:00:11:22:33:44:5g", false},   // not hex
        {"20:00:00:11:22:33:4:::5", false},   // too many colons
        {"", false},
    };
    for (const Case &c : cases) {
        wwn_t w = 0;
        // Only the return code is checked here. The parsed value is checked once, below, on a
        // known-good word.
        EXPECT_EQ(tvcli_get_port_wwn(c.word, &w), c.ok ? 1 : 0) << c.word;
    }
    wwn_t w = 0;
    ASSERT_EQ(tvcli_get_port_wwn("20:00:00:11:22:33:44:55", &w), 1);
    EXPECT_EQ(WwnBytes(w), (std::vector<uint8_t>{0x20, 0x00, 0x00, 0x11, 0x22, 0x33, 0x44, 0x55}));
    // 23 characters of text plus the terminator. tvcli_wwn2str's return value is compared
    // directly, so it must point at the written text.
    char buf[24];
    EXPECT_STREQ(tvcli_wwn2str(buf, w), "20:00:00:11:22:33:44:55");
}

// tvcli_get_mac_number takes six two-digit hex groups joined by colons, 17 characters in all. A
// word of the right length with the wrong grouping, such as nine one-digit groups, must still
// fail.
TEST(CliSyntax, MacNumber)
{
    struct Case {
        const char *word;
        bool ok;
    } cases[] = {
        {"00:16:57:0b:00:02", true},
        {"AA:BB:CC:DD:EE:FF", true},
        {"1:2:3:4:5:6:7:8:9", false},  // 17 characters, nine groups
        {"00:16:57:0b:00:0", false},
        {"00:16:57:0b:00:023", false},
        {"001:6:57:0b:00:02", false},  // a three-digit group
        {"00:16:57:0b::0002", false},
        {"00-16-57-0b-00-02", false},
        {"00:16:57:0b:00:0x", false},
    };
    for (const Case &c : cases) {
        mac_t m = {};
        EXPECT_EQ(tvcli_get_mac_number(c.word, &m), c.ok ? 1 : 0) << c.word;
    }
    mac_t m = {};
    ASSERT_EQ(tvcli_get_mac_number("00:16:57:0b:00:02", &m), 1);
    const uint8_t want[6] = {0x00, 0x16, 0x57, 0x0b, 0x00, 0x02};
    // The groups land in mac[] in the order they are written.
    EXPECT_EQ(std::memcmp(m.mac, want, 6), 0);
}

// A table of function pointers lets one loop drive all four checkers. Each checker returns 1 or 0.
// A name is 1 to 15 characters, begins with a letter and continues with letters, digits, '-' or
// '_'. A pattern is 1 to 8 hex digits with no 0x prefix. A num is a non-empty run of decimal
// digits. A lun is hex digits and hyphens, and a colon is rejected.
TEST(CliSyntax, WordChecks)
{
    struct Case {
        int (*check)(const char *);
        const char *what;
        const char *word;
        int want;
    } cases[] = {
        {tvcli_verify_name, "name", "x1", 1},
        {tvcli_verify_name, "name", "abcdefghijklmno", 1},   // 15
        {tvcli_verify_name, "name", "abcdefghijklmnop", 0},  // 16
        {tvcli_verify_name, "name", "a-b_c9", 1},
        {tvcli_verify_name, "name", "1abc", 0},
        {tvcli_verify_name, "name", "_abc", 0},
        {tvcli_verify_name, "name", "ab.c", 0},
        {tvcli_verify_name, "name", "", 0},
        {tvcli_verify_pattern, "pattern", "a5", 1},
        {tvcli_verify_pattern, "pattern", "DEADBEEF", 1},
        {tvcli_verify_pattern, "pattern", "DEADBEEF0", 0},
        {tvcli_verify_pattern, "pattern", "", 0},
        {tvcli_verify_pattern, "pattern", "0x12", 0},
        {tvcli_verify_num, "num", "0123", 1},
        {tvcli_verify_num, "num", "", 0},
        {tvcli_verify_num, "num", "-1", 0},
        {tvcli_verify_num, "num", "12a", 0},
        {tvcli_verify_lun, "lun", "0001-0000-0000-0000", 1},
        {tvcli_verify_lun, "lun", "ff", 1},
        {tvcli_verify_lun, "lun", "", 0},
        {tvcli_verify_lun, "lun", "0001:0000", 0},
    };
    for (const Case &c : cases)
        EXPECT_EQ(c.check(c.word), c.want) << c.what << " \"" << c.word << "\"";
    EXPECT_EQ(ishex('f'), 1);
    EXPECT_EQ(ishex('G'), 0);
    // -56 is what a byte above 0x7f becomes in a signed char. ishex must answer 0 for it rather
    // than treat it as a valid character.
    EXPECT_EQ(ishex(-56), 0); // a high byte from a signed char
}

// tvcli_get_num returns 1 and writes *v only when the whole word parses in the given base and lies
// within [min, max]. On failure, *v keeps its old value. Overflow must be rejected, not wrapped:
// 4294967297 modulo 2^32 is 1, which would wrongly pass the range check.
TEST(CliSyntax, NumbersNeverWrap)
{
    const uint64_t U32 = 0xffffffffu;
    struct Case {
        const char *word;
        int base;
        uint64_t min, max;
        bool ok;
        uint64_t value;
    } cases[] = {
        {"0", TVCLI_NUM_DEC, 0, U32, true, 0},
        {"4294967295", TVCLI_NUM_DEC, 0, U32, true, U32},
        {"4294967296", TVCLI_NUM_DEC, 0, U32, false, 0},  // one past the field
        {"4294967297", TVCLI_NUM_DEC, 0, U32, false, 0},  // would read as 1 if it wrapped
        {"18446744073709551615", TVCLI_NUM_DEC, 0, UINT64_MAX, true, UINT64_MAX},
        {"18446744073709551616", TVCLI_NUM_DEC, 0, UINT64_MAX, false, 0},
        {"99999999999999999999999", TVCLI_NUM_DEC, 0, UINT64_MAX, false, 0},
        {"00000000000000000000000042", TVCLI_NUM_DEC, 0, 100, true, 42},
        {"", TVCLI_NUM_DEC, 0, U32, false, 0},
        {"-1", TVCLI_NUM_DEC, 0, U32, false, 0},
        {"+1", TVCLI_NUM_DEC, 0, U32, false, 0},
        {" 1", TVCLI_NUM_DEC, 0, U32, false, 0},
        {"1 ", TVCLI_NUM_DEC, 0, U32, false, 0},
        {"12a", TVCLI_NUM_DEC, 0, U32, false, 0},
        {"0x10", TVCLI_NUM_DEC, 0, U32, false, 0},
        {"5", TVCLI_NUM_DEC, 6, 10, false, 0},             // below the range
        {"ef", TVCLI_NUM_HEX, 0, 0xff, true, 0xef},
        {"0xEF", TVCLI_NUM_HEX, 0, 0xff, true, 0xef},
        {"1ef", TVCLI_NUM_HEX, 0, 0xff, false, 0},         // no silent low byte
        {"0x", TVCLI_NUM_HEX, 0, 0xff, false, 0},
        {"zz", TVCLI_NUM_HEX, 0, 0xff, false, 0},
        {"ffffffffffffffff", TVCLI_NUM_HEX, 0, UINT64_MAX, true, UINT64_MAX},
        {"10000000000000000", TVCLI_NUM_HEX, 0, UINT64_MAX, false, 0},
        {"0x1f", TVCLI_NUM_ANY, 0, 100, true, 31},
        {"1f", TVCLI_NUM_ANY, 0, 100, false, 0},
        {"31", TVCLI_NUM_ANY, 0, 100, true, 31},
    };
    for (const Case &c : cases) {
        // A sentinel that the failing cases must leave untouched. This proves the function writes
        // the output only on success.
        uint64_t v = 12345;
        EXPECT_EQ(tvcli_get_num(c.word, c.base, c.min, c.max, &v), c.ok ? 1 : 0) << "\"" << c.word << "\"";
        EXPECT_EQ(v, c.ok ? c.value : 12345u) << "\"" << c.word << "\"";
    }

    // tvcli_get_snum covers the full int64_t range and allows one leading minus sign. A value one
    // past either end, a bare "-", or a doubled sign all fail.
    struct Signed {
        const char *word;
        bool ok;
        int64_t value;
    } signed_cases[] = {
        {"-1", true, -1},
        {"-9223372036854775808", true, INT64_MIN},
        {"9223372036854775807", true, INT64_MAX},
        {"9223372036854775808", false, 0},
        {"-9223372036854775809", false, 0},
        {"-", false, 0},
        {"--1", false, 0},
    };
    for (const Signed &c : signed_cases) {
        int64_t v = 0;
        EXPECT_EQ(tvcli_get_snum(c.word, INT64_MIN, INT64_MAX, &v), c.ok ? 1 : 0) << c.word;
        EXPECT_EQ(v, c.ok ? c.value : 0) << c.word;
    }
    int i = 0;
    // The int and u32 wrappers apply their own bounds. Each one rejects the value one past its
    // limit and accepts the limit itself.
    EXPECT_EQ(tvcli_get_int("2147483648", INT32_MIN, INT32_MAX, &i), 0);
    EXPECT_EQ(tvcli_get_int("-2147483648", INT32_MIN, INT32_MAX, &i), 1);
    EXPECT_EQ(i, INT32_MIN);
    uint32_t u = 0;
    EXPECT_EQ(tvcli_get_u32("65536", TVCLI_NUM_DEC, 0, 65535, &u), 0);
    EXPECT_EQ(tvcli_get_u32("65535", TVCLI_NUM_DEC, 0, 65535, &u), 1);
    EXPECT_EQ(u, 65535u);
}

// tvcli_verify_conf_text returns 1 only for text that would read back unchanged from the
// configuration file. That rules out commas, quotes, semicolons, control characters and blanks at
// either end. It also rules out text starting with lowercase "adapter", which would read back as
// an adapter line. Empty text is allowed.
TEST(CliSyntax, TextTheConfigurationFileGivesBackUnchanged)
{
    struct Case {
        const char *word;
        bool ok;
    } cases[] = {
        {"boot port 1", true},
        {"", true},
        {"a,b", false},        // a virtual port value splits at commas
        {"say \"hi\"", false}, // quotes are stripped when read
        {"x;", false},         // so are semicolons
        {"tab\there", false},  // control characters
        {"new\nline", false},
        {" lead", false},      // blanks at either end are stripped
        {"trail ", false},
        {"myadapter1", false}, // read back as an adapter line
        {"Adapter", true},     // the line kind test is case-sensitive
    };
    for (const Case &c : cases)
        EXPECT_EQ(tvcli_verify_conf_text(c.word, 127), c.ok ? 1 : 0) << "\"" << c.word << "\"";
    // The second argument is the maximum length: 127 characters pass and 128 fail.
    std::string longest(127, 'n'), longer(128, 'n');
    EXPECT_EQ(tvcli_verify_conf_text(longest.c_str(), 127), 1);
    EXPECT_EQ(tvcli_verify_conf_text(longer.c_str(), 127), 0);
}

// tvcli_set_speed accepts only the listed words, in lowercase. "auto" is stored as 15. On failure
// it returns 0 and leaves the output at its -1 sentinel.
TEST(CliSyntax, SpeedTopologyVlan)
{
    struct Speed {
        const char *word;
        int ok, value;
    } speeds[] = {{"1", 1, 1},  {"2", 1, 2},    {"4", 1, 4},   {"8", 1, 8},   {"16", 1, 16},
                  {"10", 1, 10}, {"auto", 1, 15}, {"32", 0, -1}, {"Auto", 0, -1}, {"", 0, -1}};
    for (const Speed &s : speeds) {
        int v = -1;
        EXPECT_EQ(tvcli_set_speed(s.word, &v), s.ok) << s.word;
        EXPECT_EQ(v, s.value) << s.word;
    }
    int topo = -1;
    // Topology words are case-sensitive: "p2p" stores 5 and "loop" stores 2.
    EXPECT_EQ(tvcli_set_topology("p2p", &topo), 1);
    EXPECT_EQ(topo, 5);
    EXPECT_EQ(tvcli_set_topology("loop", &topo), 1);
    EXPECT_EQ(topo, 2);
    EXPECT_EQ(tvcli_set_topology("P2P", &topo), 0);

    // tvcli_parse_vlan_id returns the id for 0 through 4094 and -1 for anything else, including
    // overflow and signs. An empty word gives 0, the same as "0".
    struct Vlan {
        const char *word;
        int want;
    } vlans[] = {{"0", 0},     {"4094", 4094}, {"4095", -1}, {"", 0},
                 {"12a", -1},  {"-1", -1},     {"99999999999999999999", -1}};
    for (const Vlan &v : vlans)
        EXPECT_EQ(tvcli_parse_vlan_id(v.word), v.want) << v.word;
}

// Each case appends option words to a fixed four-word prefix. 4 is the position just past that
// prefix. A missing WWN after -l, or an unknown flag, gives E_CLI_INCORRECT_CMD. A malformed WWN
// gives E_CLI_BAD_WWN. No options at all returns 0.
TEST(CliSyntax, LogicalPortWwnPairs)
{
    struct Case {
        std::vector<const char *> words;
        int want;
    } cases[] = {
        {{}, 0},
        {{"-l", "20:00:00:11:22:33:44:55"}, 0},
        {{"-l", "20:00:00:11:22:33:44:55", "-l", "20:00:00:11:22:33:44:66"}, 0},
        {{"-l"}, E_CLI_INCORRECT_CMD},
        {{"-x", "20:00:00:11:22:33:44:55"}, E_CLI_INCORRECT_CMD},
        {{"-l", "20:00:00:11:22:33:44"}, E_CLI_BAD_WWN},
    };
    for (const Case &c : cases) {
        // The argument vector is rebuilt for every case, so each case's words follow the same
        // prefix.
        std::vector<char *> argv = {const_cast<char *>("tvcli"), const_cast<char *>("rport"),
                                    const_cast<char *>("--query"), const_cast<char *>("1/0")};
        for (const char *w : c.words)
            argv.push_back(const_cast<char *>(w));
        wwn_t out = 0;
        EXPECT_EQ(tvcli_fill_vfid_lpwwn(argv.data(), static_cast<int>(argv.size()), 4, 0, &out), c.want)
            << c.words.size() << " words";
    }
    // The last valid WWN wins.
    const char *argv[] = {"tvcli", "rport", "--query", "1/0", "-l", "20:00:00:11:22:33:44:55",
                          "-l", "20:00:00:11:22:33:44:66"};
    wwn_t out = 0;
    ASSERT_EQ(tvcli_fill_vfid_lpwwn(const_cast<char **>(argv), 8, 4, 0, &out), 0);
    // Byte 7 is 0x66, the last group of the second WWN, so a later -l replaces an earlier one.
    EXPECT_EQ(WwnBytes(out)[7], 0x66);
}

TEST(CliSyntax, FileExists)
{
    // A directory counts as existing: "/" gives 1.
    EXPECT_EQ(tvcli_test_file_exists("/"), 1);
    EXPECT_EQ(tvcli_test_file_exists("/nonexistent/tvcli/file"), 0);
}

// A LUN's eight bytes print as four hyphen-separated groups of four hex digits, in memory order. A
// short buffer truncates: six bytes hold "0001-" and the terminator. A null buffer is skipped.
// Parsing reads hex in the same order, leaves trailing bytes zero when the text is short, and
// tolerates a null string or a null output.
TEST(CliPrint, LunTextBothWays)
{
    const uint8_t bytes[8] = {0x00, 0x01, 0, 0, 0, 0, 0, 0};
    uint64_t lun;
    std::memcpy(&lun, bytes, 8);

    char buf[20];
    tvcli_convert_lun_to_string(lun, buf, sizeof(buf));
    EXPECT_STREQ(buf, "0001-0000-0000-0000");
    char small[6];
    tvcli_convert_lun_to_string(lun, small, sizeof(small));
    EXPECT_STREQ(small, "0001-");
    tvcli_convert_lun_to_string(lun, nullptr, 20); // writes nothing, no crash

    uint64_t back = ~0ULL;
    tvcli_convert_string_to_lun("0001000000000000", 0, &back);
    EXPECT_EQ(back, lun);
    tvcli_convert_string_to_lun("0a0b", 0, &back); // missing fields are 0
    const uint8_t partial[8] = {0x0a, 0x0b, 0, 0, 0, 0, 0, 0};
    EXPECT_EQ(std::memcmp(&back, partial, 8), 0);
    tvcli_convert_string_to_lun(nullptr, 0, &back);
    tvcli_convert_string_to_lun("01", 0, nullptr);

    // Together, print_lun and the two header lines produce the LUN, a newline, three dashes and a
    // newline. print_mac and print_pwwn add no newline, so their text runs together in the
    // captured output.
    testing::internal::CaptureStdout();
    tvcli_print_lun(lun);
    tvcli_print_header_line(0);
    tvcli_print_header_line(3);
    mac_t mac = {{0x00, 0x16, 0x57, 0x0b, 0xa0, 0xff}};
    tvcli_print_mac(mac);
    const uint8_t w[8] = {0x20, 0, 0, 0x11, 0x22, 0x33, 0x44, 0x55};
    wwn_t wwn;
    std::memcpy(&wwn, w, 8);
    tvcli_print_pwwn(wwn);
    EXPECT_EQ(testing::internal::GetCapturedStdout(),
              "0001-0000-0000-0000\n---\n00:16:57:0b:a0:ff20:00:00:11:22:33:44:55");
}

// print_error_string writes the message for a code to stderr. It quotes argv[2] as the command,
// argv[3] as the id and argv[4] as the string. With bNoAd set, only the id and functionality
// errors switch to the no-adapter message. 4014 and 4027 print nothing. 4016, 4028 and any
// unlisted code print "Unknown Failure".
TEST(CliErrors, MessagesAndNoAdapterRule)
{
    const char *argv[] = {"tvcli", "port", "--query", "9/0", "bad name"};
    char **av = const_cast<char **>(argv);
    struct Case {
        int code;
        const char *msg;
        const char *no_adapter_msg; // with bNoAd set; null = same message
    } cases[] = {
        {4002, "ERROR: \"--query\" Command not supported\n\n", nullptr},
        {4003, "ERROR: System can not provide the required resources\n", nullptr},
        {4004, "ERROR: Please check the argument \"9/0\" for command \"--query\"\n", nullptr},
        {4005, "ERROR: Unable to open the adapter handle\n", nullptr},
        {4007, "ERROR: command \"--query\" syntax is incorrect or one of the parameters is incorrect\n", nullptr},
        {4008, "ERROR: Incorrectly formatted WWN\n", nullptr},
        {4009, "ERROR: Incorrectly formatted MAC\n", nullptr},
        {4010, "ERROR: Incorrectly formatted LUN\n", nullptr},
        {4011, "ERROR: port id \"9/0\" in command is incorrect\n", "ERROR: No Telvarn adapter Found\n"},
        {4012, "ERROR: adapter id \"9/0\" in command is incorrect\n", "ERROR: No Telvarn adapter Found\n"},
        {4013, "ERROR: pcifn id \"9/0\" in command is incorrect\n", "ERROR: No Telvarn adapter Found\n"},
        {4014, "", nullptr},
        {4015, "ERROR: Please check the string \"bad name\"\n", nullptr},
        {4016, "ERROR: Unknown Failure\n", nullptr},
        {4017, "ERROR: Could not find Storage functionality on the port (or adapter) \"9/0\"\n",
         "ERROR: No Telvarn adapter Found\n"},
        {4018, "ERROR: Could not find Ethernet functionality on the port (or adapter) \"9/0\"\n",
         "ERROR: No Telvarn adapter Found\n"},
        {4019, "ERROR: Invalid interval value\n", nullptr},
        {4020, "ERROR: Card model is incorrect\n", nullptr},
        {4021, "ERROR: Card capabilities mask is incorrect\n", nullptr},
        {4022, "ERROR: Port count is incorrect\n", nullptr},
        {4023, "ERROR: LUN Number out of range\n", nullptr},
        {4024, "ERROR: Please load driver on first pci function of port 0 of the adapter.\n",
         "ERROR: No Telvarn adapter Found\n"},
        {4025, "ERROR: \"port\" Command class not supported\n\n", nullptr},
        {4026, "ERROR: MAC option is not valid for HBA mode\n", nullptr},
        {4027, "", nullptr},
        {4028, "ERROR: Unknown Failure\n", nullptr},
        {70000, "ERROR: Unknown Failure\n", nullptr},
    };
    for (bool noad : {false, true}) {
        for (const Case &c : cases) {
            // bNoAd is global state read by print_error_string, so it is set before every case. It
            // is cleared after the loop so later tests start with it false.
            bNoAd = noad;
            testing::internal::CaptureStderr();
            print_error_string(c.code, 5, av);
            std::string want = noad && c.no_adapter_msg ? c.no_adapter_msg : c.msg;
            EXPECT_EQ(testing::internal::GetCapturedStderr(), want) << c.code << " noad=" << noad;
        }
    }
    bNoAd = false;

    // A message naming a word the command line does not have stays safe.
    testing::internal::CaptureStderr();
    // With argc 3 the string word argv[4] lies outside the count, so the message quotes an empty
    // string.
    print_error_string(4015, 3, av);
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "ERROR: Please check the string \"\"\n");
}

// Codes 4001 and 4006 also print the usage of the class named by the global tvcli_class to stdout.
// The global must be set before the call. 4001 quotes the class word argv[1], and 4006 quotes the
// command argv[2].
TEST(CliErrors, CountErrorsAddTheClassUsage)
{
    const char *argv[] = {"tvcli", "pcifn", "--list"};
    tvcli_class = ClassIndex("pcifn");
    for (int code : {4001, 4006}) {
        testing::internal::CaptureStdout();
        testing::internal::CaptureStderr();
        print_error_string(code, 3, const_cast<char **>(argv));
        std::string err = testing::internal::GetCapturedStderr();
        std::string out = testing::internal::GetCapturedStdout();
        if (code == 4001)
            EXPECT_EQ(err, "ERROR: Too few arguments/options provided for the command \"pcifn\"\n\n");
        else
            EXPECT_EQ(err, "ERROR: Incorrect argument count for command \"--list\"\n");
        // rfind with start position 0 succeeds only at index 0, so this checks that the output
        // begins with the usage line.
        EXPECT_EQ(out.rfind("\nUsage: tvcli pcifn [OPTIONS] [ARGUMENTS] ...\n", 0), 0u) << out;
    }
}

// The class table is walked up to the row named "none". Every class must carry the Linux flag and
// a usage text. Every command must start with "--", have min_args no greater than max_args, have a
// handler and a name unique within its class.
TEST(CliTable, ShapeOfEveryRow)
{
    int classes = 0, commands = 0;
    const tvcli_cmd_class_desc_t *c = tvcli_class_desc;
    for (; std::strcmp(c->name, "none") != 0; c++, classes++) {
        EXPECT_TRUE(c->os & E_LINUX) << c->name;
        EXPECT_NE(c->usage, nullptr) << c->name;
        std::set<std::string> seen;
        for (int i = 0; i < c->num_cmd; i++, commands++) {
            const tvcli_cmd_desc_t &d = c->cmds[i];
            EXPECT_EQ(std::string(d.name).rfind("--", 0), 0u) << c->name << " " << d.name;
            EXPECT_LE(d.min_args, d.max_args) << c->name << " " << d.name;
            EXPECT_NE(d.handler, nullptr) << c->name << " " << d.name;
            EXPECT_TRUE(seen.insert(d.name).second) << c->name << " " << d.name;
        }
    }
    // The totals pin the table's size, so adding or removing any row changes them.
    EXPECT_EQ(classes, 29);
    EXPECT_EQ(commands, 181);
    // The "none" row ends the table: it has no commands, type TYPE_MAX and a null command array.
    EXPECT_EQ(c->num_cmd, 0);
    EXPECT_EQ(c->cmd_type, TYPE_MAX);
    EXPECT_EQ(c->cmds, nullptr);

    int idx = -1, cmd = -1;
    // Class lookup is case-sensitive, and the end row's name is not a class.
    EXPECT_EQ(tvcli_get_class_id("Adapter", &idx), E_CLI_CLASS_NOT_SUPPORTED);
    EXPECT_EQ(tvcli_get_class_id("none", &idx), E_CLI_CLASS_NOT_SUPPORTED);
    idx = ClassIndex("port");
    EXPECT_EQ(tvcli_get_cmd_id("--list", idx, &cmd), 0);
    // port --list takes zero or one argument, so two arguments give E_CLI_INCORRECT_ARG.
    EXPECT_EQ(tvcli_validate_arg_count(idx, cmd, 0), 0);
    EXPECT_EQ(tvcli_validate_arg_count(idx, cmd, 1), 0);
    EXPECT_EQ(tvcli_validate_arg_count(idx, cmd, 2), E_CLI_INCORRECT_ARG);
    // Command lookup needs the whole name; a prefix is not accepted.
    EXPECT_EQ(tvcli_get_cmd_id("--lis", idx, &cmd), E_CLI_CMD_NOT_SUPPORTED);
}

// tvcli_list_append adds to the tail, so tokens keep the order they were given. tvcli_list_free
// sets the head back to null.
TEST(CliShellList, AppendKeepsOrderAndFreeEmpties)
{
    lnode *head = nullptr;
    tvcli_list_append(&head, "adapter");
    tvcli_list_append(&head, "--list");
    ASSERT_NE(head, nullptr);
    EXPECT_STREQ(head->token, "adapter");
    ASSERT_NE(head->next, nullptr);
    EXPECT_STREQ(head->next->token, "--list");
    EXPECT_EQ(head->next->next, nullptr);
    tvcli_list_free(&head);
    EXPECT_EQ(head, nullptr);
}

// tvcli_format_sizef prints five dashes for a negative size and plain bytes below 1 MiB. At 1 MiB
// it switches to MB with two decimals, then to GB at 1 GiB and to TB at 1 TiB. Smaller units
// round, so 1073741312 bytes (1023.9995 MiB) prints 1024.00MB. TB keeps whole TiB only, so 4 TiB
// minus 4096 bytes prints 3.00TB.
TEST(CliOutput, SizeRule)
{
    struct Case {
        long long size;
        const char *text;
    } cases[] = {
        {-1, "-----"},
        {0, "0"},
        {1048575, "1048575"},
        {1048576, "1.00MB"},
        {1073741312, "1024.00MB"},        // the last LBA of a 1 GiB LUN of 512-byte blocks
        {1073741824, "1.00GB"},
        {(1LL << 40) - 1, "1024.00GB"},
        {1LL << 40, "1.00TB"},
        {(1LL << 42) - 4096, "3.00TB"},   // whole TiB only
        {1LL << 42, "4.00TB"},
        {0x7fffffffffffffffLL, "8388607.00TB"},
    };
    for (const Case &c : cases) {
        char buf[32];
        tvcli_format_sizef(buf, sizeof buf, c.size);
        EXPECT_STREQ(buf, c.text) << c.size;
    }
}
