// The Calendar page's controls and where they sit. The grid follows the day markers' pixel
// rule: row r (1..6) of the day cells lies at 97 + 19 r, column c (0..6) at 297 + 32 c.
#include "calendar/calendar_internal.h"

#include "app/program_fonts.h"
#include "platform/platform.h"
#include "ui/buttons.h"
#include "ui/containers.h"
#include "ui/date_controls.h"
#include "ui/edits.h"
#include "ui/graphics.h"
#include "ui/menus.h"
#include "ui/page_control.h"
#include "ui/range_controls.h"
#include "ui/win_color.h"

#include <QPainter>

using namespace calpage;
using namespace ui::kit;

namespace {

constexpr int kGridLeft = 297;
constexpr int kColumnWidth = 32;
constexpr int kRowHeight = 19;
constexpr int kGridTop = 97;  // plus one row height for the first row

// Calendar day cells row by row: the first row's names, then Label210 .. Label244.
constexpr int kFirstRowNames[7] = {21, 84, 101, 104, 200, 201, 202};
constexpr int kHeaderNames[7] = {81, 251, 252, 253, 254, 255, 256};

// Mini-calendar day labels by column A..G, rows 1..6.
const char *const kMiniDayNames[2][7][6] = {{{"Label275", "L01", "Label529", "Label530", "Label531", "Label532"},
                                             {"Label533", "Label534", "Label535", "Label536", "Label537", "Label538"},
                                             {"Label540", "Label541", "Label542", "Label543", "Label544", "Label545"},
                                             {"Label546", "Label547", "Label548", "Label549", "Label550", "Label551"},
                                             {"Label552", "Label554", "Label555", "Label556", "Label557", "Label558"},
                                             {"Label559", "Label560", "Label561", "Label562", "Label563", "Label564"},
                                             {"Label566", "Label567", "Label568", "Label569", "Label570", "Label571"}},
                                            {{"Label585", "Label586", "Label587", "Label588", "Label589", "Label590"},
                                             {"Label591", "Label592", "Label593", "Label594", "Label595", "Label596"},
                                             {"Label597", "Label598", "Label599", "Label600", "Label601", "Label602"},
                                             {"Label603", "Label604", "Label605", "Label606", "Label607", "Label608"},
                                             {"Label609", "Label610", "Label611", "Label612", "Label613", "Label614"},
                                             {"Label615", "Label616", "Label617", "Label618", "Label619", "Label620"},
                                             {"Label621", "Label622", "Label623", "Label624", "Label625", "Label626"}}};
constexpr int kMiniFirstHeader[2] = {572, 627};
constexpr int kMiniFirstWeek[2] = {579, 634};
constexpr int kMiniTitle[2] = {553, 640};

const char *const kWeekdayNames[7] = {"Monday", "Tuesday", "Wednesday", "Thursday", "Friday", "Saturday", "Sunday"};
const char *const kMonthNames[12] = {"January", "February", "March",     "April",   "May",      "June",
                                     "July",    "August",   "September", "October", "November", "December"};

// The leap-year sign: a calendar leaf showing 29 (February's extra day).
QPixmap leapYearGlyph()
{
    QPixmap pm(21, 21);
    pm.fill(Qt::transparent);
    QPainter p(&pm);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(ui::winColor(ui::clNavy));
    p.setBrush(ui::winColor(ui::clWhite));
    p.drawRect(QRectF(1.5, 1.5, 18, 18));
    p.fillRect(QRectF(2, 2, 17, 5), ui::winColor(ui::clRed));
    QFont font = app::ProgramFont(QStringLiteral("Arial"));
    font.setPixelSize(10);
    font.setBold(true);
    p.setFont(font);
    p.drawText(QRectF(1, 7, 19, 12), Qt::AlignCenter, QStringLiteral("29"));
    return pm;
}

// The desk clock's sign: a small white clock face.
QPixmap deskClockGlyph()
{
    QPixmap pm(16, 16);
    pm.fill(Qt::transparent);
    QPainter p(&pm);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(ui::winColor(ui::clWhite), 1.2));
    p.setBrush(Qt::NoBrush);
    p.drawEllipse(QPointF(8, 8), 6.5, 6.5);
    p.drawLine(QPointF(8, 8), QPointF(8, 3.5));
    p.drawLine(QPointF(8, 8), QPointF(11, 9.5));
    return pm;
}

