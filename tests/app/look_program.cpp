// The program the look checks start: on its own folder, on a fixed day, with its ordinary or
// its longest texts, and a page of it shown and looked at.
#include "look_check.h"

#include "organiser/core/on_this_day.h"
#include "support/ini_keys.h"
#include "ui/page_control.h"
#include "ui/user_actions.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QFontMetrics>
#include <gtest/gtest.h>

namespace looktest {

const char *textsName(Texts t) { return t == Texts::Ordinary ? "Ordinary" : "Longest"; }

namespace {

// The day of a leap year whose On This Day notes (ten lines a day, Data\OTHISDAY.TXT) hold the
// widest line in the font given.
QDate widestOnThisDay(const QString &file, const QFont &font, int leapYear)
{
    QFile in(file);
    if (!in.open(QIODevice::ReadOnly))
        return {};
    const QStringList lines = QString::fromUtf8(in.readAll()).remove(QLatin1Char('\r')).split(QLatin1Char('\n'));
    const QFontMetrics fm(font);
    int widest = -1;
    qsizetype at = 0;
    for (qsizetype i = 0; i < lines.size(); ++i)
        if (const int w = fm.horizontalAdvance(lines[i]); w > widest) {
            widest = w;
            at = i;
        }
    return QDate(leapYear, 1, 1).addDays(at / 10);
}

}  // namespace

Program::Program(int startPage, Texts texts, int calendarFontPoints, const std::function<void(Program &)> &beforeStart)
{
    // A day with long texts: a summer-time change in the events, a long date line.
    f.fake->clock->current = QDateTime(QDate(2026, 3, 29), QTime(10, 30, 0));
    testsupport::SetIniKey(f.fake->file("VL600.INI"), "Settings", "Times VL Used: ", "10");
    if (calendarFontPoints > 0)
        testsupport::SetIniKey(f.fake->file("VL600.INI"), "Fonts", "Font Size: 11",
                               QString::number(calendarFontPoints));
    if (startPage >= 0)
        testsupport::SetIniKey(f.fake->file("VL600.INI"), "Settings", "Page Index: ", QString::number(startPage));
    if (texts == Texts::Longest)
        lengthen();
    if (beforeStart)
        beforeStart(*this);
    f.start();
    QApplication::processEvents();
    if (texts == Texts::Longest)
        showWidestQuotation();
}

void Program::lengthen()
{
    const QDate day = widestOnThisDay(f.fake->file("Data/OTHISDAY.TXT"), f->font(), 2028);
    ASSERT_TRUE(day.isValid());
    f.fake->clock->current = QDateTime(day, QTime(10, 58, 58));
    // The notes split into their day files, as the first start left them.
    ASSERT_EQ(organiser::SplitOnThisDayFiles(f.fake->file("On This Day"), f.fake->file("Data/OTHISDAY.TXT")),
              QStringList());
    const QString stamp = f.fake->paths->windowsDir() + QStringLiteral("VL2003 BACKUP/DATA.INI");
    ASSERT_TRUE(QDir().mkpath(QFileInfo(stamp).path()));
    testsupport::SetIniKey(stamp, "Data Backup", "Date: ", "Wednesday, 30 September 2026");
    testsupport::SetIniKey(stamp, "Data Backup", "Time: ", "23:58:58");
}

void Program::showWidestQuotation()
{
    TForm1 &w = form();
    const QFontMetrics fm(w.Label109->font());
    int widest = -1;
    for (int r = 0; r < w.QuoteFile.Size(); ++r)
        if (const int width = fm.horizontalAdvance(w.QuoteFile.Record(r).Quote); width > widest) {
            widest = width;
            w.QuoteFile.Position = r;
        }
    w.RecToForm();
    w.ShowQuoteOnCalendar();
    QApplication::processEvents();
}

void lookAtPage(Program &p, int page, const std::string &how)
{
    ui::TPageControl *pages = p.form().PageControl1;
    if (pages->ActivePageIndex() != page)
        ui::userSelectTab(pages, page);
    // What a tab click starts runs to its end first (the About picture fades in a step per turn
    // of the event loop).
    for (int turn = 0; turn < 200; ++turn)
        QApplication::processEvents();
    ASSERT_EQ(pages->ActivePageIndex(), page);
    ui::TTabSheet *sheet = pages->Pages(page);
    Look look = lookAt(&p.form(), &p.form(), sheet->objectName().toStdString(), how);
    checkBackground(look, sheet);
    report(look);
}

}  // namespace looktest
