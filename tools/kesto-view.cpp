// kesto-view: renders an interchange file as the host wrote it, and optionally
// the file that Kesto wrote back, as one SVG picture.
//
//   kesto-view INPUT [RESULT] [-m MODE [-a ANGLE]] [-o OUT.svg] [-t TITLE] [-l en|ja]
//
// The picture frames the selection and the pick points with a margin; its
// legend is in English or, with -l ja, in Japanese (the title is given whole
// with -t). Given the mode that Kesto ran (and the angle of a mode that takes
// one), the picture also shows what the mode made of its input: the picks it
// does not read are faded; a mode that measures picks along the line marks
// where each lands on it (its foot); a mode that draws at an angle about its
// curve shows the direction the angle counts from and the angle itself. The
// mode and the angle are read as Kesto reads its command line.
// view/Picture.h decides what the picture shows, view/SvgWriter.h writes it.

#include <cstdio>
#include <optional>
#include <string>
#include <vector>

#include "app/CommandLine.h"
#include "constructions/Modes.h"
#include "files/FileIO.h"
#include "view/Picture.h"
#include "view/SvgWriter.h"
#include "view/Texts.h"

namespace {

constexpr const char* kUsage =
    "usage: kesto-view INPUT [RESULT] [-m MODE [-a ANGLE]] [-o OUT.svg] [-t TITLE] [-l en|ja]";

// Reports the message on stderr; the exit code of a failed run.
int Fail(const std::string& message) {
    std::fprintf(stderr, "kesto-view: %s\n", message.c_str());
    return 1;
}

}  // namespace

int main(int argc, char** argv) {
    std::vector<std::string> files;
    std::optional<std::string> outPath, title, modeText, angleText, languageText;
    for (int i = 1; i < argc; ++i) {
        const std::string a = argv[i];
        std::optional<std::string>* value = a == "-o"   ? &outPath
                                            : a == "-t" ? &title
                                            : a == "-m" ? &modeText
                                            : a == "-a" ? &angleText
                                            : a == "-l" ? &languageText
                                                        : nullptr;
        if (value && i + 1 < argc) {
            *value = argv[++i];
        } else if (a.size() > 1 && a[0] == '-') {
            return Fail("unknown option " + a + "\n" + kUsage);
        } else {
            files.push_back(a);
        }
    }
    // One input and at most one result: anything else is no run to picture.
    if (files.empty() || files.size() > 2) return Fail(kUsage);

    // The mode and the angle read as Kesto reads its own command line.
    const app::CommandLine line =
        app::ParseCommandLine({modeText.value_or(""), angleText.value_or("")});
    view::Command command;
    if (modeText) {
        // Only the modes that construct something have anything to show.
        if (line.Mode == app::RunMode::Batch)
            command.mode = constructions::FindMode(line.ModeNumber);
        if (!command.mode) return Fail("-m takes the number of a mode that works on the drawing");
    }
    if (angleText) {
        // An angle means something only to a mode that draws at one.
        if (!command.mode || command.mode->DrawsAt == constructions::Angle::None)
            return Fail("-a goes with -m and a mode that takes an angle");
        // The run itself reads no other angle.
        if (!line.AngleDeg) return Fail("-a takes a finite number of degrees");
        command.angle = *line.AngleDeg;
    }

    const view::Texts* text = &view::kEnglish;
    if (languageText) {
        if (*languageText == "ja") text = &view::kJapanese;
        // The legend comes in these two languages only.
        else if (*languageText != "en")
            return Fail("-l takes en or ja");
    }

    auto pic = view::ReadSelection(files[0]);
    // A file that cannot be read has no picture.
    if (!pic) return Fail("cannot read " + files[0]);
    pic->command = command;
    pic->text = text;
    if (files.size() == 2 && !view::ReadResult(files[1], *pic))
        return Fail("cannot read " + files[1]);
    const view::Annotations notes = view::Annotate(*pic);
    const view::Box box = view::Frame(*pic, notes, view::kPictureWidth / view::kMaxDrawingHeight);
    // An empty frame, or one without finite sides, cannot be laid out.
    if (!box.Valid()) return Fail(files[0] + " holds nothing that can be drawn");
    if (!box.Finite()) return Fail(files[0] + " spans more than a picture can hold");

    const std::string svg =
        view::WriteSvg(*pic, notes, box, view::Legend(*pic, notes), title.value_or(""));
    // Without -o the picture goes to standard output.
    if (!outPath) {
        std::fwrite(svg.data(), 1, svg.size(), stdout);
        return std::fflush(stdout) == 0 ? 0 : Fail("cannot write the picture");
    }
    if (!files::ReplaceFile(*outPath, svg)) return Fail("cannot write " + *outPath);
    return 0;
}
