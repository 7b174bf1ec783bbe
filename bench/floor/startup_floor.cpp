// The floor of the start-up benchmark: a bare Qt program showing, straight away and on screen, a
// window of the main window's size with a menu bar of as many menus and items and as many labels
// (in the same fonts), buttons, sliders, group boxes and lists as the main window holds (the
// first-frame probe prints both sides' counts). Texts and places are plain; nothing is read,
// parked or timed.
#include "../support/Settle.h"

#include <QApplication>
#include <QGroupBox>
#include <QLabel>
#include <QMenuBar>
#include <QPushButton>
#include <QRadioButton>
#include <QSlider>
#include <QTableView>

namespace {
// What the main window holds, as the probe counts it: its labels by font (pixel size, bold) ...
struct LabelFont {
    int pixels;
    bool bold;
    int count;
};
constexpr LabelFont Labels[]
    = {{12, true, 3}, {16, true, 6}, {210, false, 1}, {24, true, 2}, {30, false, 75}, {30, true, 1}, {54, true, 4}};
// ... and its other controls.
constexpr int PushButtons = 5;
constexpr int RadioButtons = 2;
constexpr int Sliders = 2;
constexpr int GroupBoxes = 1;
constexpr int Lists = 2;
constexpr int Menus[] = {3, 2, 6, 3, 1, 1, 3}; // items per menu
} // namespace

int main(int argc, char* argv[])
{
    QApplication app(argc, argv);
    bench::useHelvetica();

    QWidget window;
    window.setWindowTitle(QStringLiteral("Floor"));
    window.resize(760, 540);
    auto* bar = new QMenuBar(&window);
    for (int items : Menus) {
        QMenu* menu = bar->addMenu(QStringLiteral("Menu"));
        for (int i = 0; i < items; ++i)
            menu->addAction(QStringLiteral("Item"));
    }
    int i = 0;
    for (const LabelFont& kind : Labels)
        for (int k = 0; k < kind.count; ++k, ++i) {
            auto* label = new QLabel(QString::number(i % 75 + 1), &window);
            QFont f = label->font();
            f.setPixelSize(kind.pixels);
            f.setBold(kind.bold);
            label->setFont(f);
            label->setGeometry((i % 15) * 45, 30 + (i / 15) * 50, 45, 50);
        }
    for (int i = 0; i < PushButtons; ++i)
        (new QPushButton(QStringLiteral("Button"), &window))->setGeometry(680, 30 + 40 * i, 75, 30);
    for (int i = 0; i < RadioButtons; ++i)
        (new QRadioButton(QStringLiteral("Radio"), &window))->setGeometry(680, 250 + 25 * i, 75, 20);
    for (int i = 0; i < Sliders; ++i)
        (new QSlider(Qt::Horizontal, &window))->setGeometry(20 + 160 * i, 440, 150, 20);
    for (int i = 0; i < GroupBoxes; ++i)
        (new QGroupBox(QStringLiteral("Group"), &window))->setGeometry(670, 240, 85, 60);
    for (int i = 0; i < Lists; ++i)
        (new QTableView(&window))->setGeometry(20 + 330 * i, 470, 300, 60);
    window.move(100, 100);
    window.show();
    return app.exec();
}
