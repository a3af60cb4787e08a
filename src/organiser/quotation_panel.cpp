// The quotations: the panel's record buttons, new, save, insert and delete, the searches, a
// random quotation (also a click on the Calendar page's quotation lines) and the export.
//
// The position always stands on the quotation shown. A saved new quotation stays shown with
// its number, so a second "Save" writes it again in its place rather than adding a copy, and
// "Random" and "Next .." end a new quotation in progress as the record buttons do, since the
// editors then show a stored quotation.
#include "app/form1.h"

#include "base/own_folder.h"
#include "base/text_file_io.h"
#include "platform/platform.h"
#include "ui/buttons.h"
#include "ui/containers.h"
#include "ui/edits.h"
#include "ui/label.h"

#include <QDir>
#include <QRandomGenerator>
#include <QTextDocument>

void OrganiserModule::OpenQuoteFile()
{
    TForm1 &f = form();
    QString problem;
    const organiser::QuoteFile::Opened opened = QuoteFile.Open(f.AppPath(QStringLiteral("Data\\QUOTES.DAT")), &problem);
    switch (opened) {
    case organiser::QuoteFile::Opened::Created: QuoteNewPending = true; break;
    case organiser::QuoteFile::Opened::Read:
    case organiser::QuoteFile::Opened::Faulty:
        if (!QuoteFile.IsEmpty()) {
            QuoteFile.Position = 0;
            RecToForm();
            QuoteNewPending = false;
        }
        break;
    }
    // A file read in part shows the quotations that were whole.
    if (!problem.isEmpty())
        f.ReportUnreadFile(f.AppPath(QStringLiteral("Data\\QUOTES.DAT")), problem,
                           opened == organiser::QuoteFile::Opened::Faulty && !QuoteFile.IsEmpty()
                               ? QStringLiteral("Velmiro shows the quotations it could read from it, %1 in all, and "
                                                "leaves the file as it is.")
                                     .arg(QuoteFile.Size())
                               : QString());
    QuoteCount = QuoteFile.Size();
    ShowQuoteCounter(1);
}

void OrganiserModule::FormToRec()
{
    QuoteBuffer = organiser::TQuoteRec{Memo3->Text().left(organiser::QuoteTextMax),
                                       AuthorEdit->Text().left(organiser::QuoteTextMax),
                                       CategoryEdit->Text().left(organiser::QuoteTextMax)};
}

void OrganiserModule::RecToForm()
{
    if (QuoteFile.IsEmpty())
        return;
    QuoteBuffer = QuoteFile.Record(QuoteFile.Position);
    ShowQuoteInEditors();
}

void OrganiserModule::ShowQuoteInEditors()
{
    if (!Memo3)
        return;
    Memo3->setText(QuoteBuffer.Quote);
    AuthorEdit->setText(QuoteBuffer.Author);
    CategoryEdit->setText(QuoteBuffer.Category);
}

void OrganiserModule::CreateNewRec()
{
    Memo3->Clear();
    AuthorEdit->setText(QString());
    CategoryEdit->setText(QString());
    QuoteNewPending = true;
}

bool OrganiserModule::UpdateRec()
{
    FormToRec();
    QString error;
    if (QuoteNewPending) {
        if (!QuoteFile.Append(QuoteBuffer, &error)) {
            ShowQuoteWriteFailure(error);
            return false;
        }
        QuoteFile.Position = QuoteFile.Size() - 1;
    } else if (!QuoteFile.Overwrite(QuoteFile.Position, QuoteBuffer, &error)) {
        ShowQuoteWriteFailure(error);
        return false;
    }
    QuoteNewPending = false;
    ShowQuoteOnCalendar();
    return true;
}

void OrganiserModule::InsertRec()
{
    FormToRec();
    const int r = QuoteFile.Position;
    QString error;
    if (!QuoteFile.Insert(r, QuoteBuffer, &error)) {
        ShowQuoteWriteFailure(error);
        return;
    }
    QuoteFile.Position = r;
    RecToForm();
}

