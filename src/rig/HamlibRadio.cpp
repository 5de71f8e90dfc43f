#include "HamlibRadio.h"

#include <hamlib/rig.h>

#include <clocale>

namespace zelvik {

namespace {
// A radio that stops answering is noticed within a second; the next poll tries again.
constexpr const char* kTimeoutMs = "1000";
constexpr const char* kRetries = "0";

// Hamlib's text of an error, its first line only (it may append its message log).
QString errorText(int code) {
    return QString::fromLocal8Bit(rigerror(code)).section(QLatin1Char('\n'), 0, 0).trimmed();
}

bool setConf(RIG* rig, const char* name, const QByteArray& value, QString& error) {
    const int rc = rig_set_conf(rig, rig_token_lookup(rig, name), value.constData());
    if (rc != RIG_OK)
        error = errorText(rc);
    return rc == RIG_OK;
}
} // namespace

std::mutex& hamlibLock() {
    static std::mutex lock;
    return lock;
}

void prepareHamlib() {
    static std::once_flag once;
    std::call_once(once, [] {
        rig_set_debug(RIG_DEBUG_NONE);
        // Hamlib switches LC_NUMERIC to "C" around its number formatting and then restores the name it
        // saved, which setlocale has freed by then unless it is "C" itself. Qt formats numbers through
        // QLocale, never through the C locale, so "C" for good costs nothing.
        std::setlocale(LC_NUMERIC, "C");
    });
}

HamlibRadio::HamlibRadio(const RigSettings& settings) : m_settings(settings) {}

HamlibRadio::~HamlibRadio() {
    close();
}

bool HamlibRadio::open(QString& error) {
    close();
    prepareHamlib();
    {
        const std::lock_guard lock(hamlibLock());
        m_rig = rig_init(m_settings.model);
    }
    if (!m_rig) {
        error = QStringLiteral("Hamlib nie zna modelu %1").arg(m_settings.model);
        return false;
    }
    const bool configured =
        (m_settings.port.isEmpty() || setConf(m_rig, "rig_pathname", m_settings.port.toLocal8Bit(), error)) &&
        (m_settings.speed <= 0 ||
         setConf(m_rig, "serial_speed", QByteArray::number(m_settings.speed), error)) &&
        setConf(m_rig, "timeout", kTimeoutMs, error) && setConf(m_rig, "retry", kRetries, error);
    if (!configured) {
        close();
        return false;
    }
    const int rc = rig_open(m_rig);
    if (rc != RIG_OK) {
        error = errorText(rc);
        close();
        return false;
    }
    m_open = true;
    return true;
}

std::optional<RadioReading> HamlibRadio::read(QString& error) {
    if (!m_open) {
        error = errorText(-RIG_EINVAL);
        return std::nullopt;
    }
    freq_t frequency = 0;
    rmode_t mode = RIG_MODE_NONE;
    pbwidth_t width = 0;
    int rc = rig_get_freq(m_rig, RIG_VFO_CURR, &frequency);
    if (rc == RIG_OK)
        rc = rig_get_mode(m_rig, RIG_VFO_CURR, &mode, &width);
    if (rc != RIG_OK) {
        error = errorText(rc);
        return std::nullopt;
    }
    return RadioReading{static_cast<std::int64_t>(frequency + 0.5), rig_strrmode(mode)};
}

void HamlibRadio::close() {
    if (!m_rig)
        return;
    if (m_open)
        rig_close(m_rig);
    rig_cleanup(m_rig);
    m_rig = nullptr;
    m_open = false;
}

std::unique_ptr<Radio> makeHamlibRadio(const RigSettings& settings) {
    return std::make_unique<HamlibRadio>(settings);
}

} // namespace zelvik
