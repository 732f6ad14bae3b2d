// The pen dialog of a run without a mode: the user picks the colour, line type
// and width that the tangent modes draw with, and keeps a list of favourite
// pens. Nothing reaches a file before OK or Cancel; the interchange file is
// never touched.
#pragma once

#include <string>

#include "../ui/Controls.h"
#include "Settings.h"

namespace app {

class PenDialog : public ui::Form {
  public:
    // settingsPath and penListPath: the two files the dialog reads when it
    // opens and writes when it closes with OK or Cancel.
    PenDialog(std::string settingsPath, std::string penListPath, bool startMinimized);

    // The controls, in the order the window lists them (tab order and control
    // ids follow it).
    ui::Label ColorLabel{*this};
    ui::Label LineTypeLabel{*this};
    ui::Label WidthLabel{*this};
    ui::ComboBox ColorBox{*this};
    ui::ComboBox LineTypeBox{*this};
    ui::ComboBox WidthBox{*this};
    ui::Button OkButton{*this};
    ui::Button CancelButton{*this};
    ui::Button RegisterButton{*this};
    ui::ListBox PenList{*this};
    ui::Button DeleteButton{*this};

    // OK keeps the position, the pen and the pen list; Cancel only the pen list.
    void OnOk();
    void OnCancel();
    // Adds the pen in the three boxes to the pen list.
    void OnRegister();
    // Removes the selected pen list entry.
    void OnDelete();
    // Puts the clicked pen list entry into the three boxes.
    void OnPenListClick();

  private:
    // Places the controls and binds their handlers.
    void LayOut();
    // Fills the dialog from the two files as it opens.
    void OnShowing();

    std::string settingsPath_;
    std::string penListPath_;
};

}  // namespace app
