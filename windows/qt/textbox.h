#pragma once

#include "toolkit.h"

#include <QLineEdit>

namespace QtToolkit
{

// A single-line box that shows a result: it takes the focus and its text can be selected and
// copied, never edited.
class TextBoxWidget : public QLineEdit
{
    Q_OBJECT
public:
    explicit TextBoxWidget(QWidget *parent = nullptr);
    ~TextBoxWidget() override;
};

} // namespace QtToolkit

struct Toolkit::TextBox::Native {
    QtToolkit::TextBoxWidget *widget;
};
