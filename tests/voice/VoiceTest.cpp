#include "HamlibRadio.h"
#include "Messages.h"
#include "RigControl.h"
#include "RigTestSupport.h"
#include "RigTexts.h"
#include "SoundServer.h"
#include "VoiceFile.h"
#include "VoiceKeyer.h"
#include "VoicePtt.h"
#include "VoiceTexts.h"
#include "WavBytes.h"
#include "WavSound.h"
#include "Windows1250.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QThread>

#include <sys/stat.h>

#include <algorithm>
#include <chrono>
#include <condition_variable>
#include <csignal>
#include <cstdio>
#include <cstring>
#include <memory>
#include <mutex>
#include <vector>

using namespace zelvik;

Q_DECLARE_METATYPE(zelvik::RadioReading)

namespace {

QString fileText(const char* windows1250) {
    return fromWindows1250(windows1250);
}

void writeFile(const QString& path, const QByteArray& bytes) {
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    QCOMPARE(file.write(bytes), bytes.size());
}

// Where the tone's samples lie in the recording: from its first loud sample, lined up with the tone's.
struct Heard {
    qsizetype first = -1; // in the recording
    qsizetype last = -1;
};

Heard loudSpan(const std::vector<qint16>& samples) {
    Heard span;
    for (qsizetype i = 0; i < static_cast<qsizetype>(samples.size()); ++i) {
        if (std::abs(samples[i]) > test::MonitorRecording::kLoud) {
            if (span.first < 0)
                span.first = i;
            span.last = i;
        }
    }
    return span;
}

double rms(const std::vector<qint16>& samples, qsizetype from, qsizetype count) {
    double sum = 0;
    for (qsizetype i = from; i < from + count; ++i)
        sum += double(samples[i]) * samples[i];
    return count > 0 ? std::sqrt(sum / count) : 0;
}

// The radio of a test: rigctld's dummy with its log followed, rig control polling it, and the voice keyer
// keying it.
struct Station {
    explicit Station(bool withPtt = true, bool rigControlOn = true)
        : daemon(withPtt ? QStringList{QStringLiteral("-P"), QStringLiteral("RIG")} : QStringList{}, true),
          control(makeHamlibRadio), log(daemon.logPath()), sending(&keyer, &VoiceKeyer::sendingChanged),
          problems(&keyer, &VoiceKeyer::problem), rigOn(rigControlOn) {
        keyThroughRigControl(keyer, control);
        control.setPollInterval(50);
    }
    // True once the daemon runs and rig control has read it (when it is on).
    bool start() {
        if (!daemon.start())
            return false;
        if (!rigOn)
            return true;
        QSignalSpy readings(&control, &RigControl::readingArrived);
        control.start(daemon.settings());
        return readings.wait(10'000);
    }
    QString file(const QString& name) const { return folder.filePath(name); }
    // Waits until rig control has read the radio again after now, so a command asked before now has
    // reached the daemon's log.
    bool pollsAfterNow() {
        const qint64 now = test::nowMs();
        return QTest::qWaitFor([&] { return log.firstMs(QStringLiteral("get_freq"), now + 1) >= 0; }, 10'000);
    }
    QStringList sendingTexts() const {
        QStringList texts;
        for (const auto& signal : sending)
            texts << signal.at(0).toString();
        return texts;
    }

    QTemporaryDir folder; // the recordings of the test
    test::Rigctld daemon;
    RigControl control;
    VoiceKeyer keyer;
    test::LogFollower log;
    QSignalSpy sending;
    QSignalSpy problems;
    bool rigOn;
};

const QString kPttOn = QStringLiteral("set_ptt ptt=1");
const QString kPttOff = QStringLiteral("set_ptt ptt=0");

} // namespace

// The WAV reader and the file checks on their own, and the keyer with a real sound server and rigctld.
class VoiceTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() { qRegisterMetaType<RadioReading>(); }

