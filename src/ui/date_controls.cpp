#include "ui/date_controls.h"

#include "ui/held_press.h"
#include "ui/win_color.h"

#include <QHideEvent>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QLocale>
#include <QMouseEvent>
#include <QPointer>
#include <QSignalBlocker>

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
    entry_.reset();
    byCode([&] {
        setDisplayFormat(fmt);
        setCalendarPopup(kind_ == dtkDate);
    });
}

// ---- Typing --------------------------------------------------------------------------------

// The display format read as the toolkit reads it: runs of one letter stand for one part ("dddd"
// the weekday, "d" the day), text in quotes is shown as it is. The pieces are read again
// whenever the format changed, however it was set. Typing is ours only where the pieces are the
// picker's sections one for one and give back the picker's own text; any other format keeps
// the toolkit's typing.
bool TDateTimePicker::readFormat()
{
    const QString fmt = displayFormat();
    if (fmt != formatRead_ || pieces_.isEmpty()) {
        formatRead_ = fmt;
        pieces_.clear();
        const bool twelveHour = fmt.contains(QLatin1Char('a'), Qt::CaseInsensitive);
        QString text;
        auto add = [&](Part part, qsizetype at, qsizetype run) {
            if (!text.isEmpty())
                pieces_.append({Part::Text, text});
            text.clear();
            pieces_.append({part, fmt.mid(at, run)});
        };
        for (qsizetype i = 0; i < fmt.size();) {
            const QChar c = fmt.at(i);
            if (c == QLatin1Char('\'')) {
                // Quoted text; two quotes stand for one.
                qsizetype j = i + 1;
                if (j < fmt.size() && fmt.at(j) == QLatin1Char('\'')) {
                    text += c;
                    i = j + 1;
                    continue;
                }
                for (; j < fmt.size(); ++j) {
                    if (fmt.at(j) == QLatin1Char('\'')) {
                        if (j + 1 < fmt.size() && fmt.at(j + 1) == QLatin1Char('\'')) {
                            text += c;
                            ++j;
                            continue;
                        }
                        break;
                    }
                    text += fmt.at(j);
                }
                i = j + 1;
                continue;
            }
            qsizetype run = 1;
            while (i + run < fmt.size() && fmt.at(i + run) == c)
                ++run;
            switch (c.unicode()) {
            case 'd':
                run = std::min<qsizetype>(run, 4);
                add(run <= 2 ? Part::Day : Part::Weekday, i, run);
                break;
            case 'M':
                run = std::min<qsizetype>(run, 4);
                add(run <= 2 ? Part::Month : Part::MonthName, i, run);
                break;
            case 'y':
                if (run >= 4)
                    add(Part::Year, i, run = 4);
                else if (run >= 2)
                    add(Part::ShortYear, i, run = 2);
                else
                    text += c;
                break;
            case 'h':
                run = std::min<qsizetype>(run, 2);
                add(twelveHour ? Part::Hour12 : Part::Hour24, i, run);
                break;
            case 'H': add(Part::Hour24, i, run = std::min<qsizetype>(run, 2)); break;
            case 'm': add(Part::Minute, i, run = std::min<qsizetype>(run, 2)); break;
            case 's': add(Part::Second, i, run = std::min<qsizetype>(run, 2)); break;
            case 'z': add(Part::Fraction, i, run = run >= 3 ? 3 : 1); break;
            case 'a':
            case 'A':
                run = i + 1 < fmt.size() && fmt.at(i + 1).toLower() == QLatin1Char('p') ? 2 : 1;
                add(Part::AmPm, i, run);
                break;
            case 't': add(Part::Other, i, run); break;
            default:
                run = 1;
                text += c;
                break;
            }
            i += run;
        }
        if (!text.isEmpty())
            pieces_.append({Part::Text, text});
    }
    int section = 0;
    for (const Piece &p : pieces_) {
        if (p.part == Part::Text)
            continue;
        if (p.part == Part::Other || section >= sectionCount() || sectionAt(section) != sectionKind(p.part))
            return false;
        ++section;
    }
    if (section != sectionCount() || section == 0)
        return false;
    Entry e = entryOf(dateTime());
    return render(e) == textFromDateTime(dateTime());
}

