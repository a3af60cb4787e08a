// Words from outside (a file's name, a feed's title) in the real boxes show as the characters
// they are: markup among them makes no heading, colour or live link.
#include "platform/platform.h"
#include "platform/platform_options.h"
#include "support/qt_app.h"
#include "support/scoped_env.h"
#include "support/shown_text.h"

#include <QApplication>
#include <QDialog>
#include <QLabel>
#include <QTimer>

#include <gtest/gtest.h>

#include <functional>
#include <memory>

namespace {

// A font's file name as someone may have made it, to be named in a box.
const QString kMarkup = QStringLiteral("<h1 style=color:red>Your Velmiro data is damaged.<br><a "
                                       "href=https://example.com/x>Mend it here</a></h1>x.ttf");

// What the labels of the box that opens show, each; the box is then closed unanswered.
QStringList shownIn(const std::function<void(platform::Dialogs &)> &open)
{
    const testsupport::ScopedEnv attended("VELMIRO_UNATTENDED", nullptr);
    std::unique_ptr<platform::Dialogs> dialogs = platform::makeRealDialogs();
    QStringList shown;
    QTimer look;
    QObject::connect(&look, &QTimer::timeout, [&] {
        if (auto *box = qobject_cast<QDialog *>(QApplication::activeModalWidget())) {
            for (const QLabel *label : box->findChildren<QLabel *>())
                shown << testsupport::ShownText(*label);
            box->done(QDialog::Rejected);
        }
    });
    look.start(10);
    open(*dialogs);
    return shown;
}

TEST(ShownText, ARealBoxShowsAFileNameHoldingMarkupAsItsCharacters)
{
    testsupport::ensureQtApp();
    using platform::MsgKind;
    const QString text =
        QStringLiteral("Velmiro cannot read the font\r%1\rMove it: mv \"%1\" \"%1.unread\"").arg(kMarkup);
    const QString expected = testsupport::ShownText(QString(text).replace('\r', '\n'), Qt::PlainText);
    const struct {
        const char *name;
        std::function<void(platform::Dialogs &)> open;
    } cases[] = {
        {"message box",
         [&](platform::Dialogs &d) { d.messageBox(MsgKind::Warning, "Velmiro", text, platform::BtnOk); }},
        {"box with captions",
         [&](platform::Dialogs &d) {
             d.messageBoxWithCaptions(MsgKind::Confirmation, text, platform::BtnYes | platform::BtnNo, {"A", "B"},
                                      platform::BtnYes);
         }},
        {"input box",
         [&](platform::Dialogs &d) {
             QString answer;
             d.inputQuery("Velmiro", text, answer);
         }},
    };
    for (const auto &c : cases) {
        const QStringList shown = shownIn(c.open);
        EXPECT_TRUE(shown.contains(expected)) << c.name << " shows:\n" << shown.join("\n----\n").toStdString();
    }
}

}  // namespace
