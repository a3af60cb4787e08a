#include "calendar/calendar_internal.h"

#include "platform/platform.h"
#include "ui/buttons.h"
#include "ui/date_controls.h"
#include "ui/graphics.h"
#include "ui/win_color.h"
#include "ui/range_controls.h"

TForm1 &CalendarModule::form() { return static_cast<TForm1 &>(*this); }
const TForm1 &CalendarModule::form() const { return static_cast<const TForm1 &>(*this); }

namespace calpage {

astronomy::ObserverPlace HomeObserver(const TForm1 &f)
{
    astronomy::ObserverPlace place;
    place.Latitude = f.Home.HomeLatitude;
    place.Longitude = f.Home.HomeLongitude;
    place.TimeZone = f.Home.HomeTimeZone;
    place.DstMode = f.HomeDstMode;
    place.DstStart = f.Home.HomeDstStart;
    place.DstEnd = f.Home.HomeDstEnd;
    place.DstInForceNow = f.Home.DstInForceNow != 0;
    return place;
}

QFont GridFont(int points, bool bold)
{
    QFont font(QStringLiteral("VL Fixed Font 8"));
    font.setPointSize(points);
    font.setBold(bold);
    return font;
}

ui::TLabel *FixedLabel(QWidget *parent, const QString &name, int left, int top, int width, int height,
                       ui::TAlignment alignment, int pixelSize, bool bold)
{
    auto *label = new ui::TLabel(parent, name);
    label->setAutoSize(false);
    label->setTransparent(true);
    label->setShowAccelChar(false);
    label->setAlignment(alignment);
    QFont font = label->font();
    font.setPixelSize(pixelSize);
    font.setBold(bold);
    label->setFont(font);
    label->setBounds(left, top, width, height);
    return label;
}

ui::TShape *MakeBand(QWidget *parent, const QString &name, int left, int top, int width, int height)
{
    auto *band = new ui::TShape(parent, name);
    band->setBounds(left, top, width, height);
    band->setBrushColor(ui::clNavy);
    band->setPenColor(ui::clNavy);
    return band;
}

void MakeStepButtons(TForm1 &f, QWidget *parent, std::initializer_list<StepButton> buttons, int left, int top,
                     int width, int height, int pitch)
{
    for (const StepButton &s : buttons) {
        auto *b = new ui::TSpeedButton(parent, QLatin1String(s.name), QLatin1String(s.caption));
        b->setBounds(left, top, width, height);
        const auto click = s.click;
        b->OnClick = [&f, click](QObject *sender) { (static_cast<CalendarModule &>(f).*click)(sender); };
        *s.button = b;
        left += pitch;
    }
}

ui::TUpDown *MakeUpDown(TForm1 &f, QWidget *parent, const QString &name, const QString &hint, int left, int min,
                        int max, void (CalendarModule::*click)(QObject *, ui::UpDownButton),
                        void (CalendarModule::*mouseDown)(QObject *, ui::MouseButton, Qt::KeyboardModifiers, int,
                                                          int))
{
    auto *u = new ui::TUpDown(parent, name);
    u->setBounds(left, 54, 17, 21);
    u->setHint(hint);
    u->setMin(min);
    u->setMax(max);
    u->setThousands(false);
    u->OnClick = [&f, click](QObject *s, ui::UpDownButton b) { (static_cast<CalendarModule &>(f).*click)(s, b); };
    u->OnMouseDown = MouseHandler(f, mouseDown);
    return u;
}

ui::TDateTimePicker *MakeDatePicker(TForm1 &f, QWidget *parent, const QString &name, int left, int top, int width,
                                    int height, void (CalendarModule::*change)(QObject *))
{
    auto *p = new ui::TDateTimePicker(parent, name);
    p->setBounds(left, top, width, height);
    p->setMinDate(QDate(1753, 1, 1));
    p->setMaxDate(QDate(2150, 12, 31));
    p->setDisplayFormat(QStringLiteral("dd MMMM yyyy"));
    p->setDateTime(f.Platform().clock->now());
    p->OnChange = [&f, change](QObject *s) { (static_cast<CalendarModule &>(f).*change)(s); };
    return p;
}

}  // namespace calpage

void CalendarModule::BuildCalendarModulePages()
{
    BuildCalendarPage();
    BuildSidePanel();
    BuildMiniViewPage();
}
