// tvcli under the emulated host while another process holds /etc/tva.conf:
// the command waits once, says so once with the holder, and still runs.
#include <gtest/gtest.h>

#include <string>

#include "sim_host.h"

namespace {

TEST(ConfigE2e, HeldFileIsWaitedForOnceAndTheCommandRuns)
{
    if (!sim::HaveEmulator())
        GTEST_SKIP() << "tvasim or tvcli not built";
    sim::Host h(sim::Scenario({sim::Adapter(0x0a, "TVA000000001", 825, "", 2),
                               sim::Adapter(0x0b, "TVA000000002", 825, "", 2)}));
    h.preload = FASTSLEEP;
    const std::string tvcli = "'" + sim::kBin + "tvcli'";
    // flock holds the file until .done exists; sleep here is the program,
    // which the preload does not touch.
    const std::string script =
        "export TVA_SLEEP_LOG=\"$PWD/sleeps\"\n"
        "flock /etc/tva.conf sh -c 'touch .held; while [ ! -e .done ]; do sleep 0.05; done' &\n"
        "while [ ! -e .held ]; do sleep 0.05; done\n" +
        tvcli + " flash --query 1 >held.out 2>held.err; echo $? >held.rc\n"
        "cp /etc/tva.conf held.conf\n"
        "touch .done; wait\n" +
        tvcli + " flash --query 1 >free.out 2>free.err\n"
        "cp /etc/tva.conf free.conf\n";
    sim::Result r = h.Run({"/bin/sh", "-c", script});
    ASSERT_EQ(r.status, 0) << r.err;

    EXPECT_EQ(sim::Slurp(h.path("held.rc")), "0\n");
    EXPECT_EQ(sim::Slurp(h.path("held.out")), sim::Slurp(h.path("free.out")));
    EXPECT_NE(sim::Slurp(h.path("held.out")).find("Flash status"), std::string::npos);
    // Four functions and two adapters would each have waited a minute.
    EXPECT_EQ(sim::Slurp(h.path("sleeps")).size(), 59u);
    std::string err = sim::Slurp(h.path("held.err"));
    EXPECT_TRUE(err.rfind("/etc/tva.conf is locked by process ", 0) == 0) << err;
    EXPECT_NE(err.find(" (flock); waiting up to 60 seconds\n"), std::string::npos) << err;
    EXPECT_EQ(err.find('\n'), err.size() - 1) << err;
    // Nothing was registered while the file was held; the next command does it.
    EXPECT_EQ(sim::Slurp(h.path("held.conf")), "");
    EXPECT_NE(sim::Slurp(h.path("free.conf")).find("tva0-port-wwn = "), std::string::npos);
    EXPECT_EQ(sim::Slurp(h.path("free.err")), "");
}

} // namespace
