// Web links: OpenWebSite, which hands a web page's address to the desktop's browser, and the
// buttons and menu items of every page that open the news file's links or a few public pages,
// some with the On This Day date, the star sign or the home time zone in them.
#include "utilities/core/web_links.h"
#include "app/core/news_rules.h"
#include "app/form1.h"
#include "app/internet_task.h"
#include "base/ini_file.h"
#include "base/own_folder.h"
#include "base/text_file_io.h"
#include "base/text_helpers.h"
#include "platform/platform.h"
#include "ui/date_controls.h"
#include "ui/edits.h"
#include "ui/menus.h"
#include "utilities/core/internet_links.h"
#include "utilities/online_common.h"

#include <QDir>

namespace {

void warn(TForm1 &f, const QString &text) { utilities::TellUser(f, platform::MsgKind::Warning, text); }

}  // namespace

// The click handlers of the buttons end here, directly or through OpenNewsFileLink, so the checks
// on an address stand in one place. The sender is ignored. Whatever the outcome, nothing is
// returned: a refusal is told to the user here, and OpenLinkWithDesktop gets the text for a
// desktop that cannot open the page.
void UtilitiesModule::OpenWebSite(const QString &Address, QObject *)
{
    TForm1 &f = form();
    // Links come from downloaded files (the news file, feeds): only a web page is opened, never
    // a local file, a program or a script.
    const QString address = Address.trimmed();
    // An address of spaces alone is empty after trimming and ends here too. It gets its own
    // message, as the refusal below would have no address to show.
    if (address.isEmpty()) {
        warn(f, QStringLiteral("No web address is set for this link."));
        return;
    }
    if (!app::IsWebLink(address)) {
        // The refused text may be of any length, so no more than kMaxLinkLength characters of it
        // go into the message.
        warn(f, QStringLiteral("This link was not opened: only web pages (http and https addresses) are opened.\r\r") +
                    address.left(utilities::kMaxLinkLength));
        return;
    }
    // Trying again later would not bring a browser: the step the desktop's failure calls for is
    // said with it.
    f.OpenLinkWithDesktop(address, QStringLiteral("Unable to access default Internet browser."));
}

// Key is looked up in NewsLinks at the moment of the click, so a handler keeps no address of its
// own and follows whatever the map holds by then. A blank entry ends in OpenWebSite's message that
// no address is set.
void UtilitiesModule::OpenNewsFileLink(const char *Key, QObject *Sender)
{
    OpenWebSite(NewsLinks.value(QLatin1String(Key)), Sender);
}

// ---- Convert page -------------------------------------------------------------------------

void UtilitiesModule::BitBtn3Click(QObject *Sender) { OpenNewsFileLink("Convert", Sender); }
void UtilitiesModule::BitBtn6Click(QObject *Sender) { OpenNewsFileLink("Body", Sender); }
void UtilitiesModule::BitBtn35Click(QObject *Sender) { OpenNewsFileLink("Unit", Sender); }
void UtilitiesModule::BitBtn36Click(QObject *Sender) { OpenNewsFileLink("Tourist", Sender); }
void UtilitiesModule::BitBtn37Click(QObject *Sender) { OpenNewsFileLink("Flexible", Sender); }
void UtilitiesModule::BitBtn38Click(QObject *Sender) { OpenNewsFileLink("Clothing", Sender); }
void UtilitiesModule::BitBtn39Click(QObject *Sender) { OpenNewsFileLink("Tax", Sender); }
void UtilitiesModule::ToolButton31Click(QObject *Sender)
{
    // The home time zone is read at each click, so a change of home is followed at once.
    OpenWebSite(utilities::StockMarketLink(form().Home.HomeTimeZone), Sender);
}

// ---- Location page, menus -----------------------------------------------------------------

void UtilitiesModule::SpeedButton45Click(QObject *Sender) { OpenNewsFileLink("CIA", Sender); }
void UtilitiesModule::InternetExplorer1Click(QObject *Sender)
{
    OpenWebSite(QLatin1String(utilities::kSearchEngineLink), Sender);
}
void UtilitiesModule::InternetExplorer2Click(QObject *Sender)
{
    OpenWebSite(QLatin1String(utilities::kSearchEngineLink), Sender);
}

