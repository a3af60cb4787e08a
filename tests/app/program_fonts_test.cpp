// The program's fonts folder registered on top of the system's fonts: only the faces the system
// lacks are added, and the program's font names still reach the same families.
#include "app/program_fonts.h"
#include "base/own_folder.h"
#include "support/form_fixture.h"
#include "support/program_folder.h"
#include "support/qt_app.h"
#include "support/unreadable_file.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QFont>
#include <QFontDatabase>
#include <QFontInfo>
#include <QImage>
#include <QPainter>
#include <QTemporaryDir>
#include <QTimeZone>
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <sys/stat.h>

namespace {

void writeFile(const QString &path, const QByteArray &bytes)
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    ASSERT_EQ(f.write(bytes), bytes.size());
}

// Writes a file as a later edit would: its modification time is not the one it had, even where
// the file clock has not moved on since.
void rewriteFile(const QString &path, const QByteArray &bytes)
{
    writeFile(path, bytes);
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::ReadWrite));
    ASSERT_TRUE(
        f.setFileTime(QDateTime(QDate(2001, 1, 1), QTime(0, 0), QTimeZone::utc()), QFileDevice::FileModificationTime));
}

// The families of every font this process has registered itself (ids count up from 0).
QStringList registeredFamilies()
{
    QStringList out;
    for (int id = 0; id < 200; ++id)
        out << QFontDatabase::applicationFontFamilies(id);
    return out;
}

}  // namespace

TEST(ProgramFonts, TwoFilesAreTheSameOnlyWithTheGivenSizeAndEveryByteAlike)
{
    QTemporaryDir tmp;
    ASSERT_TRUE(tmp.isValid());
    // Larger than any block a comparison would read at once, and no multiple of a power of two,
    // so that a difference in any block and in a short last block shows.
    QByteArray face(300007, Qt::Uninitialized);
    for (qsizetype i = 0; i < face.size(); ++i)
        face[i] = char((i * 131 + i / 251) & 0xff);
    const auto changedAt = [&face](qsizetype at) {
        QByteArray b = face;
        b[at] = char(b[at] ^ 0x5a);
        return b;
    };
    const qint64 size = face.size();
    struct Case {
        const char *name;
        QByteArray a, b;  // a null b: no file b
        qint64 size;
        bool same;
    };
    const Case cases[] = {
        {"alike", face, face, size, true},
        {"first byte", face, changedAt(0), size, false},
        {"a block's last byte", face, changedAt(65535), size, false},
        {"a block's first byte", face, changedAt(65536), size, false},
        {"a middle byte", face, changedAt(200001), size, false},
        {"last byte", face, changedAt(size - 1), size, false},
        {"b one byte shorter", face, face.left(size - 1), size, false},
        {"b one byte longer", face, face + 'x', size, false},
        {"both longer than the size", face, face, size - 1, false},
        {"both shorter than the size", face, face, size + 1, false},
        {"no file b", face, QByteArray(), size, false},
        {"both empty", QByteArray(""), QByteArray(""), 0, true},
    };
    for (const Case &c : cases) {
        const QString dir = tmp.filePath(QLatin1String(c.name));
        writeFile(dir + QStringLiteral("/a.ttf"), c.a);
        if (!c.b.isNull())
            writeFile(dir + QStringLiteral("/b.ttf"), c.b);
        EXPECT_EQ(app::SameFileBytes(dir + QStringLiteral("/a.ttf"), dir + QStringLiteral("/b.ttf"), c.size), c.same)
            << c.name;
        EXPECT_EQ(app::SameFileBytes(dir + QStringLiteral("/b.ttf"), dir + QStringLiteral("/a.ttf"), c.size), c.same)
            << c.name << " (the other way)";
    }
    // A folder of the name is no file of those bytes.
    writeFile(tmp.filePath(QStringLiteral("folder/a.ttf")), QByteArray());
    EXPECT_FALSE(
        app::SameFileBytes(tmp.filePath(QStringLiteral("folder/a.ttf")), tmp.filePath(QStringLiteral("folder")), 0));
    // Nor is a named pipe, which is refused at once rather than waited on for a writer.
    const QString pipe = tmp.filePath(QStringLiteral("folder/pipe.ttf"));
    ASSERT_EQ(::mkfifo(QFile::encodeName(pipe).constData(), 0600), 0);
    EXPECT_FALSE(app::SameFileBytes(tmp.filePath(QStringLiteral("folder/a.ttf")), pipe, 0));
    EXPECT_FALSE(app::SameFileBytes(pipe, tmp.filePath(QStringLiteral("folder/a.ttf")), 0));
}

