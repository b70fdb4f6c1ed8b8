#pragma once

// The layer between the windows and Qt Widgets. A window is described as data, in twips, the way
// it was designed; Window builds it. The controls behave the way the program's users know them
// from classic desktop forms: a vertical scroll bar whose top end is its maximum, a default button
// pressed by Enter, windows that are hidden rather than closed.

#include <QAbstractSlider>
#include <QColor>
#include <QIcon>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QWidget>

#include <optional>
#include <span>
#include <vector>

namespace Toolkit
{

inline constexpr int twipsPerPixel = 15;
[[nodiscard]] constexpr int pixels(int twips)
{
    return twips >= 0 ? (twips + twipsPerPixel / 2) / twipsPerPixel : -((-twips + twipsPerPixel / 2) / twipsPerPixel);
}

namespace Colours
{
inline constexpr QRgb grey = qRgb(192, 192, 192);
inline constexpr QRgb white = qRgb(255, 255, 255);
inline constexpr QRgb black = qRgb(0, 0, 0);
inline constexpr QRgb darkBlue = qRgb(0, 0, 192);
inline constexpr QRgb darkRed = qRgb(192, 0, 0);
} // namespace Colours

struct FontDescription {
    double points = 8.25;
    bool bold = false;
};
inline constexpr FontDescription regular{8.25, false};
inline constexpr FontDescription bold{8.25, true};

enum class Kind { Label, Frame, Shape, Image, CommandButton, TextBox, VScrollBar };

struct Place {
    int left = 0, top = 0, width = 0, height = 0; // twips, in the window's client area or the containing frame
};

struct ControlDescription {
    Kind kind = Kind::Label;
    const char *name = "";
    const char *container = nullptr; // a Frame's name; none: the window
    Place place = {};
    const char *text = ""; // caption or initial text, UTF-8
    std::optional<FontDescription> font = std::nullopt; // none: the window's font
    std::optional<QRgb> colour = std::nullopt; // text colour; a Frame's caption; the fill of a Shape
    std::optional<QRgb> background = std::nullopt;
    bool centred = false;
    bool defaultButton = false;
    bool enabled = true;
    const char *picture = nullptr; // resource path of an Image
    bool stretch = false; // Image: stretched to the box rather than at its own size
    bool border = false; // Image: a thin single border
    const char *accessibleName = nullptr; // where the caption does not read well (gaps for sub- and superscripts)
};

struct WindowDescription {
    const char *name = "";
    const char *caption = "";
    int clientWidth = 0, clientHeight = 0; // twips
    FontDescription font = regular;
    std::span<const ControlDescription> controls = {}; // back to front
    std::vector<const char *> focusOrder = {}; // the first one has the focus when the window is first shown
};

[[nodiscard]] QFont arial(FontDescription description);
[[nodiscard]] QIcon applicationIcon(); // a campfire, at 16, 32 and 48 pixels

// The windows are laid out to the pixel: they are drawn in one fixed style and its light palette,
// whatever the desktop's theme. Call once the application object exists.
void useFixedLook();

// A captioned group box drawn the classic way: an etched border starting half the caption's height
// down, the caption over it, children placed from the box's top-left corner and clipped by it.
class Frame : public QGroupBox
{
    Q_OBJECT
public:
    explicit Frame(QWidget *parent = nullptr);
    ~Frame() override;

    void setCaptionColour(const QColor &colour);

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    std::optional<QColor> captionColour_;
};

// A filled rectangle without a border.
class Shape : public QWidget
{
    Q_OBJECT
public:
    explicit Shape(const QColor &fill, QWidget *parent = nullptr);
    ~Shape() override;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    const QColor fill_;
};

// A single-line box that shows a result: it takes the focus and its text can be selected and
// copied, never edited.
class TextBox : public QLineEdit
{
    Q_OBJECT
public:
    explicit TextBox(QWidget *parent = nullptr);
    ~TextBox() override;
};

// A vertical scroll bar used as a spin control. Its top end is the highest value: the up arrow,
// the Up key, a click in the track above the thumb and the wheel turned up all raise Value.
// Change follows every committed new Value (a step, a page, the end of a thumb drag, a set by the
// program to another value); it does not follow the thumb while it is dragged, nor a set to the
// value the bar already has. It runs before the set that raised it returns.
class VScrollBar : public QAbstractSlider
{
    Q_OBJECT
public:
    explicit VScrollBar(QWidget *parent = nullptr);
    ~VScrollBar() override;

    [[nodiscard]] int Value() const { return value(); }

    enum class Part { None, UpArrow, DownArrow, TrackAbove, TrackBelow, Thumb };
    [[nodiscard]] Part partAt(QPoint point) const;
    [[nodiscard]] QRect upArrowRect() const;
    [[nodiscard]] QRect downArrowRect() const;
    [[nodiscard]] QRect thumbRect() const; // empty when the bar is too short for a thumb

Q_SIGNALS:
    void Change();

protected:
    void paintEvent(QPaintEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void sliderChange(SliderChange change) override;

private:
    [[nodiscard]] QRect trackRect() const;
    [[nodiscard]] int arrowLength() const;
    [[nodiscard]] int valueAtThumbTop(int y) const;

    Part pressedPart_ = Part::None;
    int dragOffset_ = 0;
};

// A top-level window built from its description. Show and Hide never destroy it: every control
// keeps its state until the program ends. The close box asks; what it does is up to the program.
class Window : public QWidget
{
    Q_OBJECT
public:
    explicit Window(const WindowDescription &description, QWidget *parent = nullptr);
    ~Window() override;

    void Show();
    void Hide();

    template<typename T>
    [[nodiscard]] T *control(const char *name) const
    {
        return findChild<T *>(QString::fromLatin1(name));
    }
    [[nodiscard]] QPushButton *defaultButton() const { return defaultButton_; }

Q_SIGNALS:
    void closeBoxPressed();

protected:
    void closeEvent(QCloseEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;

private:
    QPushButton *defaultButton_ = nullptr;
    bool shownBefore_ = false;
};

} // namespace Toolkit
