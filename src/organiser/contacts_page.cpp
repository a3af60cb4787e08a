// The Contacts page: the book read and written whole, the list of the chosen filter, the edit
// cycle carried by the buttons' captions, the export, and the links of the shown contact.
//
// Every change writes Data\CONTACTS.TXT whole; a write that fails is reported, the book in
// memory goes back to what the file still holds, and the typed fields stay for another try.
// A file that was not read whole is never written over.
#include "app/form1.h"

#include "base/own_folder.h"
#include "base/text_file_io.h"
#include "platform/platform.h"
#include "ui/buttons.h"
#include "ui/containers.h"
#include "ui/edits.h"
#include "ui/graphics.h"
#include "ui/label.h"
#include "ui/lists.h"
#include "ui/win_color.h"

#include <QClipboard>
#include <QDir>
#include <QGuiApplication>
#include <QUrl>

namespace {

// These captions are the state of the edit cycle, not just labels: NewContactButClick and
// DeleteContactButClick compare the buttons against them to decide what a click means. "Save
// Contact" on the new button means an edit is open, and "Cancel" on the delete button means it can
// be dropped. A button given its text in any other way has to match these strings exactly.
const QString kNewContact = QStringLiteral("New Contact");
const QString kEditContact = QStringLiteral("Edit Contact");
const QString kSaveContact = QStringLiteral("Save Contact");
const QString kDeleteContact = QStringLiteral("Delete Contact");
const QString kCancel = QStringLiteral("Cancel");

}  // namespace

// The order is a contract with organiser::ContactFields: entry i here is shown from and stored
// into field i there. Moving an editor in one list alone would write its text into another field
// of the contact.
std::array<ui::TEdit *, 19> OrganiserModule::ContactEdits() const
{
    return {TitleEdit,    SurnameEdit,   ChristianNameEdit, CompanyEdit,  JobTitleEdit, WebsiteEdit, Address1Edit,
            Address2Edit, Address3Edit,  Address4Edit,      Address5Edit, Address6Edit, HomeEdit,    MobileEdit,
            WorkEdit,     ExtensionEdit, FaxEdit,           EMail1Edit,   EMail2Edit};
}

// Gives 0 for personal, 1 for business and 2 for all. Buttons that are not built yet count as not
// down, so the answer is then 2.
int OrganiserModule::ContactFilterOfButtons() const
{
    if (PersonalBut && PersonalBut->Down())
        return 0;
    if (BusinessBut && BusinessBut->Down())
        return 1;
    return 2;
}

void OrganiserModule::ReadContacts()
{
    // The list is made from the table and count that the read has just filled, so the read has to
    // come first.
    ReadContactBook();
    ListContactBook();
}

// Loads the file into ContactTable and notes in contactsRefusal_ why it must not be written over,
// if there is a reason; WriteContactsFile refuses while that text is not empty. The filter buttons
// read the file again at every click, so contactsReported_ keeps the last problem told and the
// same one is not reported twice running.
void OrganiserModule::ReadContactBook()
{
    TForm1 &f = form();
    const QString path = f.AppPath(QStringLiteral("Data\\CONTACTS.TXT"));
    f.FileError(path);
    // Both counts drop to zero before anything can fail, so each early return leaves an empty book
    // rather than the contacts of an earlier read.
    ContactListCount = 0;
    ContactCount = 0;
    QByteArray bytes;
    QString error;
    if (base::ReadWholeFile(path, base::kMaxDataFileBytes, bytes, &error) != base::FileRead::Read) {
        contactsRefusal_ = error;
        if (contactsReported_ != error) {
            contactsReported_ = error;
            f.ReportUnreadFile(path, error);
        }
        return;
    }
    // The book holds at most 150 contacts: the lines after them are checked, not decoded.
    const base::TextLines lines(bytes);
    // The bytes are in hand, so an earlier refusal no longer holds; the checks below set a new one
    // if the content calls for it.
    contactsRefusal_.clear();
    // A line that is not text is no contact's: the book is damaged, none of it is taken for a
    // name or a number, and it is not written over.
    if (const int bad = lines.firstNonText()) {
        const QString problem = base::NotTextProblem(path, bad);
        contactsRefusal_ = problem;
        if (contactsReported_ != problem) {
            contactsReported_ = problem;
            f.ReportUnreadFile(path, problem);
        }
        return;
    }
    // The book is written with its count even when it holds none: one holding no text has lost
    // its contacts. There is nothing left in it to keep, so the contacts added go into it.
    if (lines.holdsOnlyBlanks()) {
        // This word is only a key for contactsReported_. The refusal stays empty here, which is
        // what lets new contacts be written into the blank file.
        const QString told = QStringLiteral("empty");
        if (contactsReported_ != told) {
            contactsReported_ = told;
            f.ReportEmptyFile(path, QStringLiteral("none of your contacts"),
                              QStringLiteral("Velmiro shows no contacts; those you add are kept in the file."));
        }
        return;
    }
    const QStringList faults = organiser::ReadContactLines(lines, ContactTable, ContactCount);
    if (!faults.isEmpty()) {
        // Faults do not empty the table again: what was read from the lines stays for the list,
        // and only writing is barred. The refusal is one sentence for the write failure box, while
        // the report carries each fault on its own line.
        contactsRefusal_ = QStringLiteral("The contacts file %1 has faults, so it is not written over.")
                               .arg(QDir::toNativeSeparators(path));
        const QString report = faults.join(QLatin1Char('\n'));
        if (contactsReported_ != report) {
            contactsReported_ = report;
            f.ReportFileFaults(path, faults);
        }
    }
}