    // What a WAV header may hold: the formats that play, those refused with their reason, and headers
    // that lie.
    void wavHeaders_data() {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<QString>("reason");      // empty: plays
        QTest::addColumn<int>("sampleFormat");    // when it plays
        QTest::addColumn<qsizetype>("dataBytes"); // when it plays

        using test::chunk;
        using test::formatChunk;
        using test::riff;
        using test::wav;
        using test::WavFields;
        const QByteArray hundred(100, '\x10');
        const QByteArray pcm16 = formatChunk(WavFields{});

        QTest::newRow("16-bit mono") << wav({}, hundred) << QString() << int(WavSound::Samples::Int16)
                                     << qsizetype(100);
        QTest::newRow("16-bit stereo")
            << wav({.channels = 2}, hundred) << QString() << int(WavSound::Samples::Int16) << qsizetype(100);
        QTest::newRow("8-bit") << wav({.bits = 8}, hundred) << QString() << int(WavSound::Samples::UInt8)
                               << qsizetype(100);
        QTest::newRow("32-bit") << wav({.bits = 32}, hundred) << QString() << int(WavSound::Samples::Int32)
                                << qsizetype(100);
        QTest::newRow("32-bit float") << wav({.tag = 3, .bits = 32}, hundred) << QString()
                                      << int(WavSound::Samples::Float) << qsizetype(100);
        QTest::newRow("extensible PCM")
            << wav({.tag = 0xFFFE}, hundred) << QString() << int(WavSound::Samples::Int16) << qsizetype(100);
        QTest::newRow("extensible float") << wav({.tag = 0xFFFE, .bits = 32, .subTag = 3}, hundred)
                                          << QString() << int(WavSound::Samples::Float) << qsizetype(100);
        QTest::newRow("8 kHz") << wav({.rate = 8000}, hundred) << QString() << int(WavSound::Samples::Int16)
                               << qsizetype(100);
        QTest::newRow("192 kHz") << wav({.rate = 192'000}, hundred) << QString()
                                 << int(WavSound::Samples::Int16) << qsizetype(100);
        // Chunks around the samples are passed over; an odd one has its pad byte.
        QTest::newRow("list chunk first, odd size")
            << riff(chunk("LIST", QByteArray(7, 'x')) + pcm16 + chunk("data", hundred)) << QString()
            << int(WavSound::Samples::Int16) << qsizetype(100);
        QTest::newRow("format after the samples") << riff(chunk("data", hundred) + pcm16) << QString()
                                                  << int(WavSound::Samples::Int16) << qsizetype(100);
        QTest::newRow("chunks after the samples")
            << riff(pcm16 + chunk("data", hundred) + chunk("LIST", QByteArray(12, 'y'))) << QString()
            << int(WavSound::Samples::Int16) << qsizetype(100);
        // The RIFF size is not believed; the samples' own size is, as far as the file holds them.
        QTest::newRow("RIFF size 0") << riff(pcm16 + chunk("data", hundred), 0) << QString()
                                     << int(WavSound::Samples::Int16) << qsizetype(100);
        QTest::newRow("samples cut off (size as a pipe writes it)")
            << riff(pcm16 + chunk("data", hundred, 0xFFFFFFFF)) << QString() << int(WavSound::Samples::Int16)
            << qsizetype(100);
        QTest::newRow("samples cut off mid-frame")
            << riff(pcm16 + chunk("data", QByteArray(102, '\x10'), 4000)).chopped(1) << QString()
            << int(WavSound::Samples::Int16) << qsizetype(100);
        QTest::newRow("stereo cut off mid-frame")
            << riff(formatChunk({.channels = 2}) + chunk("data", QByteArray(104, '\x10'), 4000)).chopped(1)
            << QString() << int(WavSound::Samples::Int16) << qsizetype(100);

        QTest::newRow("24-bit") << wav({.bits = 24}, hundred) << voicetext::kSampleFormat << 0
                                << qsizetype(0);
        QTest::newRow("64-bit float")
            << wav({.tag = 3, .bits = 64}, hundred) << voicetext::kSampleFormat << 0 << qsizetype(0);
        QTest::newRow("12-bit") << wav({.bits = 12, .blockAlign = 2}, hundred) << voicetext::kSampleFormat
                                << 0 << qsizetype(0);
        QTest::newRow("ADPCM") << wav({.tag = 2, .bits = 4, .blockAlign = 256}, hundred)
                               << voicetext::kCompressed << 0 << qsizetype(0);
        QTest::newRow("A-law") << wav({.tag = 6, .bits = 8}, hundred) << voicetext::kCompressed << 0
                               << qsizetype(0);
        QTest::newRow("mu-law") << wav({.tag = 7, .bits = 8}, hundred) << voicetext::kCompressed << 0
                                << qsizetype(0);
        QTest::newRow("MP3 in WAV") << wav({.tag = 0x55, .bits = 0, .blockAlign = 1}, hundred)
                                    << voicetext::kCompressed << 0 << qsizetype(0);
        QTest::newRow("extensible ADPCM")
            << wav({.tag = 0xFFFE, .subTag = 2}, hundred) << voicetext::kCompressed << 0 << qsizetype(0);
        QTest::newRow("no channels") << wav({.channels = 0, .blockAlign = 2}, hundred) << voicetext::kChannels
                                     << 0 << qsizetype(0);
        QTest::newRow("six channels")
            << wav({.channels = 6}, hundred) << voicetext::kChannels << 0 << qsizetype(0);
        QTest::newRow("rate 0") << wav({.rate = 0}, hundred) << voicetext::kSampleRate << 0 << qsizetype(0);
        QTest::newRow("rate 1 MHz") << wav({.rate = 1'000'000}, hundred) << voicetext::kSampleRate << 0
                                    << qsizetype(0);
        QTest::newRow("frame size that lies")
            << wav({.blockAlign = 4}, hundred) << voicetext::kDamagedWav << 0 << qsizetype(0);
        QTest::newRow("no samples") << riff(pcm16) << voicetext::kNoSound << 0 << qsizetype(0);
        QTest::newRow("samples of size 0")
            << riff(pcm16 + chunk("data", {})) << voicetext::kNoSound << 0 << qsizetype(0);
        QTest::newRow("less than one frame") << riff(formatChunk({.channels = 2}) + chunk("data", "abc"))
                                             << voicetext::kNoSound << 0 << qsizetype(0);
        QTest::newRow("no format") << riff(chunk("data", hundred)) << voicetext::kDamagedWav << 0
                                   << qsizetype(0);
        QTest::newRow("format too short")
            << riff(chunk("fmt ", QByteArray(14, '\1')) + chunk("data", hundred)) << voicetext::kDamagedWav
            << 0 << qsizetype(0);
        QTest::newRow("chunk past the end before the format")
            << riff(chunk("LIST", QByteArray(8, 'x'), 5000) + pcm16 + chunk("data", hundred))
            << voicetext::kDamagedWav << 0 << qsizetype(0);
        QTest::newRow("cut off in the format")
            << riff(pcm16).first(30) << voicetext::kDamagedWav << 0 << qsizetype(0);
        QTest::newRow("RIFF alone") << QByteArray("RIFF\x04\0\0\0WAVE", 12) << voicetext::kDamagedWav << 0
                                    << qsizetype(0);
        QTest::newRow("big-endian RIFX")
            << QByteArray("RIFX" + wav({}, hundred).mid(4)) << voicetext::kNotWav << 0 << qsizetype(0);
        QTest::newRow("AIFF") << QByteArray("FORM\0\0\0\x20"
                                            "AIFFCOMM",
                                            16)
                              << voicetext::kNotWav << 0 << qsizetype(0);
        QTest::newRow("text") << QByteArray("CQ TEST SP9ZZZ\n") << voicetext::kNotWav << 0 << qsizetype(0);
        QTest::newRow("shorter than a header")
            << QByteArray("RIFF") << voicetext::kNotWav << 0 << qsizetype(0);
    }
    void wavHeaders() {
        QFETCH(QByteArray, bytes);
        QFETCH(QString, reason);
        QFETCH(int, sampleFormat);
        QFETCH(qsizetype, dataBytes);
        const char* refusal = nullptr;
        const std::optional<WavSound> sound = readWavSound(bytes, refusal);
        const QString said = refusal ? fromWindows1250(refusal) : QString();
        if (reason.isEmpty()) {
            QVERIFY2(sound.has_value(), qPrintable(said));
            QCOMPARE(int(sound->samples), sampleFormat);
            QCOMPARE(sound->dataBytes, dataBytes);
            QVERIFY(sound->dataOffset + sound->dataBytes <= bytes.size());
            QCOMPARE(bytes.mid(sound->dataOffset, 4), QByteArray(4, '\x10'));
        } else {
            QVERIFY(!sound.has_value());
            QCOMPARE(said, reason);
        }
    }

    // Every way a path can fail to be a readable file, each refused before anything is read.
    void voiceFiles_data() {
        QTest::addColumn<QString>("name"); // in a fresh folder
        QTest::addColumn<QString>("reason");
        QTest::newRow("no file chosen") << QString() << voicetext::kNoFile;
        QTest::newRow("blank") << QStringLiteral("   ") << voicetext::kNoFile;
        QTest::newRow("missing") << QStringLiteral("missing.wav") << fileText(msg::kFileMissing);
        QTest::newRow("folder") << QStringLiteral("folder") << fileText(msg::kFileIsFolder);
        QTest::newRow("pipe") << QStringLiteral("pipe") << fileText(msg::kFileNotRegular);
        QTest::newRow("0 bytes") << QStringLiteral("empty.wav") << voicetext::kEmptyFile;
        QTest::newRow("larger than a message") << QStringLiteral("large.wav") << voicetext::kFileTooLarge;
        QTest::newRow("text") << QStringLiteral("cq.txt") << voicetext::kNotWav;
        QTest::newRow("plays") << QStringLiteral("cq.wav") << QString();
    }
    void voiceFiles() {
        QFETCH(QString, name);
        QFETCH(QString, reason);
        QTemporaryDir folder;
        QVERIFY(QDir(folder.path()).mkdir(QStringLiteral("folder")));
        QCOMPARE(::mkfifo(folder.filePath(QStringLiteral("pipe")).toLocal8Bit().constData(), 0600), 0);
        writeFile(folder.filePath(QStringLiteral("empty.wav")), {});
        writeFile(folder.filePath(QStringLiteral("cq.txt")), "CQ TEST\n");
        const test::Tone tone = test::tone(QAudioFormat::Int16, 0.1);
        writeFile(folder.filePath(QStringLiteral("cq.wav")), test::wav(tone.fields, tone.samples));
        {
            QFile large(folder.filePath(QStringLiteral("large.wav")));
            QVERIFY(large.open(QIODevice::WriteOnly));
            large.write(test::wav(tone.fields, tone.samples));
            QVERIFY(large.resize(kLargestVoiceFile + 1)); // sparse: no disk taken
        }
        const QString path = name.trimmed().isEmpty() ? name : folder.filePath(name);
        QString said;
        const std::optional<VoiceClip> clip = readVoiceFile(path, said);
        if (reason.isEmpty()) {
            QVERIFY2(clip.has_value(), qPrintable(said));
            QCOMPARE(clip->samples, tone.samples);
            QCOMPARE(clip->durationUs(), 100'000);
        } else {
            QVERIFY(!clip.has_value());
            QCOMPARE(said, reason);
        }
    }

    // The file's samples reach the sound server whole and at their level, each format through the
    // server's conversion to the 16-bit sink; PTT goes on before the first sample sounds and off after the
    // last has.
    void playsTheFileBetweenPttOnAndOff_data() {
        QTest::addColumn<int>("format");
        QTest::addColumn<double>("seconds");
        QTest::addColumn<int>(
            "tolerance"); // of a sample at the sink, in 16-bit steps: the conversion's rounding
        QTest::newRow("16-bit, 1 s") << int(QAudioFormat::Int16) << 1.0 << 0;
        QTest::newRow("8-bit") << int(QAudioFormat::UInt8) << 0.5 << 1;
        QTest::newRow("32-bit") << int(QAudioFormat::Int32) << 0.5 << 1;
        QTest::newRow("32-bit float") << int(QAudioFormat::Float) << 0.5 << 1;
    }
    void playsTheFileBetweenPttOnAndOff() {
        QFETCH(int, format);
        QFETCH(double, seconds);
        QFETCH(int, tolerance);
        Station station;
        QVERIFY(station.start());
        const test::Tone tone = test::tone(QAudioFormat::SampleFormat(format), seconds);
        writeFile(station.file(QStringLiteral("cq.wav")), test::wav(tone.fields, tone.samples));
        test::MonitorRecording recording;
        QVERIFY(recording.start());
        test::noteInOrder(recording, station.log);

        station.keyer.play(station.file(QStringLiteral("cq.wav")));
        QTRY_VERIFY_WITH_TIMEOUT(station.sending.count() == 2, 10'000);
        QCOMPARE(station.sendingTexts(), (QStringList{QStringLiteral("cq.wav"), QString()}));
        QCOMPARE(station.problems.count(), 0);
        QVERIFY(!station.keyer.sending());
        QTRY_VERIFY_WITH_TIMEOUT(station.log.firstMs(kPttOff) >= 0, 10'000);
        QVERIFY(recording.heard());
        QVERIFY(recording.goesOn());

        // Whole, unchanged: every sample of the tone, lined up on its first loud one, and nothing after.
        const Heard heard = loudSpan(recording.samples());
        const Heard made = loudSpan(tone.atSink);
        QCOMPARE(heard.last - heard.first, made.last - made.first);
        int worst = 0;
        for (qsizetype i = 0; i <= made.last - made.first; ++i)
            worst =
                std::max(worst, std::abs(recording.samples()[heard.first + i] - tone.atSink[made.first + i]));
        QVERIFY2(worst <= tolerance, qPrintable(QStringLiteral("a sample off by %1").arg(worst)));
        const qsizetype length = made.last - made.first + 1;
        qInfo("recorded %lld of %lld loud samples, level %.1f (file %.1f) RMS",
              qlonglong(heard.last - heard.first + 1), qlonglong(length),
              rms(recording.samples(), heard.first, length), rms(tone.atSink, made.first, length));

        // On once, before the sound came; off once, after the last of it had come.
        QCOMPARE(station.log.count(kPttOn), 1);
        QCOMPARE(station.log.count(kPttOff), 1);
        const qint64 on = station.log.firstMs(kPttOn);
        const qint64 off = station.log.firstMs(kPttOff);
        qInfo("PTT on %lld ms before the first sound, off %lld ms after the last",
              recording.firstLoudMs() - on, off - recording.lastLoudMs());
        QVERIFY(on >= 0 && on <= recording.firstLoudMs());
        QVERIFY(off >= recording.lastLoudMs());
    }

    // stop() ends the sound and lets go of the PTT at once: both within 100 ms of the call (measured,
    // reported, and held to a bound that a loaded machine meets).
    void stopEndsSoundAndPttAtOnce() {
        Station station;
        QVERIFY(station.start());
        const test::Tone tone = test::tone(QAudioFormat::Int16, 3.0);
        writeFile(station.file(QStringLiteral("cq.wav")), test::wav(tone.fields, tone.samples));
        test::MonitorRecording recording;
        QVERIFY(recording.start());
        test::noteInOrder(recording, station.log);
        station.keyer.play(station.file(QStringLiteral("cq.wav")));
        QTRY_VERIFY_WITH_TIMEOUT(recording.heard(), 10'000);

        const qint64 stopped = test::nowMs();
        station.keyer.stop();
        QVERIFY(!station.keyer.sending());
        QCOMPARE(station.sendingTexts(), (QStringList{QStringLiteral("cq.wav"), QString()}));
        QTRY_VERIFY_WITH_TIMEOUT(station.log.firstMs(kPttOff) >= 0, 10'000);
        // The sound has ended once the recording goes on without it.
        QVERIFY(recording.goesOn());
        const qint64 soundEnded = recording.lastLoudMs() - stopped;
        const qint64 pttOff = station.log.firstMs(kPttOff) - stopped;
        qInfo("after stop(): sound ended in %lld ms, PTT off in %lld ms", soundEnded, pttOff);
        QVERIFY2(soundEnded <= 500 && pttOff <= 500, "stop() took longer than 500 ms");
        const Heard heard = loudSpan(recording.samples());
        QVERIFY(heard.last - heard.first < qsizetype(tone.atSink.size()) - test::kSinkRate);
        QCOMPARE(station.log.count(kPttOn), 1);
        QCOMPARE(station.problems.count(), 0);
        station.keyer.stop(); // nothing plays: nothing happens
        QCOMPARE(station.sending.count(), 2);
    }

    // A second message while one plays takes its place; the transmitter stays on between them.
    void secondMessageTakesThePlaceOfTheFirst() {
        Station station;
        QVERIFY(station.start());
        const test::Tone first = test::tone(QAudioFormat::Int16, 3.0);
        const test::Tone second = test::tone(QAudioFormat::Int16, 0.5, 500);
        writeFile(station.file(QStringLiteral("cq.wav")), test::wav(first.fields, first.samples));
        writeFile(station.file(QStringLiteral("tu.wav")), test::wav(second.fields, second.samples));
        test::MonitorRecording recording;
        QVERIFY(recording.start());
        test::noteInOrder(recording, station.log);
        station.keyer.play(station.file(QStringLiteral("cq.wav")));
        QTRY_VERIFY_WITH_TIMEOUT(recording.heard(), 10'000);
        station.keyer.play(station.file(QStringLiteral("tu.wav")));
        QTRY_VERIFY_WITH_TIMEOUT(station.sending.count() == 3, 10'000);
        QCOMPARE(station.sendingTexts(),
                 (QStringList{QStringLiteral("cq.wav"), QStringLiteral("tu.wav"), QString()}));
        QTRY_VERIFY_WITH_TIMEOUT(station.log.firstMs(kPttOff) >= 0, 10'000);
        QVERIFY(station.pollsAfterNow());
        QVERIFY(recording.goesOn());
        QCOMPARE(station.log.count(kPttOn), 1);
        QCOMPARE(station.log.count(kPttOff), 1);
        // The second message sounded whole after the first was cut: its last 0.5 s are the 500 Hz tone.
        const Heard heard = loudSpan(recording.samples());
        const Heard made = loudSpan(second.atSink);
        int worst = 0;
        for (qsizetype i = 0; i <= made.last - made.first; ++i)
            worst = std::max(worst, std::abs(recording.samples()[heard.last - (made.last - made.first) + i] -
                                             second.atSink[made.first + i]));
        QVERIFY2(worst == 0, qPrintable(QStringLiteral("a sample off by %1").arg(worst)));
        QVERIFY(heard.last - heard.first < qsizetype(first.atSink.size()));
        QCOMPARE(station.problems.count(), 0);
    }

    // A key held down asks for the message over and over, as fast as the keyboard repeats: the latest
    // wins and sounds whole, and the transmitter goes on and off once. A press is said to play once its
    // output has been found; one replaced before that is never said to.
    void keyHeldDownKeysOnce() {
        Station station;
        QVERIFY(station.start());
        const test::Tone tone = test::tone(QAudioFormat::Int16, 0.5);
        writeFile(station.file(QStringLiteral("cq.wav")), test::wav(tone.fields, tone.samples));
        test::MonitorRecording recording;
        QVERIFY(recording.start());
        test::noteInOrder(recording, station.log);
        for (int press = 0; press < 30; ++press) {
            station.keyer.play(station.file(QStringLiteral("cq.wav")));
            QTest::qWait(5); // the events between two repeats of a key
        }
        QTRY_VERIFY_WITH_TIMEOUT(!station.keyer.sending(), 10'000);
        QTRY_VERIFY_WITH_TIMEOUT(station.log.firstMs(kPttOff) >= 0, 10'000);
        QVERIFY(recording.goesOn());
        QVERIFY(station.pollsAfterNow());
        QCOMPARE(station.log.count(kPttOn), 1);
        QCOMPARE(station.log.count(kPttOff), 1);
        QCOMPARE(station.problems.count(), 0);
        const QStringList texts = station.sendingTexts();
        QVERIFY2(texts.size() >= 2 && texts.size() <= 31, qPrintable(texts.join(QLatin1Char('|'))));
        QCOMPARE(texts.count(QStringLiteral("cq.wav")), texts.size() - 1);
        QCOMPARE(texts.last(), QString());
        // The last press sounded to its end: the recording ends with the whole tone.
        const Heard heard = loudSpan(recording.samples());
        const Heard made = loudSpan(tone.atSink);
        const qsizetype length = made.last - made.first;
        QVERIFY(heard.last - heard.first >= length);
        int worst = 0;
        for (qsizetype i = 0; i <= length; ++i)
            worst = std::max(
                worst, std::abs(recording.samples()[heard.last - length + i] - tone.atSink[made.first + i]));
        QVERIFY2(worst == 0, qPrintable(QStringLiteral("a sample off by %1").arg(worst)));
    }

    // A file that will not play is said so and never keys the radio.
    void refusedFilesNeverKeyTheRadio_data() {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QByteArray>("bytes"); // written unless the name is of a file left missing
        QTest::addColumn<QString>("reason");
        QTest::newRow("missing") << QStringLiteral("missing.wav") << QByteArray()
                                 << fileText(msg::kFileMissing);
        QTest::newRow("0 bytes") << QStringLiteral("empty.wav") << QByteArray("") << voicetext::kEmptyFile;
        QTest::newRow("24-bit") << QStringLiteral("cq24.wav")
                                << test::wav({.bits = 24}, QByteArray(4800, '\x40'))
                                << voicetext::kSampleFormat;
        QTest::newRow("mu-law") << QStringLiteral("cqu.wav")
                                << test::wav({.tag = 7, .bits = 8}, QByteArray(4800, '\x40'))
                                << voicetext::kCompressed;
        QTest::newRow("not a WAV") << QStringLiteral("cq.mp3") << QByteArray("ID3\x03\0\0\0\0\0\0", 10)
                                   << voicetext::kNotWav;
    }
    void refusedFilesNeverKeyTheRadio() {
        QFETCH(QString, name);
        QFETCH(QByteArray, bytes);
        QFETCH(QString, reason);
        Station station;
        QVERIFY(station.start());
        if (!bytes.isNull())
            writeFile(station.file(name), bytes);
        station.keyer.play(station.file(name));
        QCOMPARE(station.problems.count(), 1);
        QCOMPARE(station.problems.at(0).at(0).toString(), name + QStringLiteral(": ") + reason);
        QCOMPARE(station.sending.count(), 0);
        QVERIFY(!station.keyer.sending());
        QVERIFY(station.pollsAfterNow());
        QCOMPARE(station.log.count(QStringLiteral("set_ptt")), 0);
    }

    // A refused file ends the message playing: the operator asked for another, and the transmitter is let go.
    void refusedFileEndsTheMessagePlaying() {
        Station station;
        QVERIFY(station.start());
        const test::Tone tone = test::tone(QAudioFormat::Int16, 3.0);
        writeFile(station.file(QStringLiteral("cq.wav")), test::wav(tone.fields, tone.samples));
        station.keyer.play(station.file(QStringLiteral("cq.wav")));
        QTRY_VERIFY_WITH_TIMEOUT(station.log.firstMs(kPttOn) >= 0, 10'000);
        station.keyer.play(station.file(QStringLiteral("missing.wav")));
        QVERIFY(!station.keyer.sending());
        QCOMPARE(station.sendingTexts(), (QStringList{QStringLiteral("cq.wav"), QString()}));
        QCOMPARE(station.problems.count(), 1);
        QTRY_VERIFY_WITH_TIMEOUT(station.log.firstMs(kPttOff) >= 0, 10'000);
    }

    // A radio that refuses PTT: the message is not sent, and the operator reads why.
    void refusedPttKeepsTheMessageOffTheAir() {
        Station station(false);
        QVERIFY(station.start());
        const test::Tone tone = test::tone(QAudioFormat::Int16, 3.0);
        writeFile(station.file(QStringLiteral("cq.wav")), test::wav(tone.fields, tone.samples));
        test::MonitorRecording recording;
        QVERIFY(recording.start());
        test::noteInOrder(recording, station.log);
        station.keyer.play(station.file(QStringLiteral("cq.wav")));
        QVERIFY(station.problems.wait(10'000));
        QCOMPARE(station.problems.at(0).at(0).toString(), voicetext::kPttRefused + rigtext::kValueRefused);
        QVERIFY(!station.keyer.sending());
        QCOMPARE(station.sendingTexts(), (QStringList{QStringLiteral("cq.wav"), QString()}));
        // Nothing sounded: the refusal came before the sound was due to start.
        const Heard heard = loudSpan(recording.samples());
        qInfo("sound before the refusal: %lld samples",
              qlonglong(heard.first < 0 ? 0 : heard.last - heard.first + 1));
        QCOMPARE(heard.first, qsizetype(-1));
    }

    // Rig control off: the message plays for a radio on VOX, and the status says it goes without PTT.
    void withoutRigControlPlaysForVox() {
        Station station(true, false);
        QVERIFY(station.start());
        const test::Tone tone = test::tone(QAudioFormat::Int16, 0.5);
        writeFile(station.file(QStringLiteral("cq.wav")), test::wav(tone.fields, tone.samples));
        test::MonitorRecording recording;
        QVERIFY(recording.start());
        test::noteInOrder(recording, station.log);
        station.keyer.play(station.file(QStringLiteral("cq.wav")));
        QTRY_VERIFY_WITH_TIMEOUT(station.sending.count() == 2, 10'000);
        QCOMPARE(station.sendingTexts(),
                 (QStringList{QStringLiteral("cq.wav") + voicetext::kWithoutPtt, QString()}));
        QCOMPARE(station.problems.count(), 0);
        QVERIFY(recording.goesOn());
        const Heard heard = loudSpan(recording.samples());
        const Heard made = loudSpan(tone.atSink);
        QCOMPARE(heard.last - heard.first, made.last - made.first);
        QCOMPARE(station.log.count(QStringLiteral("set_ptt")), 0);
    }

    // A keyer that goes while it plays lets go of the transmitter.
    void keyerThatGoesLetsGoOfPtt() {
        Station station;
        QVERIFY(station.start());
        const test::Tone tone = test::tone(QAudioFormat::Int16, 3.0);
        writeFile(station.file(QStringLiteral("cq.wav")), test::wav(tone.fields, tone.samples));
        auto keyer = std::make_unique<VoiceKeyer>();
        keyThroughRigControl(*keyer, station.control);
        keyer->play(station.file(QStringLiteral("cq.wav")));
        QTRY_VERIFY_WITH_TIMEOUT(station.log.firstMs(kPttOn) >= 0, 10'000);
        keyer.reset();
        QTRY_VERIFY_WITH_TIMEOUT(station.log.firstMs(kPttOff) >= 0, 10'000);
    }
};

// The same keyer on a machine where no sound server runs.
class VoiceWithoutSoundServerTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() { qRegisterMetaType<RadioReading>(); }

    // No sound output: the operator reads why, and the radio is never keyed.
    void noSoundServerIsSaidAndNeverKeysTheRadio() {
        Station station;
        QVERIFY(station.start());
        const test::Tone tone = test::tone(QAudioFormat::Int16, 0.5);
        writeFile(station.file(QStringLiteral("cq.wav")), test::wav(tone.fields, tone.samples));
        station.keyer.play(station.file(QStringLiteral("cq.wav")));
        // The output is looked for on the sound's thread: the answer comes by the signal.
        QTRY_COMPARE_WITH_TIMEOUT(station.problems.count(), 1, 10'000);
        QCOMPARE(station.problems.at(0).at(0).toString(), voicetext::kNoOutput);
        QCOMPARE(station.sending.count(), 0);
        QVERIFY(station.pollsAfterNow());
        QCOMPARE(station.log.count(QStringLiteral("set_ptt")), 0);
    }
};

// The sound server of the test, for the case that ends it.
test::SoundServer* theSoundServer = nullptr;

// The same keyer when the sound server goes in the middle of a message.
class VoiceSoundServerLostTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() { qRegisterMetaType<RadioReading>(); }

    // A server that hangs in the middle of a message: the message ends when it should have, and the
    // transmitter is let go, not held as long as the server hangs.
    void soundServerThatHangsLetsGoOfPtt() {
        Station station;
        QVERIFY(station.start());
        const test::Tone tone = test::tone(QAudioFormat::Int16, 1.0);
        writeFile(station.file(QStringLiteral("cq.wav")), test::wav(tone.fields, tone.samples));
        test::MonitorRecording recording;
        QVERIFY(recording.start());
        test::noteInOrder(recording, station.log);
        station.keyer.play(station.file(QStringLiteral("cq.wav")));
        QTRY_VERIFY_WITH_TIMEOUT(recording.heard(), 10'000);
        theSoundServer->freeze(true);
        const qint64 frozen = test::nowMs();
        // The window goes on meanwhile: its longest wait for the event loop is measured.
        qint64 tick = test::nowMs();
        qint64 longestGap = 0;
        QTimer ticks;
        QObject::connect(&ticks, &QTimer::timeout, [&] {
            longestGap = std::max(longestGap, test::nowMs() - tick);
            tick = test::nowMs();
        });
        ticks.start(10);
        const bool said = station.problems.wait(10'000);
        theSoundServer->freeze(false);
        qInfo("the event loop waited at most %lld ms", longestGap);
        QVERIFY(longestGap < 1000);
        QVERIFY(said);
        QCOMPARE(station.problems.at(0).at(0).toString(), voicetext::kSoundFailed);
        QVERIFY(!station.keyer.sending());
        QTRY_VERIFY_WITH_TIMEOUT(station.log.firstMs(kPttOff) >= 0, 10'000);
        qInfo("PTT off %lld ms after the sound server froze", station.log.firstMs(kPttOff) - frozen);
    }

    // A server that already hangs when the message starts: Qt's start of the sound waits on it for up to
    // 30 s, on the sound's own thread; the window goes on, and the message is given up in time.
    void soundServerHungBeforeTheMessage() {
        Station station;
        QVERIFY(station.start());
        const test::Tone tone = test::tone(QAudioFormat::Int16, 0.5);
        writeFile(station.file(QStringLiteral("cq.wav")), test::wav(tone.fields, tone.samples));
        theSoundServer->freeze(true);
        const qint64 frozen = test::nowMs();
        qint64 tick = test::nowMs();
        qint64 longestGap = 0;
        QTimer ticks;
        QObject::connect(&ticks, &QTimer::timeout, [&] {
            longestGap = std::max(longestGap, test::nowMs() - tick);
            tick = test::nowMs();
        });
        ticks.start(10);
        station.keyer.play(station.file(QStringLiteral("cq.wav")));
        const qint64 played = test::nowMs() - frozen;
        const bool said = station.problems.wait(10'000);
        const bool off = QTest::qWaitFor([&] { return station.log.firstMs(kPttOff) >= 0; }, 10'000);
        theSoundServer->freeze(false);
        qInfo("play() returned in %lld ms; the event loop waited at most %lld ms; PTT off %lld ms after the "
              "start",
              played, longestGap, station.log.firstMs(kPttOff) - frozen);
        QVERIFY(said && off);
        QCOMPARE(station.problems.at(0).at(0).toString(), voicetext::kSoundFailed);
        QVERIFY(longestGap < 1000);
        QVERIFY(!station.keyer.sending());
    }

    // The sound stops with the server: the operator reads why, and the transmitter is let go.
    void soundServerLostLetsGoOfPtt() {
        Station station;
        QVERIFY(station.start());
        const test::Tone tone = test::tone(QAudioFormat::Int16, 5.0);
        writeFile(station.file(QStringLiteral("cq.wav")), test::wav(tone.fields, tone.samples));
        test::MonitorRecording recording;
        QVERIFY(recording.start());
        test::noteInOrder(recording, station.log);
        station.keyer.play(station.file(QStringLiteral("cq.wav")));
        QTRY_VERIFY_WITH_TIMEOUT(recording.heard(), 10'000);
        const qint64 lost = test::nowMs();
        theSoundServer->stop();
        QVERIFY(station.problems.wait(10'000));
        QCOMPARE(station.problems.at(0).at(0).toString(), voicetext::kSoundFailed);
        QVERIFY(!station.keyer.sending());
        QTRY_VERIFY_WITH_TIMEOUT(station.log.firstMs(kPttOff) >= 0, 10'000);
        qInfo("PTT off %lld ms after the sound server went", station.log.firstMs(kPttOff) - lost);
    }
};

// Lets a frozen sound server go on after a while, from a thread of its own: a keyer that waits on the server
// on the window's thread then fails its test in seconds instead of holding it for Qt's 30 s.
class ThawLater {
public:
    ThawLater(pid_t server, int afterMs) : m_server(server) {
        m_thread.reset(QThread::create([this, afterMs] {
            std::unique_lock lock(m_mutex);
            m_wake.wait_for(lock, std::chrono::milliseconds(afterMs), [this] { return m_now; });
            m_thawed = true;
            ::kill(m_server, SIGCONT);
        }));
        m_thread->start();
    }
    ~ThawLater() { now(); }
    // Lets it go on at once; true when it had been let go by the time limit before.
    bool now() {
        bool late = false;
        {
            std::lock_guard lock(m_mutex);
            late = m_thawed;
            m_now = true;
        }
        m_wake.notify_all();
        m_thread->wait();
        return late;
    }

private:
    pid_t m_server;
    std::mutex m_mutex;
    std::condition_variable m_wake;
    bool m_now = false;
    bool m_thawed = false;
    std::unique_ptr<QThread> m_thread;
};

// The keyer's first message in a process whose sound server hangs: Qt's audio connects to the server on its
// first use and waits for the answer.
class VoiceSoundServerHungFirstTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() { qRegisterMetaType<RadioReading>(); }

    // The key returns at once, the message is given up for want of an output, and the radio is not keyed
    // while the server does not answer; a message stopped meanwhile ends at once, unsaid, and a keyer that
    // goes meanwhile does not wait on the server either. Once it answers, the next message plays with PTT
    // (the ones given up never do). The bounds are hang checks, not speed tests: waiting on the server
    // takes seconds.
    void firstMessageWhileTheServerHangs() {
        Station station;
        QVERIFY(station.start());
        const test::Tone tone = test::tone(QAudioFormat::Int16, 0.5);
        writeFile(station.file(QStringLiteral("cq.wav")), test::wav(tone.fields, tone.samples));
        theSoundServer->freeze(true);
        ThawLater thaw(theSoundServer->pid(), 8000);
        QElapsedTimer timer;
        timer.start();
        station.keyer.play(station.file(QStringLiteral("cq.wav")));
        const qint64 returnedMs = timer.elapsed();
        qInfo("play() returned in %lld ms", returnedMs);
        QVERIFY2(returnedMs < 500, "play() waited on the sound server");
        station.keyer.stop();
        QVERIFY(!station.keyer.sending());

        auto other = std::make_unique<VoiceKeyer>();
        other->play(station.file(QStringLiteral("cq.wav")));
        QTest::qWait(100); // not a proof: lets its sound thread reach the server and wait there
        timer.restart();
        other.reset();
        const qint64 goneMs = timer.elapsed();
        qInfo("a keyer went in %lld ms", goneMs);
        QVERIFY2(goneMs < 1000, "a keyer that goes waited on the sound server");

        timer.restart();
        station.keyer.play(station.file(QStringLiteral("cq.wav")));
        QVERIFY2(timer.elapsed() < 500, "play() waited on the sound server");
        const bool said = station.problems.wait(10'000);
        qInfo("given up %lld ms after the key", timer.elapsed());
        QVERIFY(station.pollsAfterNow());
        const int pttWhileHung = station.log.count(QStringLiteral("set_ptt"));
        QVERIFY2(!thaw.now(), "the server was let go before the message was given up");
        QVERIFY(said);
        QCOMPARE(station.problems.at(0).at(0).toString(), voicetext::kNoOutput);
        QCOMPARE(station.sending.count(), 0);
        QVERIFY(!station.keyer.sending());
        QCOMPARE(pttWhileHung, 0);

        // The server answers now: the next key plays, keying the radio once.
        station.keyer.play(station.file(QStringLiteral("cq.wav")));
        QTRY_VERIFY_WITH_TIMEOUT(station.sending.count() == 2, 10'000);
        QCOMPARE(station.sendingTexts(), (QStringList{QStringLiteral("cq.wav"), QString()}));
        QCOMPARE(station.problems.count(), 1);
        QTRY_VERIFY_WITH_TIMEOUT(station.log.firstMs(kPttOff) >= 0, 10'000);
        QVERIFY(station.pollsAfterNow());
        QCOMPARE(station.log.count(kPttOn), 1);
        QCOMPARE(station.log.count(kPttOff), 1);
    }
};

// With --no-sound-server the program runs its cases with no sound server to reach; otherwise it starts one
// of its own first.
int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    std::vector<char*> arguments(argv, argv + argc);
    const auto flag = std::find_if(arguments.begin(), arguments.end(), [](const char* argument) {
        return std::strcmp(argument, "--no-sound-server") == 0;
    });
    if (flag != arguments.end()) {
        arguments.erase(flag);
        QTemporaryDir folder;
        const QString config = folder.filePath(QStringLiteral("client.conf"));
        QFile file(config);
        if (!file.open(QIODevice::WriteOnly) || file.write("autospawn = no\n") < 0)
            return 1;
        file.close();
        qputenv("PULSE_SERVER", ("unix:" + folder.filePath(QStringLiteral("none"))).toUtf8());
        qputenv("PULSE_CLIENTCONFIG", config.toUtf8());
        VoiceWithoutSoundServerTest test;
        return QTest::qExec(&test, int(arguments.size()), arguments.data());
    }
    // Takes the flag out of the arguments; true when it was there.
    const auto takeFlag = [&arguments](const char* name) {
        const auto found = std::find_if(arguments.begin(), arguments.end(), [name](const char* argument) {
            return std::strcmp(argument, name) == 0;
        });
        if (found == arguments.end())
            return false;
        arguments.erase(found);
        return true;
    };
    const bool serverLost = takeFlag("--sound-server-lost");
    const bool serverHungFirst = takeFlag("--sound-server-hung-first");
    // Started before anything asks Qt for a sound output: Qt connects to a sound server once.
    test::SoundServer server;
    if (const std::optional<QString> why = server.start()) {
        std::fprintf(stderr, "No sound server for the test: %s\n", qPrintable(*why));
        return 1;
    }
    theSoundServer = &server;
    if (serverLost) {
        VoiceSoundServerLostTest test;
        return QTest::qExec(&test, int(arguments.size()), arguments.data());
    }
    if (serverHungFirst) {
        VoiceSoundServerHungFirstTest test;
        return QTest::qExec(&test, int(arguments.size()), arguments.data());
    }
    VoiceTest test;
    return QTest::qExec(&test, int(arguments.size()), arguments.data());
}

#include "VoiceTest.moc"
