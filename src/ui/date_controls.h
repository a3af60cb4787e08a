// Date and time pickers and the month calendar. Setting the date or time from code runs
// nothing; a change by the user runs OnChange once per finished value: each arrow step, wheel
// step and drop-down calendar choice at once, a typed date when it is finished.
//
// Typing works as in a desktop date field. A click on a part of the picker's text (day, month,
// year, hour ...) selects that part; digits fill it, two for a day, month, hour, minute or
// second and four for a year (a separator such as "/" or the Right key ends a part early); a
// month's name or its first letters choose the month; a filled part passes the typing on to the
// next. What is typed is only shown until the date is finished: by filling its last part, by
// Return, Tab or leaving the field. Then OnChange runs once if the date changed. A value no
// date can have ("99" for a day, the 31st of a 30-day month, a year out of range, a year not
// typed whole) never becomes the date: an impossible part returns to its old value at once, and
// a finished entry that is no date leaves the old date in place. Escape drops the entry.
#pragma once

#include "ui/control.h"

#include <QCalendarWidget>
#include <QDateTimeEdit>

#include <optional>

namespace ui {

enum TDateTimeKind { dtkDate, dtkTime };
enum TDTDateFormat { dfShort, dfLong };

class TDateTimePicker : public QDateTimeEdit, public Control {
    Q_OBJECT
public:
    TDateTimePicker(QWidget *parent, const QString &name, TDateTimeKind kind = dtkDate);
    TNotifyEvent OnChange;

    TDateTimeKind Kind() const { return kind_; }
    void setKind(TDateTimeKind k);
    TDTDateFormat DateFormat() const { return format_; }
    void setDateFormat(TDTDateFormat f);

    QDateTime DateTime() const { return dateTime(); }
    // Shows the reading's own date and time: a reading of the home's clock stays the home's
    // date, not the computer's.
    void setDateTime(const QDateTime &dt);
    // The date part; setting it keeps the time part, and the other way round.
    QDate Date() const { return date(); }
    void setDate(QDate d);
    QTime Time() const { return time(); }
    void setTime(QTime t);
    QDate MinDate() const { return minimumDate(); }
    void setMinDate(QDate d);
    QDate MaxDate() const { return maximumDate(); }
    void setMaxDate(QDate d);

    // The text the picker shows for a value (its display format).
    QString textFor(const QDateTime &dt) const { return textFromDateTime(dt); }
    // The text field the user types into (what a typed entry goes through).
    QLineEdit *editor() const { return lineEdit(); }

    void pressTakenAway() override;

protected:
    void keyPressEvent(QKeyEvent *event) override;
    bool event(QEvent *event) override;
    bool focusNextPrevChild(bool next) override;
    void focusOutEvent(QFocusEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
#if QT_CONFIG(wheelevent)
    void wheelEvent(QWheelEvent *event) override;
#endif
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    // One piece of the display format: a part of the date or time, or the text between parts.
    enum class Part {
        Text,
        Day,
        Weekday,
        Month,
        MonthName,
        Year,
        ShortYear,
        Hour24,
        Hour12,
        Minute,
        Second,
        Fraction,
        AmPm,
        Other
    };
    struct Piece {
        Part part;
        QString text;  // the format's letters, or the text shown between parts
    };
    // A date being typed: the value shown while the typing lasts, and the part typed into.
    struct Entry {
        int year = 0, month = 0, day = 0, hour = 0, minute = 0, second = 0, msec = 0;
        bool dayTyped = false;  // the day was typed, not kept from the old date
        int piece = -1;         // the part being typed into (index into pieces_)
        QString keys;           // what was typed into that part so far
        int before = 0;         // that part's value before its keys
        QString shown;          // the editor's text while typing
        QList<int> starts;      // where each piece begins in it
    };
    void applyFormat();
    template <class F>
    void byCode(F f);
    bool readFormat();
    static Section sectionKind(Part p);
    static bool editable(Part p);
    static Entry entryOf(const QDateTime &dt);
    QString render(Entry &e) const;
    static int valueOf(const Entry &e, Part p);
    static void setValueOf(Entry &e, Part p, int v);
    int nextPiece(int piece, int step) const;
    int pieceAt(int section) const;
    int sectionOf(int piece) const;
    bool endPart(Entry &e) const;
    bool takeKey(QKeyEvent *event);
    void typeDigit(QChar c);
    void typeLetter(QChar c);
    void passOn();
    void showEntry();
    void showValue(int section);
    void finishEntry();
    void dropEntry();
    void selectPart(int index);
    TDateTimeKind kind_;
    TDTDateFormat format_ = dfShort;
    int code_ = 0;
    QString formatRead_;  // the display format pieces_ were read from
    QList<Piece> pieces_;
    std::optional<Entry> entry_;
};

// A month calendar. Setting the date from code runs nothing; a day clicked by the user runs
// OnClick.
class TMonthCalendar : public QCalendarWidget, public Control {
    Q_OBJECT
public:
    TMonthCalendar(QWidget *parent, const QString &name);
    QDate Date() const { return selectedDate(); }
    void setDate(QDate d) { setSelectedDate(d); }
};

}  // namespace ui