ui::TShape *marker(QWidget *parent, const char *name, int brush, int width, int height)
{
    auto *s = new ui::TShape(parent, QLatin1String(name));
    s->setShape(ui::stRoundRect);
    s->setBrushColor(brush);
    s->setPenColor(brush);
    s->setBounds(0, 200, width, height);
    return s;
}

}  // namespace

QPixmap calpage::SummerTimeGlyph()
{
    QPixmap pm(21, 21);
    pm.fill(Qt::transparent);
    QPainter p(&pm);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(ui::winColor(ui::clNavy), 1.2));
    p.setBrush(ui::winColor(ui::clWhite));
    p.drawEllipse(QPointF(9.5, 11.5), 8, 8);
    p.drawLine(QPointF(9.5, 11.5), QPointF(9.5, 6));
    p.drawLine(QPointF(9.5, 11.5), QPointF(13.5, 13.5));
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(255, 190, 0));
    p.drawEllipse(QPointF(17, 4), 3.5, 3.5);
    return pm;
}

void CalendarModule::BuildCalendarPage()
{
    TForm1 &f = form();
    ui::TTabSheet *cal = f.CalendarTabSheet;
    cal->OnMouseDown = Handler(f, &CalendarModule::CalendarTabSheetMouseDown);

    // Top status panel and the date bar with the sun line. The panel's lines are 11 pixels apart,
    // as the lines at the page's foot: the date and the day's figures, the home place (or the
    // real-time line), and a line of its own for the Sun's rise, transit, day length and set,
    // which is too long to share a line with the home place.
    Panel14 = new ui::TPanel(cal, QStringLiteral("Panel14"));
    Panel14->setBounds(0, 0, 568, 33);
    Panel14->setBevelOuter(ui::bvNone);
    Panel14->setColor(ui::clNavy);
    Label489 = FixedLabel(Panel14, QStringLiteral("Label489"), 4, 0, 215, 11, ui::taLeftJustify, 10);
    Label490 = FixedLabel(Panel14, QStringLiteral("Label490"), 222, 0, 344, 11, ui::taRightJustify, 10);
    Label492 = FixedLabel(Panel14, QStringLiteral("Label492"), 4, 11, 562, 11, ui::taLeftJustify, 10);
    Label493 = FixedLabel(Panel14, QStringLiteral("Label493"), 4, 22, 562, 11, ui::taRightJustify, 10);
    Label492->OnMouseDown = Handler(f, &CalendarModule::Label492MouseDown);
    for (ui::TLabel *l : {Label489, Label490, Label492, Label493})
        l->setFontColor(ui::clWhite);
    Panel3 = new ui::TPanel(cal, QStringLiteral("Panel3"));
    Panel3->setBounds(0, 34, 568, 18);
    Panel3->setBevelOuter(ui::bvNone);
    Panel3->setColor(ui::clNavy);
    Shape32 = MakeBand(Panel3, QStringLiteral("Shape32"), 0, 0, 568, 18);
    Label487 = FixedLabel(Panel3, QStringLiteral("Label487"), 4, 2, 562, 14, ui::taCenter);
    Label487->setFontColor(ui::clWhite);
    Label487->OnMouseDown = Handler(f, &CalendarModule::Label487MouseDown);
    Image3 = new ui::TImage(Panel3, QStringLiteral("Image3"));
    Image3->setBounds(550, 1, 16, 16);
    Image3->setPicture(deskClockGlyph());
    Image3->setHint(QStringLiteral("Desktop Clock"));
    Image3->setCursor(Qt::PointingHandCursor);
    Image3->OnClick = [&f](QObject *s) { f.Image3Click(s); };

    StarSignImage = new ui::TImage(cal, QStringLiteral("StarSignImage"));
    StarSignImage->setBounds(4, 54, 278, 196);
    StarSignImage->setStretch(true);
    StarSignImage->OnMouseDown = Handler(f, &CalendarModule::StarSignImageMouseDown);

    // The date controls above the grid.
    DateTimePicker1 = MakeDatePicker(cal, QStringLiteral("DateTimePicker1"), kGridLeft, 54, 140, 21, f.HomeNow(),
                                     Handler(f, &CalendarModule::DateTimePicker1Change));
    DateTimePicker1->setHint(QStringLiteral("Calendar Date Picker"));
    Image2 = new ui::TImage(cal, QStringLiteral("Image2"));
    Image2->setBounds(440, 54, 21, 21);
    Image2->setHint(QStringLiteral("Calendar Month Selector"));
    Image2->setPicture(MonthSelectorGlyph());
    Image2->setCursor(Qt::PointingHandCursor);
    Image2->OnMouseDown = Handler(f, &CalendarModule::Image2MouseDown);
    // Right of the up-downs: the leap-year sign (leap years only) and the summer-time sign
    // (while summer time is in force at home); the start-up and the tick show and hide them.
    // Most starts show neither, so each is drawn when it is first shown (the leap year's "29"
    // is the page's only text in its font).
    LeapImage = new ui::TImage(cal, QStringLiteral("LeapImage"));
    LeapImage->setBounds(516, 54, 21, 21);
    LeapImage->setHint(QStringLiteral("Leap Year"));
    LeapImage->setPictureSource([] { return leapYearGlyph().toImage(); });
    LeapImage->setVisible(false);
    f.DSTClockImage = new ui::TImage(cal, QStringLiteral("DSTClockImage"));
    f.DSTClockImage->setBounds(542, 54, 21, 21);
    f.DSTClockImage->setHint(QStringLiteral("Daylight Saving Time"));
    f.DSTClockImage->setPictureSource([] { return SummerTimeGlyph().toImage(); });
    f.DSTClockImage->setVisible(false);
    UpDown10 = MakeUpDown(cal, QStringLiteral("UpDown10"), QStringLiteral("Change Month"), 466, 0, 13,
                          Handler(f, &CalendarModule::UpDown10Click), Handler(f, &CalendarModule::UpDown10MouseDown));
    UpDown7 = MakeUpDown(cal, QStringLiteral("UpDown7"), QStringLiteral("Change Year"), 488, 1753, 2150,
                         Handler(f, &CalendarModule::UpDown7Click), Handler(f, &CalendarModule::UpDown7MouseDown));
    MakeStepButtons(cal,
                    {{&SpeedButton2, "SpeedButton2", "-M", Handler(f, &CalendarModule::SpeedButton2Click)},
                     {&DayLessButton, "DayLessButton", "-D", Handler(f, &CalendarModule::DayLessButtonClick)},
                     {&SpeedButton1, "SpeedButton1", "+D", Handler(f, &CalendarModule::SpeedButton1Click)},
                     {&SpeedButton13, "SpeedButton13", "+M", Handler(f, &CalendarModule::SpeedButton13Click)}},
                    kGridLeft, 77, 34, 19, 36);

    // The month grid: white field, header line, markers, cells, week numbers.
    Shape5 = new ui::TShape(cal, QStringLiteral("Shape5"));
    Shape5->setBounds(kGridLeft - 3, 97, 256, 135);
    Shape5->setPenColor(ui::clSilver);
    Shape5->OnMouseDown = Handler(f, &CalendarModule::Shape5MouseDown);
    Bevel8 = new ui::TBevel(cal, QStringLiteral("Bevel8"));
    Bevel8->setShape(ui::bsTopLine);
    Bevel8->setBounds(kGridLeft, 115, 7 * kColumnWidth + 24, 2);
    Bevel7 = new ui::TBevel(cal, QStringLiteral("Bevel7"));
    Bevel7->setShape(ui::bsLeftLine);
    Bevel7->setBounds(kGridLeft + 7 * kColumnWidth + 1, 113, 2, 117);
    Shape9 = marker(cal, "Shape9", calpage::kNavy, 31, 16);
    Shape10 = marker(cal, "Shape10", calpage::kYellow, 31, 16);
    Shape10->setVisible(false);
    for (int c = 0; c < 7; ++c) {
        auto *h = FixedLabel(cal, QStringLiteral("Label%1").arg(kHeaderNames[c]), kGridLeft + c * kColumnWidth, 99, 31,
                             15, ui::taRightJustify);
        h->setFont(GridFont(9, true));
        h->setFontColor(ui::clNavy);
        h->OnMouseDown = Handler(f, &CalendarModule::Label81MouseDown);
        CalHeaderLabels[std::size_t(c)] = h;
    }
    for (int cell = 0; cell < 42; ++cell) {
        const int row = cell / 7 + 1;
        const int column = cell % 7;
        const int number = cell < 7 ? kFirstRowNames[cell] : 203 + cell;
        auto *l = FixedLabel(cal, QStringLiteral("Label%1").arg(number), kGridLeft + column * kColumnWidth,
                             kGridTop + row * kRowHeight, 31, 16, ui::taRightJustify);
        l->setFont(GridFont(9));
        l->setColor(ui::clWhite);
        l->OnMouseDown = Handler(f, &CalendarModule::Label21MouseDown);
        l->OnDblClick = [&f](QObject *s) { f.Label21DblClick(s); };
        CalDayLabels[std::size_t(cell)] = l;
    }
    for (int row = 0; row < 6; ++row) {
        auto *w = FixedLabel(cal, QStringLiteral("Label%1").arg(245 + row), kGridLeft + 7 * kColumnWidth + 4,
                             kGridTop + (row + 1) * kRowHeight, 20, 16, ui::taRightJustify);
        w->setFont(GridFont(9));
        w->setFontColor(ui::clNavy);
        CalWeekLabels[std::size_t(row)] = w;
    }

    // The bottom band: the day's event, the next event and the two statistics lines (or the
    // quotation and its author). It reaches a row below the last line, so that the line's
    // descenders stay clear of its frame.
    Shape6 = MakeBand(cal, QStringLiteral("Shape6"), 0, 322, 568, 46);
    Label374 = FixedLabel(cal, QStringLiteral("Label374"), 4, 323, 562, 11, ui::taCenter, 10, true);
    Label279 = FixedLabel(cal, QStringLiteral("Label279"), 4, 334, 562, 11, ui::taCenter, 10);
    Label109 = FixedLabel(cal, QStringLiteral("Label109"), 4, 345, 562, 11, ui::taCenter, 10);
    Label102 = FixedLabel(cal, QStringLiteral("Label102"), 4, 356, 562, 11, ui::taCenter, 10);
    for (ui::TLabel *l : {Label374, Label279, Label109, Label102})
        l->setFontColor(ui::clWhite);
    // A click on either quotation line shows another quotation at random.
    for (ui::TLabel *l : {Label109, Label102})
        l->OnMouseDown = [&f](QObject *, ui::MouseButton, Qt::KeyboardModifiers, int, int) {
            f.SpeedButton81Click(f.SpeedButton81);
        };

    // The news of a newer version: a band under the picture's buttons, shown by the start-up
    // when the news file names one.
    Shape31 = MakeBand(cal, QStringLiteral("Shape31"), 4, 303, 278, 19);
    Shape31->setVisible(false);
    Label369 = FixedLabel(cal, QStringLiteral("Label369"), 6, 303, 274, 19, ui::taCenter, 8);
    Label369->setWordWrap(true);
    Label369->setFontColor(ui::clWhite);
    Label369->setVisible(false);

    // The month menu of Image2, Image5 and the Mini-View week numbers.
    MonthSelector = new ui::TPopupMenu(&f, QStringLiteral("MonthSelector"));
    using Click = void (CalendarModule::*)(QObject *);
    const Click clicks[12] = {
        &CalendarModule::January1Click, &CalendarModule::February1Click, &CalendarModule::March1Click,
        &CalendarModule::April1Click,   &CalendarModule::May1Click,      &CalendarModule::June1Click,
        &CalendarModule::July1Click,    &CalendarModule::August1Click,   &CalendarModule::September1Click,
        &CalendarModule::October1Click, &CalendarModule::November1Click, &CalendarModule::December1Click};
    for (int m = 0; m < 12; ++m) {
        auto *item = new ui::TMenuItem(MonthSelector, QLatin1String(kMonthNames[m]) + QStringLiteral("1"),
                                       QLatin1String(kMonthNames[m]));
        const Click click = clicks[m];
        item->OnClick = [&f, click](QObject *s) { (static_cast<CalendarModule &>(f).*click)(s); };
        MonthSelector->add(item);
        MonthSelectorItems[std::size_t(m)] = item;
    }

    BuildSidePanel();
    // "Home Location" beside the step buttons, and the drive panel its right button shows.
    f.BuildDrivePanel(cal);
}