// ---- On This Day page ---------------------------------------------------------------------

QDate UtilitiesModule::OnThisDayDate() const { return form().OnThisDayPickerDate(); }

// The month and day go into the link as numbers, and the year of the chosen date is left out: for
// 5 March the link gets 3 and 5.
void UtilitiesModule::BitBtn46Click(QObject *Sender)
{
    const QDate d = OnThisDayDate();
    OpenWebSite(utilities::BirthdaysLink(NewsLinks.value(QStringLiteral("History2")), d.month(), d.day()), Sender);
}

// Answers the right button alone. A left press arrives here as well and must be passed over, since
// BitBtn46Click opens its own page for the click.
void UtilitiesModule::BitBtn46MouseDown(QObject *Sender, ui::MouseButton Button, Qt::KeyboardModifiers, int, int)
{
    if (Button == ui::mbRight)
        OpenWebSite(QLatin1String(utilities::kYearByYearLink), Sender);
}

void UtilitiesModule::BitBtn47Click(QObject *Sender) { OpenWebSite(utilities::HoroscopeLink(StarSign), Sender); }

void UtilitiesModule::BitBtn48Click(QObject *)
{
    TForm1 &f = form();
    // The offsets are added to the form's position, so the menu follows the window: with the form
    // at (100, 50) it opens at (391, 167). A change to the page's layout calls for new offsets.
    WeatherMenu()->Popup(f.x() + 291, f.y() + 117);
}

// The right button skips the menu and opens the link under "Weather" directly, the same key that
// the menu's "North America Infra Red" item uses.
void UtilitiesModule::BitBtn48MouseDown(QObject *Sender, ui::MouseButton Button, Qt::KeyboardModifiers, int, int)
{
    if (Button == ui::mbRight)
        OpenNewsFileLink("Weather", Sender);
}

// Chooses between two news file keys from the picked country and the button pressed. ChoosesUsLink
// is told only whether it was the left button, so a middle press counts the same as a right one.
// Both keys must be names used in the news file, as the one chosen goes straight to
// OpenNewsFileLink.
void UtilitiesModule::OpenCountryLink(const char *UkKey, const char *UsKey, ui::MouseButton Button, QObject *Sender)
{
    const QString &country = form().Picker.Country;
    OpenNewsFileLink(utilities::ChoosesUsLink(country, Button == ui::mbLeft) ? UsKey : UkKey, Sender);
}

// This and the three similar handlers below work on the press, not the click, because a click
// handler is given just the sender and could not tell which button was used.
void UtilitiesModule::BitBtn49MouseDown(QObject *Sender, ui::MouseButton Button, Qt::KeyboardModifiers, int, int)
{
    OpenCountryLink("Finance", "FinanceUS", Button, Sender);
}
void UtilitiesModule::BitBtn50MouseDown(QObject *Sender, ui::MouseButton Button, Qt::KeyboardModifiers, int, int)
{
    OpenCountryLink("TV", "TVUS", Button, Sender);
}
void UtilitiesModule::BitBtn52MouseDown(QObject *Sender, ui::MouseButton Button, Qt::KeyboardModifiers, int, int)
{
    OpenCountryLink("News", "NewsUS", Button, Sender);
}
void UtilitiesModule::BitBtn53MouseDown(QObject *Sender, ui::MouseButton Button, Qt::KeyboardModifiers, int, int)
{
    OpenCountryLink("Sports", "SportsUS", Button, Sender);
}

// The two pages take the date in different forms. For 5 March the left button passes the name of
// month 3 with the day 5, while any other button passes the numbers 3 and 5 to the second link.
void UtilitiesModule::BitBtn51MouseDown(QObject *Sender, ui::MouseButton Button, Qt::KeyboardModifiers, int, int)
{
    const QDate d = OnThisDayDate();
    if (Button == ui::mbLeft)
        OpenWebSite(utilities::ChronicleLink(NewsLinks.value(QStringLiteral("Chronicle")),
                                             base::LongMonthName(d.month()), d.day()),
                    Sender);
    else
        OpenWebSite(utilities::Chronicle2Link(NewsLinks.value(QStringLiteral("Chronicle2")), d.month(), d.day()),
                    Sender);
}

