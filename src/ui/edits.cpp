/*
 * These text controls sit on Qt's line edit and plain text edit and turn their signals into
 * OnChange. In a TEdit, textEdited marks the change that the textChanged right after it reports,
 * so a box switched by WhenTypingEnds can hold a typed text back until endTyping, while a text set
 * by code goes straight through. TMemo has no such delay: its line methods work on the list
 * Lines() builds, and they write by replacing the whole text.
 */
#include "ui/edits.h"

#include "ui/win_color.h"

#include <QKeyEvent>
#include <QScrollBar>
#include <QTextBlock>
#include <QTextDocument>

#include <utility>

namespace ui {

TEdit::TEdit(QWidget *parent, const QString &name, const QString &text)
    : QLineEdit(text, parent), Control(this, name, Click::FromMouse, clWindow)
{
    // textChanged follows every change, typed or set, and only a real change; textEdited comes
    // just before it for a change the user made.
    connect(this, &QLineEdit::textEdited, this, [this] { typed_ = typing_ = true; });
    // The exchange clears typed_, so the next change from code is not taken for typing. A change
    // from code also resets untaken_: a typed text that it replaces is not reported again by
    // endTyping.
    connect(this, &QLineEdit::textChanged, this, [this] {
        untaken_ = std::exchange(typed_, false) && atEnd_;
        if (!untaken_)
            run(OnChange, this);
    });
    showOnShownParent();
}

void WhenTypingEnds(TEdit *edit, TNotifyEvent then)
{
    edit->atEnd_ = true;
    edit->ended_ = std::move(then);
}

void TEdit::endTyping()
{
    // Without a key typed since the typing last ended there is no typing to end.
    if (!atEnd_ || !std::exchange(typing_, false))
        return;
    // Either handler may delete the edit, so the pointer is checked before ended_ is read.
    QPointer<TEdit> alive(this);
    if (std::exchange(untaken_, false))
        run(OnChange, this);
    if (alive)
        run(ended_, this);
}

void TEdit::keyPressEvent(QKeyEvent *event)
{
    // The base class emits returnPressed and editingFinished from within this call, and a slot on
    // them may delete the edit.
    QPointer<TEdit> alive(this);
    QLineEdit::keyPressEvent(event);
    if (alive && (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter))
        endTyping();
}

void TEdit::setPasswordChar(QChar c) { setEchoMode(c.isNull() ? Normal : Password); }

void TEdit::setAlignment(TAlignment a)
{
    QLineEdit::setAlignment((a == taRightJustify ? Qt::AlignRight
                             : a == taCenter     ? Qt::AlignHCenter
                                                 : Qt::AlignLeft) |
                            Qt::AlignVCenter);
}

TMemo::TMemo(QWidget *parent, const QString &name)
    : QPlainTextEdit(parent), Control(this, name, Click::FromMouse, clWindow)
{
    // Qt delivers a scroll area's mouse events to its viewport, not to the memo itself.
    addInputSource(viewport());
    setScrollBars(ssNone);
    connect(this, &QPlainTextEdit::textChanged, this, [this] { run(OnChange, this); });
    showOnShownParent();
}

void TMemo::setText(const QString &text)
{
    // An equal text is not set again, which keeps the cursor and the undo steps; only the modified
    // flag is cleared.
    if (text != toPlainText()) {
        setPlainText(text);
        setAlignment(alignment_);
    }
    setModified(false);
}

QStringList TMemo::Lines() const
{
    // "a\nb\n" has three blocks and gives two lines; "a\n\n" keeps one empty line after "a".
    QStringList out;
    for (QTextBlock b = document()->begin(); b.isValid(); b = b.next())
        out.append(b.text());
    // An empty memo has no lines, and a final line break adds no empty line.
    if (!out.isEmpty() && out.last().isEmpty())
        out.removeLast();
    return out;
}

void TMemo::setLines(const QStringList &lines) { setText(lines.join(QLatin1Char('\n'))); }

int TMemo::LineCount() const { return int(Lines().size()); }

QString TMemo::Line(int index) const { return Lines().value(index); }

void TMemo::Add(const QString &line)
{
    // Text "a\n" with "b" added becomes "a\nb", since Lines() drops the final break.
    QStringList lines = Lines();
    lines.append(line);
    setPlainText(lines.join(QLatin1Char('\n')));
    setAlignment(alignment_);
}

void TMemo::setScrollBars(TScrollStyle s)
{
    scrollBars_ = s;
    setHorizontalScrollBarPolicy(s == ssHorizontal || s == ssBoth ? Qt::ScrollBarAlwaysOn : Qt::ScrollBarAlwaysOff);
    setVerticalScrollBarPolicy(s == ssVertical || s == ssBoth ? Qt::ScrollBarAlwaysOn : Qt::ScrollBarAlwaysOff);
}

void TMemo::setWordWrap(bool on) { setLineWrapMode(on ? WidgetWidth : NoWrap); }

void TMemo::setAlignment(TAlignment a)
{
    alignment_ = a;
    if (a == taLeftJustify && document()->defaultTextOption().alignment() == Qt::AlignLeft)
        return;
    // Changing a copy of the document's own option keeps its wrap mode and tab settings.
    QTextOption opt = document()->defaultTextOption();
    opt.setAlignment(a == taRightJustify ? Qt::AlignRight : a == taCenter ? Qt::AlignHCenter : Qt::AlignLeft);
    document()->setDefaultTextOption(opt);
}

void TMemo::setTransparent(bool on)
{
    setFrameShape(on ? QFrame::NoFrame : QFrame::StyledPanel);
    viewport()->setAutoFillBackground(!on);
    setAutoFillBackground(false);
}

TRichEdit::TRichEdit(QWidget *parent, const QString &name) : TMemo(parent, name) { setWordWrap(true); }

}  // namespace ui
