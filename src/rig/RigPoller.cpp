#include "RigPoller.h"

#include "RigTexts.h"

#include <QTimer>

namespace zelvik {

RigPoller::RigPoller(std::unique_ptr<Radio> radio, int intervalMs, quint64 firstRequest)
    : m_radio(std::move(radio)), m_intervalMs(intervalMs), m_lastRequest(firstRequest) {}

// A radio that goes never stays keyed by us: PTT goes off and the Morse of its own keyer stops, also when
// the requests for them were still in the queue as the thread ended, or the line had failed meanwhile.
RigPoller::~RigPoller() {
    if (m_transmitting || m_keying) {
        QString ignored;
        if (!m_open)
            m_open = m_radio->open(ignored);
        if (m_open && m_transmitting)
            m_radio->key({RadioKeying::Action::PttOff, {}}, ignored);
        if (m_open && m_keying)
            m_radio->key({RadioKeying::Action::StopMorse, {}}, ignored);
    }
    m_radio->close();
}

void RigPoller::stop() {
    m_stopping = true;
}

void RigPoller::begin() {
    m_timer = new QTimer(this);
    // One shot at a time: a slow radio delays the next poll instead of piling them up.
    m_timer->setSingleShot(true);
    connect(m_timer, &QTimer::timeout, this, &RigPoller::poll);
    poll();
}

void RigPoller::carryOut(const RadioRequest& request, quint64 number) {
    if (m_stopping)
        return;
    m_lastRequest = number;
    QString error;
    if (!apply(request, error))
        emit refused(error, number);
    if (m_timer)
        m_timer->stop();
    poll();
}

void RigPoller::key(const RadioKeying& keying) {
    using Action = RadioKeying::Action;
    // Whatever ends the keying still goes out while the poller stops; nothing starts it.
    const bool ending = keying.action == Action::StopMorse || keying.action == Action::PttOff;
    if (m_stopping && !ending)
        return;
    QString error;
    const bool done = m_open ? m_radio->key(keying, error) : false;
    if (!m_open)
        error = rigtext::kNotAnswering;
    switch (keying.action) {
    case Action::PttOn:
        m_transmitting = m_transmitting || done;
        m_releaseOwed = false;
        break;
    case Action::PttOff:
        // Not let go: tried again at every reading until the radio takes it.
        m_transmitting = m_transmitting && !done;
        m_releaseOwed = m_transmitting;
        break;
    case Action::SendMorse:
        m_keying = m_keying || done;
        break;
    case Action::StopMorse:
        // Some radios cannot stop their keyer: asking once more would change nothing.
        m_keying = false;
        break;
    default:
        break;
    }
    if (!done)
        emit keyingRefused(error);
}

void RigPoller::releaseOwed() {
    if (!m_releaseOwed || !m_open)
        return;
    QString ignored;
    if (m_radio->key({RadioKeying::Action::PttOff, {}}, ignored)) {
        m_transmitting = false;
        m_releaseOwed = false;
    }
}

bool RigPoller::apply(const RadioRequest& request, QString& error) {
    if (!m_open) {
        error = rigtext::kNotAnswering;
        return false;
    }
    // The frequency first: the sideband of SSB follows it.
    return (!request.frequencyHz || m_radio->setFrequency(*request.frequencyHz, error)) &&
           (!request.mode || m_radio->setMode(*request.mode, error));
}

void RigPoller::poll() {
    if (m_stopping)
        return;
    QString error;
    if (!m_open)
        m_open = m_radio->open(error);
    if (m_open) {
        if (const auto r = m_radio->read(error)) {
            releaseOwed();
            emit reading(r->frequencyHz, QString::fromStdString(r->mode), m_lastRequest);
        } else {
            m_radio->close();
            m_open = false;
        }
    }
    if (!m_open)
        emit lost(error);
    if (m_timer)
        m_timer->start(m_intervalMs);
}

} // namespace zelvik
