/*
 * Stands in for a screen with a fixed monitor list and dpi, so Application::Run can still place a
 * form and then returns at once.
 */
#include "MemoryBackend.h"

#include <utility>

namespace ui {

namespace {

class MemoryBackend final : public Backend {
  public:
    MemoryBackend(std::vector<Monitor> monitors, int dpi)
        : monitors_(std::move(monitors)), dpi_(dpi) {}

    std::vector<Monitor> Monitors() const override { return monitors_; }
    // No frame in memory: the window is its client area.
    Rect WindowRect(const Form& form) const override {
        // Left and Top are already screen pixels; only the client size scales: at 144 dpi, Left 10
        // and ClientWidth 101 give Right 161.
        return Rect{form.Left, form.Top, form.Left + ScaleToDpi(form.ClientWidth, dpi_),
                    form.Top + ScaleToDpi(form.ClientHeight, dpi_)};
    }
    void Run(Application&, Form&) override {}
    void FormClosed(Form&) override {}

  private:
    std::vector<Monitor> monitors_;
    int dpi_;
};

}  // namespace

std::unique_ptr<Backend> MakeMemoryBackend(std::vector<Monitor> monitors, int dpi) {
    return std::make_unique<MemoryBackend>(std::move(monitors), dpi);
}

}  // namespace ui
