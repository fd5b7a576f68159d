#pragma once

#include "foundation/conversion_options.h"
#include "view/view_scene.h"

#include <QObject>
#include <QString>

#include <memory>

class QThread;

namespace vellomar::gui {

// Reads a chosen drawing for the 3D view in the background, before it is converted: the drawing
// is converted on a thread of its own into a scratch folder that is then removed, with nothing
// asked or shown, and what the conversion built for the view comes back in the window's thread.
// One drawing at a time; a drawing chosen meanwhile is read next, and only the latest one counts.
class ViewLoader : public QObject {
    Q_OBJECT

public:
    explicit ViewLoader(QObject* parent = nullptr);
    ~ViewLoader() override; // waits for a drawing being read

    void load(const QString& drawing, const ConversionOptions& options);
    bool loading() const { return worker_ != nullptr; }

signals:
    // The drawing's view input; null when the drawing could not be read.
    void loaded(const QString& drawing, std::shared_ptr<ViewScene> scene);

private:
    void start();

    QThread* worker_ = nullptr;
    QString next_; // the drawing to read once the one being read is done
    ConversionOptions nextOptions_;
};

} // namespace vellomar::gui
