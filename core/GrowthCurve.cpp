#include "core/GrowthCurve.h"

#include "core/IntMath.h"

// Iterative so that a huge stored level cannot exhaust the stack.
int growthCurve(int start, float x, int n) {
    int value = start;
    for (int k = 0; k < n; ++k) {
        const int next = truncateToInt(float(value) * x);
        if (next == value) break;
        value = next;
    }
    return value;
}