namespace {

// Day j (0 Monday .. 6 Sunday) of the week diary: Monday to Friday in weekdays, 40 pixels
// apart, the weekend in weekend, 38 apart; a day's heading at top, its memo below it.
struct WeekDiaryRow {
    QWidget *host;
    int top, pitch;
};

WeekDiaryRow weekDiaryRow(int j, QWidget *weekdays, QWidget *weekend)
{
    const bool weekday = j < 5;
    const int pitch = weekday ? 40 : 38;
    return {weekday ? weekdays : weekend, 1 + (weekday ? j : j - 5) * pitch, pitch};
}

}  // namespace

void CalendarModule::BuildSidePanel()
{
    TForm1 &f = form();
    ui::TTabSheet *cal = f.CalendarTabSheet;
    Label3 = FixedLabel(cal, QStringLiteral("Label3"), 285, 232, 283, 13, ui::taCenter, 10);
    Label3->setTransparent(false);
    Label3->setColor(ui::clNavy);
    Label3->setFontColor(ui::clWhite);
    Label3->OnMouseDown = Handler(f, &CalendarModule::Label3MouseDown);

    // The side panel's buttons: the diary's save, then the four views (one of them down).
    SidePanelBar = new ui::TToolBar(cal, QStringLiteral("SidePanelBar"));
    SidePanelBar->setBounds(6, 258, 276, 50);
    SidePanelBar->setShowCaptions(true);
    SidePanelBar->setList(true);
    SidePanelBar->setWrapable(true);
    struct Tool {
        ui::TToolButton **button;
        const char *name, *caption;
        bool grouped;
        int image;  // in the main image list
    };
    const Tool tools[] = {{&ToolButton53, "ToolButton53", "Save", false, 89},
                          {&ToolButton55, "ToolButton55", "Diary", true, 6},
                          {&ToolButton56, "ToolButton56", "Moon Phases", true, 110},
                          {&ToolButton57, "ToolButton57", "Mini-Calendars", true, 17},
                          {&ToolButton58, "ToolButton58", "Weekly Diary", true, 82}};
    SidePanelBar->setImages(f.ImageList1);
    for (const Tool &t : tools) {
        auto *b = new ui::TToolButton(SidePanelBar, QLatin1String(t.name), QLatin1String(t.caption));
        b->setHint(QLatin1String(t.caption));
        b->setImageIndex(t.image);
        // Each button as wide as its caption: two rows hold the five.
        b->setAutoSize(true);
        if (t.grouped) {
            b->setStyle(ui::tbsCheck);
            b->setGroupIndex(1);
        }
        *t.button = b;
    }
    ToolButton53->setHint(QStringLiteral("Save Diary"));
    ToolButton53->OnClick = [&f](QObject *s) { f.ToolButton53Click(s); };
    ToolButton55->OnClick = [&f](QObject *s) { f.ToolButton55Click(s); };
    ToolButton56->OnClick = [&f](QObject *s) { f.ToolButton56Click(s); };
    ToolButton56->OnMouseDown = Handler(f, &CalendarModule::ToolButton56MouseDown);
    ToolButton57->OnClick = [&f](QObject *s) { f.ToolButton57Click(s); };
    ToolButton58->OnClick = [&f](QObject *s) { f.ToolButton58Click(s); };
    ToolButton57->OnMouseDown = Handler(f, &UtilitiesModule::ToolButton57MouseDown);
    ToolButton58->OnMouseDown = Handler(f, &UtilitiesModule::ToolButton58MouseDown);
    ToolButton56->setDown(true);
    SidePanelBar->arrange();

    // Moon-phase view, with the day diary on it.
    Panel19 = new ui::TPanel(cal, QStringLiteral("Panel19"));
    Panel19->setBounds(285, 246, 283, 76);
    Panel19->setBevelOuter(ui::bvLowered);
    Panel19->setColor(ui::clBlack);
    // The Moon now on the left with its illuminated percentage; the month's phases in five rows
    // beside it, their pictures made for the panel's black.
    Image1 = new ui::TImage(Panel19, QStringLiteral("Image1"));
    Image1->setBounds(4, 2, 58, 58);
    Image1->setStretch(true);
    Image1->OnMouseDown = Handler(f, &CalendarModule::Image1MouseDown);
    Label517 = FixedLabel(Panel19, QStringLiteral("Label517"), 2, 61, 62, 13, ui::taCenter, 10);
    Label517->setFontColor(ui::clWhite);
    for (int k = 0; k < 5; ++k) {
        const int top = 1 + 15 * k;
        auto *image = new ui::TImage(Panel19, QStringLiteral("Image%1").arg(16 + k));
        image->setBounds(70, top, 14, 14);
        image->setStretch(true);
        MoonPanelImages[std::size_t(k)] = image;
        auto *weekday =
            FixedLabel(Panel19, QStringLiteral("Label%1").arg(646 + k), 90, top, 30, 14, ui::taLeftJustify, 10);
        auto *date =
            FixedLabel(Panel19, QStringLiteral("Label%1").arg(652 + k), 122, top, 156, 14, ui::taLeftJustify, 10);
        for (ui::TLabel *l : {weekday, date})
            l->setFontColor(ui::clWhite);
        MoonPanelWeekdays[std::size_t(k)] = weekday;
        MoonPanelDates[std::size_t(k)] = date;
    }
    Panel30 = new ui::TPanel(Panel19, QStringLiteral("Panel30"));
    Panel30->setBounds(0, 0, 283, 76);
    Panel30->setBevelOuter(ui::bvNone);
    Panel30->setColor(ui::clBtnFace);
    Panel30->setVisible(false);
    Image6 = new ui::TImage(Panel30, QStringLiteral("Image6"));
    Image6->setBounds(0, 0, 283, 76);
    Image6->setStretch(true);
    QImage paper(1, 1, QImage::Format_RGB32);
    paper.fill(ui::winColor(ui::clCream));
    Image6->setPicture(paper);
    TextDiary = FixedLabel(Panel30, QStringLiteral("TextDiary"), 4, 0, 275, 12, ui::taLeftJustify, 11, true);
    Label347 = FixedLabel(Panel30, QStringLiteral("Label347"), 4, 12, 275, 12);

    // The two mini calendars: the first on Panel17 itself, the second on Panel18 inside it.
    Panel17 = new ui::TPanel(cal, QStringLiteral("Panel17"));
    Panel17->setBounds(285, 246, 283, 76);
    Panel17->setBevelOuter(ui::bvLowered);
    Panel17->setColor(ui::clWhite);
    Panel17->setVisible(false);
    Panel18 = new ui::TPanel(Panel17, QStringLiteral("Panel18"));
    Panel18->setBounds(142, 0, 141, 76);
    Panel18->setBevelOuter(ui::bvNone);
    Panel18->setColor(ui::clWhite);
    for (int k = 0; k < 2; ++k) {
        QWidget *host = k == 0 ? static_cast<QWidget *>(Panel17) : Panel18;
        MiniTitleLabels[std::size_t(k)] =
            FixedLabel(host, QStringLiteral("Label%1").arg(kMiniTitle[k]), 2, 1, 136, 10, ui::taCenter, 9, true);
        for (int c = 0; c < 7; ++c) {
            auto *h = FixedLabel(host, QStringLiteral("Label%1").arg(kMiniFirstHeader[k] + c), 4 + 17 * c, 11, 16, 10,
                                 ui::taRightJustify, 9, true);
            h->setFontColor(ui::clNavy);
            MiniHeaderLabels[std::size_t(k)][std::size_t(c)] = h;
        }
        for (int c = 0; c < 7; ++c)
            for (int r = 0; r < 6; ++r)
                MiniDayLabels[std::size_t(k)][std::size_t(r * 7 + c)] =
                    FixedLabel(host, QLatin1String(kMiniDayNames[k][c][r]), 4 + 17 * c, 21 + 9 * r, 16, 9,
                               ui::taRightJustify, 8, true);
        for (int r = 0; r < 6; ++r) {
            auto *w = FixedLabel(host, QStringLiteral("Label%1").arg(kMiniFirstWeek[k] + r), 123, 21 + 9 * r, 16, 9,
                                 ui::taRightJustify, 8, true);
            w->setFontColor(ui::clNavy);
            MiniWeekLabels[std::size_t(k)][std::size_t(r)] = w;
        }
    }

    // The week diary: Monday to Friday over the picture, Saturday and Sunday in the side panel;
    // the side panel's buttons stay within reach.
    Panel50 = new ui::TPanel(cal, QStringLiteral("Panel50"));
    Panel50->setBounds(0, 52, 285, 202);
    Panel50->setColor(ui::clBtnFace);
    Panel50->setVisible(false);
    Panel51 = new ui::TPanel(cal, QStringLiteral("Panel51"));
    Panel51->setBounds(285, 246, 283, 76);
    Panel51->setColor(ui::clBtnFace);
    Panel51->setVisible(false);
    for (int j = 0; j < 7; ++j) {
        const WeekDiaryRow row = weekDiaryRow(j, Panel50, Panel51);
        WeekDiaryHeadings[std::size_t(j)] =
            FixedLabel(row.host, QStringLiteral("Text") + QLatin1String(kWeekdayNames[j]), 4, row.top, 275, 12,
                       ui::taLeftJustify, 11, true);
    }
}

