// A deferred picture is made once, when first read, for every copy of it.
#include "base/deferred_picture.h"

#include <gtest/gtest.h>

#include <stdexcept>

namespace {

QImage filled(int width, QColor colour)
{
    QImage picture(width, 4, QImage::Format_RGB32);
    picture.fill(colour);
    return picture;
}

}  // namespace

TEST(DeferredPicture, IsMadeOnceWhenFirstReadAndSharedByItsCopies)
{
    int made = 0;
    const base::DeferredPicture picture([&made] {
        ++made;
        return filled(8, Qt::red);
    });
    const base::DeferredPicture copy = picture;
    EXPECT_FALSE(picture.isEmpty());
    EXPECT_FALSE(picture.isMade());
    EXPECT_EQ(made, 0);
    EXPECT_EQ(copy.image(), filled(8, Qt::red));
    EXPECT_TRUE(picture.isMade());
    const QImage &again = picture;
    EXPECT_EQ(again, filled(8, Qt::red));
    EXPECT_EQ(made, 1);
}

TEST(DeferredPicture, AnAssignedPictureReplacesOnlyItsHolder)
{
    int made = 0;
    base::DeferredPicture picture([&made] {
        ++made;
        return filled(8, Qt::red);
    });
    const base::DeferredPicture before = picture;
    picture = filled(3, Qt::blue);
    EXPECT_EQ(picture.image(), filled(3, Qt::blue));
    EXPECT_EQ(made, 0);
    EXPECT_EQ(before.image(), filled(8, Qt::red));
    EXPECT_EQ(made, 1);
}

TEST(DeferredPicture, EmptyHoldersTellSoWithoutMakingAnything)
{
    EXPECT_TRUE(base::DeferredPicture().isEmpty());
    EXPECT_TRUE(base::DeferredPicture().image().isNull());
    EXPECT_TRUE(base::DeferredPicture(QImage()).isEmpty());
    EXPECT_FALSE(base::DeferredPicture(filled(2, Qt::green)).isEmpty());
}

// A maker that fails (a file damaged since it was tested) fails its reader, and is asked again
// at the next read rather than leaving an empty picture behind.
TEST(DeferredPicture, AFailedMakingIsTriedAgain)
{
    int tries = 0;
    const base::DeferredPicture picture([&tries]() -> QImage {
        if (++tries == 1)
            throw std::runtime_error("unreadable");
        return filled(5, Qt::white);
    });
    EXPECT_THROW(picture.image(), std::runtime_error);
    EXPECT_FALSE(picture.isMade());
    EXPECT_EQ(picture.image(), filled(5, Qt::white));
    EXPECT_EQ(tries, 2);
}

// Let go of, a picture that can be made again goes for every copy and is made again when next
// read; one that cannot (assigned, or made by a one-off maker) stays.
TEST(DeferredPicture, ARemakeablePictureLetGoIsMadeAgainWhenNextRead)
{
    int remade = 0;
    const base::DeferredPicture picture = base::DeferredPicture::Remakeable(filled(8, Qt::red), [&remade] {
        ++remade;
        return filled(8, Qt::red);
    });
    const base::DeferredPicture copy = picture;
    EXPECT_TRUE(picture.isMade());
    picture.letGo();
    EXPECT_FALSE(copy.isMade());
    EXPECT_EQ(remade, 0);
    EXPECT_EQ(copy.image(), filled(8, Qt::red));
    EXPECT_EQ(picture.image(), filled(8, Qt::red));
    EXPECT_EQ(remade, 1);
    copy.letGo();
    copy.letGo();
    EXPECT_EQ(picture.image(), filled(8, Qt::red));
    EXPECT_EQ(remade, 2);

    const base::DeferredPicture assigned(filled(3, Qt::blue));
    assigned.letGo();
    EXPECT_TRUE(assigned.isMade());
    EXPECT_EQ(assigned.image(), filled(3, Qt::blue));
    int made = 0;
    const base::DeferredPicture deferred([&made] {
        ++made;
        return filled(5, Qt::green);
    });
    EXPECT_EQ(deferred.image(), filled(5, Qt::green));
    deferred.letGo();
    EXPECT_TRUE(deferred.isMade());
    EXPECT_EQ(deferred.image(), filled(5, Qt::green));
    EXPECT_EQ(made, 1);
}
