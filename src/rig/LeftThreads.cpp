#include "LeftThreads.h"

#include <QThread>

#include <mutex>
#include <vector>

namespace zelvik {

void leaveToItself(QThread* thread) {
    static std::mutex lock;
    // Never destroyed: such a thread may outlive every static object.
    static auto* left = new std::vector<QThread*>;
    QObject::connect(thread, &QThread::finished, thread, &QObject::deleteLater);
    const std::lock_guard guard(lock);
    left->push_back(thread);
}

} // namespace zelvik
