/*
 * Builds a small fixed-size dialog and fills it with one randomly chosen tip. The constructor ends
 * by calling ShowTip, and the Next Tip button calls it again. Each call reads the file afresh, so
 * an edited tips file takes effect at the next tip. Closing by button only hides the window, so
 * showing it again brings back the same tip.
 */
#include "app/tips_form.h"

#include "app/core/help_rules.h"
#include "base/text_file_io.h"
#include "ui/buttons.h"
#include "ui/edits.h"
#include "ui/label.h"
#include "ui/page_kit.h"

#include <QFont>
#include <QGuiApplication>
#include <QRandomGenerator>
#include <QScreen>

TNewTipForm::TNewTipForm(QWidget *owner, const QString &tipsPath, Chooser choose, Unread unread)
    : QDialog(owner), tipsPath_(tipsPath), choose_(std::move(choose)), unread_(std::move(unread))
{
    // bounded(count) gives 0 to count - 1, and the added 1 makes it 1 to count: with 5 tips, 0..4
    // becomes 1..5.
    if (!choose_)
        choose_ = [](int count) { return int(QRandomGenerator::global()->bounded(count)) + 1; };
    setObjectName(QStringLiteral("NewTipForm"));
    setWindowTitle(QStringLiteral("Velmiro Tips"));
    setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint |
                   Qt::MSWindowsFixedSizeDialogHint);
    setFixedSize(261, 187);
    setAttribute(Qt::WA_WindowPropagation);
    if (owner)
        setFont(owner->font());

    Label1 = ui::kit::FixedLabel(this, QStringLiteral("Label1"), 8, 6, 244, 30, ui::taCenter, 23, true);
    Label1->setCaption(QStringLiteral("Did You Know?"));
    Memo1 = new ui::TMemo(this, QStringLiteral("Memo1"));
    Memo1->setGeometry(8, 40, 244, 107);
    Memo1->setReadOnly(true);
    Memo1->setLineWrapMode(QPlainTextEdit::WidgetWidth);
    Button3 = new ui::TButton(this, QStringLiteral("Button3"), QStringLiteral("Close"));
    Button3->setBounds(8, 156, 116, 25);
    Button3->OnClick = [this](QObject *s) { Button3Click(s); };
    Button4 = new ui::TButton(this, QStringLiteral("Button4"), QStringLiteral("Next Tip"));
    Button4->setBounds(136, 156, 116, 25);
    Button4->setDefault(true);
    Button4->OnClick = [this](QObject *s) { Button4Click(s); };

    // Centring needs the fixed size set above: on a 1920 x 1080 screen at the origin, (1920 - 261)
    // / 2 puts the left edge at 829 and the top at 446.
    if (const QScreen *screen = QGuiApplication::primaryScreen()) {
        const QRect area = screen->geometry();
        move(area.x() + (area.width() - width()) / 2, area.y() + (area.height() - height()) / 2);
    }
    // Comes last because it writes to Memo1 and calls choose_ and perhaps unread_.
    ShowTip();
}

void TNewTipForm::ShowTip()
{
    // A file that is there but cannot be read, holds no tip or is not text at all shows an empty
    // tip, as a missing one does, and is told.
    QByteArray bytes;
    QString problem;
    switch (base::ReadWholeFile(tipsPath_, base::kMaxSettingsFileBytes, bytes, &problem)) {
    // An empty problem skips the block below, so a missing file is not reported.
    case base::FileRead::Missing: problem.clear(); break;
    case base::FileRead::Unreadable:
    case base::FileRead::TooLarge: break;
    case base::FileRead::Read: problem = app::TipsProblem(tipsPath_, bytes); break;
    }
    if (!problem.isEmpty()) {
        // Drops rejected content so that ParseTips gets empty input.
        bytes.clear();
        if (unread_)
            unread_(problem);
    }
    const QStringList tips = app::ParseTips(bytes);
    Memo1->setText(app::TipAt(tips, choose_(int(tips.size()))));
}

void TNewTipForm::Button3Click(QObject *) { hide(); }

void TNewTipForm::Button4Click(QObject *) { ShowTip(); }

void TNewTipForm::showEvent(QShowEvent *e)
{
    QDialog::showEvent(e);
    raise();
}
