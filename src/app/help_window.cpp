#include "app/help_window.h"

#include "base/own_folder.h"
#include "base/picture_file.h"
#include "base/text_file_io.h"
#include "platform/box_owner.h"
#include "ui/window_keys.h"

#include <QDir>
#include <QFileInfo>
#include <QPushButton>
#include <QRegularExpression>
#include <QTextBrowser>
#include <QTextDocument>
#include <QUrl>
#include <QVBoxLayout>

namespace {

// Whether the page defines the anchor: an id or a name attribute with exactly that value.
bool HasAnchor(const QString &html, const QString &topic)
{
    const QRegularExpression anchor(
        QStringLiteral("\\b(id|name)\\s*=\\s*\"%1\"").arg(QRegularExpression::escape(topic)));
    return anchor.match(html).hasMatch();
}

// The manual's pages and pictures are read as every file of the program folder is read: the
// toolkit would open them by their paths, through whatever link someone left there.
class ManualBrowser : public QTextBrowser {
public:
    using QTextBrowser::QTextBrowser;
    QVariant loadResource(int type, const QUrl &name) override
    {
        const QUrl url = name.isRelative() ? source().resolved(name) : name;
        if (!url.isLocalFile())
            return QTextBrowser::loadResource(type, name);
        QByteArray bytes;
        if (base::ReadWholeFile(url.toLocalFile(), base::kMaxPictureFileBytes, bytes) != base::FileRead::Read)
            return QVariant();
        if (type == QTextDocument::HtmlResource || type == QTextDocument::StyleSheetResource)
            return QString::fromUtf8(bytes);
        return bytes;
    }
};

}  // namespace

HelpWindow::HelpWindow(QWidget *owner) : QWidget(owner, Qt::Window)
{
    setObjectName(QStringLiteral("HelpWindow"));
    setWindowTitle(QStringLiteral("Velmiro Help"));
    resize(640, 520);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(4, 4, 4, 4);
    browser_ = new ManualBrowser(this);
    browser_->setObjectName(QStringLiteral("HelpBrowser"));
    // Links to the web go to the user's browser; the manual's own links stay here.
    browser_->setOpenExternalLinks(true);
    layout->addWidget(browser_);
    auto *close = new QPushButton(QStringLiteral("Close"), this);
    close->setObjectName(QStringLiteral("HelpClose"));
    connect(close, &QPushButton::clicked, this, &QWidget::hide);
    layout->addWidget(close, 0, Qt::AlignRight);
    ui::CloseOnEscape(this);
}

void HelpWindow::OpenTopic(const QString &file, const QString &topic)
{
    file_ = file;
    topic_ = topic;
    QByteArray bytes;
    QString problem;
    const base::FileRead read = base::ReadWholeFile(file, base::kMaxSettingsFileBytes, bytes, &problem);
    if (read == base::FileRead::Read) {
        if (bytes.isEmpty())
            problem = QStringLiteral("%1 is empty").arg(QDir::toNativeSeparators(file));
        else if (const int line = base::TextLines(bytes).firstNonText(); line != 0)
            problem = base::NotTextProblem(file, line);
    }
    if (!problem.isEmpty()) {
        found_ = false;
        while (problem.endsWith(QLatin1Char('.')))
            problem.chop(1);
        // Said here as a box says it: a link named before by its fact alone, one named now counted.
        problem = base::WithoutLinksNamedBefore(problem, base::Telling::Box);
        const QString step = stepFor_ ? stepFor_(file) : QString();
        auto paragraph = [](const QString &text) {
            return QStringLiteral("<p>") + text.toHtmlEscaped().replace(QLatin1Char('\r'), QStringLiteral("<br>")) +
                   QStringLiteral("</p>");
        };
        browser_->setHtml(QStringLiteral("<h2>Help not available</h2>") + paragraph(problem + QLatin1Char('.')) +
                          (step.isEmpty() ? QString() : paragraph(step)));
    } else {
        const QString html = QString::fromUtf8(bytes);
        found_ = topic.isEmpty() || HasAnchor(html, topic);
        QUrl url = QUrl::fromLocalFile(file);  // read through the door (loadResource)
        if (found_ && !topic.isEmpty())
            url.setFragment(topic);
        browser_->setSource(url);  // read through the door (loadResource)
        if (!found_)
            browser_->setHtml(QStringLiteral("<h2>Topic not found</h2><p>The help file %1 has no topic %2.</p>")
                                  .arg(QFileInfo(file).fileName().toHtmlEscaped(), topic.toHtmlEscaped()));
    }
    platform::ShowInFront(this);
}
