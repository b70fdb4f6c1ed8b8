#pragma once

#include "button.h"
#include "scrollbar.h"
#include "textbox.h"
#include "toolkit.h"

#include <QPushButton>
#include <QWidget>

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace QtToolkit
{

// The Qt side of a Toolkit::Window: a top-level widget that is hidden rather than closed and passes
// Enter to its default button.
class WindowWidget : public QWidget
{
    Q_OBJECT
public:
    explicit WindowWidget(const Toolkit::Window &owner);
    ~WindowWidget() override;

    [[nodiscard]] QPushButton *defaultButton() const { return defaultButton_; }
    void setDefaultButton(QPushButton *button) { defaultButton_ = button; }

    // Centres the window, frame included, on the screen; once more when the window manager has
    // put its frame around it, whose size is not known before the window is first shown.
    void centreOnScreen();

Q_SIGNALS:
    void closeBoxPressed();

protected:
    void closeEvent(QCloseEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    bool event(QEvent *event) override;

private:
    const Toolkit::Window &owner_;
    QPushButton *defaultButton_ = nullptr;
    bool centreWhenFramed_ = false;
};

// The widget behind a window, for tests that drive it with real input.
[[nodiscard]] WindowWidget &widget(const Toolkit::Window &window);

} // namespace QtToolkit

struct Toolkit::Window::Native {
    explicit Native(const Window &owner);

    template<typename Control>
    using ByName = std::map<std::string, std::pair<std::unique_ptr<typename Control::Native>, std::unique_ptr<Control>>,
                            std::less<>>;
    ByName<CommandButton> buttons;
    ByName<TextBox> textBoxes;
    ByName<VScrollBar> scrollBars;
    bool shownBefore = false;
    // Last, so that it and its child widgets go first, while the controls they report to still exist.
    QtToolkit::WindowWidget widget;
};
