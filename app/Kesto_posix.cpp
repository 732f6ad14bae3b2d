// Program entry of the native build: batch runs only; the pen dialog needs
// the Windows program.

#include <cstdio>
#include <string>
#include <vector>

#include "../ui/ui.h"
#include "Platform.h"
#include "Texts.h"
#include "Unit1.h"

int main(int argc, char** argv) {
    std::vector<std::string> params(argv + 1, argv + argc);
    ui::Application app(ui::MakeMemoryBackend());
    app.Title = Texts::kAppTitle;
    TForm1 form(std::move(params), Platform::ProgramPath());
    app.Run(form);
    if (!form.Closed()) {
        std::fputs(
            "Kesto: the pen dialog is part of the Windows program Kesto.exe; nothing was "
            "changed.\n",
            stderr);
        // Leaves the dialog as its close box would: no file is written.
        form.Close();
    }
    return 0;
}
