/*
 * Decodes the UTF-8 message constants into QString objects once, during static initialisation, so
 * that windows can use them without converting again.
 */
#pragma once

#include "Messages.h"

#include <QString>

// The voice messages' texts as the windows show them.
namespace zelvik::voicetext {

// The char8_t parameter makes the compiler refuse a plain char string, whose encoding would be
// uncertain.
inline QString text(const char8_t* readable) {
    // Without a length, the text ends at its first NUL.
    return QString::fromUtf8(readable);
}

// inline gives all files that include this header the same object.
inline const QString kNoFile = text(msg::readable::kVoiceNoFile);
inline const QString kEmptyFile = text(msg::readable::kVoiceEmptyFile);
inline const QString kNotWav = text(msg::readable::kVoiceNotWav);
inline const QString kDamagedWav = text(msg::readable::kVoiceDamagedWav);
inline const QString kCompressed = text(msg::readable::kVoiceCompressed);
inline const QString kSampleFormat = text(msg::readable::kVoiceSampleFormat);
inline const QString kChannels = text(msg::readable::kVoiceChannels);
inline const QString kSampleRate = text(msg::readable::kVoiceSampleRate);
inline const QString kNoSound = text(msg::readable::kVoiceNoSound);
inline const QString kNoOutput = text(msg::readable::kVoiceNoOutput);
inline const QString kFormatRefused = text(msg::readable::kVoiceFormatRefused);
inline const QString kSoundFailed = text(msg::readable::kVoiceSoundFailed);
inline const QString kPttRefused = text(msg::readable::kVoicePttRefused);
inline const QString kWithoutPtt = text(msg::readable::kVoiceWithoutPtt);
// Its source constant has no Voice prefix, so look for other uses before rewording it.
inline const QString kFileTooLarge = text(msg::readable::kFileTooLarge);

} // namespace zelvik::voicetext
