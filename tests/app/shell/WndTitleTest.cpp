#include "app/core/AppCoreFixture.h"

#include "app/shell/WndTitle.h"
#include "support/Pictures.h"

#include <QImage>
#include <QPainter>

namespace {

using namespace appcoretest;

class WndTitleTest : public AppCoreFixture {
protected:
    QImage Paint(WndTitle& title, int width, int height)
    {
        title.resize(width, height);
        QImage image(width, height, QImage::Format_RGB32);
        image.fill(Qt::magenta);
        QPainter painter(&image);
        title.Draw(painter);
        return image;
    }

    // The bounding box of the pixels of the colour family: the blue title (blue well above red
    // and green) or the green banner.
    static QRect Box(const QImage& image, bool blue, int fromY = 0)
    {
        QRect box;
        for (int y = fromY; y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x) {
                const QColor c = image.pixelColor(x, y);
                const bool hit = blue ? (c.blue() > 120 && c.blue() > c.red() + 80 && c.blue() > c.green() + 80)
                                      : (c.green() > 120 && c.green() > c.red() + 80 && c.green() > c.blue() + 80);
                if (hit)
                    box |= QRect(x, y, 1, 1);
            }
        return box;
    }
};

// Without a picture: pale cyan at the top and bottom edges, black in the middle, the product name
// in blue centred on it; the banner only in debug mode, in the bottom third.
TEST_F(WndTitleTest, TheProductNameOnTheGradient)
{
    WndTitle title;
    ASSERT_TRUE(title.Create(nullptr));
    ASSERT_TRUE(title.picture.isNull());
    const QImage plain = Paint(title, 600, 400);
    KeepPictureForReview(plain, QStringLiteral("title.png"));
    for (const int y : {0, 399}) {
        const QColor edge = plain.pixelColor(5, y);
        EXPECT_GE(edge.red(), 0xD0) << y;
        EXPECT_GE(edge.green(), 0xF8) << y;
        EXPECT_GE(edge.blue(), 0xF8) << y;
    }
    EXPECT_LE(plain.pixelColor(5, 199).lightness(), 10);
    EXPECT_LE(plain.pixelColor(5, 201).lightness(), 10);
    const QRect name = Box(plain, true);
    ASSERT_FALSE(name.isEmpty());
    EXPECT_NEAR(name.center().x(), 300, 4);
    EXPECT_NEAR(name.center().y(), 200, 4);
    EXPECT_GT(name.width(), 100);
    EXPECT_TRUE(Box(plain, false).isEmpty());

    model->debugMode = 1;
    const QImage debug = Paint(title, 600, 400);
    KeepPictureForReview(debug, QStringLiteral("title-debug.png"));
    const QRect banner = Box(debug, false);
    ASSERT_FALSE(banner.isEmpty());
    EXPECT_GE(banner.top(), 267);
    EXPECT_NEAR(banner.center().x(), 300, 10);  // "。" inks only its left half
    EXPECT_NEAR(banner.center().y(), (267 + 400) / 2, 4);
    EXPECT_EQ(Box(debug, true), name);
}

// With a picture: white, the picture unscaled at the top-left corner, clipped; nothing else.
TEST_F(WndTitleTest, APictureOnWhite)
{
    model->debugMode = 1;
    WndTitle title;
    title.picture = QImage(300, 50, QImage::Format_RGB32);
    title.picture.fill(QColor(10, 20, 200));
    const QImage image = Paint(title, 200, 100);
    EXPECT_EQ(image.pixelColor(0, 0), QColor(10, 20, 200));
    EXPECT_EQ(image.pixelColor(199, 49), QColor(10, 20, 200));
    EXPECT_EQ(image.pixelColor(0, 50), QColor(Qt::white));
    EXPECT_EQ(image.pixelColor(199, 99), QColor(Qt::white));
    EXPECT_TRUE(Box(image, false).isEmpty());
}

}  // namespace