TEST(ProgramFonts, OnlyAFileOfTheSameNameSizeAndBytesCountsAsTheSystemsFace)
{
    QTemporaryDir tmp;
    ASSERT_TRUE(tmp.isValid());
    const QString program = tmp.filePath(QStringLiteral("program"));
    const QString system = tmp.filePath(QStringLiteral("system"));
    const QString user = tmp.filePath(QStringLiteral("user"));
    const QByteArray face = QByteArray("font data ").repeated(300);
    QByteArray otherBytes = face;
    otherBytes[1500] = 'X';

    struct Case {
        const char *name;
        QByteArray systemCopy;  // empty: no file of that name on the system
        const char *where;      // folder under the system or user folder
        bool systemHasIt;
    };
    const Case cases[] = {
        {"Same.ttf", face, "system/truetype/same", true},          // deep in a subfolder
        {"User.ttf", face, "user", true},                          // the user's own folder
        {"OtherBytes.ttf", otherBytes, "system/truetype", false},  // same size, one byte differs
        {"Shorter.ttf", face.left(face.size() - 1), "system", false},
        {"Missing.ttf", QByteArray(), "system", false},
        {"Empty.ttf", QByteArray(), "system", false},  // an empty program file is never a face
    };
    QStringList files;
    for (const Case &c : cases) {
        files << QLatin1String(c.name);
        writeFile(program + QLatin1Char('/') + QLatin1String(c.name),
                  QByteArray(c.name) == "Empty.ttf" ? QByteArray() : face);
        if (!c.systemCopy.isEmpty())
            writeFile(tmp.filePath(QLatin1String(c.where)) + QLatin1Char('/') + QLatin1String(c.name), c.systemCopy);
    }
    writeFile(system + QStringLiteral("/Empty.ttf"), QByteArray());
    // Identical bytes under another name are not looked for: the name leads the search.
    writeFile(system + QStringLiteral("/Renamed.ttf"), face);
    writeFile(program + QStringLiteral("/Renamed2.ttf"), face);
    files << QStringLiteral("Renamed2.ttf");

    const QSet<QString> has =
        app::FontsTheSystemHas(program, files, {system, user, tmp.filePath(QStringLiteral("absent")), QString()});
    for (const Case &c : cases)
        EXPECT_EQ(has.contains(QLatin1String(c.name)), c.systemHasIt) << c.name;
    EXPECT_FALSE(has.contains(QStringLiteral("Renamed2.ttf")));
    EXPECT_TRUE(app::FontsTheSystemHas(program, files, {}).isEmpty());

    // The same comparison begun ahead, on a thread of its own: taken once, for the same folders,
    // with the answer for the files asked about.
    const QStringList dirs{system, user};
    app::BeginFontCheck(program, dirs);
    QSet<QString> found;
    EXPECT_FALSE(app::TakeFontCheck(program, files, {system}, found));
    EXPECT_FALSE(app::TakeFontCheck(system, files, dirs, found));
    ASSERT_TRUE(app::TakeFontCheck(program + "/", {"Same.ttf", "OtherBytes.ttf", "User.ttf"}, dirs, found));
    EXPECT_EQ(found, QSet<QString>({"Same.ttf", "User.ttf"}));
    EXPECT_FALSE(app::TakeFontCheck(program, files, dirs, found));
}

namespace {

// A program fonts folder and a system font folder, with a comparer that counts what it compares.
struct KnownFontsSetup {
    QTemporaryDir tmp;
    QString program, system;
    QByteArray face = QByteArray("font data ").repeated(300);
    QStringList files{QStringLiteral("Same.ttf"), QStringLiteral("Other.ttf"), QStringLiteral("Lacking.ttf")};
    QStringList compared;  // the program's files, each time one is compared
    app::SameBytes counting = [this](const QString &a, const QString &b, qint64 size) {
        compared << QFileInfo(a).fileName();
        return app::SameFileBytes(a, b, size);
    };

    KnownFontsSetup()
    {
        program = tmp.filePath(QStringLiteral("program"));
        system = tmp.filePath(QStringLiteral("system"));
        QByteArray other = face;
        other[7] = 'X';
        for (const QString &file : files)
            writeFile(program + QLatin1Char('/') + file, face);
        writeFile(system + QStringLiteral("/truetype/Same.ttf"), face);
        writeFile(system + QStringLiteral("/Other.ttf"), other);
    }
    QSet<QString> has(app::FontVerdicts &known, bool &changed)
    {
        compared.clear();
        return app::FontsTheSystemHasKnown(program, files, {system}, known, changed, counting);
    }
};

}  // namespace

TEST(ProgramFonts, AVerdictIsTakenWithoutComparingWhileBothFilesAreAsTheyWere)
{
    KnownFontsSetup s;
    ASSERT_TRUE(s.tmp.isValid());
    app::FontVerdicts known;
    bool changed = false;
    // Nothing known: each file with a system file of its name and size is compared.
    EXPECT_EQ(s.has(known, changed), QSet<QString>{QStringLiteral("Same.ttf")});
    EXPECT_TRUE(changed);
    s.compared.sort();
    EXPECT_EQ(s.compared, QStringList({QStringLiteral("Other.ttf"), QStringLiteral("Same.ttf")}));
    ASSERT_EQ(known.fonts.size(), 3);
    EXPECT_EQ(known.folder, s.program);
    EXPECT_EQ(known.systemDirs, QStringList{s.system});
    for (const app::FontVerdict &v : known.fonts)
        EXPECT_EQ(v.systemPath,
                  v.file == QStringLiteral("Same.ttf") ? s.system + QStringLiteral("/truetype/Same.ttf") : QString())
            << v.file.toStdString();

    // The same files again: the same answer, nothing compared, nothing new to keep.
    const app::FontVerdicts before = known;
    EXPECT_EQ(s.has(known, changed), QSet<QString>{QStringLiteral("Same.ttf")});
    EXPECT_FALSE(changed);
    EXPECT_TRUE(s.compared.isEmpty());
    EXPECT_EQ(known, before);

    // No files: nothing looked at.
    EXPECT_TRUE(app::FontsTheSystemHasKnown(s.program, {}, {s.system}, known, changed, s.counting).isEmpty());
    EXPECT_FALSE(changed);
}

