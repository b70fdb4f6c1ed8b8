// What a screen reader sees of the windows, the frames and the labels through Qt's accessibility
// (AT-SPI on Linux): the roles, names and text the contract gives them, no control the contract
// leaves out (the sub- and superscripts, the shapes), and the announcements a window makes.

#include "handles.h"
#include "native.h"
#include "readers.h"

#include <QAccessible>
#include <QAccessibleObject>
#include <QAccessibleWidget>
#include <QGroupBox>
#include <QLabel>

namespace QtToolkit
{

namespace
{

using Toolkit::Readers::Role;

[[nodiscard]] QAccessible::Role qtRole(Role role)
{
    switch (role) {
    case Role::None:
        return QAccessible::NoRole;
    case Role::StaticText:
        return QAccessible::StaticText;
    case Role::Group:
        return QAccessible::Grouping;
    case Role::Section:
        return QAccessible::Section;
    case Role::Picture:
        return QAccessible::Graphic;
    case Role::PushButton:
        return QAccessible::Button;
    case Role::Text:
        return QAccessible::EditableText; // read-only by its state
    case Role::SpinButton:
        return QAccessible::SpinBox;
    case Role::Frame:
        return QAccessible::Window;
    case Role::Dialog:
        return QAccessible::Dialog;
    }
    return QAccessible::NoRole;
}

// Qt's own interfaces list every child widget, whatever it is to the contract.
[[nodiscard]] bool shownToReaders(const QWidget *widget)
{
    const Toolkit::Control *control = controlOf(widget);
    return !widget->isWindow() && (!control || Toolkit::Readers::role(*control) != Role::None);
}

// A window or a frame: its child controls, but those the contract leaves out.
class ContainerAccessible : public QAccessibleWidget
{
public:
    using QAccessibleWidget::QAccessibleWidget;

    [[nodiscard]] int childCount() const override { return static_cast<int>(shownChildren().size()); }
    [[nodiscard]] QAccessibleInterface *child(int index) const override
    {
        const QWidgetList children = shownChildren();
        return index >= 0 && index < children.size() ? QAccessible::queryAccessibleInterface(children.at(index))
                                                     : nullptr;
    }
    [[nodiscard]] int indexOfChild(const QAccessibleInterface *child) const override
    {
        return child ? static_cast<int>(shownChildren().indexOf(qobject_cast<QWidget *>(child->object()))) : -1;
    }

private:
    [[nodiscard]] QWidgetList shownChildren() const
    {
        QWidgetList children;
        for (QObject *object : widget()->children()) {
            if (auto *child = qobject_cast<QWidget *>(object); child && shownToReaders(child)) {
                children.append(child);
            }
        }
        return children;
    }
};

// What a window last announced. Qt 6.4 has no call that hands a reader a text to say, but readers
// speak a notification as it shows: this is one that only readers know of, no widget, so nothing
// is drawn, takes the focus or stands in the Tab order.
class Announcement : public QObject
{
public:
    using QObject::QObject;
    QString text;
};

[[nodiscard]] Announcement *announcementOf(const QWidget &window)
{
    for (QObject *child : window.children()) {
        if (auto *announcement = dynamic_cast<Announcement *>(child)) {
            return announcement;
        }
    }
    return nullptr;
}

// Never on the screen: a reader reviewing the window passes it by.
class AnnouncementAccessible : public QAccessibleObject
{
public:
    explicit AnnouncementAccessible(Announcement *announcement)
        : QAccessibleObject(announcement)
    {
    }

    [[nodiscard]] QAccessibleInterface *parent() const override
    {
        return QAccessible::queryAccessibleInterface(object()->parent());
    }
    [[nodiscard]] QAccessibleInterface *child(int) const override { return nullptr; }
    [[nodiscard]] int childCount() const override { return 0; }
    [[nodiscard]] int indexOfChild(const QAccessibleInterface *) const override { return -1; }
    [[nodiscard]] QString text(QAccessible::Text kind) const override
    {
        return kind == QAccessible::Name ? static_cast<const Announcement *>(object())->text : QString();
    }
    [[nodiscard]] QAccessible::Role role() const override { return QAccessible::Notification; }
    [[nodiscard]] QAccessible::State state() const override
    {
        QAccessible::State state;
        state.invisible = true;
        return state;
    }
};

// A window: a frame, or a dialog where it stands in front of another; a reader says the caption of
// either when asked for the title bar, and reads a dialog's text as it opens. Its last child is its
// announcement, once it has made one.
class WindowAccessible : public ContainerAccessible
{
public:
    explicit WindowAccessible(WindowWidget *window)
        : ContainerAccessible(window, QAccessible::Window)
    {
    }

