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
#include <QFile>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

#include <sys/stat.h>

#include <algorithm>
#include <cstdio>
#include <memory>

using namespace zelvik;

Q_DECLARE_METATYPE(zelvik::RadioReading)

namespace {

QString fileText(const char* windows1250) { return fromWindows1250(windows1250); }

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
        : daemon(withPtt ? QStringList{QStringLiteral("-P"), QStringLiteral("RIG")} : QStringList{},
                 folder.filePath(QStringLiteral("rigctld.log"))),
          control(makeHamlibRadio), log(folder.filePath(QStringLiteral("rigctld.log"))),
          sending(&keyer, &VoiceKeyer::sendingChanged), problems(&keyer, &VoiceKeyer::problem),
          rigOn(rigControlOn) {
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

    QTemporaryDir folder;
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
        QTest::addColumn<QString>("reason");     // empty: plays
        QTest::addColumn<int>("sampleFormat");   // when it plays
        QTest::addColumn<qsizetype>("dataBytes"); // when it plays

        using test::chunk;
        using test::formatChunk;
        using test::riff;
        using test::wav;
        using test::WavFields;
        const QByteArray hundred(100, '\x10');
        const QByteArray pcm16 = formatChunk(WavFields{});

        QTest::newRow("16-bit mono") << wav({}, hundred) << QString() << int(QAudioFormat::Int16) << qsizetype(100);
        QTest::newRow("16-bit stereo") << wav({.channels = 2}, hundred) << QString() << int(QAudioFormat::Int16)
                                       << qsizetype(100);
        QTest::newRow("8-bit") << wav({.bits = 8}, hundred) << QString() << int(QAudioFormat::UInt8)
                               << qsizetype(100);
        QTest::newRow("32-bit") << wav({.bits = 32}, hundred) << QString() << int(QAudioFormat::Int32)
                                << qsizetype(100);
        QTest::newRow("32-bit float") << wav({.tag = 3, .bits = 32}, hundred) << QString()
                                      << int(QAudioFormat::Float) << qsizetype(100);
        QTest::newRow("extensible PCM") << wav({.tag = 0xFFFE}, hundred) << QString() << int(QAudioFormat::Int16)
                                        << qsizetype(100);
        QTest::newRow("extensible float") << wav({.tag = 0xFFFE, .bits = 32, .subTag = 3}, hundred) << QString()
                                          << int(QAudioFormat::Float) << qsizetype(100);
        QTest::newRow("8 kHz") << wav({.rate = 8000}, hundred) << QString() << int(QAudioFormat::Int16)
                               << qsizetype(100);
        QTest::newRow("192 kHz") << wav({.rate = 192'000}, hundred) << QString() << int(QAudioFormat::Int16)
                                 << qsizetype(100);
        // Chunks around the samples are passed over; an odd one has its pad byte.
        QTest::newRow("list chunk first, odd size")
            << riff(chunk("LIST", QByteArray(7, 'x')) + pcm16 + chunk("data", hundred)) << QString()
            << int(QAudioFormat::Int16) << qsizetype(100);
        QTest::newRow("format after the samples") << riff(chunk("data", hundred) + pcm16) << QString()
                                                  << int(QAudioFormat::Int16) << qsizetype(100);
        QTest::newRow("chunks after the samples")
            << riff(pcm16 + chunk("data", hundred) + chunk("LIST", QByteArray(12, 'y'))) << QString()
            << int(QAudioFormat::Int16) << qsizetype(100);
        // The RIFF size is not believed; the samples' own size is, as far as the file holds them.
        QTest::newRow("RIFF size 0") << riff(pcm16 + chunk("data", hundred), 0) << QString()
                                     << int(QAudioFormat::Int16) << qsizetype(100);
        QTest::newRow("samples cut off (size as a pipe writes it)")
            << riff(pcm16 + chunk("data", hundred, 0xFFFFFFFF)) << QString() << int(QAudioFormat::Int16)
            << qsizetype(100);
        QTest::newRow("samples cut off mid-frame")
            << riff(pcm16 + chunk("data", QByteArray(102, '\x10'), 4000)).chopped(1) << QString()
            << int(QAudioFormat::Int16) << qsizetype(100);
        QTest::newRow("stereo cut off mid-frame")
            << riff(formatChunk({.channels = 2}) + chunk("data", QByteArray(104, '\x10'), 4000)).chopped(1)
            << QString()
            << int(QAudioFormat::Int16) << qsizetype(100);

        QTest::newRow("24-bit") << wav({.bits = 24}, hundred) << voicetext::kSampleFormat << 0 << qsizetype(0);
        QTest::newRow("64-bit float") << wav({.tag = 3, .bits = 64}, hundred) << voicetext::kSampleFormat << 0
                                      << qsizetype(0);
        QTest::newRow("12-bit") << wav({.bits = 12, .blockAlign = 2}, hundred) << voicetext::kSampleFormat << 0
                                << qsizetype(0);
        QTest::newRow("ADPCM") << wav({.tag = 2, .bits = 4, .blockAlign = 256}, hundred) << voicetext::kCompressed
                               << 0 << qsizetype(0);
        QTest::newRow("A-law") << wav({.tag = 6, .bits = 8}, hundred) << voicetext::kCompressed << 0
                               << qsizetype(0);
        QTest::newRow("mu-law") << wav({.tag = 7, .bits = 8}, hundred) << voicetext::kCompressed << 0
                                << qsizetype(0);
        QTest::newRow("MP3 in WAV") << wav({.tag = 0x55, .bits = 0, .blockAlign = 1}, hundred)
                                    << voicetext::kCompressed << 0 << qsizetype(0);
        QTest::newRow("extensible ADPCM") << wav({.tag = 0xFFFE, .subTag = 2}, hundred) << voicetext::kCompressed
                                          << 0 << qsizetype(0);
        QTest::newRow("no channels") << wav({.channels = 0, .blockAlign = 2}, hundred) << voicetext::kChannels
                                     << 0 << qsizetype(0);
        QTest::newRow("six channels") << wav({.channels = 6}, hundred) << voicetext::kChannels << 0
                                      << qsizetype(0);
        QTest::newRow("rate 0") << wav({.rate = 0}, hundred) << voicetext::kSampleRate << 0 << qsizetype(0);
        QTest::newRow("rate 1 MHz") << wav({.rate = 1'000'000}, hundred) << voicetext::kSampleRate << 0
                                    << qsizetype(0);
        QTest::newRow("frame size that lies") << wav({.blockAlign = 4}, hundred) << voicetext::kDamagedWav << 0
                                              << qsizetype(0);
        QTest::newRow("no samples") << riff(pcm16) << voicetext::kNoSound << 0 << qsizetype(0);
        QTest::newRow("samples of size 0") << riff(pcm16 + chunk("data", {})) << voicetext::kNoSound << 0
                                           << qsizetype(0);
        QTest::newRow("less than one frame") << riff(formatChunk({.channels = 2}) + chunk("data", "abc"))
                                             << voicetext::kNoSound << 0 << qsizetype(0);
        QTest::newRow("no format") << riff(chunk("data", hundred)) << voicetext::kDamagedWav << 0 << qsizetype(0);
        QTest::newRow("format too short") << riff(chunk("fmt ", QByteArray(14, '\1')) + chunk("data", hundred))
                                          << voicetext::kDamagedWav << 0 << qsizetype(0);
        QTest::newRow("chunk past the end before the format")
            << riff(chunk("LIST", QByteArray(8, 'x'), 5000) + pcm16 + chunk("data", hundred))
            << voicetext::kDamagedWav << 0 << qsizetype(0);
        QTest::newRow("cut off in the format") << riff(pcm16).first(30) << voicetext::kDamagedWav << 0
                                               << qsizetype(0);
        QTest::newRow("RIFF alone") << QByteArray("RIFF\x04\0\0\0WAVE", 12) << voicetext::kDamagedWav << 0
                                    << qsizetype(0);
        QTest::newRow("big-endian RIFX") << QByteArray("RIFX" + wav({}, hundred).mid(4)) << voicetext::kNotWav
                                         << 0 << qsizetype(0);
        QTest::newRow("AIFF") << QByteArray("FORM\0\0\0\x20" "AIFFCOMM", 16) << voicetext::kNotWav << 0
                              << qsizetype(0);
        QTest::newRow("text") << QByteArray("CQ TEST SP9ZZZ\n") << voicetext::kNotWav << 0 << qsizetype(0);
        QTest::newRow("shorter than a header") << QByteArray("RIFF") << voicetext::kNotWav << 0 << qsizetype(0);
    }
    void wavHeaders() {
        QFETCH(QByteArray, bytes);
        QFETCH(QString, reason);
        QFETCH(int, sampleFormat);
        QFETCH(qsizetype, dataBytes);
        QString said;
        const std::optional<WavSound> sound = readWavSound(bytes, said);
        if (reason.isEmpty()) {
            QVERIFY2(sound.has_value(), qPrintable(said));
            QCOMPARE(int(sound->format.sampleFormat()), sampleFormat);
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
};

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    VoiceTest test;
    return QTest::qExec(&test, argc, argv);
}

#include "VoiceTest.moc"
