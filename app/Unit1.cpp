/*
 * Carries one run of the program through the form's show and close events. FormShow turns the
 * parameters into Mode and ParamValue, reads the interchange file and the settings, then either
 * fills the dialog (Mode 0 or less) or runs one construction and closes at once. FormClose writes
 * the output for batch modes only, so Mode must keep its value until then.
 */
#include "Unit1.h"

#include "../interchange/FileIO.h"
#include "../interchange/JwwGaibu.h"
#include "../primitives/MyFunc.h"
#include "Texts.h"

using namespace JwwGaibu;

namespace {

// The interchange file that the host and the program share, in the program's folder.
constexpr const char* kInterchangeFile = "JWC_TEMP.TXT";

// A first parameter of 9 asks for the dialog, in the normal window state.
constexpr std::int32_t kDialogMode = 9;

}  // namespace

TForm1::TForm1(std::vector<std::string> params, std::string programPath)
    : params_(std::move(params)), programPath_(std::move(programPath)) {
    Caption = Texts::kFormCaption;
    LayOutDialog();
    OnShow = [this] { FormShow(); };
    OnClose = [this] { FormClose(); };
}

std::string SiblingWithExtension(const std::string& programPath, const std::string& ext) {
    const std::string dir = FileIO::DirectoryOf(programPath);
    std::string name = programPath.substr(dir.size());
    // The folder is already cut off, so a dot in a folder name is not taken for the extension:
    // "/a.b/kesto" with ".dat" gives "/a.b/kesto.dat".
    auto dot = name.find_last_of('.');
    if (dot != std::string::npos) name.erase(dot);
    return dir + name + ext;
}

std::string TForm1::SettingsPath() const {
    return SiblingWithExtension(programPath_, ".dat");
}
std::string TForm1::PenListPath() const {
    return SiblingWithExtension(programPath_, ".lst");
}

void TForm1::FormShow() {
    Mode = 0;
    ParamValue = 0.0;
    if (!params_.empty()) {
        Mode = MyFunc::StrToIntSafe(params_[0]);
        // 9 becomes 0 and keeps the normal window; a given 0 or less also opens the dialog, but
        // minimised.
        if (Mode == kDialogMode) {
            Mode = 0;
        } else {
            State = ui::WindowState::Minimized;
        }
    }
    if (params_.size() >= 2) ParamValue = MyFunc::StrToFloatSafe(params_[1]);

    JwwInit();
    ExeDir = FileIO::DirectoryOf(programPath_);
    ReadInput(ExeDir + kInterchangeFile);
    const bool settingsRead = LoadSettings();

    if (Mode <= 0) {
        FillDialog();
        return;
    }

    // Comes before the check, since the early Close also ends in FormClose, which writes the
    // output.
    ResetOutputState();
    if (!PreconditionHolds()) {
        Close();
        return;
    }
    RunMode();
    // Rewriting a settings file that could not be read would replace the
    // user's pen with whatever was read before the failure.
    if (settingsRead) SaveSettings();
    Close();
}

void TForm1::FormClose() {
    if (Mode > 0) WriteOutput(ExeDir + kInterchangeFile);
    JwwFree();
}

bool TForm1::PreconditionHolds() const {
    // Circles and arcs count together, so one of each is enough for mode 4.
    const std::size_t curves = JwwDoc.Circles.Count() + JwwDoc.Arcs.Count();
    switch (Mode) {
        case 1:
        case 2:
        case 3:
            return curves >= 1;
        case 4:
            return curves >= 2;
        case 5:
        case 6:
        case 7:
        case 8:
            return !JwwDoc.Lines.Empty();
        default:
            return true;  // 10 and above: no work, nothing needed
    }
}

void TForm1::RunMode() {
    switch (Mode) {
        case 1:
            DrawTangentAtAngle();
            break;
        case 2:
            DrawTangentsInDirection();
            break;
        case 3:
            DrawTangentsThroughPoint();
            break;
        case 4:
            DrawCommonTangents();
            break;
        case 5:
            // Mode 5 calls no construction: adding this one command is its only step here.
            OutAdd("hd");
            break;
        case 6:
            EraseBetweenPicks();
            break;
        case 7:
            KeepBetweenPicks();
            break;
        case 8:
            StretchToPick();
            break;
        default:
            break;
    }
}
