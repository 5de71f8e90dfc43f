#pragma once

#include "SoundOutput.h"
#include "VoiceFile.h"

#include <QObject>
#include <QString>

#include <atomic>
#include <functional>
#include <memory>

class QThread;
class QTimer;

namespace zelvik {

// Switches the radio's transmitter for speech. Returns false when there is no radio to key (rig control
// off): the message then plays without PTT, for an operator whose radio transmits on VOX. A radio that
// refuses says so later, through VoiceKeyer::pttRefused.
using PttSwitch = std::function<bool(bool on)>;

// Plays voice messages with the radio's PTT on: on a moment before the sound starts (the radio's transmitter
// needs it to switch over, and a refusal arriving in it keeps the message off the air), off once the sound
// has ended, been stopped or failed. A file that will not play never keys the radio: PTT goes on only once
// the file has been read and the sound output found to take it. Nothing here waits on the sound server: the
// output is looked for and the sound plays on a thread of their own; a server that hangs has the message
// given up when no output has been found in two seconds, or a second after the sound should have ended.
class VoiceKeyer : public QObject {
    Q_OBJECT
public:
    explicit VoiceKeyer(QObject* parent = nullptr);
    // Lets go of the radio first when a message is playing.
    ~VoiceKeyer() override;

    void setPtt(PttSwitch ptt) { m_ptt = std::move(ptt); }

    // Plays the file in place of any message playing now. Between two messages the transmitter stays on:
    // switching it off and on again would drop the radio to receive for a moment and clatter its relay,
    // while the operator asked to go on transmitting. A file that will not play ends the message playing
    // too, as the operator no longer wants it, and says why.
    void play(const QString& wavPath);
    // Ends the sound and the PTT at once; nothing when no message plays.
    void stop();
    // True from play() on, also while the output is looked for, until the message ends.
    bool sending() const { return m_playing != 0; }

    // The radio refused keying (connected to the rig control's refusals): while a message plays with the
    // PTT asked on, it stops and says why. At other times the refusal is not this keyer's.
    void pttRefused(const QString& reason);

signals:
    // What plays now (the file's name, with a note when it plays without PTT); empty when nothing plays.
    void sendingChanged(const QString& text);
    void problem(const QString& reason);

private:
    // The sound thread has looked for the output of a message: keys the radio for it, or says why not.
    void outputChecked(quint64 number, SoundOutput::Output output);
    // Hands the message waiting for its PTT to the sound thread.
    void startSound();
    void soundEnded(quint64 number, bool failed);
    // Ends the sound and lets go of the radio; with a reason, says it.
    void finish(const QString& reason = {});

    PttSwitch m_ptt;
    QThread* m_thread = nullptr;
    SoundOutput* m_output = nullptr; // on m_thread
    std::shared_ptr<std::atomic<quint64>> m_wanted;
    quint64 m_playing = 0; // the number of the message playing; 0: none
    quint64 m_messages = 0;
    VoiceClip m_pending;         // the message waiting for its output or its PTT
    QString m_pendingName;       // its file's name
    QTimer* m_lead = nullptr;    // from PTT on to the sound
    QTimer* m_overdue = nullptr; // from the start to giving up on a sound server that hangs
    bool m_checking = false;     // the message playing waits for its output to be found
    bool m_announced = false;    // a message has been said to play, and not yet to have ended
    bool m_keyed = false;        // PTT asked on and not yet off
};

} // namespace zelvik
