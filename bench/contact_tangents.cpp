// Mode 14 beside mode 4 on the same pairs of ellipses: both constructions run
// through the mode table into a fresh command list, in turns, and the best
// round of each gives its time per pair. Mode 14 finds mode 4's tangents and
// then trims each to its contacts, so the ratio shows what the trimming costs.
//
// Usage: contact_tangents [pairs] [rounds] [seed]   (defaults 200, 15, 1414)

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <random>
#include <vector>

#include "constructions/Modes.h"
#include "interchange/CommandList.h"
#include "interchange/Document.h"

namespace {

using Clock = std::chrono::steady_clock;

// A document holding two ellipses, as the host writes a selection of two arcs.
interchange::Document PairOfEllipses(std::mt19937_64& rng) {
    std::uniform_real_distribution<double> centre(-1000, 1000), radius(1, 50), flat(0.2, 0.9),
        tilt(-180, 180), angle(0, 2 * 3.141592653589793);
    interchange::Document doc;
    double x = centre(rng), y = centre(rng);
    for (int k = 0; k < 2; ++k) {
        doc.EntityOrder.Append(interchange::EntityKind::Arc);
        interchange::Arc& a = doc.Arcs.Append();
        a.Attr = doc.AddAttributes({0, 0, 0, 1, 1, 0, 0});
        a.CenterX = x;
        a.CenterY = y;
        a.Radius = radius(rng);
        a.ArcStart = 0;
        a.ArcSweep = 360;
        a.Flatness = flat(rng);
        a.Tilt = tilt(rng);
        // The second ellipse clear of the first: four common tangents.
        const double reach = 250, dir = angle(rng);
        x += reach * std::cos(dir);
        y += reach * std::sin(dir);
    }
    return doc;
}

// Seconds that one mode takes over every pair, and the lines it drew.
double TimeMode(int number, const std::vector<interchange::Document>& pairs, long& lines) {
    const auto mode = constructions::FindMode(number);
    lines = 0;
    const auto start = Clock::now();
    for (const interchange::Document& doc : pairs) {
        interchange::CommandList commands(doc.FirstPen);
        mode->Construct(doc, {}, commands);
        lines += static_cast<long>(commands.Entries().size());
    }
    return std::chrono::duration<double>(Clock::now() - start).count();
}

}  // namespace

int main(int argc, char** argv) {
    const long count = argc > 1 ? std::atol(argv[1]) : 200;
    const int rounds = argc > 2 ? std::atoi(argv[2]) : 15;
    const unsigned seed = argc > 3 ? static_cast<unsigned>(std::atol(argv[3])) : 1414u;
    std::mt19937_64 rng(seed);
    std::vector<interchange::Document> pairs;
    for (long i = 0; i < count; ++i) pairs.push_back(PairOfEllipses(rng));

    double best4 = 1e300, best14 = 1e300;
    long lines4 = 0, lines14 = 0;
    for (int r = 0; r < rounds; ++r) {
        best4 = std::min(best4, TimeMode(4, pairs, lines4));
        best14 = std::min(best14, TimeMode(14, pairs, lines14));
    }
    std::printf("two ellipses, %ld pairs, best of %d rounds in turns, seed %u\n", count, rounds,
                seed);
    std::printf("| mode | us/pair | command lines |\n|---|---:|---:|\n");
    std::printf("| 4 | %.1f | %ld |\n", 1e6 * best4 / count, lines4);
    std::printf("| 14 | %.1f | %ld |\n", 1e6 * best14 / count, lines14);
    std::printf("mode 14 / mode 4: %.3f\n", best14 / best4);
    return 0;
}
