#include "ProgramSettings.h"

#include "ItuZones.h"
#include "ProgramIdentity.h"
#include "Windows1250.h"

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
const QString kScoreOwnItuZoneCall = QStringLiteral("score/ownItuZoneCall");
const QString kCheckPartial = QStringLiteral("entry/checkPartial");
const QString kZoneFill = QStringLiteral("entry/zoneFill");
const QString kRigKeys[] = {kRigEnabled, kRigModel, kRigPort, kRigSpeed};

QString userFileName() {
    return QSettings(QSettings::IniFormat, QSettings::UserScope, QStringLiteral(ZELVIK_PROGRAM_NAME),
                     QStringLiteral(ZELVIK_PROGRAM_NAME))
        .fileName();
}

// Each reader leaves the option at its default where the file lacks the key or holds no sound value.
// A flag is a word the file writes (true, false) or a number (1, 0): any other word would turn an option on
// that the operator never turned on.
void readFlag(const QSettings& settings, const QString& key, bool& option) {
    const QString value = settings.value(key).toString().trimmed().toLower();
    if (value == QLatin1String("true") || value == QLatin1String("1"))
        option = true;
    else if (value == QLatin1String("false") || value == QLatin1String("0"))
        option = false;
}

void readText(const QSettings& settings, const QString& key, QString& option) {
    if (settings.contains(key))
        option = settings.value(key).toString();
}

// Only a whole number of int's range: QVariant would cut a long number down to some other model.
void readWholeNumber(const QSettings& settings, const QString& key, int& option) {
    bool ok = false;
    const int value = settings.value(key).toString().toInt(&ok);
    if (ok)
        option = value;
}

// A call is Windows-1250 like every text of a log; one that cannot be is no call.
void readCall(const QSettings& settings, const QString& key, std::string& option) {
    if (settings.contains(key))
        option = toWindows1250(settings.value(key).toString().trimmed()).value_or(std::string());
}

// A zone outside the ITU zones is none: the country file's zone holds.
void readItuZone(const QSettings& settings, const QString& key, int& option) {
    int zone = 0;
    readWholeNumber(settings, key, zone);
    if (isItuZone(zone))
        option = zone;
}
} // namespace

ProgramSettings::ProgramSettings() : m_fileName(userFileName()), m_takesOver(true) {}

ProgramSettings::ProgramSettings(QString fileName) : m_fileName(std::move(fileName)) {}

ProgramOptions ProgramSettings::load() const {
    if (m_takesOver)
        takeOverEarlierFile();
    const QSettings settings(m_fileName, QSettings::IniFormat);
    ProgramOptions options;
    readFlag(settings, kLiveUtcTime, options.liveUtcTime);
    readFlag(settings, kRigEnabled, options.rig.enabled);
    readWholeNumber(settings, kRigModel, options.rig.model);
    readText(settings, kRigPort, options.rig.port);
    readWholeNumber(settings, kRigSpeed, options.rig.speed);
    readFlag(settings, kScoreShown, options.scoreShown);
    // A file of an earlier version has the zone without its call: it is read so, and counts for no log.
    readItuZone(settings, kScoreOwnItuZone, options.ownItuZone.zone);
    readCall(settings, kScoreOwnItuZoneCall, options.ownItuZone.call);
    readFlag(settings, kCheckPartial, options.checkPartial);
    readFlag(settings, kZoneFill, options.zoneFill);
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
    settings.setValue(kScoreOwnItuZone, options.ownItuZone.zone);
    settings.setValue(kScoreOwnItuZoneCall, fromWindows1250(options.ownItuZone.call));
    settings.setValue(kCheckPartial, options.checkPartial);
    settings.setValue(kZoneFill, options.zoneFill);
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
    QSettings earlier(QStringLiteral(ZELVIK_PROGRAM_NAME), QStringLiteral(ZELVIK_PROGRAM_NAME));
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
