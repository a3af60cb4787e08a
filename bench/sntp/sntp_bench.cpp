// The round trip of one SNTP query (request built, sent, the reply received on the loopback,
// matched and checked, the offset computed, the answer run from the event loop) against a local
// server that answers at once.
#include "support/fake_platform.h"
#include "support/fake_sntp_server.h"
#include "support/qt_app.h"
#include "worldtime/sntp_send.h"

#include <benchmark/benchmark.h>

#include <optional>

namespace {

void QueryRoundTrip(benchmark::State &state)
{
    testsupport::ensureQtApp();
    testsupport::FakePlatform fake(false);
    testsupport::FakeSntpServer server([](const QByteArray &request) {
        return std::vector<testsupport::ScriptedReply>{{testsupport::ServerReply(request, 3444897630u)}};
    });
    TSNTPSend client(*fake.clock, *fake.udp);
    client.TargetPort = server.port();
    client.Timeout = 1000;
    for (auto _ : state) {
        // A new request time each round, as a real clock gives.
        fake.clock->advance(1);
        std::optional<bool> valid;
        client.QueryTime([&valid](bool v) { valid = v; });
        if (!testsupport::waitFor([&valid] { return valid.has_value(); }, 2000) || !*valid)
            state.SkipWithError("no reply");
    }
}
BENCHMARK(QueryRoundTrip)->Unit(benchmark::kMicrosecond);

}  // namespace
