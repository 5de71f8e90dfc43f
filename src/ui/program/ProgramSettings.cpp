#include "ProgramSettings.h"

#include "ItuZones.h"
#include "MessageMacros.h"
#include "ProgramIdentity.h"
#include "Windows1250.h"

#include <QSettings>

#include <algorithm>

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
const QString kKeyerEnabled = QStringLiteral("keyer/enabled");
const QString kKeyerOutput = QStringLiteral("keyer/output");
const QString kKeyerHost = QStringLiteral("keyer/host");
const QString kKeyerPort = QStringLiteral("keyer/port");
const QString kKeyerSpeed = QStringLiteral("keyer/speed");
const QString kKeyerCutNumbers = QStringLiteral("keyer/cutNumbers");
const QString kKeyerEnterSends = QStringLiteral("keyer/enterSends");
// keyer/F1/caption, keyer/F1/text, keyer/F1/voiceFile and so on to F8.
QString messageKey(std::size_t index, const char* part) {
    return QStringLiteral("keyer/F%1/%2").arg(index + 1).arg(QLatin1String(part));
}

struct OutputName {
    KeyerOutput output;
    QLatin1String name;
};
constexpr OutputName kOutputNames[] = {
    {KeyerOutput::CwDaemon, QLatin1String("cwdaemon")},
    {KeyerOutput::Radio, QLatin1String("radio")},
};
const QString kCheckPartial = QStringLiteral("entry/checkPartial");
const QString kZoneFill = QStringLiteral("entry/zoneFill");
// No key for the shared log's password: libpq takes it from its own sources or the operator types it in.
const QString kSharedGroup = QStringLiteral("shared");
const QString kSharedEnabled = QStringLiteral("shared/enabled");
const QString kSharedHost = QStringLiteral("shared/host");
const QString kSharedPort = QStringLiteral("shared/port");
const QString kSharedDatabase = QStringLiteral("shared/database");
const QString kSharedUser = QStringLiteral("shared/user");
const QString kSharedStation = QStringLiteral("shared/station");
const QString kSharedSslMode = QStringLiteral("shared/sslMode");
const QString kSharedOperator = QStringLiteral("shared/operator");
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
// A number outside the range gives the nearest end of it, as the speed keys would.
void readNumberWithin(const QSettings& settings, const QString& key, int lowest, int highest, int& option) {
    int value = option;
    readWholeNumber(settings, key, value);
    option = std::clamp(value, lowest, highest);
}

// An unknown way out is cwdaemon's, the default.
void readOutput(const QSettings& settings, const QString& key, KeyerOutput& option) {
    const QString value = settings.value(key).toString().trimmed().toLower();
    for (const OutputName& o : kOutputNames)
        if (value == o.name)
            option = o.output;
}

QString outputName(KeyerOutput output) {
    for (const OutputName& o : kOutputNames)
        if (o.output == output)
            return o.name;
    return kOutputNames[0].name;
}

void readKeyer(const QSettings& settings, KeyerOptions& keyer) {
    readFlag(settings, kKeyerEnabled, keyer.enabled);
    readOutput(settings, kKeyerOutput, keyer.output);
    // A blank host is the default one, this computer.
    QString host;
    readText(settings, kKeyerHost, host);
    if (!host.trimmed().isEmpty())
        keyer.cwDaemon.host = host.trimmed();
    // A port outside UDP's is none: the default one holds.
    int port = 0;
    readWholeNumber(settings, kKeyerPort, port);
    if (port >= 1 && port <= 65535)
        keyer.cwDaemon.port = port;
    readNumberWithin(settings, kKeyerSpeed, kKeyerSlowest, kKeyerFastest, keyer.speed);
    readFlag(settings, kKeyerCutNumbers, keyer.cutNumbers);
    readFlag(settings, kKeyerEnterSends, keyer.enterSends);
    // Texts are kept as written: one that Morse cannot carry is refused when sent, and the dialog says why.
    for (std::size_t i = 0; i < keyer.messages.size(); ++i) {
        KeyerMessageOption& message = keyer.messages[i];
        readText(settings, messageKey(i, "caption"), message.caption);
        // A caption longer than its key holds is cut as the dialog's field would cut it.
        message.caption.truncate(qsizetype(kCaptionLimit));
        readText(settings, messageKey(i, "text"), message.text);
        readText(settings, messageKey(i, "voiceFile"), message.voiceFile);
    }
}

