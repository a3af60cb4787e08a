#include "worldtime/desk_clock_form.h"

#include "app/program_fonts.h"
#include "base/file_set.h"
#include "base/ini_file.h"
#include "base/text_helpers.h"
#include "platform/box_owner.h"
#include "platform/platform.h"
#include "ui/buttons.h"
#include "ui/containers.h"
#include "ui/edits.h"
#include "ui/graphics.h"
#include "ui/label.h"
#include "ui/lists.h"
#include "ui/range_controls.h"
#include "ui/timer.h"
#include "ui/win_color.h"
#include "ui/window_placement.h"

#include <QApplication>
#include <QCloseEvent>
#include <QFontDatabase>
#include <QFontInfo>
#include <QFontMetrics>
#include <QMouseEvent>
#include <QPainter>
#include <QWindow>

using namespace worldtime;

namespace {

constexpr int kClockPanelWidth = 78, kClockPanelHeight = 26;
// The expand and collapse pictures.
constexpr int kArrowSize = 10;
// The settings panel sits under the tallest clock ("Large", 49 pixels).
constexpr int kPanel2Top = 49;
// The expanded window's width, and the width of the clock's frame in the "Medium" and "Large"
// modes there: from its left at 12 to the window's last column, so that its right edge is drawn.
constexpr int kExpandedWidth = 244;
constexpr int kWideFrameWidth = kExpandedWidth - 12;
// The date lines' letters, and the least the city names of the world clocks shrink to.
constexpr int kDateLinePixels = 11, kSmallestCityPixels = 8;
// The "Date/Time" mode's long date label, and the frame round it, as laid out for a date that
// fits them.
constexpr int kLongDateWidth = 157, kLongDateFrameLeft = 38, kLongDateFrameWidth = 170;

// The layout of the clock's frame and texts in the modes that show them, by mode.
struct ModeRow {
    int shapeLeft, shapeHeight, shapeWidth, label1Left, label1Width, dateLeft, imageLeft, imageTop, weekday;
};
const ModeRow kModeRows[] = {
    {27, 28, 192, -3, 255, 29, 208, 16, 174},                             // "Small"
    {12, 42, kWideFrameWidth, 13, 238, 14, 233, 30, 214},                 // "Medium"
    {12, 49, kWideFrameWidth, 12, 238, 14, 233, 37, 214},                 // "Large"
    {kLongDateFrameLeft, 28, kLongDateFrameWidth, 0, 0, 42, 196, 16, 0},  // "Date/Time"
};

// The expand and collapse pictures: a small arrow down and up on the clock's colour.
QImage ArrowPicture(bool down)
{
    QImage image(kArrowSize, kArrowSize, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(200, 200, 200));
    const QPolygonF arrow = down ? QPolygonF({QPointF(1, 2), QPointF(9, 2), QPointF(5, 8)})
                                 : QPolygonF({QPointF(1, 8), QPointF(9, 8), QPointF(5, 2)});
    p.drawPolygon(arrow);
    return image;
}

ui::TLabel *ClockLabel(QWidget *parent, const QString &name, int pixelSize)
{
    auto *label = new ui::TLabel(parent, name);
    label->setAutoSize(false);
    label->setTransparent(true);
    label->setFont(QFont(QStringLiteral("VL Fixed Font 8"), -1));
    QFont f = label->font();
    f.setPixelSize(pixelSize);
    label->setFont(f);
    return label;
}

// A label's letters in the pixel size given.
void setPixelSize(ui::TLabel *label, int pixels)
{
    QFont f = label->font();
    if (f.pixelSize() == pixels)
        return;
    f.setPixelSize(pixels);
    label->setFont(f);
}

// A world clock's city name in the largest size, down to the smallest, at which it fits its
// panel whole; a name too long even then ends in "...".
void fitCityName(ui::TLabel *label)
{
    QFont f = label->font();
    for (int pixels = 10; pixels >= kSmallestCityPixels; --pixels) {
        f.setPixelSize(pixels);
        if (QFontMetrics(f).horizontalAdvance(label->Caption()) + 2 <= label->Width())
            break;
    }
    label->setFont(f);
}

ui::TRadioButton *Radio(QWidget *parent, const char *name, const char *caption, int left, int top, int width)
{
    auto *b = new ui::TRadioButton(parent, QLatin1String(name), QLatin1String(caption));
    b->setBounds(left, top, width, 15);
    return b;
}

ui::TButton *Button(QWidget *parent, const char *name, const char *caption, int left, int top, int width, int height)
{
    auto *b = new ui::TButton(parent, QLatin1String(name), QLatin1String(caption));
    b->setBounds(left, top, width, height);
    return b;
}

}  // namespace

