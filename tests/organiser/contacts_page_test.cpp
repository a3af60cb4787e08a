// The Contacts page on a main window over a fake platform: the filters and their status line,
// the edit cycle through the buttons' captions with its limit, sort and messages, delete, the
// export, the links of a contact, the dialling codes panel and no Outlook; writes that fail and
// files that are damaged.
#include "support/form_fixture.h"
#include "support/full_disk.h"

#include "base/ini_file.h"
#include "base/text_file_io.h"
#include "organiser/core/contacts.h"
#include "ui/buttons.h"
#include "ui/containers.h"
#include "ui/edits.h"
#include "ui/graphics.h"
#include "ui/label.h"
#include "ui/lists.h"
#include "ui/page_control.h"
#include "ui/user_actions.h"

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QClipboard>
#include <QGuiApplication>

using organiser::TContactRec;

namespace {

// The fields not set here stay as TContactRec makes them. Type holds "1" for business and "0" for
// personal, and the company "Acme" is the value that edit and cancel are checked against.
TContactRec person(const QString &surname, const QString &christian, bool business = false)
{
    TContactRec c;
    c.Title = QStringLiteral("Mx");
    c.Surname = surname;
    c.ChristianName = christian;
    c.Company = QStringLiteral("Acme");
    c.Type = business ? QStringLiteral("1") : QStringLiteral("0");
    return c;
}

// A test writes a contacts file, opens the page on it with a filter button, works the controls as
// a user does, and then compares three things: the controls, the messages the fake recorded and
// the file read afresh. The filter's click is what makes the page read the file, so the file has
// to be in place first.
class ContactsPage : public ::testing::Test {
protected:
    testsupport::FormFixture f;

    QString filePath() const { return f.fake->file(QStringLiteral("Data/CONTACTS.TXT")); }
    // Writes the file through the program's own line format and encoding, so the page reads what a
    // save would have left. An ASSERT that fails here ends this helper but not the test that
    // called it.
    void writeBook(const QVector<TContactRec> &contacts)
    {
        organiser::TContactTable table{};
        // Contacts are counted from 1 in the table and slot 0 is left alone: contacts[0] goes to
        // table[1]. The number in use travels separately, as the table does not know it.
        for (int k = 0; k < contacts.size(); ++k)
            table[std::size_t(k + 1)] = contacts[k];
        ASSERT_TRUE(base::ReplaceFile(filePath(),
                                      base::EncodeTextLines(organiser::ContactFileLines(table, int(contacts.size())))));
    }
    // Opens the book as the start-up does, with the given filter button.
    void open(const QVector<TContactRec> &contacts, ui::PageMember<ui::TSpeedButton> TForm1::*filter = &TForm1::AllBut)
    {
        // Written before the click below, which would otherwise list whatever the file held
        // earlier.
        writeBook(contacts);
        f->PageControl1->setActivePageIndex(pgContacts);
        // The filter is a pointer to a member of the form, so a test names the button itself, for
        // example &TForm1::BusinessBut, and a wrong name does not compile.
        ui::userClick(f.form.get()->*filter);
    }
    // Reads the file again on each call, so a test sees what was really saved and not what the
    // form holds in memory. It uses EXPECT, since googletest's ASSERT cannot be used in a function
    // that returns a value.
    QVector<TContactRec> onDisk()
    {
        QStringList lines;
        EXPECT_TRUE(base::ReadTextLines(filePath(), lines));
        organiser::TContactTable table{};
        int count = 0;
        // ReadContactLines answers with the text of a complaint, so an empty text means the whole
        // file was read.
        EXPECT_TRUE(organiser::ReadContactLines(lines, table, count).isEmpty());
        // Skips the unused slot 0 and takes count contacts from slot 1 on, so the result is
        // counted from 0 again.
        return QVector<TContactRec>(table.begin() + 1, table.begin() + 1 + count);
    }
    // In the file's order, which is what the tests of sorting and deleting check.
    QStringList surnamesOnDisk()
    {
        QStringList names;
        for (const TContactRec &c : onDisk())
            names << c.Surname;
        return names;
    }
    // Holds the texts of all boxes since the test last cleared the list, questions as well as
    // warnings.
    QStringList messages()
    {
        QStringList texts;
        for (const testsupport::ShownMessage &m : f.fake->dialogs->shown)
            texts << m.text;
        return texts;
    }
    // The captions show which state the page is in. While browsing they are "New Contact" and
    // "Delete Contact" with the Edit button visible; while a contact is being typed the same two
    // buttons read "Save Contact" and "Cancel" and Edit is hidden.
    void captionsAre(const char *newCaption, const char *deleteCaption, bool editShown)
    {
        EXPECT_EQ(f->NewContactBut->Caption(), QLatin1String(newCaption));
        EXPECT_EQ(f->DeleteContactBut->Caption(), QLatin1String(deleteCaption));
        EXPECT_EQ(f->EditContactBut->isVisible(), editShown);
    }
    // The same button is clicked twice: the first click starts an empty contact and the second,
    // now captioned "Save Contact", saves it. The fields must be filled in between.
    void addContact(const QString &surname, const QString &christian, bool business = false)
    {
        ui::userClick(f->NewContactBut);
        ui::userSetText(f->SurnameEdit, surname);
        ui::userSetText(f->ChristianNameEdit, christian);
        ui::userToggle(business ? f->Businessrad1 : f->PersonalRad1);
        ui::userClick(f->NewContactBut);
    }
};

}  // namespace

