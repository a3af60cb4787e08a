// A picture decoded when it is first needed: not while its control is hidden, once when it is
// drawn or read, and not at all when a picture is set in its place first; let go of while its
// control is hidden and made again when next drawn, unless it was drawn on or set; a frame shown
// in its place until the control is hidden.
#include "shown_form_fixture.h"

#include <QImage>
#include <QWidget>

namespace {

class Image : public ShownForm {
protected:
    // A 30 x 20 red picture whose decoder counts its runs.
    std::function<QImage()> counted()
    {
        return [this] {
            ++decodes;
            QImage picture(30, 20, QImage::Format_RGB32);
            picture.fill(Qt::red);
            return picture;
        };
    }
    // A 30 x 20 control on `page`, at the given height, whose picture comes from counted().
    ui::TImage *countedImage(QWidget *page, const char *name, int top = 0)
    {
        auto *image = new ui::TImage(page, QLatin1String(name));
        image->setGeometry(0, top, 30, 20);
        image->setPictureSource(counted());
        return image;
    }
    static QImage filled(Qt::GlobalColor colour)
    {
        QImage picture(30, 20, QImage::Format_RGB32);
        picture.fill(colour);
        return picture;
    }
    // What the control shows inside its picture.
    static QColor shown(ui::TImage *image) { return image->grab().toImage().pixelColor(5, 5); }
    int decodes = 0;
};

TEST_F(Image, DeferredPictureIsDecodedOnceWhenFirstDrawn)
{
    auto *page = new QWidget(form.get());
    page->hide();
    auto *image = new ui::TImage(page, QStringLiteral("AboutImg"));
    image->setGeometry(0, 0, 30, 20);
    image->setPictureSource(counted());
    form->repaint();
    EXPECT_EQ(decodes, 0);  // the page is not shown

    page->show();
    const QImage drawn = image->grab().toImage();
    EXPECT_EQ(decodes, 1);
    EXPECT_EQ(drawn.pixelColor(5, 5), QColor(Qt::red));
    image->repaint();
    EXPECT_EQ(image->Picture().size(), QSize(30, 20));
    EXPECT_EQ(decodes, 1);
}

TEST_F(Image, ReadingOrSizingDecodesAndSettingReplaces)
{
    auto *read = new ui::TImage(nullptr, QStringLiteral("Read"));
    read->setPictureSource(counted());
    EXPECT_EQ(read->Picture().size(), QSize(30, 20));
    EXPECT_EQ(decodes, 1);

    auto *sized = new ui::TImage(nullptr, QStringLiteral("Sized"));
    sized->setAutoSize(true);
    sized->setPictureSource(counted());
    EXPECT_EQ(sized->size(), QSize(30, 20));
    EXPECT_EQ(decodes, 2);

    auto *replaced = new ui::TImage(nullptr, QStringLiteral("Replaced"));
    replaced->setPictureSource(counted());
    QImage blue(4, 4, QImage::Format_RGB32);
    blue.fill(Qt::blue);
    replaced->setPicture(blue);
    EXPECT_EQ(replaced->Picture().size(), QSize(4, 4));
    EXPECT_EQ(decodes, 2);
    for (QWidget *w : {static_cast<QWidget *>(read), static_cast<QWidget *>(sized), static_cast<QWidget *>(replaced)})
        delete w;
}

TEST_F(Image, APictureOfASourceIsLetGoWhileHiddenAndMadeAgainWhenDrawn)
{
    auto *page = new QWidget(form.get());
    ui::TImage *image = countedImage(page, "AboutImg");
    page->show();
    image->grab();
    ASSERT_EQ(decodes, 1);

    // The page left: nothing is made while it is off the screen.
    page->hide();
    form->repaint();
    EXPECT_EQ(decodes, 1);
    // Shown again, the picture is made afresh, once.
    page->show();
    EXPECT_EQ(shown(image), QColor(Qt::red));
    image->repaint();
    EXPECT_EQ(decodes, 2);
    // Read while hidden, it is made for the reader.
    page->hide();
    EXPECT_EQ(image->Picture().size(), QSize(30, 20));
    EXPECT_EQ(decodes, 3);
}

TEST_F(Image, APictureDrawnOnOrSetIsKeptWhileHidden)
{
    auto *page = new QWidget(form.get());
    ui::TImage *drawnOn = countedImage(page, "Canvas");
    drawnOn->Canvas().fill(Qt::blue);
    ui::TImage *set = countedImage(page, "Set", 20);
    set->setPicture(filled(Qt::green));
    page->show();
    ASSERT_EQ(decodes, 1);

    page->hide();
    page->show();
    EXPECT_EQ(shown(drawnOn), QColor(Qt::blue));
    EXPECT_EQ(shown(set), QColor(Qt::green));
    EXPECT_EQ(decodes, 1);
}

TEST_F(Image, AFrameShowsInPlaceOfTheSourcesPictureUntilHidden)
{
    auto *page = new QWidget(form.get());
    ui::TImage *image = countedImage(page, "AboutImg");
    page->show();
    image->showFrame(filled(Qt::green));
    EXPECT_EQ(shown(image), QColor(Qt::green));
    EXPECT_EQ(decodes, 0);

    page->hide();
    page->show();
    EXPECT_EQ(shown(image), QColor(Qt::red));
    EXPECT_EQ(decodes, 1);
}

}  // namespace
