// The event dialog (the program's unit NewEvent): a small modeless window, kept on top, in
// which the user creates a new event or changes a stored one of the current scheme. Its mode
// is carried by its caption; an edit is bound to the record it was opened on.
#pragma once

#include "organiser/core/event_editing.h"
#include "ui/forward.h"

#include <QDialog>

#include <array>

class QPainter;
class QRect;
class TForm1;

class TForm2 : public QDialog {
    Q_OBJECT
public:
    explicit TForm2(TForm1 &owner);

    ui::TEdit *Event = nullptr;  // the event's name
    ui::TComboBox *EventDay = nullptr;
    ui::TComboBox *EventWeekDay = nullptr;
    ui::TComboBox *EventMonth = nullptr;
    ui::TGroupBox *GroupBox1 = nullptr;  // "When Date Lands On A Weekend .."
    // EventPlusMinus0Button .. EventPlusMinus4Button: button n is weekend move n.
    std::array<ui::TRadioButton *, 5> EventPlusMinusButton{};
    ui::TComboBox *CategoryComboBox = nullptr;
    ui::TGroupBox *GroupBox2 = nullptr;  // "Perpetual or One-Off Event?"
    ui::TRadioButton *PerpetualButton = nullptr;
    ui::TRadioButton *OneOffButton = nullptr;
    ui::TMaskEdit *MaskEdit1 = nullptr;  // the one-off year, read-only
    ui::TUpDown *UpDown1 = nullptr;      // 1753..2150
    ui::TMonthCalendar *MonthCalendar1 = nullptr;
    // With the pictures of the main image list (given by the form's start-up rule).
    ui::TBitBtn *CalendarButton = nullptr, *CancelButton = nullptr, *SaveButton = nullptr;

    static inline const QString NewCaption = QStringLiteral("Create New Event");
    static inline const QString EditCaption = QStringLiteral("Edit Existing Event");

    // Empties the fields for a new event of the given year and shows the dialog.
    void OpenNew(int currentYear);
    // Fills the fields from stored record n (1-based) and shows the dialog bound to it.
    void OpenEdit(int n);

    void EventDayChange(QObject *Sender);
    void EventWeekDayChange(QObject *Sender);
    void CategoryComboBoxDrawItem(QObject *Sender, QPainter &Canvas, int Index, const QRect &Rect, bool Selected);
    void PerpetualButtonClick(QObject *Sender);
    void OneOffButtonClick(QObject *Sender);
    void UpDown1Click(QObject *Sender, ui::UpDownButton Button);
    void CalendarButtonClick(QObject *Sender);
    void CancelButtonClick(QObject *Sender);
    void SaveButtonClick(QObject *Sender);
    // Whether the desktop draws themed windows; the compact height depends on it. Themes of
    // that kind exist only on Windows.
    static bool ThemeIsActive() { return false; }

    // The fields as they stand.
    organiser::EventFormValues Values() const;

private:
    void FormCreate();
    void SetYearEnabled(bool on);
    void Refuse(const QString &text);
    TForm1 &form_;
    // The record an edit was opened on, its name then and the scheme file it belongs to.
    int boundRecord_ = 0;
    QString boundName_;
    QString boundScheme_;
};