// Of ten contacts the 3rd, 6th and 8th are business ones, which leaves seven personal. The status
// line gives the row within the filter, the number the filter lists and, for the two partial
// filters, the total of the book.
TEST_F(ContactsPage, TheFiltersListTheirContactsAndTheStatusCountsThem)
{
    QVector<TContactRec> book;
    // The number is padded to two digits, S01 to S10, so that sorting by text gives the same order
    // as counting; unpadded, S10 would come before S2.
    for (int k = 1; k <= 10; ++k)
        book << person(QStringLiteral("S%1").arg(k, 2, 10, QLatin1Char('0')), QStringLiteral("C"),
                       k == 3 || k == 6 || k == 8);
    open(book, &TForm1::BusinessBut);
    EXPECT_EQ(f->ContactsListBox->Items(), (QStringList{"S03, C", "S06, C", "S08, C"}));
    EXPECT_EQ(f->Label281->Caption(), QStringLiteral(" 1 of 3 Business Contacts; Total: 10"));
    EXPECT_EQ(f->SurnameEdit->Text(), QStringLiteral("S03"));
    EXPECT_TRUE(f->Businessrad1->Checked());
    // ContactFilter is 1 for business, 0 for personal and 2 for all, as the three clicks in this
    // test show.
    EXPECT_EQ(f->ContactFilter, 1);

    ui::userClick(f->PersonalBut);
    EXPECT_EQ(f->ContactsListBox->Count(), 7);
    // Row 1 of the personal list is S02, since rows count from 0 and S01 is personal too.
    ui::userChoose(f->ContactsListBox, 1);
    EXPECT_EQ(f->Label281->Caption(), QStringLiteral(" 2 of 7 Personal Contacts; Total: 10"));
    EXPECT_EQ(f->SurnameEdit->Text(), QStringLiteral("S02"));
    EXPECT_TRUE(f->PersonalRad1->Checked());
    EXPECT_EQ(f->ContactFilter, 0);

    ui::userClick(f->AllBut);
    EXPECT_EQ(f->Label281->Caption(), QStringLiteral(" 1 of 10 Total Contacts"));
    EXPECT_EQ(f->ContactFilter, 2);
    // A shown contact cannot be typed over.
    EXPECT_TRUE(f->SurnameEdit->ReadOnly());
    EXPECT_TRUE(f->MemoEdit->ReadOnly());
    EXPECT_FALSE(f->GroupBox3->isEnabled());
}

