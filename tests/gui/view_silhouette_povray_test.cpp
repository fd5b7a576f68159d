// The 3D view frames what POV-Ray's render of the same camera frames: a drawing of faces and a
// placed block, rendered from three views by POV-Ray and drawn by the view's renderer (read back
// from its framebuffer), gives silhouettes that agree within a few pixels. Under Xvfb with Mesa.
#include "gl_driver_kept.h"
#include "offscreen_view.h"
#include "parallel_view.h"
#include "quiet_host.h"

#include "foundation/conversion_options.h"
#include "output/read_path_macro.h"
#include "run/conversion_run.h"
#include "run/conversion_state.h"

#include <QDir>
#include <QFile>
#include <QImage>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

#include <cmath>
#include <cstdlib>

using namespace vellomar;
using namespace vellomar::gui;

namespace {

constexpr int kWidth = 160, kHeight = 120;
constexpr int kTolerance = 2; // pixels

void appendLine(std::string& text, const std::string& line) { text += line + "\r\n"; }

// The six faces of a box as 3DFACEs on a layer.
void appendBox(std::string& text, const Vec3& low, const Vec3& high) {
    auto at = [&](int i) {
        return Vec3{i & 1 ? high[0] : low[0], i & 2 ? high[1] : low[1], i & 4 ? high[2] : low[2]};
    };
    const int faces[6][4] = {{0, 1, 3, 2}, {4, 5, 7, 6}, {0, 1, 5, 4}, {2, 3, 7, 6}, {0, 2, 6, 4}, {1, 3, 7, 5}};
    for (const auto& face : faces) {
        appendLine(text, "  0");
        appendLine(text, "3DFACE");
        appendLine(text, "  8");
        appendLine(text, "WALLS");
        for (int k = 0; k < 4; ++k) {
            const Vec3 p = at(face[k]);
            for (int axis = 0; axis < 3; ++axis) {
                appendLine(text, " " + std::to_string(10 * (axis + 1) + k));
                appendLine(text, QString::number(p[static_cast<size_t>(axis)], 'g', 10).toStdString());
            }
        }
    }
}

// An L of two boxes of unlike heights (no mirror image or turn of it looks the same), and a block
// of one small box placed turned, stretched and moved: what the view places itself.
std::string drawing() {
    std::string text;
    for (const char* line : {"  0", "SECTION", "  2", "BLOCKS", "  0", "BLOCK", "  8", "0", "  2", "CUBE", " 70", "0",
                             " 10", "1", " 20", "1", " 30", "0"})
        appendLine(text, line);
    appendBox(text, {1, 1, 0}, {2, 2, 1});
    for (const char* line : {"  0", "ENDBLK", "  0", "ENDSEC", "  0", "SECTION", "  2", "ENTITIES"}) appendLine(text, line);
    appendBox(text, {0, 0, 0}, {10, 4, 3});
    appendBox(text, {0, 4, 0}, {3, 12, 6});
    for (const char* line : {"  0", "INSERT", "  8", "WALLS", "  2", "CUBE", " 10", "12", " 20", "8", " 30", "0",
                             " 41", "2", " 42", "1", " 43", "3", " 50", "30"})
        appendLine(text, line);
    for (const char* line : {"  0", "ENDSEC", "  0", "EOF"}) appendLine(text, line);
    return text;
}

// What is not the background (the colour of the picture's corner, which a framed view leaves free).
std::vector<bool> silhouette(const QImage& picture) {
    const QRgb background = picture.pixel(0, 0);
    std::vector<bool> mask(static_cast<size_t>(kWidth * kHeight));
    for (int y = 0; y < kHeight; ++y)
        for (int x = 0; x < kWidth; ++x) {
            const QRgb c = picture.pixel(x, y);
            mask[static_cast<size_t>(y * kWidth + x)] = std::abs(qRed(c) - qRed(background)) > 6 ||
                                                        std::abs(qGreen(c) - qGreen(background)) > 6 ||
                                                        std::abs(qBlue(c) - qBlue(background)) > 6;
        }
    return mask;
}

// How far (in pixels, up to kTolerance + 1) a pixel lies from one of the other value in `mask`.
int distanceToOther(const std::vector<bool>& mask, int x, int y, bool value) {
    for (int r = 1; r <= kTolerance; ++r)
        for (int dy = -r; dy <= r; ++dy)
            for (int dx = -r; dx <= r; ++dx) {
                const int px = x + dx, py = y + dy;
                if (px < 0 || py < 0 || px >= kWidth || py >= kHeight) continue;
                if (mask[static_cast<size_t>(py * kWidth + px)] == value) return r;
            }
    return kTolerance + 1;
}

class ViewSilhouetteTest : public QObject {
    Q_OBJECT

private slots:
    void theViewAndTheRenderShowTheSameSilhouette_data() {
        QTest::addColumn<int>("view");
        QTest::newRow("top") << static_cast<int>(StandardView::Top);
        QTest::newRow("front") << static_cast<int>(StandardView::Front);
        QTest::newRow("iso-sw") << static_cast<int>(StandardView::IsoSW);
    }

