// The window's real dialogs on a small screen at a large scale: a laptop's 1280 x 800 at scale 2,
// which leaves 640 x 400 to every window. Each dialog stands within the screen.
#include "dialogs.h"
#include "window_geometry.h"

#include <QApplication>
#include <QDialog>
#include <QDir>
#include <QFile>
#include <QScreen>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QWidget>

#include <functional>

using namespace vellomar::gui;

// Real dialogs are opened on an offscreen screen that main() sets up before the application
// starts, and the placing arithmetic is also checked on its own with fixed numbers. For a real
// dialog, a timer reads its outer rectangle while the opening call blocks, closes it, and hands
// the rectangle to a check against the available screen area. Both dialog tests share one parent
// window, which initTestCase() has to place and show first.
Q_DECLARE_METATYPE(QRect)

class DialogsScaleTest : public QObject {
    Q_OBJECT

private:
    QTemporaryDir dir_;
    QWidget window_;

    // Runs `open` (which shows a modal dialog) and looks at the dialog it shows, then closes it.
    QRect geometryOfDialog(const std::function<void()>& open) {
        QRect seen;
        // The timer is set before open() because open() blocks in the dialog's own event loop,
        // which is what runs this lambda. The lambda writes to the local `seen`, so open() must
        // still be running when it fires.
        QTimer::singleShot(300, [&] {
            QWidget* dialog = QApplication::activeModalWidget();
            // With no modal dialog, `seen` stays a null rectangle, which verifyWithinTheScreen()
            // reports as "no dialog was shown".
            if (!dialog) return;
            // The frame counts too: a title bar off the screen must fail the test.
            seen = dialog->frameGeometry();
            if (auto* modal = qobject_cast<QDialog*>(dialog)) modal->reject();
        });
        open();
        return seen;
    }
    void verifyWithinTheScreen(const QRect& dialog) {
        QRect available = window_.screen()->availableGeometry();
        QVERIFY2(!dialog.isEmpty(), "no dialog was shown");
        QVERIFY2(available.contains(dialog), qPrintable(QString("dialog %1,%2 %3x%4 on a screen of %5x%6")
                                                            .arg(dialog.x()).arg(dialog.y()).arg(dialog.width())
                                                            .arg(dialog.height()).arg(available.width())
                                                            .arg(available.height())));
    }

private slots:
    void initTestCase() {
        // Proves that the settings from main() took effect; if not, the test functions are
        // skipped.
        QCOMPARE(window_.screen()->size(), QSize(640, 400));
        window_.resize(300, 200);
        // The window itself still fits, ending at 630 x 390.
        window_.move(330, 190); // near the screen's corner, where a dialog centred on it would run off
        window_.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window_));
    }

    void fileDialogsStandWithinTheScreen() {
        QtDialogs dialogs;
        CdFile file;
        file.initDir = dir_.path();
        file.filter = "DXF files (*.dxf)";
        verifyWithinTheScreen(geometryOfDialog([&] { dialogs.showOpen(&window_, file); }));
        verifyWithinTheScreen(geometryOfDialog([&] { dialogs.showSave(&window_, file); }));
    }

    void inputAndMessageBoxesStandWithinTheScreen() {
        QtDialogs dialogs;
        verifyWithinTheScreen(geometryOfDialog([&] { dialogs.inputBox(&window_, "Name of object:", "house"); }));
        QString text = QString("house.dxf holds something that Vellomar cannot convert. ").repeated(6);
        verifyWithinTheScreen(geometryOfDialog([&] { dialogs.messageBox(&window_, text, MessageKind::Error); }));
    }

    void placeDialog_data() {
        QTest::addColumn<QSize>("wanted");
        QTest::addColumn<QRect>("around");
        QTest::addColumn<QRect>("placed");
        QTest::newRow("fits: centred on its window") << QSize(200, 100) << QRect(100, 100, 300, 200)
                                                     << QRect(149, 149, 200, 100);
        // Centring would give x = 649 - 100 = 549; the right edge allows only 640 - 200 = 440. A
        // dialog that fits may touch the edge, without the margin of 8.
        QTest::newRow("fits, its window in a corner: moved in") << QSize(200, 100) << QRect(500, 300, 300, 200)
                                                                << QRect(440, 300, 200, 100);
        // 640 - 2 * 8 = 624 and 400 - 2 * 8 = 384. Centring gives x = 249 - 312 = -63, raised to
        // 0, and y = 199 - 192 = 7.
        QTest::newRow("too large: the screen less the margins") << QSize(900, 700) << QRect(100, 100, 300, 200)
                                                                << QRect(0, 7, 624, 384);
    }
    void placeDialog() {
        QFETCH(QSize, wanted);
        QFETCH(QRect, around);
        QFETCH(QRect, placed);
        // The qualified name is needed, since this slot hides the function of the same name.
        QCOMPARE(vellomar::gui::placeDialog(wanted, QSize(50, 50), around, QRect(0, 0, 640, 400), QSize(0, 0), 8), placed);
        // A frame of 20 x 30 around it: it still fits, frame and all.
        QRect framed = vellomar::gui::placeDialog(QSize(900, 700), QSize(50, 50), around, QRect(0, 0, 640, 400),
                                                  QSize(20, 30), 8);
        // The size returned excludes the frame: 640 - 16 - 20 = 604 and 400 - 16 - 30 = 354.
        QCOMPARE(framed.size(), QSize(604, 354));
        // Never below the smallest size the dialog can be used at.
        QCOMPARE(vellomar::gui::placeDialog(wanted, QSize(700, 500), around, QRect(0, 0, 640, 400), QSize(0, 0), 8).size(),
                 QSize(700, 500));
    }
};

int main(int argc, char** argv) {
    // The screen: 1280 x 800 pixels at scale 2.
    QTemporaryDir config;
    QString screens = config.filePath("screens.json");
    QFile out(screens);
    if (!out.open(QIODevice::WriteOnly)) return 1;
    out.write(R"({"screens": [{"name": "laptop", "x": 0, "y": 0, "width": 1280, "height": 800,
                 "logicalDpi": 96, "logicalBaseDpi": 96, "dpr": 1}]})");
    out.close();
    // Both variables must be set before QApplication is constructed, which reads them as it
    // starts.
    qputenv("QT_QPA_PLATFORM", QByteArray("offscreen:configfile=") + QFile::encodeName(screens));
    qputenv("QT_SCALE_FACTOR", "2");
    QApplication app(argc, argv);
    DialogsScaleTest test;
    return QTest::qExec(&test, argc, argv);
}

#include "dialogs_scale_test.moc"