// The memos are hidden until a diary view shows and cost much to make: they are made then, or
// when a handler first reads or sets them, never at the start.
void CalendarModule::MakeDiaryMemos()
{
    if (Memo4)
        return;
    Memo4 = new ui::TMemo(Panel30, QStringLiteral("Memo4"));
    Memo4->setBounds(2, 25, 279, 49);
    Memo4->setWordWrap(true);
    Memo4->setColor(ui::clWindow);
    // The plain memo lies under the page's paper; the transparent one on top takes the typing.
    Memo4->lower();
    TransMemo2 = new ui::TMemo(Panel30, QStringLiteral("TransMemo2"));
    TransMemo2->setBounds(2, 25, 279, 49);
    TransMemo2->setWordWrap(true);
    TransMemo2->setTransparent(true);
    for (int j = 0; j < 7; ++j) {
        const WeekDiaryRow row = weekDiaryRow(j, Panel50, Panel51);
        auto *memo = new ui::TMemo(row.host, QStringLiteral("Memo%1").arg(5 + j));
        memo->setBounds(2, row.top + 12, 279, row.pitch - 14);
        memo->setWordWrap(true);
        memo->setColor(ui::clWindow);
        WeekDiaryMemos[std::size_t(j)] = memo;
    }
    LimitDiaryMemos();
}