void OrganiserModule::DeleteRec()
{
    TForm1 &f = form();
    if (f.Platform().dialogs->messageBox(platform::MsgKind::Confirmation, QStringLiteral("Velmiro"),
                                         QStringLiteral("Are you sure you want to delete this quotation?"),
                                         platform::BtnYes | platform::BtnNo) != platform::BtnYes)
        return;
    if (QuoteNewPending) {
        RecToForm();
        QuoteNewPending = false;
        return;
    }
    int p = QuoteFile.Position;
    QString error;
    if (!QuoteFile.Remove(p, &error)) {
        ShowQuoteWriteFailure(error);
        return;
    }
    // The quotation after the deleted one takes its place; after the last, the one before it.
    p = qMin(p, QuoteFile.Size() - 1);
    QuoteFile.Position = p;
    RecToForm();
    QuoteCount = QuoteFile.Size();
    ShowQuoteCounter(p + 1);
    ShowQuoteOnCalendar();
}

void OrganiserModule::MoveRec(int Kind)
{
    if (QuoteFile.IsEmpty())
        return;
    const int last = QuoteFile.Size() - 1;
    int a = QuoteFile.Position;
    switch (Kind) {
    case qmFirst: a = 0; break;
    case qmLast: a = last; break;
    case qmNext:
        if (a >= last)
            return;
        ++a;
        break;
    case qmPrevious:
        if (a <= 0)
            return;
        --a;
        break;
    default: return;
    }
    QuoteFile.Position = a;
    RecToForm();
    QuoteNewPending = false;
    QuoteCount = QuoteFile.Size();
    ShowQuoteCounter(a + 1);
    ShowQuoteOnCalendar();
}

void OrganiserModule::FindQuoteRec(organiser::QuoteField Field, const QString &Text, bool FromStart)
{
    const int r = organiser::FindQuote(QuoteFile.Records(), Field, Text, FromStart ? 0 : QuoteFile.Position + 1);
    if (r < 0) {
        form().Platform().dialogs->messageBox(platform::MsgKind::Warning, QStringLiteral("Velmiro"),
                                              QStringLiteral("Record not found in database!"), platform::BtnOk);
        return;
    }
    QuoteFile.Position = r;
    RecToForm();
    QuoteNewPending = false;
    QuoteCount = QuoteFile.Size();
    ShowQuoteCounter(r + 1);
}

void OrganiserModule::FindAuthorRec(const QString &Text, bool FromStart)
{
    FindQuoteRec(organiser::QuoteField::Author, Text, FromStart);
}

void OrganiserModule::FindCategoryRec(const QString &Text, bool FromStart)
{
    FindQuoteRec(organiser::QuoteField::Category, Text, FromStart);
}

void OrganiserModule::ShowQuoteOnCalendar()
{
    TForm1 &f = form();
    // The editors' text, typed or not; the quotation they would hold while the page is not built
    // (a memo's text has its line breaks as the memo keeps them).
    QString quote;
    if (Memo3) {
        quote = Memo3->Text();
    } else {
        QTextDocument memo;
        memo.setPlainText(QuoteBuffer.Quote);
        quote = memo.toPlainText();
    }
    ui::SetCaption(f.Label109, QLatin1Char('"') + quote + QLatin1Char('"'));
    ui::SetCaption(f.Label102, AuthorEdit ? AuthorEdit->Text() : QuoteBuffer.Author);
}

void OrganiserModule::ShowQuoteCounter(int Number)
{
    form().SetPageLine(&TForm1::Label333, QStringLiteral("%1/%2").arg(Number).arg(QuoteCount));
}

void OrganiserModule::EnableQuoteButtons(bool On)
{
    for (ui::TButton *b : std::initializer_list<ui::TButton *>{Button6, Button15, Button18})
        b->setEnabled(On);
}

void OrganiserModule::ShowQuoteWriteFailure(const QString &Error)
{
    form().Platform().dialogs->messageBox(platform::MsgKind::Error, QStringLiteral("Velmiro"),
                                          Error + QStringLiteral("\r\rThe quotations file on disk was left as it was."),
                                          platform::BtnOk);
}

void OrganiserModule::Button18Click(QObject *)
{
    EnableQuoteButtons(false);
    CreateNewRec();
    Memo3->setFocus();
}

