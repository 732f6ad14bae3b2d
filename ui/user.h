// What a user does to a form, acted out on the controls themselves: the
// in-memory backend's way of driving a dialog (tests). The keys do what the
// Win32 dialog manager does with them.
#pragma once

#include <string>

#include "ui.h"

namespace ui::user {

// Picks the item at index from the drop-down list.
void Select(ComboBox& box, int index);
// Types text into an editable box, replacing what stood there.
void Type(ComboBox& box, const std::string& text);
// Clicks the entry at index of a list box.
void Click(ListBox& box, int index);
// Clicks a button.
void Click(Button& button);
// Enter presses the default button, Esc the cancel button.
void PressEnter(Form& form);
void PressEscape(Form& form);
// Alt with a letter presses the button whose caption marks that letter;
// false when none does.
bool PressAlt(Form& form, char letter);
// The window's close box: the form closes and no button's handler runs.
void CloseBox(Form& form);

}  // namespace ui::user