// What is kept differs from the files in one field of one file's key: that file is compared again
// and what is kept takes the files' true keys.
TEST(ProgramFonts, AnyFieldOfEitherFilesKeyChangedComparesAgain)
{
    using Field = qint64 app::FileKey::*;
    const struct {
        const char *name;
        Field field;
    } fields[] = {{"device", &app::FileKey::device},
                  {"inode", &app::FileKey::inode},
                  {"size", &app::FileKey::size},
                  {"modified", &app::FileKey::modifiedNs},
                  {"changed", &app::FileKey::changedNs}};
    KnownFontsSetup s;
    ASSERT_TRUE(s.tmp.isValid());
    app::FontVerdicts truth;
    bool changed = false;
    s.has(truth, changed);
    for (const char *file : {"Same.ttf", "Lacking.ttf"}) {
        for (bool systemFile : {false, true}) {
            if (systemFile && QLatin1String(file) != QLatin1String("Same.ttf"))
                continue;  // a face the system lacks has no system file
            for (const auto &f : fields) {
                const std::string what = std::string(file) + (systemFile ? " system " : " program ") + f.name;
                app::FontVerdicts known = truth;
                for (app::FontVerdict &v : known.fonts) {
                    if (v.file == QLatin1String(file)) {
                        app::FileKey &key = systemFile ? v.system : v.program;
                        key.*f.field += 1;
                    }
                }
                ASSERT_NE(known, truth) << what;
                EXPECT_EQ(s.has(known, changed), QSet<QString>{QStringLiteral("Same.ttf")}) << what;
                EXPECT_TRUE(changed) << what;
                // Lacking.ttf has no system file of its name to compare with.
                EXPECT_EQ(s.compared,
                          QLatin1String(file) == QLatin1String("Same.ttf") ? QStringList{file} : QStringList())
                    << what;
                EXPECT_EQ(known, truth) << what;
            }
        }
    }
}

// The files themselves change: the verdict follows them, and a system copy that no longer holds
// the program's bytes is never taken for it. A face the system lacked is not looked for again
// until its program file or the folders change: registering the program's copy draws the same.
TEST(ProgramFonts, AChangedFileOrFolderListIsComparedAgain)
{
    struct Case {
        const char *name;
        std::function<void(KnownFontsSetup &)> change;
        QStringList dirs;      // empty: the setup's system folder
        QStringList compared;  // sorted
        QStringList has;       // sorted
        bool changed;
        bool asFromNothing;  // the answer is the one a comparison from nothing gives
    };
    const Case cases[] = {
        {"the system copy rewritten with other bytes of its size",
         [](KnownFontsSetup &s) {
             QByteArray other = s.face;
             other[2999] = 'Y';
             rewriteFile(s.system + QStringLiteral("/truetype/Same.ttf"), other);
         },
         {},
         {"Same.ttf"},
         {},
         true,
         true},
        {"the system copy removed",
         [](KnownFontsSetup &s) { QFile::remove(s.system + QStringLiteral("/truetype/Same.ttf")); },
         {},
         {},
         {},
         true,
         true},
        {"the program's copy written again with the same bytes",
         [](KnownFontsSetup &s) {
             QFile::remove(s.program + QStringLiteral("/Same.ttf"));
             rewriteFile(s.program + QStringLiteral("/Same.ttf"), s.face);
         },
         {},
         {"Same.ttf"},
         {"Same.ttf"},
         true,
         true},
        {"the program's other face made as the system's",
         [](KnownFontsSetup &s) {
             QByteArray other = s.face;
             other[7] = 'X';
             rewriteFile(s.program + QStringLiteral("/Other.ttf"), other);
         },
         {},
         {"Other.ttf"},
         {"Other.ttf", "Same.ttf"},
         true,
         true},
        {"the system's copy of the other face made as the program's",
         [](KnownFontsSetup &s) { rewriteFile(s.system + QStringLiteral("/Other.ttf"), s.face); },
         {},
         {},
         {"Same.ttf"},
         false,
         false},
        {"other system folders",
         [](KnownFontsSetup &) {},
         {"system", "elsewhere"},
         {"Other.ttf", "Same.ttf"},
         {"Same.ttf"},
         true,
         true},
    };
    for (const Case &c : cases) {
        KnownFontsSetup s;
        ASSERT_TRUE(s.tmp.isValid());
        app::FontVerdicts known;
        bool changed = false;
        s.has(known, changed);
        c.change(s);
        QStringList dirs{s.system};
        if (!c.dirs.isEmpty()) {
            dirs.clear();
            for (const QString &d : c.dirs)
                dirs << s.tmp.filePath(d);
        }
        s.compared.clear();
        QStringList has = app::FontsTheSystemHasKnown(s.program, s.files, dirs, known, changed, s.counting).values();
        has.sort();
        EXPECT_EQ(has, c.has) << c.name;
        EXPECT_EQ(changed, c.changed) << c.name;
        s.compared.sort();
        EXPECT_EQ(s.compared, c.compared) << c.name;
        QStringList fromNothing = app::FontsTheSystemHas(s.program, s.files, dirs).values();
        fromNothing.sort();
        EXPECT_EQ(fromNothing == has, c.asFromNothing) << c.name;
        // What is kept is what was found, the files' keys included.
        app::FontVerdicts fresh;
        app::FontsTheSystemHasKnown(s.program, s.files, dirs, fresh, changed);
        for (const app::FontVerdict &v : fresh.fonts)
            EXPECT_EQ(known.fonts.contains(v), c.asFromNothing || v.file != QStringLiteral("Other.ttf"))
                << c.name << " " << v.file.toStdString();
    }
}

TEST(ProgramFonts, TheFontFilesOfTheFolderAreItsTrueTypeOpenTypeAndFonFilesByName)
{
    QTemporaryDir tmp;
    ASSERT_TRUE(tmp.isValid());
    for (const char *name : {"c.Fon", "B2.ttf", "A.TTF", "b.otf", "d.txt", "e.ttf.bak", ".hidden.ttf"})
        writeFile(tmp.filePath(QLatin1String(name)), "face");
    ASSERT_TRUE(QDir(tmp.path()).mkdir(QStringLiteral("folder.ttf")));
    EXPECT_EQ(app::FontFilesIn(tmp.path()), QStringList({"A.TTF", "b.otf", "B2.ttf", "c.Fon"}));
    EXPECT_TRUE(app::FontFilesIn(tmp.filePath(QStringLiteral("absent"))).isEmpty());
}