TForm6::TForm6(QWidget *owner, platform::Platform &platform, const QString &appDir, int &holidaySlot, Links links)
    : QWidget(owner, Qt::Tool | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint), platform_(platform),
      appDir_(appDir), holidaySlot_(holidaySlot), links_(std::move(links))
{
    using namespace ui;
    setObjectName(QStringLiteral("Form6"));
    setWindowTitle(QStringLiteral("Desktop Clock"));
    // Placed by its own layouts: beside the calendar when expanded, by its position code when
    // compact.
    ui::KeepOwnPlace(this);
    setFont(app::ProgramFont(QStringLiteral("MS Sans Serif"), 8));

    Panel1 = new TPanel(this, QStringLiteral("Panel1"));
    Panel1->setBevelOuter(bvNone);
    Shape1 = new TShape(this->Panel1, QStringLiteral("Shape1"));
    Shape1->setBrushStyle(bsClear);
    Shape1->setPenColor(clGray);
    Label1 = ClockLabel(Panel1, QStringLiteral("Label1"), 43);
    Label1->setAlignment(taCenter);
    Label1->setLayout(tlCenter);
    Label1->setFont(app::ProgramFont(QStringLiteral("PlazaDReg")));
    QFont digits = Label1->font();
    digits.setPixelSize(43);
    Label1->setFont(digits);
    Label3 = ClockLabel(Panel1, QStringLiteral("Label3"), kDateLinePixels);
    Label4 = ClockLabel(Panel1, QStringLiteral("Label4"), kDateLinePixels);
    Label22 = ClockLabel(Panel1, QStringLiteral("Label22"), kDateLinePixels);
    Label22->setAlignment(taRightJustify);
    Label22->setFontColor(clWhite);
    Image1 = new TImage(Panel1, QStringLiteral("Image1"));
    Image1->setPicture(ArrowPicture(true));
    Image1->setBounds(208, 16, kArrowSize, kArrowSize);
    Image1->setCursor(Qt::PointingHandCursor);
    Image1->setHint(QStringLiteral("Settings"));
    Image2 = new TImage(Panel1, QStringLiteral("Image2"));
    Image2->setPicture(ArrowPicture(false));
    Image2->setBounds(2, 2, kArrowSize, kArrowSize);
    Image2->setCursor(Qt::PointingHandCursor);
    Image2->setHint(QStringLiteral("Minimize"));
    for (int n = 1; n <= 8; ++n) {
        auto *panel = new TPanel(Panel1, QStringLiteral("Panel%1").arg(n + 2));
        panel->setBounds(0, 0, kClockPanelWidth, kClockPanelHeight);
        panel->setBevelOuter(bvNone);
        panel->setVisible(false);
        ClockPanels[n] = panel;
        ClockCityLabels[n] = ClockLabel(panel, QStringLiteral("Label%1").arg(2 * n + 3), 10);
        ClockTimeLabels[n] = ClockLabel(panel, QStringLiteral("Label%1").arg(2 * n + 4), 10);
        ClockCityLabels[n]->setBounds(0, 1, kClockPanelWidth, 12);
        ClockTimeLabels[n]->setBounds(0, 13, kClockPanelWidth, 12);
        ClockCityLabels[n]->setAlignment(taCenter);
        ClockTimeLabels[n]->setAlignment(taCenter);
        // A city name wider than its panel ends in "..." rather than losing both ends.
        ClockCityLabels[n]->setEllipsisPosition(epEndEllipsis);
        ClockTimeLabels[n]->setEllipsisPosition(epEndEllipsis);
    }

    // The settings panel.
    Panel2 = new TPanel(Panel1, QStringLiteral("Panel2"));
    Panel2->setBevelOuter(bvNone);
    Panel2->setColor(clBtnFace);
    Panel2->setBounds(0, kPanel2Top, kExpandedWidth, 138);
    RadioButton1 = Radio(Panel2, "RadioButton1", "Date/Time", 4, 2, 80);
    RadioButton4 = Radio(Panel2, "RadioButton4", "Small", 86, 2, 72);
    RadioButton5 = Radio(Panel2, "RadioButton5", "Medium", 160, 2, 80);
    RadioButton6 = Radio(Panel2, "RadioButton6", "Large", 4, 17, 80);
    RadioButton2 = Radio(Panel2, "RadioButton2", "2 Clocks", 86, 17, 72);
    RadioButton3 = Radio(Panel2, "RadioButton3", "8 Clocks", 160, 17, 80);
    CheckBox2 = new TCheckBox(Panel2, QStringLiteral("CheckBox2"), QStringLiteral("On Top?"));
    CheckBox2->setBounds(4, 33, 80, 15);
    CheckBox1 = new TCheckBox(Panel2, QStringLiteral("CheckBox1"), QStringLiteral("Opened?"));
    CheckBox1->setBounds(86, 33, 72, 15);
    Label2 = new TLabel(Panel2, QStringLiteral("Label2"));
    Label2->setAutoSize(false);
    Label2->setBounds(160, 34, 82, 13);
    ToolBar1 = new TToolBar(Panel2, QStringLiteral("ToolBar1"));
    ToolBar1->setBounds(4, 50, 163, 22);
    ToolBar1->setButtonWidth(23);
    ToolBar1->setButtonHeight(22);
    ToolBar1->setFlat(true);
    ToolBar1->setImages(links_.images);
    static const char *const hints[] = {"Top Left",    "Top Right",    "Top Centre",    "Bottom Centre",
                                        "Bottom Left", "Bottom Right", "Saved Position"};
    for (int code = 0; code < 7; ++code) {
        auto *b = new TToolButton(ToolBar1, QStringLiteral("ToolButton%1").arg(code + 1));
        b->setGroupIndex(1);
        b->setGrouped(true);
        b->setImageIndex(74 + code);
        b->setHint(QLatin1String(hints[code]));
        b->Tag = code;
        b->OnClick = [this](QObject *s) { PositionButtonClick(s); };
        PositionButtons[std::size_t(code)] = b;
    }
    ToolBar1->arrange();
    Button7 = Button(Panel2, "Button7", "Foreground", 170, 50, 70, 22);
    dxfFontNameComboBox1 = new TComboBox(Panel2, QStringLiteral("dxfFontNameComboBox1"));
    dxfFontNameComboBox1->setBounds(4, 74, 118, 21);
    fontFamilies_ = QFontDatabase::families();
    fillFontChooser();
    dxfFontNameComboBox1->setHint(QStringLiteral("Clock Font"));
    // Each name is shown in its own face; a line parts the recently chosen fonts from the rest.
    setOwnerDraw(dxfFontNameComboBox1, [this](QObject *, QPainter &canvas, int index, const QRect &rect,
                                              bool selected) {
        canvas.fillRect(rect, selected ? palette().highlight() : palette().base());
        canvas.setPen(selected ? palette().highlightedText().color() : palette().text().color());
        QFont face(dxfFontNameComboBox1->Item(index));
        face.setPixelSize(12);
        canvas.setFont(face);
        canvas.drawText(rect.adjusted(3, 0, 0, 0), Qt::AlignVCenter | Qt::AlignLeft, dxfFontNameComboBox1->Item(index));
        if (index == RecentFonts.size() - 1) {
            canvas.setPen(palette().mid().color());
            canvas.drawLine(rect.bottomLeft(), rect.bottomRight());
        }
    });
    MaskEdit2 = new TMaskEdit(Panel2, QStringLiteral("MaskEdit2"), QStringLiteral("8"));
    MaskEdit2->setBounds(124, 74, 44, 21);
    UpDown2 = new TUpDown(Panel2, QStringLiteral("UpDown2"));
    UpDown2->setMin(8);
    UpDown2->setMax(36);
    UpDown2->setAssociate(MaskEdit2);
    UpDown2->setPosition(8);
    UpDown2->setHint(QStringLiteral("Font Size"));
    Button8 = Button(Panel2, "Button8", "Background", 170, 74, 70, 22);
    Label21 = new TLabel(Panel2, QStringLiteral("Label21"), QStringLiteral("Holiday Location ..."));
    Label21->setAutoSize(false);
    Label21->setBounds(4, 100, 96, 14);
    HolidayComboBox = new TComboBox(Panel2, QStringLiteral("HolidayComboBox"));
    HolidayComboBox->setBounds(100, 97, 140, 20);
    Button4 = Button(Panel2, "Button4", "Minimize", 4, 118, 76, 19);
    Button6 = Button(Panel2, "Button6", "Save", 84, 118, 76, 19);
    Button5 = Button(Panel2, "Button5", "Close", 164, 118, 76, 19);
    Timer1 = new TTimer(this, QStringLiteral("Timer1"));

    // Handlers.
    for (TRadioButton *r : {RadioButton1, RadioButton2, RadioButton3, RadioButton4, RadioButton5, RadioButton6})
        r->OnClick = [this](QObject *s) { ModeClick(s); };
    CheckBox1->OnClick = [this](QObject *s) { CheckBox1Click(s); };
    CheckBox2->OnClick = [this](QObject *s) { CheckBox2Click(s); };
    Image1->OnClick = [this](QObject *s) { Image1Click(s); };
    Image2->OnClick = [this](QObject *s) { Image2Click(s); };
    Button4->OnClick = [this](QObject *s) { Button4Click(s); };
    Button5->OnClick = [this](QObject *s) { Button5Click(s); };
    Button6->OnClick = [this](QObject *s) { Button6Click(s); };
    Button7->OnClick = [this](QObject *s) { Button7Click(s); };
    Button8->OnClick = [this](QObject *s) { Button8Click(s); };
    HolidayComboBox->OnChange = [this](QObject *s) { HolidayComboBoxChange(s); };
    dxfFontNameComboBox1->OnChange = [this](QObject *s) { dxfFontNameComboBox1Change(s); };
    MaskEdit2->OnChange = [this](QObject *s) { MaskEdit2Change(s); };
    ui::WhenTypingEnds(MaskEdit2, [this](QObject *s) { MaskEdit2Exit(s); });
    Timer1->OnTimer = [this](QObject *s) { Timer1Timer(s); };
    auto drag = [this](QObject *s, MouseButton b, Qt::KeyboardModifiers m, int x, int y) {
        DragMouseDown(s, b, m, x, y);
    };
    // The clock moves by whatever part of it the user takes hold of: its frame, the world clocks,
    // the settings panel's own texts and empty space, and (below) the background and the clock's
    // texts, which pass a press on to the background.
    for (Control *c : std::initializer_list<Control *>{Panel2, Shape1, Label2, Label21})
        c->OnMouseDown = drag;
    for (int n = 1; n <= 8; ++n)
        ClockPanels[n]->OnMouseDown = ClockCityLabels[n]->OnMouseDown = ClockTimeLabels[n]->OnMouseDown = drag;
    Panel1->OnMouseDown = [this](QObject *s, MouseButton b, Qt::KeyboardModifiers m, int x, int y) {
        Panel1MouseDown(s, b, m, x, y);
    };
    Label1->OnMouseDown = [this](QObject *s, MouseButton b, Qt::KeyboardModifiers m, int x, int y) {
        Label1MouseDown(s, b, m, x, y);
    };
    Label1->OnMouseUp = [this](QObject *s, MouseButton b, Qt::KeyboardModifiers m, int x, int y) {
        Label1MouseUp(s, b, m, x, y);
    };
    Label1->OnMouseMove = [this](QObject *s, Qt::KeyboardModifiers m, int x, int y) { TrackMouseMove(s, m, x, y); };
    Shape1->OnMouseMove = Label1->OnMouseMove;
    for (Control *c : std::initializer_list<Control *>{Label3, Label4, Label22})
        c->OnMouseDown = Panel1->OnMouseDown;

    // FormCreate. (The screen saver is never held back for the clock: it has no hook here.)
    DeskClockFirstLayout = true;
    DeskClockExpanded = true;
    const QDate today = now().date();
    WeekdayShift = WeekdayLabelShift(SundayFirstWeekday(today.dayOfWeek()));
    Label22->setCaption(QString());
    setClient(237, 170);
    Panel1->setBounds(0, 0, 237, 174);

    base::IniFile ini;
    ini.load(appDir_ + QStringLiteral("VLCLOCK.INI"));
    Settings = ReadDeskClockSettings(ini);
    const worldtime::DeskClockSettings read = Settings;
    if (TRadioButton *mode = ModeButton(read.ClockSize))
        mode->setChecked(true);
    CheckBox2->setChecked(read.OnTop);
    Settings.OnTop = read.OnTop;
    MaskEdit2->setText(QString::number(qBound(8, read.FontSize, 36)));
    UpDown2->setPosition(qBound(8, read.FontSize, 36));
    // The time takes the size the box shows, also when the box already showed it (a size of 8,
    // or none saved): the box never tells another size than the clock's.
    MaskEdit2Change(MaskEdit2);
    Settings.FontSize = read.FontSize;
    if (read.PositionCode >= 0)
        PositionButtons[std::size_t(read.PositionCode)]->setDown(true);
    // The saved font is the one used last: it heads the recent fonts.
    const int font = dxfFontNameComboBox1->findText(read.FontName, Qt::MatchFixedString);
    if (font >= 0) {
        RecentFonts = RecentFontsAfterChoice(RecentFonts, dxfFontNameComboBox1->Item(font));
        fillFontChooser();
    }
    dxfFontNameComboBox1->setItemIndex(font >= 0 ? 0 : -1);

    if (read.ClockSize == dcDateTime) {
        Label3->setCaption(longDateText());
        Label4->setCaption(timeText(links_.use24HourClock && links_.use24HourClock()));
    } else {
        Label3->setCaption(DeskClockMonthAbbrev(today.month()));
        Label4->setCaption(QString::number(today.day()));
    }
    Label1->setCaption(timeText(links_.hour24Checked && links_.hour24Checked()));
    CheckBox1->setChecked(read.OpenedAtStart);
    Settings.OpenedAtStart = read.OpenedAtStart;
    if (!read.FontName.isEmpty()) {
        QFont f = Label1->font();
        f.setFamily(read.FontName);
        Label1->setFont(f);
    }
    Panel1->setColor(read.BackgroundColour);
    applyForeground(read.ForegroundColour);
    Panel1->setHeight(169);
    Panel2->setHeight(113);

    if (links_.favouriteNames)
        HolidayComboBox->setItems(links_.favouriteNames());
    HolidayComboBox->setItemIndex(holidaySlot_ >= 1 && holidaySlot_ <= HolidayComboBox->Count() ? holidaySlot_ - 1
                                                                                                : -1);
    UpdateMyClocks();
}

