// The program's sounds, synthesised here: bells from inharmonic partials with exponential
// decay, the cuckoo and the rooster from harmonic tones shaped by formants, the drum and the
// shutter from filtered noise. 22050 Hz, 16-bit mono PCM. Every file ends in at least 0.3 s
// of silence, because Qt's sound effect drops the last ~150 ms of a file.
#include "assets.h"
#include "picture_files.h"

#include <QtEndian>
#include <vector>

namespace assets {

namespace {

constexpr int kRate = 22050;
constexpr double kTail = 0.3;  // seconds of silence after the sound

using Buffer = std::vector<double>;

void ensure(Buffer &b, double seconds)
{
    const std::size_t n = std::size_t(seconds * kRate) + 1;
    if (b.size() < n)
        b.resize(n, 0.0);
}

// A bell or chime: partials at the given frequency ratios, each decaying at its own rate.
void bell(Buffer &b, double start, double freq, double amp, double decay, bool tubular = false)
{
    static const double church[][3] = {{0.5, 0.35, 0.6}, {1.0, 1.0, 1.0},  {1.2, 0.45, 1.3}, {1.5, 0.35, 1.5},
                                       {2.0, 0.45, 2.0}, {2.5, 0.20, 2.6}, {3.0, 0.15, 3.0}, {4.2, 0.08, 4.5}};
    static const double tube[][3] = {
        {1.0, 1.0, 1.0}, {2.76, 0.45, 2.2}, {5.40, 0.22, 3.5}, {8.93, 0.10, 5.0}, {13.34, 0.05, 7.0}};
    const double length = decay * 2.5;
    ensure(b, start + length);
    const std::size_t s0 = std::size_t(start * kRate);
    const auto add = [&](const double(*partials)[3], int count) {
        for (int k = 0; k < count; ++k) {
            const double f = freq * partials[k][0];
            if (f > kRate / 2.2)
                continue;
            for (std::size_t i = 0; i < std::size_t(length * kRate); ++i) {
                const double t = double(i) / kRate;
                const double attack = std::min(1.0, t / 0.004);
                b[s0 + i] += amp * partials[k][1] * attack * std::exp(-t * partials[k][2] / decay * 3.0) *
                             std::sin(2 * M_PI * f * t + k);
            }
        }
    };
    if (tubular)
        add(tube, 5);
    else
        add(church, 8);
}

// A sung or blown tone: harmonics of a gliding fundamental, weighted by two formants.
void voiced(Buffer &b, double start, double length, const std::function<double(double)> &pitch, double amp,
            double formant1, double formant2, double attack = 0.02, double release = 0.05)
{
    ensure(b, start + length);
    const std::size_t s0 = std::size_t(start * kRate);
    std::vector<double> phase(24, 0.0);
    for (std::size_t i = 0; i < std::size_t(length * kRate); ++i) {
        const double t = double(i) / kRate;
        const double f0 = pitch(t / length);
        double v = 0;
        for (int h = 1; h <= 24; ++h) {
            const double f = f0 * h;
            if (f > kRate / 2.2)
                break;
            const double w = std::exp(-std::pow((f - formant1) / 500.0, 2)) +
                             0.6 * std::exp(-std::pow((f - formant2) / 700.0, 2)) + 0.15 / h;
            phase[h - 1] += 2 * M_PI * f / kRate;
            v += w * std::sin(phase[h - 1]);
        }
        const double env = std::min({1.0, t / attack, (length - t) / release});
        b[s0 + i] += amp * std::max(0.0, env) * v;
    }
}

// Band-limited noise burst (a one-pole low-pass over white noise), for drums and clicks.
void noise(Buffer &b, double start, double length, double amp, double decay, double cutoff, Random &rnd)
{
    ensure(b, start + length);
    const std::size_t s0 = std::size_t(start * kRate);
    const double a = std::exp(-2 * M_PI * cutoff / kRate);
    double lp = 0;
    for (std::size_t i = 0; i < std::size_t(length * kRate); ++i) {
        const double t = double(i) / kRate;
        lp = (1 - a) * rnd.range(-1, 1) + a * lp;
        b[s0 + i] += amp * std::exp(-t / decay) * (rnd.range(-1, 1) * 0.3 + lp * 2.5);
    }
}

void tone(Buffer &b, double start, double length, const std::function<double(double)> &freq, double amp,
          int harmonics = 1)
{
    ensure(b, start + length);
    const std::size_t s0 = std::size_t(start * kRate);
    double phase = 0;
    for (std::size_t i = 0; i < std::size_t(length * kRate); ++i) {
        const double t = double(i) / kRate;
        phase += 2 * M_PI * freq(t / length) / kRate;
        double v = 0;
        for (int h = 1; h <= harmonics; h += 2)
            v += std::sin(phase * h) / h;
        const double env = std::min({1.0, t / 0.005, (length - t) / 0.01});
        b[s0 + i] += amp * std::max(0.0, env) * v;
    }
}

QByteArray wav(Buffer b, double peak = 0.70)
{
    double m = 0;
    for (double v : b)
        m = std::max(m, std::abs(v));
    const double gain = m > 0 ? peak / m : 0;
    b.resize(b.size() + std::size_t(kTail * kRate), 0.0);
    QByteArray out;
    const auto put32 = [&](quint32 v) {
        char c[4];
        qToLittleEndian(v, c);
        out.append(c, 4);
    };
    const auto put16 = [&](quint16 v) {
        char c[2];
        qToLittleEndian(v, c);
        out.append(c, 2);
    };
    const quint32 dataBytes = quint32(b.size() * 2);
    out.append("RIFF", 4);
    put32(36 + dataBytes);
    out.append("WAVEfmt ", 8);
    put32(16);
    put16(1);  // PCM
    put16(1);  // mono
    put32(kRate);
    put32(kRate * 2);
    put16(2);
    put16(16);
    out.append("data", 4);
    put32(dataBytes);
    for (double v : b)
        put16(quint16(qint16(std::lround(std::clamp(v * gain, -1.0, 1.0) * 32767))));
    return out;
}

double note(int semitonesFromA4) { return 440.0 * std::pow(2.0, semitonesFromA4 / 12.0); }

}  // namespace

void makeSounds(const QString &root)
{
    const QString dir = root + QStringLiteral("/Sounds/");
    Random rnd(2009);

    {  // Chime: a rising arpeggio on tubular bells.
        Buffer b;
        const int notes[] = {3, 7, 10, 15};  // C5 E5 G5 C6
        for (int i = 0; i < 4; ++i)
            bell(b, 0.28 * i, note(notes[i]), 1.0, 1.4, true);
        writeFile(dir + QStringLiteral("CHIME.WAV"), wav(b));
    }
    {  // Cuckoo: two calls of a falling major third.
        Buffer b;
        for (int call = 0; call < 2; ++call) {
            const double t = call * 0.75;
            voiced(
                b, t, 0.22, [](double x) { return 660 * (1.0 + 0.02 * (1 - x)); }, 0.6, 700, 1300, 0.015, 0.06);
            voiced(
                b, t + 0.27, 0.32, [](double x) { return 525 * (1.0 - 0.02 * x); }, 0.6, 600, 1200, 0.015, 0.12);
        }
        writeFile(dir + QStringLiteral("CUCKOO.WAV"), wav(b));
    }
    {  // Drum roll: snare strokes coming faster and louder, ending on one hard stroke.
        Buffer b;
        double t = 0;
        for (int i = 0; i < 44; ++i) {
            const double x = i / 44.0;
            noise(b, t, 0.12, 0.25 + 0.55 * x, 0.035, 3000, rnd);
            tone(
                b, t, 0.05, [](double) { return 190.0; }, 0.15 + 0.2 * x);
            t += 0.06 - 0.025 * x;
        }
        noise(b, t + 0.05, 0.9, 1.2, 0.18, 5000, rnd);
        tone(
            b, t + 0.05, 0.25, [](double x) { return 110.0 - 30 * x; }, 0.9);
        writeFile(dir + QStringLiteral("DRUM.WAV"), wav(b));
    }
    {  // Notify: a soft two-note ding-dong.
        Buffer b;
        bell(b, 0, note(12), 0.8, 0.5, true);    // A5
        bell(b, 0.18, note(7), 0.8, 0.7, true);  // E5
        writeFile(dir + QStringLiteral("NOTIFY.WAV"), wav(b, 0.6));
    }
    {  // Snap: a camera shutter, two quick clicks.
        Buffer b;
        noise(b, 0.0, 0.05, 1.0, 0.006, 6000, rnd);
        noise(b, 0.07, 0.06, 0.8, 0.01, 3500, rnd);
        writeFile(dir + QStringLiteral("SNAP.WAV"), wav(b, 0.6));
    }
    {  // Grandfather clock: the tick-tock of the pendulum, then three strikes of a deep gong.
        Buffer b;
        for (int i = 0; i < 4; ++i)
            noise(b, 0.5 * i, 0.04, i % 2 ? 0.25 : 0.35, 0.004, i % 2 ? 1800 : 2600, rnd);
        for (int s = 0; s < 3; ++s)
            bell(b, 2.1 + 1.6 * s, note(-14), 1.0, 2.2);  // G3
        writeFile(dir + QStringLiteral("GRANDFATHER.WAV"), wav(b));
    }
    {  // Big Ben: the Westminster Quarters of the full hour (a public-domain melody of 1793)
        // on four bells, then the hour bell.
        Buffer b;
        const int gs4 = -1, fs4 = -3, e4 = -5, b3 = -10;
        const int phrases[4][4] = {{e4, gs4, fs4, b3}, {e4, fs4, gs4, e4}, {gs4, e4, fs4, b3}, {b3, fs4, gs4, e4}};
        double t = 0;
        for (const auto &phrase : phrases) {
            for (int k = 0; k < 4; ++k) {
                bell(b, t, note(phrase[k]), 0.55, 2.0);
                t += k == 3 ? 1.3 : 0.65;
            }
        }
        bell(b, t + 0.6, note(-17), 1.2, 3.5);  // E3, the great bell
        writeFile(dir + QStringLiteral("BIG BEN.WAV"), wav(b));
    }
    {  // Chime No 2: a falling pentatonic run on small bells.
        Buffer b;
        const int notes[] = {22, 19, 17, 14, 12, 10};
        for (int i = 0; i < 6; ++i)
            bell(b, 0.16 * i, note(notes[i]), 0.7, 0.9, true);
        bell(b, 1.1, note(10), 0.6, 1.5, true);
        writeFile(dir + QStringLiteral("CHIME2.WAV"), wav(b));
    }
    {  // Alarm: four quick beeps and a pause; played in a loop, so it starts and ends silent.
        Buffer b;
        for (int i = 0; i < 4; ++i)
            tone(
                b, 0.02 + 0.12 * i, 0.07, [](double) { return 2000.0; }, 0.5, 5);
        ensure(b, 0.7);
        writeFile(dir + QStringLiteral("ALARM.WAV"), wav(b, 0.6));
    }
    {  // Laser beam: three falling zaps.
        Buffer b;
        for (int i = 0; i < 3; ++i)
            tone(
                b, 0.22 * i, 0.2, [](double x) { return 2600 * std::pow(0.08, x) * (1 + 0.05 * std::sin(x * 60)); },
                0.5, 3);
        writeFile(dir + QStringLiteral("LASER.WAV"), wav(b, 0.6));
    }
    {  // Honk: a two-tone car horn, twice.
        Buffer b;
        for (int i = 0; i < 2; ++i) {
            tone(
                b, 0.45 * i, 0.3, [](double) { return 349.2; }, 0.5, 9);
            tone(
                b, 0.45 * i, 0.3, [](double) { return 440.0; }, 0.45, 9);
        }
        writeFile(dir + QStringLiteral("HONK.WAV"), wav(b, 0.6));
    }
    {  // Rooster: cock-a-doodle-doo, four syllables, the last long and falling.
        Buffer b;
        struct Syl {
            double start, length, f0, f1;
        };
        const Syl syl[] = {{0.0, 0.16, 520, 600}, {0.2, 0.14, 600, 640}, {0.38, 0.2, 640, 700}, {0.62, 0.9, 760, 540}};
        for (const Syl &s : syl)
            voiced(
                b, s.start, s.length,
                [s](double x) { return (s.f0 + (s.f1 - s.f0) * x) * (1 + 0.03 * std::sin(x * 40)); }, 0.6, 1100, 2300,
                0.02, 0.08);
        noise(b, 0.0, 1.5, 0.05, 1.0, 4000, rnd);
        writeFile(dir + QStringLiteral("ROOSTER.WAV"), wav(b));
    }
    {  // Null: silence, played to end a looping sound.
        Buffer b;
        ensure(b, 0.1);
        writeFile(dir + QStringLiteral("NULL.WAV"), wav(b));
    }
}

}  // namespace assets