// A save puts the contact in its sorted place, in the file and in the list alike, and the
// selection follows it there.
TEST_F(ContactsPage, ANewContactIsSortedInAndShown)
{
    open({person("Smith", "Ann"), person("Taylor", "Bo")});
    ui::userClick(f->NewContactBut);
    captionsAre("Save Contact", "Cancel", false);
    // The hidden Edit button takes the caption "New Contact" while a new contact is typed and gets
    // "Edit Contact" back after the save.
    EXPECT_EQ(f->EditContactBut->Caption(), QStringLiteral("New Contact"));
    EXPECT_TRUE(f->SurnameEdit->Text().isEmpty());
    EXPECT_FALSE(f->SurnameEdit->ReadOnly());
    EXPECT_FALSE(f->TitleEdit->ReadOnly());
    EXPECT_TRUE(f->GroupBox3->isEnabled());
    ui::userSetText(f->SurnameEdit, QStringLiteral("smith"));
    ui::userSetText(f->ChristianNameEdit, QStringLiteral("Cy"));
    ui::userClick(f->NewContactBut);
    captionsAre("New Contact", "Delete Contact", true);
    EXPECT_EQ(f->EditContactBut->Caption(), QStringLiteral("Edit Contact"));
    // A surname in small letters sorts after every capital.
    EXPECT_EQ(surnamesOnDisk(), (QStringList{"Smith", "Taylor", "smith"}));
    EXPECT_EQ(f->ContactsListBox->Items(), (QStringList{"Smith, Ann", "Taylor, Bo", "smith, Cy"}));
    // The new contact was sorted to the third place, so row 2 is selected and the status line says
    // 3 of 3.
    EXPECT_EQ(f->ContactsListBox->ItemIndex(), 2);
    EXPECT_EQ(f->Label281->Caption(), QStringLiteral(" 3 of 3 Total Contacts"));
    EXPECT_TRUE(f->SurnameEdit->ReadOnly());

    // One of an existing surname comes after it and is the row shown.
    addContact(QStringLiteral("Smith"), QStringLiteral("Dee"));
    // Equal surnames keep the order in which they were added: Dee goes after Ann and before
    // Taylor, which is row 1.
    EXPECT_EQ(f->ContactsListBox->Items(), (QStringList{"Smith, Ann", "Smith, Dee", "Taylor, Bo", "smith, Cy"}));
    EXPECT_EQ(f->ContactsListBox->ItemIndex(), 1);
    EXPECT_EQ(f->ChristianNameEdit->Text(), QStringLiteral("Dee"));
}

// Starts one below the limit, so the 150th contact tests the last one allowed and the next click
// the first one refused.
TEST_F(ContactsPage, The150thContactIsAddedAndThe151stRefused)
{
    QVector<TContactRec> book;
    // Surnames S000 to S148. "Zed" sorts after them all, so it is the last contact and the one
    // left on show.
    for (int k = 0; k < 149; ++k)
        book << person(QStringLiteral("S%1").arg(k, 3, 10, QLatin1Char('0')), QStringLiteral("C"));
    open(book);
    addContact(QStringLiteral("Zed"), QStringLiteral("Last"));
    EXPECT_EQ(f->ContactCount, 150);
    EXPECT_EQ(onDisk().size(), 150);
    EXPECT_TRUE(messages().isEmpty());

    ui::userClick(f->NewContactBut);
    EXPECT_EQ(messages(), QStringList{"Maximum of 150 Contacts reached!"});
    EXPECT_EQ(f.fake->dialogs->shown[0].kind, platform::MsgKind::Warning);
    // The refusal comes on the first click, before anything is typed, and the page stays in its
    // browsing state with the shown contact untouched.
    captionsAre("New Contact", "Delete Contact", true);
    EXPECT_EQ(f->SurnameEdit->Text(), QStringLiteral("Zed"));
}

