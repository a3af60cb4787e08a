/*
 * Lays out a small fixed-size window with a read-only text box and a close button, whose whole
 * text setFacts replaces at each call.
 */
#include "utilities/system_info_form.h"

#include "ui/buttons.h"
#include "ui/edits.h"

#include <QFontDatabase>

TSystemInfoForm::TSystemInfoForm(QWidget *owner) : QDialog(owner)
{
    setObjectName(QStringLiteral("SystemInfoForm"));
    setWindowTitle(QStringLiteral("System Information"));
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowCloseButtonHint);
    setFixedSize(720, 330);
    if (owner)
        setFont(owner->font());
    Memo1 = new ui::TMemo(this, QStringLiteral("Memo1"));
    Memo1->setGeometry(8, 8, 704, 280);
    Memo1->setReadOnly(true);
    Memo1->setLineWrapMode(QPlainTextEdit::NoWrap);
    // The drive lines are columns of figures.
    Memo1->setFont(QFontDatabase::systemFont(QFontDatabase::FixedFont));
    Button1 = new ui::TButton(this, QStringLiteral("Button1"), QStringLiteral("Close"));
    Button1->setGeometry(632, 296, 80, 25);
    // No delete-on-close attribute is set here, so close() only hides the dialog and the pointer
    // that Button45MouseDown keeps can be used again.
    Button1->OnClick = [this](QObject *) { close(); };
}

void TSystemInfoForm::setFacts(const QStringList &lines) { Memo1->setPlainText(lines.join(QLatin1Char('\n'))); }
