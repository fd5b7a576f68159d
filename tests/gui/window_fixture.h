#pragma once

// What the window's tests share: dialogs answered from queues, small drawings, and a window in a
// fresh folder with settings of its own.

#include "dialogs.h"
#include "frm_main.h"

#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QPushButton>
#include <QSettings>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>

#include <deque>
#include <functional>
#include <initializer_list>
#include <memory>

namespace vellomar::gui::testing {

// Answers the window's dialogs from queues and records what each one was asked. A dialog with
// no answer left is cancelled.
class ScriptedDialogs : public Dialogs {
public:
    std::deque<std::optional<QString>> openAnswers, saveAnswers, nameAnswers;
    QList<CdFile> openRequests, saveRequests;
    QStringList namePrompts, nameDefaults;
    QStringList messages;
    QList<MessageKind> messageKinds;
    std::function<void()> whilePrompting; // runs while the name prompt is open

    std::optional<QString> showOpen(QWidget*, const CdFile& file) override {
        openRequests.push_back(file);
        return next(openAnswers);
    }
    std::optional<QString> showSave(QWidget*, const CdFile& file) override {
        saveRequests.push_back(file);
        return next(saveAnswers);
    }
    std::optional<QString> inputBox(QWidget*, const QString& prompt, const QString& defaultAnswer) override {
        namePrompts.push_back(prompt);
        nameDefaults.push_back(defaultAnswer);
        if (whilePrompting) whilePrompting();
        return next(nameAnswers);
    }
    void messageBox(QWidget*, const QString& text, MessageKind kind) override {
        messages.push_back(text);
        messageKinds.push_back(kind);
    }
    int dialogsShown() const {
        return static_cast<int>(openRequests.size() + saveRequests.size() + namePrompts.size());
    }

private:
    static std::optional<QString> next(std::deque<std::optional<QString>>& answers) {
        std::optional<QString> answer;
        if (answers.empty()) return answer;
        answer.swap(answers.front()); // a copy or a move draws GCC 12's false -Wmaybe-uninitialized
        answers.pop_front();
        return answer;
    }
};

inline QByteArray dxf(std::initializer_list<const char*> lines) {
    QByteArray text;
    for (const char* line : lines) text += QByteArray(line) + "\r\n";
    return text;
}

// A layer, no blocks, and two faces.
const QByteArray kTwoFaces = dxf({
    "  0", "SECTION", "  2", "TABLES", "  0", "TABLE", "  2", "LAYER", " 70", "1",
    "  0", "LAYER", "  2", "WALLS", " 70", "0", " 62", "7", "  6", "CONTINUOUS", "  0", "ENDTAB", "  0", "ENDSEC",
    "  0", "SECTION", "  2", "BLOCKS", "  0", "ENDSEC",
    "  0", "SECTION", "  2", "ENTITIES",
    "  0", "3DFACE", "  8", "WALLS", " 10", "0", " 20", "0", " 30", "0", " 11", "1", " 21", "0", " 31", "0",
    " 12", "1", " 22", "1", " 32", "0", " 13", "0", " 23", "1", " 33", "0",
    "  0", "3DFACE", "  8", "WALLS", " 10", "0", " 20", "0", " 30", "1", " 11", "1", " 21", "0", " 31", "1",
    " 12", "1", " 22", "1", " 32", "1", " 13", "0", " 23", "1", " 33", "1",
    "  0", "ENDSEC", "  0", "EOF",
});

// A camera path whose frame count is no number: the run stops at DXF line 36. (A surface that
// cannot be read is passed over; the camera's animation is not.)
const QByteArray kBadFlags = dxf({
    "  0", "SECTION", "  2", "TABLES", "  0", "TABLE", "  2", "LAYER", " 70", "1",
    "  0", "LAYER", "  2", "WALLS", " 70", "0", " 62", "7", "  6", "CONTINUOUS", "  0", "ENDTAB", "  0", "ENDSEC",
    "  0", "SECTION", "  2", "BLOCKS", "  0", "ENDSEC",
    "  0", "SECTION", "  2", "ENTITIES",
    "  0", "POLYLINE", "  8", "WALLS", " 70", "8", "1001", "RAYXDATA001", "1000", "cpath", "1002", "{",
    "1000", "sixteen", "1002", "}",
    "  0", "SEQEND", "  0", "ENDSEC", "  0", "EOF",
});

inline QByteArray readAll(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) return {};
    return file.readAll();
}

