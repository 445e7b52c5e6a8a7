/*
 * Converts a filter cutoff into the per-sample step of one-pole smoothing.
 */
#include "Wave.h"

#include <cmath>

namespace synth {

double onePoleSmoothing(double cutoff) { return 1.0 - std::exp(-6.283185307179586 * cutoff / kSampleRate); }

}  // namespace synth
