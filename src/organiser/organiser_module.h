// Events, diaries, contacts and quotations: their pages and handlers in the main window.
#pragma once

#include "organiser/core/organiser_settings.h"
#include "ui/forward.h"

#include <QString>

class QWidget;
class TForm1;

class OrganiserModule : public organiser::OrganiserSettings {
public:

    // Events page
    ui::TLabel *EventLabel100 = nullptr;
    ui::TComboBox *SchemeBox = nullptr;
    // Event Editor page
    ui::TListBox *EventEditorListBox = nullptr;
    // On This Day page
    ui::TDateTimePicker *OnThisDayPicker = nullptr;

    bool EventSortByName = true;

    void SortByNameButtonClick(QObject *Sender);
    void SortByDateButtonClick(QObject *Sender);
    void EventDisplay2(int fullRefresh, int a, int b, int c);
    void EventEditorListBoxClick(QObject *Sender);
    void OnThisDayPickerChange(QObject *Sender);

protected:
    // Creates and places the controls of the pages this subsystem owns.
    void BuildOrganiserModulePages();
    TForm1 &form();
    const TForm1 &form() const;
};