// The caption as the window shows it: without the "&" that marks its Alt key.
inline QString shown(QString caption) { return caption.remove(QLatin1Char('&')); }

// A window over scripted dialogs, in a fresh folder. Settings go to a folder of the test program's
// own (test programs run side by side) and start empty for every test.
struct WindowFixture {
    QTemporaryDir dir_;
    QTemporaryDir settingsDir_;
    QString startFolder_ = QDir::currentPath();
    std::unique_ptr<ScriptedDialogs> dialogs_;
    std::unique_ptr<FrmMain> window_;

    QString file(const QString& name) const { return dir_.filePath(name); }
    QString drawing(const QString& name, const QByteArray& content) const {
        QFile out(file(name));
        if (!out.open(QIODevice::WriteOnly) || out.write(content) != content.size()) qFatal("cannot write fixture");
        return file(name);
    }
    template <typename T> T* control(const char* name) const {
        T* found = window_->findChild<T*>(QString::fromLatin1(name));
        if (!found) qFatal("no control %s", name);
        return found;
    }
    QCheckBox* box(const char* name) const { return control<QCheckBox>(name); }
    QPushButton* button(const char* name) const { return control<QPushButton>(name); }
    QString status() const { return control<QLabel>("lblFileName")->text(); }
    LoadResult load(const QStringList& arguments) {
        std::vector<std::string> raw;
        for (const QString& argument : arguments) raw.push_back(QFile::encodeName(argument).toStdString());
        return window_->formLoad(raw);
    }
    void startWithoutSwitches() { QVERIFY(!window_->formLoad({}).endProgram); }
    void chooseFile(const QString& path) {
        dialogs_->openAnswers.push_back(path);
        button("cmdSelect")->click();
    }
    // The title names the drawing; its caption stays as it was: "Quorrel" after a completed run.
    void verifyFileChosenState(const QString& path, const QString& caption = "Vellomar") {
        QCOMPARE(window_->cdFile().fileName, path);
        QVERIFY(button("cmdSelect")->isEnabled());
        QVERIFY(button("cmdConvert")->isEnabled());
        QVERIFY(button("cmdConvert")->isDefault());
        QVERIFY(!button("cmdSelect")->isDefault());
        QCOMPARE(status(), QString("DXF Files selected: ") + QFileInfo(path).fileName());
        QCOMPARE(window_->windowTitle(), QFileInfo(path).fileName() + " - " + caption);
    }
    // The drawing `drawingName` was converted into `scene`.
    void verifyCompletedState(const QString& scene, int objects, const QString& drawingName = "house.dxf") {
        QCOMPARE(status(), QString("Converted %1 3DObject(s).").arg(objects));
        QCOMPARE(window_->windowTitle(), drawingName + " - Quorrel");
        QVERIFY(button("cmdSelect")->isEnabled());
        QVERIFY(button("cmdSelect")->isDefault());
        QVERIFY(!button("cmdConvert")->isEnabled());
        QCOMPARE(window_->cdFile().fileName, scene);
        QVERIFY(!window_->runInProgress());
    }


    void setUp() {
        QStandardPaths::setTestModeEnabled(true);
        QSettings::setPath(QSettings::IniFormat, QSettings::UserScope, settingsDir_.path());
        QSettings(QSettings::IniFormat, QSettings::UserScope, "Vellomar", "Vellomar").clear();
        QVERIFY(dir_.isValid());
        dialogs_ = std::make_unique<ScriptedDialogs>();
        window_ = std::make_unique<FrmMain>(*dialogs_);
        window_->setPathShownFor(std::chrono::milliseconds(0));
    }
    void tearDown() {
        QDir::setCurrent(startFolder_);
        window_.reset();
        dialogs_.reset();
        QDir(dir_.path()).removeRecursively();
        QDir().mkpath(dir_.path());
    }
};

} // namespace vellomar::gui::testing
