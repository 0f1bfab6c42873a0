// test_command_line.cpp: zolv [--dir PROGRAM_DIR] [FILE].
#include "ui/app/command_line.h"

#include <QTest>

using namespace zolv::qt;

// Runs ParseCommandLine over a table of argument lists, with "/home/p" as the directory that
// relative paths start from. Qt Test pairs the test with its data function by name and runs it
// once for each row.
class TestCommandLine : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void parses_data();
    void parses();
};

void TestCommandLine::parses_data()
{
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<bool>("valid");
    QTest::addColumn<QString>("dir");
    QTest::addColumn<QString>("file");
    QTest::newRow("nothing") << QStringList{} << true << "/home/p" << "";
    QTest::newRow("a directory") << QStringList{"--dir", "/games/run"} << true << "/games/run" << "";
    // A relative path is joined to the base, so "run" gives "/home/p/run", while "/games/run"
    // above stays as it is.
    QTest::newRow("a relative directory") << QStringList{"--dir", "run"} << true << "/home/p/run" << "";
    QTest::newRow("directory with =") << QStringList{"--dir=/g"} << true << "/g" << "";
    QTest::newRow("a position") << QStringList{"saved.zvg"} << true << "/home/p" << "/home/p/saved.zvg";
    QTest::newRow("both") << QStringList{"--dir", "/g", "/m/CAVE.ZLV"} << true << "/g" << "/m/CAVE.ZLV";
    QTest::newRow("file first") << QStringList{"/m/CAVE.ZLV", "--dir", "/g"} << true << "/g" << "/m/CAVE.ZLV";
    // In the rows that are not valid, the last two columns are fillers: the test ends before it
    // compares them.
    QTest::newRow("--dir without a value") << QStringList{"--dir"} << false << "" << "";
    QTest::newRow("empty directory") << QStringList{"--dir="} << false << "" << "";
    QTest::newRow("two files") << QStringList{"a.zvg", "b.zvg"} << false << "" << "";
    QTest::newRow("unknown option") << QStringList{"--fullscreen"} << false << "" << "";
}

void TestCommandLine::parses()
{
    QFETCH(QStringList, arguments);
    QFETCH(bool, valid);
    QFETCH(QString, dir);
    QFETCH(QString, file);
    const auto parsed = ParseCommandLine(arguments, "/home/p");
    QCOMPARE(parsed.has_value(), valid);
    if (!parsed)
        return;
    QCOMPARE(QString::fromStdString(parsed->programDir.string()), dir);
    // A missing file is turned into an empty string, which is how the table writes "no file".
    QCOMPARE(QString::fromStdString(parsed->file ? parsed->file->string() : std::string()), file);
}

QTEST_MAIN(TestCommandLine)
#include "test_command_line.moc"
