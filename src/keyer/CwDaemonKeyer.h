#pragma once

#include "CwDaemonSettings.h"
#include "Keyer.h"

#include <QByteArray>
#include <QHostAddress>
#include <QTimer>
#include <QUdpSocket>

#include <optional>

class QHostInfo;

namespace zelvik {

// Keys Morse through cwdaemon over UDP. Each text goes out as cwdaemon's requests: abort what it still
// keys, the speed, a request to be told when the text has been keyed, and the text itself. The host is
// looked up without waiting; a text sent before the answer waits for it, the last one only.
class CwDaemonKeyer : public Keyer {
    Q_OBJECT
public:
    CwDaemonKeyer(const CwDaemonSettings& settings, int wpm, QObject* parent = nullptr);
    // Aborts whatever cwdaemon still keys for us, so that closing the program never leaves it keying.
    ~CwDaemonKeyer() override;

    void send(const QString& text) override;
    void stop() override;
    void setSpeed(int wpm) override;
    int speed() const { return m_wpm; }

    // How long past the text's own time at the speed cwdaemon may take to say it has keyed it.
    void setAnswerMargin(int ms) { m_answerMarginMs = ms; }

private:
    enum class Address { Unknown, LookingUp, Known };

    void lookUp();
    void lookedUp(const QHostInfo& info);
    void transmit(const QByteArray& text);
    bool write(const QByteArray& datagram);
    void readAnswers();
    void socketFailed(QAbstractSocket::SocketError error);
    void fail(const QString& reason);
    void finish();
    void startAnswerWait();
    QString where() const;

    CwDaemonSettings m_settings;
    std::optional<QString> m_settingsProblem;
    int m_wpm;
    int m_answerMarginMs = 3000;

    Address m_address = Address::Unknown;
    QHostAddress m_hostAddress;
    int m_lookupId = -1;
    QUdpSocket m_socket;
    QTimer m_answerWait;

    // The last text sent while the address was not yet known.
    std::optional<QByteArray> m_waiting;
    QByteArray m_keyed;  // what cwdaemon was last given to key, until it has keyed it
    QString m_sending;   // what the window shows as being sent
    QByteArray m_answer; // the answer cwdaemon gives when it has keyed m_keyed
    quint32 m_texts = 0; // numbers the answers, so a late one of an aborted text is not taken
    bool m_maybeKeying = false;
};

} // namespace zelvik
