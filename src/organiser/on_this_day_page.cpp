// The On This Day page: the notes of the calendar day in an editable memo, saved with a backup
// and restored from it, with the calendar's day and month buttons and a picture whose four
// vignettes open encyclopedia pages.
#include "app/core/help_rules.h"
#include "app/form1.h"
#include "app/startup_controls.h"
#include "calendar/core/date_moves.h"
#include "organiser/core/on_this_day.h"

#include "platform/platform.h"
#include "ui/buttons.h"
#include "ui/date_controls.h"
#include "ui/edits.h"
#include "ui/graphics.h"
#include "ui/page_control.h"
#include "ui/page_kit.h"
#include "ui/range_controls.h"

#include <QDir>
#include <QFontMetrics>
#include <QTextDocument>
#include <QtMath>

#include <algorithm>
#include <functional>
#include <vector>

using ui::kit::Handler;

namespace {

// A reason as one sentence of a message, whether or not it came with its full stop.
QString asSentence(QString reason)
{
    while (reason.endsWith(QLatin1Char('.')))
        reason.chop(1);
    return reason + QLatin1Char('.');
}

// The picture's vignettes in picture pixels, tested in this order, and the page each opens.
struct PictureLink {
    QRect area;
    const char *address;
};
const PictureLink kPictureLinks[] = {
    {{25, 10, 180, 88}, "https://en.wikipedia.org/wiki/Hourglass"},
    {{25, 107, 180, 88}, "https://en.wikipedia.org/wiki/Book"},
    {{25, 204, 180, 88}, "https://en.wikipedia.org/wiki/Globe"},
    {{25, 301, 180, 88}, "https://en.wikipedia.org/wiki/Quill"},
};

// The memo shows eighteen lines; a nineteenth line of text needs the scroll bar.
constexpr int kLinesShown = 18;

// Whether the lines, wrapped at the memo's width, run past its foot: long notes need the
// scroll bar as a nineteenth line does.
bool wrapsPastFoot(const ui::TMemo &memo, const QStringList &lines)
{
    const QFontMetrics fm(memo.font());
    const int margin = 2 * qCeil(memo.document()->documentMargin());
    const QRect view = memo.contentsRect();
    int rows = 0;
    for (const QString &line : lines)
        rows +=
            std::max(1, fm.boundingRect(QRect(0, 0, view.width() - margin, 1 << 20), Qt::TextWordWrap, line).height() /
                            fm.lineSpacing());
    return rows * fm.lineSpacing() + margin > view.height();
}

// The rows of link buttons under the memo: a button is its caption, a 16-pixel picture, the
// space between them and a narrow margin wide.
constexpr int kLinksLeft = 222, kLinksWidth = 340, kLinkHeight = 24, kLinkGap = 2;
constexpr int kLinkPadding = 16 + 4 + 8;
constexpr int kPageHeight = 372;

// Lines the buttons up in rows that end at `bottom`, a row broken where the next button would
// not fit and its spare width shared out among its buttons; returns the first row's top.
int rowsAbove(const std::vector<QWidget *> &buttons, int bottom)
{
    std::vector<std::vector<QWidget *>> rows(1);
    int used = 0;
    for (QWidget *b : buttons) {
        if (!rows.back().empty() && used + kLinkGap + b->width() > kLinksWidth) {
            rows.emplace_back();
            used = 0;
        }
        used += (rows.back().empty() ? 0 : kLinkGap) + b->width();
        rows.back().push_back(b);
    }
    const int top = bottom - int(rows.size()) * (kLinkHeight + kLinkGap);
    int y = top;
    for (const std::vector<QWidget *> &row : rows) {
        int natural = -kLinkGap;
        for (QWidget *b : row)
            natural += b->width() + kLinkGap;
        const int spare = std::max(kLinksWidth - natural, 0), n = int(row.size());
        int x = kLinksLeft;
        for (int i = 0; i < n; ++i) {
            const int width = row[i]->width() + spare / n + (i < spare % n ? 1 : 0);
            row[i]->setGeometry(x, y, width, kLinkHeight);
            x += width + kLinkGap;
        }
        y += kLinkHeight + kLinkGap;
    }
    return top;
}

}  // namespace