ui::TRadioButton *TForm6::ModeButton(int mode) const
{
    switch (mode) {
    case dcSmall: return RadioButton4;
    case dcMedium: return RadioButton5;
    case dcLarge: return RadioButton6;
    case dcDateTime: return RadioButton1;
    case dcTwoClocks: return RadioButton2;
    case dcEightClocks: return RadioButton3;
    default: return nullptr;
    }
}

void TForm6::setClient(int width, int height) { setFixedSize(width, height); }

void TForm6::setTopmost(bool on) { platform::SetWindowFlagInPlace(this, Qt::WindowStaysOnTopHint, on); }

void TForm6::applyForeground(int colour)
{
    for (ui::TLabel *l : {Label1, Label3, Label4, Label22})
        l->setFontColor(colour);
}

QDateTime TForm6::now() const { return links_.now ? links_.now() : platform_.clock->now(); }

QString TForm6::timeText(bool use24Hour) const
{
    const QTime t = now().time();
    return t.toString(use24Hour ? QStringLiteral("hh:mm:ss") : QStringLiteral("h:mm:ss ap"));
}

QString TForm6::longDateText() const
{
    const QDate d = now().date();
    return base::LongDayNameMonFirst(d.dayOfWeek() - 1) + QStringLiteral(", ") + QString::number(d.day()) +
           QLatin1Char(' ') + base::LongMonthName(d.month()) + QLatin1Char(' ') + QString::number(d.year());
}

