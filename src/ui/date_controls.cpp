#include "ui/date_controls.h"

#include "ui/win_color.h"

#include <QKeyEvent>
#include <QLineEdit>
#include <QLocale>
#include <QMouseEvent>

#include <algorithm>

namespace ui {

TDateTimePicker::TDateTimePicker(QWidget *parent, const QString &name, TDateTimeKind kind)
    : QDateTimeEdit(parent), Control(this, name, Click::FromMouse, clWindow), kind_(kind)
{
    setTimeSpec(Qt::LocalTime);
    applyFormat();
    connect(this, &QDateTimeEdit::dateTimeChanged, this, [this] {
        if (!code_)
            run(OnChange, this);
    });
    lineEdit()->installEventFilter(this);
    showOnShownParent();
}

template <class F>
void TDateTimePicker::byCode(F f)
{
    ++code_;
    f();
    --code_;
}

void TDateTimePicker::setKind(TDateTimeKind k)
{
    kind_ = k;
    applyFormat();
}

void TDateTimePicker::setDateFormat(TDTDateFormat f)
{
    format_ = f;
    applyFormat();
}

void TDateTimePicker::applyFormat()
{
    const QLocale loc;
    QString fmt;
    if (kind_ == dtkTime) {
        fmt = loc.timeFormat(QLocale::LongFormat);
        // The long time format may name the time zone, which a time picker does not show.
        fmt.remove(QLatin1String(" t")).remove(QLatin1String("t"));
        fmt = fmt.trimmed();
    } else {
        fmt = loc.dateFormat(format_ == dfLong ? QLocale::LongFormat : QLocale::ShortFormat);
        // Two-digit years cannot hold 1753 .. 2150.
        if (!fmt.contains(QLatin1String("yyyy")))
            fmt.replace(QLatin1String("yy"), QLatin1String("yyyy"));
    }
    byCode([&] {
        setDisplayFormat(fmt);
        setCalendarPopup(kind_ == dtkDate);
    });

    // The parts of the format in the order of the sections: the letters of a display format,
    // runs of one letter standing for one part ("dddd" the weekday, "d" the day), text in
    // quotes taken as it is.
    parts_.clear();
    typed_.clear();
    typedPart_ = -1;
    const bool twelveHour = fmt.contains(QLatin1Char('a'), Qt::CaseInsensitive);
    for (qsizetype i = 0; i < fmt.size();) {
        const QChar c = fmt.at(i);
        if (c == QLatin1Char('\'')) {
            const qsizetype end = fmt.indexOf(QLatin1Char('\''), i + 1);
            i = end < 0 ? fmt.size() : end + 1;
            continue;
        }
        qsizetype run = 1;
        while (i + run < fmt.size() && fmt.at(i + run) == c)
            ++run;
        switch (c.unicode()) {
        case 'd':
            run = std::min<qsizetype>(run, 4);
            parts_ << (run <= 2 ? Part::Day : Part::Weekday);
            break;
        case 'M': run = std::min<qsizetype>(run, 4), parts_ << Part::Month; break;
        case 'y':
            if (run >= 4)
                run = 4, parts_ << Part::Year;
            else if (run >= 2)
                run = 2, parts_ << Part::Other;  // two-digit years are never shown
            break;
        case 'h': run = std::min<qsizetype>(run, 2), parts_ << (twelveHour ? Part::Hour12 : Part::Hour24); break;
        case 'H': run = std::min<qsizetype>(run, 2), parts_ << Part::Hour24; break;
        case 'm': run = std::min<qsizetype>(run, 2), parts_ << Part::Minute; break;
        case 's': run = std::min<qsizetype>(run, 2), parts_ << Part::Second; break;
        case 'z': run = run >= 3 ? 3 : 1, parts_ << Part::Other; break;
        case 'a':
        case 'A':
            run = i + 1 < fmt.size() && fmt.at(i + 1).toLower() == QLatin1Char('p') ? 2 : 1;
            parts_ << Part::Other;
            break;
        default: run = 1; break;  // a separator
        }
        i += run;
    }
    // Typed digits are ours only where every part was matched to its section.
    auto sectionOf = [](Part p) {
        switch (p) {
        case Part::Day:
        case Part::Weekday: return DaySection;
        case Part::Month: return MonthSection;
        case Part::Year: return YearSection;
        case Part::Hour24:
        case Part::Hour12: return HourSection;
        case Part::Minute: return MinuteSection;
        case Part::Second: return SecondSection;
        case Part::Other: return NoSection;
        }
        return NoSection;
    };
    bool matched = parts_.size() == sectionCount();
    for (int i = 0; matched && i < parts_.size(); ++i)
        matched = parts_[i] == Part::Other || sectionAt(i) == sectionOf(parts_[i]);
    if (!matched)
        parts_.clear();
}

void TDateTimePicker::selectPart(int index)
{
    // The section follows the cursor's moves only: from the end, the move is always one.
    lineEdit()->setCursorPosition(int(lineEdit()->text().size()));
    setCurrentSectionIndex(index);
    setSelectedSection(currentSection());
}

bool TDateTimePicker::typeDigit(int digit)
{
    int index = currentSectionIndex();
    if (parts_.isEmpty() || index < 0 || index >= parts_.size())
        return false;
    if (parts_[index] == Part::Weekday) {
        // The weekday follows the date: digits typed there are the day's.
        index = int(parts_.indexOf(Part::Day));
        if (index < 0)
            return true;
        selectPart(index);
    }
    const Part part = parts_[index];
    if (part == Part::Other)
        return true;
    if (typedPart_ != index) {
        typed_.clear();
        typedPart_ = index;
    }
    typed_ += QChar(u'0' + digit);

    const QDate date = Date();
    const QTime time = Time();
    // lo..hi: the part's range; top: its largest value anywhere, which decides how many
    // digits the part takes (the 3 of "31" waits for a second digit in February too).
    int lo = 0, hi = 59, top = 59, width = 2;
    switch (part) {
    case Part::Day: lo = 1, hi = date.daysInMonth(), top = 31; break;
    case Part::Month: lo = 1, hi = top = 12; break;
    case Part::Year: lo = MinDate().year(), hi = top = MaxDate().year(), width = 4; break;
    case Part::Hour24: hi = top = 23; break;
    case Part::Hour12: lo = 1, hi = top = 12; break;
    default: break;
    }
    const int value = typed_.toInt();
    const bool complete = typed_.size() >= width || (part != Part::Year && value * 10 > top);
    if (!complete && (value < lo || part == Part::Year)) {
        // A leading 0, or a year not yet whole: nothing to show yet.
        selectPart(index);
        return true;
    }
    const int v = std::clamp(value, lo, hi);
    auto inMonth = [](int y, int m, int d) { return QDate(y, m, std::min(d, QDate(y, m, 1).daysInMonth())); };
    QDate d = date;
    QTime t = time;
    switch (part) {
    case Part::Day: d = inMonth(date.year(), date.month(), v); break;
    case Part::Month: d = inMonth(date.year(), v, date.day()); break;
    case Part::Year: d = inMonth(v, date.month(), date.day()); break;
    case Part::Hour24: t = QTime(v, time.minute(), time.second()); break;
    case Part::Hour12: t = QTime(v % 12 + (time.hour() >= 12 ? 12 : 0), time.minute(), time.second()); break;
    case Part::Minute: t = QTime(time.hour(), v, time.second()); break;
    case Part::Second: t = QTime(time.hour(), time.minute(), v); break;
    default: break;
    }
    // A user's entry: OnChange runs when the value changes.
    QDateTimeEdit::setDateTime(QDateTime(d, t));
    // The new text's parts stand elsewhere when its length changed ("20" to "4", another
    // weekday): read it again before a part is selected by its place.
    interpretText();
    int next = index;
    if (complete) {
        typed_.clear();
        typedPart_ = -1;
        for (int i = index + 1; i < parts_.size(); ++i)
            if (parts_[i] != Part::Other && parts_[i] != Part::Weekday) {
                next = i;
                break;
            }
    }
    selectPart(next);
    return true;
}

void TDateTimePicker::keyPressEvent(QKeyEvent *event)
{
    const QString text = event->text();
    const bool plain = !(event->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier));
    if (plain && text.size() == 1 && text.at(0) >= QLatin1Char('0') && text.at(0) <= QLatin1Char('9') &&
        typeDigit(text.at(0).unicode() - u'0')) {
        event->accept();
        return;
    }
    typed_.clear();
    typedPart_ = -1;
    QDateTimeEdit::keyPressEvent(event);
}