// The title and both names are locked while an existing contact is edited, so a save cannot change
// its place in the order, and the list is expected with the same rows as before.
TEST_F(ContactsPage, EditLocksTheNameWritesAtOnceAndKeepsTheOrder)
{
    open({person("Smith", "Ann"), person("Taylor", "Bo")});
    ui::userChoose(f->ContactsListBox, 1);
    ui::userClick(f->EditContactBut);
    captionsAre("Save Contact", "Cancel", false);
    for (ui::TEdit *e : std::initializer_list<ui::TEdit *>{f->TitleEdit, f->SurnameEdit, f->ChristianNameEdit})
        EXPECT_TRUE(e->ReadOnly()) << e->Name().toStdString();
    EXPECT_FALSE(f->CompanyEdit->ReadOnly());
    EXPECT_FALSE(f->MemoEdit->ReadOnly());
    ui::userSetText(f->CompanyEdit, QStringLiteral("Globex"));
    ui::userToggle(f->Businessrad1);
    ui::userClick(f->NewContactBut);
    captionsAre("New Contact", "Delete Contact", true);
    const QVector<TContactRec> disk = onDisk();
    ASSERT_EQ(disk.size(), 2);
    EXPECT_EQ(disk[1].Company, QStringLiteral("Globex"));
    EXPECT_EQ(disk[1].Type, QStringLiteral("1"));
    // Compares the whole record, to show that saving the second contact left the first one alone.
    EXPECT_EQ(disk[0], person("Smith", "Ann"));
    EXPECT_EQ(f->ContactsListBox->Items(), (QStringList{"Smith, Ann", "Taylor, Bo"}));
    EXPECT_TRUE(f->CompanyEdit->ReadOnly());
}

// Cancel is the Delete button under another caption. A click on it while editing must drop the
// typing and delete nothing.
TEST_F(ContactsPage, CancelShowsTheContactAgainUnchanged)
{
    open({person("Smith", "Ann"), person("Taylor", "Bo")});
    ui::userChoose(f->ContactsListBox, 1);
    ui::userClick(f->EditContactBut);
    ui::userSetText(f->CompanyEdit, QStringLiteral("Globex"));
    ui::userClick(f->DeleteContactBut);
    captionsAre("New Contact", "Delete Contact", true);
    // The company comes back as it was written by person(), and the file is checked as well, since
    // the typed "Globex" must have reached neither.
    EXPECT_EQ(f->CompanyEdit->Text(), QStringLiteral("Acme"));
    EXPECT_EQ(f->SurnameEdit->Text(), QStringLiteral("Taylor"));
    EXPECT_TRUE(f->CompanyEdit->ReadOnly());
    EXPECT_EQ(onDisk()[1].Company, QStringLiteral("Acme"));

    // Cancel of a new contact too.
    ui::userClick(f->NewContactBut);
    ui::userSetText(f->SurnameEdit, QStringLiteral("Young"));
    ui::userClick(f->DeleteContactBut);
    // After a cancelled new contact the page returns to Taylor, the one shown before New was
    // clicked, and not to an empty form.
    EXPECT_EQ(f->SurnameEdit->Text(), QStringLiteral("Taylor"));
    EXPECT_EQ(onDisk().size(), 2);
}

// The gap left by a deleted contact is filled with the last one, without sorting again: taking B
// out of A, B, C, D, E gives A, E, C, D.
TEST_F(ContactsPage, DeleteAsksAndMovesTheLastContactIntoThePlace)
{
    open({person("A", "1"), person("B", "2"), person("C", "3"), person("D", "4"), person("E", "5")});
    ui::userChoose(f->ContactsListBox, 1);
    // The first question is answered No, and the book must still hold all five.
    f.fake->dialogs->answers = {platform::BtnNo};
    ui::userClick(f->DeleteContactBut);
    ASSERT_EQ(f.fake->dialogs->shown.size(), 1);
    EXPECT_EQ(f.fake->dialogs->shown[0].caption, QStringLiteral("Delete Contact"));
    EXPECT_EQ(f.fake->dialogs->shown[0].text, QStringLiteral("Delete Contact?"));
    EXPECT_EQ(onDisk().size(), 5);

    // The queued No has been used up, and with no answer waiting the fake lets the deletion go
    // ahead.
    ui::userClick(f->DeleteContactBut);
    EXPECT_EQ(surnamesOnDisk(), (QStringList{"A", "E", "C", "D"}));
    EXPECT_EQ(f->ContactsListBox->Items(), (QStringList{"A, 1", "E, 5", "C, 3", "D, 4"}));
    // The selection goes back to the first row, not to the contact that was moved into the gap.
    EXPECT_EQ(f->ContactsListBox->ItemIndex(), 0);
}

