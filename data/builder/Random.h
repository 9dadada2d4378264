#pragma once

#include <cmath>
#include <cstdint>
#include <random>

// A seeded source of numbers whose draws are the same on every platform: the engine is
// fixed by the standard and the distributions are our own, since the standard library's
// distributions differ between implementations.
class Random {
public:
    explicit Random(std::uint32_t seed) : m_engine(seed) {}

    // Uniform in [0, 1), from 53 bits of two engine outputs.
    double uniform()
    {
        const std::uint64_t high = m_engine() >> 5;
        const std::uint64_t low = m_engine() >> 6;
        return (static_cast<double>(high) * 67108864.0 + static_cast<double>(low)) / 9007199254740992.0;
    }

    double uniform(double low, double high) { return low + (high - low) * uniform(); }

    // Uniform integer in [low, high].
    int between(int low, int high)
    {
        return low + static_cast<int>(uniform() * static_cast<double>(high - low + 1));
    }

    bool chance(double probability) { return uniform() < probability; }

    // Standard normal by Box-Muller (one value per call keeps the sequence simple).
    double normal(double mean = 0.0, double deviation = 1.0)
    {
        double u = uniform();
        while (u <= 0.0)
            u = uniform();
        const double v = uniform();
        return mean + deviation * std::sqrt(-2.0 * std::log(u)) * std::cos(6.283185307179586 * v);
    }

    // Poisson count: multiplication method for small means, rounded normal for large ones.
    long long poisson(double mean)
    {
        if (mean <= 0.0)
            return 0;
        if (mean > 50.0) {
            const double value = std::round(normal(mean, std::sqrt(mean)));
            return value < 0.0 ? 0 : static_cast<long long>(value);
        }
        const double limit = std::exp(-mean);
        long long count = 0;
        double product = uniform();
        while (product > limit) {
            ++count;
            product *= uniform();
        }
        return count;
    }

private:
    std::mt19937 m_engine;
};
