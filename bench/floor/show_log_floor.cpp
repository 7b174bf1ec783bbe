// The floor of the Show Log benchmark: with a first window up, a bare Qt window with five bold headings over a
// five-column table, shown, then filled with one row per turn of the event loop while the table's repaints are paused,
// and painted once at the end. Prints the milliseconds from creating the window to the filled table painted.
//
//   bench_show_log_floor ROWS
#include "../support/Settle.h"

#include <QAbstractTableModel>
#include <QApplication>
#include <QElapsedTimer>
#include <QHeaderView>
#include <QLabel>
#include <QTableView>
#include <cstdio>

namespace {

class Rows : public QAbstractTableModel {
public:
    int rowCount(const QModelIndex& parent = {}) const override { return parent.isValid() ? 0 : int(rows_.size()); }
    int columnCount(const QModelIndex& parent = {}) const override { return parent.isValid() ? 0 : 5; }
    QVariant data(const QModelIndex& index, int role) const override
    {
        if (role == Qt::DisplayRole)
            return rows_[index.row()][index.column()];
        if (role == Qt::TextAlignmentRole)
            return QVariant::fromValue(Qt::Alignment(Qt::AlignCenter));
        return {};
    }
    void append(const QStringList& row)
    {
        beginInsertRows({}, int(rows_.size()), int(rows_.size()));
        rows_.append(row);
        endInsertRows();
    }

private:
    QList<QStringList> rows_;
};

} // namespace

int main(int argc, char* argv[])
{
    QApplication app(argc, argv);
    bench::useHelvetica();
    const int rows = argc > 1 ? std::atoi(argv[1]) : 2000;

    // The program has its main window up when the command comes: show one first, so that the
    // toolkit's first-window costs (fonts, style) are paid before the clock runs, as there.
    QWidget main;
    main.resize(760, 540);
    QLabel title(QStringLiteral("Zentrivo"), &main);
    main.show();
    bench::settleFor(300);

    QElapsedTimer clock;
    clock.start();
    QWidget window;
    window.resize(540, 249);
    const char* headings[] = {"Game Series", "Date", "Games Played", "Winning #", "Shared Prize"};
    for (int c = 0; c < 5; ++c) {
        auto* label = new QLabel(QString::fromLatin1(headings[c]), &window);
        QFont bold = label->font();
        bold.setBold(true);
        label->setFont(bold);
        label->setAlignment(Qt::AlignCenter);
        label->setGeometry(21 + 95 * c, 14, 90, 20);
    }
    Rows model;
    auto* table = new QTableView(&window);
    table->setModel(&model);
    table->setGeometry(20, 34, 500, 195);
    table->verticalHeader()->hide();
    table->horizontalHeader()->hide();
    table->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    QFont boldList = table->font();
    boldList.setBold(true);
    table->setFont(boldList);
    window.show();
    window.repaint();

    table->setUpdatesEnabled(false);
    for (int i = 1; i <= rows; ++i) {
        model.append({QString::number(i), QStringLiteral("3/14/26"), QString::number(i % 30 + 1),
                      QString::number(i % 75 + 1), QStringLiteral("$%1.00").arg(i * 5)});
        QCoreApplication::processEvents();
    }
    table->setUpdatesEnabled(true);
    QCoreApplication::processEvents();
    std::printf("%lld\n", static_cast<long long>(clock.elapsed()));
    return 0;
}
