/*
 * Rebuilds the favourites line by line with two cursors, one in each list. A match takes its place
 * and rule lines from the master list but keeps the favourite's own slot; otherwise the
 * favourite's lines are copied. Both cursors must end each step on a record's first line, or every
 * later name would be read from the wrong line.
 */
#include "worldtime/core/rule_refresh.h"

#include "worldtime/core/favourites.h"
#include "worldtime/core/location_record.h"

namespace worldtime {

namespace {

// Reads a file's lines front to back; past the end it gives empty lines.
class LineCursor {
public:
    explicit LineCursor(const QStringList &lines) : lines_(lines) {}
    // Counts on past the end, so positions stay in step when lines are missing.
    QString next() { return pos_ < lines_.size() ? lines_.at(pos_++) : (++pos_, QString()); }
    void skip(int n) { pos_ += n; }
    void copyTo(QStringList &out, int n)
    {
        for (int i = 0; i < n; ++i)
            out << next();
    }
    qsizetype position() const { return pos_; }
    void seek(qsizetype pos) { pos_ = pos; }

private:
    const QStringList &lines_;
    qsizetype pos_ = 0;
};

// Country .. EndMonth: the thirteen lines after a record's name.
constexpr int kRuleAndPlaceLines = LocationFieldsWithoutSlot - 1;

}  // namespace

RuleRefresh RefreshFavouriteRules(const QStringList &favourites, const QStringList &master)
{
    RuleRefresh out;
    LineCursor fav(favourites), mas(master);
    fav.copyTo(out.lines, 2);
    const int count = TextToInt(mas.next());
    mas.skip(1);
    const qsizetype firstMasterRecord = mas.position();
    int scanned = 0;

    for (int i = 0; i < FavouriteCount; ++i) {
        const QString name = fav.next();
        out.lines << name;
        out.messages << QStringLiteral("Location: ") + name;
        bool found = false;
        // The scan ends with the count or with the file, whichever comes first.
        while (scanned < count && mas.position() < master.size()) {
            ++scanned;
            if (mas.next() != name) {
                // The name is already read; this passes the other thirteen fields and the blank
                // line.
                mas.skip(LocationFieldsWithoutSlot);
                continue;
            }
            out.messages << QStringLiteral("Target found @ location: %1, %2").arg(scanned).arg(name);
            mas.copyTo(out.lines, kRuleAndPlaceLines);
            mas.skip(1);
            fav.skip(kRuleAndPlaceLines);
            // The slot comes from the favourite; the blank line is written afresh, and the next
            // call skips the old one.
            out.lines << fav.next() << QString();
            fav.skip(1);
            found = true;
            break;
        }
        if (!found) {
            fav.copyTo(out.lines, LocationFieldCount);
            // `scanned` must be reset together with the position, as it both limits the scan and
            // numbers the messages.
            mas.seek(firstMasterRecord);
            scanned = 0;
        }
    }
    return out;
}

}  // namespace worldtime
