#include "SystemViewer.h"

#include <QProcess>

namespace zelvik {

#ifdef Q_OS_WIN
void openInSystemViewer(const QString& path, QObject&, std::function<void()> notShown) {
    if (!QProcess::startDetached(QStringLiteral("notepad.exe"), {path}))
        notShown();
}
#else
// Not QDesktopServices: it starts xdg-open detached and cannot tell that it found no viewer.
void openInSystemViewer(const QString& path, QObject& owner, std::function<void()> notShown) {
    auto* launcher = new QProcess;
    // A viewer run by xdg-open writes where its launcher does; nobody reads it here.
    launcher->setStandardOutputFile(QProcess::nullDevice());
    launcher->setStandardErrorFile(QProcess::nullDevice());
    QObject::connect(launcher, &QProcess::finished, launcher,
                     [launcher, notShown](int code, QProcess::ExitStatus status) {
                         launcher->deleteLater();
                         if (status != QProcess::NormalExit || code != 0)
                             notShown();
                     });
    QObject::connect(launcher, &QProcess::errorOccurred, launcher,
                     [launcher, notShown](QProcess::ProcessError error) {
                         if (error != QProcess::FailedToStart)
                             return;
                         launcher->deleteLater();
                         notShown();
                     });
    // Silenced before it goes, which ends a launcher still waiting on its viewer.
    QObject::connect(&owner, &QObject::destroyed, launcher, [launcher] {
        launcher->disconnect();
        if (launcher->state() != QProcess::NotRunning) {
            launcher->kill();
            launcher->waitForFinished();
        }
        delete launcher;
    });
    launcher->start(QStringLiteral("xdg-open"), {path});
}
#endif

} // namespace zelvik
