// "Add New Location" (unit NewCity): a place of the user's own, added to the user-defined
// list or edited there.
#pragma once

#include "ui/forward.h"
#include "worldtime/core/location_record.h"

#include <QDialog>
#include <array>

class TForm1;

namespace worldtime {
struct NewCityEntry;
}

class TNewCityForm : public QDialog {
    Q_OBJECT
public:
    // Made on the first "New" or "Edit" and kept; `owner` is the main window.
    explicit TNewCityForm(TForm1 &owner);

    ui::TEdit *NewCityEdit = nullptr, *NewCountryEdit = nullptr, *LatitudeEdit = nullptr, *LongitudeEdit = nullptr;
    ui::TEdit *LatDegEdit = nullptr, *LatMinEdit = nullptr, *LonDegEdit = nullptr, *LonMinEdit = nullptr;
    ui::TComboBox *BearingNSCombo = nullptr, *BearingWECombo = nullptr, *NewTimeZoneCombo = nullptr;
    ui::TCheckBox *CheckBox1 = nullptr;  // "D°M'"
    ui::TGroupBox *GroupBox1 = nullptr;  // "Daylight Saving"
    ui::TRadioButton *DSTNoRadio = nullptr, *DSTRuleRadio = nullptr;
    ui::TComboBox *DSTStartDayCombo = nullptr, *DSTStartWeekDayCombo = nullptr, *DSTStartMonthCombo = nullptr,
                  *DSTEndDayCombo = nullptr, *DSTEndWeekDayCombo = nullptr, *DSTEndMonthCombo = nullptr;
    // The ready-made rules: UK/EC, US/CAN and Australian, a begin and an end label each.
    ui::TLabel *Label3 = nullptr, *Label9 = nullptr, *Label10 = nullptr, *Label11 = nullptr, *Label12 = nullptr,
               *Label13 = nullptr;
    ui::TLabel *Label14 = nullptr, *Label15 = nullptr;
    ui::TButton *Button1 = nullptr, *Button2 = nullptr;  // "Cancel", "Save"

    worldtime::TLocationRec NewLocation;
    bool NewCityAmending = false;  // an existing place is edited

    void FormCreate();
    void DSTNoRadioClick(QObject *Sender);
    void DSTRuleRadioClick(QObject *Sender);
    // A ready-made label: both ends of its pair's rule, while "As Per Rule" is ticked.
    void ReadyMadeRuleClick(int Pair);
    void CheckBox1Click(QObject *Sender);
    void BearingNSComboChange(QObject *Sender);
    void BearingWEComboChange(QObject *Sender);
    void Button1Click(QObject *Sender);
    void Button2Click(QObject *Sender);

    // What the boxes hold, for the checks.
    worldtime::NewCityEntry Entry() const;
    // The rule boxes: day codes, weekdays and month indexes; -1 leaves a box without a choice.
    void SetRuleBoxes(int StartDay, int StartWeekday, int StartMonthIndex, int EndDay, int EndWeekday,
                      int EndMonthIndex);

private:
    TForm1 &owner_;
    std::array<ui::TComboBox *, 6> ruleBoxes() const;
};
