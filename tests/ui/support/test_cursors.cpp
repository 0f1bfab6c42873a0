// test_cursors.cpp: the action cursors are our pictures with their hot spots; other codes give the arrow.
#include "ui/app/cursors.h"

#include <QImage>
#include <QPixmap>
#include <QTest>

namespace {

// Checks the cursor for each action mode and the application icon by looking at their pixels.
// Modes 1 to 8 must give distinct 32 by 32 bitmap cursors, and other codes the plain arrow. The
// helper searches a small square around a hot spot for a nearly opaque pixel, passing over points
// outside the image, so a hot spot at the very edge can be tested too. Data functions supply the
// modes, and Qt Test runs the slot of the same name once per row.
bool OpaqueNear(const QImage& image, QPoint point, int radius)
{
    for (int y = point.y() - radius; y <= point.y() + radius; ++y)
        for (int x = point.x() - radius; x <= point.x() + radius; ++x)
            if (image.rect().contains(x, y) && qAlpha(image.pixel(x, y)) > 200)
                return true;
    return false;
}

} // namespace

class test_cursors : public QObject {
    Q_OBJECT

private slots:
    void codesOutsideTheModesGiveTheArrow_data()
    {
        QTest::addColumn<int>("mode");
        QTest::newRow("none") << 0;
        // 0 and 9 are the codes right next to the valid range 1 to 8, where an off-by-one would
        // show.
        QTest::newRow("after use-with") << 9;
        QTest::newRow("negative") << -1;
        QTest::newRow("huge") << 100000;
    }
    void codesOutsideTheModesGiveTheArrow()
    {
        QFETCH(int, mode);
        QCOMPARE(zolv::qt::ActionCursor(mode).shape(), Qt::ArrowCursor);
    }

    void eachModeHasAPictureThatPointsWhereItIsDrawn_data()
    {
        QTest::addColumn<int>("mode");
        const char* names[] = {"Examine", "Take/Drop", "Listen", "Talk", "Use", "Look in Direction", "Hint", "Use-with"};
        // Modes count from 1 and the array from 0, so mode 8 takes names[7], "Use-with".
        for (int mode = 1; mode <= 8; ++mode)
            QTest::newRow(names[mode - 1]) << mode;
    }
    void eachModeHasAPictureThatPointsWhereItIsDrawn()
    {
        QFETCH(int, mode);
        const QCursor cursor = zolv::qt::ActionCursor(mode);
        QCOMPARE(cursor.shape(), Qt::BitmapCursor);
        const QImage picture = cursor.pixmap().toImage().convertToFormat(QImage::Format_ARGB32);
        QCOMPARE(picture.size(), QSize(32, 32));
        QVERIFY2(picture.rect().contains(cursor.hotSpot()), "the hot spot lies on the picture");
        // Radius 1 searches the 3 by 3 pixels around the hot spot, which allows it to sit one
        // pixel beside the drawing.
        QVERIFY2(OpaqueNear(picture, cursor.hotSpot(), 1), "the hot spot is on the drawing, not on the background");

        // A dark outline and a light fill keep the cursor visible on any background.
        int transparent = 0, dark = 0, light = 0;
        for (int y = 0; y < picture.height(); ++y)
            for (int x = 0; x < picture.width(); ++x) {
                const QRgb p = picture.pixel(x, y);
                // Half-transparent pixels and middle grays fall into none of the three groups, so
                // smoothed edges do not count as outline or fill.
                if (qAlpha(p) < 20)
                    ++transparent;
                else if (qAlpha(p) > 200 && qGray(p) < 60)
                    ++dark;
                else if (qAlpha(p) > 200 && qGray(p) > 180)
                    ++light;
            }
        QVERIFY2(transparent > 200, "the background is transparent");
        QVERIFY2(dark > 40, "the drawing has a dark outline");
        QVERIFY2(light > 40, "the drawing has a light fill");
    }

    void theEightPicturesDiffer()
    {
        // Starting b at a + 1 compares each pair once, 28 pairs in all.
        for (int a = 1; a <= 8; ++a)
            for (int b = a + 1; b <= 8; ++b)
                QVERIFY2(zolv::qt::ActionCursor(a).pixmap().toImage() != zolv::qt::ActionCursor(b).pixmap().toImage(),
                         qPrintable(QStringLiteral("modes %1 and %2").arg(a).arg(b)));
    }

    void theIconComesInTheUsualSizes()
    {
        const QIcon icon = zolv::qt::ApplicationIcon();
        QVERIFY(!icon.isNull());
        for (const int size : {16, 32, 48, 64, 128, 256}) {
            QVERIFY2(icon.availableSizes().contains(QSize(size, size)), qPrintable(QString::number(size)));
            QCOMPARE(icon.pixmap(size, size).size(), QSize(size, size));
        }
    }
};

QTEST_MAIN(test_cursors)
#include "test_cursors.moc"