void OrganiserModule::ListContactBook()
{
    // Read before the page is made, the book is listed when it is.
    if (!ContactsListBox)
        return;
    const organiser::ContactList list = organiser::ListContacts(ContactTable, ContactCount, ContactFilterOfButtons());
    ContactsListBox->setItems(list.Rows);
    ContactListCount = int(list.Records.size());
    // Rows and records both count from 1, while list.Records counts from 0. If the filter passes
    // records 2 and 5, the map becomes row 1 to record 2 and row 2 to record 5.
    for (int row = 1; row <= ContactListCount; ++row)
        ContactListMap[std::size_t(row)] = list.Records[row - 1];
}

// Error must point to a string, as a refusal is written through it unchecked. A refusal returns
// before the file is touched.
bool OrganiserModule::WriteContactsFile(QString *Error)
{
    if (!contactsRefusal_.isEmpty()) {
        *Error = contactsRefusal_;
        return false;
    }
    return base::ReplaceFile(form().AppPath(QStringLiteral("Data\\CONTACTS.TXT")),
                             base::EncodeTextLines(organiser::ContactFileLines(ContactTable, ContactCount)), Error);
}

// Writes the book as it stands and reports a failure, but leaves the memory alone; a change that
// has to be undone on failure goes through StoreContacts.
void OrganiserModule::WriteContacts()
{
    QString error;
    if (!WriteContactsFile(&error))
        ShowContactWriteFailure(error);
}

// Before and CountBefore must be copied before the change is made. False means the change has been
// undone and the user told, so the caller should return without touching the editors or captions,
// which keeps the typed text ready for another try.
bool OrganiserModule::StoreContacts(const organiser::TContactTable &Before, int CountBefore)
{
    QString error;
    if (WriteContactsFile(&error))
        return true;
    // Table and count go back together, and before the box opens, so whatever runs while it is
    // open finds the book as it was before the change.
    ContactTable = Before;
    ContactCount = CountBefore;
    ShowContactWriteFailure(error);
    return false;
}

void OrganiserModule::ShowContactWriteFailure(const QString &Error)
{
    form().Platform().dialogs->messageBox(platform::MsgKind::Error, QStringLiteral("Velmiro"),
                                          Error + QStringLiteral("\r\rThe contacts file on disk was left as it was."),
                                          platform::BtnOk);
}

void OrganiserModule::ContactsListBoxClick(QObject *)
{
    // The list box counts from 0 and gives -1 for no row, so the selection becomes 1 and up, with
    // 0 for none.
    ContactSelected = ContactsListBox->ItemIndex() + 1;
    if (ContactSelected > ContactListCount)
        ContactSelected = 0;
    Label281->setCaption(
        organiser::ContactStatusText(ContactFilterOfButtons(), ContactSelected, ContactListCount, ContactCount));
    // The selection is a row of the filtered list, so it passes through the map: with row 2 mapped
    // to record 5, ContactTable[5] is shown. With nothing selected an empty record blanks the
    // editors.
    const organiser::TContactRec shown = ContactSelected > 0
                                             ? ContactTable[std::size_t(ContactListMap[std::size_t(ContactSelected)])]
                                             : organiser::TContactRec{};
    const std::array<ui::TEdit *, 19> edits = ContactEdits();
    for (std::size_t i = 0; i < edits.size(); ++i)
        edits[i]->setText(shown.*organiser::ContactFields[i]);
    MemoEdit->setText(shown.Memo);
    // A type other than "0" or "1", such as that of the empty record, leaves the two radio buttons
    // as they were.
    if (shown.Type == QLatin1String("0"))
        PersonalRad1->setChecked(true);
    else if (shown.Type == QLatin1String("1"))
        Businessrad1->setChecked(true);
    LockContactEditors(true, true);
}