void OrganiserModule::Button20Click(QObject *)
{
    TForm1 &f = form();
    // With "New" enabled no new quotation is being typed: the editors change the one shown.
    if (Button18->isEnabled())
        QuoteNewPending = false;
    if (f.AppFileExists(QStringLiteral("Sounds\\SNAP.WAV")))
        f.Platform().sound->play(f.AppPath(QStringLiteral("Sounds\\SNAP.WAV")));
    if (!UpdateRec())
        return;
    QuoteCount = QuoteFile.Size();
    ShowQuoteCounter(QuoteFile.Position + 1);
    EnableQuoteButtons(true);
}

void OrganiserModule::Button20MouseDown(QObject *, ui::MouseButton Button, Qt::KeyboardModifiers, int, int)
{
    TForm1 &f = form();
    QuoteCount = QuoteFile.Size();
    if (Button != ui::mbRight)
        return;
    const QString path = f.AppPath(QStringLiteral("Diagnostics\\QUOTES.TXT"));
    QString error;
    if (!base::ReplaceFileMakingFolders(path, base::EncodeTextLines(organiser::QuoteExportLines(QuoteFile.Records())),
                                        &error, base::AtTheName::Anything)) {
        f.Platform().dialogs->messageBox(platform::MsgKind::Error, QStringLiteral("Velmiro"),
                                         error + QStringLiteral("\r\rThe quotations were not exported."),
                                         platform::BtnOk);
        return;
    }
    // The export steps through every quotation and leaves the last one shown.
    MoveRec(qmLast);
}

void OrganiserModule::Button15Click(QObject *) { InsertRec(); }

void OrganiserModule::Button6Click(QObject *)
{
    if (QuoteCount < 2) {
        form().Platform().dialogs->messageBox(platform::MsgKind::Error, QStringLiteral("Velmiro"),
                                              QStringLiteral("You cannot delete the only remaining quotation"),
                                              platform::BtnOk);
        return;
    }
    DeleteRec();
}

void OrganiserModule::BitBtn26Click(QObject *) { MoveRec(qmFirst); }
void OrganiserModule::BitBtn27Click(QObject *) { MoveRec(qmPrevious); }
void OrganiserModule::BitBtn28Click(QObject *) { MoveRec(qmNext); }
void OrganiserModule::BitBtn29Click(QObject *) { MoveRec(qmLast); }

void OrganiserModule::SearchQuotes(organiser::QuoteField Field, const char *Caption, const char *Prompt)
{
    QString text;
    if (!form().Platform().dialogs->inputQuery(QLatin1String(Caption), QLatin1String(Prompt), text) || text.isEmpty())
        return;
    // A new quotation being typed is saved first; one that could not be saved stays in the
    // editors rather than being replaced by what the search finds.
    if (QuoteNewPending) {
        Button20Click(Button20.ifBuilt());
        if (QuoteNewPending)
            return;
    }
    FindQuoteRec(Field, text, true);
}

void OrganiserModule::BitBtn30Click(QObject *)
{
    SearchQuotes(organiser::QuoteField::Author, "Search Quotations By Author", "Please enter your author name.");
}

void OrganiserModule::BitBtn25Click(QObject *)
{
    SearchQuotes(organiser::QuoteField::Category, "Search Quotations By Type", "Please enter the type name.");
}

void OrganiserModule::SpeedButton79Click(QObject *) { FindAuthorRec(AuthorEdit->Text(), false); }
void OrganiserModule::SpeedButton78Click(QObject *) { FindCategoryRec(CategoryEdit->Text(), false); }

void OrganiserModule::SpeedButton81Click(QObject *)
{
    TForm1 &f = form();
    QuoteCount = QuoteFile.Size();
    if (QuoteFile.IsEmpty())
        return;
    // Seeded from the clock, as each click asks for a new draw.
    QRandomGenerator random(quint32(f.Platform().clock->now().toMSecsSinceEpoch()) ^
                            quint32(f.Platform().clock->monotonicMs()));
    QuoteFile.Position = int(random.bounded(quint32(QuoteFile.Size())));
    RecToForm();
    QuoteNewPending = false;
    ShowQuoteCounter(QuoteFile.Position + 1);
    ShowQuoteOnCalendar();
}

void OrganiserModule::QuoteButClick(QObject *)
{
    QuotePanel->setVisible(QuoteBut->Down());
    HideQuoteEditor = !QuoteBut->Down();
}
