// test_fonts.cpp: display-group looks become readable Qt fonts and colours, whatever a game stores.
#include "ui/app/fonts.h"

#include <QApplication>
#include <QFontDatabase>
#include <QFontInfo>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QTest>

#include <climits>

// Checks how a game's stored look, an Appearance, turns into a Qt font, palette colours and a
// painted widget. Most tests are tables: a data function lists stored values with the expected
// result, and the slot of the same name runs once per row. Colour tests use a palette whose roles
// differ, so the result shows which role was taken. The last tests apply whole looks to real
// widgets and read back their fonts, palettes or pixels. This macro lets a palette role be a table
// column and has to stand outside any namespace.
Q_DECLARE_METATYPE(QPalette::ColorRole)

namespace {

// Sets the face and size alone; the other fields keep the defaults of Appearance, so a test
// changes just what it is about.
zolv::Appearance Looks(const std::string& face, int size = 8)
{
    zolv::Appearance looks;
    looks.fontName = face;
    looks.size = size;
    return looks;
}

// A palette whose roles are all different, so a test can tell which one was used.
QPalette DistinctPalette()
{
    QPalette palette;
    palette.setColor(QPalette::Base, QColor(1, 2, 3));
    palette.setColor(QPalette::Text, QColor(4, 5, 6));
    palette.setColor(QPalette::Button, QColor(7, 8, 9));
    palette.setColor(QPalette::Window, QColor(10, 11, 12));
    palette.setColor(QPalette::WindowText, QColor(13, 14, 15));
    palette.setColor(QPalette::Highlight, QColor(16, 17, 18));
    return palette;
}

int CountOf(const QImage& image, QColor colour)
{
    int count = 0;
    // Counts exact matches, so smoothed letter edges, which blend text and background, are left
    // out.
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            count += QColor(image.pixel(x, y)) == colour ? 1 : 0;
    return count;
}

} // namespace

class test_fonts : public QObject {
    Q_OBJECT

private slots:
    void facesGamesNameResolveToInstalledTwins_data()
    {
        QTest::addColumn<QString>("face");
        QTest::addColumn<QString>("family");
        QTest::newRow("MS Sans Serif") << "MS Sans Serif" << "Liberation Sans";
        // Surrounding spaces and letter case must not keep a stored face from being recognised.
        QTest::newRow("another case and spaces") << "  ms sans SERIF " << "Liberation Sans";
        QTest::newRow("MS Shell Dlg") << "MS Shell Dlg" << "Liberation Sans";
        QTest::newRow("System") << "System" << "Liberation Sans";
        QTest::newRow("Arial") << "Arial" << "Liberation Sans";
        QTest::newRow("Helvetica") << "Helvetica" << "Liberation Sans";
        QTest::newRow("Times New Roman") << "Times New Roman" << "Liberation Serif";
        QTest::newRow("Courier New") << "Courier New" << "Liberation Mono";
        QTest::newRow("an installed face keeps its name") << "Liberation Serif" << "Liberation Serif";
    }
    void facesGamesNameResolveToInstalledTwins()
    {
        QFETCH(QString, face);
        QFETCH(QString, family);
        // Without the font package the expected family cannot be matched, so the row is skipped
        // instead of failing.
        if (!QFontDatabase::families().contains(family))
            QSKIP("fonts-liberation is not installed");
        const QFont font = zolv::qt::FontOf(Looks(face.toStdString()));
        // The first check is on the family the font asks for, the second on the family the system
        // really picked for it.
        QCOMPARE(font.family(), family);
        QCOMPARE(QFontInfo(font).family(), family);
    }

    void unknownFacesGiveTheApplicationsFont_data()
    {
        QTest::addColumn<QString>("face");
        QTest::newRow("unknown") << "Zapf Chancery Extra Condensed 1997";
        // An empty name, unprintable characters and 10,000 letters must all end at the
        // application's font, just like an ordinary unknown name.
        QTest::newRow("empty") << "";
        QTest::newRow("control characters") << "\x01\x02\x7f";
        QTest::newRow("very long") << QString(10000, QLatin1Char('W'));
    }
    void unknownFacesGiveTheApplicationsFont()
    {
        QFETCH(QString, face);
        const QFont font = zolv::qt::FontOf(Looks(face.toStdString()));
        QCOMPARE(font.family(), QApplication::font().family());
        QCOMPARE(QFontInfo(font).family(), QFontInfo(QApplication::font()).family());
    }