// With nothing selected the question is asked, but no contact was chosen: none goes.
TEST_F(ContactsPage, DeleteWithNothingSelectedDeletesNothing)
{
    // All three contacts are personal, so the business filter gives an empty list and there is no
    // row to select.
    open({person("A", "1"), person("B", "2"), person("C", "3")}, &TForm1::BusinessBut);
    ASSERT_EQ(f->ContactsListBox->Count(), 0);
    ui::userClick(f->DeleteContactBut);
    // No answer is queued here either, so the deletion is not held back by a No: the contacts stay
    // because no row was chosen.
    EXPECT_EQ(surnamesOnDisk(), (QStringList{"A", "B", "C"}));
    EXPECT_EQ(f->ContactCount, 3);
    ui::userClick(f->AllBut);
    EXPECT_EQ(f->ContactsListBox->Count(), 3);
}

// The file is not removed with its last contact. It stays as a valid book whose first line, the
// count, is 0, and the fields on the page are emptied.
TEST_F(ContactsPage, DeletingTheOnlyContactLeavesAnEmptyBook)
{
    open({person("A", "1")});
    ui::userClick(f->DeleteContactBut);
    EXPECT_EQ(f->ContactCount, 0);
    QStringList lines;
    ASSERT_TRUE(base::ReadTextLines(filePath(), lines));
    EXPECT_EQ(lines.value(0), QStringLiteral("0"));
    EXPECT_EQ(f->ContactsListBox->Count(), 0);
    EXPECT_TRUE(f->SurnameEdit->Text().isEmpty());
}

// Line breaks in the comments once broke the file: every field after them moved a line.
TEST_F(ContactsPage, CommentsWithLineBreaksAreSavedAndReadBack)
{
    open({person("Smith", "Ann")});
    ui::userClick(f->NewContactBut);
    ui::userSetText(f->SurnameEdit, QStringLiteral("Taylor"));
    ui::userSetText(f->MemoEdit, QStringLiteral("First line\nSecond line"));
    ui::userSetText(f->EMail1Edit, QStringLiteral("bo@example.org"));
    ui::userClick(f->NewContactBut);
    QStringList lines;
    ASSERT_TRUE(base::ReadTextLines(filePath(), lines));
    // Two lines head the file and each contact takes 22, so two contacts make 46. A line break
    // written as it stands would make it 47 and move the lines after it.
    EXPECT_EQ(lines.size(), 2 + 2 * 22);
    // The click makes the page read the file again, so the text checked below comes from the disk
    // and not from what was typed.
    ui::userClick(f->AllBut);
    ui::userChoose(f->ContactsListBox, 1);
    EXPECT_EQ(f->MemoEdit->Text(), QStringLiteral("First line\nSecond line"));
    EXPECT_EQ(f->EMail1Edit->Text(), QStringLiteral("bo@example.org"));
}

