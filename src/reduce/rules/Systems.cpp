#include "Systems.h"

#include <QFile>
#include <QList>

#include <functional>

// The systems are compiled into a static library: its resources are registered by hand, from
// outside any namespace.
static void initSystemsResource()
{
    Q_INIT_RESOURCE(reduce_systems);
}

std::optional<std::vector<CoveringSystem>> parseSystems(const QByteArray &text)
{
    std::vector<CoveringSystem> systems;
    const QList<QByteArray> lines = text.split('\n');
    qsizetype at = 0;
    auto nextLine = [&]() -> std::optional<QByteArray> {
        while (at < lines.size()) {
            const QByteArray line = lines.at(at++).trimmed();
            if (!line.isEmpty() && !line.startsWith('#'))
                return line;
        }
        return std::nullopt;
    };
    while (const std::optional<QByteArray> head = nextLine()) {
        const QList<QByteArray> fields = head->simplified().split(' ');
        if (fields.size() != 4)
            return std::nullopt;
        bool ok[4] = {};
        const int triples = fields.at(0).toInt(&ok[0]);
        const int doubles = fields.at(1).toInt(&ok[1]);
        const int radius = fields.at(2).toInt(&ok[2]);
        const int count = fields.at(3).toInt(&ok[3]);
        if (!ok[0] || !ok[1] || !ok[2] || !ok[3] || triples < 0 || doubles < 0 || radius < 0 || count < 1
            || Prediction::singleBetsOf(doubles, triples) > mostSystemPoints
            || count > Prediction::singleBetsOf(doubles, triples))
            return std::nullopt;
        CoveringSystem system{{triples, doubles, radius}, {}};
        if (triples + doubles == 0) {
            // A prediction without an open match: its one bet has no symbols (and no line).
            system.words.assign(std::size_t(count), SystemWord());
            systems.push_back(std::move(system));
            continue;
        }
        system.words.reserve(std::size_t(count));
        for (int i = 0; i < count; ++i) {
            const std::optional<QByteArray> line = nextLine();
            if (!line || line->size() != triples + doubles)
                return std::nullopt;
            SystemWord word(std::size_t(triples + doubles));
            for (int j = 0; j < triples + doubles; ++j) {
                const int symbol = line->at(j) - '0';
                if (symbol < 0 || symbol >= (j < triples ? 3 : 2))
                    return std::nullopt;
                word[std::size_t(j)] = std::uint8_t(symbol);
            }
            system.words.push_back(std::move(word));
        }
        systems.push_back(std::move(system));
    }
    return systems;
}

const std::vector<CoveringSystem> &shippedSystems()
{
    static const std::vector<CoveringSystem> systems = [] {
        initSystemsResource();
        QFile file(QStringLiteral(":/reduce/systems.txt"));
        if (!file.open(QIODevice::ReadOnly))
            return std::vector<CoveringSystem>{};
        return parseSystems(file.readAll()).value_or(std::vector<CoveringSystem>{});
    }();
    return systems;
}

const CoveringSystem *shippedSystem(const SystemShape &shape)
{
    for (const CoveringSystem &system : shippedSystems())
        if (system.shape == shape)
            return &system;
    return nullptr;
}

std::optional<std::vector<int>> uncoveredPoint(const std::vector<int> &alphabets,
                                               const std::vector<std::vector<int>> &words, int radius)
{
    std::size_t points = 1;
    for (const int size : alphabets)
        points *= std::size_t(size);
    std::vector<char> covered(points, 0);
    const std::size_t length = alphabets.size();
    // Marks every point within the remaining budget of changes from the word.
    std::function<void(const std::vector<int> &, std::size_t, std::size_t, int)> mark =
        [&](const std::vector<int> &word, std::size_t position, std::size_t index, int budget) {
            if (position == length) {
                covered[index] = 1;
                return;
            }
            for (int symbol = 0; symbol < alphabets[position]; ++symbol) {
                const int cost = symbol == word[position] ? 0 : 1;
                if (cost <= budget)
                    mark(word, position + 1, index * std::size_t(alphabets[position]) + std::size_t(symbol),
                         budget - cost);
            }
        };
    for (const std::vector<int> &word : words)
        if (word.size() == length)
            mark(word, 0, 0, radius);
    for (std::size_t index = 0; index < points; ++index) {
        if (covered[index])
            continue;
        std::vector<int> point(length);
        std::size_t rest = index;
        for (std::size_t j = length; j-- > 0;) {
            point[j] = int(rest % std::size_t(alphabets[j]));
            rest /= std::size_t(alphabets[j]);
        }
        return point;
    }
    return std::nullopt;
}

std::optional<std::vector<int>> uncoveredPoint(const CoveringSystem &system)
{
    std::vector<int> alphabets(std::size_t(system.shape.triples), 3);
    alphabets.resize(std::size_t(system.shape.triples + system.shape.doubles), 2);
    std::vector<std::vector<int>> words;
    words.reserve(system.words.size());
    for (const SystemWord &word : system.words)
        words.emplace_back(word.begin(), word.end());
    return uncoveredPoint(alphabets, words, system.shape.radius);
}
