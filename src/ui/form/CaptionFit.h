#pragma once

class QWidget;

namespace zelvik {

// Makes every caption of the window (labels, buttons, check boxes) fit its control where the font of
// this system is wider than the one the layout was drawn for: the control keeps its place and size and
// takes a smaller font, one pixel at a time, down to a floor that stays readable.
void fitCaptions(QWidget* window);

} // namespace zelvik
