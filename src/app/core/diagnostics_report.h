// The diagnostics report a user sends to support: the system, the drives, the devices, the
// display, the locale, the installation record, a copy of every settings and location file,
// listings of the program's folders and the error log, in that order, as plain text with CR LF
// line ends. The facts are gathered by the caller; the files and folders are read here.
#pragma once

#include <QByteArray>
#include <QList>
#include <QString>

namespace app {

struct DiagnosticsVolume {
    QString root;
    qint64 totalBytes = -1, freeBytes = -1;  // -1: the volume could not be asked
};

struct DiagnosticsFacts {
    QString systemName;
    qint64 totalMemoryBytes = -1;
    QString windowsFolder, tempFolder;
    // The registry's installation record (Software\Velmiro\), each empty when missing.
    QString pathValue, buildValue, dateValue, productValue, versionValue;
    bool hasVolumeList = true;
    QList<DiagnosticsVolume> volumes;
    QString webBrowser;  // the name of the desktop's web browser; empty: none found
    bool mouse = false, sound = false;
    QString defaultPrinter;
    int colourDepth = 0, screenWidth = 0, screenHeight = 0;
    QString languageName, longDateFormat, shortTimeFormat, longTimeFormat, currencyString, thousandSeparator;
};

// Installed memory in whole megabytes: (bytes + 655360) / 1048576, an exact half to the even
// number; 0 when the size is not known.
QString TotalMemoryMBText(qint64 bytes);

// Whole megabytes of a byte count, the remainder dropped (1,048,575 bytes give 0).
qint64 WholeMegabytes(qint64 bytes);

// "32 bit, 1280 x 1024, 4294967296": the depth, the size and the number of colours.
QString VideoModeText(int depth, int width, int height);

// One line of a folder listing: "dd/mm/yyyy hh:mm", the name right-aligned in 40 characters,
// " - " and the size as a signed 32-bit number.
QString ListingLine(const QDateTime &modified, const QString &name, qint64 size);

// A file the report is to take in, or a folder it is to list, that is there but could not be:
// where it is, and why (the words name it). A folder comes with the step that mends it (the
// steps for a file are the caller's).
struct DiagnosticsUnreadFile {
    QString path, problem;
    QString step;
};

// The whole report of the program folder in use, folder (ending in '/'): the settings files
// copied, the folders listed and the error log are that folder's, whatever the installation
// record names (its Path is a line of the report, never a place read from: a portable program
// folder may hold a record someone else wrote). A copied file or the log that cannot be read
// (a link, a folder, no permission, far too large) or is not text at all has why in its
// content's place, and is added to unread (when given), for the user to be told: the report
// takes in nothing but text. So is a listed folder that is there but cannot be opened (no
// permission), why in its listing's place.
QByteArray BuildDiagnosticsReport(const DiagnosticsFacts &facts, const QString &folder,
                                  QList<DiagnosticsUnreadFile> *unread = nullptr);

}  // namespace app
