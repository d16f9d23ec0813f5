#pragma once
// The nearest-value rule shared by every first/last/previous/next navigation of the document model:
// over the values that match, first and last are the lowest and highest (0 when none); previous(x)
// is the highest value below x while x is above first, next(x) the lowest above x while x is below
// last; 0 otherwise. The order of the values does not matter.

#include <algorithm>
#include <climits>
#include <vector>

namespace nearest {

inline int first(const std::vector<int>& values) {
    return values.empty() ? 0 : *std::min_element(values.begin(), values.end());
}

inline int last(const std::vector<int>& values) {
    return values.empty() ? 0 : *std::max_element(values.begin(), values.end());
}

inline int previous(const std::vector<int>& values, int x) {
    if (values.empty() || x <= first(values)) {
        return 0;
    }
    int best = INT_MIN;
    for (int v : values) {
        if (v < x && v > best) {
            best = v;
        }
    }
    return best;
}

inline int next(const std::vector<int>& values, int x) {
    if (values.empty() || x >= last(values)) {
        return 0;
    }
    int best = INT_MAX;
    for (int v : values) {
        if (v > x && v < best) {
            best = v;
        }
    }
    return best;
}

} // namespace nearest
