// What each control holds: a page makes hundreds of them, so what they can share they share,
// and what most of them never use costs them next to nothing, without changing what they show.
#include "shown_form_fixture.h"
#include "ui/colour_list.h"
#include "ui/named_colours.h"
#include "ui/win_color.h"

#include <QIcon>
#include <QImage>
#include <QPalette>

namespace {

class ControlCost : public ShownForm {};

// The colours' data of a palette: equal for palettes that share it.
qint64 paletteData(const QWidget *w) { return w->palette().cacheKey() >> 32; }

TEST_F(ControlCost, ControlsInTheSameColoursShareOnePalette)
{
    auto *a = new ui::TLabel(form.get(), QStringLiteral("Label1"), QStringLiteral("a"));
    auto *b = new ui::TLabel(form.get(), QStringLiteral("Label2"), QStringLiteral("b"));
    auto *other = new ui::TLabel(form.get(), QStringLiteral("Label3"), QStringLiteral("c"));
    for (ui::TLabel *label : {a, b, other})
        label->setFontColor(ui::clWhite);
    a->setColor(ui::clNavy);
    b->setColor(ui::clNavy);
    other->setColor(ui::clMaroon);
    EXPECT_EQ(paletteData(a), paletteData(b));
    EXPECT_NE(paletteData(a), paletteData(other));
    EXPECT_EQ(a->palette().color(QPalette::Window), ui::winColor(ui::clNavy));
    EXPECT_EQ(a->palette().color(QPalette::Disabled, QPalette::WindowText), ui::winColor(ui::clWhite));
    EXPECT_EQ(other->palette().color(QPalette::Window), ui::winColor(ui::clMaroon));
}

// The roles a control has not coloured still follow its parent, whenever the parent's colours
// change and wherever the control is moved.
TEST_F(ControlCost, ColoursAControlLeavesToItsParentFollowTheParent)
{
    auto *outer = new ui::TPanel(form.get(), QStringLiteral("Panel1"));
    auto *between = new QWidget(outer);
    auto *label = new ui::TLabel(between, QStringLiteral("Label1"), QStringLiteral("a"));
    label->setFontColor(ui::clRed);
    outer->setColor(ui::clYellow);
    EXPECT_EQ(label->palette().color(QPalette::Window), ui::winColor(ui::clYellow));
    EXPECT_EQ(label->palette().color(QPalette::Button), ui::winColor(ui::clYellow));
    EXPECT_EQ(label->palette().color(QPalette::WindowText), ui::winColor(ui::clRed));

    outer->setFontColor(ui::clBlue);
    EXPECT_EQ(label->palette().color(QPalette::WindowText), ui::winColor(ui::clRed));

    auto *green = new ui::TPanel(form.get(), QStringLiteral("Panel2"));
    green->setColor(ui::clGreen);
    label->setParent(green);
    EXPECT_EQ(label->palette().color(QPalette::Window), ui::winColor(ui::clGreen));
    EXPECT_EQ(label->palette().color(QPalette::WindowText), ui::winColor(ui::clRed));
}

// Of the ten events every control offers, most controls set none: the ones not set take no
// room for a handler each, so that a whole control's own part takes less than ten handlers.
TEST_F(ControlCost, EventsNotSetTakeNoRoomForAHandler)
{
    EXPECT_LT(sizeof(ui::Control), 10 * sizeof(ui::TNotifyEvent));

    auto *button = new ui::TButton(form.get(), QStringLiteral("Button1"), QStringLiteral("OK"));
    EXPECT_FALSE(button->OnClick);
    int runs = 0;
    button->OnClick = [&runs](QObject *) { ++runs; };
    EXPECT_TRUE(button->OnClick);
    auto copy = button->OnClick;
    button->OnClick = nullptr;
    EXPECT_FALSE(button->OnClick);
    button->Click();
    copy(button);
    EXPECT_EQ(runs, 1);
}

// A caption without an accelerator mark is the text the label shows: it is kept once, not once
// as set and again as shown.
TEST_F(ControlCost, ACaptionWithoutMarksIsKeptOnce)
{
    auto *plain = new ui::TLabel(form.get(), QStringLiteral("Label1"), QStringLiteral("Sunrise"));
    EXPECT_EQ(plain->Caption().constData(), plain->text().constData());
    auto *marked = new ui::TLabel(form.get(), QStringLiteral("Label2"), QStringLiteral("&Sunrise"));
    EXPECT_EQ(marked->text(), QStringLiteral("Sunrise"));
}

// Every colour list shows the same swatch for a colour: black frame, filled with the colour. The
// lists share the swatches rather than each drawing its own.
TEST_F(ControlCost, ColourListsShareTheirSwatches)
{
    ui::TComboBox *a = ui::MakeColourList(form.get(), QStringLiteral("ComboBox1"));
    ui::TComboBox *b = ui::MakeColourList(form.get(), QStringLiteral("ComboBox2"));
    ASSERT_EQ(a->Count(), int(ui::NamedColours.size()));
    for (int i = 0; i < a->Count(); ++i) {
        EXPECT_EQ(a->itemIcon(i).cacheKey(), b->itemIcon(i).cacheKey()) << i;
        const QImage swatch = a->itemIcon(i).pixmap(QSize(16, 11)).toImage();
        ASSERT_EQ(swatch.size(), QSize(16, 11));
        EXPECT_EQ(QColor(swatch.pixel(0, 0)), QColor(Qt::black)) << i;
        EXPECT_EQ(QColor(swatch.pixel(15, 10)), QColor(Qt::black)) << i;
        EXPECT_EQ(QColor(swatch.pixel(8, 5)), ui::winColor(ui::NamedColours[std::size_t(i)].value())) << i;
    }
}

}  // namespace
