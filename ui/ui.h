// Our small desktop layer: an application, one kind of form, and the few
// controls that the program uses. The portable classes hold the state and the
// event handlers; a Backend puts them on the screen (Win32) or keeps them in
// memory (tests, and the native build, which has no windows).
#pragma once

#include <functional>
#include <memory>
#include <string>

namespace ui {

enum class WindowState { Normal, Minimized };

class Form;

// What a platform provides for showing a form and running its message loop.
class Backend {
public:
    virtual ~Backend() = default;
    // True when the backend shows real windows a user can act on.
    virtual bool Interactive() const = 0;
    // Shows the form (its show event runs inside) and returns when the form has
    // closed, or at once when the backend is not interactive.
    virtual void Run(Form& form) = 0;
    // The form closes: the backend takes its windows down.
    virtual void FormClosed(Form& form) = 0;
};

// The backend that keeps everything in memory: shows nothing, waits for nothing.
std::unique_ptr<Backend> MakeMemoryBackend();

class Form {
public:
    virtual ~Form() = default;

    std::string Caption;  // Shift-JIS bytes
    int Left = 0;
    int Top = 0;
    int ClientWidth = 0;
    int ClientHeight = 0;
    WindowState State = WindowState::Normal;

    // Show and close events; the close event runs inside Close.
    std::function<void()> OnShow;
    std::function<void()> OnClose;

    // Runs the show event once.
    void Show();
    // Runs the close event (once) and tells the backend.
    void Close();
    bool Closed() const { return closed_; }

    void AttachBackend(Backend* backend) { backend_ = backend; }

private:
    Backend* backend_ = nullptr;
    bool shown_ = false;
    bool closed_ = false;
};

class Application {
public:
    explicit Application(std::unique_ptr<Backend> backend) : backend_(std::move(backend)) {}

    std::string Title;  // Shift-JIS bytes: the text of the task-bar button

    Backend& GetBackend() { return *backend_; }
    // Shows the main form and runs the message loop until it has closed.
    void Run(Form& mainForm);

private:
    std::unique_ptr<Backend> backend_;
};

}  // namespace ui
