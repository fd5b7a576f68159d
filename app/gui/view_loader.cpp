/*
 * Runs a conversion on a worker thread and hands its scene back by signal. load() stores the
 * request and start() moves it to a thread; when that ends, the handler either starts the newer
 * request or emits the result. worker_ and next_ are touched in the loader's own thread only.
 */
#include "view_loader.h"

#include "local_path.h"
#include "quiet_host.h"

#include "output/read_path_macro.h"
#include "run/conversion_run.h"
#include "run/conversion_state.h"

#include <QTemporaryDir>
#include <QThread>

#include <exception>

namespace vellomar::gui {
namespace {

std::shared_ptr<ViewScene> readForView(const QString& drawing, const ConversionOptions& options) {
    QTemporaryDir scratch;
    if (!scratch.isValid()) return nullptr;
    QuietHost host(toLocal(scratch.filePath(QStringLiteral("view.pov"))));
    ConversionState state;
    state.readPathMacro = buildReadPathMacro();
    try {
        if (!runConversion(toLocal(drawing), options, state, host).completed) return nullptr;
    } catch (const std::exception&) {
        return nullptr; // the conversion itself will say what is wrong
    }
    return std::make_shared<ViewScene>(host.take());
}

} // namespace

ViewLoader::ViewLoader(QObject* parent) : QObject(parent) {}

ViewLoader::~ViewLoader() {
    if (!worker_) return;
    // A QThread must not be destroyed while it runs.
    worker_->wait();
    delete worker_;
}

void ViewLoader::load(const QString& drawing, const ConversionOptions& options) {
    next_ = drawing;
    nextOptions_ = options;
    nextOptions_.blockFileOnly = false; // the view wants everything the scene draws
    nextOptions_.newTextureFile = nextOptions_.newBlockFiles = true;
    // While a worker runs, only the stored request changes: with A being read, B then C chosen, B
    // is never read.
    if (!worker_) start();
}

void ViewLoader::start() {
    const QString drawing = next_;
    const ConversionOptions options = nextOptions_;
    // Cleared so that the finished handler can tell whether another drawing was asked for
    // meanwhile.
    next_.clear();
    // Both lambdas share this holder: the worker fills it and the handler reads it after the
    // thread has finished.
    auto result = std::make_shared<std::shared_ptr<ViewScene>>();
    worker_ = QThread::create([drawing, options, result] { *result = readForView(drawing, options); });
    connect(worker_, &QThread::finished, this, [this, drawing, result] {
        worker_->deleteLater();
        worker_ = nullptr;
        if (!next_.isEmpty()) {
            start(); // a later choice: this one no longer counts
            return;
        }
        emit loaded(drawing, *result);
    });
    worker_->start();
}

} // namespace vellomar::gui