// A font file is read as every file of the program folder is: a link in its place is named and
// what it leads to is never handed to the toolkit, and a file that cannot be read is told with
// its reason, both as the program's own files that are damaged.
TEST(ProgramFonts, ALinkOrAnUnreadableFileInTheFontsFolderIsToldAndNotRegistered)
{
    QTemporaryDir program, outside;
    const testsupport::ProgramFolderScope programFolder(program.path());
    const QString fonts = program.filePath(QStringLiteral("Windows/FONTS"));
    ASSERT_TRUE(QDir().mkpath(fonts));
    const QString face = QStringLiteral(VELMIRO_FACTORY_DIR "/Windows/FONTS/DSEG7Classic-Regular.ttf");
    const QString elsewhere = outside.filePath(QStringLiteral("private.ttf"));
    ASSERT_TRUE(QFile::copy(face, elsewhere));
    ASSERT_TRUE(QFile::link(elsewhere, fonts + QStringLiteral("/LINKED-FACE.ttf")));
    ASSERT_TRUE(QFile::copy(face, fonts + QStringLiteral("/LOCKED-FACE.ttf")));
    ASSERT_TRUE(testsupport::MakeUnreadable(fonts + QStringLiteral("/LOCKED-FACE.ttf")));
    QList<QPair<QString, QString>> damaged;
    {
        testsupport::ScopedNoFileOverride asAnyUser;
        damaged = AppModule::RegisterProgramFonts(fonts);
    }
    ASSERT_EQ(damaged.size(), 2);
    EXPECT_EQ(damaged[0].first, fonts + QStringLiteral("/LINKED-FACE.ttf"));
    EXPECT_TRUE(damaged[0].second.contains(fonts + QStringLiteral("/LINKED-FACE.ttf is a link")))
        << damaged[0].second.toStdString();
    EXPECT_TRUE(damaged[0].second.contains(base::LinkStep(fonts + QStringLiteral("/LINKED-FACE.ttf"), false)))
        << damaged[0].second.toStdString();
    EXPECT_EQ(damaged[1].first, fonts + QStringLiteral("/LOCKED-FACE.ttf"));
    EXPECT_TRUE(
        damaged[1].second.startsWith(QStringLiteral("Unable to read ") + fonts + QStringLiteral("/LOCKED-FACE.ttf")))
        << damaged[1].second.toStdString();
}

// Needs a process of its own (as ctest runs it): fonts are registered once per process.
TEST(ProgramFonts, TheSystemsCopiesAreNotRegisteredAgainAndTheNamesStillMapToTheSameFamilies)
{
    if (!registeredFamilies().isEmpty())
        GTEST_SKIP() << "fonts were registered earlier in this process";
    // The system holds identical copies of every program font but the seven-segment one.
    QTemporaryDir systemFonts;
    ASSERT_TRUE(systemFonts.isValid());
    ASSERT_TRUE(QDir().mkpath(systemFonts.filePath(QStringLiteral("truetype"))));
    QStringList all;
    testsupport::FormFixture f(
        [&](testsupport::FakePlatform &fake) {
            const QDir programFonts(fake.file(QStringLiteral("Windows/FONTS")));
            all = programFonts.entryList({QStringLiteral("*.ttf"), QStringLiteral("*.fon")}, QDir::Files);
            for (const QString &file : all)
                if (file != QStringLiteral("DSEG7Classic-Regular.ttf"))
                    QFile::copy(programFonts.filePath(file), systemFonts.filePath(QStringLiteral("truetype/") + file));
            fake.desktop->fonts = {systemFonts.path()};
        },
        false);
    ASSERT_TRUE(all.contains(QStringLiteral("DSEG7Classic-Regular.ttf")));
    for (const QString &file : all) {
        if (file != QStringLiteral("DSEG7Classic-Regular.ttf")) {
            ASSERT_TRUE(QFile::exists(systemFonts.filePath(QStringLiteral("truetype/") + file))) << file.toStdString();
        }
    }

    f->FormCreate(f.form.get());
    f->EnsureProgramFonts();

    // Held: only the seven-segment face the system lacks. The two fonts kept under Windows file
    // names (DejaVu Sans Mono and DejaVu Serif Condensed Bold inside) were read for their
    // families and let go, the system's copies standing in.
    EXPECT_EQ(registeredFamilies(), QStringList{QStringLiteral("DSEG7 Classic")});
    // (fc-scan names the condensed face both "DejaVu Serif" and "DejaVu Serif Condensed".)
    EXPECT_EQ(QFont::substitute(QStringLiteral("VL Fixed Font 8")).toLower(), QStringLiteral("dejavu sans mono"));
    EXPECT_EQ(QFont::substitute(QStringLiteral("Broadway")).toLower(), QStringLiteral("dejavu serif"));
    // The program's names resolve to the system's faces of the same families.
    const struct {
        const char *programName, *family;
    } names[] = {{"Arial", "Liberation Sans"},
                 {"MS Sans Serif", "Liberation Sans"},
                 {"Times New Roman", "Liberation Serif"},
                 {"Courier New", "Liberation Mono"},
                 {"PlazaDReg", "DSEG7 Classic"}};
    for (const auto &n : names)
        EXPECT_EQ(QFontInfo(QFont(QLatin1String(n.programName))).family(), QLatin1String(n.family)) << n.programName;
}

