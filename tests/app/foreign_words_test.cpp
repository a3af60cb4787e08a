// What the user reads speaks of this desktop, not of another system's parts: no Windows,
// Explorer, registry, taskbar, Control Panel, Favorites or Startup folder. Two nets, one for what
// only a running window shows (texts put together at run time) and one for every text the
// program holds (messages, report lines and the readers' complaints that no walk through the
// windows meets):
// - every page, every window the program opens, the menus and the boxes met on the way: window
//   titles, captions, hints, tabs, list headers and the entries of choice lists;
// - every string in the program's sources, and the program folder's own prose (the manual, the
//   tips, the news, the read-me).
// Names that stored files and folders rely on are the only words let through, each with its
// reason.
#include "support/form_fixture.h"
#include "support/window_openings.h"
#include "ui/page_control.h"
#include "ui/user_actions.h"

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QDirIterator>
#include <QFile>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QRegularExpression>
#include <QTabBar>
#include <QTreeWidget>
#include <gtest/gtest.h>

#include <vector>

namespace {

const QRegularExpression &ForeignWords()
{
    static const QRegularExpression foreign(
        QStringLiteral("\\b(Windows|Explorer|Registry|registry|Control Panel|Favorites|Vista|XP|Notepad|WordPad|"
                       "MS-DOS|Microsoft|AutoRun|Add/Remove Programs|Recycle Bin|Start [Mm]enu|My Documents|"
                       "Program Files|Startup folder)\\b|[Tt]ask[Bb]ar|icon on your desktop"));
    return foreign;
}

struct Shown {
    std::string where;
    QString text;
};

// The texts of a window and of everything in it that the user reads. The user's own notes and
// the lists of the data files' entries are theirs to word.
void CollectTexts(QWidget *window, const std::string &where, std::vector<Shown> &shown)
{
    QList<QWidget *> widgets = window->findChildren<QWidget *>();
    widgets.prepend(window);
    for (QWidget *w : widgets) {
        const std::string name = where + ": " + w->objectName().toStdString();
        if (w->isWindow())
            shown.push_back({name + " (title)", w->windowTitle()});
        shown.push_back({name + " (hint)", w->toolTip()});
        if (auto *label = qobject_cast<QLabel *>(w))
            shown.push_back({name, label->text()});
        if (auto *button = qobject_cast<QAbstractButton *>(w))
            shown.push_back({name, button->text()});
        if (auto *box = qobject_cast<QGroupBox *>(w))
            shown.push_back({name, box->title()});
        if (auto *edit = qobject_cast<QLineEdit *>(w))
            shown.push_back({name + " (placeholder)", edit->placeholderText()});
        if (auto *tabs = qobject_cast<QTabBar *>(w))
            for (int i = 0; i < tabs->count(); ++i)
                shown.push_back({name + " (tab)", tabs->tabText(i)});
        if (auto *sheet = qobject_cast<ui::TTabSheet *>(w))
            shown.push_back({name + " (tab)", sheet->Caption()});
        if (auto *combo = qobject_cast<QComboBox *>(w))
            for (int i = 0; i < combo->count(); ++i)
                shown.push_back({name + " (choice)", combo->itemText(i)});
        if (auto *tree = qobject_cast<QTreeWidget *>(w))
            for (int c = 0; c < tree->columnCount(); ++c)
                shown.push_back({name + " (column)", tree->headerItem()->text(c)});
    }
    for (QAction *a : window->findChildren<QAction *>()) {
        shown.push_back({where + ": " + a->objectName().toStdString() + " (menu)", a->text()});
        shown.push_back({where + ": " + a->objectName().toStdString() + " (menu hint)", a->toolTip()});
    }
}

// The string literals of C++ source text, in order, with adjacent ones joined as the compiler
// joins them; comments and character literals are passed over.
struct Literal {
    int line;
    QString text;
};
std::vector<Literal> StringLiterals(const QString &source)
{
    std::vector<Literal> out;
    bool joinNext = false;
    int line = 1;
    auto add = [&](int at, const QString &text) {
        if (joinNext && !out.empty())
            out.back().text += text;
        else
            out.push_back({at, text});
        joinNext = true;
    };
    for (qsizetype i = 0; i < source.size();) {
        const QChar c = source[i];
        if (source.mid(i, 2) == QLatin1String("//")) {
            i = source.indexOf(QLatin1Char('\n'), i);
            if (i < 0)
                break;
            continue;
        }
        if (source.mid(i, 2) == QLatin1String("/*")) {
            const qsizetype end = source.indexOf(QLatin1String("*/"), i + 2);
            const qsizetype stop = end < 0 ? source.size() : end + 2;
            line += int(source.mid(i, stop - i).count(QLatin1Char('\n')));
            i = stop;
            continue;
        }
        if (c == QLatin1Char('\n'))
            ++line;
        if (c.isSpace()) {
            ++i;
            continue;
        }
        if (c == QLatin1Char('"') && i > 0 && source[i - 1] == QLatin1Char('R')) {
            const qsizetype open = source.indexOf(QLatin1Char('('), i);
            const QString close = QLatin1Char(')') + source.mid(i + 1, open - i - 1) + QLatin1Char('"');
            const qsizetype end = source.indexOf(close, open);
            const QString text = source.mid(open + 1, end - open - 1);
            add(line, text);
            line += int(text.count(QLatin1Char('\n')));
            i = end + close.size();
            continue;
        }
        if (c == QLatin1Char('"') || c == QLatin1Char('\'')) {
            qsizetype j = i + 1;
            QString text;
            while (j < source.size() && source[j] != c) {
                if (source[j] == QLatin1Char('\\') && j + 1 < source.size()) {
                    // A line end or a tab written as an escape is a blank to the words around it.
                    const QChar e = source[j + 1];
                    text += QStringLiteral("nrt").contains(e) ? QString(QLatin1Char(' ')) : QString(e);
                    j += 2;
                    continue;
                }
                text += source[j++];
            }
            if (c == QLatin1Char('"'))
                add(line, text);
            else
                joinNext = false;
            i = j + 1;
            continue;
        }
        joinNext = false;
        ++i;
    }
    return out;
}

// The words of another system that stored files and folders rely on, and the one table of the
// Windows program's version names, which nothing shows.
struct LetThrough {
    const char *file;  // the end of the source's path
    const char *text;  // the whole string
    const char *why;
};
const LetThrough kLetThrough[] = {
    {"platform/real_platform.cpp", "Windows/", "the program folder's Windows folder, which stored files name"},
    {"platform/real_platform.cpp", "Windows/FONTS", "the fonts folder of the program folder's Windows folder"},
    {"platform/real_platform.cpp", "registry.ini", "the installation record's file, which the README names"},
    {"app/core/settings_store.h", "Windows\\VL2003 BACKUP\\DATA.INI", "the data backup's stamp file"},
};
bool IsLetThrough(const QString &path, const QString &text)
{
    for (const LetThrough &l : kLetThrough)
        if (path.endsWith(QLatin1String(l.file)) && text == QLatin1String(l.text))
            return true;
    // The Windows program's version table (its function kept for its callers): the About page
    // names the running system instead.
    return path.endsWith(QLatin1String("app/core/system_info.cpp")) &&
           QRegularExpression(QStringLiteral("^Microsoft (Windows|Vista)( [A-Z0-9.x]+)*( \\(Unknown [0-9/]+\\))?$"))
               .match(text)
               .hasMatch();
}

}  // namespace

