/*
 * Loads and saves the radio's connection settings under four keys that both functions share, so
 * what one writes the other finds. A key not yet stored loads as off, 0 or an empty port.
 */
#include "RigSettings.h"

#include <QSettings>

namespace zelvik {

namespace {
const QString kEnabled = QStringLiteral("rig/enabled");
const QString kModel = QStringLiteral("rig/model");
const QString kPort = QStringLiteral("rig/port");
const QString kSpeed = QStringLiteral("rig/speed");
} // namespace

RigSettings loadRigSettings(QSettings& settings) {
    RigSettings rig;
    rig.enabled = settings.value(kEnabled, false).toBool();
    rig.model = settings.value(kModel, 0).toInt();
    rig.port = settings.value(kPort).toString();
    rig.speed = settings.value(kSpeed, 0).toInt();
    return rig;
}

void saveRigSettings(QSettings& settings, const RigSettings& rig) {
    settings.setValue(kEnabled, rig.enabled);
    settings.setValue(kModel, rig.model);
    settings.setValue(kPort, rig.port);
    settings.setValue(kSpeed, rig.speed);
    // Writes the values out now instead of leaving them to Qt's later flush.
    settings.sync();
}

} // namespace zelvik
