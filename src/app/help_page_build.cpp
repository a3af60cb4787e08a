// The Help and About pages' controls and where they sit. The Help page: the version line, the
// five help buttons, the support line, and the news box that the internet task fills. The
// About page: the picture with its lines written over its dark foot and sky.
#include "app/form1.h"

#include "ui/buttons.h"
#include "ui/containers.h"
#include "ui/edits.h"
#include "ui/graphics.h"
#include "ui/label.h"
#include "ui/page_control.h"
#include "ui/page_kit.h"
#include "ui/range_controls.h"
#include "ui/win_color.h"

using ui::kit::Handler;

namespace {

// The further About text, shown on both pages.
const char kAboutText[] = "A calendar and almanac for the Linux desktop.";

ui::TLabel *line(QWidget *page, const char *name, const QString &caption, int left, int top, int width,
                 int pixelSize = 11, bool bold = false)
{
    ui::TLabel *l = ui::kit::FixedLabel(page, QLatin1String(name), left, top, width, pixelSize + 5, ui::taLeftJustify,
                                        pixelSize, bold);
    l->setCaption(caption);
    return l;
}

ui::TLabel *whiteLine(QWidget *page, const char *name, const QString &caption, int left, int top)
{
    ui::TLabel *l = ui::kit::WhiteLabel(page, QLatin1String(name), left, top);
    QFont font = l->font();
    font.setPixelSize(11);
    l->setFont(font);
    l->setCaption(caption);
    return l;
}

}  // namespace

void AppModule::BuildHelpPage()
{
    TForm1 &f = form();
    ui::TTabSheet *page = HelpTabSheet;

    line(page, "Help1", QStringLiteral("Velmiro 2009 Help"), 8, 6, 556, 20, true);
    // The version line; the start-up names the system in it, the clock synchronisation later
    // writes its stamp here.
    Help19 = line(page, "Help19", QString(), 8, 36, 556);
    Help19->OnMouseDown = Handler(f, &AppModule::Help19MouseDown);
    Help15 = line(page, "Help15", QLatin1String(kAboutText), 8, 54, 556);

    // The help buttons in one row.
    const struct {
        ui::TButton **button;
        bool bitmap;
        const char *name, *caption, *hint;
        void (AppModule::*click)(QObject *);
    } buttons[] = {
        {Button8.place(), false, "Button8", "Index", "The manual's contents", &AppModule::Button8Click},
        {nullptr, true, "BitBtn32", "Manual", "The manual", &AppModule::BitBtn32Click},
        {Button10.place(), false, "Button10", "Latest Features", "What is new in this version",
         &AppModule::Button10Click},
        {Button11.place(), false, "Button11", "Latest Bug Fixes", "The faults mended in this version",
         &AppModule::Button11Click},
        {Button23.place(), false, "Button23", "Tips", "A tip on using Velmiro", &AppModule::Button23Click},
    };
    int left = 8;
    for (const auto &b : buttons) {
        // "Manual" carries a picture, given by the start-up.
        ui::TButton *button = nullptr;
        if (b.bitmap)
            button = BitBtn32 = new ui::TBitBtn(page, QLatin1String(b.name), QLatin1String(b.caption));
        else
            button = *b.button = new ui::TButton(page, QLatin1String(b.name), QLatin1String(b.caption));
        button->setBounds(left, 80, 104, 25);
        button->setHint(QLatin1String(b.hint));
        button->OnClick = Handler(f, b.click);
        left += 112;
    }

    // The news, the updates and the maker's web site.
    const struct {
        ui::TBitBtn **button;
        const char *name, *caption, *hint;
        void (UtilitiesModule::*click)(QObject *);
    } online[] = {
        {BitBtn7.place(), "BitBtn7", "Velmiro News", "The latest news", &UtilitiesModule::BitBtn7Click},
        {BitBtn9.place(), "BitBtn9", "Latest Updates", "Whether a newer version is out (Shift: the updates page)",
         &UtilitiesModule::BitBtn9Click},
        {BitBtn8.place(), "BitBtn8", "Web Site", "The Velmiro web site", &UtilitiesModule::BitBtn8Click},
    };
    left = 8;
    for (const auto &b : online) {
        *b.button = new ui::TBitBtn(page, QLatin1String(b.name), QLatin1String(b.caption));
        (*b.button)->setBounds(left, 108, 104, 22);
        (*b.button)->setHint(QLatin1String(b.hint));
        (*b.button)->OnClick = Handler(f, b.click);
        left += 112;
    }
    line(page, "Help2", QStringLiteral("Press F1 for help."), 344, 112, 108);
    // The report for support, below the row's last button.
    Button45 = new ui::TButton(page, QStringLiteral("Button45"), QStringLiteral("Diagnostics"));
    Button45->setBounds(456, 107, 104, 22);
    Button45->setHint(QStringLiteral("Write a report of this computer and Velmiro's settings for support"));
    Button45->OnClick = Handler(f, &AppModule::Button45Click);
    Button45->OnMouseDown = Handler(f, &UtilitiesModule::Button45MouseDown);
    // The support address and the last backup, or the news of the internet task: two lines
    // where one cannot hold it, between the row of buttons above and the news box below, and
    // short of the news box's "Close Window" at its right.
    Help526 = line(page, "Help526", QString(), 8, 132, 452);
    Help526->setWordWrap(true);
    Help526->setHeight(26);

    // The backups and the desktop's icons, under the news box when it is shown.
    f.Button19 = new ui::TButton(page, QStringLiteral("Button19"), QStringLiteral("Backups"));
    f.Button19->setBounds(8, 162, 104, 25);
    f.Button19->setHint(QStringLiteral("Backup and restore"));
    f.Button19->OnMouseDown = Handler(f, &UtilitiesModule::Button19MouseDown);
    BitBtn31 = new ui::TBitBtn(page, QStringLiteral("BitBtn31"), QStringLiteral("Save Desktop"));
    BitBtn31->setBounds(120, 162, 104, 25);
    BitBtn31->setHint(QStringLiteral("Save the desktop icon positions (right button: copy the backup folder)"));
    BitBtn31->OnClick = Handler(f, &UtilitiesModule::DesktopIconsClick);
    BitBtn31->OnMouseDown = Handler(f, &UtilitiesModule::BitBtn31MouseDown);
    BitBtn34 = new ui::TBitBtn(page, QStringLiteral("BitBtn34"), QStringLiteral("Restore Desktop"));
    BitBtn34->setBounds(232, 162, 104, 25);
    BitBtn34->setHint(QStringLiteral("Restore the desktop icon positions"));
    BitBtn34->OnClick = Handler(f, &UtilitiesModule::DesktopIconsClick);

    // The news text, shown by the internet task over the page's foot.
    RichEdit1 = new ui::TRichEdit(page, QStringLiteral("RichEdit1"));
    RichEdit1->setBounds(4, 159, 560, 247);
    RichEdit1->setReadOnly(true);
    RichEdit1->setVisible(false);
    RichEditButton = new ui::TButton(page, QStringLiteral("RichEditButton"), QStringLiteral("Close Window"));
    RichEditButton->setBounds(464, 130, 100, 25);
    RichEditButton->OnClick = Handler(f, &AppModule::RichEditButtonClick);
    RichEditButton->setVisible(false);

    // The update download: its progress, its times and rates, and what to do with it.
    Panel36 = new ui::TPanel(page, QStringLiteral("Panel36"));
    Panel36->setBounds(8, 160, 552, 150);
    Panel36->setColor(ui::clBtnFace);
    Panel36->setVisible(false);
    dxfProgressBar1 = new ui::TProgressBar(Panel36, QStringLiteral("dxfProgressBar1"));
    dxfProgressBar1->setBounds(8, 8, 536, 18);
    dxfProgressBar1->setMax(100);
    dxfProgressBar1->setShowPercent(true);
    const struct {
        ui::TLabel **line;
        const char *name;
    } lines[] = {{DownButton1.place(), "DownButton1"},
                 {DownButton5.place(), "DownButton5"},
                 {DownButton9.place(), "DownButton9"},
                 {DownButton14.place(), "DownButton14"}};
    int top = 34;
    for (const auto &l : lines) {
        *l.line = ui::kit::FixedLabel(Panel36, QLatin1String(l.name), 8, top, 536, 16);
        top += 18;
    }
    BitBtn63 = new ui::TBitBtn(Panel36, QStringLiteral("BitBtn63"), QStringLiteral("Install Update ..."));
    BitBtn63->setBounds(8, 112, 140, 25);
    BitBtn63->setHint(QStringLiteral("Open the download page of the new version"));
    BitBtn63->OnClick = Handler(f, &UtilitiesModule::BitBtn63Click);
    BitBtn64 = new ui::TBitBtn(Panel36, QStringLiteral("BitBtn64"), QStringLiteral("Cancel"));
    BitBtn64->setBounds(156, 112, 90, 25);
    BitBtn64->OnClick = Handler(f, &UtilitiesModule::BitBtn64Click);
}