TEST(ProgramFonts, AProgramFontAsksForTheFamilyStandingInForItsName)
{
    const struct {
        const char *name, *family;
    } cases[] = {
        {"MS Sans Serif", "Liberation Sans"},
        {"Arial", "Liberation Sans"},
        {"arial", "Liberation Sans"},
        {"Times New Roman", "Liberation Serif"},
        {"Courier New", "Liberation Mono"},
        {"PlazaDReg", "DSEG7 Classic"},
        // Names the program does not stand in for are asked for as they are.
        {"VL Fixed Font 8", "VL Fixed Font 8"},
        {"DejaVu Sans", "DejaVu Sans"},
        {"", ""},
    };
    for (const auto &c : cases) {
        EXPECT_EQ(app::StandInFamily(QLatin1String(c.name)), QLatin1String(c.family)) << c.name;
        const QFont font = app::ProgramFont(QLatin1String(c.name), 8);
        EXPECT_EQ(font.family(), QLatin1String(c.family)) << c.name;
        EXPECT_EQ(font.pointSize(), 8) << c.name;
    }
    EXPECT_EQ(app::ProgramFont(QStringLiteral("Arial")).pointSize(), QFont(QStringLiteral("Arial")).pointSize());

    // Each draws as its name did through the substitution: the same face, the same pixels.
    testsupport::ensureQtApp();
    AppModule::MapProgramFontNames();
    const auto drawn = [](QFont font) {
        font.setPixelSize(11);
        QImage image(160, 16, QImage::Format_RGB32);
        image.fill(Qt::white);
        QPainter p(&image);
        p.setFont(font);
        p.setPen(Qt::black);
        p.drawText(image.rect(), Qt::AlignLeft | Qt::AlignVCenter, QStringLiteral("Tuesday, 15 Dec 2026 WMgj"));
        return image;
    };
    for (const auto &c : cases)
        if (QFontDatabase::hasFamily(QLatin1String(c.family))) {
            EXPECT_EQ(drawn(app::ProgramFont(QLatin1String(c.name))), drawn(QFont(QLatin1String(c.name)))) << c.name;
        }
}

// The window's font asks for its stand-in, and the first appearance scheme, made from the top
// line's font, still holds the program's name for it.
TEST(ProgramFonts, TheFirstSchemeKeepsTheWindowFontsProgramName)
{
    // Records stored without their slot record: the start makes the first scheme.
    const QByteArray records = "[Fonts]\r\nFont Name: 1=Arial\r\nFont Size: 1=12\r\n";
    testsupport::FormFixture f(
        [&records](testsupport::FakePlatform &fake) {
            QFile ini(fake.file(QStringLiteral("VL600.INI")));
            ASSERT_TRUE(ini.open(QIODevice::WriteOnly | QIODevice::Truncate));
            ini.write(records);
        },
        false, /*optionsLater=*/true);
    EXPECT_EQ(f->font().family(), QStringLiteral("Liberation Sans"));
    EXPECT_EQ(f->font().pixelSize(), 11);
    f.start();
    ASSERT_NE(f->Label489, nullptr);
    EXPECT_EQ(QFontInfo(f->Label489->font()).family(), QStringLiteral("Liberation Sans"));
    EXPECT_EQ(f->AppearanceSchemes[1].FontName, QStringLiteral("MS Sans Serif"));
}

namespace {

// The program folder's VL600.INI with some of its values replaced ("Key: =" -> value).
void setStoredValues(testsupport::FakePlatform &fake, const QList<QPair<QString, QString>> &values)
{
    QFile ini(fake.file(QStringLiteral("VL600.INI")));
    ASSERT_TRUE(ini.open(QIODevice::ReadOnly));
    QString text = QString::fromLatin1(ini.readAll());
    ini.close();
    for (const auto &[key, value] : values) {
        const qsizetype at = text.indexOf(QLatin1Char('\n') + key);
        ASSERT_GE(at, 0) << key.toStdString();
        const qsizetype end = text.indexOf(QLatin1Char('\r'), at);
        text.replace(at + 1, end - at - 1, key + value);
    }
    ASSERT_TRUE(ini.open(QIODevice::WriteOnly | QIODevice::Truncate));
    ini.write(text.toLatin1());
}

}  // namespace

struct LaterStart {
    const char *name;
    const char *startPage;
    const char *calendarFace;
    bool atStart;  // registered by the end of the start, before any paint
};

void PrintTo(const LaterStart &s, std::ostream *os) { *os << s.name; }

class ProgramFontsLater : public testing::TestWithParam<LaterStart> {};

// A later start: the two fonts kept under Windows file names wait until the first page has been
// painted, unless the start page or the calendar's face needs them; registered late, they leave
// no calendar label fitted for a face its name no longer reaches. Each case needs a process of
// its own (as ctest runs it): fonts are registered once per process.
TEST_P(ProgramFontsLater, TheFontsUnderWindowsNamesAreRegisteredBeforeWhatUsesThem)
{
    if (!registeredFamilies().isEmpty())
        GTEST_SKIP() << "fonts were registered earlier in this process";
    const LaterStart &k = GetParam();
    testsupport::FormFixture f(
        [&k](testsupport::FakePlatform &fake) {
            setStoredValues(fake, {{QStringLiteral("Times VL Used: ="), QStringLiteral("5")},
                                   {QStringLiteral("Page Index: ="), QLatin1String(k.startPage)},
                                   {QStringLiteral("Font Name: 11="), QLatin1String(k.calendarFace)}});
        },
        false, /*optionsLater=*/true);
    f.start();
    EXPECT_EQ(AppModule::ProgramFontsComplete(), k.atStart);
    EXPECT_EQ(QFont::substitute(QStringLiteral("VL Fixed Font 8")).toLower() == QStringLiteral("dejavu sans mono"),
              k.atStart);
    // The calendar's labels draw in the face they were fitted for, also once the fonts are in.
    const QString fitted = QFontInfo(f->CalDayLabels[0]->font()).family();
    f->EnsureProgramFonts();
    EXPECT_TRUE(AppModule::ProgramFontsComplete());
    EXPECT_EQ(QFontInfo(f->CalDayLabels[0]->font()).family(), fitted);
    if (QLatin1String(k.calendarFace) == QLatin1String("VL Fixed Font 8")) {
        EXPECT_EQ(fitted, QStringLiteral("DejaVu Sans Mono"));
    }
    EXPECT_EQ(QFont::substitute(QStringLiteral("Broadway")).toLower(), QStringLiteral("dejavu serif"));
}

