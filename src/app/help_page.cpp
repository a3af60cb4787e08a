// The Help page's commands, the help window's topics, F1, the tips window and the About page's
// picture and labels.
#include "app/core/help_rules.h"
#include "app/form1.h"
#include "app/help_window.h"
#include "app/system_helpers.h"
#include "app/tips_form.h"
#include "base/text_helpers.h"
#include "platform/box_owner.h"
#include "platform/platform.h"
#include "ui/buttons.h"
#include "ui/edits.h"
#include "ui/graphics.h"
#include "ui/label.h"
#include "ui/page_control.h"

#include <QFileInfo>
#include <QTimer>

#include <algorithm>

namespace {

void inform(TForm1 &f, platform::MsgKind kind, const QString &text, int buttons = platform::BtnOk)
{
    f.Platform().dialogs->messageBox(kind, QStringLiteral("Velmiro"), text, buttons);
}

// One of the news file's web links in the browser.
void openWebLink(TForm1 &f, const char *key) { f.OpenNewsFileLink(key, nullptr); }

}  // namespace

// ---- Help topics --------------------------------------------------------------------------

void AppModule::HelpJump(const QString &Topic)
{
    MakeHelpViewer();
    HelpViewer->OpenTopic(AppPath(QLatin1String(app::kManualFile)), Topic);
}

void AppModule::MakeHelpViewer()
{
    if (HelpViewer)
        return;
    HelpViewer = new HelpWindow(&form());
    HelpViewer->SetStepFor([this](const QString &file) { return UnreadFileStep(file); });
}

void AppModule::HelpJump2(const QString &Topic)
{
    MakeHelpViewer();
    HelpViewer->OpenTopic(AppPath(QLatin1String(app::kLatestFile)), Topic);
}

void AppModule::ShowActivePageHelp()
{
    const QString topic = app::PageHelpTopic(PageControl1->ActivePageIndex());
    if (!topic.isEmpty())
        HelpJump(topic);
}

void AppModule::RaiseMainWindow()
{
    TForm1 &f = form();
    ++MainWindowRaisedCount;
    f.raise();
}

// ---- Help page ----------------------------------------------------------------------------

void AppModule::Button8Click(QObject *) { HelpJump(QLatin1String(app::kManualIndexTopic)); }

void AppModule::BitBtn32Click(QObject *)
{
    RaiseMainWindow();
    HelpJump(QLatin1String(app::kManualIndexTopic));
}

void AppModule::Button10Click(QObject *)
{
    // Only where the page is not there at all: one that is there and cannot be read is said, with
    // its step, in the help window.
    if (!AppFileExists(QLatin1String(app::kLatestFile)) && !SomethingAt(AppPath(QLatin1String(app::kLatestFile)))) {
        openWebLink(form(), "Revisions");
        return;
    }
    HelpJump2(QLatin1String(app::kLatestFeaturesTopic));
}

void AppModule::Button11Click(QObject *)
{
    RaiseMainWindow();
    if (!AppFileExists(QLatin1String(app::kLatestFile)) && !SomethingAt(AppPath(QLatin1String(app::kLatestFile)))) {
        openWebLink(form(), "Bugs");
        return;
    }
    HelpJump2(QLatin1String(app::kLatestBugFixesTopic));
}

void AppModule::Button23Click(QObject *)
{
    if (TipsFormPending) {
        const QString tips = AppPath(QLatin1String(app::kTipsFile));
        NewTipForm = new TNewTipForm(&form(), tips, TipChooser, [this, tips](const QString &problem) {
            ReportUnreadFile(tips, problem, QStringLiteral("Velmiro shows no tip and leaves the file as it is."));
        });
        TipsFormPending = 0;
    }
    platform::ShowInFront(NewTipForm, true);
}

void AppModule::RichEditButtonClick(QObject *)
{
    if (RichEdit1)
        RichEdit1->setVisible(false);
    if (RichEditButton)
        RichEditButton->setVisible(false);
}

