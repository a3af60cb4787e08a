// Date and time pickers and the month calendar. Setting the date or time from code runs
// nothing; a change by the user (typing, the arrows, the drop-down calendar) runs OnChange.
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

private:
    void applyFormat();
    template <class F>
    void byCode(F f);
    TDateTimeKind kind_;
    TDTDateFormat format_ = dfShort;
    int code_ = 0;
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
