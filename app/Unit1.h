// The program's one form: command line, run-mode dispatch, settings files and,
// in a dialog run, the pen dialog. Constructions are parameterless members
// that read the form's fields and the document (constructions/).
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "../ui/ui.h"

// A curve as the tangent constructions see it: a circle is an ellipse of
// flatness 1 (second semi-axis over Radius) and tilt 0 (degrees).
struct TTangentCurve {
    double CenterX, CenterY, Radius, Flatness, Tilt;
};

// The two tangents from a point to an ellipse: contact points, their parameter
// angles (radians, 0 to 2*pi) and the directions of the lines from the point
// through them (radians, [0, pi)). Index 0 is tangent 1.
struct TPointTangents {
    std::array<double, 2> X, Y, T, Dir;
};

class TForm1 : public ui::Form {
  public:
    // params: the command-line parameters after the program name, as bytes;
    // programPath: the full path of the running program file.
    TForm1(std::vector<std::string> params, std::string programPath);

    // The pen dialog's controls (laid out in PenDialog.cpp).
    ui::Label Label1{*this};
    ui::Label Label2{*this};
    ui::Label Label3{*this};
    ui::ComboBox ComboBox1{*this};
    ui::ComboBox ComboBox2{*this};
    ui::ComboBox ComboBox3{*this};
    ui::Button Button1{*this};
    ui::Button Button2{*this};
    ui::Button Button3{*this};
    ui::ListBox ListBox1{*this};
    ui::Button Button4{*this};

    // Fields, filled by FormShow and the settings file.
    std::string ExeDir;
    std::int32_t FormLeft = 0;
    std::int32_t FormTop = 0;
    std::int32_t Mode = 0;
    double ParamValue = 0.0;
    std::int32_t ColorIndex = 0;
    std::int32_t LineTypeIndex = 0;
    std::int32_t LineWidth = -1;

    // Events.
    void FormShow();
    void FormClose();

    // Settings file ("<program>.dat") and pen list file ("<program>.lst").
    std::string SettingsPath() const;
    std::string PenListPath() const;
    // False when the settings file exists but could not be read to its end.
    bool LoadSettings();
    bool SaveSettings();
    void LoadPenList();
    bool SavePenList();

    // Pen dialog handlers: OK, Cancel, Register, Delete, and a click in the pen list.
    void Button1Click();
    void Button2Click();
    void Button3Click();
    void Button4Click();
    void ListBox1Click();

    // Constructions of modes 1-4 and 6-8.
    void DrawTangentAtAngle();
    void DrawTangentsInDirection();
    void DrawTangentsThroughPoint();
    void DrawCommonTangents();
    void EraseBetweenPicks();
    void KeepBetweenPicks();
    void StretchToPick();

    // Routines of the common-tangent search; they use no form state.
    // Tangents from (px, py) to the ellipse; empty when the point lies inside
    // it or the ellipse has no extent.
    static std::optional<TPointTangents> TangentsFromPoint(double cx, double cy, double r,
                                                           double flatness, double tiltRad,
                                                           double px, double py);
    // Direction of the ellipse's tangent at parameter tRad, in [0, pi).
    static double EllipseTangentDir(double cx, double cy, double r, double flatness, double tiltRad,
                                    double tRad);
    // Shrinking grid search for a common tangent near `param` (degrees on curve
    // b); updates `param` and returns the residual reached there (degrees).
    static double RefineTangentParam(bool secondTangent, double& param, const TTangentCurve& a,
                                     const TTangentCurve& b);

  private:
    // True when the document holds what the mode needs.
    bool PreconditionHolds() const;
    // Runs the construction of a batch mode whose precondition holds.
    void RunMode();
    // Places the dialog's controls and binds their handlers.
    void LayOutDialog();
    // Fills the pen dialog from the fields (dialog runs only).
    void FillDialog();

    std::vector<std::string> params_;
    std::string programPath_;
};

// The file name beside the program with its extension replaced by ext (".dat").
std::string SiblingWithExtension(const std::string& programPath, const std::string& ext);
