// Expected outputs of tvcli as files, run through the real binaries on the
// emulated host and compared whole.
//
// tests/cli/cases/<class>/<case>.cmd  the command lines, one per line, run in
//                                     order by sh inside one emulated host
//                                     (tvcli is on PATH); a first line
//                                     "#tvasim OPTIONS" gives tvasim options
//                                     (--fault, --trace); a line
//                                     "#fastclock" makes sleep() and timed
//                                     waits of the programs take a
//                                     millisecond; other lines starting
//                                     with "#" are comments
// tests/cli/cases/<class>/<case>.json the scenario (optional; the built-in
//                                     host without it)
// tests/cli/cases/<class>/<case>.out  the expected transcript
//
// TVA_UPDATE_EXPECTED=1 rewrites the .out files from what the programs
// print; review the diff before committing it.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

#include "process.h"
#include "sim_host.h"

namespace fs = std::filesystem;

namespace {

const fs::path kCases = TVA_SOURCE_DIR "/tests/cli/cases";
const char kMark[] = "@@tvcli-case-command@@ ";

struct Case {
    std::string name; // class_case, for the test name
    fs::path cmd;
};

std::vector<Case> AllCases()
{
    std::vector<Case> out;
    if (!fs::is_directory(kCases))
        return out;
    for (const auto &cls : fs::directory_iterator(kCases)) {
        if (!cls.is_directory())
            continue;
        for (const auto &f : fs::directory_iterator(cls.path()))
            if (f.path().extension() == ".cmd")
                out.push_back({cls.path().filename().string() + "_" + f.path().stem().string(), f.path()});
    }
    std::sort(out.begin(), out.end(), [](const Case &a, const Case &b) { return a.name < b.name; });
    return out;
}

std::vector<std::string> Words(const std::string &line)
{
    std::istringstream in(line);
    std::vector<std::string> w;
    for (std::string s; in >> s;)
        w.push_back(s);
    return w;
}

// What one command printed, as the transcript shows it.
std::string Section(const std::string &tag, const std::string &text)
{
    if (text.empty())
        return "";
    std::string s = tag.empty() ? "" : "[" + tag + "]\n";
    s += text;
    if (text.back() != '\n')
        s += "\n[no newline at end]\n";
    return s;
}

// Runs the case and returns its transcript.
std::string Transcript(const Case &c)
{
    std::vector<std::string> options, commands;
    std::istringstream in(tvatest::Slurp(c.cmd.string()));
    bool first = true, fastclock = false;
    for (std::string line; std::getline(in, line); first = false) {
        if (line == "#fastclock") {
            fastclock = true;
        } else if (first && line.rfind("#tvasim", 0) == 0) {
            std::vector<std::string> w = Words(line.substr(7));
            options.insert(options.end(), w.begin(), w.end());
        } else if (!line.empty() && line[0] != '#') {
            commands.push_back(line);
        }
    }
    fs::path json = c.cmd;
    json.replace_extension(".json");
    sim::Host host(fs::exists(json) ? tvatest::Slurp(json.string()) : "");
    host.options = options;
    if (fastclock)
        host.preload = FASTCLOCK;

    // Each command gets its own outputs; a mark on the emulator's standard
    // error (the script's own) tells which requests of a trace were whose.
    std::string script = "PATH=" + tvatest::ShellQuote(sim::kBin) + ":$PATH\nexport PATH\n";
    for (size_t i = 0; i < commands.size(); i++) {
        std::string n = std::to_string(i);
        script += "echo '" + std::string(kMark) + n + "' >&2\n";
        script += "(" + commands[i] + ") </dev/null >.out" + n + " 2>.err" + n + "; echo $? >.rc" + n + "\n";
    }
    tvatest::Result all = host.Run({"/bin/sh", "-c", script});
    EXPECT_EQ(all.status, 0) << all.err;

    std::vector<std::string> traces(commands.size());
    std::istringstream err(all.err);
    long current = -1;
    for (std::string line; std::getline(err, line);) {
        if (line.rfind(kMark, 0) == 0)
            current = std::atol(line.c_str() + sizeof(kMark) - 1);
        else if (current >= 0 && static_cast<size_t>(current) < traces.size())
            traces[current] += line + "\n";
    }

    std::string t;
    for (size_t i = 0; i < commands.size(); i++) {
        std::string n = std::to_string(i);
        t += "$ " + commands[i] + "\n";
        t += Section("", tvatest::Slurp(host.path(".out" + n)));
        t += Section("stderr", tvatest::Slurp(host.path(".err" + n)));
        t += Section("trace", traces[i]);
        std::string rc = tvatest::Slurp(host.path(".rc" + n));
        t += "[exit " + rc.substr(0, rc.find('\n')) + "]\n";
    }
    return t;
}

class CliCase : public testing::TestWithParam<Case> {
};

TEST_P(CliCase, Output)
{
    const Case &c = GetParam();
    fs::path expected = c.cmd;
    expected.replace_extension(".out");
    std::string actual = Transcript(c);
    const char *update = std::getenv("TVA_UPDATE_EXPECTED");
    if (update && std::string(update) == "1") {
        tvatest::Spit(expected.string(), actual);
        return;
    }
    ASSERT_TRUE(fs::exists(expected)) << expected << " is missing; TVA_UPDATE_EXPECTED=1 writes it";
    if (tvatest::Slurp(expected.string()) == actual)
        return;
    char tmpl[] = "/tmp/tvcli-case.XXXXXX";
    int fd = mkstemp(tmpl);
    if (fd >= 0)
        close(fd);
    tvatest::Spit(tmpl, actual);
    tvatest::Result d = tvatest::Run({"diff", "-u", "--label", "expected", "--label", "actual", expected.string(), tmpl});
    unlink(tmpl);
    ADD_FAILURE() << c.cmd.string() << ": the output differs (TVA_UPDATE_EXPECTED=1 rewrites it)\n" << d.out;
}

INSTANTIATE_TEST_SUITE_P(Cases, CliCase, testing::ValuesIn(AllCases()),
                         [](const testing::TestParamInfo<Case> &i) {
                             std::string n = i.param.name;
                             for (char &ch : n)
                                 if (!std::isalnum(static_cast<unsigned char>(ch)))
                                     ch = '_';
                             return n;
                         });
GTEST_ALLOW_UNINSTANTIATED_PARAMETERIZED_TEST(CliCase);

} // namespace
