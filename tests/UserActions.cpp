/*
 * Acts out each user action as direct calls on the form or its controls, keeping no state between
 * actions.
 */
#include "UserActions.h"

#include <cctype>

namespace testing_support::user {

using ui::Button;
using ui::ComboBox;
using ui::Control;
using ui::Form;
using ui::ListBox;

void Select(ComboBox& box, int index) {
    box.SetItemIndex(index);
}

void Type(ComboBox& box, const std::string& text) {
    box.SetText(text);
}

void Click(ListBox& box, int index) {
    // The index is set before the click, so whatever the click runs finds the new entry selected.
    box.SetItemIndex(index);
    box.Click();
}

void Click(Button& button) {
    button.Click();
}

void PressEnter(Form& form) {
    // With no default button, Enter does nothing.
    if (Button* b = form.EnterButton()) b->Click();
}

void PressEscape(Form& form) {
    if (Button* b = form.EscapeButton()) b->Click();
}

bool PressAlt(Form& form, char letter) {
    // Both 's' and 'S' look for 'S'; the inner cast keeps toupper defined for negative chars.
    const char wanted = static_cast<char>(std::toupper(static_cast<unsigned char>(letter)));
    for (Control* c : form.Controls()) {
        Button* button = c->As<Button>();
        // Only a button's caption marks a letter that Alt presses.
        if (!button || ui::AcceleratorOf(button->Caption) != wanted) continue;
        button->Click();
        // The first match in control order wins, so a second button with the same letter is not
        // pressed.
        return true;
    }
    return false;
}

void CloseBox(Form& form) {
    form.Close();
}

}  // namespace testing_support::user
