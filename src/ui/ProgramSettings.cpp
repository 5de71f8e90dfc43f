#include "ProgramSettings.h"

#include <QSettings>

namespace zelvik {

namespace {
const QString kLiveUtcTime = QStringLiteral("liveUtcTime");
const QString kRigEnabled = QStringLiteral("rig/enabled");
const QString kRigModel = QStringLiteral("rig/model");
const QString kRigPort = QStringLiteral("rig/port");
const QString kRigSpeed = QStringLiteral("rig/speed");
const QString kScoreShown = QStringLiteral("score/shown");
const QString kScoreOwnItuZone = QStringLiteral("score/ownItuZone");
const QString kRigKeys[] = {kRigEnabled, kRigModel, kRigPort, kRigSpeed};

QString userFileName() {
    return QSettings(QSettings::IniFormat, QSettings::UserScope, QStringLiteral("Zelvik"),
                     QStringLiteral("Zelvik"))
        .fileName();
}

// A value that is no whole number of int's range reads as 0, which the radio's checks refuse or take as
// "the model's own"; QVariant would cut a long number down to some other model.
int wholeNumber(const QSettings& settings, const QString& key) {
    bool ok = false;
    const int value = settings.value(key).toString().toInt(&ok);
    return ok ? value : 0;
}

// A zone outside 1-90 is none: the country file's zone holds.
int ituZone(const QSettings& settings, const QString& key) {
    const int zone = wholeNumber(settings, key);
    return zone >= 1 && zone <= 90 ? zone : 0;
}
} // namespace

ProgramSettings::ProgramSettings() : m_fileName(userFileName()), m_takesOver(true) {}

ProgramSettings::ProgramSettings(QString fileName) : m_fileName(std::move(fileName)) {}

ProgramOptions ProgramSettings::load() const {
    if (m_takesOver)
        takeOverEarlierFile();
    const QSettings settings(m_fileName, QSettings::IniFormat);
    ProgramOptions options;
    options.liveUtcTime = settings.value(kLiveUtcTime, false).toBool();
    options.rig.enabled = settings.value(kRigEnabled, false).toBool();
    options.rig.model = wholeNumber(settings, kRigModel);
    options.rig.port = settings.value(kRigPort).toString();
    options.rig.speed = wholeNumber(settings, kRigSpeed);
    options.scoreShown = settings.value(kScoreShown, false).toBool();
    options.ownItuZone = ituZone(settings, kScoreOwnItuZone);
    return options;
}

void ProgramSettings::save(const ProgramOptions& options) const {
    QSettings settings(m_fileName, QSettings::IniFormat);
    settings.setValue(kLiveUtcTime, options.liveUtcTime);
    settings.setValue(kRigEnabled, options.rig.enabled);
    settings.setValue(kRigModel, options.rig.model);
    settings.setValue(kRigPort, options.rig.port);
    settings.setValue(kRigSpeed, options.rig.speed);
    settings.setValue(kScoreShown, options.scoreShown);
    settings.setValue(kScoreOwnItuZone, options.ownItuZone);
}

void ProgramSettings::change(const std::function<void(ProgramOptions&)>& edit) const {
    ProgramOptions options = load();
    edit(options);
    save(options);
}

// The radio's settings were once kept in the platform's own store (Zelvik.conf beside this file, the
// registry on Windows). They are copied here once, unless this file already has the radio's; the old store
// is emptied only after the copy is written, so a failed write keeps them where they were.
void ProgramSettings::takeOverEarlierFile() const {
    QSettings earlier(QStringLiteral("Zelvik"), QStringLiteral("Zelvik"));
    if (earlier.fileName() == m_fileName || !earlier.contains(kRigEnabled))
        return;
    QSettings settings(m_fileName, QSettings::IniFormat);
    if (!settings.contains(kRigEnabled)) {
        for (const QString& key : kRigKeys)
            if (earlier.contains(key))
                settings.setValue(key, earlier.value(key));
        settings.sync();
        if (settings.status() != QSettings::NoError)
            return;
    }
    earlier.clear();
    earlier.sync();
}

} // namespace zelvik