QDateTimeEdit::Section TDateTimePicker::sectionKind(Part p)
{
    switch (p) {
    case Part::Day:
    case Part::Weekday: return DaySection;
    case Part::Month:
    case Part::MonthName: return MonthSection;
    case Part::Year:
    case Part::ShortYear: return YearSection;
    case Part::Hour24:
    case Part::Hour12: return HourSection;
    case Part::Minute: return MinuteSection;
    case Part::Second: return SecondSection;
    case Part::Fraction: return MSecSection;
    case Part::AmPm: return AmPmSection;
    default: return NoSection;
    }
}

TDateTimePicker::Entry TDateTimePicker::entryOf(const QDateTime &dt)
{
    Entry e;
    const QDate d = dt.date();
    const QTime t = dt.time();
    e.year = d.year(), e.month = d.month(), e.day = d.day();
    e.hour = t.hour(), e.minute = t.minute(), e.second = t.second(), e.msec = t.msec();
    return e;
}

// The text the picker shows for the entry: the keys of the part being typed as they were
// typed, the other parts as the format shows them.
QString TDateTimePicker::render(Entry &e) const
{
    const QLocale loc = locale();
    // The weekday of a day the month does not have (the 31st typed before the month) is the
    // month's last day's, until the date is finished.
    const QDate date(e.year, e.month, std::min(e.day, QDate(e.year, e.month, 1).daysInMonth()));
    const QDateTime at(date, QTime(e.hour, e.minute, e.second, e.msec));
    auto number = [](int v, qsizetype width) { return QString::number(v).rightJustified(width, QLatin1Char('0')); };
    QString out;
    e.starts.clear();
    for (int i = 0; i < pieces_.size(); ++i) {
        const Piece &p = pieces_[i];
        e.starts << int(out.size());
        if (i == e.piece && !e.keys.isEmpty() && e.keys.at(0).isDigit()) {
            out += e.keys;
            continue;
        }
        switch (p.part) {
        case Part::Text: out += p.text; break;
        case Part::Day:
        case Part::Month:
        case Part::Hour24:
        case Part::Hour12:
        case Part::Minute:
        case Part::Second: out += number(valueOf(e, p.part), p.text.size()); break;
        case Part::Year: out += number(e.year, 4); break;
        case Part::ShortYear: out += number(e.year % 100, 2); break;
        case Part::Weekday:
        case Part::MonthName:
        case Part::Fraction:
        case Part::AmPm: out += loc.toString(at, p.text); break;
        case Part::Other: break;
        }
    }
    e.shown = out;
    return out;
}

int TDateTimePicker::valueOf(const Entry &e, Part p)
{
    switch (p) {
    case Part::Day: return e.day;
    case Part::Month:
    case Part::MonthName: return e.month;
    case Part::Year:
    case Part::ShortYear: return e.year;
    case Part::Hour24:
    case Part::AmPm: return e.hour;
    case Part::Hour12: return e.hour % 12 == 0 ? 12 : e.hour % 12;
    case Part::Minute: return e.minute;
    case Part::Second: return e.second;
    default: return 0;
    }
}

void TDateTimePicker::setValueOf(Entry &e, Part p, int v)
{
    switch (p) {
    case Part::Day: e.day = v; break;
    case Part::Month:
    case Part::MonthName: e.month = v; break;
    case Part::Year: e.year = v; break;
    case Part::Hour24:
    case Part::AmPm: e.hour = v; break;
    case Part::Hour12: e.hour = v % 12 + (e.hour >= 12 ? 12 : 0); break;
    case Part::Minute: e.minute = v; break;
    case Part::Second: e.second = v; break;
    default: break;
    }
}

bool TDateTimePicker::editable(Part p)
{
    switch (p) {
    case Part::Day:
    case Part::Month:
    case Part::MonthName:
    case Part::Year:
    case Part::Hour24:
    case Part::Hour12:
    case Part::Minute:
    case Part::Second:
    case Part::AmPm: return true;
    default: return false;
    }
}

