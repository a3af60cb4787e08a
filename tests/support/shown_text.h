// What the toolkit shows of a text: a label, a box or a tool tip takes a text that looks like rich
// text for rich text unless it is told otherwise, and then shows what its markup comes to.
#pragma once

#include <QLabel>
#include <QString>
#include <QTextDocument>

namespace testsupport {

// The characters the text shows as, in the format it is given in; runs of white space as one
// blank, as the toolkit lays rich text out.
inline QString ShownText(const QString &text, Qt::TextFormat format = Qt::AutoText)
{
    QString shown = text;
    if (format == Qt::RichText || (format != Qt::PlainText && Qt::mightBeRichText(text))) {
        QTextDocument document;
        document.setHtml(text);
        shown = document.toPlainText();
    }
    return shown.simplified();
}

inline QString ShownText(const QLabel &label) { return ShownText(label.text(), label.textFormat()); }

}  // namespace testsupport
