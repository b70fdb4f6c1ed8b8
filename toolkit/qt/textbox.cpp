// Read-only single-line boxes: they take the focus and their text can be selected and copied,
// never edited, neither from the keyboard nor through a screen reader.

#include "handles.h"
#include "native.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QApplication>
#include <QFocusEvent>
#include <QHash>
#include <QLineEdit>
#include <QPainter>
#include <QPixmap>
#include <QProxyStyle>
#include <QStyleOption>

#include <algorithm>

namespace QtToolkit
{

namespace
{

class TextBoxWidget : public QLineEdit
{
public:
    TextBoxWidget(Toolkit::TextBox &box, QWidget *parent);

    // Where a character stands, in the widget's coordinates, for a screen reader's magnifier.
    [[nodiscard]] QRect characterRect(int offset) const;

protected:
    void focusInEvent(QFocusEvent *event) override
    {
        box_.window().focusMoved(&box_);
        // A line edit selects its whole text when Tab brings the focus: a screen reader then says
        // "selected" on every box and "Text unselected" on leaving it. The text stays selectable
        // and copyable by mouse and keyboard.
        if (event->reason() == Qt::TabFocusReason || event->reason() == Qt::BacktabFocusReason) {
            QFocusEvent plain(event->type(), Qt::OtherFocusReason);
            QLineEdit::focusInEvent(&plain);
            return;
        }
        QLineEdit::focusInEvent(event);
    }

private:
    Toolkit::TextBox &box_;
};

// The style's frame of a box, drawn once for each size, state and palette and then copied: a box
// is repainted whole at every change of its text, and the style's rounded, shaded frame costs
// more than the text it surrounds. The frame is drawn over the grey the box stands on, as the
// style would draw it in place, so that the copy is the same to the pixel.
class BoxFrameCache : public QProxyStyle
{
public:
    void drawPrimitive(PrimitiveElement element, const QStyleOption *option, QPainter *painter,
                       const QWidget *widget) const override
    {
        const auto *panel = qstyleoption_cast<const QStyleOptionFrame *>(option);
        if (element != PE_PanelLineEdit || !panel || !widget || !widget->parentWidget()) {
            QProxyStyle::drawPrimitive(element, option, painter, widget);
            return;
        }
        const qreal ratio = painter->device()->devicePixelRatioF();
        const QColor ground = widget->parentWidget()->palette().color(QPalette::Window);
        const QString key = QStringLiteral("%1 %2 %3 %4 %5 %6")
                                .arg(option->rect.width())
                                .arg(option->rect.height())
                                .arg(static_cast<uint>(option->state))
                                .arg(option->palette.cacheKey())
                                .arg(ground.rgba())
                                .arg(ratio);
        auto found = frames_.constFind(key);
        if (found == frames_.constEnd()) {
            QPixmap frame(option->rect.size() * ratio);
            frame.setDevicePixelRatio(ratio);
            frame.fill(ground);
            QPainter onFrame(&frame);
            QStyleOptionFrame moved = *panel;
            moved.rect.moveTo(0, 0);
            QProxyStyle::drawPrimitive(element, &moved, &onFrame, widget);
            onFrame.end();
            found = frames_.insert(key, frame);
        }
        painter->drawPixmap(option->rect.topLeft(), *found);
    }

private:
    mutable QHash<QString, QPixmap> frames_;
};

[[nodiscard]] QStyle *boxFrameCache()
{
    static QStyle *const cache = [] {
        auto *made = new BoxFrameCache; // on the application's style, whichever it is
        made->setParent(qApp); // and gone with the application
        return made;
    }();
    return cache;
}

// What a screen reader sees of a result box: text to read, a caret and a selection to move, and
// no way to change the text. Qt's own line edit offers editable text and reports "editable" even
// when read-only, so a reader could write "999" into a result.
class TextBoxAccessible : public QAccessibleWidget, public QAccessibleTextInterface
{
public:
    explicit TextBoxAccessible(TextBoxWidget *box)
        : QAccessibleWidget(box, QAccessible::EditableText)
    {
    }

    void *interface_cast(QAccessible::InterfaceType type) override
    {
        if (type == QAccessible::TextInterface) {
            return static_cast<QAccessibleTextInterface *>(this);
        }
        return QAccessibleWidget::interface_cast(type); // no EditableTextInterface, no ValueInterface
    }

    [[nodiscard]] QAccessible::State state() const override
    {
        QAccessible::State state = QAccessibleWidget::state();
        state.readOnly = true;
        state.editable = false;
        state.selectableText = true;
        return state;
    }

    [[nodiscard]] QString text(QAccessible::Text kind) const override
    {
        if (kind == QAccessible::Value) {
            return box()->text();
        }
        return QAccessibleWidget::text(kind);
    }
    void setText(QAccessible::Text, const QString &) override {}

