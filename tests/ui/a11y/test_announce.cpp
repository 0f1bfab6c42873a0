// test_announce.cpp: a turn's narration reaches assistive technology once, as just the new text.
#include "ui/app/accessibility.h"

#include <QAccessible>
#include <QLabel>
#include <QPlainTextEdit>
#include <QTest>
#include <QTextEdit>

namespace {

// Holds one text event as plain values. The handler copies them out because the event belongs to
// whoever sent it and need not outlive the call.
struct Report {
    QObject* object = nullptr;
    int position = -1;
    QString text;
};

// The update handler is a bare function pointer with no context argument, so a function-local
// static is how it and the tests share one list. QTest runs init() before every test function and
// data row, which empties it.
QList<Report>& Reports()
{
    static QList<Report> reports;
    return reports;
}

// Both event kinds carry inserted text: an addition can arrive as TextInserted, a replacement as
// TextUpdated. Other kinds are dropped.
void Record(QAccessibleEvent* event)
{
    if (event->type() == QAccessible::TextInserted) {
        const auto* insert = static_cast<QAccessibleTextInsertEvent*>(event);
        Reports().append({event->object(), insert->changePosition(), insert->textInserted()});
    } else if (event->type() == QAccessible::TextUpdated) {
        const auto* update = static_cast<QAccessibleTextUpdateEvent*>(event);
        Reports().append({event->object(), update->changePosition(), update->textInserted()});
    }
}

// Text documents may separate paragraphs with U+2029 where the expected string has a newline, and
// an append can report the break before the new text. Mapping the one and trimming the other makes
// the two comparable.
QString Plain(QString text)
{
    return text.replace(QChar::ParagraphSeparator, QLatin1Char('\n')).trimmed();
}

} // namespace

class test_announce : public QObject {
    Q_OBJECT

private slots:
    void initTestCase()
    {
        // The platform's bridge is switched on once it has reached the accessibility bus.
        QTRY_VERIFY_WITH_TIMEOUT(QAccessible::isActive(), 10000);
        QAccessible::installUpdateHandler(Record);
    }
    void init() { Reports().clear(); }

    void theNewNarrationIsReportedOnceAndAlone_data()
    {
        QTest::addColumn<QString>("how");
        QTest::newRow("replacing the last turn's narration") << "set";
        QTest::newRow("appending to the memo") << "append";
        QTest::newRow("appending to a rich memo") << "rich";
    }
    void theNewNarrationIsReportedOnceAndAlone()
    {
        QFETCH(QString, how);
        const QString before = QStringLiteral("The station buildings are up the shingle path to the north.");
        const QString turn = QStringLiteral("Grey water, grey fog.\nThe line where one becomes the other.");
        QPlainTextEdit plain;
        QTextEdit rich;
        QWidget* memo = how == QLatin1String("rich") ? static_cast<QWidget*>(&rich) : &plain;
        memo->show();
        QVERIFY(QTest::qWaitForWindowExposed(memo));
        plain.setPlainText(before);
        rich.setPlainText(before);
        // Filling the widgets may raise events of its own; only those of the change below should
        // count.
        Reports().clear();

        int position = 0;
        if (how == QLatin1String("set")) {
            plain.setPlainText(turn);
        } else if (how == QLatin1String("append")) {
            // Taken before the append, so it is the old length: the place where the paragraph
            // break goes in, just ahead of the new text.
            position = plain.toPlainText().size();
            plain.appendPlainText(turn);
        } else {
            position = rich.toPlainText().size();
            rich.append(turn);
        }
        zolv::qt::AnnounceAppendedText(*memo, position, turn);

        // Reports with nothing but white space, such as a pure removal, are left out. One
        // remaining report then means that the widget and the announcement did not both speak.
        QList<Report> spoken;
        for (const Report& report : Reports())
            if (report.object == memo && !Plain(report.text).isEmpty())
                spoken.append(report);
        QCOMPARE(spoken.size(), 1);
        QCOMPARE(Plain(spoken.front().text), turn);
        QVERIFY(!spoken.front().text.contains(QStringLiteral("shingle path")));
    }

    void aWidgetThatDoesNotReportItselfIsReportedForIt()
    {
        QLabel label(QStringLiteral("Score: 10 out of 100"));
        label.show();
        QVERIFY(QTest::qWaitForWindowExposed(&label));
        Reports().clear();
        // "Score: " is 7 characters long, so position 7 is where "10 out of 100" begins.
        zolv::qt::AnnounceAppendedText(label, 7, QStringLiteral("10 out of 100"));
        QCOMPARE(Reports().size(), 1);
        QCOMPARE(Reports().front().object, &label);
        QCOMPARE(Reports().front().position, 7);
        QCOMPARE(Reports().front().text, QStringLiteral("10 out of 100"));
    }

    void nothingIsReportedForNoText()
    {
        QLabel label;
        zolv::qt::AnnounceAppendedText(label, 0, QString());
        QVERIFY(Reports().isEmpty());
    }
};

QTEST_MAIN(test_announce)
#include "test_announce.moc"