int TForm6::taskbarHeight() const
{
    const platform::Screen &s = *platform_.screen;
    static const PanelEdge edges[] = {PanelEdge::Unknown, PanelEdge::Bottom, PanelEdge::Top, PanelEdge::Left,
                                      PanelEdge::Right};
    return TaskbarRect(s.geometry(), s.availableGeometry(), edges[int(s.taskbarEdge())]).height();
}

// The weekday's name ends at most 24 pixels right of where the layout puts the label; where the
// clock's frame, or the window's edge where no frame is drawn, leaves less room than the name
// needs, the label moves left until the name shows whole inside it, a pixel clear of the edge.
void TForm6::placeWeekday(int left)
{
    const int needed = QFontMetrics(Label22->font()).horizontalAdvance(Label22->Caption().trimmed());
    // A borderless window's edge is no frame to write up to: the name keeps a pixel clear of it.
    int right = width() - 1;
    if (Shape1->isVisibleTo(this))
        right = qMin(right, Shape1->Left() + Shape1->Width() - 2);  // a pixel clear of its line
    if (right - left < needed)
        left = right - needed;
    Label22->setLeft(left);
    Label22->setWidth(qMax(needed, qMin(24, right - left)));
}

namespace {

// The widest time either hour format writes in the font given: every digit the widest one, and
// the wider of "am" and "pm".
int WidestTime(const QFontMetrics &fm)
{
    QChar digit = QLatin1Char('0');
    for (char c = '1'; c <= '9'; ++c)
        if (fm.horizontalAdvance(QLatin1Char(c)) > fm.horizontalAdvance(digit))
            digit = QLatin1Char(c);
    const QString digits =
        QString(2, digit) + QLatin1Char(':') + QString(2, digit) + QLatin1Char(':') + QString(2, digit);
    int widest = 0;
    for (const char *ending : {"", " am", " pm"}) {
        const QString time = digits + QLatin1String(ending);
        widest = qMax(widest, qMax(fm.horizontalAdvance(time), fm.boundingRect(time).right() + 1));
    }
    return widest;
}

}  // namespace

// The time in the size and the face chosen may need more room than the mode's layout gives it:
// the clock then grows, as the "Date/Time" mode grows with its long date. Taller, the frame (or
// the strip) grows and the lines in it keep to its middle; wider, the weekday, the arrow and the
// frame's right edge move right by as much as the time lacks. The time stands clear of the date
// and the weekday by a word space, inside the frame (or a pixel inside the borderless strip's
// edge). Answers whether the clock grew.
bool TForm6::fitTime()
{
    if (!Label1->isVisibleTo(this))
        return false;
    const bool framed = Shape1->isVisibleTo(this);
    auto inner = [&] { return (framed ? Shape1->geometry() : rect()).adjusted(1, 1, -1, -1); };
    const QFontMetrics fm(Label1->font());
    const int lineHeight = fm.height();
    const int taller = lineHeight - inner().height();
    if (taller > 0)
        growTaller(taller);
    // The time's line centred in its label, else in the frame's inside.
    const QRect room = inner();
    const int lineTop = Label1->Top() + (Label1->Height() - lineHeight) / 2;
    if (lineTop < room.top() || lineTop + lineHeight > room.bottom() + 1) {
        Label1->setTop(room.top());
        Label1->setHeight(room.height());
    }

    // What stands beside the time: the date's lines on its left, the weekday and the arrow on
    // its right.
    const int gap = (QFontInfo(Label3->font()).pixelSize() + 3) / 4 + 1;
    int left = room.left(), right = room.right() + 1;
    if (Label3->isVisibleTo(this)) {
        const QFontMetrics date(Label3->font());
        int widest = 0;
        for (int month = 1; month <= 12; ++month)
            widest = qMax(widest, date.horizontalAdvance(DeskClockMonthAbbrev(month)));
        for (int day : {10, 20, 30})
            widest = qMax(widest, date.horizontalAdvance(QString::number(day)));
        left = qMax(left, Label3->Left() + widest + gap);
    }
    if (Label22->isVisibleTo(this) && !Label22->Caption().trimmed().isEmpty())
        right = qMin(right, Label22->Left() + Label22->Width() -
                                QFontMetrics(Label22->font()).horizontalAdvance(Label22->Caption().trimmed()) - gap);
    if (Image1->isVisibleTo(this))
        right = qMin(right, Image1->Left() - gap);
    const int wider = WidestTime(fm) - (right - left);
    if (wider > 0) {
        growWider(wider);
        right += wider;
    }
    const int textWidth = WidestTime(fm);
    const int textLeft = Label1->Left() + (Label1->Width() - textWidth) / 2;
    if (textLeft < left || textLeft + textWidth > right) {
        Label1->setLeft(left);
        Label1->setWidth(right - left);
    }
    return taller > 0 || wider > 0;
}

void TForm6::growTaller(int by)
{
    Label1->setHeight(Label1->Height() + by);
    Image1->setTop(Image1->Top() + by);
    if (Shape1->isVisibleTo(this)) {
        Shape1->setHeight(Shape1->Height() + by);
        placeDateLines(Shape1->Height(), 13);
        // The settings panel under the frame.
        const int below = qMax(kPanel2Top, Shape1->Top() + Shape1->Height());
        if (Panel2->isVisibleTo(this) && Panel2->Top() != below) {
            setClient(width(), height() + below - Panel2->Top());
            Panel2->setTop(below);
        }
    } else {
        setClient(width(), height() + by);
        placeDateLines(height(), 13);
    }
    Panel1->setHeight(qMax(Panel1->Height(), height() + 1));
}