void OrganiserModule::BuildOnThisDayPage()
{
    TForm1 &f = form();
    ui::TTabSheet *page = f.OnThisDayTabSheet;

    // The picture down the left side, scaled to the page's height.
    OnThisDayImg = new ui::TImage(page, QStringLiteral("OnThisDayImg"));
    OnThisDayImg->setBounds(0, 0, 214, 372);
    OnThisDayImg->setStretch(true);
    OnThisDayImg->OnMouseDown = Handler(f, &OrganiserModule::OnThisDayImgMouseDown);

    // The day and month buttons, the date and "Today".
    ui::kit::MakeStepButtons(
        page,
        {{SpeedButton7.place(), "SpeedButton7", "-D", Handler(f, &CalendarModule::SpeedButton7Click)},
         {SpeedButton8.place(), "SpeedButton8", "+D", Handler(f, &CalendarModule::SpeedButton8Click)},
         {SpeedButton6.place(), "SpeedButton6", "-M", Handler(f, &CalendarModule::SpeedButton6Click)},
         {SpeedButton9.place(), "SpeedButton9", "+M", Handler(f, &CalendarModule::SpeedButton9Click)}},
        222, 8, 28, 22, 30);
    OnThisDayPicker = ui::kit::MakeDatePicker(page, QStringLiteral("OnThisDayPicker"), 344, 8, 156, 22, f.HomeNow(),
                                              Handler(f, &OrganiserModule::OnThisDayPickerChange));
    OnThisDayPicker->setDisplayFormat(QStringLiteral("dd   MMMM   yyyy"));
    if (onThisDayDate_.isValid())
        OnThisDayPicker->setDate(onThisDayDate_);
    Button13 = new ui::TButton(page, QStringLiteral("Button13"), QStringLiteral("Today"));
    Button13->setBounds(506, 8, 56, 22);
    Button13->OnClick = Handler(f, &CalendarModule::Button13Click);

    // Save, undo, restore and help.
    ToolBar6 = new ui::TToolBar(page, QStringLiteral("ToolBar6"));
    ToolBar6->setBounds(222, 36, 310, 24);
    ToolBar6->setShowCaptions(true);
    ToolBar6->setList(true);
    ToolBar6->setButtonWidth(64);
    ToolBar6->setButtonHeight(22);
    struct Tool {
        ui::TToolButton **button;
        const char *name, *caption, *hint;
        void (OrganiserModule::*click)(QObject *);
    };
    const Tool tools[] = {
        {ToolButton19.place(), "ToolButton19", "Save", "Save this day's notes", &OrganiserModule::ToolButton19Click},
        {ToolButton26.place(), "ToolButton26", "Undo", "Undo the last edit", &OrganiserModule::ToolButton26Click},
        {ToolButton27.place(), "ToolButton27", "Restore", "Restore the notes from before the first save",
         &OrganiserModule::ToolButton27Click},
        {ToolButton20.place(), "ToolButton20", "Help", "Help", &OrganiserModule::ToolButton20Click},
    };
    for (const Tool &t : tools) {
        auto *b = new ui::TToolButton(ToolBar6, QLatin1String(t.name), QLatin1String(t.caption));
        b->setHint(QLatin1String(t.hint));
        b->OnClick = Handler(f, t.click);
        *t.button = b;
    }
    ToolBar6->arrange();

    // The web links of the day, in rows at the page's foot, each button as wide as its picture
    // and caption need; the memo keeps the room above them.
    const struct {
        ui::TBitBtn **button;
        const char *name, *caption, *hint;
        std::function<void(QObject *)> click;
        ui::TMouseEvent mouseDown;
    } links[] = {
        {BitBtn46.place(), "BitBtn46", "Birthdays", "Born on this day (right button: year by year)",
         Handler(f, &UtilitiesModule::BitBtn46Click), Handler(f, &UtilitiesModule::BitBtn46MouseDown)},
        {BitBtn47.place(), "BitBtn47", "Horoscope", "Today's horoscope of your star sign",
         Handler(f, &UtilitiesModule::BitBtn47Click), nullptr},
        {BitBtn48.place(), "BitBtn48", "Weather", "Weather maps (right button: North America)",
         Handler(f, &UtilitiesModule::BitBtn48Click), Handler(f, &UtilitiesModule::BitBtn48MouseDown)},
        {BitBtn49.place(), "BitBtn49", "Finance", "Finance news (right button: United States)", nullptr,
         Handler(f, &UtilitiesModule::BitBtn49MouseDown)},
        {BitBtn50.place(), "BitBtn50", "TV", "Television guide (right button: United States)", nullptr,
         Handler(f, &UtilitiesModule::BitBtn50MouseDown)},
        {BitBtn52.place(), "BitBtn52", "News", "The news (right button: United States)", nullptr,
         Handler(f, &UtilitiesModule::BitBtn52MouseDown)},
        {BitBtn53.place(), "BitBtn53", "Sport", "Sport news (right button: United States)", nullptr,
         Handler(f, &UtilitiesModule::BitBtn53MouseDown)},
        {BitBtn51.place(), "BitBtn51", "Chronicle",
         "The news of this day in past years (right button: another archive)", nullptr,
         Handler(f, &UtilitiesModule::BitBtn51MouseDown)},
        {ComicsButton.place(), "ComicsButton", "Comic Strips", "Comic strips",
         Handler(f, &UtilitiesModule::ComicsButtonClick), nullptr},
    };
    std::vector<QWidget *> buttons;
    for (const auto &l : links) {
        auto *b = new ui::TBitBtn(page, QLatin1String(l.name), QLatin1String(l.caption));
        b->setHint(QLatin1String(l.hint));
        b->OnClick = l.click;
        b->OnMouseDown = l.mouseDown;
        // The start-up gives each its 16-pixel picture.
        b->resize(b->fontMetrics().horizontalAdvance(b->text()) + kLinkPadding, kLinkHeight);
        buttons.push_back(b);
        *l.button = b;
    }
    const int linksTop = rowsAbove(buttons, kPageHeight);

    Memo1 = new ui::TMemo(page, QStringLiteral("Memo1"));
    Memo1->setBounds(222, 64, 340, linksTop - 2 - 64);
    // A note longer than the memo is wide wraps, whole, onto the next row.
    Memo1->setWordWrap(true);
    if (onThisDayLines_)
        ShowOnThisDayLines(*onThisDayLines_);

    BuildQuotePanel(page);
}

