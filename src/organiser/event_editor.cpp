// The Event Editor page's handlers: the selected event's lines, switching events on and off,
// deleting, choosing a scheme and starting a new one.
#include "app/form1.h"

#include "app/core/settings_store.h"
#include "app/startup_controls.h"
#include "app/startup_pictures.h"
#include "base/file_set.h"
#include "organiser/core/event_editing.h"
#include "organiser/event_dialog.h"
#include "platform/platform.h"
#include "ui/label.h"
#include "ui/lists.h"
#include "ui/win_color.h"

#include <QPainter>
#include <QPalette>
#include <QPixmap>

#include <algorithm>

namespace {

// Flags in the event table are text, compared exactly: "true" or "1" would count as off.
const QString kTrue = QStringLiteral("True");
constexpr int kEvenRowColour = 0xFAEADA;  // 0x00BBGGRR, a pale blue
constexpr int kOddRowColour = 0xFFFFFF;
constexpr int kTransparentColour = 0x0000FF;  // red: the pictures' background
// The scheme picker's filling in organiser_module.cpp has the same limit as a literal 10, so
// change both together.
constexpr int kMaxSchemes = 10;

}  // namespace

// Also called directly after a delete or a scheme change, so that SelectedEventIndex and both
// labels follow the new selection.
void OrganiserModule::EventEditorListBoxClick(QObject *)
{
    if (!EventEditorListBox)
        return;
    // List rows count from 0 and table entries from 1: row 4 is entry 5. With no row selected, r
    // is -1 and entry 0 is read; the upper limit keeps r + 1 within MaxStoredEvents.
    const int r = std::clamp(EventEditorListBox->ItemIndex(), -1, organiser::MaxStoredEvents - 1);
    SelectedEventIndex = r + 1;
    const organiser::TEventRec &e = EventTable[static_cast<std::size_t>(r + 1)];
    Label257->setCaption(organiser::EditorCountsLine(ActiveEventCount, InactiveEventCount, r, e.Active == kTrue));
    // Without a selection the rule line keeps its earlier text.
    if (r >= 0)
        Label207->setCaption(
            organiser::EditorRuleLine(e, EventCombo1->Items(), EventCombo2->Items(), EventCombo3->Items()));
}

// The list has already changed the check mark when this runs, so the row holds the wanted state
// and the table still the old one.
void OrganiserModule::EventEditorListBoxClickCheck(QObject *)
{
    const int r = EventEditorListBox->ItemIndex();
    if (r < 0 || r >= EventCount)
        return;
    QListWidgetItem *row = EventEditorListBox->item(r);
    const bool checked = row->checkState() == Qt::Checked;
    // With 50 events active a further check is refused: the mark is taken back, and neither table
    // nor file changes.
    if (checked && ActiveEventCount > organiser::MaxActiveEvents - 1) {
        form().Platform().dialogs->messageBox(platform::MsgKind::Warning, QStringLiteral("Velmiro"),
                                              QStringLiteral("Maximum of 50 active events! Please deselect one first"),
                                              platform::BtnOk);
        row->setCheckState(Qt::Unchecked);
        return;
    }
    EventTable[static_cast<std::size_t>(r + 1)].Active = checked ? kTrue : QStringLiteral("False");
    // Writes the scheme and reads it back without refilling the list, which renews the counts and
    // this year's events while the rows stay in place.
    WriteEventsToDisk();
}

void OrganiserModule::EventEditorListBoxDblClick(QObject *Sender) { EditEventButtonClick(Sender); }

// Paints one row of this year's list. The category stored with the row picks its picture; a
// category out of range or a missing picture leaves the text at the left edge.
void OrganiserModule::CopyEventListBoxDrawItem(QObject *, QPainter &Canvas, int Index, const QRect &Rect, bool Selected)
{
    const QPalette &palette = CopyEventListBox->palette();
    if (Selected)
        Canvas.fillRect(Rect, palette.color(QPalette::Highlight));
    else
        Canvas.fillRect(Rect, ui::winColor(Index % 2 == 0 ? kEvenRowColour : kOddRowColour));
    const QListWidgetItem *row = CopyEventListBox->item(Index);
    if (!row)
        return;
    const int category = row->data(Qt::UserRole).toInt();
    const TForm1 &f = form();
    QImage bitmap;
    if (f.Pictures && category >= 0 && category < organiser::CategoryCount)
        bitmap = f.Pictures->EventCategoryBitmaps[static_cast<std::size_t>(category)];
    int textLeft = Rect.left();
    if (!bitmap.isNull()) {
        QPixmap glyph = QPixmap::fromImage(bitmap);
        // Red pixels become the mask, so the row's stripe or highlight shows through them.
        glyph.setMask(glyph.createMaskFromColor(ui::winColor(kTransparentColour)));
        Canvas.drawPixmap(Rect.left() + 2, Rect.top() + 2, glyph);
        // A 16-pixel picture starts at 2 and ends at 18; the text starts at 24, leaving a gap of
        // 6.
        textLeft += glyph.width() + 8;
    }
    Canvas.setPen(palette.color(Selected ? QPalette::HighlightedText : QPalette::Text));
    Canvas.drawText(QRect(textLeft, Rect.top() + 2, Rect.right() - textLeft, Rect.height() - 2),
                    Qt::AlignLeft | Qt::AlignTop, row->text());
}

