// A picture decoded when it is first needed: not while its control is hidden, once when it is
// drawn or read, and not at all when a picture is set in its place first.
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

}  // namespace
