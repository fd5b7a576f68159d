#include "object_name.h"

#include "run/object_name.h"

namespace vellomar::gui {
namespace {

// Long enough for any name a person types; far below POV-Ray's limit.
constexpr qsizetype kLongestProposal = 64;

bool standsInAName(QChar c) {
    return (c >= QLatin1Char('a') && c <= QLatin1Char('z')) || (c >= QLatin1Char('A') && c <= QLatin1Char('Z')) ||
           (c >= QLatin1Char('0') && c <= QLatin1Char('9')) || c == QLatin1Char('_');
}

} // namespace

QString proposedObjectName(const QString& sceneName) {
    QString name = sceneName.left(kLongestProposal);
    for (QChar& c : name)
        if (!standsInAName(c)) c = QLatin1Char('_');
    if (name.isEmpty()) return QStringLiteral("defaultobject");
    while (!keepsObjectName(name.toStdString())) name.prepend(QLatin1Char('_'));
    return name;
}

} // namespace vellomar::gui
