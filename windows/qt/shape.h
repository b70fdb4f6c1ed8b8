#pragma once

#include <QColor>
#include <QWidget>

namespace QtToolkit
{

// A filled rectangle without a border.
class ShapeWidget : public QWidget
{
    Q_OBJECT
public:
    explicit ShapeWidget(const QColor &fill, QWidget *parent = nullptr);
    ~ShapeWidget() override;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    const QColor fill_;
};

} // namespace QtToolkit
