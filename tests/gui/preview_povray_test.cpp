// The window's preview with the real POV-Ray, on a real conversion; the other window tests stand a
// script in for POV-Ray. A program of its own, so that the window's tests run without POV-Ray.
#include "window_fixture.h"

#include "preview_window.h"

#include <QSignalSpy>

using namespace vellomar::gui;
using namespace vellomar::gui::testing;

namespace {

// One upright face: enough of a drawing to see in a picture.
const QByteArray kWallFace = dxf({
    "  0", "SECTION", "  2", "ENTITIES",
    "  0", "3DFACE", "  8", "WALLS", " 10", "0", " 20", "0", " 30", "0", " 11", "1", " 21", "0", " 31", "0",
    " 12", "1", " 22", "0", " 32", "1", " 13", "0", " 23", "0", " 33", "1",
    "  0", "ENDSEC", "  0", "EOF",
});

} // namespace

class PreviewPovRayTest : public QObject, protected WindowFixture {
    Q_OBJECT

private slots:
    void init() { setUp(); }
    void cleanup() { tearDown(); }

    void previewWithPovRay() {
        chooseFile(drawing("wall.dxf", kWallFace));
        dialogs_->saveAnswers.push_back(file("wall.pov"));
        dialogs_->nameAnswers.push_back("house");
        button("cmdConvert")->click();
        verifyCompletedState(file("wall.pov"), 1, "wall.dxf");

        window_->renderPreview();
        PreviewWindow* preview = window_->previewWindow();
        QVERIFY(preview);
        QSignalSpy ended(preview, &PreviewWindow::renderEnded);
        if (preview->rendering()) QVERIFY(ended.wait(20000));
        QCOMPARE(preview->picture().size(), QSize(800, 600));
    }
};

QTEST_MAIN(PreviewPovRayTest)
#include "preview_povray_test.moc"
