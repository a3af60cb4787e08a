// The help window: the manual (HTML pages of the program folder) in a browser of its own,
// opened at a topic. A missing page or topic is said in the window itself.
#pragma once

#include <QString>
#include <QWidget>

#include <functional>
#include <utility>

class QTextBrowser;

class HelpWindow : public QWidget {
    Q_OBJECT
public:
    explicit HelpWindow(QWidget *owner);

    // Shows `file` (an absolute path) scrolled to the anchor `topic` and brings the window up.
    // A page that cannot be read, or is no page (empty, not text), is said in the window with why
    // and the step stepFor gives for the file.
    void OpenTopic(const QString &file, const QString &topic);
    void SetStepFor(std::function<QString(const QString &file)> stepFor) { stepFor_ = std::move(stepFor); }

    // What is shown: the file and the topic of the last OpenTopic, and whether both were found.
    QString ShownFile() const { return file_; }
    QString ShownTopic() const { return topic_; }
    bool TopicFound() const { return found_; }
    QTextBrowser *Browser() const { return browser_; }

private:
    QTextBrowser *browser_ = nullptr;
    QString file_, topic_;
    bool found_ = false;
    std::function<QString(const QString &file)> stepFor_;
};