    void theViewAndTheRenderShowTheSameSilhouette() {
        QFETCH(int, view);
        const StandardView standard = static_cast<StandardView>(view);
        QTemporaryDir dir;
        QVERIFY(dir.isValid());
        QFile out(dir.filePath("l.dxf"));
        QVERIFY(out.open(QIODevice::WriteOnly));
        out.write(QByteArray::fromStdString(drawing()));
        out.close();

        QuietHost host(QFile::encodeName(dir.filePath("l.pov")).toStdString());
        ConversionState state;
        state.readPathMacro = buildReadPathMacro();
        ConversionOptions options;
        options.view = ViewRequest::of(standard);
        QVERIFY(runConversion(QFile::encodeName(dir.filePath("l.dxf")).toStdString(), options, state, host).completed);
        const ViewScene scene = host.take();

        const char* povray = std::getenv("VELLOMAR_POVRAY");
        QProcess render;
        render.setWorkingDirectory(dir.path());
        render.start(povray && *povray ? QString::fromLocal8Bit(povray) : QStringLiteral("povray"),
                     {"+Il.pov", "+Orender.png", QStringLiteral("+W%1").arg(kWidth), QStringLiteral("+H%1").arg(kHeight),
                      "-A", "-D", "+WT1", "+FN"});
        QVERIFY(render.waitForFinished(120000));
        QVERIFY2(render.exitCode() == 0, render.readAllStandardError().constData());
        QImage rendered(dir.filePath("render.png"));
        QVERIFY(!rendered.isNull());

        const ViewCamera camera = requestedCamera(ViewRequest::of(standard), scene.extents, static_cast<double>(kWidth) / kHeight);
        OffscreenView offscreen(kWidth, kHeight);
        QVERIFY2(offscreen.problem().isEmpty(), qPrintable(offscreen.problem()));
        offscreen.setScene(scene);
        offscreen.draw(camera);
        const QImage drawn = offscreen.picture();
        QCOMPARE(drawn.size(), rendered.size());
        // In parts side by side, as the window draws a large drawing, the picture is the same.
        ParallelView parts(kWidth, kHeight, 3);
        QVERIFY2(parts.problem().isEmpty(), qPrintable(parts.problem()));
        parts.setScene(scene);
        QCOMPARE(parts.triangles(), offscreen.triangles());
        const QImage inParts = parts.render(camera).convertToFormat(QImage::Format_RGB32);
        int unlike = 0;
        for (int y = 0; y < kHeight; ++y)
            for (int x = 0; x < kWidth; ++x) unlike += inParts.pixel(x, y) != drawn.pixel(x, y) ? 1 : 0;
        QVERIFY2(unlike <= kWidth * kHeight / 1000, qPrintable(QStringLiteral("%1 pixels differ in parts").arg(unlike)));

        const std::vector<bool> byPovray = silhouette(rendered.convertToFormat(QImage::Format_RGB32));
        const std::vector<bool> byView = silhouette(drawn.convertToFormat(QImage::Format_RGB32));
        int inside = 0, differing = 0, farOff = 0;
        for (int y = 0; y < kHeight; ++y)
            for (int x = 0; x < kWidth; ++x) {
                const size_t i = static_cast<size_t>(y * kWidth + x);
                inside += byPovray[i] ? 1 : 0;
                if (byPovray[i] == byView[i]) continue;
                ++differing;
                // A pixel the two tell apart lies on the render's outline, within the tolerance.
                if (distanceToOther(byPovray, x, y, byView[i]) > kTolerance) ++farOff;
            }
        QVERIFY2(inside > kWidth * kHeight / 10, "the render shows too little of the drawing");
        QVERIFY2(farOff == 0, qPrintable(QStringLiteral("%1 pixels differ more than %2 pixels from the outline")
                                               .arg(farOff)
                                               .arg(kTolerance)));
        QVERIFY2(differing < inside / 20, qPrintable(QStringLiteral("%1 of %2 pixels differ").arg(differing).arg(inside)));
        if (std::getenv("VELLOMAR_KEEP_SILHOUETTES")) {
            rendered.save(QStringLiteral("silhouette-%1-povray.png").arg(view));
            drawn.save(QStringLiteral("silhouette-%1-view.png").arg(view));
        }
    }
};

} // namespace

QTEST_MAIN(ViewSilhouetteTest)
#include "view_silhouette_povray_test.moc"
