#pragma once

class QThread;

namespace zelvik {

// A thread still held by a device that hangs (a radio's line, a sound server) when its owner goes: it ends
// on its own when the device lets go and is deleted then, or with the process, and stays reachable here.
void leaveToItself(QThread* thread);

} // namespace zelvik
