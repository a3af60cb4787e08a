// The fair floor of first_paint_bench: plain Qt doing the visible work of Velmiro's first paint
// and nothing else - a window of the main window's size with 19 tabs, and on the first the
// Calendar page's 177 labels in their fonts, colours and places, the month's picture decoded and
// scaled, a date edit, 6 tool buttons, 4 buttons and 5 coloured panels. Linked against Qt
// Widgets only; reads nothing but the picture.
//   first_paint_floor FACTORY_DIR
#include "first_paint_floor_page.h"

#include <QApplication>
#include <QDateEdit>
#include <QImageReader>
#include <QLabel>
#include <QPushButton>
#include <QTabWidget>
#include <QToolButton>

namespace {

const char *const kCaptions[19] = {"Calendar",     "Moon Phases", "Events",    "Astronomy", "On This Day",
                                   "Location",     "Sundial",     "Clocks",    "Convert",   "Reports",
                                   "Event Editor", "Contacts",    "Mini-View", "RSS",       "Planets",
                                   "Options",      "Nature Pack", "Help",      "About"};
const char *const kMonths[12] = {"January", "February", "March",     "April",   "May",      "June",
                                 "July",    "August",   "September", "October", "November", "December"};

QColor rgb(int value) { return QColor((value >> 16) & 0xff, (value >> 8) & 0xff, value & 0xff); }

QWidget *panel(QWidget *page, int x, int y, int w, int h, int colour)
{
    auto *p = new QWidget(page);
    p->setGeometry(x, y, w, h);
    p->setAutoFillBackground(true);
    QPalette pal = p->palette();
    pal.setColor(QPalette::Window, rgb(colour));
    p->setPalette(pal);
    return p;
}

}  // namespace

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    const QString factory = argc > 1 ? QString::fromLocal8Bit(argv[1]) : QString();
    QWidget window;
    window.resize(576, 454);
    auto *tabs = new QTabWidget(&window);
    tabs->setGeometry(0, 0, 576, 454);
    auto *page = new QWidget;
    tabs->addTab(page, QLatin1String(kCaptions[0]));
    for (int i = 1; i < 19; ++i)
        tabs->addTab(new QWidget, QLatin1String(kCaptions[i]));

    // The panels behind the header lines, the side panel and the bottom band.
    panel(page, 0, 0, 568, 30, 0x000080);
    panel(page, 0, 32, 568, 18, 0x000080);
    panel(page, 285, 246, 283, 76, 0xffffff);
    panel(page, 427, 246, 141, 76, 0xffffff);
    panel(page, 0, 322, 568, 45, 0x000080);

    // The month's picture, decoded and scaled to its place.
    const QDate today = QDate::currentDate();
    QImageReader reader(factory + QStringLiteral("/Seasons_Nature_01/") + QLatin1String(kMonths[today.month() - 1]) +
                        QStringLiteral(".JPG"));
    auto *picture = new QLabel(page);
    picture->setGeometry(4, 54, 278, 196);
    picture->setPixmap(
        QPixmap::fromImage(reader.read().scaled(278, 196, Qt::IgnoreAspectRatio, Qt::SmoothTransformation)));

    auto *date = new QDateEdit(today, page);
    date->setDisplayFormat(QStringLiteral("d MMMM yyyy"));
    date->setGeometry(297, 54, 140, 21);
    const char *const steps[4] = {"-M", "-D", "+D", "+M"};
    for (int i = 0; i < 4; ++i)
        (new QPushButton(QLatin1String(steps[i]), page))->setGeometry(297 + 36 * i, 77, 34, 19);
    const struct {
        const char *caption;
        int x, y, w;
    } tools[6] = {{"Save", 6, 258, 60},           {"Diary", 66, 258, 60},
                  {"Moon Phases", 126, 258, 102}, {"Mini-Calendars", 6, 280, 108},
                  {"Weekly Diary", 114, 280, 99}, {"", 443, 77, 22}};
    for (const auto &t : tools) {
        auto *b = new QToolButton(page);
        b->setText(QLatin1String(t.caption));
        b->setGeometry(t.x, t.y, t.w, t.caption[0] ? 22 : 19);
    }

    QFont fonts[std::size(kFonts)];
    for (std::size_t i = 0; i < std::size(kFonts); ++i) {
        fonts[i] = QFont(QLatin1String(kFonts[i].family));
        fonts[i].setPixelSize(kFonts[i].pixelSize);
        fonts[i].setBold(kFonts[i].bold);
    }
    for (const FloorLabel &l : kLabels) {
        auto *label = new QLabel(QString::fromUtf8(l.text), page);
        label->setGeometry(l.x, l.y, l.width, l.height);
        label->setFont(fonts[l.font]);
        label->setAlignment(Qt::Alignment(l.alignment));
        QPalette pal = label->palette();
        pal.setColor(QPalette::WindowText, rgb(l.colour));
        if (l.background >= 0) {
            label->setAutoFillBackground(true);
            pal.setColor(QPalette::Window, rgb(l.background));
        }
        label->setPalette(pal);
    }

    window.show();
    return app.exec();
}
