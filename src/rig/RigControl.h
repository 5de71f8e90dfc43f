#pragma once

#include "Radio.h"
#include "RadioTuning.h"

#include <QObject>
#include <QString>

#include <vector>

class QThread;

namespace zelvik {

class RigPoller;

// What the windows see of the radio: start and stop, and signals on their own thread. Nothing here waits
// for the radio, except the destructor, which lets the last poll end (for a few seconds at most).
class RigControl : public QObject {
    Q_OBJECT
public:
    explicit RigControl(RadioFactory factory, QObject* parent = nullptr);
    ~RigControl() override;

    // Polls the radio of these settings from now on, in place of any earlier one.
    void start(const RigSettings& settings);
    // No more readings arrive; a poll under way finishes on its thread and is dropped.
    void stop();
    bool running() const { return m_poller != nullptr; }
    void setPollInterval(int ms) { m_intervalMs = ms; }

signals:
    void readingArrived(const zelvik::RadioReading& reading);
    void radioLost(const QString& reason);

private:
    void dropFinishedThreads();

    RadioFactory m_factory;
    int m_intervalMs = 500;
    RigPoller* m_poller = nullptr;
    std::vector<QThread*> m_threads;
};

} // namespace zelvik