// The contact is added in memory before the write is known to work, or not at all; either way a
// failed write must leave the count at 1, the file's bytes as they were and the typed text ready
// for another try.
TEST_F(ContactsPage, ASaveThatCannotBeWrittenSaysSoAndKeepsTheTyping)
{
    open({person("Smith", "Ann")});
    // The raw bytes are kept for the comparison, which is stricter than reading the contacts back.
    QByteArray before;
    ASSERT_EQ(base::ReadWholeFile(filePath(), base::kMaxDataFileBytes, before), base::FileRead::Read);
    ui::userClick(f->NewContactBut);
    ui::userSetText(f->SurnameEdit, QStringLiteral("Taylor"));
    {
        // Files may grow no larger than the present book, so one with a further contact cannot be
        // written whole. The limit ends with this block, which is why the save after it succeeds.
        testsupport::ScopedFileSizeLimit full(before.size());
        ui::userClick(f->NewContactBut);
    }
    ASSERT_EQ(messages().size(), 1);
    EXPECT_TRUE(messages()[0].contains(QStringLiteral("left as it was"))) << messages()[0].toStdString();
    QByteArray after;
    ASSERT_EQ(base::ReadWholeFile(filePath(), base::kMaxDataFileBytes, after), base::FileRead::Read);
    EXPECT_EQ(after, before);
    EXPECT_EQ(f->ContactCount, 1);
    // The page stays in the editing state. Going back to browsing would show a stored contact and
    // lose the typing.
    captionsAre("Save Contact", "Cancel", false);
    EXPECT_EQ(f->SurnameEdit->Text(), QStringLiteral("Taylor"));
    // With room again the same button saves it.
    ui::userClick(f->NewContactBut);
    EXPECT_EQ(surnamesOnDisk(), (QStringList{"Smith", "Taylor"}));
}

// Once the file could not be read whole, a save from what was understood of it would destroy the
// rest. Adding a contact must therefore end in a message and leave the bytes alone.
TEST_F(ContactsPage, ADamagedFileIsReportedAndNeverWrittenOver)
{
    QStringList lines = organiser::ContactFileLines(organiser::TContactTable{}, 0);
    lines[0] = QStringLiteral("2");
    lines << QStringLiteral("Mr") << QStringLiteral("Smith");
    const QByteArray bytes = base::EncodeTextLines(lines);
    ASSERT_TRUE(base::ReplaceFile(filePath(), bytes));
    f->PageControl1->setActivePageIndex(pgContacts);
    ui::userClick(f->AllBut);
    ASSERT_EQ(messages().size(), 1);
    EXPECT_TRUE(messages()[0].contains(QStringLiteral("CONTACTS.TXT"))) << messages()[0].toStdString();
    EXPECT_TRUE(messages()[0].contains(QStringLiteral("line 5"))) << messages()[0].toStdString();
    // Reading it again (another filter) does not report it again.
    ui::userClick(f->PersonalBut);
    EXPECT_EQ(messages().size(), 1);
    addContact(QStringLiteral("Taylor"), QStringLiteral("Bo"));
    // One message from the first reading and one more from the attempt to add.
    EXPECT_EQ(messages().size(), 2);
    QByteArray after;
    ASSERT_EQ(base::ReadWholeFile(filePath(), base::kMaxDataFileBytes, after), base::FileRead::Read);
    // Compared byte for byte, so even a rewrite with the same meaning would show.
    EXPECT_EQ(after, bytes);
}

// BitBtn20 writes a readable list to a file of the same name as the book but in the Diagnostics
// folder. The box that follows decides whether it is opened.
TEST_F(ContactsPage, TheExportIsWrittenAndOpenedOnOk)
{
    open({person("Smith", "Ann"), person("Taylor", "Bo")});
    ui::userClick(f->BitBtn20);
    const QString path = f.fake->file(QStringLiteral("Diagnostics/CONTACTS.TXT"));
    QStringList lines;
    ASSERT_TRUE(base::ReadTextLines(path, lines));
    // Each contact takes 19 lines here, against 22 in the book's own file, and the first of them
    // joins title, Christian name and surname.
    EXPECT_EQ(lines.size(), 2 * 19);
    EXPECT_EQ(lines[0], QStringLiteral("Mx Ann Smith"));
    ASSERT_EQ(f.fake->dialogs->shown.size(), 1);
    EXPECT_EQ(f.fake->dialogs->shown[0].kind, platform::MsgKind::Information);
    EXPECT_TRUE(f.fake->dialogs->shown[0].text.startsWith(QStringLiteral(
        "Velmiro 2009 Contacts successfully saved!\r\rData can be found in the following location: \r")));
    EXPECT_TRUE(f.fake->dialogs->shown[0].text.endsWith(
        QStringLiteral("\r\rClick the OK button below to view the Contacts file.")));
    EXPECT_EQ(f.fake->shell->opened.size(), 1);
    EXPECT_TRUE(f.fake->shell->opened[0].endsWith(QStringLiteral("CONTACTS.TXT")));

    f.fake->dialogs->answers = {platform::BtnCancel};
    ui::userClick(f->BitBtn20);
    // The count is still the one from the first click, since Cancel opens nothing.
    EXPECT_EQ(f.fake->shell->opened.size(), 1);
}