// The next part that takes typing after (step 1) or before (step -1) the piece; -1 at the end.
int TDateTimePicker::nextPiece(int piece, int step) const
{
    for (int i = piece + step; i >= 0 && i < pieces_.size(); i += step)
        if (editable(pieces_[i].part))
            return i;
    return -1;
}

int TDateTimePicker::pieceAt(int section) const
{
    for (int i = 0; i < pieces_.size(); ++i)
        if (pieces_[i].part != Part::Text && section-- == 0)
            return i;
    return -1;
}

int TDateTimePicker::sectionOf(int piece) const
{
    int section = 0;
    for (int i = 0; i < piece && i < pieces_.size(); ++i)
        section += pieces_[i].part != Part::Text;
    return section;
}

// Ends the typing of the current part: its keys become its value when they are one it can
// have; otherwise the part returns to the value it had before them and false is the answer.
bool TDateTimePicker::endPart(Entry &e) const
{
    const QString keys = e.keys;
    e.keys.clear();
    if (keys.isEmpty() || !keys.at(0).isDigit())
        return true;  // letters chose their month as they were typed
    const Part part = pieces_[e.piece].part;
    int lo = 0, hi = 59;
    switch (part) {
    case Part::Day: lo = 1, hi = 31; break;
    case Part::Month:
    case Part::MonthName: lo = 1, hi = 12; break;
    case Part::Year: lo = MinDate().year(), hi = MaxDate().year(); break;
    case Part::Hour24: hi = 23; break;
    case Part::Hour12: lo = 1, hi = 12; break;
    default: break;
    }
    const int v = keys.toInt();
    if (v < lo || v > hi) {
        setValueOf(e, part, e.before);
        return false;
    }
    setValueOf(e, part, v);
    e.dayTyped = e.dayTyped || part == Part::Day;
    return true;
}

// The part is complete: the typing moves on to the next part, or the date is finished.
void TDateTimePicker::passOn()
{
    const int next = nextPiece(entry_->piece, 1);
    if (next < 0) {
        finishEntry();
        return;
    }
    entry_->piece = next;
    entry_->keys.clear();
}

void TDateTimePicker::typeDigit(QChar c)
{
    Entry &e = *entry_;
    const Part part = pieces_[e.piece].part;
    if (part == Part::AmPm)
        return;
    if (!e.keys.isEmpty() && !e.keys.at(0).isDigit()) {
        // Digits after a month's letters belong to the next part.
        e.keys.clear();
        passOn();
        if (entry_)
            typeDigit(c);
        return;
    }
    if (e.keys.isEmpty())
        e.before = valueOf(e, part);
    e.keys += c;
    if (e.keys.size() < (part == Part::Year ? 4 : 2))
        return;  // shown as typed, waiting for the rest
    if (endPart(e))
        passOn();
}

void TDateTimePicker::typeLetter(QChar c)
{
    Entry &e = *entry_;
    const Part part = pieces_[e.piece].part;
    const QLocale loc = locale();
    if (part == Part::AmPm) {
        const bool am = loc.amText().startsWith(c, Qt::CaseInsensitive);
        const bool pm = loc.pmText().startsWith(c, Qt::CaseInsensitive);
        if (am != pm) {
            e.hour = e.hour % 12 + (pm ? 12 : 0);
            passOn();
        }
        return;
    }
    if (part != Part::Month && part != Part::MonthName)
        return;
    if (!e.keys.isEmpty() && e.keys.at(0).isDigit())
        e.keys.clear();  // the digits typed so far were never the month's value
    if (e.keys.isEmpty())
        e.before = e.month;
    // The months whose name, long or short, begins with the letters.
    auto months = [&loc](const QString &letters) {
        QList<int> found;
        for (int m = 1; m <= 12; ++m)
            for (const QString &name :
                 {loc.monthName(m, QLocale::LongFormat), loc.monthName(m, QLocale::ShortFormat),
                  loc.standaloneMonthName(m, QLocale::LongFormat), loc.standaloneMonthName(m, QLocale::ShortFormat)})
                if (name.startsWith(letters, Qt::CaseInsensitive)) {
                    found << m;
                    break;
                }
        return found;
    };
    QList<int> found = months(e.keys + c);
    if (found.isEmpty()) {
        // A letter no month goes on with may begin another month's name.
        found = months(QString(c));
        if (found.isEmpty())
            return;
        e.keys.clear();
    }
    e.keys += c;
    e.month = found.first();
    if (found.size() == 1)
        passOn();  // the letters name one month only
}

