#pragma once

#include "toolkit.h"

#include <QLineEdit>

namespace QtToolkit
{

// A single-line box that shows a result: it takes the focus and its text can be selected and
// copied, never edited, neither from the keyboard nor through a screen reader.
class TextBoxWidget : public QLineEdit
{
    Q_OBJECT
public:
    explicit TextBoxWidget(QWidget *parent = nullptr);
    ~TextBoxWidget() override;

    // Where a character stands, in the widget's coordinates, for a screen reader's magnifier.
    [[nodiscard]] QRect characterRect(int offset) const;
};

} // namespace QtToolkit

struct Toolkit::TextBox::Native {
    QtToolkit::TextBoxWidget *widget;
};
