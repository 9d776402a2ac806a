#pragma once
// Without a sound card, ALSA's library writes a line to stderr for each step of the device search
// SDL starts ("ALSA lib confmisc.c:855:(parse_card) cannot find card '0'", eight of them) before
// SDL reports the failure, which the audio device logs in one line of its own.

namespace engine {

// Routes ALSA's error reports to nowhere, for the whole process; nothing happens where there is
// no libasound.
void SilenceAlsaErrors();

}  // namespace engine
