// The quotation panel of the On This Day page: it lies over the page's picture while the "Q"
// button is down, with the quotation's text, author and type, the counter, the record buttons
// and the searches.
#include "app/form1.h"

#include "ui/buttons.h"
#include "ui/containers.h"
#include "ui/edits.h"
#include "ui/label.h"
#include "ui/page_control.h"
#include "ui/page_kit.h"
#include "ui/win_color.h"

using ui::kit::Handler;

// Builds the quotation editor once on the given page and wires its controls to the module's
// handlers. The toggle button and the hidden panel go on the page, and the editors, counter and
// buttons go inside the panel at fixed pixel positions. Controls that come in rows or pairs are
// described in small local tables and laid out by loops. The last step copies the quotation buffer
// into the editors, so it has to follow the creation of the memo and both edits.
void OrganiserModule::BuildQuotePanel(QWidget *page)
{
    TForm1 &f = form();

    QuoteBut = new ui::TSpeedButton(page, QStringLiteral("QuoteBut"), QStringLiteral("Q"));
    QuoteBut->setBounds(540, 37, 22, 22);
    // A group of its own makes the button stay down when clicked, and setAllowAllUp lets a second
    // click release it. QuoteButClick relies on both, since it shows or hides the panel from
    // Down().
    QuoteBut->setGroupIndex(1);
    QuoteBut->setAllowAllUp(true);
    QuoteBut->setHint(QStringLiteral("Show or hide the quotation editor"));
    QuoteBut->OnClick = Handler(f, &OrganiserModule::QuoteButClick);

    QuotePanel = new ui::TPanel(page, QStringLiteral("QuotePanel"));
    QuotePanel->setBounds(0, 0, 214, 372);
    QuotePanel->setColor(ui::clBtnFace);
    QuotePanel->setVisible(false);

    // ShowQuoteInEditors tests only Memo3 before it writes to all three editors, so nothing may
    // call it between this line and the end of the loop below.
    Memo3 = new ui::TMemo(QuotePanel, QStringLiteral("Memo3"));
    Memo3->setBounds(6, 6, 202, 148);
    Memo3->setScrollBars(ui::ssVertical);

    struct Field {
        // The address of the module's own pointer, so that the assignment in the loop sets
        // AuthorEdit or CategoryEdit itself and not a copy.
        ui::TEdit **edit;
        const char *name, *label, *labelName;
        int top;
    };
    const Field fields[] = {{AuthorEdit.place(), "AuthorEdit", "Author:", "QuoteAuthorLabel", 160},
                            {CategoryEdit.place(), "CategoryEdit", "Type:", "QuoteTypeLabel", 184}};
    for (const Field &fd : fields) {
        // The label sits 4 pixels below the top of its edit to line up with the text: the author
        // edit at 160 has its label at 164.
        ui::TLabel *l = ui::kit::FixedLabel(QuotePanel, QLatin1String(fd.labelName), 6, fd.top + 4, 42, 14);
        l->setCaption(QLatin1String(fd.label));
        *fd.edit = new ui::TEdit(QuotePanel, QLatin1String(fd.name));
        (*fd.edit)->setBounds(50, fd.top, 158, 21);
    }
    // ShowQuoteCounter writes the position and the count here, such as "3/12".
    Label333 = ui::kit::FixedLabel(QuotePanel, QStringLiteral("Label333"), 6, 209, 202, 14, ui::taCenter);

    // The record buttons and the editing buttons, four to a row.
    struct RowButton {
        // Held by value, unlike the edits above, so the eight buttons must be created before the
        // table that lists them.
        ui::TButton *button;
        const char *hint;
        void (OrganiserModule::*click)(QObject *);
    };
    BitBtn26 = new ui::TBitBtn(QuotePanel, QStringLiteral("BitBtn26"));
    BitBtn27 = new ui::TBitBtn(QuotePanel, QStringLiteral("BitBtn27"));
    BitBtn28 = new ui::TBitBtn(QuotePanel, QStringLiteral("BitBtn28"));
    BitBtn29 = new ui::TBitBtn(QuotePanel, QStringLiteral("BitBtn29"));
    Button18 = new ui::TButton(QuotePanel, QStringLiteral("Button18"), QStringLiteral("New"));
    Button20 = new ui::TButton(QuotePanel, QStringLiteral("Button20"), QStringLiteral("Save"));
    Button15 = new ui::TButton(QuotePanel, QStringLiteral("Button15"), QStringLiteral("Insert"));
    Button6 = new ui::TButton(QuotePanel, QStringLiteral("Button6"), QStringLiteral("Delete"));
    const RowButton rows[2][4] = {
        {{BitBtn26, "First quotation", &OrganiserModule::BitBtn26Click},
         {BitBtn27, "Previous quotation", &OrganiserModule::BitBtn27Click},
         {BitBtn28, "Next quotation", &OrganiserModule::BitBtn28Click},
         {BitBtn29, "Last quotation", &OrganiserModule::BitBtn29Click}},
        {{Button18, "Type a new quotation", &OrganiserModule::Button18Click},
         {Button20, "Save the quotation (right button: export every quotation)", &OrganiserModule::Button20Click},
         {Button15, "Insert the quotation before the one shown", &OrganiserModule::Button15Click},
         {Button6, "Delete the quotation shown", &OrganiserModule::Button6Click}}};
    for (int r = 0; r < 2; ++r)
        for (int c = 0; c < 4; ++c) {
            const RowButton &b = rows[r][c];
            // Columns are 51 apart and rows 28: the last button of the second row starts at 6 + 3
            // * 51 = 159 and 228 + 28 = 256, and ends at 206 and 280, above the searches at 286.
            b.button->setBounds(6 + c * 51, 228 + r * 28, 47, 24);
            b.button->setHint(QLatin1String(b.hint));
            b.button->OnClick = Handler(f, b.click);
        }
    // The handler runs for a press of either button and refreshes QuoteCount, but exports only on
    // the right one; saving stays with OnClick.
    Button20->OnMouseDown = Handler(f, &OrganiserModule::Button20MouseDown);

    // The searches: by author or type from the first quotation, and onward from the one shown.
    struct Search {
        ui::TBitBtn **button;
        ui::TSpeedButton **next;
        const char *name, *caption, *nextName;
        // Asks for the text to look for, while nextClick takes it from the author or type edit as
        // it stands.
        void (OrganiserModule::*click)(QObject *);
        void (OrganiserModule::*nextClick)(QObject *);
        int top;
    };
    const Search searches[] = {{BitBtn30.place(), SpeedButton79.place(), "BitBtn30", "Author Search", "SpeedButton79",
                                &OrganiserModule::BitBtn30Click, &OrganiserModule::SpeedButton79Click, 286},
                               {BitBtn25.place(), SpeedButton78.place(), "BitBtn25", "Type Search", "SpeedButton78",
                                &OrganiserModule::BitBtn25Click, &OrganiserModule::SpeedButton78Click, 312}};
    for (const Search &s : searches) {
        *s.button = new ui::TBitBtn(QuotePanel, QLatin1String(s.name), QLatin1String(s.caption));
        (*s.button)->setBounds(6, s.top, 132, 24);
        (*s.button)->OnClick = Handler(f, s.click);
        *s.next = new ui::TSpeedButton(QuotePanel, QLatin1String(s.nextName), QStringLiteral("Next .."));
        (*s.next)->setBounds(142, s.top, 66, 24);
        (*s.next)->OnClick = Handler(f, s.nextClick);
    }
    SpeedButton79->setHint(QStringLiteral("The next quotation of this author"));
    SpeedButton78->setHint(QStringLiteral("The next quotation of this type"));

    SpeedButton81 = new ui::TSpeedButton(QuotePanel, QStringLiteral("SpeedButton81"), QStringLiteral("Random"));
    SpeedButton81->setBounds(6, 340, 202, 24);
    SpeedButton81->OnClick = Handler(f, &OrganiserModule::SpeedButton81Click);

    // The quotation the start or the calendar chose before the panel was built.
    ShowQuoteInEditors();
}