INSTANTIATE_TEST_SUITE_P(
    Starts, ProgramFontsLater,
    testing::Values(LaterStart{"Default", "0", "DejaVu Sans", false},      // the calendar in a system face
                    LaterStart{"GridFace", "0", "VL Fixed Font 8", true},  // the calendar in the program's face
                    LaterStart{"Broadway", "1", "Broadway", true},         // a program face, any start page
                    LaterStart{"Clocks", "7", "DejaVu Sans", true},        // the Clocks page's clock faces
                    LaterStart{"MiniView", "12", "DejaVu Sans", true},     // the Mini-View's grid
                    LaterStart{"MoonPhases", "1", "DejaVu Sans", false}),  // a page without them
    [](const testing::TestParamInfo<LaterStart> &i) { return std::string(i.param.name); });

// Without anything on the start page that uses them, the fonts kept under Windows file names
// come once the window has painted.
TEST(ProgramFonts, TheFontsUnderWindowsNamesComeAfterTheFirstPaint)
{
    if (!registeredFamilies().isEmpty())
        GTEST_SKIP() << "fonts were registered earlier in this process";
    testsupport::FormFixture f(
        [](testsupport::FakePlatform &fake) {
            setStoredValues(fake, {{QStringLiteral("Times VL Used: ="), QStringLiteral("5")},
                                   {QStringLiteral("Font Name: 11="), QStringLiteral("DejaVu Sans")}});
        },
        false, /*optionsLater=*/true);
    f.start();
    ASSERT_FALSE(AppModule::ProgramFontsComplete());
    f->show();
    for (int i = 0; i < 50 && !AppModule::ProgramFontsComplete(); ++i)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    EXPECT_TRUE(AppModule::ProgramFontsComplete());
    EXPECT_EQ(QFont::substitute(QStringLiteral("VL Fixed Font 8")).toLower(), QStringLiteral("dejavu sans mono"));
}

namespace {

// The system holds identical copies of every program font but the seven-segment one, in a
// folder of the test's own.
struct SystemCopies {
    QTemporaryDir dir;
    QStringList fonts;  // the program's font files

    void copyFrom(testsupport::FakePlatform &fake)
    {
        const QDir programFonts(fake.file(QStringLiteral("Windows/FONTS")));
        fonts = programFonts.entryList({QStringLiteral("*.ttf"), QStringLiteral("*.fon")}, QDir::Files);
        QDir().mkpath(dir.filePath(QStringLiteral("truetype")));
        for (const QString &file : fonts)
            if (file != QStringLiteral("DSEG7Classic-Regular.ttf"))
                QFile::copy(programFonts.filePath(file), dir.filePath(QStringLiteral("truetype/") + file));
        fake.desktop->fonts = {dir.path()};
    }
};

// Where the start keeps what it found of the system's fonts.
QString verdictsFile(testsupport::FakePlatform &fake)
{
    return fake.paths->cacheDir() + QStringLiteral("font-verdicts");
}

// The fonts the window registers once it has painted, sorted.
QStringList familiesAfterThePaint(testsupport::FormFixture &f)
{
    f->show();
    for (int i = 0; i < 50 && (!AppModule::ProgramFontsComplete() || AppModule::FontVerdictsUnsaved()); ++i)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    QStringList families = registeredFamilies();
    families.sort();
    return families;
}

// What a start holds registered with the system's copies above, cache or none: the fonts kept
// under Windows names are read for their families only where no cache keeps them.
const QStringList kFamiliesBesideTheSystemsCopies{QStringLiteral("DSEG7 Classic")};

// The families of the fonts kept under Windows file names: DejaVu Sans Mono, and DejaVu Serif
// Condensed Bold (which fc-scan names "DejaVu Serif" first).
const QList<QPair<QString, QString>> kFamiliesUnderWindowsNames{
    {QStringLiteral("VL5FONT.fon"), QStringLiteral("DejaVu Sans Mono")},
    {QStringLiteral("BROADWAY.TTF"), QStringLiteral("DejaVu Serif")}};

}  // namespace

struct CacheAtStart {
    const char *name;
    // Puts the cache file (at `file`) as the start finds it; may move the cache folder.
    std::function<void(testsupport::FakePlatform &fake, const QString &file)> prepare;
    bool written;  // the start leaves what it found in the cache file
};

void PrintTo(const CacheAtStart &c, std::ostream *os) { *os << c.name; }

class ProgramFontsCache : public testing::TestWithParam<CacheAtStart> {};