void UtilitiesModule::ComicsButtonClick(QObject *)
{
    TForm1 &f = form();
    // Placed relative to the form like the weather menu: a form at (100, 50) gives (581, 392).
    ComicsMenu()->Popup(f.x() + 481, f.y() + 342);
}

// ---- The weather and comics menus ---------------------------------------------------------

namespace {

// One row of a link menu: the item's object name, the text shown and the news file key to open. A
// null key marks a row that does nothing when chosen. The pointers must refer to text that lasts
// as long as the menu, as the click handlers keep the key pointer; string literals do.
struct LinkItem {
    const char *name, *caption, *key;
};

// The weather menu in order; an empty caption is the separator.
const LinkItem kWeatherItems[] = {
    {"EuropeInfraRed1", "Europe Infra Red", "WeatherUK"},
    {"NorthAmericaInfraRed1", "North America Infra Red", "Weather"},
    {"N2", "-", nullptr},
    {"Africa2", "Africa", "Weather01"},
    {"AsiaEast1", "Asia East", "Weather02"},
    {"AsiaSouth1", "Asia South", "Weather03"},
    {"AsiaSouthEast1", "Asia South East", "Weather04"},
    {"Australasia2", "Australasia", "Weather05"},
    {"SouthAmerica2", "Central America", "Weather06"},
    {"AmericaNorth1", "North America", "Weather07"},
    {"SouthAmerica3", "South America", "Weather08"},
    {"MiddleEast2", "Middle East", "Weather09"},
    {"EuropeNorth1", "Europe North", "Weather10"},
    {"EuropeWest1", "Europe West", "Weather11"},
    {"EuropeEast1", "Europe East", "Weather12"},
};

// The rows appear in this order. A new comic needs a row here and an entry under its key in the
// news file's links.
const LinkItem kComicItems[] = {
    {"AndyCapp1", "Andy Capp", "Comic1"},
    {"Dilbert1", "Dilbert", "Comic2"},
    {"Garfield1", "Garfield", "Comic3"},
    {"Peanuts1", "Peanuts", "Comic4"},
};

// Builds a menu from a table, one item per row. The row count N is deduced from the array, so a
// table can grow without a count to keep in step.
template <std::size_t N>
ui::TPopupMenu *makeLinkMenu(TForm1 &f, const char *name, const LinkItem (&items)[N])
{
    auto *menu = new ui::TPopupMenu(&f, QLatin1String(name));
    for (const LinkItem &it : items) {
        auto *item = new ui::TMenuItem(menu, QLatin1String(it.name), QLatin1String(it.caption));
        // The key is captured by value because the local variable is gone after this turn of the
        // loop. The form is captured by reference, so the menu must not be used after the form is
        // destroyed. The separator's null key leaves it without a handler.
        if (const char *key = it.key)
            item->OnClick = [&f, key](QObject *Sender) { f.OpenNewsFileLink(key, Sender); };
        menu->add(item);
    }
    return menu;
}

}  // namespace

// Built at the first call and kept in PopupMenu4, so later calls return the same menu. Its items
// hold keys rather than addresses, so it need not be rebuilt when the links change.
ui::TPopupMenu *UtilitiesModule::WeatherMenu()
{
    if (!PopupMenu4)
        PopupMenu4 = makeLinkMenu(form(), "PopupMenu4", kWeatherItems);
    return PopupMenu4;
}

ui::TPopupMenu *UtilitiesModule::ComicsMenu()
{
    if (!PopupMenu5)
        PopupMenu5 = makeLinkMenu(form(), "PopupMenu5", kComicItems);
    return PopupMenu5;
}

// ---- Help page ----------------------------------------------------------------------------

void UtilitiesModule::BitBtn8Click(QObject *Sender)
{
    QString problem;
    const QString address = MakerHomePage(&problem);
    // An empty address with a reason is reported here. An empty address without one goes on to
    // OpenWebSite, which says that none is set.
    if (address.isEmpty() && !problem.isEmpty()) {
        warn(form(), QStringLiteral("The maker's web site was not opened, as the program's Internet shortcut that "
                                    "names it cannot be used:\r\r") +
                         problem);
        return;
    }
    OpenWebSite(address, Sender);
}

