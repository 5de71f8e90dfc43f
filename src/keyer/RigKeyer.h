#pragma once

#include "Keyer.h"

#include <QPointer>
#include <QTimer>

namespace zelvik {

class RigControl;

// Keys Morse through the radio's own keyer, by rig control on the radio's thread. The radio says nothing
// when it has keyed a text, so the text shows as sent for as long as it takes at the speed.
//
// The radio's refusals arrive through rig control for any keying, PTT too: the window connects the
// keyer of the mode in use.
class RigKeyer : public Keyer {
    Q_OBJECT
public:
    RigKeyer(RigControl& rig, int wpm, QObject* parent = nullptr);
    // Stops what the radio may still key for us.
    ~RigKeyer() override;

    void send(const QString& text) override;
    void stop() override;
    void setSpeed(int wpm) override;
    int speed() const { return m_wpm; }

    // How long past the text's own time at the speed it still shows as sent: the radio starts late.
    void setEndMargin(int ms) { m_endMarginMs = ms; }

private:
    void refused(const QString& reason);
    void finish();

    // Rig control may go first (the window owns both): then nothing is asked of it.
    QPointer<RigControl> m_rig;
    int m_wpm;
    bool m_speedSet = false; // the radio has been given m_wpm
    int m_endMarginMs = 1000;
    QTimer m_end;
    QString m_sending;
};

} // namespace zelvik
