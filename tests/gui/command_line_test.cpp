#include "command_line.h"
#include "object_name.h"

#include <QTest>

using vellomar::gui::Switches;

using Args = std::vector<std::string>;
Q_DECLARE_METATYPE(Args)
Q_DECLARE_METATYPE(Switches)

class CommandLineTest : public QObject {
    Q_OBJECT

private slots:
    void readsSwitches_data() {
        QTest::addColumn<Args>("arguments");
        QTest::addColumn<Switches>("expected");
        QTest::newRow("none") << Args{} << Switches{};
        QTest::newRow("all four") << Args{"/iC:\\dxf\\house.dxf", "/oC:\\pov\\house.pov", "/lF", "/qT"}
                                  << Switches{"C:\\dxf\\house.dxf", "C:\\pov\\house.pov", "F", "T"};
        QTest::newRow("no blank before /l") << Args{"/iC:\\a.dxf/lF"} << Switches{"C:\\a.dx", "", "F", ""};
        QTest::newRow("upper case is no switch") << Args{"/Ihouse.dxf", "/OUT.pov"} << Switches{};
        QTest::newRow("switch alone takes the next argument")
            << Args{"/i", "/home/me/house.dxf", "/o", "/tmp/out/house.pov", "/q", "T"}
            << Switches{"/home/me/house.dxf", "/tmp/out/house.pov", "", "T"};
        QTest::newRow("slash and letter inside a value alone do not count")
            << Args{"/i", "/home/lib/a.dxf", "/lF"} << Switches{"/home/lib/a.dxf", "", "F", ""};
        QTest::newRow("absolute paths right after the letter")
            << Args{"/i/home/me/house.dxf", "/o/tmp/out/house.pov", "/lF", "/qT"}
            << Switches{"/home/me/house.dxf", "/tmp/out/house.pov", "F", "T"};
        QTest::newRow("slash and letter inside an absolute path do not count")
            << Args{"/i/home/lFoo/a.dxf", "/qT"} << Switches{"/home/lFoo/a.dxf", "", "", "T"};
        QTest::newRow("first of two counts") << Args{"/i", "a.dxf", "/i/b.dxf", "/ic.dxf"} << Switches{"a.dxf", "", "", ""};
        QTest::newRow("both forms mixed") << Args{"/ihouse.dxf", "/q", "T"} << Switches{"house.dxf", "", "", "T"};
        QTest::newRow("switch alone at the end has no value") << Args{"/ihouse.dxf", "/o"}
                                                              << Switches{"house.dxf", "", "", ""};
        QTest::newRow("blanks inside an argument stay") << Args{"/o", "my scenes/house.pov"}
                                                        << Switches{"", "my scenes/house.pov", "", ""};
    }
    void readsSwitches() {
        QFETCH(Args, arguments);
        QFETCH(Switches, expected);
        Switches switches = vellomar::gui::readSwitches(arguments);
        QCOMPARE(QString::fromStdString(switches.input), QString::fromStdString(expected.input));
        QCOMPARE(QString::fromStdString(switches.output), QString::fromStdString(expected.output));
        QCOMPARE(QString::fromStdString(switches.layers), QString::fromStdString(expected.layers));
        QCOMPARE(QString::fromStdString(switches.quit), QString::fromStdString(expected.quit));
    }

    void joinsArgumentsWithSingleBlanks() {
        QCOMPARE(vellomar::gui::joinArguments({"/ia.dxf", "", "/qT"}), std::string("/ia.dxf  /qT"));
    }

    void tellsPovRayIdentifiers_data() {
        QTest::addColumn<QString>("name");
        QTest::addColumn<bool>("valid");
        QTest::newRow("plain") << QString("house") << true;
        QTest::newRow("underscore and digits") << QString("_wall_2") << true;
        QTest::newRow("colour name of colors.inc") << QString("Red") << true;
        QTest::newRow("empty") << QString("") << false;
        QTest::newRow("leading digit") << QString("2house") << false;
        QTest::newRow("blank") << QString("my house") << false;
        QTest::newRow("hyphen") << QString("a-b") << false;
        QTest::newRow("non-ASCII letter") << QString::fromUtf8("d\xc3\xa9""faut") << false;
        QTest::newRow("object keyword") << QString("box") << false;
        QTest::newRow("colour keyword") << QString("red") << false;
        QTest::newRow("built-in vector") << QString("x") << false;
        QTest::newRow("directive") << QString("declare") << false;
        QTest::newRow("function") << QString("abs") << false;
    }
    void tellsPovRayIdentifiers() {
        QFETCH(QString, name);
        QFETCH(bool, valid);
        QCOMPARE(vellomar::gui::isValidPovIdentifier(name.toStdString()), valid);
    }
};

QTEST_APPLESS_MAIN(CommandLineTest)
#include "command_line_test.moc"