void saveKeyer(QSettings& settings, const KeyerOptions& keyer) {
    settings.setValue(kKeyerEnabled, keyer.enabled);
    settings.setValue(kKeyerOutput, outputName(keyer.output));
    settings.setValue(kKeyerHost, keyer.cwDaemon.host);
    settings.setValue(kKeyerPort, keyer.cwDaemon.port);
    settings.setValue(kKeyerSpeed, keyer.speed);
    settings.setValue(kKeyerCutNumbers, keyer.cutNumbers);
    settings.setValue(kKeyerEnterSends, keyer.enterSends);
    for (std::size_t i = 0; i < keyer.messages.size(); ++i) {
        const KeyerMessageOption& message = keyer.messages[i];
        settings.setValue(messageKey(i, "caption"), message.caption);
        settings.setValue(messageKey(i, "text"), message.text);
        settings.setValue(messageKey(i, "voiceFile"), message.voiceFile);
    }
}

// Written by hand without quotes, a text with commas (libpq's list of hosts) comes as a list: it is joined
// as libpq lists them.
QString listedText(const QSettings& settings, const QString& key) {
    const QVariant value = settings.value(key);
    if (value.typeId() == QMetaType::QStringList)
        return value.toStringList().join(QLatin1Char(','));
    return value.toString();
}

// A name as its field keeps it: no blanks around it, cut to the field's length.
void readName(const QSettings& settings, const QString& key, int limit, QString& option) {
    if (settings.contains(key))
        option = listedText(settings, key).trimmed().left(limit);
}

void readShared(const QSettings& settings, SharedLogOptions& shared) {
    SharedLogSettings& server = shared.server;
    readFlag(settings, kSharedEnabled, shared.enabled);
    readName(settings, kSharedHost, kSharedHostLimit, server.host);
    // A port outside TCP's is none: PostgreSQL's own holds.
    int port = 0;
    readWholeNumber(settings, kSharedPort, port);
    if (port >= 1 && port <= 65535)
        server.port = port;
    readName(settings, kSharedDatabase, kSharedNameLimit, server.database);
    readName(settings, kSharedUser, kSharedNameLimit, server.user);
    if (settings.contains(kSharedStation))
        server.station = stationNameOf(listedText(settings, kSharedStation));
    // A mode libpq does not know would refuse every connection: its own default holds.
    if (const std::optional<QLatin1String> mode = sslModeOf(settings.value(kSharedSslMode).toString()))
        server.sslMode = *mode;
    if (settings.contains(kSharedOperator))
        shared.operatorCall = operatorCallOf(listedText(settings, kSharedOperator));
    // The dialog turns the shared log on only with all it needs to reach the server and name the station.
    if (missingSharedLogField(server))
        shared.enabled = false;
}

// The group is written afresh: a password someone put in by hand is not kept in the file.
void saveShared(QSettings& settings, const SharedLogOptions& shared) {
    settings.remove(kSharedGroup);
    settings.setValue(kSharedEnabled, shared.enabled);
    settings.setValue(kSharedHost, shared.server.host);
    settings.setValue(kSharedPort, shared.server.port);
    settings.setValue(kSharedDatabase, shared.server.database);
    settings.setValue(kSharedUser, shared.server.user);
    settings.setValue(kSharedStation, shared.server.station);
    settings.setValue(kSharedSslMode, shared.server.sslMode);
    settings.setValue(kSharedOperator, shared.operatorCall);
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
    readKeyer(settings, options.keyer);
    readFlag(settings, kCheckPartial, options.checkPartial);
    readFlag(settings, kZoneFill, options.zoneFill);
    readShared(settings, options.shared);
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
    saveKeyer(settings, options.keyer);
    settings.setValue(kCheckPartial, options.checkPartial);
    settings.setValue(kZoneFill, options.zoneFill);
    saveShared(settings, options.shared);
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