// A key typed while the picker's text takes typing. True when the key was taken.
bool TDateTimePicker::takeKey(QKeyEvent *event)
{
    if (isReadOnly())
        return false;
    const bool plain = !(event->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier));
    const QString text = event->text();
    const QChar c = plain && text.size() == 1 && text.at(0).isPrint() ? text.at(0) : QChar();
    // Code that set the picker's value or format while a date was typed ended the entry.
    if (entry_ && lineEdit()->text() != entry_->shown)
        entry_.reset();
    const int key = event->key();
    if (!entry_) {
        if (!plain || !readFormat())
            return false;
        if (key == Qt::Key_Backspace || key == Qt::Key_Delete)
            return true;  // a date has no empty parts
        if (c.isNull())
            return false;
        int piece = pieceAt(currentSectionIndex());
        if (piece >= 0 && pieces_[piece].part == Part::Weekday) {
            // The weekday follows the date: what is typed there goes to the day.
            const auto day =
                std::find_if(pieces_.begin(), pieces_.end(), [](const Piece &p) { return p.part == Part::Day; });
            piece = day == pieces_.end() ? -1 : int(day - pieces_.begin());
        }
        if (piece < 0 || !editable(pieces_[piece].part))
            piece = nextPiece(piece < 0 ? -1 : piece, 1);
        if (piece < 0)
            return true;
        entry_ = entryOf(dateTime());
        entry_->piece = piece;
    } else if (key == Qt::Key_Escape) {
        dropEntry();
        return true;
    } else if (key == Qt::Key_Backspace || key == Qt::Key_Delete) {
        Entry &e = *entry_;
        if (!e.keys.isEmpty() && e.keys.at(0).isDigit())
            e.keys.chop(1);
        else if (!e.keys.isEmpty()) {
            e.keys.clear();
            e.month = e.before;
        }
        showEntry();
        return true;
    } else if ((key == Qt::Key_Left || key == Qt::Key_Right) && !(event->modifiers() & Qt::ControlModifier)) {
        Entry &e = *entry_;
        endPart(e);
        if (const int next = nextPiece(e.piece, key == Qt::Key_Right ? 1 : -1); next >= 0)
            e.piece = next;
        showEntry();
        return true;
    } else if (c.isNull()) {
        // A key that only changes what the next one types (Shift before a capital, a dead
        // accent) leaves the entry as it is; any other finishes the date first, then does its
        // own work.
        const bool modifier = (key >= Qt::Key_Shift && key <= Qt::Key_ScrollLock) || key == Qt::Key_Super_L ||
                              key == Qt::Key_Super_R || key == Qt::Key_Hyper_L || key == Qt::Key_Hyper_R ||
                              key == Qt::Key_AltGr || key == Qt::Key_Mode_switch || key == Qt::Key_Multi_key ||
                              (key >= Qt::Key_Dead_Grave && key <= Qt::Key_Dead_Longsolidusoverlay);
        if (modifier)
            return true;
        finishEntry();
        return false;
    }

    if (c.isDigit())
        typeDigit(c);
    else if (c.isLetter())
        typeLetter(c);
    else if (!entry_->keys.isEmpty() && endPart(*entry_))
        passOn();  // a separator ends the part typed
    if (entry_)
        showEntry();
    return true;
}