// Every page, every window its command opens, the main and tray menus and every box shown on the
// way, as a user meets them after a start.
TEST(ForeignWords, NoWindowPageHintMenuOrBoxSpeaksOfAnotherSystem)
{
    testsupport::FormFixture f{false};
    f.start();
    ui::TPageControl *pages = f->PageControl1;
    for (int i = 0; i < pages->PageCount(); ++i)
        ui::userSelectTab(pages, i);
    f.openMenus();
    std::vector<Shown> shown;
    CollectTexts(f.form.get(), "main window", shown);
    for (const testsupport::WindowOpening &o : testsupport::WindowOpenings()) {
        QWidget *window = o.open(*f);
        ASSERT_NE(window, nullptr) << o.name;
        QApplication::processEvents();
        if (window != f.form.get())
            CollectTexts(window, o.name, shown);
    }
    for (QWidget *top : QApplication::topLevelWidgets())
        if (top != f.form.get())
            CollectTexts(top, "window " + top->objectName().toStdString(), shown);
    for (const testsupport::ShownMessage &m : f.fake->dialogs->shown) {
        shown.push_back({"box (caption)", m.caption});
        shown.push_back({"box", m.text});
        for (const QString &button : m.buttonCaptions)
            shown.push_back({"box (button)", button});
    }
    for (const testsupport::ShownInput &in : f.fake->dialogs->inputs)
        shown.push_back({"input box", in.caption + QLatin1Char(' ') + in.prompt});
    ASSERT_GT(shown.size(), 1000u);
    for (const auto &[where, text] : shown)
        EXPECT_FALSE(ForeignWords().match(text).hasMatch()) << where << ": \"" << text.toStdString() << "\"";
}

