// The Convert page's calculator buttons and its tool bar: the loan and mortgage calculator, the
// window printed as it looks, and the desktop's calculator.
#include "app/form1.h"
#include "platform/box_owner.h"

#include "platform/platform.h"
#include "print/qt_printer_access.h"
#include "ui/buttons.h"
#include "ui/containers.h"
#include "ui/label.h"
#include "utilities/financial_calculator.h"

#include <QPainter>

print::PrinterAccess &UtilitiesModule::Printers()
{
    if (!UtilityPrinters) {
        ownPrinters_ = std::make_shared<print::QtPrinterAccess>(&form(), form().Platform().desktop.get());
        UtilityPrinters = ownPrinters_.get();
    }
    return *UtilityPrinters;
}

TFc_Form1 &UtilitiesModule::FinancialCalculator()
{
    TForm1 &f = form();
    if (!Fc_Form1) {
        f.EnsureProgramFonts();
        Fc_Form1 = new TFc_Form1(
            &f, f.Platform(), f.AppDir, [&f](const QString &topic) { f.HelpJump(topic); },
            [this]() -> print::PrinterAccess & { return Printers(); });
    }
    return *Fc_Form1;
}

void UtilitiesModule::BitBtn2Click(QObject *)
{
    TFc_Form1 &c = FinancialCalculator();
    // A fixed dialog border at the loan's size.
    c.setFixedSize(484, 324);
    for (QWidget *w : std::initializer_list<QWidget *>{c.Panel6, c.Label17, c.MortgagePeriodsEdit})
        w->setVisible(false);
    platform::ShowInFront(&c, true);
    c.Payment1Click(&c);
}

void UtilitiesModule::BitBtn5Click(QObject *)
{
    TForm1 &f = form();
    // The schedule's window may not sit under a main window that stays on top.
    if (f.AlwaysOnTop)
        f.SetAlwaysOnTop(false);
    TFc_Form1 &c = FinancialCalculator();
    // A sizeable border, the size as it is.
    c.setMinimumSize(320, 240);
    c.setMaximumSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
    for (QWidget *w : std::initializer_list<QWidget *>{c.Label17, c.MortgagePeriodsEdit})
        w->setVisible(false);
    platform::ShowInFront(&c, true);
    c.Mortgage1Click(&c);
}

void UtilitiesModule::ToolButton30Click(QObject *)
{
    TForm1 &f = form();
    const QImage window = f.grab().toImage();
    print::PrinterAccess &printers = Printers();
    try {
        printers.setTitle(QStringLiteral("Velmiro 2009"));
        std::unique_ptr<print::PrintJob> job = printers.beginJob();
        QPainter &p = job->painter();
        // The window at the printer's resolution as on a 96-dpi screen, shrunk only to fit.
        const QRect page = p.viewport();
        const double scale =
            std::min({p.device()->logicalDpiX() / 96.0, double(page.width()) / std::max(1, window.width()),
                      double(page.height()) / std::max(1, window.height())});
        p.drawImage(QRectF(0, 0, window.width() * scale, window.height() * scale), window);
        job->end();
    } catch (const print::PrintError &e) {
        f.Platform().dialogs->messageBox(
            platform::MsgKind::Error, QStringLiteral("Velmiro"),
            QStringLiteral("The window could not be printed:\r") + QString::fromLocal8Bit(e.what()), platform::BtnOk);
    }
}

void UtilitiesModule::ToolButton32Click(QObject *)
{
    TForm1 &f = form();
    const QString calculator = f.Platform().machine->calculatorProgram();
    // A calculator that fails to start is not reported.
    if (!calculator.isEmpty())
        f.Platform().shell->startProgram(calculator, {});
}