// The settings file is read afresh on each call, so an edit to it counts without a restart. An
// empty result means that there is no usable server.
QString UtilitiesModule::NewsServerAddress() const
{
    base::IniFile settings;
    settings.load(form().AppPath(QLatin1String(app::kNewsServerFile)));
    return app::NewsServerBase(
        settings.readString(QLatin1String(app::kNewsServerSection), QLatin1String(app::kNewsServerKey), QString()));
}

// Reads the raw setting again, because the empty result of NewsServerAddress does not tell a
// missing setting from a bad one. Any text found is described as not being a web address, so call
// this only after NewsServerAddress came back empty. The text in cannot is placed between ", so "
// and a full stop, and must therefore be a clause without its own capital or stop.
QString UtilitiesModule::NoNewsServerText(const QString &cannot) const
{
    const QString file = form().AppPath(QLatin1String(app::kNewsServerFile));
    base::IniFile settings;
    settings.load(file);
    const QString set =
        settings.readString(QLatin1String(app::kNewsServerSection), QLatin1String(app::kNewsServerKey), QString())
            .trimmed();
    const QString what = set.isEmpty()
                             ? QStringLiteral("No news server is set")
                             : QStringLiteral("The news server set, \"%1\", is not a web address").arg(set.left(100));
    return what + QStringLiteral(", so ") + cannot + QStringLiteral(".\r\r") + NewsServerSettingText();
}

// The file name, section and key are spelled out in the text, so they must be changed together
// with the app constants that the reading code uses.
QString UtilitiesModule::NewsServerSettingText() const
{
    return QStringLiteral("The news server is set in the program folder's VL2006.INI:\r") +
           QDir::toNativeSeparators(form().AppPath(QLatin1String(app::kNewsServerFile))) +
           QStringLiteral("\runder [Internet], in the line \"News Server: =https://your.server/path\".");
}

// The maker's home page is the root of the server the news comes from; without a news server,
// the program's own Internet shortcut names it.
QString UtilitiesModule::MakerHomePage(QString *problem) const
{
    // The slash is added here, so the server base is taken to come without one at its end.
    const QString server = NewsServerAddress();
    if (!server.isEmpty())
        return server + QLatin1Char('/');
    const QString file = form().AppPath(QStringLiteral("Velmiro 2009.url"));
    QString why;
    const QString address = ReadProgramShortcut(file, why);
    // A reason is given only when the shortcut exists but yields no address. A missing shortcut
    // leaves problem untouched, and the caller then treats it as no address being set.
    if (problem && address.isEmpty() && base::KindAt(file) != base::EntryKind::Missing)
        *problem = why;
    return address;
}

// Returns the address, or an empty string with problem holding a finished message. On success
// problem is not meant to be read.
QString UtilitiesModule::ReadProgramShortcut(const QString &path, QString &problem) const
{
    // A shortcut is a few lines.
    constexpr qint64 kMaxShortcutFileBytes = 64 * 1024;
    QByteArray bytes;
    QString address;
    if (base::ReadWholeFile(path, kMaxShortcutFileBytes, bytes, &problem) == base::FileRead::Read) {
        address = utilities::ParseInternetShortcut(bytes);
        // The empty file is tested first: it holds no address either, and would otherwise be
        // described as damaged.
        if (bytes.isEmpty())
            problem = QStringLiteral("%1 is empty").arg(QDir::toNativeSeparators(path));
        else if (address.isEmpty())
            problem = QStringLiteral("%1 holds no web address (a line \"URL=https://...\" under [InternetShortcut]): "
                                     "the file is damaged, or is not one of Velmiro's")
                          .arg(QDir::toNativeSeparators(path));
    }
    if (!address.isEmpty())
        return address;
    // The reason may or may not end with a full stop. Stripping them all and adding one below
    // gives exactly one: "unreadable..." becomes "unreadable."
    while (problem.endsWith(QLatin1Char('.')))
        problem.chop(1);
    // The advice on what to do goes on a line of its own, and the line break is left out when
    // there is none.
    const QString step = form().UnreadFileStep(path);
    problem += QStringLiteral(".") + (step.isEmpty() ? QString() : QStringLiteral("\r") + step);
    return QString();
}