// Shows the entry in the text field, the part being typed selected. The field's own reading
// of its text is kept out: the value changes only when the date is finished.
void TDateTimePicker::showEntry()
{
    Entry &e = *entry_;
    render(e);
    const int start = e.starts.value(e.piece);
    const int end = e.piece + 1 < e.starts.size() ? e.starts[e.piece + 1] : int(e.shown.size());
    // Nor may the field's checker pad or hold what is shown ("3" of "31" is not "03", the 31st
    // typed before its month is not the 30th).
    QLineEdit *edit = lineEdit();
    const QSignalBlocker quiet(edit);
    const QValidator *checker = edit->validator();
    edit->setValidator(nullptr);
    edit->setText(e.shown);
    edit->setValidator(checker);
    edit->setSelection(start, end - start);
}

// The field shows the picker's value again, with the part of the given section selected.
void TDateTimePicker::showValue(int section)
{
    byCode([&] {
        {
            const QSignalBlocker quiet(lineEdit());
            lineEdit()->setText(textFromDateTime(dateTime()));
        }
        interpretText();
    });
    if (section >= 0 && section < sectionCount())
        selectPart(section);
}

// The typed date is finished: when it is a date inside the picker's range it becomes the
// value, and OnChange runs once if that changed it; otherwise the old value stays.
void TDateTimePicker::finishEntry()
{
    if (!entry_)
        return;
    Entry e = *entry_;
    entry_.reset();
    bool ok = endPart(e);
    const int days = QDate(e.year, e.month, 1).daysInMonth();
    if (e.day > days) {
        // A day kept from the old date is held to the new month; a typed one is no date.
        if (e.dayTyped)
            ok = false;
        else
            e.day = days;
    }
    const QDateTime dt(QDate(e.year, e.month, e.day), QTime(e.hour, e.minute, e.second, e.msec));
    ok = ok && dt.isValid() && dt >= minimumDateTime() && dt <= maximumDateTime();
    const bool changed = ok && dt != dateTime();
    if (changed)
        byCode([&] { QDateTimeEdit::setDateTime(dt); });
    const int section = sectionOf(e.piece);
    showValue(section);
    if (!changed)
        return;
    QPointer<TDateTimePicker> alive(this);
    run(OnChange, this);
    // The handler may have set the picker again (its format, say): the part stays selected.
    if (alive && hasFocus())
        showValue(section);
}

void TDateTimePicker::dropEntry()
{
    if (!entry_)
        return;
    const int section = sectionOf(entry_->piece);
    entry_.reset();
    showValue(section);
}

void TDateTimePicker::selectPart(int index)
{
    // The section follows the cursor's moves only: from the end, the move is always one.
    lineEdit()->setCursorPosition(int(lineEdit()->text().size()));
    setCurrentSectionIndex(index);
    setSelectedSection(currentSection());
}

void TDateTimePicker::keyPressEvent(QKeyEvent *event)
{
    if (takeKey(event)) {
        event->accept();
        return;
    }
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
        // Return ends an entry; the toolkit would report the value as changed even when it
        // is not. The window still sees the key (a default button).
        interpretText();
        event->ignore();
        emit editingFinished();
        return;
    }
    QDateTimeEdit::keyPressEvent(event);
}

bool TDateTimePicker::event(QEvent *event)
{
    // Text an input method commits (a letter with an accent made of two keys, say) is typed
    // as keys are; the spin box would hand it to its text field unread.
    if (event->type() == QEvent::InputMethod) {
        auto *im = static_cast<QInputMethodEvent *>(event);
        if (im->preeditString().isEmpty() && !im->commitString().isEmpty() && (entry_ || readFormat())) {
            for (const QChar c : im->commitString()) {
                QKeyEvent key(QEvent::KeyPress, 0, Qt::NoModifier, QString(c));
                takeKey(&key);
            }
            im->accept();
            return true;
        }
    }
    return QDateTimeEdit::event(event);
}

bool TDateTimePicker::focusNextPrevChild(bool next)
{
    finishEntry();
    return QDateTimeEdit::focusNextPrevChild(next);
}

// Leaving the field finishes the date typed (a page hidden with the field in it moves the focus
// away first).
void TDateTimePicker::focusOutEvent(QFocusEvent *event)
{
    finishEntry();
    QDateTimeEdit::focusOutEvent(event);
}