    void sizesOutOfReasonGiveAReadableSize_data()
    {
        QTest::addColumn<int>("stored");
        QTest::addColumn<int>("points");
        QTest::newRow("the usual 8") << 8 << 8;
        QTest::newRow("12") << 12 << 12;
        // Zero and negative sizes give 8, so -11 is not taken as 11. Positive sizes are held
        // between 6 and 72: 2 becomes 6 and 5000 becomes 72.
        QTest::newRow("zero is the default") << 0 << 8;
        QTest::newRow("negative is the default") << -11 << 8;
        QTest::newRow("smallest") << INT_MIN << 8;
        QTest::newRow("too small to read") << 2 << 6;
        QTest::newRow("5,000") << 5000 << 72;
        QTest::newRow("largest") << INT_MAX << 72;
    }
    void sizesOutOfReasonGiveAReadableSize()
    {
        QFETCH(int, stored);
        QFETCH(int, points);
        QCOMPARE(zolv::qt::FontOf(Looks("MS Sans Serif", stored)).pointSize(), points);
    }

    void styleLettersBecomeFontStyles()
    {
        zolv::Appearance looks = Looks("Arial");
        looks.bold = true;
        looks.strikeOut = true;
        QFont font = zolv::qt::FontOf(looks);
        QVERIFY(font.bold() && font.strikeOut());
        QVERIFY(!font.italic() && !font.underline());
        // Starts from a fresh look, so bold and strike-out from the first half do not carry over.
        // Between them the halves see each style both on and off.
        looks = Looks("Arial");
        looks.italic = true;
        looks.underline = true;
        font = zolv::qt::FontOf(looks);
        QVERIFY(!font.bold() && !font.strikeOut());
        QVERIFY(font.italic() && font.underline());
    }

    void storedColoursKeepRedInTheLowByte_data()
    {
        QTest::addColumn<int>("stored");
        QTest::addColumn<QColor>("colour");
        QTest::newRow("maroon") << 128 << QColor(128, 0, 0);
        // 8388608 is 0x800000: the third byte holds blue, here 128, and the red and green bytes
        // are zero.
        QTest::newRow("navy") << 8388608 << QColor(0, 0, 128);
        QTest::newRow("black") << 0 << QColor(0, 0, 0);
        QTest::newRow("white") << 0xFFFFFF << QColor(255, 255, 255);
        QTest::newRow("mixed") << 0x123456 << QColor(0x56, 0x34, 0x12);
    }
    void storedColoursKeepRedInTheLowByte()
    {
        QFETCH(int, stored);
        QFETCH(QColor, colour);
        // The fallback is the palette's text colour (4, 5, 6), which no row expects, so falling
        // back by mistake would fail the row.
        QCOMPARE(zolv::qt::ColourOf(zolv::Colour::Rgb(stored), DistinctPalette(), QPalette::Text), colour);
    }

    void otherColoursComeFromThePalette_data()
    {
        QTest::addColumn<int>("system");
        QTest::addColumn<int>("stored");
        QTest::addColumn<QPalette::ColorRole>("fallback");
        QTest::addColumn<QPalette::ColorRole>("used");
        // None means that the stored number decides. The first three rows name a system colour
        // instead, and there the stored 0 must not come out as black.
        const int none = static_cast<int>(zolv::SystemColour::None);
        QTest::newRow("window") << static_cast<int>(zolv::SystemColour::Window) << 0 << QPalette::Text << QPalette::Base;
        QTest::newRow("window text") << static_cast<int>(zolv::SystemColour::WindowText) << 0 << QPalette::Base
                                     << QPalette::Text;
        QTest::newRow("button face") << static_cast<int>(zolv::SystemColour::ButtonFace) << 0 << QPalette::Text
                                     << QPalette::Button;
        // 0x1000000 is the first value that no longer fits in 24 bits, so it is no RGB colour and
        // the fallback role is used.
        QTest::newRow("bit 24 set") << none << 0x1000000 << QPalette::Text << QPalette::Text;
        QTest::newRow("high bits") << none << 0x7F123456 << QPalette::Base << QPalette::Base;
        // As 32 bits this is 0xFFFFFFFF. Its top byte is the same as in the system colour rows
        // below, but the rest is no known index, so the fallback applies.
        QTest::newRow("minus one") << none << -1 << QPalette::Text << QPalette::Text;
        QTest::newRow("most negative") << none << INT_MIN << QPalette::Base << QPalette::Base;
        // A top byte of 0xFF marks a system colour and the low bits hold its index: 5 gives Base,
        // 0x0F Button and 0x0D Highlight. The fallback is Text in these rows, so a missed index
        // would be noticed.
        QTest::newRow("the other desktop's window colour") << none << static_cast<int>(0xFF000005u) << QPalette::Text
                                                           << QPalette::Base;
        QTest::newRow("the other desktop's button face") << none << static_cast<int>(0xFF00000Fu) << QPalette::Text
                                                         << QPalette::Button;
        QTest::newRow("the other desktop's highlight") << none << static_cast<int>(0xFF00000Du) << QPalette::Text
                                                       << QPalette::Highlight;
        QTest::newRow("an unknown system index") << none << static_cast<int>(0xFF0000EEu) << QPalette::Text
                                                 << QPalette::Text;
    }
    void otherColoursComeFromThePalette()
    {
        QFETCH(int, system);
        QFETCH(int, stored);
        QFETCH(QPalette::ColorRole, fallback);
        QFETCH(QPalette::ColorRole, used);
        // The enum travels through the table as an int and is turned back here.
        const zolv::Colour colour{static_cast<zolv::SystemColour>(system), stored};
        const QPalette palette = DistinctPalette();
        QCOMPARE(zolv::qt::ColourOf(colour, palette, fallback), palette.color(used));
    }

