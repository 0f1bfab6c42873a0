// test_cursors.cpp: the action cursors are our pictures with their hot spots; other codes give the arrow.
#include "ui/app/cursors.h"

#include <QApplication>
#include <QTest>

class test_cursors : public QObject {
    Q_OBJECT

private slots:
    void codesOutsideTheModesGiveTheArrow_data()
    {
        QTest::addColumn<int>("mode");
        QTest::newRow("none") << 0;
        QTest::newRow("after use-with") << 9;
        QTest::newRow("negative") << -1;
        QTest::newRow("huge") << 100000;
    }
    void codesOutsideTheModesGiveTheArrow()
    {
        QFETCH(int, mode);
        QCOMPARE(zolv::qt::ActionCursor(mode).shape(), Qt::ArrowCursor);
    }
};

QTEST_MAIN(test_cursors)
#include "test_cursors.moc"
