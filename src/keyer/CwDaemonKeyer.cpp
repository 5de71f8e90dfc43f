#include "CwDaemonKeyer.h"

#include "KeyerTexts.h"
#include "Messages.h"

#include <QHostInfo>
#include <QNetworkDatagram>

#include <algorithm>
#include <cerrno>

namespace zelvik {

namespace {

// cwdaemon's requests: an escape and a letter or digit, then the value.
const QByteArray kEscape("\x1b");
const QByteArray kAbort = kEscape + '4';
const QByteArray kSpeed = kEscape + '2';
const QByteArray kTellWhenKeyed = kEscape + 'h';

} // namespace

CwDaemonKeyer::CwDaemonKeyer(const CwDaemonSettings& settings, int wpm, QObject* parent)
    : Keyer(parent), m_settings(settings), m_settingsProblem(cwDaemonSettingsProblem(settings)),
      m_wpm(clampedKeyerSpeed(wpm)) {
    m_answerWait.setSingleShot(true);
    connect(&m_answerWait, &QTimer::timeout, this,
            [this] { fail(keyertext::filled(msg::readable::kKeyerNoAnswer, {where()})); });
    connect(&m_socket, &QUdpSocket::readyRead, this, &CwDaemonKeyer::readAnswers);
    connect(&m_socket, &QUdpSocket::errorOccurred, this, &CwDaemonKeyer::socketFailed);
    connect(&m_socket, &QUdpSocket::connected, this, [this] {
        if (m_waiting)
            transmit(*std::exchange(m_waiting, std::nullopt));
    });
}

CwDaemonKeyer::~CwDaemonKeyer() {
    if (m_lookupId >= 0)
        QHostInfo::abortHostLookup(m_lookupId);
    if (m_maybeKeying && m_socket.state() == QAbstractSocket::ConnectedState)
        m_socket.write(kAbort);
}

QString CwDaemonKeyer::where() const {
    return m_settings.host + u':' + QString::number(m_settings.port);
}

void CwDaemonKeyer::send(const QString& text) {
    const keyertext::Checked checked = keyertext::checkedText(text);
    const std::optional<QString> refusal = m_settingsProblem ? m_settingsProblem : checked.problem;
    if (refusal || checked.bytes.trimmed().isEmpty()) {
        // Another key was pressed: what was being sent stops all the same.
        stop();
        if (refusal)
            emit problem(*refusal);
        return;
    }
    m_sending = QString::fromLatin1(checked.bytes);
    emit sendingChanged(m_sending);
    if (m_address == Address::Known && m_socket.state() == QAbstractSocket::ConnectedState) {
        transmit(checked.bytes);
        return;
    }
    m_waiting = checked.bytes;
    if (m_address == Address::Known) {
        if (m_socket.state() == QAbstractSocket::UnconnectedState)
            m_socket.connectToHost(m_hostAddress, quint16(m_settings.port));
    } else if (m_address == Address::Unknown) {
        lookUp();
    }
}

void CwDaemonKeyer::stop() {
    m_waiting.reset();
    m_answerWait.stop();
    m_keyed.clear();
    if (m_socket.state() == QAbstractSocket::ConnectedState)
        write(kAbort);
    m_maybeKeying = false;
    finish();
}

void CwDaemonKeyer::setSpeed(int wpm) {
    wpm = clampedKeyerSpeed(wpm);
    if (wpm == m_wpm)
        return;
    m_wpm = wpm;
    if (m_socket.state() == QAbstractSocket::ConnectedState)
        write(kSpeed + QByteArray::number(m_wpm));
    // A slower speed gives what is being keyed more time.
    if (m_answerWait.isActive())
        startAnswerWait();
}

void CwDaemonKeyer::lookUp() {
    QHostAddress literal;
    if (literal.setAddress(m_settings.host.trimmed())) {
        m_hostAddress = literal;
        m_address = Address::Known;
        m_socket.connectToHost(m_hostAddress, quint16(m_settings.port));
        return;
    }
    m_address = Address::LookingUp;
    m_lookupId = QHostInfo::lookupHost(m_settings.host.trimmed(), this, &CwDaemonKeyer::lookedUp);
}

void CwDaemonKeyer::lookedUp(const QHostInfo& info) {
    m_lookupId = -1;
    const QList<QHostAddress> addresses = info.addresses();
    if (info.error() != QHostInfo::NoError || addresses.isEmpty()) {
        // Looked up again at the next text: the network may have come back by then.
        m_address = Address::Unknown;
        fail(keyertext::filled(msg::readable::kKeyerHostNotFound, {m_settings.host}));
        return;
    }
    // IPv4 first: cwdaemon listens on IPv4 only.
    const auto v4 = std::find_if(addresses.begin(), addresses.end(), [](const QHostAddress& a) {
        return a.protocol() == QAbstractSocket::IPv4Protocol;
    });
    m_hostAddress = v4 != addresses.end() ? *v4 : addresses.first();
    m_address = Address::Known;
    m_socket.connectToHost(m_hostAddress, quint16(m_settings.port));
}

void CwDaemonKeyer::transmit(const QByteArray& text) {
    const QByteArray number = QByteArray::number(++m_texts);
    m_answer = 'h' + number; // cwdaemon answers with the request's letter and text
    // A write that fails has ended the text already, and said why.
    if ((m_maybeKeying && !write(kAbort)) || !write(kSpeed + QByteArray::number(m_wpm)) ||
        !write(kTellWhenKeyed + number) || !write(text))
        return;
    m_keyed = text;
    m_maybeKeying = true;
    startAnswerWait();
}

bool CwDaemonKeyer::write(const QByteArray& datagram) {
    // A refusal by the host comes back with the next datagram, or wakes the socket with nothing to read.
    errno = 0;
    if (m_socket.write(datagram) >= 0)
        return true;
    socketFailed(errno == ECONNREFUSED ? QAbstractSocket::ConnectionRefusedError
                                       : QAbstractSocket::NetworkError);
    return false;
}

void CwDaemonKeyer::startAnswerWait() {
    m_answerWait.start(keyingMs(m_keyed, m_wpm) + m_answerMarginMs);
}

void CwDaemonKeyer::readAnswers() {
    if (!m_socket.hasPendingDatagrams()) {
        // A connected UDP socket woken with no datagram has an error the host sent back: nothing
        // listens on the port (Qt reports no error of its own for it).
        socketFailed(QAbstractSocket::ConnectionRefusedError);
        return;
    }
    while (m_socket.hasPendingDatagrams()) {
        const QByteArray answer = m_socket.receiveDatagram().data().trimmed();
        // "break" after an abort, and the answers of texts aborted since, say nothing of this one.
        if (!m_keyed.isEmpty() && answer == m_answer) {
            m_answerWait.stop();
            m_keyed.clear();
            m_maybeKeying = false;
            finish();
        }
    }
}

void CwDaemonKeyer::socketFailed(QAbstractSocket::SocketError error) {
    fail(keyertext::filled(error == QAbstractSocket::ConnectionRefusedError
                               ? msg::readable::kKeyerNotRunning
                               : msg::readable::kKeyerNetworkFault,
                           {where()}));
}

void CwDaemonKeyer::fail(const QString& reason) {
    m_waiting.reset();
    m_answerWait.stop();
    if (m_socket.state() == QAbstractSocket::ConnectedState && m_maybeKeying)
        m_socket.write(kAbort); // as a last try: its failure has nothing more to say
    m_keyed.clear();
    m_maybeKeying = false;
    // The next text connects anew: a socket that had an error may stay unusable.
    m_socket.abort();
    emit problem(reason);
    finish();
}

void CwDaemonKeyer::finish() {
    if (m_sending.isEmpty())
        return;
    m_sending.clear();
    emit sendingChanged(QString());
}

} // namespace zelvik
