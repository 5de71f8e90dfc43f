#include "VoicePtt.h"

#include "RigControl.h"
#include "VoiceKeyer.h"

#include <QPointer>

namespace zelvik {

void keyThroughRigControl(VoiceKeyer& keyer, RigControl& rig) {
    // Rig control may go before the keyer does.
    keyer.setPtt([rig = QPointer<RigControl>(&rig)](bool on) {
        if (!rig || !rig->running())
            return false;
        rig->setPtt(on);
        return true;
    });
    QObject::connect(&rig, &RigControl::keyingRefused, &keyer, &VoiceKeyer::pttRefused);
}

} // namespace zelvik
