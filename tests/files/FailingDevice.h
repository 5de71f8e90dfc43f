#pragma once

#include <QByteArray>
#include <QIODevice>
#include <QString>

#include <algorithm>

namespace zelvik::test {

// A device that takes the first `capacity` bytes and then fails every write with the given text, like a
// disk that fills up in the middle of a file. A write that crosses the limit is taken in part, as a real
// file system does, and only the next write reports the failure.
class FailingDevice : public QIODevice {
public:
    explicit FailingDevice(qint64 capacity, QString failure = QStringLiteral("Disk full"))
        : m_remaining(capacity), m_failure(std::move(failure)) {}

    // What the device took before it failed.
    const QByteArray& accepted() const { return m_accepted; }
    int failedWrites() const { return m_failedWrites; }

protected:
    qint64 readData(char*, qint64) override { return -1; }

    qint64 writeData(const char* data, qint64 size) override {
        if (size > 0 && m_remaining == 0) {
            ++m_failedWrites;
            setErrorString(m_failure);
            return -1;
        }
        const qint64 taken = std::min(size, m_remaining);
        m_accepted.append(data, taken);
        m_remaining -= taken;
        return taken;
    }

private:
    qint64 m_remaining;
    QString m_failure;
    QByteArray m_accepted;
    int m_failedWrites = 0;
};

} // namespace zelvik::test