void TForm6::growWider(int by)
{
    setClient(width() + by, height());
    Panel1->setWidth(Panel1->Width() + by);
    if (Panel2->isVisibleTo(this))
        Panel2->setWidth(width());
    if (Shape1->isVisibleTo(this))
        Shape1->setWidth(Shape1->Width() + by);
    Image1->setLeft(Image1->Left() + by);
    Label22->setLeft(Label22->Left() + by);
}

// The time's font or size changed: the clock laid out again as it is shown, growing or shrinking
// with its time, where it is (a compact strip where its position puts it).
void TForm6::relayout()
{
    const int mode = checkedMode();
    if (!isVisible() || mode < dcSmall || mode > dcLarge)
        return;
    applyMode(mode);
    if (!DeskClockExpanded) {
        layOutCompact();
        placeCompact();
        return;
    }
    layOutExpanded();
    // Grown, it stays on the screen.
    const QRect screen = platform_.screen->availableGeometry();
    if (!screen.contains(frameGeometry()))
        place(ui::KeptInside(pos(), frameGeometry().size(), screen));
}

// ---- The tick ------------------------------------------------------------------------------

void TForm6::Timer1Timer(QObject *)
{
    UpdateMyClocks();
    const QDateTime now = this->now();
    Label1->setCaption(timeText(links_.hour24Checked && links_.hour24Checked()));
    if (ModeButton(dcDateTime)->Checked()) {
        Label3->setCaption(longDateText());
        Label4->setCaption(timeText(links_.use24HourClock && links_.use24HourClock()));
    } else {
        const int weekday = SundayFirstWeekday(now.date().dayOfWeek());
        Label3->setCaption(DeskClockMonthAbbrev(now.date().month()));
        Label4->setCaption(QString::number(now.date().day()));
        Label22->setCaption(DeskClockDayAbbrev(weekday));
        WeekdayShift = WeekdayLabelShift(weekday);
        if (!DeskClockExpanded)
            placeWeekday(Image1->Left() + WeekdayShift - 5);
        else
            placeWeekday(Label22->Left());
        // A longer weekday, or one placed further left, may need room the time had.
        if (fitTime() && !DeskClockExpanded) {
            Image1->setHeight(height() - Image1->Top());
            placeCompact();
        }
    }
    if (CheckBox2->Checked() && height() < 100)
        setTopmost(true);
    setToolTip(longDateText());
    if (links_.everySecond)
        links_.everySecond();
    if (Settings.PositionCode == 3 && !DeskClockExpanded)
        place(QPoint(x(), platform_.screen->geometry().height() - height()));
}

void TForm6::UpdateMyClocks()
{
    if (!links_.clockRow)
        return;
    auto show = [this](int panel, int slot) {
        if (slot < 1 || slot > 8)
            return;
        const ClockRow row = links_.clockRow(slot);
        ClockCityLabels[panel]->setCaption(row.City);
        fitCityName(ClockCityLabels[panel]);
        ClockTimeLabels[panel]->setCaption(row.Time);
        ClockPanels[panel]->setColor(row.BandColour);
        ClockCityLabels[panel]->setFontColor(row.TextColour);
        ClockTimeLabels[panel]->setFontColor(row.TextColour);
    };
    if (ModeButton(dcEightClocks)->Checked()) {
        for (int n = 1; n <= 8; ++n)
            show(n, n);
    } else {
        show(1, links_.homeSlot ? links_.homeSlot() : 1);
        show(2, HolidayComboBox->ItemIndex() + 1);
    }
}

// ---- Modes ---------------------------------------------------------------------------------

void TForm6::placeClockRows(int height)
{
    // The clock's lines sit in the middle of its frame.
    Shape1->setTop(0);
    Shape1->setHeight(height);
    Label1->setTop(-1);
    Label1->setHeight(height + 2);
    placeDateLines(height, 13);
    Label22->setWidth(24);
}

// The two date lines in the middle of a strip of the height given, each at most lineHeight
// high, in the largest size up to their own whose lines fit that: a 24-pixel strip has two lines
// of 12. The weekday stands on the month's line, clear of the expand picture under it.
void TForm6::placeDateLines(int height, int lineHeight)
{
    const int line = qMin(lineHeight, height / 2);
    int pixels = kDateLinePixels;
    QFont f = Label3->font();
    for (f.setPixelSize(pixels); pixels > 1 && QFontMetrics(f).height() > line; f.setPixelSize(--pixels)) {}
    const int top = (height - 2 * line) / 2;
    for (ui::TLabel *l : {Label3, Label4, Label22}) {
        setPixelSize(l, pixels);
        l->setHeight(line);
    }
    Label3->setTop(top);
    Label22->setTop(top);
    Label4->setTop(top + line);
}

// The long date's label as wide as the widest date needs (its font's names are wider than the
// designed 157 pixels allow), the frame round it and the expand picture in it widened by as
// much, half of it to each side of where the layout puts them.
void TForm6::spreadLongDate(int frameLeft, int labelsLeft, int imageLeft)
{
    const int extra = longDateWidth() - kLongDateWidth;
    Shape1->setLeft(frameLeft - extra / 2);
    Shape1->setWidth(kLongDateFrameWidth + extra);
    for (ui::TLabel *l : {Label3, Label4}) {
        l->setLeft(labelsLeft - extra / 2);
        l->setWidth(kLongDateWidth + extra);
    }
    Image1->setLeft(imageLeft + extra - extra / 2);
}

int TForm6::longDateWidth() const
{
    // The widest of the names, with the widest day and year numbers (the digits are as wide as
    // one another in the clock's fonts): the label fits every date, not only today's.
    const QFontMetrics fm(Label3->font());
    int weekday = 0, month = 0;
    for (int d = 0; d < 7; ++d)
        weekday = qMax(weekday, fm.horizontalAdvance(base::LongDayNameMonFirst(d)));
    for (int m = 1; m <= 12; ++m)
        month = qMax(month, fm.horizontalAdvance(base::LongMonthName(m)));
    const int numbers = fm.horizontalAdvance(QStringLiteral(", 30  2026"));
    return qMax(kLongDateWidth, weekday + month + numbers + 2);
}

