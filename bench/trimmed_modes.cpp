// The modes that trim their lines beside the modes they build on, on the same
// selections: modes 3, 13 and 15 on one curve and a pick, modes 4, 14 and 16
// on two ellipses. Every construction runs through the mode table into a
// fresh command list, the modes of a group in turns, and the best round of
// each gives its time per selection.
//
// Usage: trimmed_modes [selections] [rounds] [seed]   (defaults 200, 15, 1414)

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

// An ellipse centred on (x, y) as the host writes an arc drawn whole: size 1
// to 50, flatness 0.2 to 0.9, any tilt; that share of them circles.
void AddCurve(interchange::Document& doc, std::mt19937_64& rng, double x, double y,
              double circleShare) {
    std::uniform_real_distribution<double> radius(1, 50), flat(0.2, 0.9), tilt(-180, 180),
        unit(0, 1);
    doc.EntityOrder.Append(interchange::EntityKind::Arc);
    interchange::Arc& a = doc.Arcs.Append();
    a.Attr = doc.AddAttributes({0, 0, 0, 1, 1, 0, 0});
    a.CenterX = x;
    a.CenterY = y;
    a.Radius = radius(rng);
    a.ArcStart = 0;
    a.ArcSweep = 360;
    a.Flatness = circleShare > 0 && unit(rng) < circleShare ? 1.0 : flat(rng);
    a.Tilt = tilt(rng);
}

// A curve and pick point 2 outside it, where modes 3 and 13 find tangents:
// 60 to 250 units from the centre, beyond the largest curve.
interchange::Document CurveAndPick(std::mt19937_64& rng) {
    std::uniform_real_distribution<double> centre(-1000, 1000), reach(60, 250),
        angle(0, 2 * 3.141592653589793);
    interchange::Document doc;
    const double x = centre(rng), y = centre(rng);
    AddCurve(doc, rng, x, y, 0.2);
    const double r = reach(rng), dir = angle(rng);
    doc.PickPoints[2] = {true, x + r * std::cos(dir), y + r * std::sin(dir), 0};
    return doc;
}

// Two ellipses clear of each other: four common tangents.
interchange::Document PairOfEllipses(std::mt19937_64& rng) {
    std::uniform_real_distribution<double> centre(-1000, 1000), angle(0, 2 * 3.141592653589793);
    interchange::Document doc;
    double x = centre(rng), y = centre(rng);
    for (int k = 0; k < 2; ++k) {
        AddCurve(doc, rng, x, y, 0);
        const double reach = 250, dir = angle(rng);
        x += reach * std::cos(dir);
        y += reach * std::sin(dir);
    }
    return doc;
}

// Seconds that one mode takes over every selection, and the lines it wrote.
double TimeMode(int number, const std::vector<interchange::Document>& docs, long& lines) {
    const auto mode = constructions::FindMode(number);
    lines = 0;
    const auto start = Clock::now();
    for (const interchange::Document& doc : docs) {
        interchange::CommandList commands(doc.FirstPen);
        mode->Construct(doc, {}, commands);
        lines += static_cast<long>(commands.Entries().size());
    }
    return std::chrono::duration<double>(Clock::now() - start).count();
}

// The modes of a group timed in turns; prints a row per mode and each mode's
// time over the group's first.
void TimeGroup(const char* what, const std::vector<int>& modes,
               const std::vector<interchange::Document>& docs, int rounds) {
    std::vector<double> best(modes.size(), 1e300);
    std::vector<long> lines(modes.size(), 0);
    for (int r = 0; r < rounds; ++r)
        for (std::size_t m = 0; m < modes.size(); ++m)
            best[m] = std::min(best[m], TimeMode(modes[m], docs, lines[m]));
    std::printf(
        "\n%s, %zu selections\n| mode | us per selection | command lines | x mode %d |\n"
        "|---|---:|---:|---:|\n",
        what, docs.size(), modes[0]);
    const double count = static_cast<double>(docs.size());
    for (std::size_t m = 0; m < modes.size(); ++m)
        std::printf("| %d | %.2f | %ld | %.2f |\n", modes[m], 1e6 * best[m] / count, lines[m],
                    best[m] / best[0]);
}

}  // namespace

int main(int argc, char** argv) {
    const long count = argc > 1 ? std::atol(argv[1]) : 200;
    const int rounds = argc > 2 ? std::atoi(argv[2]) : 15;
    const unsigned seed = argc > 3 ? static_cast<unsigned>(std::atol(argv[3])) : 1414u;
    std::mt19937_64 rng(seed);
    std::vector<interchange::Document> picks, pairs;
    for (long i = 0; i < count; ++i) picks.push_back(CurveAndPick(rng));
    for (long i = 0; i < count; ++i) pairs.push_back(PairOfEllipses(rng));
    std::printf("best of %d rounds in turns, seed %u\n", rounds, seed);
    TimeGroup("a curve and a pick outside it", {13, 3, 15}, picks, rounds * 20);
    TimeGroup("two ellipses clear of each other", {14, 4, 16}, pairs, rounds);
    return 0;
}
