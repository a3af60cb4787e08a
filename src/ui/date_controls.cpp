#include "ui/date_controls.h"

#include "ui/win_color.h"

#include <QLocale>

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
}

void TDateTimePicker::setDateTime(const QDateTime &dt)
{
    byCode([&] { QDateTimeEdit::setDateTime(dt); });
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
