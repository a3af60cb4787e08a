// The downloaded news file: whether it is taken as the news file, its news date, its version,
// the version check, and the web links kept: filtering the links twice blanks nothing more.
#include "app/core/news_rules.h"
#include "base/ini_file.h"
#include "fuzz_input.h"
#include "utilities/core/news_check.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    base::IniFile news = base::IniFile::parse(fuzz::bytesOf(data, size));
    (void)app::IsNewsFile(news);
    const app::NewsDate date = app::ReadNewsDate(news, QStringLiteral("News"));
    (void)app::IsNewerNews(date, app::NewsDate{28, 2, 2009});
    const QString version = news.readString(QStringLiteral("Latest"), QStringLiteral("Version"), QString());
    const QString build = news.readString(QStringLiteral("Latest"), QStringLiteral("Build"), QString());
    const bool newsletter = app::IsNewsletter(version, build);
    // The version check and its messages take any texts.
    const bool newer = utilities::IsNewerVersion(version, build);
    fuzz::require(!newer || !newsletter);
    (void)utilities::NewVersionQuestion(version, build, QString());
    (void)utilities::LastNewsUpdateText(date.Day, QString(), date.Year);
    (void)app::NewsBalloonTitle(newsletter, QString::number(date.Day), QString::number(date.Month),
                                QString::number(date.Year), version);
    app::RemoveUnsafeNewsLinks(news);
    fuzz::require(app::RemoveUnsafeNewsLinks(news).isEmpty());
    return 0;
}
