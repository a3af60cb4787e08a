// Date and time pickers and the month calendar. Setting the date or time from code runs
// nothing; a change by the user (typing, the arrows, the drop-down calendar) runs OnChange.
// A click on a part of the picker's text (day, month, year, hour ...) selects that part; typed
// digits then fill it as a desktop date field does: "1" "5" in the day makes the 15th, a value
// past the part's end (the 31st in February) is held to it, and a filled part passes the
// typing on to the next one.
#pragma once

#include "ui/control.h"

#include <QCalendarWidget>
#include <QDateTimeEdit>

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

protected:
    void keyPressEvent(QKeyEvent *event) override;
    void focusOutEvent(QFocusEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    // What a part of the display format holds, in the order of the picker's sections.
    enum class Part { Day, Weekday, Month, Year, Hour24, Hour12, Minute, Second, Other };
    void applyFormat();
    template <class F>
    void byCode(F f);
    bool typeDigit(int digit);
    void selectPart(int index);
    TDateTimeKind kind_;
    TDTDateFormat format_ = dfShort;
    int code_ = 0;
    QList<Part> parts_;  // empty when the format's parts cannot be matched to the sections
    QString typed_;      // the digits typed into the current part so far
    int typedPart_ = -1;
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
