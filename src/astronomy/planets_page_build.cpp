// The Planets page's controls and where they sit. The page picture (384 x 384) holds the eight
// planets in two columns (left x <= 92, right 285..383, rows from y = 9, 103, 199 and 293, 80
// high); each planet's name and four result lines stand to the right of its picture. The
// heading, the home line and the date and time pickers form a band along the top, so the
// picture is shown at 342 x 342 below it (the page is 374 high) and a click is scaled back.
#include "app/form1.h"
#include "astronomy/core/u_astronomy.h"
#include "platform/platform.h"
#include "ui/buttons.h"
#include "ui/date_controls.h"
#include "ui/graphics.h"
#include "ui/label.h"
#include "ui/page_control.h"
#include "ui/page_kit.h"
#include "ui/win_color.h"

#include <QLinearGradient>
#include <QPainter>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <vector>

using namespace ui::kit;

namespace {

constexpr int kBandHeight = 32;  // the heading band above the picture
constexpr int kPictureSide = 342;
constexpr int kPictureTop = kBandHeight;
// Where the picture's rows (y = 9, 103, 199, 293) and columns fall once scaled.
constexpr int kRowTops[4] = {8, 92, 177, 261};
constexpr int kColumnTextLeft[2] = {85, 345};  // the lines beside each column of pictures
constexpr int kPlanetsLineHeight = 13;

// The star field behind the whole page: the picture's own night sky, continued past its right
// edge, with no star under the lines of the right column (a star by a short word of white text
// would leave it hard to read).
QImage starBackdrop(QSize size)
{
    std::vector<QRect> texts;
    for (const int rowTop : kRowTops)
        texts.push_back(QRect(kColumnTextLeft[1] - 4, kPictureTop + rowTop - 3, 568 - kColumnTextLeft[1], 74));
    QImage img(size, QImage::Format_RGB32);
    QPainter p(&img);
    QLinearGradient g(0, 0, 0, size.height());
    g.setColorAt(0, QColor(3, 4, 12));
    g.setColorAt(1, QColor(8, 10, 26));
    p.fillRect(img.rect(), g);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(Qt::NoPen);
    // A fixed sequence: the same sky at every start.
    std::uint32_t state = 20090101u;
    auto next = [&state] {
        state = state * 1664525u + 1013904223u;
        return double(state >> 8) / double(1u << 24);
    };
    const int stars = size.width() * size.height() / 560;
    for (int i = 0; i < stars; ++i) {
        const double m = std::pow(next(), 4.0);
        const int v = 110 + int(145 * m);
        p.setBrush(QColor(v, v, std::min(255, v + 10)));
        const double x = next() * size.width(), y = next() * size.height();
        if (std::any_of(texts.begin(), texts.end(), [&](const QRect &r) { return r.contains(int(x), int(y)); }))
            continue;
        p.drawEllipse(QPointF(x, y), 0.4 + m, 0.4 + m);
    }
    return img;
}

const char *const kTitles[8] = {"MERCURY", "VENUS", "MARS", "JUPITER", "SATURN", "URANUS", "NEPTUNE", "PLUTO"};
const char *const kTitleNames[8] = {"Label14", "Label25", "Label30", "Label31",
                                    "Label40", "Label41", "Label50", "Label55"};

}  // namespace

