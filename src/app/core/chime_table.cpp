/*
 * Maps chime codes to picker texts and sound files through one table, where a row's position is
 * its code. ChimeNone, ChimeUserSound and ChimeRandom refer to those positions, so moving a row
 * means changing them too. A random chime takes two steps: DrawRandomChimeCode settles the code,
 * then ChimeSoundFile turns it into a path.
 */
#include "app/core/chime_table.h"

namespace app {

namespace {

struct ChimeRow {
    const char *entry;
    const char *file;  // empty: none, the user's file or the draw
};

const ChimeRow kChimes[ChimeCodeCount] = {
    {"Chime", "Sounds\\CHIME.WAV"},
    {"Cuckoo", "Sounds\\CUCKOO.WAV"},
    {"None", ""},
    {"User Sound", ""},
    {"Random Chime", ""},
    {"Grandfather", "Sounds\\GRANDFATHER.WAV"},
    {"Big Ben", "Sounds\\BIG BEN.WAV"},
    {"Chime No 2", "Sounds\\CHIME2.WAV"},
};

bool validCode(int code) { return code >= 0 && code < ChimeCodeCount; }

}  // namespace

QString ChimeEntryName(int code) { return validCode(code) ? QLatin1String(kChimes[code].entry) : QString(); }

int ChimeCodeOfEntry(const QString &entry)
{
    for (int code = 0; code < ChimeCodeCount; ++code)
        if (entry == QLatin1String(kChimes[code].entry))
            return code;
    return -1;
}

QString ChimeSoundFile(int code, const QString &userPath)
{
    if (!validCode(code))
        return QString();
    if (code == ChimeUserSound) {
        QString path = userPath;
        while (path.endsWith(QLatin1Char(' ')))
            path.chop(1);
        return path;
    }
    return QLatin1String(kChimes[code].file);
}

int DrawRandomChimeCode(const std::function<int()> &draw)
{
    // Starting at ChimeNone forces a first draw. Draws of 4, 2, 6 give 6; a source yielding only
    // rejected values would loop forever.
    int code = ChimeNone;
    while (code == ChimeNone || code == ChimeRandom || !validCode(code))
        code = draw();
    return code;
}

ChimeFileKind ChimeFileKindOf(const QString &path)
{
    // Surrounding blanks and case don't count: "A.WAV " is Wave.
    const QString lower = path.trimmed().toLower();
    if (lower.endsWith(QLatin1String(".wav")))
        return ChimeFileKind::Wave;
    if (lower.endsWith(QLatin1String(".mid")) || lower.endsWith(QLatin1String(".midi")))
        return ChimeFileKind::Midi;
    return ChimeFileKind::Other;
}

}  // namespace app
