#include "utilities/core/rss_feed.h"

#include "base/text_file_io.h"

#include <QUrl>
#include <QXmlStreamReader>

namespace utilities {

namespace {

// Feeds nest a few levels deep; a document far deeper is not a feed.
constexpr int kMaxFeedDepth = 64;

// The text of the element whose start was just read, with the text of any markup inside it,
// up to its end. Read token by token (the reader's own reading of nested text recurses) so a
// deeply nested document cannot exhaust the stack. False at a document type, when the nesting
// passes kMaxFeedDepth (depth being the element's own), or when the document ends first.
bool readText(QXmlStreamReader &reader, int depth, QString &text)
{
    int level = depth;
    while (!reader.atEnd()) {
        switch (reader.readNext()) {
        case QXmlStreamReader::StartElement:
            if (++level > kMaxFeedDepth)
                return false;
            break;
        case QXmlStreamReader::EndElement:
            if (--level < depth)
                return true;
            break;
        case QXmlStreamReader::Characters:
        case QXmlStreamReader::EntityReference: text += reader.text(); break;
        case QXmlStreamReader::DTD: return false;
        default: break;
        }
    }
    return false;
}

}  // namespace

std::array<RSSBlog, kRssBlogCount> ReadFeedList(const QStringList &lines, QStringList *faults)
{
    std::array<RSSBlog, kRssBlogCount> blogs;
    for (int i = 0; i < kRssBlogCount; ++i) {
        const qsizetype first = 4 * qsizetype(i);
        const QString name = lines.value(first);
        const QString address = lines.value(first + 2).trimmed();
        if (name.trimmed().isEmpty() && address.isEmpty())
            continue;
        // Where the entry goes wrong: its line (1-based) and what is wrong there.
        QString fault;
        qsizetype at = first + 3;
        if (!base::IsTextLine(name) || name.size() > kRssNameMaxChars) {
            at = first + 1;
            fault = QStringLiteral("the feed's name is not text of at most %1 characters").arg(kRssNameMaxChars);
        } else if (address.isEmpty()) {
            fault = QStringLiteral("the feed \"%1\" has no address").arg(name.left(40));
        } else if (!IsFeedAddress(address)) {
            fault = QStringLiteral("\"%1\" is no web address (http or https) of at most %2 characters")
                        .arg(base::IsTextLine(address) ? address.left(40) : QStringLiteral("..."))
                        .arg(kRssAddressMaxChars);
        }
        if (!fault.isEmpty()) {
            if (faults)
                faults->append(QStringLiteral("line %1: %2; the feed is left out").arg(at).arg(fault));
            continue;
        }
        blogs[std::size_t(i)].Name = name;
        blogs[std::size_t(i)].Second = lines.value(first + 1);
        blogs[std::size_t(i)].Address = address;
    }
    return blogs;
}

bool IsFeedAddress(const QString &address)
{
    if (address.size() > kRssAddressMaxChars || !base::IsTextLine(address))
        return false;
    const QUrl url(address, QUrl::StrictMode);
    const QString scheme = url.scheme().toLower();
    return url.isValid() && (scheme == QLatin1String("http") || scheme == QLatin1String("https")) &&
           !url.host().isEmpty();
}

RssResult ParseRssFeed(const QByteArray &bytes)
{
    RssResult result;
    QXmlStreamReader reader(bytes);
    // Depth of the element being read: 1 the root, 2 its children, 3 the items.
    int depth = 0;
    bool channelSeen = false, inChannel = false, itemsStarted = false;
    auto fail = [&](const QString &why) {
        result.Outcome = RssParse::Errors;
        result.Error = why;
        return result;
    };
    while (!reader.atEnd()) {
        const QXmlStreamReader::TokenType token = reader.readNext();
        if (token == QXmlStreamReader::DTD)
            return fail(QStringLiteral("The feed declares a document type"));
        if (token == QXmlStreamReader::EndElement) {
            if (depth == 2 && inChannel) {
                // The root's first child ends: nothing after it is read.
                inChannel = false;
                if (itemsStarted)
                    break;
            }
            --depth;
            continue;
        }
        if (token != QXmlStreamReader::StartElement)
            continue;
        if (++depth > kMaxFeedDepth)
            return fail(QStringLiteral("The feed nests too deep"));
        if (depth == 2 && !channelSeen) {
            channelSeen = inChannel = true;
            continue;
        }
        if (depth != 3 || !inChannel)
            continue;
        if (!itemsStarted && reader.qualifiedName() != QLatin1String("item"))
            continue;
        itemsStarted = true;
        // An item: the texts of its four children; the rest of it is passed over.
        RSSFeed item;
        while (!reader.atEnd()) {
            const QXmlStreamReader::TokenType t = reader.readNext();
            if (t == QXmlStreamReader::DTD)
                return fail(QStringLiteral("The feed declares a document type"));
            if (t == QXmlStreamReader::EndElement)
                break;
            if (t != QXmlStreamReader::StartElement)
                continue;
            QString *field = nullptr;
            const QStringView name = reader.qualifiedName();
            if (name == QLatin1String("title"))
                field = &item.Title;
            else if (name == QLatin1String("pubDate"))
                field = &item.PubDate;
            else if (name == QLatin1String("link"))
                field = &item.Link;
            else if (name == QLatin1String("description"))
                field = &item.Description;
            // The child's text with that of any markup inside it; a second child of the same
            // name does not replace the first.
            QString text;
            if (!readText(reader, depth + 1, text))
                return reader.hasError()
                           ? fail(QStringLiteral("line %1: %2").arg(reader.lineNumber()).arg(reader.errorString()))
                           : fail(QStringLiteral("The feed is not a whole RSS document"));
            if (field && field->isEmpty())
                *field = text;
        }
        --depth;
        if (reader.hasError())
            break;
        result.Items.append(item);
        if (result.Items.size() == kRssMaxItems)
            return result;
    }
    if (reader.hasError())
        return fail(QStringLiteral("line %1: %2").arg(reader.lineNumber()).arg(reader.errorString()));
    return result;
}

QString StripControlChars(const QString &text)
{
    QString out;
    out.reserve(text.size());
    for (QChar c : text)
        if (c.unicode() >= 32)
            out.append(c);
    return out;
}

}  // namespace utilities
