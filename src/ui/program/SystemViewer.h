#pragma once

#include <QString>

#include <functional>

class QObject;

namespace zelvik {

// Opens a text file in the system's viewer: xdg-open on Linux, Notepad on Windows. notShown is called when
// no viewer could show it: at once when the launcher cannot be started, or when xdg-open ends without
// having found one (it waits on the viewer it runs where no desktop environment takes the file over). The
// launcher belongs to owner: it is not waited on once owner is gone, and notShown is then not called.
void openInSystemViewer(const QString& path, QObject& owner, std::function<void()> notShown);

} // namespace zelvik
