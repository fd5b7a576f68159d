#pragma once

#include <QByteArray>
#include <QFile>
#include <QString>

#include <string>

namespace vellomar::gui {

// Paths between the window's text and the core's bytes, in the file system's own encoding.
inline QString fromLocal(const std::string& path) { return QFile::decodeName(QByteArray::fromStdString(path)); }
inline std::string toLocal(const QString& path) { return QFile::encodeName(path).toStdString(); }

} // namespace vellomar::gui