void OrganiserModule::ShowQuoteEditorBySetting()
{
    if (!QuoteBut || !QuotePanel)
        return;
    QuoteBut->setDown(!HideQuoteEditor);
    QuotePanel->setVisible(!HideQuoteEditor);
}

// Splits the installed notes into the day files, once, on the first run.
void OrganiserModule::SplitOnThisDay()
{
    TForm1 &f = form();
    const QString source = f.AppPath(QStringLiteral("Data\\OTHISDAY.TXT"));
    const QString factory = f.Platform().paths->factoryDir();
    const QString installed =
        factory.isEmpty() ? QString() : platform::Paths::resolveUnder(factory, QStringLiteral("Data\\OTHISDAY.TXT"));
    bool installedUsed = false;
    const QStringList problems =
        organiser::SplitOnThisDayFiles(f.AppPath(QStringLiteral("On This Day")), source, installed, &installedUsed);
    if (!problems.isEmpty())
        f.ReportUnreadFile(source, problems.join(QStringLiteral("\r")),
                           installedUsed ? QStringLiteral("Velmiro made the day files of On This Day from the notes "
                                                          "installed with it, and leaves the file as it is.")
                                         : QString());
}

void OrganiserModule::ShowOnThisDayFile()
{
    TForm1 &f = form();
    // A day without its file shows no text, and gets an empty file as at start-up.
    ShowOnThisDayLines(startup::ReadOrMakeLines(f, OnThisDayPath + QStringLiteral(".TXT"), QByteArray()));
}

void OrganiserModule::ShowOnThisDayLines(const QStringList &Lines)
{
    onThisDayLines_ = Lines;
    if (!Memo1)
        return;
    Memo1->setLines(Lines);
    const bool more = !Lines.value(kLinesShown).isEmpty() || wrapsPastFoot(*Memo1, Lines);
    Memo1->setScrollBars(more ? ui::ssVertical : ui::ssNone);
}

void OrganiserModule::SetOnThisDayDate(QDate Date)
{
    // The picker's range.
    onThisDayDate_ =
        std::clamp(Date, QDate(calendar::FirstCalendarYear, 1, 1), QDate(calendar::LastCalendarYear, 12, 31));
    if (OnThisDayPicker)
        OnThisDayPicker->setDate(onThisDayDate_);
}

