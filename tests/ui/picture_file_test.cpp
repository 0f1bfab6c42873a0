// picture_file_test.cpp: level pictures written as PNG files read back as the same pixels.
#include "tests/support/temp_dir.h"
#include "ui/canvas/picture_file.h"

#include <gtest/gtest.h>

namespace zolv::test {
namespace {

// Gives exactly the asked number of colours for the counts used here. At (2, 1) with 7 colours,
// (14 + 3) % 7 = 3, so the pixel is 0x030609. The multiplier is odd, so steps stay distinct even
// where large products run into the alpha byte, which is already full.
QImage Striped(int colours)
{
    QImage picture(70, 40, QImage::Format_RGB32);
    for (int y = 0; y < picture.height(); ++y)
        for (int x = 0; x < picture.width(); ++x)
            picture.setPixel(x, y, 0xFF000000u | static_cast<QRgb>(((x * 7 + y * 3) % colours) * 0x010203));
    return picture;
}

TEST(PictureFileTest, APictureOfFewColoursIsWrittenWithItsOwnPaletteAndReadsBackTheSame)
{
    TempDir dir;
    const QString file = QString::fromStdString((dir / "few.png").string());
    const QImage picture = Striped(7);
    ASSERT_TRUE(WritePicturePng(picture, file));
    const QImage back(file);
    // Reading back as Indexed8 shows that the file itself holds a palette.
    EXPECT_EQ(back.format(), QImage::Format_Indexed8);
    EXPECT_EQ(back.colorCount(), 7);
    EXPECT_EQ(back.convertToFormat(QImage::Format_RGB32), picture);
}

TEST(PictureFileTest, APictureOfManyColoursIsWrittenAsItIs)
{
    TempDir dir;
    const QString file = QString::fromStdString((dir / "many.png").string());
    const QImage picture = Striped(300);
    // An 8-bit index reaches 256 entries: 256 colours still fit, 300 give a null image.
    EXPECT_TRUE(WithExactPalette(picture).isNull());
    EXPECT_FALSE(WithExactPalette(Striped(256)).isNull());
    ASSERT_TRUE(WritePicturePng(picture, file));
    EXPECT_EQ(QImage(file).convertToFormat(QImage::Format_RGB32), picture);
}

TEST(PictureFileTest, APictureThatCannotBeWrittenSaysSo)
{
    TempDir dir;
    // The missing folder is not created.
    EXPECT_FALSE(WritePicturePng(Striped(3), QString::fromStdString((dir / "no such folder" / "x.png").string())));
    EXPECT_FALSE(WritePicturePng(QImage(), QString::fromStdString((dir / "empty.png").string())));
}

} // namespace
} // namespace zolv::test