void AstronomyModule::BuildPlanetsPage()
{
    TForm1 &f = form();
    ui::TTabSheet *page = f.PlanetsTabSheet;
    page->setColor(ui::clBlack);
    const QDateTime now = f.Platform().clock->now();
    // The object starts on today; every caller sets its own date before computing.
    astronomy::AstronomyObject.SetDate(double(QDate(1899, 12, 30).daysTo(now.date())));

    auto *backdrop = new ui::TImage(page, QStringLiteral("PlanetsBackdrop"));
    backdrop->setBounds(0, 0, 568, kPictureTop + kPictureSide);
    // Drawn again whenever the page comes back: the same sky, not held while the page is hidden.
    backdrop->setPictureSource([size = backdrop->size()] { return starBackdrop(size); });
    PlanetsImg = new ui::TImage(page, QStringLiteral("PlanetsImg"));
    PlanetsImg->setBounds(0, kPictureTop, kPictureSide, kPictureSide);
    PlanetsImg->setStretch(true);
    PlanetsImg->OnMouseDown = Handler(f, &AstronomyModule::PlanetsImgMouseDown);

    // The heading band: the moment shown, the home line, and the pickers with their buttons.
    MakeBand(page, QStringLiteral("Shape60"), 0, 0, 568, kBandHeight - 2);
    Label12 = FixedLabel(page, QStringLiteral("Label12"), 4, 1, 328, 14, ui::taLeftJustify, 11, true);
    Label12->OnClick = Handler(f, &AstronomyModule::Label12Click);
    Label11 = FixedLabel(page, QStringLiteral("Label11"), 4, 16, 328, 13, ui::taLeftJustify, 10);
    Label11->setCaption(QStringLiteral("Label13"));
    Label11->OnClick = Handler(f, &AstronomyModule::Label11Click);
    for (ui::TLabel *l : std::initializer_list<ui::TLabel *>{Label12, Label11})
        l->setFontColor(ui::clWhite);
    DateTimePicker6 = new ui::TDateTimePicker(page, QStringLiteral("DateTimePicker6"), ui::dtkDate);
    DateTimePicker6->setBounds(336, 4, 92, 22);
    DateTimePicker6->setMinDate(QDate(1753, 1, 1));
    DateTimePicker6->setMaxDate(QDate(2150, 12, 31));
    DateTimePicker6->setDate(now.date());
    DateTimePicker6->OnChange = Handler(f, &AstronomyModule::DateTimePicker6Change);
    DateTimePicker7 = new ui::TDateTimePicker(page, QStringLiteral("DateTimePicker7"), ui::dtkTime);
    DateTimePicker7->setDisplayFormat(QStringLiteral("h:mm"));
    DateTimePicker7->setBounds(430, 4, 52, 22);
    DateTimePicker7->setTime(now.time());
    DateTimePicker7->OnChange = Handler(f, &AstronomyModule::DateTimePicker7Change);
    DisplayPlanets = new ui::TButton(page, QStringLiteral("DisplayPlanets"), QStringLiteral("Display"));
    DisplayPlanets->setBounds(484, 4, 46, 22);
    DisplayPlanets->OnClick = Handler(f, &AstronomyModule::DisplayPlanetsClick);
    Button2 = new ui::TButton(page, QStringLiteral("Button2"), QStringLiteral("NOW"));
    Button2->setBounds(532, 4, 34, 22);
    Button2->OnClick = Handler(f, &AstronomyModule::Button2Click);
    // The page is black behind the picture; the pickers and buttons keep their own colours.
    for (ui::Control *c : std::initializer_list<ui::Control *>{DateTimePicker6, DateTimePicker7}) {
        c->setColor(ui::clWindow);
        c->setFontColor(ui::clWindowText);
    }
    for (ui::Control *c : std::initializer_list<ui::Control *>{DisplayPlanets, Button2}) {
        c->setColor(ui::clBtnFace);
        c->setFontColor(ui::clBtnText);
    }

    // Each planet's name and its four lines.
    ui::TLabel **lines[8][4] = {{Label15.place(), Label16.place(), Label17.place(), Label18.place()},
                                {Label26.place(), Label27.place(), Label28.place(), Label29.place()},
                                {Label32.place(), Label33.place(), Label34.place(), Label35.place()},
                                {Label36.place(), Label37.place(), Label38.place(), Label39.place()},
                                {Label42.place(), Label43.place(), Label44.place(), Label45.place()},
                                {Label46.place(), Label47.place(), Label48.place(), Label49.place()},
                                {Label51.place(), Label52.place(), Label53.place(), Label54.place()},
                                {Label56.place(), Label57.place(), Label58.place(), Label59.place()}};
    const char *const lineNames[8][4] = {
        {"Label15", "Label16", "Label17", "Label18"}, {"Label26", "Label27", "Label28", "Label29"},
        {"Label32", "Label33", "Label34", "Label35"}, {"Label36", "Label37", "Label38", "Label39"},
        {"Label42", "Label43", "Label44", "Label45"}, {"Label46", "Label47", "Label48", "Label49"},
        {"Label51", "Label52", "Label53", "Label54"}, {"Label56", "Label57", "Label58", "Label59"}};
    for (int p = 0; p < 8; ++p) {
        const int left = kColumnTextLeft[p / 4];
        const int top = kPictureTop + kRowTops[p % 4];
        ui::TLabel *title =
            FixedLabel(page, QLatin1String(kTitleNames[p]), left, top, 120, 14, ui::taLeftJustify, 11, true);
        title->setCaption(QLatin1String(kTitles[p]));
        title->setFontColor(0x0080FFFF);  // light yellow
        for (int k = 0; k < 4; ++k) {
            ui::TLabel *l = WhiteLabel(page, QLatin1String(lineNames[p][k]), left, top + 15 + k * kPlanetsLineHeight);
            *lines[p][k] = l;
        }
    }
}
