// Runs a command in a private mount namespace (tests/common/nsrun.sh): /etc and
// /var are copy-on-write, /var/zqm is an empty tmpfs, so tests never touch the
// host's log or configuration.
#pragma once

#include <string>
#include <vector>

#include "process.h"

#ifndef TVA_SOURCE_DIR
#error "TVA_SOURCE_DIR must name the source tree"
#endif

namespace tva_test {

using NsResult = tvatest::Result;

struct NsOptions {
    std::string setup; // shell text run inside the namespace before the command
    std::string dir;   // working directory of the command
};

using tvatest::Slurp;

// argv[0] is looked up in PATH unless it holds a "/".
inline NsResult RunInPrivateNs(const std::vector<std::string> &argv, const NsOptions &opt = {})
{
    std::vector<std::string> args = {"sh", TVA_SOURCE_DIR "/tests/common/nsrun.sh"};
    if (!opt.setup.empty()) {
        args.push_back("-s");
        args.push_back(opt.setup);
    }
    if (!opt.dir.empty()) {
        args.push_back("-C");
        args.push_back(opt.dir);
    }
    args.push_back("--");
    args.insert(args.end(), argv.begin(), argv.end());
    return tvatest::Run(args);
}

// The same for one shell command line.
inline NsResult RunShellInPrivateNs(const std::string &command, const NsOptions &opt = {})
{
    return RunInPrivateNs({"sh", "-c", command}, opt);
}

} // namespace tva_test