void TForm6::applyMode(int mode)
{
    const bool sizes = mode == dcSmall || mode == dcMedium || mode == dcLarge;
    const bool clocks = mode == dcTwoClocks || mode == dcEightClocks;
    Label22->setVisible(sizes);
    HolidayComboBox->setEnabled(mode == dcTwoClocks);
    Label1->setVisible(sizes);
    for (ui::Control *c : std::initializer_list<ui::Control *>{Label3, Label4, Shape1})
        c->asWidget()->setVisible(!clocks);
    for (int n = 1; n <= 8; ++n)
        ClockPanels[n]->setVisible(clocks && n <= 2);
    if (clocks) {
        ClockPanels[1]->setBounds(44, 0, kClockPanelWidth, kClockPanelHeight);
        ClockPanels[2]->setBounds(122, 0, kClockPanelWidth, kClockPanelHeight);
        Image1->setLeft(234);
        // Where the mode before left it, but above the settings panel (a frame grown with a large
        // time may have taken it lower).
        Image1->setTop(qMin(Image1->Top(), kModeRows[dcLarge].imageTop));
        Settings.ClockSize = mode;
        return;
    }
    for (ui::TLabel *l : {Label3, Label4}) {
        l->setAlignment(sizes ? ui::taLeftJustify : ui::taCenter);
        l->setWidth(sizes ? 24 : kLongDateWidth);
    }
    const ModeRow &r = kModeRows[mode];
    placeClockRows(r.shapeHeight);
    Shape1->setLeft(r.shapeLeft);
    Shape1->setWidth(r.shapeWidth);
    if (sizes) {
        Label1->setLeft(r.label1Left);
        Label1->setWidth(r.label1Width);
    }
    Label3->setLeft(r.dateLeft);
    Label4->setLeft(r.dateLeft);
    Image1->setLeft(r.imageLeft);
    Image1->setTop(r.imageTop);
    if (sizes)
        placeWeekday(Label3->Left() + WeekdayShift + r.weekday);
    else
        spreadLongDate(r.shapeLeft, r.dateLeft, r.imageLeft);
    if (mode == dcDateTime) {
        Label3->setCaption(longDateText());
        Label4->setCaption(timeText(links_.use24HourClock && links_.use24HourClock()));
    } else {
        const QDate today = now().date();
        Label3->setCaption(DeskClockMonthAbbrev(today.month()));
        Label4->setCaption(QString::number(today.day()));
    }
    Settings.ClockSize = mode;
}

void TForm6::ModeClick(QObject *Sender)
{
    for (int mode = dcSmall; mode <= dcEightClocks; ++mode)
        if (ModeButton(mode) == Sender && ModeButton(mode)->Checked()) {
            applyMode(mode);
            // The expanded window of its own size again, to grow from as far as the new mode's
            // time needs.
            if (DeskClockExpanded && !DeskClockFirstLayout)
                sizeExpanded();
            fitTime();
            UpdateMyClocks();
        }
}

void TForm6::Image1Click(QObject *)
{
    layOutExpanded();
    // Beside the calendar where the work area has room, so that it covers neither.
    const QWidget *owner = parentWidget();
    place(ui::BesideOf(ui::ExpectedFrame(this, owner), owner && owner->isVisible() ? owner->frameGeometry() : QRect(),
                       platform_.screen->availableGeometry()));
    Moving = false;
    setTopmost(false);
}

int TForm6::checkedMode() const
{
    for (int m = dcSmall; m <= dcEightClocks; ++m)
        if (ModeButton(m)->Checked())
            return m;
    return -1;
}

void TForm6::sizeExpanded()
{
    setClient(kExpandedWidth, 187);
    Panel1->setBounds(0, 0, 247, 190);
    Panel2->setBounds(0, kPanel2Top, kExpandedWidth, 138);
}

void TForm6::layOutExpanded()
{
    DeskClockExpanded = true;
    Image1->setHeight(kArrowSize);
    Image1->setCenter(false);
    Shape1->setVisible(true);
    Image2->setVisible(true);
    Image2->setLeft(2);
    sizeExpanded();
    Panel2->setVisible(true);
    Label1->setWidth(213);

    const int mode = checkedMode();
    // The frame of the mode's height, the lines in its middle in their own size, the arrow at its
    // foot: as the mode lays them out, whatever the strip or a larger time made of them.
    if (mode >= dcSmall && mode <= dcDateTime) {
        placeClockRows(kModeRows[mode].shapeHeight);
        Image1->setTop(kModeRows[mode].imageTop);
    }
    switch (mode) {
    case dcDateTime: spreadLongDate(kLongDateFrameLeft, 40, 196); break;
    case dcSmall:
        Shape1->setLeft(25);
        Shape1->setWidth(197);
        Image1->setLeft(211);
        Label3->setLeft(27);
        Label4->setLeft(27);
        Label1->setBounds(-5, -1, 262, Label1->Height());
        break;
    case dcTwoClocks:
    case dcEightClocks:
        ClockPanels[1]->setBounds(44, 0, kClockPanelWidth, kClockPanelHeight);
        ClockPanels[2]->setBounds(122, 0, kClockPanelWidth, kClockPanelHeight);
        ClockPanels[1]->setVisible(true);
        ClockPanels[2]->setVisible(true);
        Label1->setVisible(false);
        Label3->setVisible(false);
        Label4->setVisible(false);
        Shape1->setVisible(false);
        Image1->setLeft(234);
        for (int n = 3; n <= 8; ++n)
            ClockPanels[n]->setVisible(false);
        break;
    case dcMedium:
        Shape1->setLeft(12);
        Shape1->setWidth(kWideFrameWidth);
        Image1->setLeft(233);
        Label1->setWidth(234);
        break;
    case dcLarge:
        Shape1->setWidth(kWideFrameWidth);
        Image1->setLeft(233);
        Image1->setTop(37);
        Label1->setWidth(233);
        break;
    default:
        Shape1->setWidth(221);
        Image1->setLeft(Panel1->Width() - 13);
        Label3->setLeft(14);
        Label4->setLeft(14);
        break;
    }
    if (mode == dcMedium || mode == dcLarge) {
        Label1->setLeft(13);
        Label3->setLeft(14);
        Label4->setLeft(14);
    }
    if (DeskClockFirstLayout) {
        placeWeekday(Image1->Left() + 6);
        DeskClockFirstLayout = false;
    } else if (mode == dcSmall) {
        placeWeekday(Label3->Left() + WeekdayShift + 179);
    } else if (mode == dcMedium || mode == dcLarge) {
        placeWeekday(Label3->Left() + WeekdayShift + 228);
    }
    fitTime();
}

void TForm6::Image2Click(QObject *)
{
    layOutCompact();
    placeCompact();
    WeekdayShift = 0;
}