void TDateTimePicker::mousePressEvent(QMouseEvent *event)
{
    // The arrows and the drop-down calendar work on a finished date.
    finishEntry();
    QDateTimeEdit::mousePressEvent(event);
    // The arrows start repeating after their first step, which may have opened a box.
    if (!calendarPopup() && !PressHeld(this))
        pressTakenAway();
}

// The arrows stop as when the picker is hidden: the toolkit starts their repeat only after the
// first step, and then no release stops it.
void TDateTimePicker::pressTakenAway()
{
    QHideEvent hide;
    QDateTimeEdit::hideEvent(&hide);
}

#if QT_CONFIG(wheelevent)
void TDateTimePicker::wheelEvent(QWheelEvent *event)
{
    finishEntry();
    QDateTimeEdit::wheelEvent(event);
}
#endif

bool TDateTimePicker::eventFilter(QObject *watched, QEvent *event)
{
    if (watched != lineEdit())
        return QDateTimeEdit::eventFilter(watched, event);
    const QEvent::Type type = event->type();
    const bool mouse = type == QEvent::MouseButtonPress || type == QEvent::MouseButtonRelease ||
                       type == QEvent::MouseButtonDblClick || type == QEvent::MouseMove;
    if (entry_ && mouse && lineEdit()->text() != entry_->shown)
        entry_.reset();
    if (entry_ && mouse) {
        auto *me = static_cast<QMouseEvent *>(event);
        if (type == QEvent::MouseMove)
            return me->buttons() & Qt::LeftButton;  // no drag selection while typing
        if (me->button() != Qt::LeftButton) {
            finishEntry();
            return QDateTimeEdit::eventFilter(watched, event);
        }
        if (type == QEvent::MouseButtonPress) {
            // A click on another part moves the typing there.
            Entry &e = *entry_;
            const int at = lineEdit()->cursorPositionAt(me->position().toPoint());
            int piece = 0;
            while (piece + 1 < e.starts.size() && e.starts[piece + 1] <= at)
                ++piece;
            if (!editable(pieces_[piece].part)) {
                const int after = nextPiece(piece, 1);
                piece = after >= 0 ? after : nextPiece(piece, -1);
            }
            if (piece >= 0 && piece != e.piece) {
                endPart(e);
                e.piece = piece;
            }
            showEntry();
        }
        return true;
    }
    // A click into the text selects the part under it, ready to be typed over (a drag keeps
    // the selection it made).
    if (type == QEvent::MouseButtonRelease && static_cast<QMouseEvent *>(event)->button() == Qt::LeftButton) {
        const bool handled = QDateTimeEdit::eventFilter(watched, event);
        if (!lineEdit()->hasSelectedText() && currentSectionIndex() >= 0)
            selectPart(currentSectionIndex());
        return handled;
    }
    return QDateTimeEdit::eventFilter(watched, event);
}

void TDateTimePicker::setDateTime(const QDateTime &dt)
{
    entry_.reset();
    byCode([&] { QDateTimeEdit::setDateTime(QDateTime(dt.date(), dt.time())); });
}

void TDateTimePicker::setDate(QDate d)
{
    entry_.reset();
    byCode([&] { QDateTimeEdit::setDateTime(QDateTime(d, time())); });
}

void TDateTimePicker::setTime(QTime t)
{
    entry_.reset();
    byCode([&] { QDateTimeEdit::setDateTime(QDateTime(date(), t)); });
}

void TDateTimePicker::setMinDate(QDate d)
{
    entry_.reset();
    byCode([&] { setMinimumDate(d); });
}

void TDateTimePicker::setMaxDate(QDate d)
{
    entry_.reset();
    byCode([&] { setMaximumDate(d); });
}

TMonthCalendar::TMonthCalendar(QWidget *parent, const QString &name)
    : QCalendarWidget(parent), Control(this, name, Click::ByControl, clWindow)
{
    connect(this, &QCalendarWidget::clicked, this, [this] { runClick(); });
    showOnShownParent();
}

}  // namespace ui
