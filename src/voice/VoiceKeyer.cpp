#include "VoiceKeyer.h"

#include "LeftThreads.h"
#include "SoundOutput.h"
#include "VoiceFile.h"
#include "VoiceTexts.h"

#include <QDeadlineTimer>
#include <QFileInfo>
#include <QThread>
#include <QTimer>

namespace zelvik {

namespace {
// From PTT on to the first sample: a transmitter's relay switches in some 10 to 30 ms, and the radio's
// refusal of a local rigctld arrives in a few.
constexpr int kPttLeadMs = 80;
// A sound server that hangs reports nothing: the message is given up this long after it should have ended
// (its end comes some 100 ms after the last sample, the server's buffer), so the transmitter is never
// held for as long as the server hangs.
constexpr int kOverdueMs = 1000;
// How long the output may take to be found: Qt's audio connects to the sound server on its first use, in
// milliseconds when the server answers. A server that does not has the message given up for want of an
// output, with the radio never keyed for it.
constexpr int kOutputWaitMs = 2000;
// How long the keyer that goes waits for its sound thread, which a hanging sound server may hold.
constexpr int kEndWaitMs = 300;
} // namespace

VoiceKeyer::VoiceKeyer(QObject* parent)
    : QObject(parent), m_thread(new QThread), m_wanted(std::make_shared<std::atomic<quint64>>(0)),
      m_lead(new QTimer(this)), m_overdue(new QTimer(this)) {
    m_thread->setObjectName(QStringLiteral("voice"));
    m_output = new SoundOutput(m_wanted);
    m_output->moveToThread(m_thread);
    connect(m_thread, &QThread::finished, m_output, &QObject::deleteLater);
    connect(m_output, &SoundOutput::checked, this, &VoiceKeyer::outputChecked);
    connect(m_output, &SoundOutput::ended, this, &VoiceKeyer::soundEnded);
    m_thread->start();

    m_lead->setSingleShot(true);
    connect(m_lead, &QTimer::timeout, this, &VoiceKeyer::startSound);
    m_overdue->setSingleShot(true);
    connect(m_overdue, &QTimer::timeout, this,
            [this] { finish(m_checking ? voicetext::kNoOutput : voicetext::kSoundFailed); });
}

VoiceKeyer::~VoiceKeyer() {
    m_overdue->stop();
    m_lead->stop();
    if (m_keyed && m_ptt)
        m_ptt(false);
    *m_wanted = 0;
    QMetaObject::invokeMethod(m_output, &SoundOutput::stop, Qt::QueuedConnection);
    m_thread->quit();
    if (m_thread->wait(QDeadlineTimer(kEndWaitMs)))
        delete m_thread;
    else
        leaveToItself(m_thread);
}

void VoiceKeyer::play(const QString& wavPath) {
    QString reason;
    const std::optional<VoiceClip> clip = readVoiceFile(wavPath, reason);
    const QString name = QFileInfo(wavPath).fileName();
    if (!clip) {
        finish(name.isEmpty() ? reason : name + QStringLiteral(": ") + reason);
        return;
    }

    // The message playing now gives way at once, also while the new one waits for its output or its PTT;
    // the transmitter, if on, stays on until the new one's output is found or not.
    m_lead->stop();
    QMetaObject::invokeMethod(m_output, &SoundOutput::stop, Qt::QueuedConnection);
    m_playing = ++m_messages;
    *m_wanted = m_playing;
    m_pending = *clip;
    m_pendingName = name;
    m_checking = true;
    m_overdue->start(kOutputWaitMs);
    QMetaObject::invokeMethod(
        m_output,
        [output = m_output, number = m_playing, format = clip->format] { output->check(number, format); },
        Qt::QueuedConnection);
}

void VoiceKeyer::outputChecked(quint64 number, SoundOutput::Output output) {
    // A message given up or replaced meanwhile is not this one.
    if (number != m_playing || !m_checking)
        return;
    m_checking = false;
    if (output == SoundOutput::Output::None) {
        finish(voicetext::kNoOutput);
        return;
    }
    if (output == SoundOutput::Output::FormatRefused) {
        finish(m_pendingName + QStringLiteral(": ") + voicetext::kFormatRefused);
        return;
    }

    const bool keyedBefore = m_keyed;
    if (!m_keyed && m_ptt)
        m_keyed = m_ptt(true);
    m_announced = true;
    emit sendingChanged(m_keyed ? m_pendingName : m_pendingName + voicetext::kWithoutPtt);

    const int leadMs = m_keyed && !keyedBefore ? kPttLeadMs : 0;
    m_overdue->start(static_cast<int>(leadMs + m_pending.durationUs() / 1000 + kOverdueMs));
    m_lead->start(leadMs);
}

void VoiceKeyer::startSound() {
    QMetaObject::invokeMethod(
        m_output,
        [output = m_output, number = m_playing, clip = std::exchange(m_pending, {})] {
            output->play(number, clip.samples, clip.format);
        },
        Qt::QueuedConnection);
}

void VoiceKeyer::stop() {
    if (sending())
        finish();
}

void VoiceKeyer::pttRefused(const QString& reason) {
    if (!sending() || !m_keyed)
        return;
    finish(voicetext::kPttRefused + reason);
}

void VoiceKeyer::soundEnded(quint64 number, bool failed) {
    if (number == m_playing && sending())
        finish(failed ? voicetext::kSoundFailed : QString());
}

void VoiceKeyer::finish(const QString& reason) {
    const bool wasAnnounced = std::exchange(m_announced, false);
    m_overdue->stop();
    m_lead->stop();
    m_checking = false;
    m_pending = {};
    m_pendingName.clear();
    m_playing = 0;
    *m_wanted = 0;
    QMetaObject::invokeMethod(m_output, &SoundOutput::stop, Qt::QueuedConnection);
    if (m_keyed && m_ptt)
        m_ptt(false);
    m_keyed = false;
    if (wasAnnounced)
        emit sendingChanged({});
    if (!reason.isEmpty())
        emit problem(reason);
}

} // namespace zelvik
