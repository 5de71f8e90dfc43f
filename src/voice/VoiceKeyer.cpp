#include "VoiceKeyer.h"

#include "VoiceTexts.h"

#include <QAudioDevice>
#include <QAudioSink>
#include <QBuffer>
#include <QFileInfo>
#include <QMediaDevices>
#include <QTimer>

#include <algorithm>

namespace zelvik {

namespace {
// After the last byte has gone to the sound server, the sound still plays from its buffer; the PTT stays
// on for what the server reports as not yet played, plus this much for the card's own delay, and never
// longer than the buffer plus this.
constexpr qint64 kTailMarginUs = 60'000;
// From PTT on to the first sample: a transmitter's relay switches in some 10 to 30 ms, and the radio's
// refusal of a local rigctld arrives in a few.
constexpr int kPttLeadMs = 80;
} // namespace

VoiceKeyer::VoiceKeyer(QObject* parent) : QObject(parent), m_lead(new QTimer(this)), m_tail(new QTimer(this)) {
    m_lead->setSingleShot(true);
    connect(m_lead, &QTimer::timeout, this, &VoiceKeyer::startSound);
    m_tail->setSingleShot(true);
    connect(m_tail, &QTimer::timeout, this, [this] { finish(); });
}

VoiceKeyer::~VoiceKeyer() {
    m_lead->stop();
    m_tail->stop();
    endSound(false);
    if (m_keyed && m_ptt)
        m_ptt(false);
}

void VoiceKeyer::play(const QString& wavPath) {
    QString reason;
    const std::optional<VoiceClip> clip = readVoiceFile(wavPath, reason);
    const QString name = QFileInfo(wavPath).fileName();
    if (!clip) {
        finish(name.isEmpty() ? reason : name + QStringLiteral(": ") + reason);
        return;
    }
    const QAudioDevice output = QMediaDevices::defaultAudioOutput();
    if (output.isNull()) {
        finish(voicetext::kNoOutput);
        return;
    }
    if (!output.isFormatSupported(clip->format)) {
        finish(name + QStringLiteral(": ") + voicetext::kFormatRefused);
        return;
    }

    // The message playing now gives way; the transmitter, if on, stays on.
    m_lead->stop();
    m_tail->stop();
    endSound();
    const bool keyedBefore = m_keyed;
    if (!m_keyed && m_ptt)
        m_keyed = m_ptt(true);

    // Neither has a parent: one that goes while the keyer goes is deleted by endSound(), in this order.
    m_sink = new QAudioSink(output, clip->format);
    m_samples = new QBuffer;
    m_samples->setData(clip->samples);
    m_samples->open(QIODevice::ReadOnly);
    m_durationUs = clip->durationUs();
    connect(m_sink, &QAudioSink::stateChanged, this, &VoiceKeyer::soundStateChanged);
    emit sendingChanged(m_keyed ? name : name + voicetext::kWithoutPtt);
    if (m_keyed && !keyedBefore)
        m_lead->start(kPttLeadMs);
    else
        startSound();
}

void VoiceKeyer::startSound() {
    if (!m_sink)
        return;
    m_sink->start(m_samples);
    if (m_sink->error() != QAudio::NoError)
        finish(voicetext::kSoundFailed);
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

void VoiceKeyer::soundStateChanged() {
    if (!m_sink || m_tail->isActive())
        return;
    const QAudio::State state = m_sink->state();
    const QAudio::Error error = m_sink->error();
    if (state == QAudio::IdleState && (error == QAudio::NoError || error == QAudio::UnderrunError)) {
        // Every sample has gone to the sound server (the samples are all in memory, so an idle sink has
        // nothing left to read); the rest of its buffer still sounds.
        const qint64 buffered = m_sink->format().durationForBytes(static_cast<qint32>(m_sink->bufferSize()));
        const qint64 unplayed = std::clamp(m_durationUs - m_sink->processedUSecs(), qint64{0}, buffered);
        m_tail->start(static_cast<int>((unplayed + kTailMarginUs) / 1000));
    } else if (error != QAudio::NoError && error != QAudio::UnderrunError) {
        finish(voicetext::kSoundFailed);
    }
}

void VoiceKeyer::finish(const QString& reason) {
    const bool wasSending = sending();
    m_lead->stop();
    m_tail->stop();
    endSound();
    if (m_keyed && m_ptt)
        m_ptt(false);
    m_keyed = false;
    if (wasSending)
        emit sendingChanged({});
    if (!reason.isEmpty())
        emit problem(reason);
}

void VoiceKeyer::endSound(bool later) {
    if (!m_sink)
        return;
    QAudioSink* sink = std::exchange(m_sink, nullptr);
    QBuffer* samples = std::exchange(m_samples, nullptr);
    sink->disconnect(this);
    sink->stop();
    if (later) {
        // The sink's own signal may be on the stack: it goes once that has returned, its samples after it.
        sink->deleteLater();
        samples->deleteLater();
    } else {
        delete sink;
        delete samples;
    }
}

} // namespace zelvik
