#include "RigKeyer.h"

#include "KeyerTexts.h"
#include "Messages.h"
#include "RigControl.h"
#include "RigTexts.h"

#include <algorithm>
#include <array>

namespace zelvik {

RigKeyer::RigKeyer(RigControl& rig, int wpm, QObject* parent)
    : Keyer(parent), m_rig(&rig), m_wpm(clampedKeyerSpeed(wpm)) {
    m_end.setSingleShot(true);
    connect(&m_end, &QTimer::timeout, this, &RigKeyer::finish);
    connect(&rig, &RigControl::keyingRefused, this, &RigKeyer::refused);
}

RigKeyer::~RigKeyer() {
    if (!m_sending.isEmpty() && m_rig)
        m_rig->stopMorse();
}

void RigKeyer::send(const QString& text) {
    const keyertext::Checked checked = keyertext::checkedText(text);
    if (checked.problem || checked.bytes.trimmed().isEmpty()) {
        stop();
        if (checked.problem)
            emit problem(*checked.problem);
        return;
    }
    if (!m_rig) {
        finish();
        emit problem(keyertext::filled(msg::readable::kRigKeyerRefused, {rigtext::kRigControlOff}));
        return;
    }
    if (!m_sending.isEmpty())
        m_rig->stopMorse();
    if (!m_speedSet) {
        m_rig->setKeyerSpeed(m_wpm);
        m_speedSet = true;
    }
    m_rig->sendMorse(QString::fromLatin1(checked.bytes));
    m_sending = QString::fromLatin1(checked.bytes);
    m_end.start(keyingMs(checked.bytes, m_wpm) + m_endMarginMs);
    emit sendingChanged(m_sending);
}

void RigKeyer::stop() {
    if (m_sending.isEmpty())
        return;
    if (m_rig)
        m_rig->stopMorse();
    finish();
}

void RigKeyer::setSpeed(int wpm) {
    wpm = clampedKeyerSpeed(wpm);
    if (wpm == m_wpm)
        return;
    m_wpm = wpm;
    // Set now while a text is keyed; otherwise with the next text, so that a speed key pressed with rig
    // control off says nothing.
    m_speedSet = !m_sending.isEmpty() && m_rig;
    if (m_speedSet)
        m_rig->setKeyerSpeed(m_wpm);
}

void RigKeyer::refused(const QString& reason) {
    // The refusal does not say of which request: the speed is given again with the next text.
    m_speedSet = false;
    emit problem(keyertext::filled(msg::readable::kRigKeyerRefused, {reason}));
    // Only these reasons say that nothing reached the radio. Any other may be of the stop or the speed
    // (many radios cannot stop their keyer) while the text itself goes out: it keeps its time.
    const std::array nothingWentOut{rigtext::kRigControlOff, rigtext::kNotAnswering};
    if (std::find(nothingWentOut.begin(), nothingWentOut.end(), reason) != nothingWentOut.end())
        finish();
}

void RigKeyer::finish() {
    m_end.stop();
    if (m_sending.isEmpty())
        return;
    m_sending.clear();
    emit sendingChanged(QString());
}

} // namespace zelvik
