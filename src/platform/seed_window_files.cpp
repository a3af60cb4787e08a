// Which files a start reads before its window: those a first start's seed lays first, in the
// order the start reads them, so that the window waits for little more than its own files.
#include "platform/seeding_internal.h"

#include <QString>
#include <QStringView>

#include <cctype>
#include <iterator>

namespace platform {

namespace seeding {

namespace {

char lowered(char c) { return char(std::tolower(static_cast<unsigned char>(c))); }

// Whether text (in lower case) matches the shell pattern without regard to case: '*' for any
// run of characters but '/', "[x-y]" for one character of a range, any other character for
// itself. Cheaper than a regular expression or fnmatch for the few hundred files of a seed.
bool globMatches(const char *pattern, QStringView text)
{
    for (; *pattern; ++pattern) {
        if (*pattern == '*') {
            for (qsizetype i = 0;; ++i) {
                if (globMatches(pattern + 1, text.mid(i)))
                    return true;
                if (i == text.size() || text[i] == u'/')
                    return false;
            }
        }
        if (text.isEmpty())
            return false;
        const char16_t c = text.front().unicode();
        if (*pattern == '[') {
            if (c < char16_t(lowered(pattern[1])) || c > char16_t(lowered(pattern[3])))
                return false;
            pattern += 4;  // at the ']'
        } else if (c != char16_t(lowered(*pattern))) {
            return false;
        }
        text = text.mid(1);
    }
    return text.isEmpty();
}

}  // namespace

QString lowerCase(const QString &text)
{
    QString lower(text.size(), Qt::Uninitialized);
    QChar *out = lower.data();
    for (const QChar c : text) {
        const char16_t u = c.unicode();
        if (u >= 0x80)
            return text.toLower();
        *out++ = QChar(u >= 'A' && u <= 'Z' ? char16_t(u + ('a' - 'A')) : u);
    }
    return lower;
}

int windowPlace(const QString &relativePath)
{
    // What a first start reads before its first paint, with the factory settings, in the order
    // it first reads them: the menus' images (the window's constructor), the settings and the
    // first page's lists, events, diaries and places, the pictures of the event categories and
    // the Moon. Everything else comes after the paint: a file that is only looked for before it
    // (a required sound, a page's picture) is taken as there while the seed lays it
    // (seedWillLay), a reader of a file missing from this list waits for its copy (it costs a
    // wait, never a wrong read), and the program's fonts, which the window's constructor
    // compares with the system's, are read from their factory copies (seedSourceOf).
    static const char *const kBefore[] = {
        "Resources/ImageList[1-2].png",
        "*.ini",             // the settings files of the top folder
        "Velmiro 2009.url",  // the first run's shortcuts
        "README.RTF",
        "Data/SCHEMES.INI",
        "Data/Scheme601.TXT",  // the factory settings' event scheme
        "Data/TimeZones.TXT",
        "Data/QUOTES.DAT",
        "Data/DIARY.TXT",
        "Data/DIARY_2010.TXT",
        "Data/CONTACTS.TXT",
        "Data/Memorised Locations.TXT",
        "Backgrounds/[0-1][0-9] - *",  // the event categories' pictures
        "Backgrounds/MOON*",
        "Backgrounds/NM3.BMP",  // the phase symbols
        "Backgrounds/FQ3.BMP",
        "Backgrounds/FM3.BMP",
        "Backgrounds/LQ3.BMP",
        "Backgrounds/Lunar Surface.JPG",  // the factory pictures of three pages: their paths are taken
        "Backgrounds/Mars.JPG",
        "Backgrounds/Seashore.JPG",
        "Moons/*",
        "Resources/BUSY_BEE.cur",
        "Resources/NVLICON.ico",
    };
    const QString path = lowerCase(relativePath);
    for (int i = 0; i < int(std::size(kBefore)); ++i)
        if (globMatches(kBefore[i], path))
            return i;
    return -1;
}

}  // namespace seeding

bool neededBeforeWindow(const QString &relativePath) { return seeding::windowPlace(relativePath) >= 0; }

}  // namespace platform