void TForm6::layOutCompact()
{
    DeskClockExpanded = false;
    Shape1->setVisible(false);
    Image2->setVisible(false);
    Panel2->setVisible(false);
    Image1->setLeft(Shape1->Width() - 8);
    Image1->setTop(3);
    Label3->setLeft(2);
    Label4->setLeft(2);

    const int mode = checkedMode();
    const int strip = CompactStripHeight(taskbarHeight());
    switch (mode) {
    case dcLarge:
    case dcMedium:
        setClient(233, mode == dcLarge ? 49 : 42);
        Panel1->setBounds(0, 0, 234, height() + 1);
        Image1->setLeft(223);
        Image1->setTop(mode == dcLarge ? 37 : 30);
        Label1->setBounds(0, -1, 238, height() + 2);
        placeWeekday(Label3->Left() + WeekdayShift + 216);
        break;
    case dcSmall:
        setClient(195, strip);
        Label1->setBounds(3, -2, 194, strip + 2);
        Panel1->setBounds(0, 0, 196, strip + 1);
        Shape1->setWidth(197);
        Image1->setLeft(185);
        Image1->setTop(16);
        placeWeekday(Panel1->Width() + WeekdayShift - 16);
        break;
    case dcDateTime: {
        // As wide as the long date needs, in the size the strip's lines take.
        placeDateLines(strip, 13);
        const int extra = longDateWidth() - kLongDateWidth;
        setClient(172 + extra, strip);
        Label1->setWidth(154);
        Panel1->setBounds(0, 0, 173 + extra, strip + 1);
        Image1->setLeft(kLongDateFrameWidth - 8 + extra);
        for (ui::TLabel *l : {Label3, Label4}) {
            l->setLeft(7);
            l->setWidth(kLongDateWidth + extra);
        }
        break;
    }
    case dcEightClocks:
        setClient(636, kClockPanelHeight);
        Panel1->setBounds(0, 0, 637, kClockPanelHeight + 1);
        for (int n = 1; n <= 8; ++n) {
            ClockPanels[n]->setBounds((n - 1) * kClockPanelWidth, 0, kClockPanelWidth, kClockPanelHeight);
            ClockPanels[n]->setVisible(true);
        }
        Image1->setLeft(626);
        break;
    case dcTwoClocks:
        setClient(168, kClockPanelHeight);
        Panel1->setBounds(0, 0, 169, kClockPanelHeight + 1);
        ClockPanels[1]->setBounds(0, 0, kClockPanelWidth, kClockPanelHeight);
        ClockPanels[2]->setBounds(kClockPanelWidth, 0, kClockPanelWidth, kClockPanelHeight);
        Image1->setLeft(158);
        break;
    default: break;
    }
    if (mode == dcSmall || mode == dcDateTime) {
        // The date lines keep to the middle of the lower strip, the weekday to the month's line.
        placeDateLines(strip, 13);
        Image1->setTop(qMin(16, strip - 10));
    }
    fitTime();
    // The small picture's target goes on to the strip's foot, and in the strips of world clocks,
    // where nothing else stands at the strip's end, takes the end's whole height with the
    // picture in its middle: a press a few pixels off the picture expands the clock rather than
    // moving the window.
    if (mode == dcTwoClocks || mode == dcEightClocks) {
        Image1->setTop(0);
        Image1->setCenter(true);
    }
    Image1->setHeight(height() - Image1->Top());
}

void TForm6::placeCompact()
{
    int code = -1;
    for (int c = 0; c < 7; ++c)
        if (PositionButtons[std::size_t(c)]->Down())
            code = c;
    const QRect screen = platform_.screen->geometry();
    if (const std::optional<QPoint> at =
            DeskClockPlace(code, width(), height(), screen.width(), screen.height(),
                           platform_.screen->taskbarAutoHide(), QPoint(Settings.PosX, Settings.PosY)))
        place(reachable(*at));
}

// A place remembered on a larger screen, or on a screen since made smaller, may leave the clock
// where the user cannot see the time or reach the arrow that opens its settings: the clock then
// comes inside the screen, the least way, as desktop programs bring back a window saved off the
// screen. The place remembered stays as it was, for the larger screen, until the clock is moved.
QPoint TForm6::reachable(QPoint at) const
{
    QRect needed = Image1->isVisibleTo(this) ? QRect(Image1->mapTo(this, QPoint(0, 0)), Image1->size()) : QRect();
    auto addText = [&](ui::TLabel *label) {
        if (!label->isVisibleTo(this) || label->Caption().isEmpty())
            return;
        const QRect inside = label->contentsRect();
        const QRect text = QFontMetrics(label->font()).boundingRect(inside, int(label->alignment()), label->text());
        needed |= QRect(label->mapTo(this, (text & inside).topLeft()), (text & inside).size());
    };
    // The time: in large digits, or on the long date's second line ("Date/Time"), or in the
    // world clocks.
    if (Label1->isVisibleTo(this))
        addText(Label1);
    else
        addText(Label4);
    for (int n = 1; n <= 8; ++n)
        addText(ClockTimeLabels[n]);
    const QRect screen = platform_.screen->geometry();
    return needed.isEmpty() || screen.contains(needed.translated(at)) ? at : ui::KeptInside(at, size(), screen);
}

void TForm6::Button4Click(QObject *Sender) { Image2Click(Sender); }

void TForm6::Button5Click(QObject *) { close(); }

void TForm6::closeEvent(QCloseEvent *e)
{
    e->ignore();
    endMiddleDrag();
    movedByDesktop_ = false;
    hide();
    if (links_.closed)
        links_.closed();
}

// ---- Settings ------------------------------------------------------------------------------

void TForm6::CheckBox1Click(QObject *) { Settings.OpenedAtStart = CheckBox1->Checked(); }

void TForm6::CheckBox2Click(QObject *) { Settings.OnTop = CheckBox2->Checked(); }

void TForm6::PositionButtonClick(QObject *Sender)
{
    if (auto *b = qobject_cast<ui::TToolButton *>(Sender))
        Settings.PositionCode = b->Tag;
}

void TForm6::HolidayComboBoxChange(QObject *)
{
    holidaySlot_ = HolidayComboBox->ItemIndex() + 1;
    UpdateMyClocks();
}

void TForm6::dxfFontNameComboBox1Change(QObject *)
{
    const QString chosen = dxfFontNameComboBox1->Text();
    QFont f = Label1->font();
    f.setFamily(chosen);
    Label1->setFont(f);
    Settings.FontName = QFontInfo(Label1->font()).family();
    RecentFonts = RecentFontsAfterChoice(RecentFonts, chosen);
    fillFontChooser();
    dxfFontNameComboBox1->setItemIndex(chosen.isEmpty() ? -1 : 0);
    relayout();
}

void TForm6::fillFontChooser() { dxfFontNameComboBox1->setItems(RecentFonts + fontFamilies_); }

