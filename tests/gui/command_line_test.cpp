/*
 * Checks how the window's command line becomes switch values, a drawing path or a refusal, and how
 * a scene name becomes a proposed object name. Most tests are tables: a _data() slot fills the
 * rows and the slot of the same name runs once for each of them. The arguments are read with the
 * switches /i, /o, /l and /q, whose values may follow the letter directly or come as the next
 * argument. Strings are compared as QString so that a failure prints both texts.
 */
#include "command_line.h"
#include "object_name.h"

#include "run/object_name.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

using vellomar::gui::Switches;

using Args = std::vector<std::string>;
// The four switch values a case expects.
struct Values {
    // The rows fill these by position, so their order matters; a value that is left out stays
    // empty, which means that the switch was not given.
    std::string input, output, layers, quit;
};
// QTest keeps the cells of a row in QVariants, which can hold these two types only once they are
// declared as metatypes.
Q_DECLARE_METATYPE(Args)
Q_DECLARE_METATYPE(Values)

class CommandLineTest : public QObject {
    Q_OBJECT

private slots:
    void readsSwitches_data() {
        QTest::addColumn<Args>("arguments");
        QTest::addColumn<Values>("expected");
        QTest::newRow("none") << Args{} << Values{};
        QTest::newRow("all four") << Args{"/iC:\\dxf\\house.dxf", "/oC:\\pov\\house.pov", "/lF", "/qT"}
                                  << Values{"C:\\dxf\\house.dxf", "C:\\pov\\house.pov", "F", "T"};
        // The slash of /lF ends the value of /i, and the character before it goes as well, as if
        // it were the blank between two switches: "C:\a.dxf" becomes "C:\a.dx".
        QTest::newRow("no blank before /l") << Args{"/iC:\\a.dxf/lF"} << Values{"C:\\a.dx", "", "F", ""};
        // "/OUT.pov" is the switch /O with the value "UT.pov", since letters count in either case.
        QTest::newRow("upper-case letters") << Args{"/Ihouse.dxf", "/OUT.pov", "/LF", "/QT"}
                                            << Values{"house.dxf", "UT.pov", "F", "T"};
        QTest::newRow("upper-case letters standing alone") << Args{"/I", "/home/me/a.dxf", "/O", "/tmp/a.pov", "/Q", "t"}
                                                           << Values{"/home/me/a.dxf", "/tmp/a.pov", "", "t"};
        // "/o3" inside the path has no blank before it, so it begins no new switch; " /qT" has one
        // and does.
        QTest::newRow("several switches in one argument")
            << Args{"/ihouse.dxf /o/tmp/o3/h.pov /qT"} << Values{"house.dxf", "/tmp/o3/h.pov", "", "T"};
        QTest::newRow("several switches in one argument, upper case")
            << Args{"/I/home/me/house.dxf /O/tmp/h.pov /lf /QT"} << Values{"/home/me/house.dxf", "/tmp/h.pov", "f", "T"};
        // The blank in "my house.dxf" is followed by a letter and not by a slash, so the value
        // goes on until " /qT".
        QTest::newRow("a blank before no switch stays in the value")
            << Args{"/i/home/me/my house.dxf /qT"} << Values{"/home/me/my house.dxf", "", "", "T"};
        QTest::newRow("switch alone takes the next argument")
            << Args{"/i", "/home/me/house.dxf", "/o", "/tmp/out/house.pov", "/q", "T"}
            << Values{"/home/me/house.dxf", "/tmp/out/house.pov", "", "T"};
        // "/home/lib/a.dxf" holds "/l", yet a value that is an argument of its own is taken whole.
        QTest::newRow("slash and letter inside a value alone do not count")
            << Args{"/i", "/home/lib/a.dxf", "/lF"} << Values{"/home/lib/a.dxf", "", "F", ""};
        QTest::newRow("absolute paths right after the letter")
            << Args{"/i/home/me/house.dxf", "/o/tmp/out/house.pov", "/lF", "/qT"}
            << Values{"/home/me/house.dxf", "/tmp/out/house.pov", "F", "T"};
        QTest::newRow("slash and letter inside an absolute path do not count")
            << Args{"/i/home/lFoo/a.dxf", "/qT"} << Values{"/home/lFoo/a.dxf", "", "", "T"};
        // The first /i takes "a.dxf" from the next argument; the two later ones change nothing.
        QTest::newRow("first of two counts") << Args{"/i", "a.dxf", "/i/b.dxf", "/ic.dxf"} << Values{"a.dxf", "", "", ""};
        QTest::newRow("both forms mixed") << Args{"/ihouse.dxf", "/q", "T"} << Values{"house.dxf", "", "", "T"};
        QTest::newRow("switch alone at the end has no value") << Args{"/ihouse.dxf", "/o"}
                                                              << Values{"house.dxf", "", "", ""};
        QTest::newRow("blanks inside an argument stay") << Args{"/o", "my scenes/house.pov"}
                                                        << Values{"", "my scenes/house.pov", "", ""};
    }
    void readsSwitches() {
        QFETCH(Args, arguments);
        QFETCH(Values, expected);
        Switches switches = vellomar::gui::readSwitches(arguments);
        QCOMPARE(QString::fromStdString(switches.input), QString::fromStdString(expected.input));
        QCOMPARE(QString::fromStdString(switches.output), QString::fromStdString(expected.output));
        QCOMPARE(QString::fromStdString(switches.layers), QString::fromStdString(expected.layers));
        QCOMPARE(QString::fromStdString(switches.quit), QString::fromStdString(expected.quit));
        // Every row here is accepted input, so a refusal would be wrong even where the four values
        // match.
        QCOMPARE(QString::fromStdString(switches.refused), QString());
    }

