#include "windowflow.h"

#include "form1.h"
#include "form2.h"
#include "form3.h"
#include "form4.h"
#include "module1.h"
#include "toolkit.h"

#include <string>
#include <utility>

WindowFlow::WindowFlow() = default;

WindowFlow::~WindowFlow() = default;

void WindowFlow::Start()
{
    form1().Show();
}

void WindowFlow::offerRoom(const Module1::Room &room)
{
    offeredRoom_ = room;
}

void WindowFlow::onRoomShown(std::function<void(const Module1::Room &)> handler)
{
    roomShown_ = std::move(handler);
}

Toolkit::Window *WindowFlow::window(std::string_view name)
{
    if (name == "Form1") {
        return &form1();
    }
    if (name == "Form2") {
        return &form2();
    }
    if (name == "Form3") {
        return &form3();
    }
    if (name == "Form4") {
        return &form4();
    }
    return nullptr;
}

Form1 &WindowFlow::form1()
{
    if (!form1_) {
        form1_ = std::make_unique<Form1>();
        form1_->Command1->onClick([this] { Form1_Command1_Click(); });
        form1_->Command2->onClick([this] { Form1_Command2_Click(); });
        form1_->Command3->onClick([this] { Form1_Command3_Click(); });
        form1_->onCloseBox([this] { titleCloseBox(); });
    }
    return *form1_;
}

Form2 &WindowFlow::form2()
{
    if (!form2_) {
        form2_ = std::make_unique<Form2>();
        form2_->standInFrontOf(form1());
        form2_->Command1->onClick([this] { Form2_Command1_Click(); });
        form2_->onCloseBox([this] { Form2_Command1_Click(); });
    }
    return *form2_;
}

Form3 &WindowFlow::form3()
{
    if (!form3_) {
        form3_ = std::make_unique<Form3>();
        form3_->Command1->onClick([this] { Form3_Command1_Click(); });
        form3_->Command2->onClick([this] { Form3_Command2_Click(); });
        form3_->onCloseBox([this] { calculatorCloseBox(); });
        form3_->onRoomShown([this] {
            if (roomShown_) {
                roomShown_(form3_->room());
            }
        });
        if (roomShown_) {
            roomShown_(form3_->room()); // the room it starts with
        }
    }
    return *form3_;
}

Form4 &WindowFlow::form4()
{
    if (!form4_) {
        form4_ = std::make_unique<Form4>();
        form4_->standInFrontOf(form3());
        form4_->Command1->onClick([this] { Form4_Command1_Click(0); });
        form4_->Command2->onClick([this] { Form4_Command2_Click(); });
        form4_->onCloseBox([this] { Form4_Command1_Click(0); });
    }
    return *form4_;
}

void WindowFlow::Form1_Command1_Click()
{
    form1().Command1->setEnabled(false);
    form1().Command2->setEnabled(false);
    form1().Command3->setEnabled(false);
    form2().Show();
}

void WindowFlow::Form1_Command2_Click()
{
    form1().Hide();
    Form3 &calculator = form3();
    if (offeredRoom_) {
        // Each set that changes a bar runs the calculator's change handling before the next one.
        calculator.VScroll1->setValue((*offeredRoom_)[0]);
        calculator.VScroll2->setValue((*offeredRoom_)[1]);
        calculator.VScroll3->setValue((*offeredRoom_)[2]);
        offeredRoom_.reset();
    }
    calculator.Show();
}

void WindowFlow::Form1_Command3_Click()
{
    Toolkit::End();
}

void WindowFlow::Form2_Command1_Click()
{
    form2().Hide();
    form1().Command1->setEnabled(true);
    form1().Command2->setEnabled(true);
    form1().Command3->setEnabled(true);
    form1().Show();
}

void WindowFlow::Form3_Command1_Click()
{
    Form3 &calculator = form3();
    const std::string zero = Module1::FormatInteger(0);
    calculator.Text1->setText(zero);
    calculator.Text2->setText(zero);
    calculator.Text3->setText(zero);
    calculator.Text6->setText(zero);
    calculator.Text7->setText(zero);
    // Each set that changes a bar runs the calculator's change handling before the next one.
    calculator.VScroll1->setValue(0);
    calculator.VScroll2->setValue(0);
    calculator.VScroll3->setValue(0);
    calculator.Command2->setEnabled(false);
    calculator.Hide();
    form1().Show();
}

void WindowFlow::Form3_Command2_Click()
{
    form4().Show();
    Form3 &calculator = form3();
    calculator.Command1->setEnabled(false);
    calculator.Command2->setEnabled(false);
    calculator.VScroll1->setEnabled(false);
    calculator.VScroll2->setEnabled(false);
    calculator.VScroll3->setEnabled(false);
}

void WindowFlow::Form4_Command1_Click(int Index)
{
    static_cast<void>(Index);
    form4().Hide();
    Form3 &calculator = form3();
    calculator.Show();
    calculator.Command1->setEnabled(true);
    // Quit is usable only with a volume. Through Quit that is always so; through the close box the
    // question can also be asked of an empty room.
    const auto room = Module1::Recalculate(static_cast<std::int16_t>(calculator.VScroll1->Value()),
                                           static_cast<std::int16_t>(calculator.VScroll2->Value()),
                                           static_cast<std::int16_t>(calculator.VScroll3->Value()));
    calculator.Command2->setEnabled(room.HasVolume);
    calculator.VScroll1->setEnabled(true);
    calculator.VScroll2->setEnabled(true);
    calculator.VScroll3->setEnabled(true);
}

void WindowFlow::Form4_Command2_Click()
{
    Toolkit::End();
}

void WindowFlow::titleCloseBox()
{
    // The close box is the window's Quit; while the disclaimer is open in front of the window,
    // whose buttons are then dead, it brings the disclaimer forward instead.
    if (form1().Command3->Enabled()) {
        Form1_Command3_Click();
    } else if (form2_ && form2_->Visible()) {
        form2_->Show();
    }
}

void WindowFlow::calculatorCloseBox()
{
    // Leaving the calculator always goes through the question, even with an empty room; while the
    // question is open, the close box brings it forward.
    if (form4_ && form4_->Visible()) {
        form4_->Show();
    } else {
        Form3_Command2_Click();
    }
}
