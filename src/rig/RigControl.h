#pragma once

#include "Radio.h"
#include "RadioTuning.h"

#include <QObject>
#include <QString>

#include <vector>

class QThread;

namespace zelvik {

class RigPoller;

// What the windows see of the radio: start and stop, requests to set it, and signals on their own thread.
// Nothing here waits for the radio, except the destructor, which lets the last poll end for a moment and
// then leaves a radio that hangs to its thread.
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
    // How long the destructor waits for a poll under way (0: not at all).
    void setEndWait(int ms) { m_endWaitMs = ms; }

    // Asks the radio to tune or change mode. From now on, only readings taken after the radio has been
    // asked arrive; a refusal of this request (not of an earlier one) arrives as requestRefused.
    void request(const RadioRequest& request);

signals:
    void readingArrived(const zelvik::RadioReading& reading);
    void radioLost(const QString& reason);
    void requestRefused(const QString& reason);

private:
    void dropFinishedThreads();

    RadioFactory m_factory;
    int m_intervalMs = 500;
    int m_endWaitMs = 300;
    RigPoller* m_poller = nullptr;
    quint64 m_requests = 0;
    std::vector<QThread*> m_threads;
};

} // namespace zelvik
