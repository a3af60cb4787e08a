// A datagram taken as the time server's reply: the checks never read past it, an accepted reply
// is a server's answer to our request with a usable stratum, and its times give finite figures.
#include "fuzz_input.h"
#include "worldtime/core/sntp.h"

#include <cmath>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    const QByteArray datagram = fuzz::bytesOf(data, size);
    const worldtime::NtpTimestamp sent{3444897600u, 529998964u};
    worldtime::SntpReply reply;
    const worldtime::SntpReplyCheck check = worldtime::CheckSntpReply(datagram, sent, reply);
    if (check != worldtime::SntpReplyCheck::Accepted)
        return 0;
    fuzz::require(datagram.size() >= worldtime::kNtpHeaderBytes);
    fuzz::require(reply.Originate == sent && reply.Mode == 4 && reply.LeapIndicator != 3);
    fuzz::require(reply.Stratum >= 1 && reply.Stratum <= 15);
    fuzz::require(reply.Receive.Seconds != 0 && reply.Transmit.Seconds != 0);
    const double t1 = worldtime::NtpToDateTime(sent.Seconds, sent.Fraction);
    const worldtime::SntpMeasure m =
        worldtime::ComputeSntpMeasure(t1, worldtime::NtpToDateTime(reply.Receive.Seconds, reply.Receive.Fraction),
                                      worldtime::NtpToDateTime(reply.Transmit.Seconds, reply.Transmit.Fraction), t1);
    fuzz::require(std::isfinite(m.ServerTime) && std::isfinite(m.Offset) && std::isfinite(m.Delay));
    // An era's worth of seconds either way at most.
    fuzz::require(std::fabs(m.Offset) <= 4294967296.0 && std::fabs(m.Delay) <= 4294967296.0);
    return 0;
}