QDate OrganiserModule::OnThisDayPickerDate() const
{
    if (OnThisDayPicker)
        return OnThisDayPicker->Date();
    return onThisDayDate_.isValid() ? onThisDayDate_ : form().HomeNow().date();
}

void OrganiserModule::OnThisDayPickerChange(QObject *)
{
    TForm1 &f = form();
    // 1. The picked date becomes the calendar's date; the month grid is redrawn when the
    //    Calendar page is shown again.
    const QDate date = OnThisDayPickerDate();
    if (f.DateTimePicker1)
        f.DateTimePicker1->setDateTime(QDateTime(date, QTime(0, 0)));
    f.SetMiniViewDay(date);
    f.CalYear = date.year();
    f.CalMonth = date.month();
    f.CalDay = date.day();
    // 2-4. The day's file on the leap-year scale, into the memo.
    OnThisDayPath = f.AppPath(QStringLiteral("On This Day\\") + organiser::OnThisDayFileName(f.CalMonth, f.CalDay));
    ShowOnThisDayFile();
    // 5. The report year follows.
    if (f.UpDown12)
        f.UpDown12->setPosition(f.CalYear);
}

void OrganiserModule::ToolButton19Click(QObject *)
{
    TForm1 &f = form();
    if (f.AppFileExists(QStringLiteral("Sounds\\SNAP.WAV")))
        f.Platform().sound->play(f.AppPath(QStringLiteral("Sounds\\SNAP.WAV")));
    QString error;
    if (organiser::SaveOnThisDay(OnThisDayPath, Memo1->Lines(), &error)) {
        Memo1->setModified(false);
        return;
    }
    f.Platform().dialogs->messageBox(
        platform::MsgKind::Error, QStringLiteral("Velmiro"),
        asSentence(error) + QStringLiteral("\r\rThe notes on disk were left as they were."), platform::BtnOk);
}

void OrganiserModule::ToolButton26Click(QObject *) { Memo1->undo(); }

void OrganiserModule::ToolButton27Click(QObject *)
{
    TForm1 &f = form();
    QString error;
    switch (organiser::RestoreOnThisDay(OnThisDayPath, &error)) {
    case organiser::OnThisDayRestore::Restored: ShowOnThisDayFile(); break;
    case organiser::OnThisDayRestore::NoBackup:
        // The message box must not open behind a window kept on top.
        if (f.AlwaysOnTop)
            f.SetAlwaysOnTop(false);
        f.Platform().dialogs->messageBox(platform::MsgKind::Error, QStringLiteral("Velmiro"),
                                         QStringLiteral("No On This Day record to restore!"), platform::BtnOk);
        return;
    case organiser::OnThisDayRestore::Failed: {
        // Told at every press: the backup stays as it is until the user mends it.
        const QString step = f.UnreadFileStep(OnThisDayPath + QStringLiteral(".BAK"));
        f.Platform().dialogs->messageBox(platform::MsgKind::Error, QStringLiteral("Velmiro"),
                                         asSentence(error) +
                                             QStringLiteral("\r\rThe day's notes and their backup were left as "
                                                            "they were.") +
                                             (step.isEmpty() ? QString() : QLatin1Char(' ') + step),
                                         platform::BtnOk);
        return;
    }
    }
    if (!error.isEmpty())
        f.Platform().dialogs->messageBox(platform::MsgKind::Error, QStringLiteral("Velmiro"), error, platform::BtnOk);
}

// The manual at the notes' own section, in the help window F1 opens.
void OrganiserModule::ToolButton20Click(QObject *) { form().HelpJump(QLatin1String(app::kOnThisDayToolTopic)); }

void OrganiserModule::OnThisDayImgMouseDown(QObject *, ui::MouseButton, Qt::KeyboardModifiers, int X, int Y)
{
    const QImage &picture = OnThisDayImg->Picture();
    if (picture.isNull() || OnThisDayImg->width() <= 0 || OnThisDayImg->height() <= 0)
        return;
    // The picture is stretched over the control: the click in the picture's own pixels.
    const QPoint at(X * picture.width() / OnThisDayImg->width(), Y * picture.height() / OnThisDayImg->height());
    for (const PictureLink &link : kPictureLinks)
        if (link.area.contains(at)) {
            form().OpenWebSite(QLatin1String(link.address), nullptr);
            return;
        }
}
