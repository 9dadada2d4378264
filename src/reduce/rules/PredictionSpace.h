#pragma once

#include "Reduction.h"

#include <functional>
#include <optional>
#include <vector>

// The results within a prediction as numbered points: match 1 is the most significant
// place, each match's chosen outcomes its digits, home win first. Two points are `d` apart
// when they differ in d matches.
class PredictionSpace {
public:
    // Every match of the prediction needs an outcome; a match without one leaves no point.
    explicit PredictionSpace(const Prediction &chosen);

    int size() const { return m_size; }
    // The point of a bet; nothing for a bet with an outcome the prediction does not choose.
    std::optional<int> pointOf(const BetDigits &bet) const;
    BetDigits betOf(int point) const;
    // Calls visit(point, distance) for every point at most `radius` matches from `point`,
    // itself first (distance 0), each point once.
    void forEachNear(int point, int radius, const std::function<void(int, int)> &visit) const;

private:
    std::vector<std::vector<int>> m_outcomes; // per match, its chosen outcomes
    std::vector<int> m_weights;               // per match, the point step of its next digit
    int m_size = 0;
};
