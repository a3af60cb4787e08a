#include "worldtime/core/location_lists.h"

#include <QFile>
#include <QSaveFile>
#include <QStringDecoder>
#include <array>

namespace worldtime {

namespace {

constexpr std::array<LocationListInfo, LocationListCount> kLists = {{
    {"United Kingdom", "UK.TXT", 15},
    {"Europe", "Europe.TXT", 15},
    {"North America", "North America.TXT", 15},
    {"South America", "South America.TXT", 15},
    {"Africa", "Africa.TXT", 15},
    {"Middle East", "Middle East.TXT", 15},
    {"Asia", "Asia.TXT", 15},
    {"Australasia", "Australasia.TXT", 15},
    {"Caribbean", "Caribbean.TXT", 15},
    {"USER-DEFINED", "User Defined.TXT", 16},
    {"MEMORISED", "Memorised Locations.TXT", 16},
    {"CAPITALS", "CAPITALS_2.TXT", 15},
    {"ALPHA SORT", "ALPHA_2.TXT", 15},
}};

// The 0x80..0x9F block of Windows-1252; the rest of the code page is Latin-1.
constexpr std::array<char16_t, 32> kCp1252High = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0x008D, 0x017D, 0x008F, 0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178};

QString decodeWindows1252(const QByteArray &bytes)
{
    QString s;
    s.reserve(bytes.size());
    for (const char ch : bytes) {
        const auto b = static_cast<unsigned char>(ch);
        s.append(QChar(b >= 0x80 && b <= 0x9F ? kCp1252High[b - 0x80] : char16_t(b)));
    }
    return s;
}

QString decodeText(const QByteArray &bytes)
{
    QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    QString text = utf8.decode(bytes);
    if (utf8.hasError())
        return decodeWindows1252(bytes);
    if (text.startsWith(QChar(0xFEFF)))
        text.remove(0, 1);
    return text;
}

QString lineAt(const QStringList &lines, qsizetype i)
{
    return i >= 0 && i < lines.size() ? lines.at(i) : QString();
}

TLocationRec recordAt(const QStringList &lines, qsizetype first)
{
    TLocationRec rec;
    for (int f = 0; f < LocationFieldCount; ++f)
        LocationField(rec, f) = lineAt(lines, first + f);
    return rec;
}

constexpr qsizetype kHeaderLines = 2;

}  // namespace

const LocationListInfo &LocationList(int index)
{
    return kLists[index >= 0 && index < LocationListCount ? index : 0];
}

bool ListHasSlot(int index) { return index == UserDefinedList || index == MemorisedList; }

QString LocationListPath(int index)
{
    return QStringLiteral("Data\\") + QString::fromLatin1(LocationList(index).fileName);
}

QStringList SplitTextLines(const QByteArray &bytes)
{
    QString text = decodeText(bytes);
    text.replace(QLatin1String("\r\n"), QLatin1String("\n"));
    QStringList lines = text.split(QLatin1Char('\n'));
    if (!lines.isEmpty() && lines.constLast().isEmpty())
        lines.removeLast();
    return lines;
}

bool ReadTextLines(const QString &path, QStringList &lines)
{
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        return false;
    lines = SplitTextLines(f.readAll());
    return true;
}

QStringList ReadListCityNames(const QStringList &lines, int linesPerRecord)
{
    QStringList names;
    const int count = TextToInt(lineAt(lines, 0));
    if (count < 1)
        return names;
    qsizetype pos = kHeaderLines;
    // A block that would start past the last line is not read: the file has ended.
    while (pos < lines.size()) {
        for (int r = 0; r < count && pos < lines.size(); ++r, pos += linesPerRecord)
            names.append(lines.at(pos));
    }
    return names;
}

TLocationRec ReadListRecord(const QStringList &lines, int k, int linesPerRecord)
{
    return recordAt(lines, kHeaderLines + qsizetype(k) * linesPerRecord);
}

LocationListFile ParseLocationList(const QStringList &lines, int linesPerRecord, int minRecords,
                                   int maxRecords)
{
    LocationListFile list;
    list.count = TextToInt(lineAt(lines, 0));
    int n = std::max(list.count, 0);
    if (maxRecords >= 0)
        n = std::min(n, maxRecords);
    for (int k = 0; k < n; ++k)
        list.records.push_back(ReadListRecord(lines, k, linesPerRecord));
    while (int(list.records.size()) < minRecords)
        list.records.emplace_back();
    return list;
}

QByteArray FormatLocationList(const LocationListFile &list, bool withSlot)
{
    const int fields = withSlot ? LocationFieldCount : LocationFieldsWithoutSlot;
    QString text = QString::number(list.count) + QLatin1String("\r\n\r\n");
    for (const TLocationRec &rec : list.records) {
        for (int f = 0; f < fields; ++f)
            text += LocationField(rec, f) + QLatin1String("\r\n");
        text += QLatin1String("\r\n");
    }
    return text.toUtf8();
}

bool SaveLocationList(const QString &path, const LocationListFile &list, bool withSlot,
                      QString *error)
{
    QSaveFile f(path);
    const QByteArray bytes = FormatLocationList(list, withSlot);
    if (!f.open(QIODevice::WriteOnly) || f.write(bytes) != bytes.size() || !f.commit()) {
        if (error)
            *error = f.errorString();
        return false;
    }
    return true;
}

}  // namespace worldtime
