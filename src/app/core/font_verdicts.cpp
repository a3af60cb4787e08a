#include "app/core/font_verdicts.h"

#include "base/text_file_io.h"

#include <QSet>

#include <limits>

namespace app {

bool KeyOfFile(const QString &path, FileKey &key)
{
    const base::FileStamp stamp = base::StampOnDisk(path, /*plainFileOnly=*/true);
    key = {stamp.device, stamp.inode, stamp.size, stamp.modifiedNs, stamp.changedNs};
    return stamp.exists;
}

// One line a record: its kind, then fields split by spaces. Names and paths are percent-encoded
// (UTF-8), so no space or line end of theirs can split a field; the closing line tells a whole
// file from one cut short.
namespace {

constexpr char kHeader[] = "Velmiro font verdicts 1";
constexpr int kMaxSystemDirs = 64;

QByteArray encoded(const QString &text) { return text.toUtf8().toPercentEncoding("/"); }

void appendKey(QByteArray &line, const FileKey &k)
{
    for (qint64 v : {k.device, k.inode, k.size, k.modifiedNs, k.changedNs})
        line += ' ' + QByteArray::number(v);
}

bool decodedText(const QByteArray &field, QString &out)
{
    if (field.isEmpty())
        return false;
    const QByteArray raw = field.contains('%') ? QByteArray::fromPercentEncoding(field) : field;
    bool ascii = true;
    for (char c : raw) {
        const auto u = static_cast<unsigned char>(c);
        if (u < 0x20 || u == 0x7f)
            return false;  // a control character was never written here
        ascii = ascii && u < 0x80;
    }
    out = QString::fromUtf8(raw);
    // Text that is not UTF-8 was not written here either.
    return ascii || out.toUtf8() == raw;
}

// A whole number as the number writer writes it: digits without a leading zero, and a minus for
// a time before 1970; false for anything else or beyond 64 bits.
bool decodedNumber(const QByteArray &field, qint64 &out)
{
    const bool negative = field.startsWith('-');
    const qsizetype first = negative ? 1 : 0;
    if (field.size() == first || field.size() - first > 19 || (field[first] == '0' && field.size() > first + 1))
        return false;
    quint64 value = 0;
    for (qsizetype i = first; i < field.size(); ++i) {
        if (field[i] < '0' || field[i] > '9')
            return false;
        value = value * 10 + quint64(field[i] - '0');
    }
    if (value > quint64(std::numeric_limits<qint64>::max()) || (negative && value == 0))
        return false;
    out = negative ? -qint64(value) : qint64(value);
    return true;
}

bool decodedKey(const QList<QByteArray> &fields, qsizetype at, FileKey &k)
{
    for (qint64 *part : {&k.device, &k.inode, &k.size, &k.modifiedNs, &k.changedNs})
        if (!decodedNumber(fields[at++], *part))
            return false;
    return k.device >= 0 && k.inode >= 0 && k.size >= 0;
}

}  // namespace

QByteArray EncodeFontVerdicts(const FontVerdicts &verdicts)
{
    QByteArray text = QByteArray(kHeader) + '\n';
    text += "folder " + encoded(verdicts.folder) + '\n';
    for (const QString &dir : verdicts.systemDirs)
        text += "dir " + encoded(dir) + '\n';
    for (const FontVerdict &v : verdicts.fonts) {
        QByteArray line = "font " + encoded(v.file);
        appendKey(line, v.program);
        if (!v.systemPath.isEmpty()) {
            line += ' ' + encoded(v.systemPath);
            appendKey(line, v.system);
            if (!v.family.isEmpty())
                line += ' ' + encoded(v.family);
        }
        text += line + '\n';
    }
    return text + "end\n";
}

bool DecodeFontVerdicts(const QByteArray &bytes, FontVerdicts &out)
{
    out = {};
    if (bytes.size() > kMaxFontVerdictsFileBytes || !bytes.endsWith("\nend\n"))
        return false;
    const QList<QByteArray> lines = bytes.left(bytes.size() - 5).split('\n');
    if (lines.size() < 2 || lines[0] != kHeader)
        return false;
    FontVerdicts read;
    QSet<QString> names;
    for (qsizetype i = 1; i < lines.size(); ++i) {
        const QList<QByteArray> fields = lines[i].split(' ');
        const QByteArray &kind = fields[0];
        if (i == 1) {
            // The folder comes first, alone, and is absolute.
            if (kind != "folder" || fields.size() != 2 || !decodedText(fields[1], read.folder) ||
                !read.folder.startsWith(QLatin1Char('/')))
                return false;
        } else if (kind == "dir") {
            QString dir;
            if (fields.size() != 2 || !read.fonts.isEmpty() || read.systemDirs.size() >= kMaxSystemDirs ||
                !decodedText(fields[1], dir))
                return false;
            read.systemDirs << dir;
        } else if (kind == "font") {
            if ((fields.size() != 7 && fields.size() != 13 && fields.size() != 14) ||
                read.fonts.size() >= kMaxFontVerdicts)
                return false;
            FontVerdict v;
            if (!decodedText(fields[1], v.file) || v.file.contains(QLatin1Char('/')) || names.contains(v.file) ||
                !decodedKey(fields, 2, v.program))
                return false;
            if (fields.size() >= 13) {
                // Files of the same bytes are of one size, and an empty file is no face.
                if (!decodedText(fields[7], v.systemPath) || !v.systemPath.startsWith(QLatin1Char('/')) ||
                    !decodedKey(fields, 8, v.system) || v.system.size != v.program.size || v.program.size == 0)
                    return false;
                if (fields.size() == 14 && !decodedText(fields[13], v.family))
                    return false;
            }
            names.insert(v.file);
            read.fonts << v;
        } else {
            return false;
        }
    }
    out = read;
    return true;
}

}  // namespace app
