// Text entry: TEdit, TMaskEdit, TMemo, TRichEdit. OnChange runs on every change of the text,
// whether the user typed it or code set it (in a number box made by WhenTypingEnds, what is
// typed when the typing ends); setting the text it already has runs nothing.
#pragma once

#include "ui/control.h"

#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTextDocument>

namespace ui {

class TEdit : public QLineEdit, public Control {
    Q_OBJECT
public:
    TEdit(QWidget *parent, const QString &name, const QString &text = QString());
    TNotifyEvent OnChange;

    QString Text() const { return text(); }
    // Text set from code shows from its start, however long, as the toolkit's edit does.
    void setText(const QString &text)
    {
        QLineEdit::setText(text);
        if (!hasFocus())
            setCursorPosition(0);
    }
    bool ReadOnly() const { return isReadOnly(); }
    int MaxLength() const { return maxLength(); }
    // A non-null character hides the text behind that character.
    void setPasswordChar(QChar c);
    void setAlignment(TAlignment a);
    int SelStart() const { return selectionStart() < 0 ? cursorPosition() : selectionStart(); }
    int SelLength() const { return int(selectedText().size()); }
    void setSelection(int start, int length) { QLineEdit::setSelection(start, length); }
    void SelectAll() { selectAll(); }

    void endTyping() override;

protected:
    void keyPressEvent(QKeyEvent *event) override;

private:
    friend void WhenTypingEnds(TEdit *edit, TNotifyEvent then);
    bool typed_ = false;    // the change being made comes from the user's keys, a paste or a cut
    bool atEnd_ = false;    // what is typed is taken when the typing ends
    bool untaken_ = false;  // text typed that OnChange has not run for yet
    bool typing_ = false;   // text typed since the typing last ended
    TNotifyEvent ended_;
};

// Makes the edit a number box whose number moves the program: OnChange runs at once for a text
// set by code (the up-down's arrows among it), but for what the user types only when the typing
// ends (Enter pressed in the box, the keyboard gone to another control, another control
// pressed), once, with the whole number. So the numbers on the way to the one meant ("2", "20"
// and "202" before "2024") never act. `then` runs after it whenever a typing ends: a box whose
// number the program holds to a range shows the number used.
void WhenTypingEnds(TEdit *edit, TNotifyEvent then);

// The masked edit of the program is used as a plain edit (a year field); it adds nothing.
class TMaskEdit : public TEdit {
    Q_OBJECT
public:
    using TEdit::TEdit;
};

enum TScrollStyle { ssNone, ssHorizontal, ssVertical, ssBoth };

class TMemo : public QPlainTextEdit, public Control {
    Q_OBJECT
public:
    TMemo(QWidget *parent, const QString &name);
    TNotifyEvent OnChange;

    // The whole text, lines separated by '\n'. Setting it from code marks the memo unmodified.
    QString Text() const { return toPlainText(); }
    void setText(const QString &text);
    // True once the user has edited the text since it was last set from code or saved.
    bool Modified() const { return document()->isModified(); }
    void setModified(bool on) { document()->setModified(on); }
    QStringList Lines() const;
    void setLines(const QStringList &lines);
    int LineCount() const;
    // The line at an index, empty past the end.
    QString Line(int index) const;
    // Appends a line at the end (OnChange runs).
    void Add(const QString &line);
    void Clear() { setText(QString()); }

    bool ReadOnly() const { return isReadOnly(); }
    TScrollStyle ScrollBars() const { return scrollBars_; }
    void setScrollBars(TScrollStyle s);
    bool WordWrap() const { return lineWrapMode() != NoWrap; }
    void setWordWrap(bool on);
    void setAlignment(TAlignment a);
    // Transparent: no frame and no background of its own; the parent shows through.
    void setTransparent(bool on);

private:
    TScrollStyle scrollBars_ = ssNone;
    TAlignment alignment_ = taLeftJustify;
};

// The rich-text box shows the program's texts as plain text: nothing it shows needs more.
class TRichEdit : public TMemo {
    Q_OBJECT
public:
    TRichEdit(QWidget *parent, const QString &name);
};

}  // namespace ui
