#include "app/form1.h"

TForm1 &OrganiserModule::form() { return static_cast<TForm1 &>(*this); }
const TForm1 &OrganiserModule::form() const { return static_cast<const TForm1 &>(*this); }

void OrganiserModule::BuildOrganiserModulePages() {}

// Filled in with the Events, Event Editor and On This Day pages.
void OrganiserModule::SortByNameButtonClick(QObject *) {}
void OrganiserModule::SortByDateButtonClick(QObject *) {}
void OrganiserModule::EventDisplay2(int, int, int, int) {}
void OrganiserModule::EventEditorListBoxClick(QObject *) {}
void OrganiserModule::OnThisDayPickerChange(QObject *) {}
