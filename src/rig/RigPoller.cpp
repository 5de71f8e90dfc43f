#include "RigPoller.h"

#include "RigTexts.h"

#include <QTimer>

namespace zelvik {

RigPoller::RigPoller(std::unique_ptr<Radio> radio, int intervalMs, quint64 firstRequest)
    : m_radio(std::move(radio)), m_intervalMs(intervalMs), m_lastRequest(firstRequest) {}

RigPoller::~RigPoller() {
    // A transmitter keyed for speech is never left on by a radio that goes.
    if (m_open && m_transmitting) {
        QString ignored;
        m_radio->key({RadioKeying::Action::PttOff, {}}, ignored);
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
    if (!m_open) {
        emit keyingRefused(rigtext::kNotAnswering);
        return;
    }
    if (!m_radio->key(keying, error)) {
        emit keyingRefused(error);
        return;
    }
    if (keying.action == Action::PttOn || keying.action == Action::PttOff)
        m_transmitting = keying.action == Action::PttOn;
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