    // A scene path is never cut into another one that would then be written.
    void refusesAScenePathItWouldCut_data() {
        QTest::addColumn<Args>("arguments");
        QTest::addColumn<QString>("written");
        QTest::newRow("relative folder") << Args{"/ihouse.dxf", "/oout/h.pov", "/qT"} << QString("out/h.pov");
        // The same form is shortened for /i, as the row "no blank before /l" above shows. For the
        // scene, which would be written, the whole text is refused instead.
        QTest::newRow("no blank before the next switch") << Args{"/ia.dxf", "/oC:\\a.pov/qT"} << QString("C:\\a.pov/qT");
        QTest::newRow("switch letter inside the name") << Args{"/ohouse/lamp.pov"} << QString("house/lamp.pov");
    }
    void refusesAScenePathItWouldCut() {
        QFETCH(Args, arguments);
        QFETCH(QString, written);
        Switches switches = vellomar::gui::readSwitches(arguments);
        // The output stays empty on a refusal, so a caller has no shortened path to write to; the
        // message quotes the path as it was given.
        QCOMPARE(QString::fromStdString(switches.output), QString());
        QVERIFY2(QString::fromStdString(switches.refused).contains("\"" + written + "\" was not understood"),
                 switches.refused.c_str());
    }

    // A file manager passes the path alone; what it begins with does not matter.
    void anExistingFileIsTheDrawing() {
        QTemporaryDir dir;
        // The folder names begin with i, so that "/ivan" and "/iso" look like the switch /i inside
        // a path.
        QVERIFY(QDir(dir.path()).mkpath("ivan") && QDir(dir.path()).mkpath("iso"));
        for (QString name : {"ivan/house.dxf", "iso/plan.dxf", "Q T.dxf"}) {
            QFile file(dir.filePath(name));
            QVERIFY(file.open(QIODevice::WriteOnly));
        }
        // The arguments are the bytes of the file name as the system holds them, hence
        // encodeName() and not a conversion to UTF-8.
        const std::string ivan = QFile::encodeName(dir.filePath("ivan/house.dxf")).toStdString();
        const std::string iso = QFile::encodeName(dir.filePath("iso/plan.dxf")).toStdString();
        Switches plain = vellomar::gui::readSwitches({ivan});
        QCOMPARE(QString::fromStdString(plain.drawing), QString::fromStdString(ivan));
        QVERIFY(plain.input.empty() && plain.output.empty() && plain.quit.empty());

        Switches withSwitches = vellomar::gui::readSwitches({iso, "/lF"});
        QCOMPARE(QString::fromStdString(withSwitches.drawing), QString::fromStdString(iso));
        QCOMPARE(QString::fromStdString(withSwitches.layers), QString("F"));

        // A switch's own value is no plain path, even when it names a file.
        Switches value = vellomar::gui::readSwitches({"/i", ivan});
        QCOMPARE(QString::fromStdString(value.input), QString::fromStdString(ivan));
        // The path follows a switch standing alone, so it is only that switch's value and is not
        // taken for the drawing as well.
        QVERIFY(value.drawing.empty());

        // A path that names no file is read as switches, as before.
        QCOMPARE(QString::fromStdString(vellomar::gui::readSwitches({"/tmp/ivan/none.dxf"}).input), QString("va"));
    }

