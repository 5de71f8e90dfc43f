#pragma once

#include <QString>

namespace zelvik {

// Whether two paths name one and the same existing file, by whatever names: "./", "..", symbolic links and
// hard links included. The files themselves are compared (device and file number), not the names; a path
// that names no existing file is the same as none.
bool sameFile(const QString& first, const QString& second);

} // namespace zelvik
