#pragma once

#include "Radio.h"

#include <QObject>
#include <QString>

#include <atomic>
#include <memory>

class QTimer;

namespace zelvik {

// Lives on its own thread: opens the radio, reads it at a fixed pace, and after a failure opens it again
// on the next turn. Reports by queued signals only.
class RigPoller : public QObject {
    Q_OBJECT
public:
    RigPoller(std::unique_ptr<Radio> radio, int intervalMs);
    ~RigPoller() override;

    // Thread-safe: no further poll starts; one under way ends normally.
    void stop();

public slots:
    void begin();

signals:
    void reading(qint64 frequencyHz, const QString& mode);
    void lost(const QString& reason);

private:
    void poll();

    std::unique_ptr<Radio> m_radio;
    QTimer* m_timer = nullptr;
    int m_intervalMs;
    bool m_open = false;
    std::atomic<bool> m_stopping{false};
};

} // namespace zelvik
