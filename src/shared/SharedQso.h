#pragma once

#include <QByteArray>
#include <QString>
#include <QtGlobal>

namespace zelvik {

// One version of a QSO as the server keeps it. A QSO is made where it was typed, with its identity (a
// UUID); a correction or a deletion is a new revision of it. The server's sequence number orders every
// version of every QSO, so a station asks for "everything after N".
struct SharedQso {
    qint64 sequence = 0; // the server's; 0 before the server has it
    QString id;          // UUID
    int revision = 0;
    QString station;
    QString operatorCall;
    QByteArray line; // the QSO line, Windows-1250
    bool deleted = false;

    bool operator==(const SharedQso&) const = default;
};

// Whether two versions carry the same change of the same QSO, wherever the server put them: a station
// that sends its version again finds its own, one whose change lost finds another's.
inline bool sameChange(const SharedQso& a, const SharedQso& b) {
    return a.id == b.id && a.revision == b.revision && a.station == b.station &&
           a.operatorCall == b.operatorCall && a.line == b.line && a.deleted == b.deleted;
}

} // namespace zelvik
