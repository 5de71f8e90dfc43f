// The keyer's speed: from a message key to the text's datagram on the wire.
//   zelvik_bench_keyer    one "name value unit" line: the median of many sends, in ms, from send() to the
//                         text's datagram read by a UDP socket of this process where cwdaemon would listen
#include "CwDaemonKeyer.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QHostAddress>
#include <QNetworkDatagram>
#include <QUdpSocket>

#include <algorithm>
#include <cstdio>
#include <vector>

using namespace zelvik;

namespace {

// Reads datagrams until the text comes; false when it does not within a second.
bool receive(QUdpSocket& socket, const QByteArray& text) {
    while (true) {
        while (socket.hasPendingDatagrams()) {
            if (socket.receiveDatagram().data() == text)
                return true;
        }
        if (!socket.waitForReadyRead(1000))
            return false;
    }
}

} // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    QUdpSocket listener;
    if (!listener.bind(QHostAddress::LocalHost, 0)) {
        std::fprintf(stderr, "no free UDP port on the loopback\n");
        return 1;
    }
    CwDaemonKeyer keyer({QStringLiteral("127.0.0.1"), listener.localPort()}, 30);
    const QByteArray text = "DL1XYZ 5NN 15";
    // The first send connects the socket.
    keyer.send(QString::fromLatin1(text));
    if (!receive(listener, text)) {
        std::fprintf(stderr, "the keyer's datagram did not arrive\n");
        return 1;
    }
    std::vector<double> ms;
    for (int i = 0; i < 501; ++i) {
        QElapsedTimer clock;
        clock.start();
        keyer.send(QString::fromLatin1(text));
        if (!receive(listener, text)) {
            std::fprintf(stderr, "the keyer's datagram did not arrive\n");
            return 1;
        }
        ms.push_back(double(clock.nsecsElapsed()) / 1e6);
        // What the keyer answers to, had the daemon answered, stays out of the next figure.
        QCoreApplication::processEvents();
    }
    std::nth_element(ms.begin(), ms.begin() + std::ptrdiff_t(ms.size() / 2), ms.end());
    std::printf("keyer_key_to_datagram %.3f ms\n", ms[ms.size() / 2]);
    return 0;
}
