#pragma once

#include "Radio.h"

#include <QObject>
#include <QString>

#include <atomic>
#include <memory>

class QTimer;

namespace zelvik {

// Lives on its own thread: opens the radio, reads it at a fixed pace, and after a failure opens it again
// on the next turn. Requests to set the radio are carried out between two readings, in the order given.
// Reports by queued signals only; each reading carries the number of the last request carried out
// before it, so the windows can drop a reading that was taken before their latest request.
class RigPoller : public QObject {
    Q_OBJECT
public:
    // Readings carry firstRequest until a request is carried out: the number of the control's latest one.
    RigPoller(std::unique_ptr<Radio> radio, int intervalMs, quint64 firstRequest);
    ~RigPoller() override;

    // Thread-safe: no further poll starts; one under way ends normally.
    void stop();
    // On the poller's thread: sets the radio as asked and reads it at once.
    void carryOut(const RadioRequest& request, quint64 number);
    // On the poller's thread: keys the radio; the next reading keeps its time.
    void key(const RadioKeying& keying);

public slots:
    void begin();

signals:
    void reading(qint64 frequencyHz, const QString& mode, quint64 afterRequest);
    void lost(const QString& reason);
    void refused(const QString& reason, quint64 request);
    void keyingRefused(const QString& reason);

private:
    void poll();
    bool apply(const RadioRequest& request, QString& error);
    // Sends the PTT off the radio has not yet taken.
    void releaseOwed();

    std::unique_ptr<Radio> m_radio;
    QTimer* m_timer = nullptr;
    int m_intervalMs;
    bool m_open = false;
    bool m_transmitting = false; // PTT on, by our own request
    bool m_releaseOwed = false;  // PTT off asked for and not yet taken by the radio
    bool m_keying = false;       // Morse sent to the radio's keyer and not stopped
    quint64 m_lastRequest = 0;
    std::atomic<bool> m_stopping{false};
};

} // namespace zelvik