// The name fields have a lock of their own: a new contact opens all the editors with (false,
// false), an edit opens all but title, surname and Christian name with (false, true).
void OrganiserModule::LockContactEditors(bool Locked, bool NameLocked)
{
    for (ui::TEdit *e : ContactEdits())
        e->setReadOnly(Locked);
    // These three are also in ContactEdits, so this loop has to run after the one above, which
    // would otherwise open them again.
    for (ui::TEdit *e : std::initializer_list<ui::TEdit *>{TitleEdit, SurnameEdit, ChristianNameEdit})
        e->setReadOnly(Locked || NameLocked);
    MemoEdit->setReadOnly(Locked);
    GroupBox3->setEnabled(!Locked);
}

// The edit button's caption matters even while the button is hidden: during a save it tells
// NewContactButClick whether a new contact or an edited one is being stored.
void OrganiserModule::SetContactCaptions(const QString &NewCaption, const QString &DeleteCaption, bool EditVisible,
                                         const QString &EditCaption)
{
    NewContactBut->setCaption(NewCaption);
    DeleteContactBut->setCaption(DeleteCaption);
    EditContactBut->setVisible(EditVisible);
    EditContactBut->setCaption(EditCaption);
}

// Builds a record from what the editors show, cutting each text to ContactTextMax, and leaves the
// table alone. The clipboard copy uses it too, so that takes text not yet saved.
organiser::TContactRec OrganiserModule::ContactFromEditors() const
{
    organiser::TContactRec c;
    const std::array<ui::TEdit *, 19> edits = ContactEdits();
    for (std::size_t i = 0; i < edits.size(); ++i)
        c.*organiser::ContactFields[i] = edits[i]->Text().left(organiser::ContactTextMax);
    c.Memo = MemoEdit->Text().left(organiser::ContactTextMax);
    // Whatever is not marked personal is stored as business, including the case where neither
    // button is checked.
    c.Type = PersonalRad1->Checked() ? QStringLiteral("0") : QStringLiteral("1");
    return c;
}

// Row counts from 1. A row outside the list, such as row 1 of an empty one, clears the selection.
// The click handler is then called directly, so the editors are refilled and locked even when the
// row has not changed.
void OrganiserModule::SelectContactRow(int Row)
{
    ContactsListBox->setItemIndex(Row >= 1 && Row <= ContactListCount ? Row - 1 : -1);
    ContactsListBoxClick(ContactsListBox.ifBuilt());
}

void OrganiserModule::PersonalButClick(QObject *)
{
    // The list follows the buttons' down state, not ContactFilter, which is set only at the end.
    // Reading the file again also replaces the table, and selecting row 1 overwrites anything
    // typed but not saved.
    ReadContacts();
    SelectContactRow(1);
    ContactFilter = 0;
}

void OrganiserModule::BusinessButClick(QObject *)
{
    ReadContacts();
    SelectContactRow(1);
    ContactFilter = 1;
}

void OrganiserModule::AllButClick(QObject *)
{
    ReadContacts();
    SelectContactRow(1);
    ContactFilter = 2;
}

void OrganiserModule::NewContactButClick(QObject *)
{
    if (NewContactBut->Caption() == kSaveContact) {
        // The hidden edit button tells the two kinds of save apart: "New Contact" was left there
        // by this handler, "Edit Contact" by EditContactButClick.
        if (EditContactBut->Caption() == kNewContact)
            SaveNewContact();
        else
            SaveEditedContact();
        return;
    }
    TForm1 &f = form();
    // SaveNewContact does not check for room itself, so a full book has to be stopped here. With
    // 149 contacts the new one goes into entry 150.
    if (ContactCount >= organiser::MaxContacts) {
        f.Platform().dialogs->messageBox(platform::MsgKind::Warning, QStringLiteral("Velmiro"),
                                         QStringLiteral("Maximum of 150 Contacts reached!"), platform::BtnOk);
        return;
    }
    // Only the editors are cleared. ContactSelected keeps its row, which is how Cancel finds the
    // way back to the contact shown before.
    for (ui::TEdit *e : ContactEdits())
        e->setText(QString());
    MemoEdit->Clear();
    LockContactEditors(false, false);
    SetContactCaptions(kSaveContact, kCancel, false, kNewContact);
}