// A start without a cache it can use compares the fonts as ever, and registers the same fonts;
// once the window has painted, the cache holds what was found: which system file is the same as
// which program file, with both files' keys. Each case needs a process of its own (as ctest runs
// it): fonts are registered once per process.
TEST_P(ProgramFontsCache, AStartWithoutAUsableCacheComparesAndKeepsWhatItFound)
{
    if (!registeredFamilies().isEmpty())
        GTEST_SKIP() << "fonts were registered earlier in this process";
    const CacheAtStart &c = GetParam();
    SystemCopies system;
    ASSERT_TRUE(system.dir.isValid());
    QString file;
    testsupport::FormFixture f(
        [&](testsupport::FakePlatform &fake) {
            system.copyFrom(fake);
            file = verdictsFile(fake);
            c.prepare(fake, file);
        },
        false);
    f->FormCreate(f.form.get());
    EXPECT_EQ(familiesAfterThePaint(f), kFamiliesBesideTheSystemsCopies);
    EXPECT_FALSE(AppModule::FontVerdictsUnsaved());
    if (!c.written) {
        EXPECT_FALSE(QFileInfo::exists(file));
        return;
    }
    QFile kept(file);
    ASSERT_TRUE(kept.open(QIODevice::ReadOnly));
    app::FontVerdicts verdicts;
    ASSERT_TRUE(app::DecodeFontVerdicts(kept.readAll(), verdicts));
    const QString programFolder = QDir::cleanPath(f.fake->file(QStringLiteral("Windows/FONTS")));
    EXPECT_EQ(QDir::cleanPath(verdicts.folder), programFolder);
    EXPECT_EQ(verdicts.systemDirs, QStringList{system.dir.path()});
    // Every program font, the two kept under Windows file names with their families.
    QStringList expectedFiles = system.fonts;
    QStringList keptFiles;
    for (const app::FontVerdict &v : verdicts.fonts) {
        keptFiles << v.file;
        app::FileKey program, copy;
        ASSERT_TRUE(app::KeyOfFile(programFolder + QLatin1Char('/') + v.file, program));
        EXPECT_EQ(v.program, program) << v.file.toStdString();
        if (v.file == QStringLiteral("DSEG7Classic-Regular.ttf")) {
            EXPECT_TRUE(v.systemPath.isEmpty());
            continue;
        }
        EXPECT_EQ(v.systemPath, system.dir.filePath(QStringLiteral("truetype/") + v.file));
        ASSERT_TRUE(app::KeyOfFile(system.dir.filePath(QStringLiteral("truetype/") + v.file), copy));
        EXPECT_EQ(v.system, copy) << v.file.toStdString();
        QString family;
        for (const auto &[file, its] : kFamiliesUnderWindowsNames)
            if (file == v.file)
                family = its;
        EXPECT_EQ(v.family, family) << v.file.toStdString();
    }
    keptFiles.sort(Qt::CaseInsensitive);
    expectedFiles.sort(Qt::CaseInsensitive);
    EXPECT_EQ(keptFiles, expectedFiles);
}

INSTANTIATE_TEST_SUITE_P(
    Starts, ProgramFontsCache,
    testing::Values(CacheAtStart{"None", [](testsupport::FakePlatform &, const QString &) {}, true},
                    CacheAtStart{
                        "CutShort",
                        [](testsupport::FakePlatform &, const QString &file) {
                            app::FontVerdicts v{QStringLiteral("/elsewhere"), {QStringLiteral("/fonts")}, {}};
                            v.fonts << app::FontVerdict{QStringLiteral("DejaVuSans.ttf"), {1, 2, 3, 4, 5}, {}, {}};
                            const QByteArray whole = app::EncodeFontVerdicts(v);
                            writeFile(file, whole.left(whole.size() - 3));
                        },
                        true},
                    CacheAtStart{"Garbage",
                                 [](testsupport::FakePlatform &, const QString &file) {
                                     writeFile(file, QByteArray("\x00\xff not a cache\n", 15).repeated(50));
                                 },
                                 true},
                    // The cache folder cannot be made: a plain file stands where it would be.
                    CacheAtStart{"FolderCannotBeMade",
                                 [](testsupport::FakePlatform &fake, const QString &) {
                                     const QString blocker =
                                         QDir::cleanPath(fake.appDir() + QStringLiteral("../blocker"));
                                     writeFile(blocker, "a file");
                                     fake.paths->setCacheDir(blocker + QStringLiteral("/velmiro/"));
                                 },
                                 false}),
    [](const testing::TestParamInfo<CacheAtStart> &i) { return std::string(i.param.name); });

// A cache whose keys match both files is taken as it is: the fonts are not read again. Here the
// cache says the system holds the program's DejaVu Sans although the system's file of that name
// has other bytes (as a hand-edited cache would), and the program's copy is not registered.
TEST(ProgramFonts, ACacheWhoseKeysMatchIsTakenWithoutReadingTheFonts)
{
    if (!registeredFamilies().isEmpty())
        GTEST_SKIP() << "fonts were registered earlier in this process";
    QTemporaryDir systemFonts;
    ASSERT_TRUE(systemFonts.isValid());
    testsupport::FormFixture f(
        [&](testsupport::FakePlatform &fake) {
            const QString program = fake.file(QStringLiteral("Windows/FONTS"));
            const QString system = systemFonts.filePath(QStringLiteral("DejaVuSans.ttf"));
            QFile original(program + QStringLiteral("/DejaVuSans.ttf"));
            ASSERT_TRUE(original.open(QIODevice::ReadOnly));
            QByteArray other = original.readAll();
            other[other.size() / 2] = char(other[other.size() / 2] ^ 0x55);
            writeFile(system, other);
            fake.desktop->fonts = {systemFonts.path()};
            app::FontVerdicts v{QDir::cleanPath(program), {systemFonts.path()}, {}};
            app::FontVerdict lie{QStringLiteral("DejaVuSans.ttf"), {}, system, {}};
            ASSERT_TRUE(app::KeyOfFile(program + QStringLiteral("/DejaVuSans.ttf"), lie.program));
            ASSERT_TRUE(app::KeyOfFile(system, lie.system));
            v.fonts << lie;
            writeFile(fake.paths->cacheDir() + QStringLiteral("font-verdicts"), app::EncodeFontVerdicts(v));
        },
        false);
    f->FormCreate(f.form.get());
    const QStringList families = familiesAfterThePaint(f);
    // DejaVu Sans once: the bold face's file, not the regular one's.
    EXPECT_EQ(families.count(QStringLiteral("DejaVu Sans")), 1) << families.join(u',').toStdString();
    // The other fonts, which the cache does not know, were compared and registered.
    EXPECT_TRUE(families.contains(QStringLiteral("DSEG7 Classic"))) << families.join(u',').toStdString();
    EXPECT_TRUE(families.contains(QStringLiteral("Liberation Serif"))) << families.join(u',').toStdString();
}