TEST_F(ContactsPage, TheLinksOpenWebMailAndTelephoneAddressesOnly)
{
    TContactRec c = person("Smith", "Ann");
    c.Website = QStringLiteral("www.example.org");
    c.Home = QStringLiteral("+44 1632 960001");
    c.Mobile = QStringLiteral("07700900001");
    c.EMail1 = QStringLiteral("ann@example.org");
    c.EMail2 = QStringLiteral("ann@example.net");
    open({c});
    for (ui::TBitBtn *b : std::initializer_list<ui::TBitBtn *>{f->BitBtn11, f->BitBtn12, f->BitBtn13, f->BitBtn14,
                                                               f->BitBtn16, f->BitBtn17})
        ui::userClick(b);
    // The fourth address is a bare "tel:", because this contact has just two telephone numbers
    // filled in.
    EXPECT_EQ(f.fake->shell->opened, (QStringList{"http://www.example.org", "tel:+441632960001", "tel:07700900001",
                                                  "tel:", "mailto:ann@example.org", "mailto:ann@example.net"}));
    EXPECT_TRUE(messages().isEmpty());

    // Anything but a web address is refused with a message.
    for (const char *address : {"javascript:alert(1)", "file:///etc/passwd", "ftp://example.org/"}) {
        // Both records are cleared for each address, so the one message counted below belongs to
        // this pass.
        f.fake->shell->opened.clear();
        f.fake->dialogs->shown.clear();
        // The address is typed in the editing state and never saved: the link button works from
        // the text in the field.
        ui::userClick(f->EditContactBut);
        ui::userSetText(f->WebsiteEdit, QLatin1String(address));
        ui::userClick(f->BitBtn11);
        EXPECT_TRUE(f.fake->shell->opened.isEmpty()) << address;
        EXPECT_EQ(messages().size(), 1) << address;
        // Under its Cancel caption this button ends the edit, so the next pass can start from
        // browsing again.
        ui::userClick(f->DeleteContactBut);
    }
}

// The left button copies name and address, the right one puts the company on the line after the
// name. The lines end in CR LF, and empty fields keep their lines: with no second address line a
// blank one stands between the street and Exeter.
TEST_F(ContactsPage, TheAddressGoesToTheClipboardWithTheCompanyOnTheRightButton)
{
    TContactRec c = person("Smith", "Ann");
    c.Address1 = QStringLiteral("1 High Street");
    c.Address3 = QStringLiteral("Exeter");
    open({c});
    ui::userMouseDown(f->BitBtn19, ui::mbLeft);
    EXPECT_EQ(QGuiApplication::clipboard()->text(),
              QStringLiteral("Mx Ann Smith\r\n1 High Street\r\n\r\nExeter\r\n\r\n\r\n\r\n"));
    ui::userMouseDown(f->BitBtn19, ui::mbRight);
    EXPECT_EQ(QGuiApplication::clipboard()->text(),
              QStringLiteral("Mx Ann Smith\r\nAcme\r\n1 High Street\r\n\r\nExeter\r\n\r\n\r\n\r\n"));
}

// The panel is opened by one label and closed by another, both on the press of the mouse button.
// Its two lists have the same length but different orders: ComboBox11 begins with the code 1 and
// ComboBox13 with Afghanistan.
TEST_F(ContactsPage, TheDiallingCodesPanelOpensAndCloses)
{
    open({person("Smith", "Ann")});
    EXPECT_FALSE(f->Panel4->isVisible());
    ui::userMouseDown(f->Label62, ui::mbLeft);
    EXPECT_TRUE(f->Panel4->isVisible());
    EXPECT_EQ(f->Panel4->pos(), QPoint(-2, 0));
    EXPECT_GE(f->ComboBox11->Count(), 220);
    EXPECT_EQ(f->ComboBox11->Count(), f->ComboBox13->Count());
    EXPECT_EQ(f->ComboBox11->Item(0), QStringLiteral("1 - American Samoa"));
    EXPECT_EQ(f->ComboBox13->Item(0), QStringLiteral("93 - Afghanistan"));
    ui::userMouseDown(f->Label61, ui::mbLeft);
    EXPECT_FALSE(f->Panel4->isVisible());
}

