#pragma once

#include "Radio.h"
#include "RigSettings.h"

#include <mutex>

struct s_rig;

namespace zelvik {

// A radio through Hamlib: any model Hamlib knows, on a serial line or behind a network rigctld. A model
// that Hamlib's list lacks is refused before any Hamlib call sees it.
class HamlibRadio : public Radio {
public:
    explicit HamlibRadio(const RigSettings& settings);
    ~HamlibRadio() override;

    bool open(QString& error) override;
    std::optional<RadioReading> read(QString& error) override;
    bool setFrequency(std::int64_t hz, QString& error) override;
    bool setMode(const std::string& mode, QString& error) override;
    bool key(const RadioKeying& keying, QString& error) override;
    void close() override;

private:
    RigSettings m_settings;
    s_rig* m_rig = nullptr;
    bool m_open = false;
};

std::unique_ptr<Radio> makeHamlibRadio(const RigSettings& settings);

// Hamlib's lists and back ends are shared by every thread; its global calls take this lock.
std::mutex& hamlibLock();
// Silences Hamlib's own messages on the terminal, gives it the numeric locale it can live with and loads
// its back ends. Done once per run, on the first call; the windows' thread calls it before any radio
// thread starts.
void prepareHamlib();

// The reason of a failed Hamlib call in Polish where the case is known (no answer, connection refused,
// port missing, busy or not allowed), otherwise Hamlib's own text; systemError is errno right after it.
QString hamlibFailure(int code, int systemError);

} // namespace zelvik
