/*
 * Builds the default key messages by turning the core's Windows-1250 captions and texts into
 * QStrings, each with an empty recording.
 */
#include "KeyerOptions.h"

#include "KeyerMessages.h"
#include "Windows1250.h"

namespace zelvik {

KeyerMessageOptions KeyerOptions::defaultMessageOptions() {
    KeyerMessageOptions options;
    const KeyerMessageSet defaults = defaultKeyerMessages();
    for (std::size_t i = 0; i < options.size(); ++i)
        options[i] = {fromWindows1250(defaults[i].caption), fromWindows1250(defaults[i].text), {}};
    return options;
}

} // namespace zelvik
