#pragma once

// The statistics every benchmark prints, over samples in any order.

#include <algorithm>
#include <cstddef>
#include <vector>

namespace bench {

// The middle sample; the mean of the two middle ones for an even count.
inline double median(std::vector<double> samples) {
    std::sort(samples.begin(), samples.end());
    const std::size_t n = samples.size();
    return n % 2 ? samples[n / 2] : (samples[n / 2 - 1] + samples[n / 2]) / 2;
}

// The sample at fraction q (0 to 1) of the sorted list, e.g. 0.99 for p99.
inline double percentile(std::vector<double> samples, double q) {
    std::sort(samples.begin(), samples.end());
    return samples[static_cast<std::size_t>(q * static_cast<double>(samples.size() - 1))];
}

} // namespace bench
