// What a user does to a form, acted out on the controls themselves: how the
// tests drive a dialog on the in-memory backend. The keys do what the Win32
// dialog manager does with them.
#pragma once

#include <string>

#include "ui/Controls.h"

namespace testing_support::user {

// Picks the item at index from the drop-down list.
void Select(ui::ComboBox& box, int index);
// Types text into an editable box, replacing what stood there.
void Type(ui::ComboBox& box, const std::string& text);
// Clicks the entry at index of a list box.
void Click(ui::ListBox& box, int index);
// Clicks a button.
void Click(ui::Button& button);
// Enter presses the default button, Esc the cancel button.
void PressEnter(ui::Form& form);
void PressEscape(ui::Form& form);
// Alt with a letter presses the button whose caption marks that letter;
// false when none does.
bool PressAlt(ui::Form& form, char letter);
// The window's close box: the form closes and no button's handler runs.
void CloseBox(ui::Form& form);

}  // namespace testing_support::user
