// The switch reader of the window's command line (/i, /o, /l, /q).
#include "switches.h"

#include <QTest>

// Checks getSwitch row by row: the _data slot fills a table of command lines, letters and expected
// values, and the test slot of the same name runs once for each row.
class SwitchesTest : public QObject {
    Q_OBJECT

private slots:
    void valueEndsOneCharacterBeforeTheNextSlash_data() {
        QTest::addColumn<QString>("commandLine");
        QTest::addColumn<char>("letter");
        QTest::addColumn<QString>("value");
        QTest::newRow("last") << QString("/iC:\\a.dxf /lF") << 'l' << QString("F");
        QTest::newRow("first") << QString("/iC:\\a.dxf /lF") << 'i' << QString("C:\\a.dxf");
        QTest::newRow("absent") << QString("/iC:\\a.dxf /lF") << 'o' << QString("");
        // The character before the next slash is dropped even when it is not a blank, so the f of
        // .dxf goes.
        QTest::newRow("no blank before the next") << QString("/iC:\\a.dxf/lF") << 'i' << QString("C:\\a.dx");
        QTest::newRow("middle of four") << QString("/iC:\\dxf\\house.dxf /oC:\\pov\\house.pov /lF /qT") << 'o'
                                        << QString("C:\\pov\\house.pov");
        QTest::newRow("last of four") << QString("/iC:\\dxf\\house.dxf /oC:\\pov\\house.pov /lF /qT") << 'q'
                                      << QString("T");
        QTest::newRow("a blank after the letter belongs to the value") << QString("/i a.dxf") << 'i'
                                                                      << QString(" a.dxf");
        // With no later slash nothing is cut, so both blanks stay.
        QTest::newRow("so do trailing blanks") << QString("/qT  ") << 'q' << QString("T  ");
        QTest::newRow("letters are case-sensitive") << QString("/Ia.dxf") << 'i' << QString("");
        // The slash right after the letter does not end the value; the one after home does, and
        // takes the e with it.
        QTest::newRow("no slash after a value's first character") << QString("/i/home/a.dxf") << 'i'
                                                                  << QString("/hom");
        // An empty value and an absent switch give the same result, so a caller cannot tell them
        // apart.
        QTest::newRow("no value") << QString("/o") << 'o' << QString("");
    }
    void valueEndsOneCharacterBeforeTheNextSlash() {
        QFETCH(QString, commandLine);
        QFETCH(char, letter);
        QFETCH(QString, value);
        QCOMPARE(QString::fromStdString(vellomar::gui::getSwitch(commandLine.toStdString(), letter)), value);
    }
};

QTEST_APPLESS_MAIN(SwitchesTest)
#include "switches_test.moc"
