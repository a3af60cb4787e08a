// A label draws its caption from a layout it keeps between paints; what it draws must be what a
// plain Qt label of the same text, font, size and alignment draws, pixel for pixel.
#include "shown_form_fixture.h"

#include <QImage>
#include <QLabel>
#include <QPainter>

#include <functional>
#include <string>

namespace {

class LabelPaint : public ShownForm {
protected:
    // The label and a plain Qt label set up alike, side by side on the form.
    struct Pair {
        ui::TLabel *label;
        QLabel *plain;
    };
    Pair make(const QString &text, const QFont &font, ui::TAlignment h, ui::TTextLayout v, bool wrap, QSize size)
    {
        auto *label = new ui::TLabel(form.get(), QStringLiteral("Label1"), text, false);
        label->setFont(font);
        label->setAlignment(h);
        label->setLayout(v);
        label->setWordWrap(wrap);
        label->setGeometry(QRect(QPoint(0, 0), size));
        label->show();
        auto *plain = new QLabel(form.get());
        plain->setTextFormat(Qt::PlainText);
        plain->setFont(font);
        plain->setPalette(label->palette());
        plain->setAutoFillBackground(label->autoFillBackground());
        plain->setAlignment(label->QLabel::alignment());
        plain->setWordWrap(wrap);
        plain->setText(text);
        plain->setGeometry(QRect(QPoint(0, 150), size));
        plain->show();
        return {label, plain};
    }
    static QImage drawn(QWidget *w)
    {
        QImage image(w->size(), QImage::Format_ARGB32_Premultiplied);
        image.fill(Qt::white);
        w->render(&image);
        return image;
    }
    static bool hasInk(const QImage &image)
    {
        for (int y = 0; y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x)
                if (image.pixel(x, y) != QColor(Qt::white).rgb())
                    return true;
        return false;
    }
};

QFont pixelFont(const char *family, int px, bool bold = false, bool italic = false)
{
    QFont f{QString::fromLatin1(family)};
    f.setPixelSize(px);
    f.setBold(bold);
    f.setItalic(italic);
    return f;
}

TEST_F(LabelPaint, DrawsWhatAPlainLabelDraws)
{
    struct Case {
        const char *text;
        QFont font;
        ui::TAlignment h;
        ui::TTextLayout v;
        bool wrap;
        QSize size;
    };
    const QFont sans = pixelFont("DejaVu Sans", 11);
    const QFont bold = pixelFont("DejaVu Sans", 13, true);
    const QFont serif = pixelFont("DejaVu Serif", 15, false, true);
    const QFont big = pixelFont("DejaVu Sans", 27, true);
    const Case cases[] = {
        {"17", sans, ui::taLeftJustify, ui::tlTop, false, {30, 20}},
        {"17", bold, ui::taCenter, ui::tlCenter, false, {31, 21}},
        {"17", big, ui::taRightJustify, ui::tlBottom, false, {41, 37}},
        {"September 2009", serif, ui::taCenter, ui::tlTop, false, {150, 25}},
        {"September 2009", serif, ui::taRightJustify, ui::tlCenter, false, {151, 24}},
        // Cut at the label's edges, on each side.
        {"Wednesday 30 September", sans, ui::taLeftJustify, ui::tlTop, false, {60, 8}},
        {"Wednesday 30 September", bold, ui::taCenter, ui::tlCenter, false, {61, 9}},
        {"Wednesday 30 September", sans, ui::taRightJustify, ui::tlBottom, false, {59, 10}},
        // Wrapped over lines, aligned per line, and a line break in the caption.
        {"The full moon rises at sunset and sets at sunrise", sans, ui::taLeftJustify, ui::tlTop, true, {90, 80}},
        {"The full moon rises at sunset and sets at sunrise", serif, ui::taCenter, ui::tlCenter, true, {91, 90}},
        {"The full moon rises at sunset and sets at sunrise", bold, ui::taRightJustify, ui::tlBottom, true, {95, 60}},
        {"First line\nSecond, longer line", sans, ui::taCenter, ui::tlCenter, false, {120, 40}},
        {"Carriage\rreturn", sans, ui::taLeftJustify, ui::tlTop, false, {120, 20}},
    };
    for (const Case &c : cases) {
        const Pair p = make(QString::fromUtf8(c.text), c.font, c.h, c.v, c.wrap, c.size);
        const QImage ours = drawn(p.label);
        ASSERT_TRUE(hasInk(ours)) << c.text;
        EXPECT_EQ(ours, drawn(p.plain)) << c.text << " " << c.size.width() << "x" << c.size.height();
        // Drawn again from the kept layout: the same pixels.
        EXPECT_EQ(drawn(p.label), ours) << c.text;
        delete p.label;
        delete p.plain;
    }
}

// What the kept layout depends on: a change of caption, font, size, alignment or wrap draws the
// new text, as a plain label would.
TEST_F(LabelPaint, AChangeAfterAPaintIsDrawn)
{
    const Pair p =
        make(QStringLiteral("Monday"), pixelFont("DejaVu Sans", 11), ui::taLeftJustify, ui::tlTop, false, {100, 40});
    const QImage before = drawn(p.label);
    struct Step {
        const char *what;
        std::function<void()> change;
    };
    const Step steps[] = {
        {"caption",
         [&] {
             p.label->setCaption(QStringLiteral("Tuesday"));
             p.plain->setText(QStringLiteral("Tuesday"));
         }},
        {"font",
         [&] {
             p.label->setFont(pixelFont("DejaVu Serif", 14, true));
             p.plain->setFont(pixelFont("DejaVu Serif", 14, true));
         }},
        {"size",
         [&] {
             p.label->resize(70, 30);
             p.plain->resize(70, 30);
         }},
        {"alignment",
         [&] {
             p.label->setAlignment(ui::taRightJustify);
             p.label->setLayout(ui::tlBottom);
             p.plain->setAlignment(Qt::AlignRight | Qt::AlignBottom);
         }},
        {"wrap",
         [&] {
             p.label->setCaption(QStringLiteral("Tuesday and Wednesday"));
             p.plain->setText(QStringLiteral("Tuesday and Wednesday"));
             p.label->setWordWrap(true);
             p.plain->setWordWrap(true);
         }},
    };
    QImage last = before;
    for (const Step &s : steps) {
        s.change();
        const QImage now = drawn(p.label);
        EXPECT_NE(now, last) << s.what;
        EXPECT_EQ(now, drawn(p.plain)) << s.what;
        last = now;
    }
}

// The cases drawn as any label draws them still look like a plain label: a disabled label, a
// framed one, an underlined font, a tab.
TEST_F(LabelPaint, OtherLabelsLookAsPlainLabelsDo)
{
    QFont underlined = pixelFont("DejaVu Sans", 12);
    underlined.setUnderline(true);
    const Pair disabled =
        make(QStringLiteral("Off"), pixelFont("DejaVu Sans", 12), ui::taCenter, ui::tlCenter, false, {60, 20});
    disabled.label->setEnabled(false);
    disabled.plain->setEnabled(false);
    EXPECT_EQ(drawn(disabled.label), drawn(disabled.plain));
    delete disabled.label;
    delete disabled.plain;
    const Pair link =
        make(QStringLiteral("www.example.org"), underlined, ui::taLeftJustify, ui::tlTop, false, {120, 20});
    EXPECT_EQ(drawn(link.label), drawn(link.plain));
    delete link.label;
    delete link.plain;
    const Pair tab =
        make(QStringLiteral("a\tb"), pixelFont("DejaVu Sans", 12), ui::taLeftJustify, ui::tlTop, false, {120, 20});
    EXPECT_EQ(drawn(tab.label), drawn(tab.plain));
}

}  // namespace