void TForm6::MaskEdit2Change(QObject *)
{
    bool ok = false;
    const int size = MaskEdit2->Text().toInt(&ok);
    if (!ok || size < 8 || size > 36)
        return;
    QFont f = Label1->font();
    f.setPointSize(size);
    Label1->setFont(f);
    Settings.FontSize = size;
    relayout();
}

// A number typed out of range is held to 8..36, as the arrows hold it, and a text that is no
// number gives way to the size in use: the box shows the size the clock has.
void TForm6::MaskEdit2Exit(QObject *)
{
    bool ok = false;
    const int typed = MaskEdit2->Text().trimmed().toInt(&ok);
    const QString used = QString::number(qBound(8, ok ? typed : Settings.FontSize, 36));
    if (MaskEdit2->Text() != used)
        MaskEdit2->setText(used);
}

void TForm6::Button7Click(QObject *)
{
    int colour = Label1->FontColor();
    if (!platform_.dialogs->chooseColour(colour))
        return;
    applyForeground(colour);
    Settings.ForegroundColour = colour;
}

void TForm6::Button8Click(QObject *)
{
    int colour = Panel1->Color();
    if (!platform_.dialogs->chooseColour(colour))
        return;
    Panel1->setColor(colour);
    Settings.BackgroundColour = colour;
}

void TForm6::reportWriteFailure(const QString &error)
{
    platform_.dialogs->messageBox(platform::MsgKind::Error, QStringLiteral("Desktop Clock"), error, platform::BtnOk);
}

void TForm6::Button6Click(QObject *)
{
    // The clock's settings and its holiday place are saved together: both or neither.
    base::FileSet set;
    set.editIni(appDir_ + QStringLiteral("VLCLOCK.INI"),
                [&](base::IniFile &clock) { WriteDeskClockSettings(clock, Settings); });
    set.editIni(appDir_ + QStringLiteral("VL2004.INI"), [&](base::IniFile &location) {
        location.writeInteger(QStringLiteral("Location"), QStringLiteral("Holiday: "), holidaySlot_);
    });
    if (!set.commit())
        reportWriteFailure(set.failures().join(QLatin1Char('\r')));
}

// ---- Dragging and colours by the mouse -----------------------------------------------------

// The left button hands the move to the window system. Its move waits for the left button to go
// up, so any other button would start one that ends only at the next click or Escape, holding
// the keyboard meanwhile: the middle button moves the window here, for as long as it is held,
// and the right button (which opens a colour dialog) moves nothing. Wherever a drag leaves the
// clock is the place it remembers.
void TForm6::startDrag(QObject *Sender, ui::MouseButton button, int x, int y)
{
    // A new press ends what the last drag left to follow.
    movedByDesktop_ = false;
    if (button == ui::mbLeft) {
        // The window manager's moves may come after the button's release, which it hands back at
        // the start of its move.
        ui::MoveWhileLeftHeld(this, [this](bool moved) { movedByDesktop_ = moved; });
        return;
    }
    auto *pressed = qobject_cast<QWidget *>(Sender);
    if (button != ui::mbMiddle || !pressed)
        return;
    if (!middleGrip_)
        qApp->installEventFilter(this);
    middleGrip_ = pressed->mapToGlobal(QPoint(x, y)) - pos();
}

void TForm6::endMiddleDrag()
{
    if (!middleGrip_)
        return;
    middleGrip_.reset();
    qApp->removeEventFilter(this);
}

bool TForm6::eventFilter(QObject *watched, QEvent *event)
{
    // The drag follows the pointer while the middle button is down, and ends where it goes up
    // (the last step of the pointer may come with the release alone), or where it was when the
    // button was let go while something else had the mouse.
    if (middleGrip_ && (event->type() == QEvent::MouseMove || event->type() == QEvent::MouseButtonRelease)) {
        const auto *mouse = static_cast<QMouseEvent *>(event);
        const bool released = event->type() == QEvent::MouseButtonRelease && mouse->button() == Qt::MiddleButton;
        if (event->type() == QEvent::MouseMove ? bool(mouse->buttons() & Qt::MiddleButton) : released)
            move(mouse->globalPosition().toPoint() - *middleGrip_);
        if (!(mouse->buttons() & Qt::MiddleButton))
            endMiddleDrag();
    }
    return QWidget::eventFilter(watched, event);
}

void TForm6::rememberPlace()
{
    Settings.PosX = x();
    Settings.PosY = y();
    Label2->setCaption(QStringLiteral("X:") + QString::number(x()) + QStringLiteral(", ") + QStringLiteral("Y:") +
                       QString::number(y()));
}

void TForm6::DragMouseDown(QObject *Sender, ui::MouseButton Button, Qt::KeyboardModifiers, int X, int Y)
{
    startDrag(Sender, Button, X, Y);
}

void TForm6::Panel1MouseDown(QObject *Sender, ui::MouseButton Button, Qt::KeyboardModifiers, int X, int Y)
{
    startDrag(Sender, Button, X, Y);
    if (Button != ui::mbRight)
        return;
    int colour = Panel1->Color();
    if (platform_.dialogs->chooseColour(colour))
        Panel1->setColor(colour);
}

void TForm6::Label1MouseDown(QObject *Sender, ui::MouseButton Button, Qt::KeyboardModifiers, int X, int Y)
{
    Moving = true;
    if (Button == ui::mbLeft || Button == ui::mbMiddle) {
        startDrag(Sender, Button, X, Y);
        return;
    }
    movedByDesktop_ = false;
    int colour = Label1->FontColor();
    const bool chosen = platform_.dialogs->chooseColour(colour);
    // The dialog took the release of the press that opened it, which the time never sees.
    Moving = false;
    if (chosen)
        applyForeground(colour);
}

void TForm6::Label1MouseUp(QObject *, ui::MouseButton, Qt::KeyboardModifiers, int, int) { Moving = false; }

void TForm6::TrackMouseMove(QObject *, Qt::KeyboardModifiers, int, int)
{
    if (Moving)
        rememberPlace();
}

void TForm6::moveEvent(QMoveEvent *e)
{
    QWidget::moveEvent(e);
    // The desktop moves the window itself during a drag, without mouse moves over the clock,
    // and may do so only after the button is up; the middle button's drag moves it here.
    if (!placing_ && (Moving || movedByDesktop_ || middleGrip_))
        rememberPlace();
}

void TForm6::place(QPoint at)
{
    // The clock's own layouts are no drag.
    movedByDesktop_ = false;
    placing_ = true;
    move(at);
    placing_ = false;
}