    void selection(int selectionIndex, int *startOffset, int *endOffset) const override
    {
        *startOffset = *endOffset = 0;
        if (selectionIndex == 0 && box()->hasSelectedText()) {
            *startOffset = box()->selectionStart();
            *endOffset = box()->selectionEnd();
        }
    }
    [[nodiscard]] int selectionCount() const override { return box()->hasSelectedText() ? 1 : 0; }
    void addSelection(int startOffset, int endOffset) override { setSelection(0, startOffset, endOffset); }
    void removeSelection(int selectionIndex) override
    {
        if (selectionIndex == 0) {
            box()->deselect();
        }
    }
    void setSelection(int selectionIndex, int startOffset, int endOffset) override
    {
        if (selectionIndex != 0) {
            return;
        }
        const int start = std::clamp(startOffset, 0, characterCount());
        const int end = std::clamp(endOffset, 0, characterCount());
        box()->setSelection(start, end - start);
    }

    [[nodiscard]] int cursorPosition() const override { return box()->cursorPosition(); }
    void setCursorPosition(int position) override { box()->setCursorPosition(std::clamp(position, 0, characterCount())); }

    [[nodiscard]] QString text(int startOffset, int endOffset) const override
    {
        const QString all = box()->text();
        const int start = std::clamp(startOffset, 0, static_cast<int>(all.size()));
        const int end = endOffset < 0 ? static_cast<int>(all.size()) : std::clamp(endOffset, start, static_cast<int>(all.size()));
        return all.mid(start, end - start);
    }
    [[nodiscard]] int characterCount() const override { return static_cast<int>(box()->text().size()); }

    [[nodiscard]] QRect characterRect(int offset) const override
    {
        const QRect local = box()->characterRect(offset);
        return local.isEmpty() ? QRect() : QRect(box()->mapToGlobal(local.topLeft()), local.size());
    }
    [[nodiscard]] int offsetAtPoint(const QPoint &point) const override
    {
        const QPoint local = box()->mapFromGlobal(point);
        return box()->rect().contains(local) ? box()->cursorPositionAt(local) : -1;
    }
    void scrollToSubstring(int, int) override {} // one short line: always whole in view
    // One run of plain text over the whole box: a reader asks for the run at the caret and reads to
    // its end, so an empty run there would lose the last character ("225" heard as "22").
    [[nodiscard]] QString attributes(int offset, int *startOffset, int *endOffset) const override
    {
        if (offset < 0 || offset > characterCount()) {
            *startOffset = *endOffset = -1;
            return {};
        }
        *startOffset = 0;
        *endOffset = characterCount();
        return {};
    }

private:
    [[nodiscard]] TextBoxWidget *box() const { return static_cast<TextBoxWidget *>(widget()); }
};

QAccessibleInterface *accessibleTextBox(const QString &className, QObject *object)
{
    if (className == QLatin1String("QLineEdit")) {
        if (auto *box = dynamic_cast<TextBoxWidget *>(object)) {
            return new TextBoxAccessible(box);
        }
    }
    return nullptr;
}

TextBoxWidget::TextBoxWidget(Toolkit::TextBox &box, QWidget *parent)
    : QLineEdit(parent)
    , box_(box)
{
    static const bool accessibleFactoryInstalled = [] {
        QAccessible::installFactory(accessibleTextBox);
        return true;
    }();
    Q_UNUSED(accessibleFactoryInstalled)

    setReadOnly(true);
    setStyle(boxFrameCache());
    setAttribute(Qt::WA_OpaquePaintEvent); // the frame's copy covers the whole box
    setFocusPolicy(Qt::StrongFocus);
    setContextMenuPolicy(Qt::DefaultContextMenu); // read-only: offers only Copy and Select All
}

QRect TextBoxWidget::characterRect(int offset) const
{
    const QString shown = text();
    if (offset < 0 || offset >= shown.size()) {
        return {};
    }
    // Measured from the caret, which QLineEdit places for its own alignment and scrolling.
    const QFontMetrics metrics = fontMetrics();
    const QRect caret = cursorRect();
    const int left = caret.center().x() + metrics.horizontalAdvance(shown.left(offset))
                     - metrics.horizontalAdvance(shown.left(cursorPosition()));
    return {left, caret.top(), metrics.horizontalAdvance(shown.at(offset)), caret.height()};
}

} // namespace

} // namespace QtToolkit

namespace Toolkit::Platform
{

void makeTextBox(TextBox &box)
{
    using namespace QtToolkit;
    auto *made = new TextBoxWidget(box, containerWidget(box));
    made->setText(text(box.Text()));
    adopt(box, made);
}

void showText(TextBox &box)
{
    auto &shown = static_cast<QLineEdit &>(QtToolkit::widget(box));
    if (shown.font().italic() != box.showsTyped()) {
        // A value typed on the bar and not yet taken is in italics.
        QFont font = shown.font();
        font.setItalic(box.showsTyped());
        shown.setFont(font);
    }
    shown.setText(QtToolkit::text(box.shown()));
}

} // namespace Toolkit::Platform
