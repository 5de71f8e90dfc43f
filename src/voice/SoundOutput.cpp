#include "SoundOutput.h"

#include <QAudioDevice>
#include <QAudioSink>
#include <QBuffer>
#include <QMediaDevices>
#include <QTimer>

#include <algorithm>
#include <utility>

namespace zelvik {

namespace {
// After the last byte has gone to the sound server, the sound still plays from its buffer; the sound ends
// once the server reports it played, plus this much for the card's own delay, and never later than the
// buffer's length plus this. Letting go of the sink at once cut the last 170 ms off.
constexpr qint64 kTailMarginUs = 60'000;
} // namespace

SoundOutput::SoundOutput(std::shared_ptr<std::atomic<quint64>> wanted)
    : m_wanted(std::move(wanted)), m_tail(new QTimer(this)) {
    m_tail->setSingleShot(true);
    connect(m_tail, &QTimer::timeout, this, [this] { end(false); });
}

SoundOutput::~SoundOutput() {
    if (!m_sink)
        return;
    m_sink->disconnect(this);
    m_sink->stop();
    delete m_sink;
    delete m_samples;
}

void SoundOutput::check(quint64 number, const QAudioFormat& format) {
    if (number != *m_wanted)
        return;
    m_device = QMediaDevices::defaultAudioOutput();
    const Output output = m_device.isNull()                     ? Output::None
                          : !m_device.isFormatSupported(format) ? Output::FormatRefused
                                                                : Output::Found;
    emit checked(number, output);
}

void SoundOutput::play(quint64 number, const QByteArray& samples, const QAudioFormat& format) {
    release();
    if (number != *m_wanted)
        return;
    m_number = number;
    m_durationUs = format.durationForBytes(static_cast<qint32>(samples.size()));
    // Neither has a parent: the sink goes before its samples, as release() and the destructor do it.
    m_sink = new QAudioSink(m_device, format);
    m_samples = new QBuffer;
    m_samples->setData(samples);
    m_samples->open(QIODevice::ReadOnly);
    connect(m_sink, &QAudioSink::stateChanged, this, &SoundOutput::stateChanged);
    m_sink->start(m_samples);
    // Starting may have taken long (a server that hung) and the sound been given up meanwhile; or the
    // sink failed at once and has already said so.
    if (m_sink && number != *m_wanted)
        release();
    else if (m_sink && m_sink->error() != QAudio::NoError)
        end(true);
}

void SoundOutput::stop() {
    release();
}

void SoundOutput::stateChanged() {
    if (!m_sink || m_tail->isActive())
        return;
    const QAudio::State state = m_sink->state();
    const QAudio::Error error = m_sink->error();
    if (state == QAudio::IdleState && (error == QAudio::NoError || error == QAudio::UnderrunError)) {
        // Every sample has gone to the sound server (they are all in memory, so an idle sink has nothing
        // left to read); the rest of its buffer still sounds.
        const qint64 buffered = m_sink->format().durationForBytes(static_cast<qint32>(m_sink->bufferSize()));
        const qint64 unplayed = std::clamp(m_durationUs - m_sink->processedUSecs(), qint64{0}, buffered);
        m_tail->start(static_cast<int>((unplayed + kTailMarginUs) / 1000));
    } else if (error != QAudio::NoError && error != QAudio::UnderrunError) {
        end(true);
    }
}

void SoundOutput::end(bool failed) {
    const quint64 number = m_number;
    release();
    emit ended(number, failed);
}

void SoundOutput::release() {
    m_tail->stop();
    if (!m_sink)
        return;
    QAudioSink* sink = std::exchange(m_sink, nullptr);
    QBuffer* samples = std::exchange(m_samples, nullptr);
    sink->disconnect(this);
    sink->stop();
    // The sink's own signal may be on the stack: it goes once that has returned, its samples after it.
    sink->deleteLater();
    samples->deleteLater();
}

} // namespace zelvik