    // The value must be exactly one letter: "TT" and the empty value match nothing.
    void tellsSwitchValuesWithoutRegardToCase() {
        QVERIFY(vellomar::gui::switchIs("T", 'T') && vellomar::gui::switchIs("t", 'T'));
        QVERIFY(vellomar::gui::switchIs("f", 'F'));
        QVERIFY(!vellomar::gui::switchIs("TT", 'T') && !vellomar::gui::switchIs("", 'T'));
    }

    void joinsArgumentsWithSingleBlanks() {
        // An empty argument keeps its place: a blank before it and one after it make two in a row.
        QCOMPARE(vellomar::gui::joinArguments({"/ia.dxf", "", "/qT"}), std::string("/ia.dxf  /qT"));
    }

    // The name prompt proposes a name that POV-Ray takes as it stands, so that the object is
    // declared under it unchanged, by the rule of every name in the scene.
    void proposesAnObjectNamePovRayTakes_data() {
        QTest::addColumn<QString>("scene");
        QTest::addColumn<QString>("proposed");
        QTest::newRow("plain") << QString("house") << QString("house");
        QTest::newRow("underscore and digits") << QString("_wall_2") << QString("_wall_2");
        QTest::newRow("hyphen") << QString("my-house") << QString("my_house");
        QTest::newRow("blank") << QString("my house") << QString("my_house");
        QTest::newRow("leading digit") << QString("2nd floor") << QString("_2nd_floor");
        // The accented letter is two bytes in UTF-8 but one character, so it gives one underscore
        // and not two.
        QTest::newRow("non-ASCII letter") << QString::fromUtf8("d\xc3\xa9""faut") << QString("d_faut");
        QTest::newRow("object keyword") << QString("box") << QString("_box");
        QTest::newRow("colour keyword") << QString("red") << QString("_red");
        // Letter case matters in names, so "red" and "Red" are two separate entries, and both have
        // to be avoided.
        QTest::newRow("colour name of colors.inc") << QString("Red") << QString("_Red");
        QTest::newRow("built-in vector") << QString("x") << QString("_x");
        QTest::newRow("directive") << QString("declare") << QString("_declare");
        QTest::newRow("function") << QString("abs") << QString("_abs");
        QTest::newRow("the converter's own prefix") << QString("V_1") << QString("_V_1");
        QTest::newRow("empty") << QString("") << QString("defaultobject");
        // 300 letters are cut to 64.
        QTest::newRow("long") << QString(300, QLatin1Char('a')) << QString(64, QLatin1Char('a'));
    }
    void proposesAnObjectNamePovRayTakes() {
        QFETCH(QString, scene);
        QFETCH(QString, proposed);
        QCOMPARE(vellomar::gui::proposedObjectName(scene), proposed);
        // The proposal must itself pass the rule for names; otherwise the object would be declared
        // under a name other than the one shown in the prompt.
        QVERIFY(vellomar::keepsObjectName(proposed.toStdString()));
    }
};

// No application object is made, since nothing here opens a window. The .moc file is included
// below because the class with Q_OBJECT is defined in this source file.
QTEST_APPLESS_MAIN(CommandLineTest)
#include "command_line_test.moc"