void AppModule::BuildAboutPage()
{
    TForm1 &f = form();
    ui::TTabSheet *page = AboutTabSheet;

    // The picture (569 x 408) fills the page from its top-left corner; the page, below three
    // rows of tabs, shows 568 x 374 of it.
    AboutImg = new ui::TImage(page, QStringLiteral("AboutImg"));
    AboutImg->setBounds(0, 0, 568, 374);

    // Over the sky, right of the title: the version, right-aligned at x = 565 by the start-up.
    About83 = whiteLine(page, "About83", QString(), 400, 156);
    About83->OnMouseDown = Handler(f, &AppModule::About83MouseDown);
    About651 = whiteLine(page, "About651", QLatin1String(kAboutText), 46, 156);
    // Low on the page, above its foot (which three rows of tabs hide): what the right click on the version shows, the program's notice, the
    // encyclopaedia link and, right-aligned by the tick, the system and its uptime.
    About274 = whiteLine(page, "About274", QString(), 10, 290);
    About274->OnMouseDown = Handler(f, &UtilitiesModule::About274MouseDown);
    About651->OnMouseDown = Handler(f, &UtilitiesModule::About651MouseDown);
    About209 = whiteLine(page, "About209", QStringLiteral("Velmiro 2009, v1.00"), 10, 306);
    About273 =
        whiteLine(page, "About273", QStringLiteral("Free software under the GNU General Public Licence"), 10, 322);
    Label645 = whiteLine(page, "Label645", QStringLiteral("What is a calendar? (encyclopaedia)"), 10, 338);
    Label645->OnMouseDown = Handler(f, &AppModule::Label645MouseDown);
    Label645->setCursor(Qt::PointingHandCursor);
    About348 = whiteLine(page, "About348", QString(), 400, 338);
    About348->OnMouseDown = Handler(f, &UtilitiesModule::About348MouseDown);
    // The start counter, shown by a right click on the system line.
    Label371 = whiteLine(page, "Label371", QString(), 400, 322);
    Label371->setVisible(false);
}