void OrganiserModule::SaveNewContact()
{
    const organiser::TContactTable before = ContactTable;
    const int countBefore = ContactCount;
    const organiser::TContactRec added = ContactFromEditors();
    // Records start at entry 1, so the first free entry is ContactCount + 1. Sorting then moves
    // the record, which is why it is looked for again below.
    ContactTable[std::size_t(ContactCount + 1)] = added;
    ++ContactCount;
    organiser::SortContactsBySurname(ContactTable, ContactCount);
    // On failure the captions still say Save and Cancel and the editors stay open.
    if (!StoreContacts(before, countBefore))
        return;
    LockContactEditors(true, true);
    SetContactCaptions(kNewContact, kDeleteContact, true, kEditContact);
    ReadContacts();
    // The new contact sorts after every contact of the same surname.
    int record = 0;
    // The loop runs on past the first match to keep the last one: with the surname at records 4, 5
    // and 6, record becomes 6.
    for (int k = 1; k <= ContactCount; ++k)
        if (ContactTable[std::size_t(k)].Surname == added.Surname)
            record = k;
    // Row 1 is the fallback when the new contact is not in the list, as when a business contact is
    // added while only personal ones are shown.
    int row = 1;
    for (int r = 1; r <= ContactListCount; ++r)
        if (ContactListMap[std::size_t(r)] == record)
            row = r;
    SelectContactRow(row);
}

void OrganiserModule::SaveEditedContact()
{
    if (ContactSelected < 1 || ContactSelected > ContactListCount)
        return;
    const organiser::TContactTable before = ContactTable;
    // The surname is locked during an edit, so the record keeps its place in the sorted table; no
    // new sort is needed and the row map stays valid.
    ContactTable[std::size_t(ContactListMap[std::size_t(ContactSelected)])] = ContactFromEditors();
    if (!StoreContacts(before, ContactCount))
        return;
    LockContactEditors(true, true);
    SetContactCaptions(kNewContact, kDeleteContact, true, kEditContact);
}

void OrganiserModule::EditContactButClick(QObject *)
{
    // Only a contact shown can be edited.
    if (ContactSelected < 1)
        return;
    LockContactEditors(false, true);
    // The edit button is hidden but keeps "Edit Contact", which sends the next save to
    // SaveEditedContact.
    SetContactCaptions(kSaveContact, kCancel, false, kEditContact);
}

void OrganiserModule::DeleteContactButClick(QObject *)
{
    if (DeleteContactBut->Caption() == kCancel) {
        SetContactCaptions(kNewContact, kDeleteContact, true, kEditContact);
        // Showing the selected row again overwrites the typed text from the table and locks the
        // editors; with no selection it blanks them.
        SelectContactRow(ContactSelected);
        return;
    }
    TForm1 &f = form();
    if (f.Platform().dialogs->messageBox(platform::MsgKind::Confirmation, QStringLiteral("Delete Contact"),
                                         QStringLiteral("Delete Contact?"),
                                         platform::BtnYes | platform::BtnNo) != platform::BtnYes)
        return;
    // With no contact shown nothing is deleted: no contact was chosen.
    if (ContactSelected < 1 || ContactSelected > ContactListCount)
        return;
    const organiser::TContactTable before = ContactTable;
    const int countBefore = ContactCount;
    organiser::RemoveContact(ContactTable, ContactCount, ContactListMap[std::size_t(ContactSelected)]);
    if (!StoreContacts(before, countBefore))
        return;
    // The row map still holds record numbers from before the removal, so the list is rebuilt
    // before a row is selected.
    ReadContacts();
    SelectContactRow(1);
}

// Exports the whole book from memory, whatever filter is shown, to a file apart from the one the
// page reads, and offers to open it.
void OrganiserModule::BitBtn20Click(QObject *)
{
    TForm1 &f = form();
    const QString path = f.AppPath(QStringLiteral("DIAGNOSTICS\\CONTACTS.TXT"));
    QString error;
    if (!base::ReplaceFileMakingFolders(
            path, base::EncodeTextLines(organiser::ContactExportLines(ContactTable, ContactCount)), &error,
            base::AtTheName::Anything)) {
        f.Platform().dialogs->messageBox(platform::MsgKind::Error, QStringLiteral("Velmiro"),
                                         error + QStringLiteral("\r\rThe contacts were not exported."),
                                         platform::BtnOk);
        return;
    }
    const QString text = QStringLiteral("Velmiro 2009 Contacts successfully saved!\r\rData can be found in the "
                                        "following location: \r") +
                         QDir::toNativeSeparators(path) +
                         QStringLiteral("\r\rClick the OK button below to view the Contacts file.");
    if (f.Platform().dialogs->messageBox(platform::MsgKind::Information, QStringLiteral("Velmiro"), text,
                                         platform::BtnOk | platform::BtnCancel) == platform::BtnOk)
        f.OpenFileWithDesktop(path);
}

