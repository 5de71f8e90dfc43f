#pragma once

class QWidget;

namespace zelvik {

// Enter and the keypad's Enter press the button that has the focus, as Space does, in every button of the
// window. Enter in a field still presses no button: the windows have no default button.
void letEnterPressButtons(QWidget* window);

} // namespace zelvik
