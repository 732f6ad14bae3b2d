/*
 * Runs a form's show and close events at most once each and passes control from application to
 * backend.
 */
#include "ui.h"

namespace ui {

void Form::Show() {
    if (shown_) return;
    shown_ = true;
    if (OnShow) OnShow();
}

void Form::Close() {
    if (closed_) return;
    // Set before the handler runs, so an OnClose that calls Close again returns at once instead of
    // recursing.
    closed_ = true;
    if (OnClose) OnClose();
    if (backend_) backend_->FormClosed(*this);
}

void Application::Run(Form& mainForm) {
    mainForm.AttachBackend(backend_.get());
    backend_->Run(mainForm);
}

namespace {

class MemoryBackend final : public Backend {
public:
    bool Interactive() const override { return false; }
    void Run(Form& form) override { form.Show(); }
    void FormClosed(Form&) override {}
};

}  // namespace

std::unique_ptr<Backend> MakeMemoryBackend() { return std::make_unique<MemoryBackend>(); }

}  // namespace ui