// Every string the program holds: the messages of its boxes, the lines of its reports, its
// readers' complaints about a file, the captions and hints of controls made later. A new word of
// another system anywhere in the program fails here.
TEST(ForeignWords, NoStringOfTheProgramSpeaksOfAnotherSystem)
{
    int files = 0, strings = 0;
    QDirIterator it(QStringLiteral(VELMIRO_SOURCE_DIR "/src"), {QStringLiteral("*.cpp"), QStringLiteral("*.h")},
                    QDir::Files, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString path = it.next();
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::ReadOnly)) << path.toStdString();
        ++files;
        for (const Literal &l : StringLiterals(QString::fromUtf8(file.readAll()))) {
            ++strings;
            if (ForeignWords().match(l.text).hasMatch() && !IsLetThrough(path, l.text))
                ADD_FAILURE() << path.toStdString() << ":" << l.line << ": \"" << l.text.toStdString() << "\"";
        }
    }
    EXPECT_GT(files, 300);
    EXPECT_GT(strings, 5000);
    // The program folder's prose: the manual, the tips, the news and the read-me.
    for (const char *name :
         {"Help/VLMANUAL.HTM", "Help/VL2003.HTM", "TIPS.TXT", "news2009.ini", "OLDNEWS9.INI", "README.RTF"}) {
        QFile file(QStringLiteral(VELMIRO_SOURCE_DIR "/data/") + QLatin1String(name));
        ASSERT_TRUE(file.open(QIODevice::ReadOnly)) << name;
        const QStringList lines = QString::fromLatin1(file.readAll()).split(QLatin1Char('\n'));
        for (int i = 0; i < lines.size(); ++i)
            EXPECT_FALSE(ForeignWords().match(lines[i]).hasMatch())
                << name << ":" << i + 1 << ": \"" << lines[i].toStdString() << "\"";
    }
}

// The scan reads the strings as the compiler does: joined across lines and comments, escapes
// taken, raw strings whole, comments and characters passed over.
TEST(ForeignWords, TheScanReadsStringsAsTheCompilerDoes)
{
    const QString source = QStringLiteral("// \"not a string\"\n"
                                          "f(\"Velmiro is already running in your \"  // a comment\n"
                                          "  \"Task\" /* another */ \"Bar!\", '\"', \"a\\\"b\\rc\");\n"
                                          "g(R\"x(raw \"text\")x\", \"after\");\n");
    const std::vector<Literal> literals = StringLiterals(source);
    ASSERT_EQ(literals.size(), 4u);
    EXPECT_EQ(literals[0].text, QLatin1String("Velmiro is already running in your TaskBar!"));
    EXPECT_EQ(literals[0].line, 2);
    EXPECT_TRUE(ForeignWords().match(literals[0].text).hasMatch());
    EXPECT_EQ(literals[1].text, QLatin1String("a\"b c"));
    EXPECT_EQ(literals[2].text, QLatin1String("raw \"text\""));
    EXPECT_EQ(literals[2].line, 4);
    EXPECT_EQ(literals[3].text, QLatin1String("after"));
}
