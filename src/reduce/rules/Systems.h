#pragma once

#include "Prediction.h"

#include <QByteArray>

#include <compare>
#include <cstdint>
#include <optional>
#include <vector>

// Reduced systems: sets of bets over the matches a prediction leaves open (T triples, each
// a ternary coordinate, and D doubles, each a binary one) such that every result within the
// prediction has at most `radius` wrong matches against some bet. They are covering codes,
// found once by the search in data/reduce and shipped with the program.

// The largest full expansion a system is shipped for (nine triples).
inline constexpr int mostSystemPoints = 19683;

struct SystemShape {
    int triples = 0;
    int doubles = 0;
    int radius = 0; // 1: 12 right (2等), 2: 11 right (3等)
    auto operator<=>(const SystemShape &) const = default;
};

// One bet of a system: the symbols of the triples (0, 1, 2), then of the doubles (0, 1).
using SystemWord = std::vector<std::uint8_t>;

struct CoveringSystem {
    SystemShape shape;
    std::vector<SystemWord> words;
};

// Reads systems in the shipped text form: a line "T D R M", then M lines of T + D symbol
// digits; lines starting with # are comments. Returns nothing when the text is malformed
// (a count that does not match, a symbol outside its alphabet, a word of the wrong length).
std::optional<std::vector<CoveringSystem>> parseSystems(const QByteArray &text);

// Every shipped system, read once; empty when the shipped data could not be read.
const std::vector<CoveringSystem> &shippedSystems();
// The shipped system of the shape; null when none is shipped.
const CoveringSystem *shippedSystem(const SystemShape &shape);

// A point of a space with the given alphabet size per coordinate that no word has within
// `radius` changed coordinates; nothing when every point is covered. A word symbol outside
// its coordinate's alphabet (such as -1) differs from every point there.
std::optional<std::vector<int>> uncoveredPoint(const std::vector<int> &alphabets,
                                               const std::vector<std::vector<int>> &words, int radius);
// The same for a system over its own space.
std::optional<std::vector<int>> uncoveredPoint(const CoveringSystem &system);
