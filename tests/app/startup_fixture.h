// A program started as the start-up tests start it: on its own copy of the factory program
// folder, its creation handler run to the end and the work it leaves for the window's first
// paint after it; and the lines of the text files the tests read and write in that folder.
#pragma once

#include "base/text_file_io.h"
#include "support/form_fixture.h"
#include "support/ini_keys.h"
#include "ui/page_control.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QString>
#include <QStringList>
#include <gtest/gtest.h>

namespace startuptest {

// The lines of a text file as the program reads them; none when it cannot be read.
inline QStringList readLines(const QString &path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? base::DecodeTextLines(f.readAll()) : QStringList();
}

// Writes the lines as the program writes a text file, its folder made first.
inline void writeLines(const QString &path, const QStringList &lines)
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    ASSERT_TRUE(base::ReplaceFile(path, base::EncodeTextLines(lines)));
}

// A program started on its own copy of the factory folder; run() is the creation handler.
struct Start {
    testsupport::FormFixture f{false};
    int exitCode = -1;       // -1: the start-up returned normally
    bool inStartup = false;  // FormCreate is running

    QString file(const QString &relative) const { return f.fake->file(relative); }
    // `page`, when given, is shown after the start, as a user's first look at it.
    void run(int page = -1)
    {
        // A folder whose count says it never started is a new one, with no installation record.
        if (key("VL600.INI", "Settings", "Times VL Used: ") == QLatin1String("0"))
            f.fake->forgetInstallation();
        try {
            inStartup = true;
            f->FormCreate(f.form.get());
            inStartup = false;
            // What the start leaves until the window is on the screen, as its paint runs it.
            f->RunWorkAfterFirstPaint();
            if (page >= 0)
                f->PageControl1->setActivePageIndex(page);
        } catch (const testsupport::ProcessExit &e) {
            exitCode = e.code;
        }
    }
    void setKey(const QString &relative, const QString &section, const QString &key, const QString &value)
    {
        testsupport::SetIniKey(file(relative), section, key, value);
    }
    QString key(const QString &relative, const QString &section, const QString &key) const
    {
        return testsupport::IniKey(file(relative), section, key);
    }
    QStringList messages() const
    {
        QStringList out;
        for (const auto &m : f.fake->dialogs->shown)
            out << m.text;
        return out;
    }
    QString registry(const QString &value) const { return f.fake->machineValue(value); }
};

}  // namespace startuptest
