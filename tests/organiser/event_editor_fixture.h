// A main window on the Event Editor page over a scheme the test writes.
#pragma once

#include "organiser/core/scheme_builder.h"
#include "support/form_fixture.h"

#include "support/qt_print.h"
#include "ui/date_controls.h"
#include "ui/lists.h"
#include "ui/page_control.h"

#include <gtest/gtest.h>

#include <QFile>

#include <ostream>

namespace organiser::testing {

// Puts a chosen list of events on disk as scheme 1, lets the main window load it, and reads the
// file back for the checks. A test calls useScheme before the helpers that read the file, since
// that call sets the path they use. storedNames builds on storedEvents, which reads the file
// afresh on each call, so a result shows what was really written.
class EventEditorFixture : public ::testing::Test {
protected:
    testsupport::FormFixture f;
    // Stays on scheme 1 when the form switches to another scheme; the form's own EventSchemeFile
    // follows the switch.
    QString schemePath;

    void SetUp() override
    {
        f->CalYear = 2025;
        // CalMonth counts from 1, so 2 is February, whereas Month in a record counts from 0.
        f->CalMonth = 2;
        f->CalDay = 14;
        f->DateTimePicker1->setDate(QDate(2025, 2, 14));
    }

    // Writes scheme 1, reads it and shows the page (which selects the first row).
    void useScheme(const QList<TEventRec> &recs)
    {
        schemePath = f.fake->file(QStringLiteral("Data/Scheme601.TXT"));
        QStringList lines{QStringLiteral("7.00"), QString::number(recs.size()), QString()};
        for (const TEventRec &r : recs)
            lines << r.Name << r.Day << r.Weekday << r.Month << r.WeekendMove << r.Reserved << r.Active << r.Calculated
                  << r.Category << r.OneOff << r.Year << QString();
        WriteLines(schemePath, lines);
        f->EventSchemeFile = schemePath;
        f->ReadEvents(true);
        // Going to another page first means the editor page is shown anew even when a test calls
        // useScheme a second time.
        f->PageControl1->setActivePageIndex(pgCalendar);
        f->PageControl1->setActivePageIndex(pgEventEditor);
    }

    QByteArray schemeBytes() const
    {
        QFile file(schemePath);
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }

    // The records of the scheme file as it stands on disk.
    QList<TEventRec> storedEvents() const
    {
        const QStringList lines = ReadLines(schemePath);
        QList<TEventRec> out;
        // Three header lines (version, count, blank) come first. A record is eleven fields and a
        // blank, so names stand at indexes 3, 15 and 27; a record cut short at the end is left
        // out.
        for (int at = 3; at + LinesPerEvent <= lines.size(); at += LinesPerEvent)
            out.append({lines[at], lines[at + 1], lines[at + 2], lines[at + 3], lines[at + 4], lines[at + 5],
                        lines[at + 6], lines[at + 7], lines[at + 8], lines[at + 9], lines[at + 10]});
        return out;
    }
    QStringList storedNames() const
    {
        QStringList names;
        for (const TEventRec &r : storedEvents())
            names << r.Name;
        return names;
    }

    QStringList shownTexts() const
    {
        QStringList out;
        for (const auto &m : f.fake->dialogs->shown)
            out << m.text;
        return out;
    }
};

}  // namespace organiser::testing
