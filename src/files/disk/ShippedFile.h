#pragma once

#include <QString>
#include <QStringList>

namespace zelvik {

// Files that come with the program (the help text, the country file) lie beside the program in a build
// tree and in the share folder beside its bin folder when installed (/usr/bin/zelvik and
// /usr/share/zelvik/).

// The places such a file may lie, in the order they are looked at: the program's folder, then
// ../share/zelvik/ from it.
QStringList shippedFilePlaces(const QString& programFolder, const QString& fileName);

// The first of those places that holds the file; the place beside the program when none does.
QString shippedFilePath(const QString& programFolder, const QString& fileName);

// The data files other hamradio programs share (the country file, the master call list) come from Debian's
// package hamradio-files: the path of one of them there.
QString hamradioFilePath(const QString& fileName);

} // namespace zelvik
