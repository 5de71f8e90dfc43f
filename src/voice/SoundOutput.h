#pragma once

#include <QAudioDevice>
#include <QAudioFormat>
#include <QByteArray>
#include <QObject>

#include <atomic>
#include <memory>

class QAudioSink;
class QBuffer;
class QTimer;

namespace zelvik {

// Finds the sound output and plays one sound at a time through it, on a thread of its own: a sound server
// that hangs blocks Qt's calls into it (the first look for an output connects to the server, and starting a
// sound waits for it, each up to its 30 s timeout), and must not block the window. Each sound has a number;
// only the latest one asked for is checked and plays.
class SoundOutput : public QObject {
    Q_OBJECT
public:
    enum class Output { Found, None, FormatRefused };
    Q_ENUM(Output)

    // The number of the sound the keyer wants now (0: none); read on the output's thread, so a sound that
    // was given up while the thread hung is not started late.
    explicit SoundOutput(std::shared_ptr<std::atomic<quint64>> wanted);
    ~SoundOutput() override;

    // On the output's thread: looks for the output the sound will play on and whether it takes the format;
    // says so unless the sound has been given up meanwhile.
    void check(quint64 number, const QAudioFormat& format);
    // On the output's thread: plays the samples, on the output last checked, in place of any sound playing.
    void play(quint64 number, const QByteArray& samples, const QAudioFormat& format);
    // On the output's thread: ends the sound at once, without a word.
    void stop();

signals:
    void checked(quint64 number, zelvik::SoundOutput::Output output);
    // The sound has sounded to its end (the sound server's buffer too), or failed.
    void ended(quint64 number, bool failed);

private:
    void stateChanged();
    void end(bool failed);
    void release();

    std::shared_ptr<std::atomic<quint64>> m_wanted;
    QAudioDevice m_device;
    QAudioSink* m_sink = nullptr;
    QBuffer* m_samples = nullptr;
    QTimer* m_tail = nullptr; // from the last sample handed over to the end of the sound
    quint64 m_number = 0;
    qint64 m_durationUs = 0;
};

} // namespace zelvik