void AppModule::Help19MouseDown(QObject *, ui::MouseButton, Qt::KeyboardModifiers, int, int)
{
    TForm1 &f = form();
    if (app::IsCtrlKeyDown(f.Platform())) {
        inform(f, platform::MsgKind::Information,
               QStringLiteral("Upgrade to Velmiro 2009, v1.00 successful.\rBuild 1, Monday 1st December 2008."));
    } else if (app::IsShiftKeyDown(f.Platform())) {
        inform(f, platform::MsgKind::Information,
               QStringLiteral("Velmiro 2009, v1.00 successfully installed!\rBuild 1, Monday 1st December 2008."));
    } else if (app::IsAltKeyDown(f.Platform())) {
        const int answer = f.Platform().dialogs->messageBox(
            platform::MsgKind::Warning, QStringLiteral("Velmiro"),
            QStringLiteral("Velmiro v1.01 has reset your 8 favoured locations to default.\rThis is due to changes in "
                           "Daylight Saving Time in 2008 for USA.\r\rPlease now choose your home and favoured "
                           "locations."),
            platform::BtnOk);
        if (answer == platform::BtnOk) {
            PageControl1->setActivePageIndex(pgLocation);
            Details1Click(&f);
        }
    }
}

void AppModule::ToolButton34Click(QObject *) { HelpJump(QLatin1String(app::kEventEditorToolTopic)); }

// ---- About page ---------------------------------------------------------------------------

void AppModule::FadeOut()
{
    if (!AboutImg)
        return;
    // The picture as decoded: a copy of it would add its size to what the page holds while it
    // fades.
    if (AboutBitmap.isNull())
        AboutBitmap = AboutImg->Picture();
    for (ui::TLabel *l : {Label645.ifBuilt(), About651.ifBuilt(), About273.ifBuilt(), About83.ifBuilt(),
                          About348.ifBuilt(), About209.ifBuilt()})
        if (l)
            l->setVisible(false);
    if (About274)
        About274->setCaption(QString());
    // One step a turn of the event loop: the tab click returns at once and the clock goes on
    // ticking, while each step is still shown as soon as the one before it is on screen, so the
    // fade runs as fast as the machine allows. A click during a fade starts it again.
    if (!FadeTimer) {
        FadeTimer = new QTimer(&form());
        FadeTimer->setInterval(0);
        QObject::connect(FadeTimer, &QTimer::timeout, &form(), [this] { FadeOutStep(); });
    }
    FadeStepNext = 0;
    FadeTimer->start();
}

void AppModule::FadeOutStep()
{
    if (!AboutImg || FadeStepNext < 0 || FadeStepNext >= app::kFadeSteps) {
        FadeTimer->stop();
        return;
    }
    // The image lets go of the frame shown, so that the step is drawn over it rather than into
    // a copy: one frame at a time beside the picture.
    AboutImg->showFrame(QImage());
    app::FadeStepInto(AboutBitmap, AboutImg->width(), AboutImg->height(), FadeStepNext, FadeFrame);
    AboutImg->showFrame(FadeFrame);
    AboutImg->repaint();
    if (++FadeStepNext < app::kFadeSteps)
        return;
    FadeTimer->stop();
    // The last step shows the picture as it is: the copies the steps were drawn from and into
    // go, and the picture itself when the page is left (the next fade takes it again).
    AboutBitmap = QImage();
    FadeFrame = QImage();
    for (ui::TLabel *l : {Label645.ifBuilt(), About651.ifBuilt(), About273.ifBuilt(), About83.ifBuilt(),
                          About348.ifBuilt(), About209.ifBuilt()})
        if (l)
            l->setVisible(true);
}

void AppModule::About83MouseDown(QObject *, ui::MouseButton Button, Qt::KeyboardModifiers, int, int)
{
    if (!About274)
        return;
    About274->setCaption(Button == ui::mbRight ? QStringLiteral("v1.00 - Monday 8th December 2008 (Release 1), Linux")
                                               : QString());
}

void AppModule::Label645MouseDown(QObject *, ui::MouseButton Button, Qt::KeyboardModifiers, int, int)
{
    TForm1 &f = form();
    if (Button == ui::mbLeft) {
        f.OpenWebSite(QStringLiteral("https://en.wikipedia.org/wiki/Calendar"), nullptr);
    } else if (Button == ui::mbRight) {
        QString connection;
        if (app::GetInternetConnectionType(f.Platform(), connection))
            inform(f, platform::MsgKind::Information, connection + QStringLiteral(" connection detected!"));
        else
            inform(f, platform::MsgKind::Warning, QStringLiteral("No Modem/Broadband connection detected!"));
    }
}

void AppModule::ShowAboutLineEndingAt565(ui::TLabel *label, const QString &text, int extra)
{
    if (!label)
        return;
    // A label sized to its own text would keep its left edge and end wherever the text does.
    label->setAutoSize(false);
    label->setAlignment(ui::taRightJustify);
    label->setCaption(text);
    const int width = std::max(base::EstimateTextWidth(text) + extra, ui::textAdvance(label->font(), text) + 1);
    label->setBounds(565 - width, label->Top(), width, label->Height());
}
