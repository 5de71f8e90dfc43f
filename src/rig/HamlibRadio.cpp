#include "HamlibRadio.h"

#include "HamlibModels.h"
#include "RigTexts.h"

#include <hamlib/rig.h>

#include <cerrno>
#include <clocale>

namespace zelvik {

namespace {
// A radio that stops answering is noticed within a second; the next poll tries again.
constexpr const char* kTimeoutMs = "1000";
constexpr const char* kRetries = "0";

struct KnownFailure {
    int code;        // Hamlib's, negative
    int systemError; // errno with it; 0 for any
    const QString* text;
};

constexpr KnownFailure kKnownFailures[] = {
    {-RIG_ETIMEOUT, 0, &rigtext::kTimedOut},     {-RIG_ERJCTED, 0, &rigtext::kRejected},
    {-RIG_ENAVAIL, 0, &rigtext::kNotAvailable},  {-RIG_ENIMPL, 0, &rigtext::kNotImplemented},
    {-RIG_EINVAL, 0, &rigtext::kValueRefused},   {-RIG_EIO, ECONNREFUSED, &rigtext::kConnectionRefused},
    {-RIG_EIO, ENOENT, &rigtext::kNoSuchPort},   {-RIG_EIO, EBUSY, &rigtext::kPortBusy},
    {-RIG_EIO, EACCES, &rigtext::kNoPortAccess}, {-RIG_EIO, EPERM, &rigtext::kNoPortAccess},
};

bool setConf(RIG* rig, const char* name, const QByteArray& value, QString& error) {
    errno = 0;
    const int rc = rig_set_conf(rig, rig_token_lookup(rig, name), value.constData());
    if (rc != RIG_OK)
        error = hamlibFailure(rc, errno);
    return rc == RIG_OK;
}
} // namespace

QString hamlibFailure(int code, int systemError) {
    if (code > 0)
        code = -code;
    for (const KnownFailure& f : kKnownFailures)
        if (f.code == code && (f.systemError == 0 || f.systemError == systemError))
            return *f.text;
    // rigerror() appends its saved message log; rigerror2() gives the error alone, in a buffer that every
    // thread shares.
    const std::lock_guard lock(hamlibLock());
    return QString::fromLocal8Bit(rigerror2(code)).trimmed();
}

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
        // Loaded again, every back end registers its models anew: Hamlib keeps the old ones for good.
        const std::lock_guard lock(hamlibLock());
        rig_load_all_backends();
    });
}

HamlibRadio::HamlibRadio(const RigSettings& settings) : m_settings(settings) {}

HamlibRadio::~HamlibRadio() {
    close();
}

bool HamlibRadio::open(QString& error) {
    close();
    // rig_init() of a number that no back end registered loads a back end again, and Hamlib then ends
    // the process.
    if (const std::optional<QString> problem = rigSettingsProblem(m_settings)) {
        error = *problem;
        return false;
    }
    {
        const std::lock_guard lock(hamlibLock());
        m_rig = rig_init(m_settings.model);
    }
    if (!m_rig) {
        error = rigtext::kUnknownModel.arg(m_settings.model);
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
    errno = 0;
    const int rc = rig_open(m_rig);
    if (rc != RIG_OK) {
        error = hamlibFailure(rc, errno);
        close();
        return false;
    }
    m_open = true;
    return true;
}

std::optional<RadioReading> HamlibRadio::read(QString& error) {
    if (!m_open) {
        error = hamlibFailure(-RIG_EINVAL, 0);
        return std::nullopt;
    }
    freq_t frequency = 0;
    rmode_t mode = RIG_MODE_NONE;
    pbwidth_t width = 0;
    errno = 0;
    int rc = rig_get_freq(m_rig, RIG_VFO_CURR, &frequency);
    if (rc == RIG_OK)
        rc = rig_get_mode(m_rig, RIG_VFO_CURR, &mode, &width);
    if (rc != RIG_OK) {
        error = hamlibFailure(rc, errno);
        return std::nullopt;
    }
    return RadioReading{static_cast<std::int64_t>(frequency + 0.5), rig_strrmode(mode)};
}

bool HamlibRadio::setFrequency(std::int64_t hz, QString& error) {
    if (!m_open) {
        error = hamlibFailure(-RIG_EINVAL, 0);
        return false;
    }
    errno = 0;
    const int rc = rig_set_freq(m_rig, RIG_VFO_CURR, static_cast<freq_t>(hz));
    if (rc != RIG_OK)
        error = hamlibFailure(rc, errno);
    return rc == RIG_OK;
}

bool HamlibRadio::setMode(const std::string& mode, QString& error) {
    const rmode_t hamlibMode = rig_parse_mode(mode.c_str());
    if (!m_open || hamlibMode == RIG_MODE_NONE) {
        error = hamlibFailure(-RIG_EINVAL, 0);
        return false;
    }
    errno = 0;
    const int rc = rig_set_mode(m_rig, RIG_VFO_CURR, hamlibMode, RIG_PASSBAND_NORMAL);
    if (rc != RIG_OK)
        error = hamlibFailure(rc, errno);
    return rc == RIG_OK;
}

bool HamlibRadio::key(const RadioKeying& keying, QString& error) {
    if (!m_open) {
        error = hamlibFailure(-RIG_EINVAL, 0);
        return false;
    }
    using Action = RadioKeying::Action;
    errno = 0;
    int rc = RIG_OK;
    switch (keying.action) {
    case Action::SendMorse:
        rc = rig_send_morse(m_rig, RIG_VFO_CURR, keying.text.c_str());
        break;
    case Action::StopMorse:
        rc = rig_stop_morse(m_rig, RIG_VFO_CURR);
        break;
    case Action::PttOn:
    case Action::PttOff:
        rc = rig_set_ptt(m_rig, RIG_VFO_CURR, keying.action == Action::PttOn ? RIG_PTT_ON : RIG_PTT_OFF);
        break;
    case Action::SetKeyerSpeed: {
        value_t speed{};
        speed.i = keying.wpm;
        rc = rig_set_level(m_rig, RIG_VFO_CURR, RIG_LEVEL_KEYSPD, speed);
        break;
    }
    }
    if (rc != RIG_OK)
        error = hamlibFailure(rc, errno);
    return rc == RIG_OK;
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
