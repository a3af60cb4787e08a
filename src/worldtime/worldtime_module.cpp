/*
 * Lets this base class act on the window derived from it.
 */
#include "app/form1.h"
#include "ui/buttons.h"
#include "ui/page_control.h"

// The cast is unchecked, so the object must really be a TForm1.
TForm1 &WorldTimeModule::form() { return static_cast<TForm1 &>(*this); }
const TForm1 &WorldTimeModule::form() const { return static_cast<const TForm1 &>(*this); }

void WorldTimeModule::Button12Click(QObject *) { form().setClientHeight(172); }
