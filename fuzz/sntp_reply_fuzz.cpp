// A datagram taken as the time server's reply: the checks never read past it, every refusal has
// its reason, a kiss-o'-death asks for a pause between an hour and the protocol's longest poll,
// an accepted reply is a server's answer to our request with a usable stratum, and its times,
// each in the era nearest the request, give finite figures.
#include "fuzz_input.h"
#include "worldtime/core/sntp.h"

#include <cmath>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    const QByteArray datagram = fuzz::bytesOf(data, size);
    const worldtime::NtpTimestamp sent{3444897600u, 529998964u};
    worldtime::SntpReply reply;
    const worldtime::SntpReplyCheck check = worldtime::CheckSntpReply(datagram, sent, reply);
    fuzz::require(worldtime::SntpRefusalText(check, reply).isEmpty() == (check == worldtime::SntpReplyCheck::Accepted));
    const QString code = worldtime::SntpKissCode(reply);
    fuzz::require(code.size() <= 4);
    for (QChar c : code)
        fuzz::require(c.unicode() >= 0x20 && c.unicode() <= 0x7E);
    const int hold = worldtime::SntpKissHoldSeconds(reply);
    fuzz::require(hold == 0 || (hold >= 3600 && hold <= 131072));
    fuzz::require(hold == 0 || check == worldtime::SntpReplyCheck::KissOfDeath ||
                  check == worldtime::SntpReplyCheck::NotOurRequest || check == worldtime::SntpReplyCheck::NotServer);
    if (check != worldtime::SntpReplyCheck::Accepted)
        return 0;
    fuzz::require(datagram.size() >= worldtime::kNtpHeaderBytes);
    fuzz::require(reply.Originate == sent && reply.Mode == 4 && reply.LeapIndicator != 3);
    fuzz::require(reply.Stratum >= 1 && reply.Stratum <= 15);
    fuzz::require(reply.Receive.Seconds != 0 && reply.Transmit.Seconds != 0);
    const double t1 = worldtime::NtpToDateTime(sent.Seconds, sent.Fraction);
    const double t2 = worldtime::NtpToDateTime(reply.Receive.Seconds, reply.Receive.Fraction, t1);
    const double t3 = worldtime::NtpToDateTime(reply.Transmit.Seconds, reply.Transmit.Fraction, t1);
    const worldtime::SntpMeasure m = worldtime::ComputeSntpMeasure(t1, t2, t3, t1);
    fuzz::require(std::isfinite(m.ServerTime) && std::isfinite(m.Offset) && std::isfinite(m.Delay));
    // Half an era's worth of seconds either way at most.
    fuzz::require(std::fabs(t2 - t1) * 86400 <= 2147483648.0 && std::fabs(t3 - t1) * 86400 <= 2147483648.0);
    fuzz::require(std::fabs(m.Offset) <= 2147483648.0 && std::fabs(m.Delay) <= 4294967296.0);
    return 0;
}
