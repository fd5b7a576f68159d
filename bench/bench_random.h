// The benchmark's random numbers: splitmix64, small, fast and the same on every platform, so that
// the same seed gives the same drawing or scene everywhere.
#pragma once

#include <cmath>
#include <cstdint>

// The value on the grid of 1/10000 that every coordinate lies on: four decimals at most.
inline double onGrid(double value) { return std::round(value * 1e4) / 1e4; }

class Random {
public:
    // Off the grid (onGrid false) the values keep every bit of their random fraction.
    explicit Random(uint64_t seed, bool onGrid = true) : state_(seed), onGrid_(onGrid) {}
    uint64_t next() {
        uint64_t z = (state_ += 0x9e3779b97f4a7c15ULL);
        z = (z ^ (z >> 30)) * 0xbf58476d1ce4e5b9ULL;
        z = (z ^ (z >> 27)) * 0x94d049bb133111ebULL;
        return z ^ (z >> 31);
    }
    int below(int n) { return static_cast<int>(next() % static_cast<uint64_t>(n)); }
    // A value in [low, high) on a grid of 1/10000, so that every coordinate has four decimals at most.
    double uniform(double low, double high) {
        double unit = static_cast<double>(next() >> 11) * (1.0 / 9007199254740992.0);
        return grid(low + unit * (high - low));
    }
    // The value on the grid, or as it is off the grid.
    double grid(double value) const { return onGrid_ ? onGrid(value) : value; }
    bool chance(int percent) { return below(100) < percent; }

private:
    uint64_t state_;
    bool onGrid_;
};