// The start reads the book and shows the favourite filter's first contact; a page first shown
// after the start shows the same, with the zone map of the dialling codes panel.
TEST_F(ContactsPage, APageFirstShownAfterTheStartShowsWhatTheStartGaveIt)
{
    // Only the file is written here. Calling open() would build the page at once, and the test is
    // about a page that does not exist yet when the start runs.
    writeBook({person("Smith", "Ann"), person("Taylor", "Bo", true), person("Young", "Cy", true)});
    base::IniFile settings;
    const QString vl2003 = f.fake->file(QStringLiteral("VL2003.INI"));
    // The settings are loaded before the one value is changed, so that saving keeps the others.
    // The 1 is the business filter, the same number as in ContactFilter.
    ASSERT_TRUE(settings.loadForUpdate(vl2003));
    settings.writeInteger(QStringLiteral("Prefs 2003"), QStringLiteral("Favourite Contact: "), 1);
    ASSERT_TRUE(settings.save(vl2003));
    f.start();
    // The point of the test depends on this: the start has read the three contacts, but there are
    // no controls yet to show them in.
    ASSERT_FALSE(f->PageBuilt(pgContacts));
    EXPECT_EQ(f->ContactCount, 3);
    f.fake->dialogs->shown.clear();  // the first run's greeting

    // Choosing the tab builds the page, which must then take over the filter, the list and the
    // first contact that the start had settled.
    ui::userSelectTab(f->PageControl1, pgContacts);
    EXPECT_TRUE(f->BusinessBut->Down());
    EXPECT_FALSE(f->AllBut->Down());
    // Smith is personal and is left out by the favourite filter, so the first contact shown is
    // Taylor.
    EXPECT_EQ(f->ContactsListBox->Items(), (QStringList{"Taylor, Bo", "Young, Cy"}));
    EXPECT_EQ(f->Label281->Caption(), QStringLiteral(" 1 of 2 Business Contacts; Total: 3"));
    EXPECT_EQ(f->SurnameEdit->Text(), QStringLiteral("Taylor"));
    EXPECT_TRUE(f->SurnameEdit->ReadOnly());
    EXPECT_FALSE(f->Image10->Picture().isNull());
    EXPECT_TRUE(messages().isEmpty());
}

// Outlook's automation does not exist on Linux: the page offers no control that could only
// fail (no Outlook button, no hint naming it), and its other buttons keep their places.
TEST_F(ContactsPage, OffersNoOutlookControl)
{
    open({person("Smith", "Ann")});
    QWidget *page = f->ContactsTabSheet;
    // Looked up by name because the form has no such member to refer to; a null pointer is the
    // result wanted.
    EXPECT_EQ(page->findChild<QWidget *>(QStringLiteral("BitBtn57")), nullptr);
    // Goes through the page's widgets at any depth. The cast gives null for one that is not a
    // button, which skips the caption check, while the hint is checked for all of them.
    for (QWidget *w : page->findChildren<QWidget *>()) {
        const auto *button = qobject_cast<QAbstractButton *>(w);
        EXPECT_FALSE(button && button->text().contains(QLatin1String("Outlook"), Qt::CaseInsensitive))
            << w->objectName().toStdString();
        EXPECT_FALSE(w->toolTip().contains(QLatin1String("Outlook"), Qt::CaseInsensitive))
            << w->objectName().toStdString();
    }
    EXPECT_EQ(f->BitBtn20->geometry(), QRect(4, 296, 78, 26));
    EXPECT_TRUE(messages().isEmpty());
}
