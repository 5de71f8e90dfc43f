#pragma once

#include <QSettings>

#include <memory>

namespace zelvik {

// The program's options kept between runs (the live time, later ones beside it), in the user's
// configuration folder.
std::unique_ptr<QSettings> programSettings();

} // namespace zelvik