// A label hidden with its page, or with its window, keeps no laid-out text, and is drawn as it
// was when shown again, also after its caption changed meanwhile.
TEST_F(LabelPaint, AHiddenLabelLetsGoOfItsLaidOutTextAndIsDrawnAsBeforeWhenShownAgain)
{
    auto *page = new QWidget(form.get());
    page->setGeometry(0, 0, 200, 100);
    page->show();
    auto *label = new ui::TLabel(page, QStringLiteral("Label1"), QStringLiteral("Saturday 19"), false);
    label->setFont(pixelFont("DejaVu Sans", 12));
    label->setGeometry(0, 0, 120, 20);
    label->show();
    const QImage before = drawn(label);
    ASSERT_TRUE(label->HoldsLaidOutText());
    struct Hiding {
        const char *what;
        QWidget *hidden;
    };
    for (const Hiding &h : {Hiding{"page", page}, Hiding{"window", form.get()}}) {
        h.hidden->hide();
        EXPECT_FALSE(label->HoldsLaidOutText()) << h.what;
        h.hidden->show();
        EXPECT_EQ(drawn(label), before) << h.what;
        EXPECT_TRUE(label->HoldsLaidOutText()) << h.what;
    }
    page->hide();
    label->setCaption(QStringLiteral("Sunday 20"));
    page->show();
    auto *plain = new QLabel(form.get());
    plain->setTextFormat(Qt::PlainText);
    plain->setFont(label->font());
    plain->setPalette(label->palette());
    plain->setAlignment(label->QLabel::alignment());
    plain->setText(QStringLiteral("Sunday 20"));
    plain->setGeometry(0, 150, 120, 20);
    plain->show();
    EXPECT_EQ(drawn(label), drawn(plain));
}