    [[nodiscard]] QAccessible::Role role() const override
    {
        return qtRole(Toolkit::Readers::role(static_cast<WindowWidget *>(widget())->window()));
    }

    [[nodiscard]] int childCount() const override
    {
        return ContainerAccessible::childCount() + (announcementOf(*widget()) ? 1 : 0);
    }
    [[nodiscard]] QAccessibleInterface *child(int index) const override
    {
        Announcement *announcement = announcementOf(*widget());
        if (announcement && index == ContainerAccessible::childCount()) {
            return QAccessible::queryAccessibleInterface(announcement);
        }
        return ContainerAccessible::child(index);
    }
    [[nodiscard]] int indexOfChild(const QAccessibleInterface *child) const override
    {
        if (child && child->object() && child->object() == announcementOf(*widget())) {
            return ContainerAccessible::childCount();
        }
        return ContainerAccessible::indexOfChild(child);
    }
};

class FrameAccessible : public ContainerAccessible
{
public:
    FrameAccessible(QGroupBox *frame, const Toolkit::Control &control)
        : ContainerAccessible(frame, QAccessible::Grouping)
        , control_(control)
    {
    }

    [[nodiscard]] QAccessible::Role role() const override { return qtRole(Toolkit::Readers::role(control_)); }

private:
    const Toolkit::Control &control_;
};

// A label. In a dialog it is not "labelled by" the frame it stands in, as Qt makes every widget of a
// captioned group box: a reader reads a dialog's text as it opens from the labels that are related
// to nothing. Elsewhere the relation stays, so that the calculator's captions are not read again as
// the focus enters their frames.
class LabelAccessible : public QAccessibleWidget
{
public:
    LabelAccessible(QLabel *label, const Toolkit::Control &control)
        : QAccessibleWidget(label, QAccessible::StaticText)
        , control_(control)
    {
    }

    [[nodiscard]] QList<std::pair<QAccessibleInterface *, QAccessible::Relation>>
    relations(QAccessible::Relation match) const override
    {
        if (Toolkit::Readers::role(control_.window()) == Role::Dialog) {
            return {};
        }
        return QAccessibleWidget::relations(match);
    }

private:
    const Toolkit::Control &control_;
};

QAccessibleInterface *accessibleContainerOrLabel(const QString &, QObject *object)
{
    if (auto *announcement = dynamic_cast<Announcement *>(object)) {
        return new AnnouncementAccessible(announcement);
    }
    auto *widget = qobject_cast<QWidget *>(object);
    if (!widget) {
        return nullptr;
    }
    if (auto *window = dynamic_cast<WindowWidget *>(widget)) {
        return new WindowAccessible(window);
    }
    const Toolkit::Control *control = controlOf(widget);
    if (!control) {
        return nullptr;
    }
    if (auto *frame = qobject_cast<QGroupBox *>(widget); frame && control->kind() == Toolkit::Kind::Frame) {
        return new FrameAccessible(frame, *control);
    }
    if (auto *label = qobject_cast<QLabel *>(widget); label && control->kind() == Toolkit::Kind::Label) {
        return new LabelAccessible(label, *control);
    }
    return nullptr;
}

} // namespace

void installReaderInterfaces()
{
    static const bool installed = [] {
        QAccessible::installFactory(accessibleContainerOrLabel);
        return true;
    }();
    Q_UNUSED(installed)
}

void tellReaders(const Toolkit::Control &control, QWidget *made)
{
    made->setAccessibleName(text(Toolkit::Readers::name(control)));
    made->setAccessibleDescription(text(Toolkit::Readers::description(control)));
}

void announce(WindowWidget &window, const QString &text)
{
    Announcement *announcement = announcementOf(window);
    if (!announcement) {
        announcement = new Announcement(&window);
    }
    announcement->text = text;
    QAccessibleEvent shown(announcement, QAccessible::ObjectShow);
    QAccessible::updateAccessibility(&shown);
}

} // namespace QtToolkit