// ---- Links of the shown contact -----------------------------------------------------------------

void OrganiserModule::BitBtn11Click(QObject *)
{
    TForm1 &f = form();
    const QString address = WebsiteEdit->Text().trimmed();
    if (address.isEmpty())
        return;
    // An address without its scheme ("www.example.org") is a web address.
    const QUrl url = QUrl::fromUserInput(address);
    // QUrl::fromUserInput can also give other schemes, for instance file: for an absolute path, so
    // the scheme is checked after the conversion and not on the typed text.
    const QString scheme = url.scheme().toLower();
    if (url.isValid() && (scheme == QLatin1String("http") || scheme == QLatin1String("https"))) {
        f.OpenWebSite(url.toString(), nullptr);
        return;
    }
    f.Platform().dialogs->messageBox(
        platform::MsgKind::Warning, QStringLiteral("Velmiro"),
        QStringLiteral("Only web addresses (http:// or https://) are opened:\r\r") + address, platform::BtnOk);
}

void OrganiserModule::DialContact(const ui::TEdit *Number)
{
    // A telephone link holds no blanks; the desktop's telephony program takes it from here.
    QString number = Number->Text();
    // Blanks go from the middle too, so "01234 567" becomes tel:01234567; other characters are
    // passed on as typed.
    number.remove(QLatin1Char(' '));
    form().OpenLinkWithDesktop(QStringLiteral("tel:") + number);
}

void OrganiserModule::MailContact(const ui::TEdit *Address)
{
    form().OpenLinkWithDesktop(QStringLiteral("mailto:") + Address->Text().trimmed());
}

void OrganiserModule::BitBtn12Click(QObject *) { DialContact(HomeEdit); }
void OrganiserModule::BitBtn13Click(QObject *) { DialContact(MobileEdit); }
void OrganiserModule::BitBtn14Click(QObject *) { DialContact(WorkEdit); }
void OrganiserModule::BitBtn15Click(QObject *) { DialContact(FaxEdit); }
void OrganiserModule::BitBtn16Click(QObject *) { MailContact(EMail1Edit); }
void OrganiserModule::BitBtn17Click(QObject *) { MailContact(EMail2Edit); }

void OrganiserModule::BitBtn19MouseDown(QObject *, ui::MouseButton Button, Qt::KeyboardModifiers, int, int)
{
    // The address comes from the editors, so an unsaved change is copied as typed. Any button but
    // the left one passes true and asks for the other form of the text.
    if (QClipboard *clipboard = QGuiApplication::clipboard())
        clipboard->setText(organiser::ContactAddressText(ContactFromEditors(), Button != ui::mbLeft));
}

// ---- The dialling codes panel -------------------------------------------------------------------

namespace {

// The band at the foot of the dialling codes panel, behind its link back to the contacts.
void PlaceDiallingBand(ui::TShape *band, ui::TLabel *link, int width, int height)
{
    constexpr int kBandHeight = 24;
    // The band is measured from the bottom edge: in a panel 300 high it starts at 276 and the link
    // at 281.
    band->setBounds(0, height - kBandHeight, width, kBandHeight);
    band->setBrushColor(ui::clSilver);
    link->setTop(height - kBandHeight + 5);
}

}  // namespace

void OrganiserModule::Label62MouseDown(QObject *, ui::MouseButton, Qt::KeyboardModifiers, int, int)
{
    Panel4->move(-2, 0);
    // The band is placed from the panel's present size at each opening, before the panel is shown,
    // and the panel is then raised over its siblings.
    PlaceDiallingBand(Shape39, Label61, Panel4->width(), Panel4->height());
    Panel4->setVisible(true);
    Panel4->raise();
}

void OrganiserModule::Label61MouseDown(QObject *, ui::MouseButton, Qt::KeyboardModifiers, int, int)
{
    Panel4->setVisible(false);
    PlaceDiallingBand(Shape39, Label61, Panel4->width(), Panel4->height());
}

void OrganiserModule::LinkHighlight(ui::TLabel *Link, bool On)
{
    Link->setFontColor(On ? ui::clBlue : ui::clBlack);
    // The label's own font is copied and only its underline changed, so face and size stay as they
    // are.
    QFont font = Link->font();
    font.setUnderline(On);
    Link->setFont(font);
}

void OrganiserModule::Label62MouseMove(QObject *, Qt::KeyboardModifiers, int, int) { LinkHighlight(Label62, true); }
void OrganiserModule::Label61MouseMove(QObject *, Qt::KeyboardModifiers, int, int) { LinkHighlight(Label61, true); }