namespace {

// The system's copies of the program's fonts as a system has them: the two kept under Windows
// file names under the names of their own faces.
struct SystemCopiesUnderTheirOwnNames : SystemCopies {
    void copyFrom(testsupport::FakePlatform &fake)
    {
        SystemCopies::copyFrom(fake);
        const QString truetype = dir.filePath(QStringLiteral("truetype/"));
        QFile::rename(truetype + QStringLiteral("VL5FONT.fon"), truetype + QStringLiteral("DejaVuSansMono.ttf"));
        QFile::rename(truetype + QStringLiteral("BROADWAY.TTF"),
                      truetype + QStringLiteral("DejaVuSerifCondensed-Bold.ttf"));
    }
};

}  // namespace

// A face kept under a Windows file name that the system holds under a name of its own (the same
// bytes) is not held a second time: its file is read for the family its name maps to, which the
// cache keeps, and the system's copy draws it. Needs a process of its own (as ctest runs it).
TEST(ProgramFonts, TheSystemsCopyUnderAnotherNameStandsInForAFontKeptUnderAWindowsName)
{
    if (!registeredFamilies().isEmpty())
        GTEST_SKIP() << "fonts were registered earlier in this process";
    SystemCopiesUnderTheirOwnNames system;
    ASSERT_TRUE(system.dir.isValid());
    QString file;
    testsupport::FormFixture f([&](testsupport::FakePlatform &fake) { system.copyFrom(fake); }, false);
    file = verdictsFile(*f.fake);
    f->FormCreate(f.form.get());
    EXPECT_EQ(familiesAfterThePaint(f), QStringList{QStringLiteral("DSEG7 Classic")});
    EXPECT_EQ(QFont::substitute(QStringLiteral("VL Fixed Font 8")).toLower(), QStringLiteral("dejavu sans mono"));
    EXPECT_EQ(QFont::substitute(QStringLiteral("Broadway")).toLower(), QStringLiteral("dejavu serif"));
    EXPECT_EQ(QFontInfo(QFont(QStringLiteral("VL Fixed Font 8"))).family(), QStringLiteral("DejaVu Sans Mono"));

    QFile kept(file);
    ASSERT_TRUE(kept.open(QIODevice::ReadOnly));
    app::FontVerdicts verdicts;
    ASSERT_TRUE(app::DecodeFontVerdicts(kept.readAll(), verdicts));
    const QString truetype = system.dir.filePath(QStringLiteral("truetype/"));
    const QList<QPair<QString, QString>> copies{
        {QStringLiteral("VL5FONT.fon"), QStringLiteral("DejaVuSansMono.ttf")},
        {QStringLiteral("BROADWAY.TTF"), QStringLiteral("DejaVuSerifCondensed-Bold.ttf")}};
    for (const auto &[font, family] : kFamiliesUnderWindowsNames) {
        const auto v = std::find_if(verdicts.fonts.cbegin(), verdicts.fonts.cend(),
                                    [&](const app::FontVerdict &v) { return v.file == font; });
        ASSERT_NE(v, verdicts.fonts.cend()) << font.toStdString();
        for (const auto &[program, copy] : copies)
            if (program == font)
                EXPECT_EQ(v->systemPath, truetype + copy);
        EXPECT_EQ(v->family, family);
    }
}

// A later start takes the family from the cache and reads neither file: here the cache names
// another family (as a hand-edited cache would), and the name maps to it. Needs a process of its
// own (as ctest runs it).
TEST(ProgramFonts, ACachedFamilyOfAFontKeptUnderAWindowsNameIsTakenWithoutReadingIt)
{
    if (!registeredFamilies().isEmpty())
        GTEST_SKIP() << "fonts were registered earlier in this process";
    SystemCopiesUnderTheirOwnNames system;
    ASSERT_TRUE(system.dir.isValid());
    testsupport::FormFixture f(
        [&](testsupport::FakePlatform &fake) {
            system.copyFrom(fake);
            const QString program = QDir::cleanPath(fake.file(QStringLiteral("Windows/FONTS")));
            app::FontVerdicts v{program, {system.dir.path()}, {}};
            app::FontVerdict mono{QStringLiteral("VL5FONT.fon"),
                                  {},
                                  system.dir.filePath(QStringLiteral("truetype/DejaVuSansMono.ttf")),
                                  {},
                                  QStringLiteral("Liberation Mono")};
            ASSERT_TRUE(app::KeyOfFile(program + QStringLiteral("/VL5FONT.fon"), mono.program));
            ASSERT_TRUE(app::KeyOfFile(mono.systemPath, mono.system));
            v.fonts << mono;
            writeFile(verdictsFile(fake), app::EncodeFontVerdicts(v));
        },
        false);
    f->FormCreate(f.form.get());
    EXPECT_EQ(familiesAfterThePaint(f), QStringList{QStringLiteral("DSEG7 Classic")});
    EXPECT_EQ(QFont::substitute(QStringLiteral("VL Fixed Font 8")).toLower(), QStringLiteral("liberation mono"));
    EXPECT_EQ(QFont::substitute(QStringLiteral("Broadway")).toLower(), QStringLiteral("dejavu serif"));
}
