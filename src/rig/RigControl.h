#pragma once

#include "Radio.h"
#include "RadioTuning.h"

#include <QObject>
#include <QString>

#include <memory>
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
    // asked arrive; a refusal of this request (not of an earlier one) arrives as requestRefused. Requests
    // that the radio's thread has not yet taken up are merged, the later one winning, so a held key never
    // queues up work for a slow radio.
    void request(const RadioRequest& request);

    // Keys the radio: Morse from its own keyer, or its transmitter for speech. Carried out in the order
    // given, between two readings; a refusal arrives as keyingRefused, and so does keying while rig control
    // is off.
    void sendMorse(const QString& text);
    void stopMorse();
    void setPtt(bool on);
    // The speed of the radio's own keyer, in words per minute.
    void setKeyerSpeed(int wpm);

signals:
    void readingArrived(const zelvik::RadioReading& reading);
    void radioLost(const QString& reason);
    void requestRefused(const QString& reason);
    void keyingRefused(const QString& reason);

private:
    void dropFinishedThreads();
    void key(RadioKeying keying);

    RadioFactory m_factory;
    int m_intervalMs = 500;
    int m_endWaitMs = 300;
    struct Pending; // the requests not yet taken up by the radio's thread

    RigPoller* m_poller = nullptr;
    // Which start() the signals come from: a stopped poller's signals still in the queue are dropped.
    quint64 m_generation = 0;
    quint64 m_requests = 0;
    std::shared_ptr<Pending> m_pending;
    std::vector<QThread*> m_threads;
};

} // namespace zelvik