void TDateTimePicker::focusOutEvent(QFocusEvent *event)
{
    typed_.clear();
    typedPart_ = -1;
    QDateTimeEdit::focusOutEvent(event);
}

bool TDateTimePicker::eventFilter(QObject *watched, QEvent *event)
{
    // A click into the text selects the part under it, ready to be typed over (a drag keeps
    // the selection it made).
    if (watched == lineEdit() && event->type() == QEvent::MouseButtonRelease &&
        static_cast<QMouseEvent *>(event)->button() == Qt::LeftButton) {
        const bool handled = QDateTimeEdit::eventFilter(watched, event);
        typed_.clear();
        typedPart_ = -1;
        if (!lineEdit()->hasSelectedText() && currentSectionIndex() >= 0)
            selectPart(currentSectionIndex());
        return handled;
    }
    return QDateTimeEdit::eventFilter(watched, event);
}

void TDateTimePicker::setDateTime(const QDateTime &dt)
{
    byCode([&] { QDateTimeEdit::setDateTime(QDateTime(dt.date(), dt.time())); });
}

void TDateTimePicker::setDate(QDate d)
{
    byCode([&] { QDateTimeEdit::setDateTime(QDateTime(d, time())); });
}

void TDateTimePicker::setTime(QTime t)
{
    byCode([&] { QDateTimeEdit::setDateTime(QDateTime(date(), t)); });
}

void TDateTimePicker::setMinDate(QDate d)
{
    byCode([&] { setMinimumDate(d); });
}

void TDateTimePicker::setMaxDate(QDate d)
{
    byCode([&] { setMaximumDate(d); });
}

TMonthCalendar::TMonthCalendar(QWidget *parent, const QString &name)
    : QCalendarWidget(parent), Control(this, name, Click::ByControl, clWindow)
{
    connect(this, &QCalendarWidget::clicked, this, [this] { runClick(); });
    showOnShownParent();
}

}  // namespace ui
