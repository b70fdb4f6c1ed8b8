/*
 * A line edit that can be focused and copied from but not edited, filled by the program with UTF-8
 * text.
 */
#include "textbox.h"

namespace QtToolkit
{

TextBoxWidget::TextBoxWidget(QWidget *parent)
    : QLineEdit(parent)
{
    setReadOnly(true);
    setFocusPolicy(Qt::StrongFocus);
    setContextMenuPolicy(Qt::DefaultContextMenu); // read-only: offers only Copy and Select All
}

TextBoxWidget::~TextBoxWidget() = default;

} // namespace QtToolkit

namespace Toolkit
{

std::string TextBox::Text() const
{
    return native().widget->text().toStdString();
}

void TextBox::setText(std::string_view text)
{
    // The size goes along because a string_view need not end in a null byte.
    native().widget->setText(QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size())));
}

} // namespace Toolkit
