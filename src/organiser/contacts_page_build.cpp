// The Contacts page: the filter buttons and the list on the left, the shown contact's fields
// with their link buttons on the right, the edit buttons under them, the status line and the
// link to the dialling codes panel, which covers the page when opened.
#include "app/form1.h"
#include "organiser/core/dialling_codes.h"

#include "ui/buttons.h"
#include "ui/containers.h"
#include "ui/edits.h"
#include "ui/graphics.h"
#include "ui/label.h"
#include "ui/lists.h"
#include "ui/page_control.h"
#include "ui/page_kit.h"
#include "ui/win_color.h"

using ui::kit::Handler;

namespace {

// The dialling codes panel covers the page down to its foot; the link to it sits there too.
constexpr int kPanelHeight = 370, kLinkTop = 351;

}  // namespace

// Controls are made in dependency and stacking order. Widgets that share a parent stack in the
// order they are created, so Panel4 comes after the other page controls and covers them when
// shown. Each control pointer is a member filled in here, and the tables hold the addresses of
// those pointers, which lets one loop create a whole group. The closing calls, Label61MouseDown
// and LockContactEditors, run last so that the controls already exist when they work on them.
void OrganiserModule::BuildContactsPage()
{
    TForm1 &f = form();
    ui::TTabSheet *page = f.ContactsTabSheet;

    // The filters and the list.
    ui::kit::MakeStepButtons(
        page,
        {{PersonalBut.place(), "PersonalBut", "Personal", Handler(f, &OrganiserModule::PersonalButClick)},
         {BusinessBut.place(), "BusinessBut", "Business", Handler(f, &OrganiserModule::BusinessButClick)},
         {AllBut.place(), "AllBut", "All", Handler(f, &OrganiserModule::AllButClick)}},
        4, 4, 52, 22, 54);
    // The shared group index ties the three filters together, so pressing one releases the other
    // two.
    for (ui::TSpeedButton *b : std::initializer_list<ui::TSpeedButton *>{PersonalBut, BusinessBut, AllBut})
        b->setGroupIndex(1);
    // All starts pressed, so the buttons show an unfiltered list until the user picks a filter.
    AllBut->setDown(true);
    ContactsListBox = new ui::TListBox(page, QStringLiteral("ContactsListBox"));
    ContactsListBox->setBounds(4, 30, 160, 262);
    ContactsListBox->OnClick = Handler(f, &OrganiserModule::ContactsListBoxClick);
    // A mouse move goes to the control under the pointer, so the page, the list and Panel6 each
    // need this handler to take the highlight off the link once the pointer has left it. The
    // lambda reads Label62 when it runs, which is why it can be set up before that label is
    // created.
    page->OnMouseMove = [this](QObject *, Qt::KeyboardModifiers, int, int) { LinkHighlight(Label62, false); };
    ContactsListBox->OnMouseMove = [this](QObject *, Qt::KeyboardModifiers, int, int) {
        LinkHighlight(Label62, false);
    };
    Label281 = ui::kit::FixedLabel(page, QStringLiteral("Label281"), 4, 326, 300, 14);

    // The shown contact: two columns of captions and fields, the link buttons beside them.
    Panel6 = new ui::TPanel(page, QStringLiteral("Panel6"));
    // Panel6 starts 4 pixels right of the list, which ends at 4 + 160 = 164. Positions of its
    // children below are relative to the panel, not to the page.
    Panel6->setBounds(168, 0, 400, 344);
    Panel6->setBevelOuter(ui::bvNone);
    Panel6->OnMouseMove = [this](QObject *, Qt::KeyboardModifiers, int, int) { LinkHighlight(Label62, false); };
    struct Field {
        ui::TEdit **edit;
        const char *name, *caption;
    };
    const Field left[] = {{TitleEdit.place(), "TitleEdit", "Title:"},
                          {SurnameEdit.place(), "SurnameEdit", "Surname:"},
                          {ChristianNameEdit.place(), "ChristianNameEdit", "Christian Name:"},
                          {CompanyEdit.place(), "CompanyEdit", "Company:"},
                          {JobTitleEdit.place(), "JobTitleEdit", "Job Title:"},
                          {WebsiteEdit.place(), "WebsiteEdit", "Web Site:"},
                          {Address1Edit.place(), "Address1Edit", "Address:"},
                          {Address2Edit.place(), "Address2Edit", ""},
                          {Address3Edit.place(), "Address3Edit", ""},
                          {Address4Edit.place(), "Address4Edit", ""},
                          {Address5Edit.place(), "Address5Edit", ""},
                          {Address6Edit.place(), "Address6Edit", ""}};
    const Field right[] = {
        {HomeEdit.place(), "HomeEdit", "Home:"},        {MobileEdit.place(), "MobileEdit", "Mobile:"},
        {WorkEdit.place(), "WorkEdit", "Work:"},        {ExtensionEdit.place(), "ExtensionEdit", "Extension:"},
        {FaxEdit.place(), "FaxEdit", "Fax:"},           {EMail1Edit.place(), "EMail1Edit", "E-Mail 1:"},
        {EMail2Edit.place(), "EMail2Edit", "E-Mail 2:"}};
    // Creates one row: a caption if there is one, then the edit directly to its right. The
    // caption's name comes from cutting the last four characters off the edit's name, so
    // "TitleEdit" gives "TitleCaption"; a new entry's name must therefore end in "Edit". The
    // length limit is the one ReadContactLines checks when it loads a contact.
    auto place = [this](const Field &fd, int captionLeft, int captionWidth, int editWidth, int top) {
        if (*fd.caption) {
            ui::TLabel *l = ui::kit::FixedLabel(Panel6, QLatin1String(fd.name).chopped(4) + QStringLiteral("Caption"),
                                                captionLeft, top + 4, captionWidth, 14);
            l->setCaption(QLatin1String(fd.caption));
        }
        *fd.edit = new ui::TEdit(Panel6, QLatin1String(fd.name));
        (*fd.edit)->setBounds(captionLeft + captionWidth, top, editWidth, 21);
        (*fd.edit)->setMaxLength(organiser::ContactTextMax);
    };
    // Rows are 23 pixels apart for edits 21 high, so the last of the twelve has its top at 4 + 11
    // * 23 = 257. The loop bounds 12 and 7 are written out and must change along with the tables.
    for (int i = 0; i < 12; ++i)
        place(left[i], 2, 80, 104, 4 + i * 23);
    for (int i = 0; i < 7; ++i)
        place(right[i], 212, 54, 110, 4 + i * 23);

    // The link buttons beside their fields.
    struct Link {
        ui::TBitBtn **button;
        const char *name, *hint;
        int left, top;
        void (OrganiserModule::*click)(QObject *);
    };
    // Each top repeats the row formula of the field it serves: the web site is row 5 on the left,
    // so 4 + 5 * 23 = 119. On the right, row 3 is the extension, which has no button, so the fax
    // button uses row 4. The left positions leave 2 pixels after the edits, which end at 186 and
    // 376.
    const Link links[] = {
        {BitBtn11.place(), "BitBtn11", "Open the web site", 188, 4 + 5 * 23, &OrganiserModule::BitBtn11Click},
        {BitBtn19.place(), "BitBtn19", "Copy the address (right button: with the company)", 188, 4 + 6 * 23, nullptr},
        {BitBtn12.place(), "BitBtn12", "Dial the home number", 378, 4, &OrganiserModule::BitBtn12Click},
        {BitBtn13.place(), "BitBtn13", "Dial the mobile number", 378, 4 + 23, &OrganiserModule::BitBtn13Click},
        {BitBtn14.place(), "BitBtn14", "Dial the work number", 378, 4 + 2 * 23, &OrganiserModule::BitBtn14Click},
        {BitBtn15.place(), "BitBtn15", "Dial the fax number", 378, 4 + 4 * 23, &OrganiserModule::BitBtn15Click},
        {BitBtn16.place(), "BitBtn16", "Write an e-mail", 378, 4 + 5 * 23, &OrganiserModule::BitBtn16Click},
        {BitBtn17.place(), "BitBtn17", "Write an e-mail", 378, 4 + 6 * 23, &OrganiserModule::BitBtn17Click},
    };
    for (const Link &l : links) {
        *l.button = new ui::TBitBtn(Panel6, QLatin1String(l.name));
        (*l.button)->setBounds(l.left, l.top, 21, 21);
        (*l.button)->setHint(QLatin1String(l.hint));
        // BitBtn19 has a null click entry because it acts on mouse down instead; binding the null
        // method would leave it with a handler that cannot be called.
        if (l.click)
            (*l.button)->OnClick = Handler(f, l.click);
    }
    // A click handler receives only the sender, whereas mouse down also says which button was
    // pressed, and this control needs that to tell its two ways of copying apart.
    BitBtn19->OnMouseDown = Handler(f, &OrganiserModule::BitBtn19MouseDown);

    // The right column's last edit ends at 4 + 6 * 23 + 21 = 163, so the group box at 166 fits
    // just below it. Another row on that side would run into the box.
    GroupBox3 = new ui::TGroupBox(Panel6, QStringLiteral("GroupBox3"), QStringLiteral("Contact Type"));
    GroupBox3->setBounds(212, 166, 186, 42);
    PersonalRad1 = new ui::TRadioButton(GroupBox3, QStringLiteral("PersonalRad1"), QStringLiteral("Personal"));
    PersonalRad1->setBounds(10, 18, 76, 18);
    // One type is checked from the start, so the pair never begins without a choice.
    PersonalRad1->setChecked(true);
    Businessrad1 = new ui::TRadioButton(GroupBox3, QStringLiteral("Businessrad1"), QStringLiteral("Business"));
    Businessrad1->setBounds(96, 18, 80, 18);
    ui::TLabel *comments = ui::kit::FixedLabel(Panel6, QStringLiteral("MemoCaption"), 212, 212, 100, 14);
    comments->setCaption(QStringLiteral("Comments:"));
    MemoEdit = new ui::TMemo(Panel6, QStringLiteral("MemoEdit"));
    MemoEdit->setBounds(212, 228, 186, 70);
    MemoEdit->setScrollBars(ui::ssVertical);

    // The edit buttons and the export.
    struct Action {
        ui::TBitBtn **button;
        const char *name, *caption;
        void (OrganiserModule::*click)(QObject *);
    };
    // Entries pair with the rectangles in places by index, so both must keep the same order.
    const Action actions[] = {
        {NewContactBut.place(), "NewContactBut", "New Contact", &OrganiserModule::NewContactButClick},
        {EditContactBut.place(), "EditContactBut", "Edit Contact", &OrganiserModule::EditContactButClick},
        {DeleteContactBut.place(), "DeleteContactBut", "Delete Contact", &OrganiserModule::DeleteContactButClick},
        {BitBtn20.place(), "BitBtn20", "Export", &OrganiserModule::BitBtn20Click},
    };
    // The edit buttons under the fields; the export under the list. Outlook's automation does
    // not exist here, so its button is left off the page.
    const QRect places[] = {{2, 310, 128, 26}, {134, 310, 128, 26}, {266, 310, 132, 26}, {4, 296, 78, 26}};
    // The first three buttons belong to Panel6 and the fourth to the page, and each rectangle is
    // relative to its own parent. "Edit Contact" at 134 therefore appears at 168 + 134 = 302 on
    // the page, while "Export" at 296 sits just under the list, which ends at 30 + 262 = 292.
    for (int i = 0; i < 4; ++i) {
        const Action &a = actions[i];
        *a.button = new ui::TBitBtn(i < 3 ? static_cast<QWidget *>(Panel6) : page, QLatin1String(a.name),
                                    QLatin1String(a.caption));
        (*a.button)->setBounds(places[i].x(), places[i].y(), places[i].width(), places[i].height());
        (*a.button)->OnClick = Handler(f, a.click);
    }
    BitBtn20->setHint(QStringLiteral("Save every contact as a text file"));

    // The link to the dialling codes.
    auto link = [](QWidget *parent, const QString &name, const QString &caption) {
        // Both links share this builder and so the same height within their parents. As Panel4
        // starts at the top of the page, the return link appears where the opening link was, only
        // 2 pixels further left.
        auto *l = new ui::TLabel(parent, name, caption);
        // With automatic sizing off the label keeps its full width of 568, which is what lets the
        // centred text sit in the middle of the page.
        l->setAutoSize(false);
        l->setAlignment(ui::taCenter);
        l->setBounds(0, kLinkTop, 568, 14);
        l->setTransparent(true);
        l->setCursor(Qt::PointingHandCursor);
        return l;
    };
    Label62 = link(page, QStringLiteral("Label62"),
                   QStringLiteral("Click here to view the international telephone dialling codes!"));
    Label62->OnMouseDown = Handler(f, &OrganiserModule::Label62MouseDown);
    Label62->OnMouseMove = Handler(f, &OrganiserModule::Label62MouseMove);

    // The dialling codes panel, hidden until asked for: the two lists over the time-zone map.
    Panel4 = new ui::TPanel(page, QStringLiteral("Panel4"));
    // The panel reaches 2 pixels past the page's content on either side, from -2 to 570, and its
    // height of 370 takes in the opening link, which ends at 351 + 14 = 365.
    Panel4->setBounds(-2, 0, 572, kPanelHeight);
    Panel4->setVisible(false);
    Panel4->setColor(ui::clBtnFace);
    Panel4->OnMouseMove = [this](QObject *, Qt::KeyboardModifiers, int, int) { LinkHighlight(Label61, false); };
    Image10 = new ui::TImage(Panel4, QStringLiteral("Image10"));
    Image10->setBounds(6, 96, 560, 244);
    Image10->setStretch(true);
    // The map takes up much of the panel and receives the mouse moves over itself, so it needs the
    // same handler as the panel to clear the return link's highlight.
    Image10->OnMouseMove = [this](QObject *, Qt::KeyboardModifiers, int, int) { LinkHighlight(Label61, false); };
    struct List {
        ui::TComboBox **combo;
        const char *name, *heading, *headingName;
        QStringList entries;
        int left;
    };
    // Both lists come ready sorted from the dialling code functions and are copied into the boxes
    // once, here. The first box spans 20 to 276 and the second 296 to 552.
    const List lists[] = {{ComboBox11.place(), "ComboBox11", "Sorted By Dialling Code ...", "Label63",
                           organiser::DiallingCodesByCode(), 20},
                          {ComboBox13.place(), "ComboBox13", "Sorted By Country Name ...", "Label64",
                           organiser::DiallingCodesByCountry(), 296}};
    // The items go in before the index is set, because entry 0 can only be selected once it
    // exists.
    for (const List &l : lists) {
        ui::TLabel *heading =
            ui::kit::FixedLabel(Panel4, QLatin1String(l.headingName), l.left, 24, 256, 14, ui::taLeftJustify, 11, true);
        heading->setCaption(QLatin1String(l.heading));
        *l.combo = new ui::TComboBox(Panel4, QLatin1String(l.name));
        (*l.combo)->setBounds(l.left, 42, 256, 22);
        (*l.combo)->setItems(l.entries);
        (*l.combo)->setItemIndex(0);
        (*l.combo)->setDropDownCount(20);
    }
    Shape39 = new ui::TShape(Panel4, QStringLiteral("Shape39"));
    Label61 = link(Panel4, QStringLiteral("Label61"), QStringLiteral("Click here to return to the Contacts view!"));
    Label61->OnMouseDown = Handler(f, &OrganiserModule::Label61MouseDown);
    Label61->OnMouseMove = Handler(f, &OrganiserModule::Label61MouseMove);
    // Calling the return link's own handler starts the page in the state a user's click on that
    // link would leave, so the two cannot drift apart. It needs the panel and its label to exist
    // already.
    Label61MouseDown(Label61, ui::mbLeft, Qt::NoModifier, 0, 0);

    // Everything starts read-only, as a shown contact is.
    LockContactEditors(true, true);
}
