// The hourly chime's table: what each chime code plays, the picker's entries, and the draw of
// the random chime.
#pragma once

#include <QString>
#include <functional>

namespace app {

inline constexpr int ChimeNone = 2;
inline constexpr int ChimeUserSound = 3;
inline constexpr int ChimeRandom = 4;
inline constexpr int ChimeCodeCount = 8;  // codes 0..7

// The picker entry of a code ("Chime", "Cuckoo", ... "Chime No 2"); empty outside 0..7.
QString ChimeEntryName(int code);
// The code of a picker entry, -1 for a text that is none of them.
int ChimeCodeOfEntry(const QString &entry);

// The sound file of a fixed code as a program-folder path ("Sounds\CHIME.WAV"), the user's file
// for code 3 (its trailing blanks dropped: the stored path keeps one), and empty for "None",
// the random code (draw first) and codes outside 0..7.
QString ChimeSoundFile(int code, const QString &userPath);

// The random chime: draws whole numbers 0..7 from draw() until one is neither "None" nor
// "Random Chime". The user sound takes part.
int DrawRandomChimeCode(const std::function<int()> &draw);

// Whether a file the user picked can be a chime: a WAV file; a MIDI file is recognised but
// cannot be played here.
enum class ChimeFileKind { Wave, Midi, Other };
ChimeFileKind ChimeFileKindOf(const QString &path);

}  // namespace app
