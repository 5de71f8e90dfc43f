#pragma once

namespace zelvik {

class RigControl;
class VoiceKeyer;

// Keys the radio of rig control for the voice keyer: PTT through Hamlib while rig control runs, and its
// refusals stop the message. With rig control off the message plays without PTT.
void keyThroughRigControl(VoiceKeyer& keyer, RigControl& rig);

} // namespace zelvik
