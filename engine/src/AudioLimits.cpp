/*
 * Tests the sample rate before the channel count and words the first fault only, so a header wrong
 * in both is reported for its rate.
 */
#include "AudioLimits.h"

namespace df {

std::string audioHeaderFault(unsigned int sample_rate, unsigned int channels) {
    if (sample_rate < MIN_SAMPLE_RATE || sample_rate > MAX_SAMPLE_RATE) {
        return "a sample rate of " + std::to_string(sample_rate) + " Hz, outside the " +
               std::to_string(MIN_SAMPLE_RATE) + " to " + std::to_string(MAX_SAMPLE_RATE) + " Hz a sound may have";
    }
    // The count is unsigned, so below 1 means exactly 0.
    if (channels < 1 || channels > MAX_CHANNELS) {
        return std::to_string(channels) + " channels, outside the 1 to " + std::to_string(MAX_CHANNELS) +
               " a sound may have";
    }
    return "";
}

}  // namespace df
