// Writes a large selection as the host writes it into JWC_TEMP.TXT: the
// header and layer state, a few pick points, then COUNT entities with
// attribute commands between them, CR LF line ends. The same COUNT and mix
// always give the same bytes.
//
// Mixes:
//   mixed  (default) half lines, a quarter circles, a quarter arcs and
//          ellipses; an attribute command before one entity in four; 15
//          significant digits, about 76 bytes per entity.
//   lines  seven in ten lines, the rest circles and arcs (half of them
//          elliptic); a colour command every ten entities; 8 significant
//          digits, about 46 bytes per entity.
//
// Usage: gen_selection COUNT OUTPUT [mixed|lines]

#include <charconv>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

namespace {

// Output is flushed in pieces of this size, so the generator itself stays small.
constexpr std::size_t kFlushBytes = 1 << 20;

// Coordinates stay within a large sheet, as drawn at full scale.
constexpr double kCoordinateRange = 5000.0;

// A small, fixed generator: the same selection on every machine and compiler.
class Random {
  public:
    std::uint64_t Next() {
        state_ ^= state_ << 13;
        state_ ^= state_ >> 7;
        state_ ^= state_ << 17;
        return state_;
    }
    // Uniform in [0, 1).
    double Unit() { return static_cast<double>(Next() >> 11) * 0x1.0p-53; }
    double Between(double lo, double hi) { return lo + (hi - lo) * Unit(); }
    int Below(int n) { return static_cast<int>(Next() % static_cast<std::uint64_t>(n)); }

  private:
    std::uint64_t state_ = 0x9E3779B97F4A7C15ULL;
};

class Writer {
  public:
    Writer(std::FILE* f, int digits) : file_(f), digits_(digits) {
        buffer_.reserve(kFlushBytes + 4096);
    }
    ~Writer() { Flush(); }

    Writer& Text(std::string_view s) {
        buffer_.append(s);
        return *this;
    }
    // A real as the host writes it: up to the mix's significant digits.
    Writer& Real(double v) {
        char buf[32];
        auto r = std::to_chars(buf, buf + sizeof buf, v, std::chars_format::general, digits_);
        buffer_.append(buf, r.ptr);
        return *this;
    }
    Writer& Int(long v) {
        buffer_.append(std::to_string(v));
        return *this;
    }
    Writer& Blank() { return Text(" "); }
    void EndLine() {
        buffer_.append("\r\n");
        if (buffer_.size() >= kFlushBytes) Flush();
    }
    bool Flush() {
        bool ok = std::fwrite(buffer_.data(), 1, buffer_.size(), file_) == buffer_.size();
        buffer_.clear();
        return ok;
    }

