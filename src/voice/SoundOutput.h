#pragma once

#include <QAudioFormat>
#include <QByteArray>
#include <QObject>

#include <atomic>
#include <memory>

class QAudioSink;
class QBuffer;
class QTimer;

namespace zelvik {

// Plays one sound at a time through Qt's audio output, on a thread of its own: a sound server that hangs
// blocks Qt's calls into it (starting a sound waits for the server up to its 30 s timeout), and must not
// block the window. Each sound has a number; only the latest one asked for plays.
class SoundOutput : public QObject {
    Q_OBJECT
public:
    // The number of the sound the keyer wants now (0: none); read on the output's thread, so a sound that
    // was given up while the thread hung is not started late.
    explicit SoundOutput(std::shared_ptr<std::atomic<quint64>> wanted);
    ~SoundOutput() override;

    // On the output's thread: plays the samples in place of any sound playing.
    void play(quint64 number, const QByteArray& samples, const QAudioFormat& format);
    // On the output's thread: ends the sound at once, without a word.
    void stop();

signals:
    // The sound has sounded to its end (the sound server's buffer too), or failed.
    void ended(quint64 number, bool failed);

private:
    void stateChanged();
    void end(bool failed);
    void release();

    std::shared_ptr<std::atomic<quint64>> m_wanted;
    QAudioSink* m_sink = nullptr;
    QBuffer* m_samples = nullptr;
    QTimer* m_tail = nullptr; // from the last sample handed over to the end of the sound
    quint64 m_number = 0;
    qint64 m_durationUs = 0;
};

} // namespace zelvik