    void aListIsPaintedInTheGroupsColours()
    {
        QListWidget list;
        list.resize(200, 120);
        list.addItem(QStringLiteral("WWWWWWWW"));
        zolv::Appearance looks = Looks("Arial", 14);
        looks.bold = true;
        looks.fontColour = zolv::Colour::Rgb(0x0000FF); // red
        looks.background = zolv::Colour::Rgb(0x00FFFF); // yellow
        zolv::qt::ApplyAppearance(list, looks);
        QCOMPARE(list.font().pointSize(), 14);
        // grab() renders the widget into a pixmap without showing it on a screen.
        const QImage picture = list.grab().toImage();
        // The letters and the frame take some of the area, so more than half is asked for, not all
        // of it.
        QVERIFY2(CountOf(picture, QColor(255, 255, 0)) > picture.width() * picture.height() / 2,
                 "the background is yellow");
        // Large bold letters have solid strokes, which leaves enough pure red pixels beside the
        // blended edges.
        QVERIFY2(CountOf(picture, QColor(255, 0, 0)) > 20, "the text is red");
    }

    void reapplyingTheDefaultsUndoesAGamesColours()
    {
        QPlainTextEdit memo;
        memo.resize(200, 120);
        zolv::Appearance strange;
        strange.fontColour = zolv::Colour::Rgb(0x00FF00);
        strange.background = zolv::Colour::Rgb(0x000000);
        zolv::qt::ApplyAppearance(memo, strange);
        // Proves that the strange look took effect; otherwise the checks after the reset would
        // pass without anything having been undone.
        QCOMPARE(memo.palette().color(QPalette::Base), QColor(0, 0, 0));
        // A default look must put the application's own colours back, not merely leave the palette
        // as the previous look made it.
        zolv::qt::ApplyAppearance(memo, zolv::Appearance{});
        QCOMPARE(memo.palette().color(QPalette::Base), QApplication::palette().color(QPalette::Base));
        QCOMPARE(memo.palette().color(QPalette::Text), QApplication::palette().color(QPalette::Text));
    }

    void absurdLooksNeverBreakAWidget()
    {
        QPlainTextEdit memo;
        memo.setPlainText(QStringLiteral("Still readable."));
        zolv::Appearance looks;
        // The explicit length keeps all three bytes. Without it the string would end at the
        // leading zero byte and be empty. The other two bytes are not valid UTF-8.
        looks.fontName = std::string("\0\xff\xfe", 3);
        looks.size = INT_MIN;
        // INT_MAX is 0x7FFFFFFF and INT_MIN 0x80000000. Both have bits above the 24 of a colour,
        // so text and background must come from the palette.
        looks.fontColour = zolv::Colour::Rgb(INT_MAX);
        looks.background = zolv::Colour::Rgb(INT_MIN);
        looks.charset = -77;
        zolv::qt::ApplyAppearance(memo, looks);
        QCOMPARE(memo.font().pointSize(), 8);
        QCOMPARE(memo.palette().color(QPalette::Text), QApplication::palette().color(QPalette::Text));
        QCOMPARE(memo.palette().color(QPalette::Base), QApplication::palette().color(QPalette::Base));
        // Painting has to work as well, since an odd font could be accepted and fail only when
        // used.
        QVERIFY(!memo.grab().isNull());
    }
};

QTEST_MAIN(test_fonts)
#include "test_fonts.moc"
