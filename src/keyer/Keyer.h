#pragma once

#include <QByteArray>
#include <QObject>
#include <QString>

namespace zelvik {

// The slowest and fastest speed the keys set, in words per minute.
inline constexpr int kKeyerSlowest = 10;
inline constexpr int kKeyerFastest = 50;

inline int clampedKeyerSpeed(int wpm) {
    return wpm < kKeyerSlowest ? kKeyerSlowest : (wpm > kKeyerFastest ? kKeyerFastest : wpm);
}

// How long a checked text takes to key at the speed, in ms.
int keyingMs(const QByteArray& text, int wpm);

// What the window keys Morse through: cwdaemon or the radio's own keyer. Nothing here waits, ever.
class Keyer : public QObject {
    Q_OBJECT
public:
    using QObject::QObject;
    // Sends the (already expanded, checked) text; whatever is still being sent is dropped first.
    virtual void send(const QString& text) = 0;
    // Stops at once; nothing more goes out.
    virtual void stop() = 0;
    // Words per minute, 10..50 (clamped).
    virtual void setSpeed(int wpm) = 0;

signals:
    // What is being sent now; empty when it is done or stopped.
    void sendingChanged(const QString& text);
    // The keyer did not take the text or does not answer: a Polish reason for the status line. It may
    // arrive before the call that caused it has returned.
    void problem(const QString& reason);
};

} // namespace zelvik