  private:
    std::FILE* file_;
    int digits_;
    std::string buffer_;
};

// Header values and the layer state that precede the selection.
void WriteHeader(Writer& w) {
    w.Text("file=C:\\Drawings\\bench plan.cad").EndLine();
    w.Text("hk 0").EndLine();
    w.Text("hs");
    for (int i = 0; i < 16; ++i) w.Blank().Int(1 + i % 4);
    w.EndLine();
    w.Text("hzs 420 297").EndLine();
    const char* typeCommands[] = {"hcw", "hch", "hcd", "hcc"};
    for (const char* c : typeCommands) {
        w.Text(c);
        for (int i = 1; i <= 10; ++i) w.Blank().Real(c[2] == 'c' ? i % 9 + 1 : 1.5 * i);
        w.EndLine();
    }
    w.Text("hn 0 0 0 0").EndLine();
    w.Text("hp1 0 0").EndLine();
    w.Text("hp2ln 120.5 -33.25").EndLine();
    w.Text("hp3 480 270").EndLine();
    w.Text("lg0 2").EndLine();
    w.Text("ly0 2").EndLine();
    w.Text("lc1").EndLine();
    w.Text("lt1").EndLine();
    w.Text("lw1").EndLine();
}

// Now and then the next entity is on another layer or in another pen.
void MaybeWriteAttributes(Writer& w, Random& r) {
    if (r.Below(4) != 0) return;
    switch (r.Below(5)) {
        case 0:
            w.Text("ly").Int(r.Below(16)).EndLine();
            break;
        case 1:
            w.Text("lc").Int(1 + r.Below(9)).EndLine();
            break;
        case 2:
            w.Text("lt").Int(1 + r.Below(9)).EndLine();
            break;
        case 3:
            w.Text("lw").Int(r.Below(4)).EndLine();
            break;
        default:
            w.Text("hhp").Int(1 + r.Below(3)).EndLine();
            break;
    }
}

void WriteEntity(Writer& w, Random& r) {
    const int kind = r.Below(4);
    const double x = r.Between(-kCoordinateRange, kCoordinateRange);
    const double y = r.Between(-kCoordinateRange, kCoordinateRange);
    if (kind <= 1) {
        w.Real(x).Blank().Real(y).Blank();
        w.Real(x + r.Between(-500, 500)).Blank().Real(y + r.Between(-500, 500)).EndLine();
    } else if (kind == 2) {
        w.Text("ci ").Real(x).Blank().Real(y).Blank().Real(r.Between(1, 800)).EndLine();
    } else {
        const bool ellipse = r.Below(3) == 0;
        w.Text("ci ").Real(x).Blank().Real(y).Blank().Real(r.Between(1, 800)).Blank();
        w.Real(r.Between(0, 360)).Blank().Real(r.Between(0, 360)).Blank();
        w.Real(ellipse ? r.Between(0.2, 0.9) : 1.0).Blank().Real(ellipse ? r.Between(0, 180) : 0);
        w.EndLine();
    }
}

// The line-heavy mix: a colour command every ten entities, seven lines in ten.
void WriteLineHeavyEntity(Writer& w, Random& r, long index) {
    if (index % 10 == 0) w.Text("lc").Int(1 + r.Below(9)).EndLine();
    const int kind = r.Below(20);
    const double x = r.Between(-kCoordinateRange, kCoordinateRange);
    const double y = r.Between(-kCoordinateRange, kCoordinateRange);
    if (kind < 14) {
        w.Real(x).Blank().Real(y).Blank();
        w.Real(x + r.Between(-500, 500)).Blank().Real(y + r.Between(-500, 500)).EndLine();
    } else if (kind < 17) {
        w.Text("ci ").Real(x).Blank().Real(y).Blank().Real(r.Between(1, 800)).EndLine();
    } else {
        const bool ellipse = kind < 19;
        w.Text("ci ").Real(x).Blank().Real(y).Blank().Real(r.Between(1, 800)).Blank();
        w.Real(r.Between(0, 360)).Blank().Real(r.Between(0, 360)).Blank();
        w.Real(ellipse ? r.Between(0.2, 0.9) : 1.0).Blank().Real(ellipse ? r.Between(0, 180) : 0);
        w.EndLine();
    }
}

}  // namespace

int main(int argc, char** argv) {
    const std::string mix = argc == 4 ? argv[3] : "mixed";
    if ((argc != 3 && argc != 4) || (mix != "mixed" && mix != "lines")) {
        std::fprintf(stderr, "usage: gen_selection COUNT OUTPUT [mixed|lines]\n");
        return 2;
    }
    const bool lineHeavy = mix == "lines";
    const long count = std::strtol(argv[1], nullptr, 10);
    std::FILE* f = std::fopen(argv[2], "wb");
    if (!f) {
        std::perror(argv[2]);
        return 1;
    }
    bool ok = true;
    {
        Writer w(f, lineHeavy ? 8 : 15);
        Random r;
        WriteHeader(w);
        for (long i = 0; i < count; ++i) {
            if (lineHeavy) {
                WriteLineHeavyEntity(w, r, i);
            } else {
                MaybeWriteAttributes(w, r);
                WriteEntity(w, r);
            }
        }
        ok = w.Flush();
    }
    ok = std::fclose(f) == 0 && ok;
    return ok ? 0 : 1;
}
