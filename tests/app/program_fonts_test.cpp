// The program's fonts folder registered on top of the system's fonts: only the faces the system
// lacks are added, and the program's font names still reach the same families.
#include "app/program_fonts.h"
#include "support/form_fixture.h"
#include "support/qt_app.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QFont>
#include <QFontDatabase>
#include <QFontInfo>
#include <QImage>
#include <QPainter>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

void writeFontFile(const QString &path, const QByteArray &bytes)
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    ASSERT_EQ(f.write(bytes), bytes.size());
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
        writeFontFile(program + QLatin1Char('/') + QLatin1String(c.name),
                      QByteArray(c.name) == "Empty.ttf" ? QByteArray() : face);
        if (!c.systemCopy.isEmpty())
            writeFontFile(tmp.filePath(QLatin1String(c.where)) + QLatin1Char('/') + QLatin1String(c.name),
                          c.systemCopy);
    }
    writeFontFile(system + QStringLiteral("/Empty.ttf"), QByteArray());
    // Identical bytes under another name are not looked for: the name leads the search.
    writeFontFile(system + QStringLiteral("/Renamed.ttf"), face);
    writeFontFile(program + QStringLiteral("/Renamed2.ttf"), face);
    files << QStringLiteral("Renamed2.ttf");

    const QSet<QString> has =
        app::FontsTheSystemHas(program, files, {system, user, tmp.filePath(QStringLiteral("absent")), QString()});
    for (const Case &c : cases)
        EXPECT_EQ(has.contains(QLatin1String(c.name)), c.systemHasIt) << c.name;
    EXPECT_FALSE(has.contains(QStringLiteral("Renamed2.ttf")));
    EXPECT_TRUE(app::FontsTheSystemHas(program, files, {}).isEmpty());
}

TEST(ProgramFonts, TheFontFilesOfTheFolderAreItsTrueTypeOpenTypeAndFonFilesByName)
{
    QTemporaryDir tmp;
    ASSERT_TRUE(tmp.isValid());
    for (const char *name : {"c.Fon", "B2.ttf", "A.TTF", "b.otf", "d.txt", "e.ttf.bak", ".hidden.ttf"})
        writeFontFile(tmp.filePath(QLatin1String(name)), "face");
    ASSERT_TRUE(QDir(tmp.path()).mkdir(QStringLiteral("folder.ttf")));
    EXPECT_EQ(app::FontFilesIn(tmp.path()), QStringList({"A.TTF", "b.otf", "B2.ttf", "c.Fon"}));
    EXPECT_TRUE(app::FontFilesIn(tmp.filePath(QStringLiteral("absent"))).isEmpty());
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

    // Registered: the seven-segment face the system lacks, and the two fonts kept under Windows
    // file names (DejaVu Sans Mono and DejaVu Serif Condensed Bold inside), whatever the system has.
    QStringList families = registeredFamilies();
    families.sort();
    // (fc-scan names the condensed face both "DejaVu Serif" and "DejaVu Serif Condensed".)
    EXPECT_EQ(families, QStringList({QStringLiteral("DSEG7 Classic"), QStringLiteral("DejaVu Sans Mono"),
                                     QStringLiteral("DejaVu Serif"), QStringLiteral("DejaVu Serif Condensed")}));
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