// Removes the selected event from the table and the scheme file after a confirmation; calculated
// events are refused before the question is asked.
void OrganiserModule::DeleteEventButtonClick(QObject *)
{
    const int r = EventEditorListBox->ItemIndex();
    if (r < 0 || r >= EventCount)
        return;
    platform::Dialogs &dialogs = *form().Platform().dialogs;
    if (EventTable[static_cast<std::size_t>(r + 1)].Calculated == kTrue) {
        dialogs.messageBox(platform::MsgKind::Warning, QStringLiteral("Velmiro"),
                           QStringLiteral("You cannot delete an Velmiro calculated event!"), platform::BtnOk);
        if (Form2)
            Form2->close();
        return;
    }
    if (dialogs.messageBox(platform::MsgKind::Confirmation, QStringLiteral("Delete Event"),
                           QStringLiteral("Delete Event?"), platform::BtnYes | platform::BtnNo) != platform::BtnYes)
        return;
    // DeleteSelectedEvent goes by this index, not by the list's selection.
    SelectedEventIndex = r + 1;
    DeleteSelectedEvent();
    if (Form2)
        Form2->close();
    // The delete writes the file but leaves the lists and counts alone; this read rebuilds them
    // from the shortened scheme.
    ReadEvents(true);
    // The later events have moved up one, so row r now holds the event that followed the deleted
    // one.
    EventEditorListBox->setItemIndex(r);
    EventEditorListBoxClick(EventEditorListBox.ifBuilt());
}

void OrganiserModule::SchemeBoxChange(QObject *)
{
    TForm1 &f = form();
    // Picker row 0 is scheme 1; no selection (-1) gives 0 and is turned away below.
    const int chosen = SchemeBox->ItemIndex() + 1;
    if (chosen < 1 || chosen > kMaxSchemes)
        return;
    SchemeChosen = chosen;
    EventEditorListBox->Clear();
    CopyEventListBox->Clear();
    // Must be set before ReadEvents, which takes its path from here.
    EventSchemeFile = f.AppPath(SchemeFileName(SchemeChosen));
    f.FileError(SchemeFileName(SchemeChosen));
    ReadEvents(true);
    EventEditorListBox->setItemIndex(0);
    EventEditorListBoxClick(EventEditorListBox.ifBuilt());
    if (EventLabel100)
        EventLabel100->setCaption(QStringLiteral("Scheme: ") + SchemeNames[SchemeChosen]);
}

// The new scheme starts as a copy of the events now in memory, under the next free number.
void OrganiserModule::NewSchemeButtonClick(QObject *)
{
    TForm1 &f = form();
    if (SchemeCount >= kMaxSchemes)
        return;
    QString name = QStringLiteral("My Scheme Name");
    if (!f.Platform().dialogs->inputQuery(QStringLiteral("New Event Scheme"), QStringLiteral("Scheme Name"), name))
        return;
    // A negative count is treated as none, so the first scheme made gets number 1.
    SchemeCount = std::max(SchemeCount, 0) + 1;
    SchemeNames[SchemeCount] = name.left(organiser::MaxFieldLength);
    SchemeChosen = SchemeCount;
    SchemeBox->Add(SchemeNames[SchemeCount]);
    SchemeBox->setItemIndex(SchemeBox->findText(SchemeNames[SchemeCount]));

    // The new scheme's file and both settings files that name it are written together: the
    // choice on the disk always names a file that is there, and a kill or a full disk leaves
    // the scheme list as it was.
    EventSchemeFile = f.AppPath(SchemeFileName(SchemeChosen));
    // Done before the bytes are made, as in WriteEventsToDisk, so that the file gets the restored
    // names.
    organiser::RestoreSeasonNames(EventTable, EventCount);
    base::FileSet set;
    set.replace(EventSchemeFile, organiser::SchemeFileBytes(organiser::CurrentSchemeVersion, EventTable, EventCount));
    app::AddEventSchemeList(set, *this, startup::SettingsFolderOf(f));
    if (!set.commit())
        f.Platform().dialogs->messageBox(platform::MsgKind::Error, QStringLiteral("Velmiro"),
                                         set.failures().join(QLatin1Char('\r')), platform::BtnOk);
    // The events are the same as before, so the editor's rows are kept and not refilled.
    ReadEvents(false);
}
