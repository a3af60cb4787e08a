// Downloads over Qt Network, inside the download program (velmiro-fetch).
#include "platform/online_module.h"

#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QPointer>
#include <QTimer>

namespace platform {

namespace {

// A reply that ended before the length its server announced (a connection closed midway is not
// always reported as an error). A compressed reply is announced by its compressed length, so
// only a plain one is measured.
bool cutShort(const QNetworkReply &reply, const QByteArray &body)
{
    const QVariant announced = reply.header(QNetworkRequest::ContentLengthHeader);
    return announced.isValid() && reply.rawHeader("Content-Encoding").isEmpty() && body.size() < announced.toLongLong();
}

class RealNet : public Net {
public:
    explicit RealNet(FileWriter write) : write_(write) {}

    void download(const QUrl &url, const QString &localPath, int timeoutMs, qint64 maxBytes,
                  std::function<void(const DownloadResult &)> done) override
    {
        downloadWithProgress(url, localPath, timeoutMs, maxBytes, Progress(), std::move(done));
    }

    void downloadWithProgress(const QUrl &url, const QString &localPath, int timeoutMs, qint64 maxBytes,
                              Progress progress, std::function<void(const DownloadResult &)> done) override
    {
        const QString scheme = url.scheme().toLower();
        if (scheme != QLatin1String("http") && scheme != QLatin1String("https")) {
            done({false, QStringLiteral("Only http and https addresses are downloaded")});
            return;
        }
        // The reply is kept in memory (at most maxBytes) and written whole once it is complete,
        // so a failed or cut-off download never touches the file.
        auto body = std::make_shared<QByteArray>();
        QNetworkRequest request(url);
        // A redirect is followed only on the same scheme, host and port.
        request.setAttribute(QNetworkRequest::RedirectPolicyAttribute, QNetworkRequest::SameOriginRedirectPolicy);
        request.setTransferTimeout(timeoutMs);
        QNetworkReply *reply = manager_.get(request);
        auto failure = std::make_shared<QString>();
        auto timer = new QTimer(reply);
        timer->setSingleShot(true);
        const QString timedOut =
            QStringLiteral("The server did not answer within %1 seconds").arg((timeoutMs + 999) / 1000);
        QObject::connect(timer, &QTimer::timeout, reply, [reply, failure, timedOut] {
            *failure = timedOut;
            reply->abort();
        });
        timer->start(timeoutMs);
        auto take = [reply, body, failure, maxBytes] {
            const QByteArray chunk = reply->readAll();
            if (maxBytes > 0 && body->size() + chunk.size() > maxBytes) {
                *failure =
                    QStringLiteral("The download is larger than the %1 KB allowed").arg((maxBytes + 1023) / 1024);
                reply->abort();
                return false;
            }
            body->append(chunk);
            return true;
        };
        QObject::connect(reply, &QNetworkReply::readyRead, reply, take);
        if (progress)
            QObject::connect(reply, &QNetworkReply::downloadProgress, reply,
                             [reply, failure, progress](qint64 received, qint64 total) {
                                 // The bytes of an error page the server sends instead are not
                                 // the download's: they are not reported as arriving.
                                 const int status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
                                 if (status != 0 && (status < 200 || status >= 300))
                                     return;
                                 if (failure->isEmpty() && !progress(received, total)) {
                                     *failure = QStringLiteral("The download was stopped");
                                     reply->abort();
                                 }
                             });
        QObject::connect(
            reply, &QNetworkReply::finished, reply, [this, reply, body, take, failure, localPath, done, timedOut] {
                reply->deleteLater();
                DownloadResult r;
                const int status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
                QUrl redirect = reply->attribute(QNetworkRequest::RedirectionTargetAttribute).toUrl();
                if (redirect.isEmpty())
                    redirect = QUrl(QString::fromUtf8(reply->rawHeader("Location")));
                // Each failure in its own words: the user is told which one it was.
                if (!failure->isEmpty()) {
                    r.error = *failure;
                } else if ((status >= 300 && status < 400) || reply->error() == QNetworkReply::InsecureRedirectError ||
                           reply->error() == QNetworkReply::TooManyRedirectsError) {
                    r.error = redirect.isEmpty()
                                  ? QStringLiteral("The server sent the download on to another address, which is not "
                                                   "followed")
                                  : QStringLiteral("The server sent the download on to %1, which is not followed")
                                        .arg(reply->url().resolved(redirect).toString());
                } else if (status != 0 && (status < 200 || status >= 300)) {
                    const QString phrase = reply->attribute(QNetworkRequest::HttpReasonPhraseAttribute).toString();
                    r.error = QStringLiteral("The server answered with the error %1%2")
                                  .arg(status)
                                  .arg(phrase.isEmpty() ? QString() : QStringLiteral(" (") + phrase + QLatin1Char(')'));
                } else if (reply->error() == QNetworkReply::RemoteHostClosedError && status >= 200 && status < 300) {
                    r.error = QStringLiteral("The download was cut off");
                } else if (reply->error() == QNetworkReply::OperationCanceledError ||
                           reply->error() == QNetworkReply::TimeoutError) {
                    // Only the transfer's own time-out cancels a reply without saying why.
                    r.error = timedOut;
                } else if (reply->error() != QNetworkReply::NoError) {
                    r.error = reply->errorString();
                } else if (!take()) {
                    r.error = *failure;
                } else if (cutShort(*reply, *body)) {
                    r.error = QStringLiteral("The download was cut off");
                } else {
                    r.ok = write_(localPath, *body, &r.error);
                }
                done(r);
            });
    }

    // The program asks for the connection itself (ConnectionWatch): this one only downloads.
    bool connectionType(QString &text) const override
    {
        text.clear();
        return false;
    }

private:
    FileWriter write_;
    QNetworkAccessManager manager_;
};

}  // namespace

std::unique_ptr<Net> makeQtNet(FileWriter write) { return std::make_unique<RealNet>(write); }

}  // namespace platform
